// The play-out plan and the refusal suits on random deals: never a refusal in
// the trump suit, no play-out with two cards or at a high contract, and a
// no-trump defender whose partner showed the top of a sequence does not play out.
#include <gtest/gtest.h>

#include <random>

#include "ai/play/play_out_features.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "engine/deal_model.h"
#include "tests/ai/feature_fixture.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

TEST(PlayOutFeatures, RefusalsAndPlayOutOnRandomDeals)
{
    std::mt19937 rng(127);
    int shortHands = 0, refusals = 0, playOuts = 0, defenders = 0;
    for (int deal = 0; deal < 500; ++deal) {
        vision_fixture::RandomPosition(rng, static_cast<int>(rng() % 31));
        if (rng() % 4 == 0) {
            gRuleBeloteType.current = kCoinchee;
            gContractValue = 16 + static_cast<int>(rng() % 6);   // 170 and more from code 19 on
        }
        feature_fixture::BuildFeatures();
        if (gHandCount <= 2) {
            ++shortHands;
            EXPECT_EQ(gPlayOutNow, 0);
        }
        if (gHighContract) {
            EXPECT_EQ(gPlayOutNow, 0);
        }
        playOuts += gPlayOutNow;
        int first = 0, second = 0;
        for (int s = 0; s < 4; ++s) {
            first += gRefuseSuit[s];
            second += gRefuseSuit2[s];
            EXPECT_FALSE(gRefuseSuit[s] && gRefuseSuit2[s]);
            if (gTrump < 4 && s == gTrump) {
                EXPECT_EQ(gRefuseSuit[s], 0);
                EXPECT_EQ(gRefuseSuit2[s], 0);
            }
        }
        EXPECT_EQ(first, gRefuseSuitCount);
        EXPECT_EQ(second, gRefuseSuit2Count);
        refusals += first + second;
        for (int i = 0; i < gCandidateCount; ++i) {
            const int* f = gCandidateCards[i].field;
            EXPECT_EQ(f[kCardFieldSuitToRefuse], gRefuseSuit[f[kCardFieldCardSuit]]);
            EXPECT_EQ(f[kCardFieldSuitToRefuse2], gRefuseSuit2[f[kCardFieldCardSuit]]);
        }
        if (gTrump == kNoTrump && AreOpponents(gCurrentPlayer, gTaker) && gHandCount > 2) {
            ++defenders;
            gPartnerSequenceTopShown = 1;
            EXPECT_EQ(PlayOutApplies(), 0);
        }
    }
    EXPECT_GT(shortHands, 20);
    EXPECT_GT(refusals, 20);
    EXPECT_GT(playOuts, 5);
    EXPECT_GT(defenders, 10);
}

}  // namespace
