// The deal situation features: the contract-dependent values, the led-suit
// defaults, the signalling convention in force, the copies into every record,
// and their independence from the hidden hands.
#include <gtest/gtest.h>

#include <random>

#include "ai/play/situation_features.h"
#include "tests/ai/feature_fixture.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

TEST(SituationFeatures, NoTrumpValuesWithoutATrumpSuit)
{
    std::mt19937 rng(121);
    for (int trump : {kNoTrump, kAllTrump}) {
        vision_fixture::CardOptions o;
        o.trump = trump;
        vision_fixture::DealRandomCardPlay(rng, o);
        feature_fixture::BuildFeatures();
        for (int l = 0; l < 3; ++l) {
            EXPECT_EQ(gOppTeamMaxTrumps[l], 0);
            EXPECT_EQ(gPartnerMaxTrumps[l], 0);
            EXPECT_EQ(gNextMaxTrumps[l], 0);
            EXPECT_EQ(gOppTrumpFloorSlot[l], kNone);
            // At the first trick every hand holds eight cards.
            EXPECT_EQ(gTrumpTempo[l], 8);
            for (int s = 0; s < 4; ++s) EXPECT_EQ(gTrumpTempoOtherSuits[l][s], 24);
            // Nothing led yet: the led-suit bounds are open.
            EXPECT_EQ(gNextMinLed[l], 0);
            EXPECT_EQ(gNextMaxLed[l], 8);
            EXPECT_EQ(gPartnerMaxLed[l], 8);
            EXPECT_EQ(GetCandidateFeature(0, kCardFieldOppTrumpFloorSlot, l), kNone);
        }
        EXPECT_EQ(gOwnTrumpCount, 0);
        EXPECT_EQ(gOpponentsMayHoldTrumps, 0);
        EXPECT_EQ(gTrumpsNotLedYet, 1);
    }
}

TEST(SituationFeatures, SignallingConventionInForce)
{
    struct Case { int option, relay, plainCards, expected; } cases[] = {
        {2, 3, 3, 4},   // two trumps of five cards: the relay count covers the plain cards
        {2, 2, 3, 0},
        {2, 0, 3, 2},   // no relay count: the option as it stands
        {0, 3, 3, 0},
        {1, 5, 4, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetEffectiveDiscardSignalConvention(c.option, c.relay, c.plainCards), c.expected)
            << c.option << " " << c.relay;
}

TEST(SituationFeatures, BeatingTheOpponentsMasterNeedsAPlainMasterOfTheOpponents)
{
    std::mt19937 rng(1210);
    int checked = 0;
    for (int deal = 0; deal < 400; ++deal) {
        vision_fixture::RandomPosition(rng, static_cast<int>(rng() % 30));
        if (gPlayPosition % 5 == 0) continue;
        feature_fixture::BuildFeatures();
        const bool partnerMaster = gTrickMaster == gCurrentPartner;
        const bool trumpMaster = gTrump < 4 && gMasterSuit == gTrump;
        if (!partnerMaster && !trumpMaster) continue;
        ++checked;
        for (int l = 0; l < 3; ++l) EXPECT_EQ(gBeatOpponentMaster[l], 0);
    }
    EXPECT_GT(checked, 20);
}

TEST(SituationFeatures, CopiedIntoEveryRecordAndBlindToHiddenHands)
{
    std::mt19937 rng(12100);
    for (int deal = 0; deal < 300; ++deal) {
        vision_fixture::RandomPosition(rng, static_cast<int>(rng() % 31));
        feature_fixture::BuildFeatures();
        const auto before = feature_fixture::Records();
        ASSERT_GT(before.size(), 0u);
        for (const CandidateCard& r : before) {
            EXPECT_EQ(r.field[kCardFieldTrickPosition], gPlayPosition % 5 + 1);
            EXPECT_EQ(r.field[kCardFieldSelf], gCurrentPlayer);
            EXPECT_EQ(r.field[kCardFieldOwnTrumps], gOwnTrumpCount);
            for (int l = 0; l < 3; ++l) {
                EXPECT_EQ(r.field[kCardFieldTrumpTempo + l], gTrumpTempo[l]);
                EXPECT_EQ(r.field[kCardFieldOppTeamMaxTrumps + l], gOppTeamMaxTrumps[l]);
            }
        }
        feature_fixture::ShuffleHiddenHands(rng);
        feature_fixture::BuildFeatures();
        const auto after = feature_fixture::Records();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            for (int f = 0; f < kCardFieldCount; ++f) {
                if (f == kCardFieldDealPick4) continue;   // the tie-break depends on the deal by design
                ASSERT_EQ(after[i].field[f], before[i].field[f]) << "field " << f << " record " << i;
            }
    }
}

}  // namespace
