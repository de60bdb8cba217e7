/*
 * Weak fallbacks that a strong definition overrides at link time: gBidMeaning emptied, no meaning
 * reported.
 */
#include "ai/bidding/meaning_shim.h"
#include "ai/bidding/bid_meanings.h"
__attribute__((weak)) void InterpretBidWithOptions(int, int, int, std::uint8_t, std::uint8_t) { gBidMeaning = BidMeaning{}; }
__attribute__((weak)) int HasBidMeaning() { return 0; }
