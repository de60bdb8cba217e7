#include "ai/vision/vision_propagation.h"

#include <cstring>

#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"

std::uint8_t gVisionChanged;
std::uint32_t gPropagationCount;

void RaiseMinBound(int& min, int& max, int n)
{
    if (min < n && n <= max) {
        min = n;
        gVisionChanged = 1;
    }
}

void LowerMaxBound(int& min, int& max, int n)
{
    if (min <= n && n < max) {
        max = n;
        gVisionChanged = 1;
    }
}

namespace {

struct LevelBounds {
    int (*exact)[4];
    int (*min)[4];
    int (*max)[4];
};

int CardsOfSuitInHands(int suit) { return gCardPlayPhase ? gSuitCardsInHands[suit] : 8; }

// Rule A: the bounds against the row, and the row against the bounds.
void MatchBoundsWithRow(int view, int level, const LevelBounds& b, int player, int suit)
{
    int* row = GetVisionRow(view, level, suit);
    const int held = CountCellsEqual(row, player);
    const int open = CountOpenCellsForPlayer(row, player);
    int& min = b.min[player][suit];
    int& max = b.max[player][suit];
    RaiseMinBound(min, max, held);
    LowerMaxBound(min, max, held + open);
    if (min != max) return;
    b.exact[player][suit] = min;
    if (open > 0 && held + open == min) {
        GiveOpenCellsToPlayer(row, player);
        gVisionChanged = 1;
    }
    if (open >= 1 && min == held) {
        for (int slot = 0; slot < 10; ++slot) ExcludePlayerInCell(row, slot, player);
        gVisionChanged = 1;
    }
}

int SumOverOtherSuits(int (*counts)[4], int player, int suit)
{
    int sum = 0;
    for (int t = 0; t < 4; ++t)
        if (t != suit) sum += counts[player][t];
    return sum;
}

int SumOverOtherPlayers(int (*counts)[4], int player, int suit)
{
    int sum = 0;
    for (int q = 0; q < 4; ++q)
        if (q != player) sum += counts[q][suit];
    return sum;
}

void PropagationRound(int view, int level, const LevelBounds& b)
{
    for (int p = 0; p < 4; ++p)
        if (IsHandUnknownInView(view, p))
            for (int s = 0; s < 4; ++s) MatchBoundsWithRow(view, level, b, p, s);
    for (int p = 0; p < 4; ++p)   // B: the hand's room beside the other suits' minimums
        if (IsHandUnknownInView(view, p))
            for (int s = 0; s < 4; ++s)
                LowerMaxBound(b.min[p][s], b.max[p][s], gHandSize[p] - SumOverOtherSuits(b.min, p, s));
    for (int s = 0; s < 4; ++s)   // C: the suit's cards beside the other players' minimums
        for (int p = 0; p < 4; ++p)
            if (IsHandUnknownInView(view, p))
                LowerMaxBound(b.min[p][s], b.max[p][s], CardsOfSuitInHands(s) - SumOverOtherPlayers(b.min, p, s));
    for (int p = 0; p < 4; ++p)   // D
        if (IsHandUnknownInView(view, p))
            for (int s = 0; s < 4; ++s)
                RaiseMinBound(b.min[p][s], b.max[p][s], gHandSize[p] - SumOverOtherSuits(b.max, p, s));
    // E: only once every card is in a hand; during the auction the cards of
    // a suit the others cannot hold may lie among the undealt ones.
    if (!gCardPlayPhase) return;
    for (int s = 0; s < 4; ++s)   // E
        for (int p = 0; p < 4; ++p)
            if (IsHandUnknownInView(view, p))
                RaiseMinBound(b.min[p][s], b.max[p][s], CardsOfSuitInHands(s) - SumOverOtherPlayers(b.max, p, s));
}

}  // namespace

void PropagateVision(int view, int level)
{
    const LevelBounds bounds{gVisionExactCount[view][level], gVisionMinCount[view][level],
                             gVisionMaxCount[view][level]};
    ++gPropagationCount;
    do {
        gVisionChanged = 0;
        PropagationRound(view, level, bounds);
    } while (gVisionChanged);
}

bool IsLevelConsistent(int view, int level)
{
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k)
            if (gVisionTable[view][level][s][k] == kCellAllExcluded) return false;
    for (int p = 0; p < 4; ++p) {
        if (!IsHandUnknownInView(view, p)) continue;
        int minTotal = 0, maxTotal = 0;
        for (int s = 0; s < 4; ++s) {
            const int* row = GetVisionRow(view, level, s);
            const int min = gVisionMinCount[view][level][p][s], max = gVisionMaxCount[view][level][p][s];
            const int held = CountCellsEqual(row, p), open = CountOpenCellsForPlayer(row, p);
            if (min > max || held > max || held + open < min) return false;
            minTotal += min;
            maxTotal += max;
        }
        if (gCardPlayPhase && (minTotal > gHandSize[p] || maxTotal < gHandSize[p])) return false;
    }
    return true;
}

void SaveVisionLevel(int view, int level, VisionLevelCopy& copy)
{
    std::memcpy(copy.table, gVisionTable[view][level], sizeof copy.table);
    std::memcpy(copy.exact, gVisionExactCount[view][level], sizeof copy.exact);
    std::memcpy(copy.min, gVisionMinCount[view][level], sizeof copy.min);
    std::memcpy(copy.max, gVisionMaxCount[view][level], sizeof copy.max);
}

void RestoreVisionLevel(int view, int level, const VisionLevelCopy& copy)
{
    std::memcpy(gVisionTable[view][level], copy.table, sizeof copy.table);
    std::memcpy(gVisionExactCount[view][level], copy.exact, sizeof copy.exact);
    std::memcpy(gVisionMinCount[view][level], copy.min, sizeof copy.min);
    std::memcpy(gVisionMaxCount[view][level], copy.max, sizeof copy.max);
}

bool IsVisionLevelAsSaved(int view, int level, const VisionLevelCopy& copy)
{
    return std::memcmp(gVisionTable[view][level], copy.table, sizeof copy.table) == 0 &&
           std::memcmp(gVisionMinCount[view][level], copy.min, sizeof copy.min) == 0 &&
           std::memcmp(gVisionMaxCount[view][level], copy.max, sizeof copy.max) == 0 &&
           std::memcmp(gVisionExactCount[view][level], copy.exact, sizeof copy.exact) == 0;
}
