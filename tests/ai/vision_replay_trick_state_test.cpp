// The replay carries each trick's state from card to card instead of folding
// it again from the trick's lead at every card. After a replay of every
// history length of random deals of every variant and rule mix (random and
// computer cards), the last step replayed holds the trick state that
// GetTrickStateAt folds for it: every card of a deal is the last one once.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ai/vision/play_replay.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "tests/ai/random_play_support.h"

namespace {

using namespace vision_fixture;

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kDealsPerMix = 10;
#else
constexpr int kDealsPerMix = 60;
#endif

void CompareOverDeals(std::mt19937& rng, Play play, int variant)
{
    DealSetUp setUp;
    setUp.variant = variant;
    for (int deal = 0; deal < kDealsPerMix; ++deal) {
        SetUpDeal(rng, play, setUp);
        for (int card = 0; card < 32; ++card) {
            ReplayPlayHistory(kViewCommon);
            const ReplayedStep r = gReplayedStep;
            const std::string where = "play " + std::to_string(static_cast<int>(play)) + " variant " +
                                      std::to_string(variant) + " deal " + std::to_string(deal) + " card " +
                                      std::to_string(card) + " step " + std::to_string(r.step);
            if (r.step < gPlayPosition && r.step % 5 != 0) {   // a step of this deal, not a lead
                int ledSuit, masterSuit, masterSlot, masterPlayer;
                GetTrickStateAt(r.step, ledSuit, masterSuit, masterSlot, masterPlayer);
                ASSERT_EQ(r.ledSuit, ledSuit) << where;
                ASSERT_EQ(r.masterSuit, masterSuit) << where;
                ASSERT_EQ(r.masterSlot, masterSlot) << where;
                ASSERT_EQ(r.masterPlayer, masterPlayer) << where;
            }
            if (play == Play::Computer) RecomputeVision();   // the vision the computer chooses from
            PlayOn(rng, play);
        }
    }
}

TEST(VisionReplayTrickState, EveryReplayedCardHoldsTheStateFoldedFromItsTricksLead)
{
    std::mt19937 rng(20261230);
    for (Play play : {Play::Random, Play::Computer})
        for (int variant : {kClassique, kTournoi, kModerne, kCoinchee}) {
            CompareOverDeals(rng, play, variant);
            if (HasFatalFailure()) return;
        }
    RestoreDefaults();
}

}  // namespace
