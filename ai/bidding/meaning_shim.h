/*
 * Declares the calls that interpret a bid and report a meaning.
 */
#pragma once
#include <cstdint>
void InterpretBidWithOptions(int bidIndex, int code, int valueCode, std::uint8_t forceNotOneStep, std::uint8_t answerPartnerLastSuitBid);
int HasBidMeaning();
