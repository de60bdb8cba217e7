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

// The cells of one suit's row that each player holds and could still hold,
// counted in one pass and counted again only after the row changed.
struct RowCounts {
    int held[4];
    int open[4];
};

// One byte per player, set for each player that an unknown cell's exclusion
// mask leaves open: the four counts of a row add up at once.
constexpr std::uint32_t OpenBytesOfMask(int mask)
{
    std::uint32_t bytes = 0;
    for (int p = 0; p < 4; ++p)
        if (!(mask & (1 << p))) bytes |= 1u << (8 * p);
    return bytes;
}
constexpr std::uint32_t kOpenBytes[16] = {
    OpenBytesOfMask(0),  OpenBytesOfMask(1),  OpenBytesOfMask(2),  OpenBytesOfMask(3),
    OpenBytesOfMask(4),  OpenBytesOfMask(5),  OpenBytesOfMask(6),  OpenBytesOfMask(7),
    OpenBytesOfMask(8),  OpenBytesOfMask(9),  OpenBytesOfMask(10), OpenBytesOfMask(11),
    OpenBytesOfMask(12), OpenBytesOfMask(13), OpenBytesOfMask(14), OpenBytesOfMask(15)};

RowCounts CountRow(const int* row)
{
    RowCounts c{{0, 0, 0, 0}, {0, 0, 0, 0}};
    std::uint32_t open = 0;
    for (int slot = 0; slot < 10; ++slot) {
        const int v = row[slot];
        if (v >= 0 && v < 4) ++c.held[v];
        else if (IsUnknownCell(v)) open += kOpenBytes[(v - kCellUnknown) & 15];
    }
    for (int p = 0; p < 4; ++p) c.open[p] = static_cast<int>((open >> (8 * p)) & 0xff);
    return c;
}

struct Round {
    int view, level;
    LevelBounds b;
    bool unknown[4];        // hands the view cannot see
    RowCounts counts[4];    // by suit
};

// Rule A: the bounds against the row, and the row against the bounds.
void MatchBoundsWithRow(Round& r, int player, int suit)
{
    int* row = GetVisionRow(r.view, r.level, suit);
    const int held = r.counts[suit].held[player];
    const int open = r.counts[suit].open[player];
    int& min = r.b.min[player][suit];
    int& max = r.b.max[player][suit];
    RaiseMinBound(min, max, held);
    LowerMaxBound(min, max, held + open);
    if (min != max) return;
    r.b.exact[player][suit] = min;
    bool rowChanged = false;
    if (open > 0 && held + open == min) {
        GiveOpenCellsToPlayer(row, player);
        gVisionChanged = 1;
        rowChanged = true;
    }
    if (open >= 1 && min == held) {
        for (int slot = 0; slot < 10; ++slot) ExcludePlayerInCell(row, slot, player);
        gVisionChanged = 1;
        rowChanged = true;
    }
    if (rowChanged) r.counts[suit] = CountRow(row);
}

// The sums over all suits of each player, and over all players of each suit:
// a rule that reads one bound only writes the other, so they hold through it.
struct BoundSums {
    int byPlayer[4] = {0, 0, 0, 0};
    int bySuit[4] = {0, 0, 0, 0};
};

BoundSums SumBounds(int (*counts)[4])
{
    BoundSums sums;
    for (int p = 0; p < 4; ++p)
        for (int s = 0; s < 4; ++s) {
            sums.byPlayer[p] += counts[p][s];
            sums.bySuit[s] += counts[p][s];
        }
    return sums;
}

void PropagationRound(Round& r)
{
    const LevelBounds& b = r.b;
    for (int s = 0; s < 4; ++s) r.counts[s] = CountRow(GetVisionRow(r.view, r.level, s));
    for (int p = 0; p < 4; ++p)
        if (r.unknown[p])
            for (int s = 0; s < 4; ++s) MatchBoundsWithRow(r, p, s);
    const BoundSums mins = SumBounds(b.min);
    for (int p = 0; p < 4; ++p)   // B: the hand's room beside the other suits' minimums
        if (r.unknown[p])
            for (int s = 0; s < 4; ++s)
                LowerMaxBound(b.min[p][s], b.max[p][s], gHandSize[p] - (mins.byPlayer[p] - b.min[p][s]));
    for (int s = 0; s < 4; ++s)   // C: the suit's cards beside the other players' minimums
        for (int p = 0; p < 4; ++p)
            if (r.unknown[p])
                LowerMaxBound(b.min[p][s], b.max[p][s], CardsOfSuitInHands(s) - (mins.bySuit[s] - b.min[p][s]));
    const BoundSums maxes = SumBounds(b.max);
    for (int p = 0; p < 4; ++p)   // D
        if (r.unknown[p])
            for (int s = 0; s < 4; ++s)
                RaiseMinBound(b.min[p][s], b.max[p][s], gHandSize[p] - (maxes.byPlayer[p] - b.max[p][s]));
    // E: only once every card is in a hand; during the auction the cards of
    // a suit the others cannot hold may lie among the undealt ones.
    if (!gCardPlayPhase) return;
    for (int s = 0; s < 4; ++s)   // E
        for (int p = 0; p < 4; ++p)
            if (r.unknown[p])
                RaiseMinBound(b.min[p][s], b.max[p][s], CardsOfSuitInHands(s) - (maxes.bySuit[s] - b.max[p][s]));
}

}  // namespace

void PropagateVision(int view, int level)
{
    Round round{view, level,
                {gVisionExactCount[view][level], gVisionMinCount[view][level], gVisionMaxCount[view][level]},
                {}, {}};
    for (int p = 0; p < 4; ++p) round.unknown[p] = IsHandUnknownInView(view, p) != 0;
    ++gPropagationCount;
    do {
        gVisionChanged = 0;
        PropagationRound(round);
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
