// The rows of the vision as masks: every bit says what the cell predicates say
// of its cell, and the slot finders over the masks answer as the row scans,
// whether the masks are kept for a decision (shared between the levels with
// the same cells) or made afresh, at every step of random deals of every
// variant and rule mix.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ai/vision/decision_memo.h"
#include "ai/vision/suit_row_masks.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_rebuild.h"
#include "tests/ai/random_play_support.h"

namespace {

using namespace vision_fixture;

// The first disagreement between the masks and the row's cells, "" when none.
std::string CellDifference(const SuitRowMasks& m, const int* row)
{
    for (int k = 0; k < 10; ++k) {
        const std::string at = "slot " + std::to_string(k) + " value " + std::to_string(row[k]) + ": ";
        if ((m.inPlay >> k & 1) != IsCardInPlay(row, k)) return at + "in play";
        if ((m.unknown >> k & 1) != IsUnknownCell(row[k])) return at + "unknown";
        for (int p = 0; p < 4; ++p) {
            if ((m.known[p] >> k & 1) != IsKnownAt(row, k, p)) return at + "known " + std::to_string(p);
            if ((m.canBe[p] >> k & 1) != CanBeAt(row, k, p)) return at + "can be " + std::to_string(p);
        }
    }
    return "";
}

// The first slot finder that answers otherwise over the masks than over the
// row, "" when none.
std::string FinderDifference(const SuitRowMasks& m, const int* row)
{
    struct Finder {
        const char* name;
        int (*masks)(const SuitRowMasks&, int, int);
        int (*scan)(const int*, int, int);
    };
    static const Finder kFinders[] = {
        {"highest possible", [](const SuitRowMasks& m, int p, int) { return HighestPossibleSlot(m, p); },
         [](const int* row, int p, int) { return GetHighestPossibleSlot(row, p); }},
        {"lowest possible", LowestPossibleSlot, GetLowestPossibleSlot},
        {"sure high bound", SureHighCardBound, GetSureHighCardBound},
        {"team sure high bound", TeamSureHighCardBound, GetTeamSureHighCardBound},
    };
    for (const Finder& f : kFinders)
        for (int p = 0; p < 4; ++p)
            for (int n = -1; n <= 11; ++n) {
                const int a = f.masks(m, p, n), b = f.scan(row, p, n);
                if (a != b)
                    return std::string(f.name) + " of " + std::to_string(p) + " with " + std::to_string(n) +
                           ": masks " + std::to_string(a) + ", scan " + std::to_string(b);
            }
    return "";
}

// Every view, level and suit, the masks kept for the decision or made afresh;
// the levels asked from 70% up so that the kept masks are made at the lowest
// level that shares them.
bool CompareAllRows(const char* how, int deal, long& compared)
{
    for (int view = 0; view < kViewCount; ++view)
        for (int level = kLevel70; level <= kLevel100; ++level)
            for (int suit = 0; suit < 4; ++suit) {
                const int* row = GetVisionRow(view, level, suit);
                const SuitRowMasks m =
                    IsDecisionMemoOpen() ? GetKeptSuitRowMasks(view, level, suit) : MakeSuitRowMasks(row);
                std::string difference = CellDifference(m, row);
                if (difference.empty()) difference = FinderDifference(m, row);
                ++compared;
                if (difference.empty()) continue;
                ADD_FAILURE() << how << " deal " << deal << " variant " << gRuleBeloteType.current << " step "
                              << gPlayPosition << " view " << view << " level " << level << " suit " << suit << ": "
                              << difference;
                return false;
            }
    return true;
}

TEST(SuitRowMasks, MasksAnswerAsTheRowsAtEveryStep)
{
    std::mt19937 rng(20271228u);
    int variants[4] = {};
    long compared = 0;
    PlayDealsThrough(rng, 36, {Play::Random, Play::Computer, Play::Melds}, variants, [&](int deal, Play play) {
        RecomputeVision();
        CompletePendingVision();
        {
            // Twice: made at the first ask (the former step's masks still
            // there), read back at the second.
            const DecisionMemoScope memo;
            for (int round = 0; round < 2; ++round)
                if (!CompareAllRows("kept", deal, compared)) return StepCard{};
        }
        if (!CompareAllRows("fresh", deal, compared)) return StepCard{};
        if (play == Play::Random) return StepCard{};
        ChooseComputerCard();
        return StepCard{gChosenCardSuit, gChosenCardSlot, 0};
    });
    EXPECT_GT(compared, 50000);
    for (int v = 0; v < 4; ++v) EXPECT_GT(variants[v], 0) << "variant " << v;
}

// Every value a cell may take, and some it never takes, at every slot.
TEST(SuitRowMasks, EveryCellValueGivesItsPredicates)
{
    for (int value = -3; value <= kCellAllExcluded + 30; ++value)
        for (int k = 0; k < 10; ++k) {
            int row[10];
            for (int& cell : row) cell = kCellNoCard;
            row[k] = value;
            const SuitRowMasks m = MakeSuitRowMasks(row);
            const std::string difference = CellDifference(m, row);
            ASSERT_EQ(difference, "") << "value " << value << " at slot " << k;
        }
}

}  // namespace
