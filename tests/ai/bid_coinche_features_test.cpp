// The candidate bid fields that the coinchée auction fills: the player's and
// the partner's suit bids, the meaning of the partner's bid, and the counts
// of the suits they named.
#include <gtest/gtest.h>

#include <vector>

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_choice.h"
#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/bid_features.h"
#include "ai/bidding/suit_statistics.h"
#include "ai/vision/vision_table.h"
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

namespace {

// What the partner promised and has not shown yet, suit by suit, read by
// the player to bid next.
struct PromisesCase {
    const char* what;
    std::vector<coinche_fixture::Bid> auction;
    bool heartsAceMayBeHis;   // the Ace of hearts may be among the partner's promised aces
    bool tensPromised;
};

TEST(BidCoincheFeatures, ThePartnersPromisedAcesAndTensLeftPerSuit)
{
    const PromisesCase cases[] = {
        // The partner answered the player's strong 90 hearts with one ace: a side ace.
        {"one ace over 90", {{kBidHearts, 11}, {kBidPass}, {kBidHearts, 12}, {kBidPass}}, false, false},
        // The partner opened 80 (two aces, any suits), then showed a ten with 250 hearts.
        {"two aces, then a ten", {{kBidClubs, 10}, {kBidPass}, {kBidHearts, 15}, {kBidPass}, {kBidHearts, 20}, {kBidPass}},
         true, true},
    };
    for (const PromisesCase& c : cases) {
        int checked = 0, tensChecked = 0;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            std::mt19937 rng(seed);
            vision_fixture::CardOptions o;
            o.variant = kCoinchee;
            o.dealer = kWest;
            vision_fixture::DealRandomAuction(rng, o, false);
            const int at = coinche_fixture::Record({}, c.auction);
            gBiddingPhase = 1;
            gCardPlayPhase = 0;
            const int player = coinche_fixture::PlayerAt(at);
            const int partner = player ^ 2;
            SetPlayerToAct(player);
            RecomputeVision();
            ComputeBidSuitStats();
            const int aces = gPromisedAcesLeft[kLevel90][partner];
            const int tens = gPromisedTensLeft[kLevel90][partner];
            if (aces < 1) continue;
            ++checked;
            if (tens >= 1) ++tensChecked;
            for (int s = 0; s < 4; ++s) {
                const int* v = gBidSuitStats[s].value;
                const bool ownAce = gTrueDeal[s][kAce] == player, ownTen = gTrueDeal[s][kTen] == player;
                const bool aceMayBeHis = !ownAce && (s != kHearts || c.heartsAceMayBeHis);
                EXPECT_EQ(v[kStatPartnerAcesLeftHere], aceMayBeHis ? aces - 1 : aces) << c.what << " " << seed << " suit " << s;
                // Tens promised by a hearts bid may be any other suit's Ten.
                const bool tenMayBeHis = tens >= 1 && !ownTen && s != kHearts;
                EXPECT_EQ(v[kStatPartnerTensLeftHere], tenMayBeHis ? tens - 1 : tens) << c.what << " " << seed << " suit " << s;
            }
        }
        EXPECT_GE(checked, 5) << c.what;
        EXPECT_EQ(tensChecked > 0, c.tensPromised) << c.what;
    }
}

// Outside coinchée no bid promises aces or tens.
TEST(BidCoincheFeatures, NoAcesOrTensAreLeftOutsideCoinchee)
{
    std::mt19937 rng(4);
    vision_fixture::CardOptions o;
    o.variant = kClassique;
    vision_fixture::DealRandomAuction(rng, o, true);
    RecomputeVision();
    ComputeBidSuitStats();
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(gBidSuitStats[s].value[kStatPartnerAcesLeftHere], 0);
        EXPECT_EQ(gBidSuitStats[s].value[kStatPartnerTensLeftHere], 0);
    }
}

}  // namespace
