// During a card play without melds the own view's certain level is the common
// view's with the player's hand added, propagated, instead of a build from the
// history. At every step of random deals of every variant and rule mix
// (random and computer cards, the signal conventions, and deals with melds,
// where the build stays), the vision, the card readings and the signal
// records equal, field by field, those of the rebuild that builds the own
// view's certain level from the history.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ai/vision/vision_rebuild.h"
#include "tests/ai/random_play_support.h"

namespace {

using namespace vision_fixture;

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kDealsPerKind = 8;
#else
constexpr int kDealsPerKind = 40;
#endif

VisionOutcome RebuiltWith(bool derived)
{
    gDeriveOwnCertainLevel = derived;
    RecomputeVision();
    gDeriveOwnCertainLevel = true;
    return TakeVisionOutcome();
}

TEST(VisionOwnCertainLevel, EqualsTheBuildFromTheHistoryAtEveryStep)
{
    std::mt19937 rng(20261230);
    CheckEveryStepOfEveryVariantAndKind(rng, kDealsPerKind, [](int card) {
        // In either order: each rebuild follows the other's.
        const bool builtFirst = card % 2 == 0;
        const VisionOutcome first = RebuiltWith(!builtFirst);
        const VisionOutcome second = RebuiltWith(builtFirst);
        return FirstDifference(first, second);
    });
}

}  // namespace
