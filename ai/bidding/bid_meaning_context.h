// The one-row context over which the meaning tables run: what the auction
// before a bid says about it, seen from its bidder.
#pragma once

#include <cstdint>

#include "rules/rule_fields.h"

extern int gBidMeaningContext[kMeaningFieldCount];

// Fills the context for the bid (code, valueCode) made at bidIndex by the
// player of that record. forceNotOneStep reads the bid as never one step over
// the opponents; answerPartnerLastSuitBid answers the partner's last suit bid
// instead of the one made since the bidder last spoke.
void BuildBidMeaningContext(int bidIndex, int code, int valueCode, bool forceNotOneStep,
                            bool answerPartnerLastSuitBid);

// The same context for a bid read at several values while the auction stands
// still (a value scan): only the fields that follow the value are filled
// again; the others are kept by bid index, code and options until
// ForgetValueFreeContexts, which must be called whenever the auction, the
// stored meanings or the options may have changed.
void BuildBidMeaningContextAtValue(int bidIndex, int code, int valueCode, bool forceNotOneStep,
                                   bool answerPartnerLastSuitBid);
void ForgetValueFreeContexts();

// A hash of the current context's fields other than the two that follow the
// value; a context built from a kept one gives the hash kept with it.
std::uint32_t HashValueFreeFields();
