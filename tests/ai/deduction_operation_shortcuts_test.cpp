// The deduction rules' operations take shortcuts where the plain computation
// is known to give the same level: an exclusion from a settled level that no
// rule of the propagation would answer is written without propagating, a
// level as its last propagation left it is not propagated again, a
// cheaper-card or higher-card rule or a deduction by points leaves a step
// where nothing it writes is open. At every
// step of random deals of every variant and rule mix (random and computer
// cards, signal conventions, melds), the vision, the card readings, the
// signal records and the number of propagations equal, field by field, those
// of the rebuild whose operations take no shortcut.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "ai/play/deduction_operations.h"
#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_rebuild.h"
#include "engine/deal_model.h"
#include "tests/ai/random_play_support.h"

namespace {

using namespace vision_fixture;

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kDealsPerMix = 8;
#else
constexpr int kDealsPerMix = 40;
#endif

struct Rebuilt {
    VisionOutcome vision;
    std::uint32_t propagations;
};

Rebuilt Rebuild(bool shortcuts)
{
    gRuleShortcuts = shortcuts;
    gPropagationShortcuts = shortcuts;
    const std::uint32_t before = gPropagationCount;
    RecomputeVision();
    gRuleShortcuts = true;
    gPropagationShortcuts = true;
    return {TakeVisionOutcome(), gPropagationCount - before};
}

// Plays the deals of one kind of play and variant, comparing the two rebuilds
// before every card.
void CompareOverDeals(std::mt19937& rng, Play play, int variant)
{
    DealSetUp setUp;
    setUp.variant = variant;
    setUp.antiSqueezeMostly = true;
    for (int deal = 0; deal < kDealsPerMix; ++deal) {
        SetUpDeal(rng, play, setUp);
        for (int card = 0; card < 32; ++card) {
            const Rebuilt plain = Rebuild(false);
            const Rebuilt shortcut = Rebuild(true);
            const std::string where = "play " + std::to_string(static_cast<int>(play)) + " variant " +
                                      std::to_string(variant) + " deal " + std::to_string(deal) + " card " +
                                      std::to_string(card);
            const std::string difference = FirstDifference(plain.vision, shortcut.vision);
            ASSERT_TRUE(difference.empty()) << where << ": " << difference;
            ASSERT_EQ(plain.propagations, shortcut.propagations) << where;
            PlayOn(rng, play);
        }
    }
}

TEST(DeductionOperationShortcuts, EqualThePlainOperationsAtEveryStep)
{
    std::mt19937 rng(20261228);
    const std::uint32_t settledBefore = gSettledExclusionCount;
    for (Play play : {Play::Random, Play::Computer})
        for (int variant : {kClassique, kTournoi, kModerne, kCoinchee}) CompareOverDeals(rng, play, variant);
    for (int variant : {kClassique, kModerne}) CompareOverDeals(rng, Play::Melds, variant);
    RestoreDefaults();
    // The shortcut was taken often enough for the comparison to mean something.
    EXPECT_GT(gSettledExclusionCount - settledBefore, 1000u);
}

}  // namespace
