// The reasons to keep the trumps on random deals: none without a legal trump,
// with a single legal suit or when the opponents can hold no trump, and every
// reason found is one of the eight.
#include <gtest/gtest.h>

#include <random>

#include "ai/play/card_choice.h"
#include "ai/play/situation_features.h"
#include "ai/play/trump_keeping_features.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "tests/ai/feature_fixture.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

TEST(TrumpKeepingFeatures, ReasonsOnlyWhereATrumpCouldBeDrawn)
{
    std::mt19937 rng(128);
    int found = 0, candidates = 0;
    ResetRuleOptionsToDefaults();   // whatever an earlier test left
    ResetGameScores();
    for (int deal = 0; deal < 600; ++deal) {
        vision_fixture::RandomPosition(rng, static_cast<int>(rng() % 31));
        gRuleCardPlayLevel.current = 3;
        gRulePlayMasterTrump.current = rng() % 2;
        feature_fixture::BuildFeatures();
        EXPECT_GE(gNoTrumpDrawReason, 0);
        EXPECT_LE(gNoTrumpDrawReason, 8);
        const bool applies = gTrumpIsLegal && gLegalSuitCount > 1 && gOppTeamMaxTrumpsRaw[1] > 0;
        if (!applies) {
            EXPECT_EQ(gNoTrumpDrawReason, 0);
            continue;
        }
        ++candidates;
        found += gNoTrumpDrawReason != 0;
    }
    gRulePlayMasterTrump.current = 1;
    EXPECT_GT(candidates, 20);
    EXPECT_GT(found, 0);
}

// The taker with the trump Jack and one small trump, many losers and a single
// plain trick keeps his trumps unless the option makes him play the master.
TEST(TrumpKeepingFeatures, TwoTrumpsAndManyLosersKeepTheTrumps)
{
    vision_fixture::CardOptions o;
    o.trump = kHearts;
    std::vector<vision_fixture::DealtCard> cards = {
        {kSouth, kHearts, kJack}, {kSouth, kHearts, kSeven}, {kSouth, kClubs, kSeven},    {kSouth, kClubs, kEight},
        {kSouth, kDiamonds, kSeven}, {kSouth, kDiamonds, kEight}, {kSouth, kSpades, kSeven}, {kSouth, kSpades, kAce}};
    for (int masterOption : {0, 1}) {
        // Whatever an earlier test left of the options and the scores.
        ResetRuleOptionsToDefaults();
        ResetGameScores();
        vision_fixture::DealFixedCardPlay(cards, o);
        ResetScoresForNewDeal();
        gRulePlayMasterTrump.current = masterOption;
        feature_fixture::BuildFeatures();
        EXPECT_EQ(gNoTrumpDrawReason, masterOption ? 0 : 1) << masterOption;
    }
    gRulePlayMasterTrump.current = 1;
}

}  // namespace
