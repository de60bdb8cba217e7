// The candidate bid fields that the coinchée auction fills: the player's and
// the partner's suit bids, the meaning of the partner's bid, and the counts
// of the suits they named.
#include <gtest/gtest.h>

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_choice.h"
#include "ai/bidding/bid_features.h"
#include "ai/vision/vision_rebuild.h"
#include "rules/rule_fields.h"
#include "tests/ai/coinche_auction_fixture.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

TEST(BidCoincheFeatures, TheRowsKnowThePartnersAndTheirOwnBids)
{
    // 90 hearts by the first speaker (asking for aces), a pass, 100 spades by
    // his partner, a pass: the first speaker is to bid again.
    std::mt19937 rng(8);
    vision_fixture::CardOptions o;
    o.variant = kCoinchee;
    o.dealer = kWest;
    vision_fixture::DealRandomAuction(rng, o, false);
    const int at = coinche_fixture::Record({}, {{kBidHearts, 11}, {kBidPass}, {kBidSpades, 12}, {kBidPass}});
    gBiddingPhase = 1;
    gCardPlayPhase = 0;
    SetPlayerToAct(coinche_fixture::PlayerAt(at));
    RecomputeVision();
    BuildBidCandidates();
    EvaluateBidCandidates();
    const CandidateBid* hearts = FindBidCandidateRecord(kBidHearts);
    const CandidateBid* clubs = FindBidCandidateRecord(kBidClubs);
    ASSERT_NE(hearts, nullptr);
    ASSERT_NE(clubs, nullptr);
    for (const CandidateBid* row : {hearts, clubs}) {
        const int* f = row->field;
        EXPECT_EQ(f[kBidFieldOwnSuitBidTrump], kHearts);
        EXPECT_EQ(f[kBidFieldOwnSuitBidValue], 11);
        EXPECT_EQ(f[kBidFieldPartnerSuitBidTrump], kSpades);
        EXPECT_EQ(f[kBidFieldPartnerSuitBidValue], 12);
        EXPECT_EQ(f[kBidFieldPartnerBidKind], GetBidMeaningKind(2));
        EXPECT_EQ(f[kBidFieldPartnerBidRequest], GetBidMeaningRequest(2));
        EXPECT_EQ(f[kBidFieldPartnerFirstSuitTrump], kSpades);
        EXPECT_EQ(f[kBidFieldPartnerFirstSuitValue], 12);
        EXPECT_EQ(f[kBidFieldPartnerBidSuitNew], 1);
        EXPECT_EQ(f[kBidFieldPartnerBidSuitLength], gHandSuitCount[gCurrentPlayer][kSpades]);
    }
    // He opened hearts; clubs is new to his side.
    EXPECT_EQ(hearts->field[kBidFieldOwnFirstTeamBidInSuit], 1);
    EXPECT_EQ(clubs->field[kBidFieldOwnFirstTeamBidInSuit], 1);
    const CandidateBid* spades = FindBidCandidateRecord(kBidSpades);
    ASSERT_NE(spades, nullptr);
    EXPECT_EQ(spades->field[kBidFieldOwnFirstTeamBidInSuit], 0);   // his partner's suit
    EXPECT_EQ(spades->field[kBidFieldPartnerTopFourTrumps], GetBidMeaningTrumps(2) == 6 ? 1 : 0);
}

}  // namespace
