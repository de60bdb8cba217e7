// Candidate aggregates and the hand plan: the losers and tricks to concede of
// a hand-made deal, the ruff code when following in trumps, and on random
// deals the caps, the expected tricks and the winners' points off the lead.
#include <gtest/gtest.h>

#include <random>

#include "ai/play/candidate_aggregate_features.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "tests/ai/feature_fixture.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using vision_fixture::DealtCard;

TEST(HandPlan, SixTopTrumpsAnAceAndASmallSingleton)
{
    vision_fixture::CardOptions o;
    o.trump = kHearts;
    std::vector<DealtCard> cards;
    for (int rank : {kJack, kNine, kAce, kTen, kKing, kQueen}) cards.push_back({kSouth, kHearts, rank});
    cards.push_back({kSouth, kSpades, kAce});
    cards.push_back({kSouth, kClubs, kSeven});
    vision_fixture::DealFixedCardPlay(cards, o);
    ASSERT_EQ(gCurrentPlayer, kSouth);
    feature_fixture::BuildFeatures();
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(gSureTricks[l][kSpades], 1);
        EXPECT_EQ(gSureTricks[l][kClubs], 0);
        // Only the club Seven must be given up.
        EXPECT_EQ(gTricksToConcede[l], 1) << l;
    }
    // Eight cards: six trumps and the spade Ace are tricks, one loser.
    EXPECT_EQ(gPlainSureTricksCapped, 1);
    EXPECT_EQ(gLoserCount, 1);
    EXPECT_EQ(gLoserCount90, 1);
    EXPECT_EQ(gLoserSuits, 0);   // singletons have no losers to count as suits
    const CandidateCard& r = gCandidateCards[0];
    EXPECT_EQ(r.field[kCardFieldPlainSureTricks], 1);
    EXPECT_EQ(r.field[kCardFieldLoserCount], 1);
    EXPECT_EQ(r.field[kCardFieldNextOpponentRuffCode], 13);   // at the lead
}

TEST(HandPlan, FollowingInTrumpsTheRuffCodeIs13)
{
    vision_fixture::CardOptions o;
    o.trump = kHearts;
    o.dealer = kNorth;   // West leads, South follows
    std::vector<DealtCard> cards = {{kWest, kHearts, kSeven}, {kSouth, kHearts, kEight}, {kSouth, kSpades, kAce}};
    vision_fixture::DealFixedCardPlay(cards, o);
    ASSERT_EQ(gCurrentPlayer, kWest);
    ASSERT_TRUE(vision_fixture::PlayCardByRank(kHearts, kSeven));
    ASSERT_EQ(gCurrentPlayer, kSouth);
    feature_fixture::BuildFeatures();
    EXPECT_EQ(gNextOpponentRuffCode, 13);
    for (int i = 0; i < gCandidateCount; ++i)
        EXPECT_EQ(gCandidateCards[i].field[kCardFieldNextOpponentRuffCode], 13);
}

TEST(HandPlan, CapsExpectedTricksAndWinnersPointsOnRandomDeals)
{
    std::mt19937 rng(125);
    int offLead = 0, uncapped = 0;
    for (int deal = 0; deal < 300; ++deal) {
        vision_fixture::RandomPosition(rng, static_cast<int>(rng() % 31));
        feature_fixture::BuildFeatures();
        const int p = gCurrentPlayer;
        if (gSuitsPartnerSurelyAbove == 0) {
            ++uncapped;
            int sum = 0;
            for (int s = 0; s < 4; ++s)
                if (gTrump > 3 || s != gTrump) sum += std::min(gSureTricks[kLevel70][s], gHandSuitCount[p][s]);
            EXPECT_EQ(gPlainSureTricksCapped, sum);
        }
        if (gPlayPosition % 5 != 0) {
            ++offLead;
            EXPECT_EQ(gOwnWinnersPoints, 0);
            EXPECT_EQ(gTeamWinnersPoints, 0);
            EXPECT_EQ(gOwnWinnersEstimate, 0);
            EXPECT_EQ(gOwnWinnersCount, 0);
        }
        for (int l = 0; l < 3; ++l) {
            EXPECT_GE(gTricksToConcede[l], 0);
            EXPECT_LE(gTricksToConcede[l], gHandCount);
        }
        for (int v : {gLoserCount, gLoserCount90, gLoserCount100, gLoserCountPlain90, gLoserCountAfterTrumps})
            EXPECT_GE(v, 0);
        EXPECT_EQ(gLegalWon + gLegalLost + gLegalUndecided, gLegalCardCount);
        for (int i = 0; i < gCandidateCount; ++i) {
            const int* f = gCandidateCards[i].field;
            // The tricks already won count even when no sure trick is left.
            EXPECT_EQ(f[kCardFieldExpectedTricks], gPlainSureTricksPlain[kLevel90] + f[kCardFieldTeamTricks]);
            EXPECT_EQ(f[kCardFieldOtherSuitsCashNotClean], CountCashNotClean(f[kCardFieldCardSuit]));
            EXPECT_LE(f[kCardFieldOtherSingletonsCashNotClean], f[kCardFieldOtherSuitsCashNotClean]);
            EXPECT_EQ(f[kCardFieldLoserCount], gLoserCount);
        }
    }
    EXPECT_GT(offLead, 100);
    EXPECT_GT(uncapped, 50);
}

}  // namespace
