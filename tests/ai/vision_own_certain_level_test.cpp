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

DealSetUp OfVariant(int variant)
{
    DealSetUp setUp;
    setUp.variant = variant;
    return setUp;
}

TEST(VisionOwnCertainLevel, EqualsTheBuildFromTheHistoryAtEveryStep)
{
    std::mt19937 rng(20261230);
    for (int variant = kClassique; variant <= kCoinchee; ++variant)
        for (Play play : {Play::Random, Play::Computer, Play::Melds}) {
            if (play == Play::Melds && variant != kClassique && variant != kModerne) continue;   // no melds there
            for (int deal = 0; deal < kDealsPerKind; ++deal) {
                SetUpDeal(rng, play, OfVariant(variant));
                for (int card = 0; card < 32; ++card) {
                    // In either order: each rebuild follows the other's.
                    const bool builtFirst = card % 2 == 0;
                    const VisionOutcome first = RebuiltWith(!builtFirst);
                    const VisionOutcome second = RebuiltWith(builtFirst);
                    const std::string difference = FirstDifference(first, second);
                    ASSERT_TRUE(difference.empty()) << "variant " << variant << " play " << static_cast<int>(play)
                                                    << " deal " << deal << " card " << card << ": " << difference;
                    PlayOn(rng, play, true);
                }
            }
        }
    RestoreDefaults();
}

}  // namespace
