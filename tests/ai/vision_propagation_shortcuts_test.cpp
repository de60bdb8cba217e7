// A propagation runs in each round only the rules whose inputs moved since
// they last ran, and starts from the level the view's last propagation left
// when that level was left with the same inputs: only the rows and bounds
// that differ from it make rules due. At every step of random deals of every
// variant and rule mix, every level of both views is changed in the ways the
// deductions change it (a card excluded or given, a bound raised or lowered,
// several at once, a level put back after another one's propagation) and
// propagated both ways from the same start: the cells, the bounds, the exact
// counts and the consistency equal those of the plain propagation that runs
// every rule at every round.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "tests/ai/random_play_support.h"

namespace {

using namespace vision_fixture;

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kDealsPerMix = 6;
#else
constexpr int kDealsPerMix = 30;
#endif

// ---- The changes the deductions write ----

void ExcludeSomeCell(std::mt19937& rng, int view, int level)
{
    for (int tries = 0; tries < 20; ++tries) {
        const int suit = static_cast<int>(rng() % 4), slot = static_cast<int>(rng() % 10);
        const int player = static_cast<int>(rng() % 4);
        if (ExcludeVisionCardHolder(view, level, suit, slot, player)) return;
    }
}

void GiveSomeCell(std::mt19937& rng, int view, int level)
{
    for (int tries = 0; tries < 20; ++tries) {
        const int suit = static_cast<int>(rng() % 4), slot = static_cast<int>(rng() % 10);
        const int player = static_cast<int>(rng() % 4);
        const int cell = gVisionTable[view][level][suit][slot];
        if (IsUnknownCell(cell) && !ExcludesPlayer(cell, player) &&
            SetVisionCardHolder(view, level, suit, slot, player))
            return;
    }
}

// Any player's bound, the seen hands' too: the column rules read them.
void MoveSomeBound(std::mt19937& rng, int view, int level)
{
    const int player = static_cast<int>(rng() % 4), suit = static_cast<int>(rng() % 4);
    int& min = gVisionMinCount[view][level][player][suit];
    int& max = gVisionMaxCount[view][level][player][suit];
    if (rng() % 2) {
        if (min < max) ++min;
    } else if (max > min) {
        --max;
    }
}

void ChangeLevel(std::mt19937& rng, int view, int level, int kind)
{
    switch (kind) {
    case 0: ExcludeSomeCell(rng, view, level); break;
    case 1: GiveSomeCell(rng, view, level); break;
    case 2: MoveSomeBound(rng, view, level); break;
    case 3:
        for (int k = 0; k < 3; ++k) ChangeLevel(rng, view, level, static_cast<int>(rng() % 3));
        break;
    default: break;   // the level as it stands, put back after the last propagation
    }
}
constexpr int kChangeKinds = 5;

// ---- The two propagations ----

struct Propagated {
    VisionLevelCopy level;
    bool consistent;
};

Propagated PropagateFrom(int view, int level, const VisionLevelCopy& start, bool shortcuts)
{
    RestoreVisionLevel(view, level, start);
    gPropagationShortcuts = shortcuts;
    const bool consistent = PropagateVisionAndCheck(view, level);
    gPropagationShortcuts = true;
    Propagated p{{}, consistent};
    SaveVisionLevel(view, level, p.level);
    return p;
}

std::string FirstLevelDifference(const VisionLevelCopy& a, const VisionLevelCopy& b)
{
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k)
            if (a.table[s][k] != b.table[s][k]) return "cell suit " + std::to_string(s) + " slot " + std::to_string(k);
    for (int p = 0; p < 4; ++p)
        for (int s = 0; s < 4; ++s) {
            const std::string where = " player " + std::to_string(p) + " suit " + std::to_string(s);
            if (a.exact[p][s] != b.exact[p][s]) return "exact" + where;
            if (a.min[p][s] != b.min[p][s]) return "min" + where;
            if (a.max[p][s] != b.max[p][s]) return "max" + where;
        }
    return "";
}

// Every level of both views, changed in every way, each change starting from
// the level the rebuild left and following the propagation of the one before.
void CompareAtThisStep(std::mt19937& rng, const std::string& where)
{
    for (int view : {kViewOwn, kViewCommon})
        for (int level : {kLevel70, kLevel90, kLevel100}) {
            VisionLevelCopy rebuilt;
            SaveVisionLevel(view, level, rebuilt);
            for (int kind = 0; kind < kChangeKinds; ++kind) {
                RestoreVisionLevel(view, level, rebuilt);
                ChangeLevel(rng, view, level, kind);
                VisionLevelCopy start;
                SaveVisionLevel(view, level, start);
                const Propagated shortcut = PropagateFrom(view, level, start, true);
                const Propagated plain = PropagateFrom(view, level, start, false);
                const std::string at = where + " view " + std::to_string(view) + " level " + std::to_string(level) +
                                       " change " + std::to_string(kind);
                const std::string difference = FirstLevelDifference(plain.level, shortcut.level);
                ASSERT_TRUE(difference.empty()) << at << ": " << difference;
                ASSERT_EQ(plain.consistent, shortcut.consistent) << at;
            }
            RestoreVisionLevel(view, level, rebuilt);
        }
}

void CompareOverDeals(std::mt19937& rng, Play play, int variant)
{
    DealSetUp setUp;
    setUp.variant = variant;
    for (int deal = 0; deal < kDealsPerMix; ++deal) {
        SetUpDeal(rng, play, setUp);
        for (int card = 0; card < 32; ++card) {
            RecomputeVision();
            const std::string where = "play " + std::to_string(static_cast<int>(play)) + " variant " +
                                      std::to_string(variant) + " deal " + std::to_string(deal) + " card " +
                                      std::to_string(card);
            CompareAtThisStep(rng, where);
            if (testing::Test::HasFatalFailure()) return;
            RecomputeVision();   // the vision the next card is chosen from, as the game has it
            PlayOn(rng, play);
        }
    }
}

TEST(PropagationShortcuts, EqualThePlainPropagationAfterEveryKindOfChange)
{
    std::mt19937 rng(20261229);
    const std::uint32_t fromSettledBefore = gPropagationsFromSettledLevel;
    for (Play play : {Play::Random, Play::Computer})
        for (int variant : {kClassique, kTournoi, kModerne, kCoinchee}) {
            CompareOverDeals(rng, play, variant);
            if (HasFatalFailure()) return;
        }
    for (int variant : {kClassique, kModerne}) {
        CompareOverDeals(rng, Play::Melds, variant);
        if (HasFatalFailure()) return;
    }
    RestoreDefaults();
    // The settled start was taken often enough for the comparison to mean something.
    EXPECT_GT(gPropagationsFromSettledLevel - fromSettledBefore, 10000u);
}

}  // namespace
