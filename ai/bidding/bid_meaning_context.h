// The one-row context over which the meaning tables run: what the auction
// before a bid says about it, seen from its bidder.
#pragma once

#include "rules/rule_fields.h"

extern int gBidMeaningContext[kMeaningFieldCount];

// Fills the context for the bid (code, valueCode) made at bidIndex by the
// player of that record. forceNotOneStep reads the bid as never one step over
// the opponents; answerPartnerLastSuitBid answers the partner's last suit bid
// instead of the one made since the bidder last spoke.
void BuildBidMeaningContext(int bidIndex, int code, int valueCode, bool forceNotOneStep,
                            bool answerPartnerLastSuitBid);
