#include "ai/bidding/bid_meanings.h"

// The coinchée conventions are not read yet.
void RecordLastBidMeaning() {}
