// Coinchée auctions built bid by bid as the game makes them: each bid is
// recorded in turn from the first speaker on, and its meaning is stored as the
// vision rebuild stores it, so that later bids read the earlier meanings.
#pragma once

#include <cstring>
#include <vector>

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_meanings.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"

namespace coinche_fixture {

struct Options {
    int dealer = kWest;
    bool relayCapots = false;
    bool allow170 = false;
    bool mustTrumpPartner = false;
    int opening80Type = 0;   // 0 "80 deux As", 1 "80 petite couleur"
    bool sacrifice = false;
    bool belote = true;
    int target = 1000;
    int firstSpeakerTeamTotal = 0;   // game totals before the deal
    int otherTeamTotal = 0;
};

struct Bid {
    int code, value = kNone;
};

inline void ApplyOptions(const Options& o)
{
    gCounterClockwise = true;
    gRuleBeloteType.current = kCoinchee;
    gRuleRelayCapots.current = o.relayCapots;
    gRuleAllow170.current = o.allow170;
    gRuleMustTrumpPartner.current = o.mustTrumpPartner;
    gRuleOpening80Type.current = o.opening80Type;
    gRuleSacrificeBids.current = o.sacrifice;
    gRuleBeloteAllowed.current = o.belote;
    gRuleCapotRiskStyle.current = 0;
    gRuleGameType.current = 0;
    gRuleTargetCoinche.current = o.target;
    gDealer = o.dealer;
    gGameTotalsBefore[GetNextPlayer(o.dealer) & 1] = o.firstSpeakerTeamTotal;
    gGameTotalsBefore[o.dealer & 1] = o.otherTeamTotal;
}

// The player of the bid at position i: the first speaker, then round the table.
inline int PlayerAt(int i)
{
    int p = GetNextPlayer(gDealer);
    for (int k = 0; k < i; ++k) p = GetNextPlayer(p);
    return p;
}

// Records the bids in turn, each with its meaning, and sets the player of the
// next bid; returns the position of that next bid.
inline int Record(const Options& o, const std::vector<Bid>& bids)
{
    ApplyOptions(o);
    for (BidRecord& r : gBidRecords) r = {kNoPlayer, kBidPass, kNone};
    ClearBidMeanings();
    std::memset(gExtraStrengthExplained, 0, sizeof gExtraStrengthExplained);
    gBidPosition = 0;
    for (const Bid& b : bids) {
        gBidRecords[gBidPosition] = {PlayerAt(gBidPosition), b.code, b.value};
        ++gBidPosition;
        RecordLastBidMeaning();
    }
    gBidsRecorded = gBidPosition;
    gBidRecords[gBidPosition].player = PlayerAt(gBidPosition);
    return gBidPosition;
}

// The meaning of the next bid after the auction.
inline BidMeaning MeaningAfter(const Options& o, const std::vector<Bid>& bids, Bid next)
{
    const int at = Record(o, bids);
    InterpretBid(at, next.code, next.value);
    return gBidMeaning;
}

}  // namespace coinche_fixture
