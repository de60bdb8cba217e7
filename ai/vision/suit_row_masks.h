// One suit's row of a view and level as masks over its ten slots (bit k for
// slot k): who holds each card, who may hold it, which cards are still out.
// The trick predictions and the candidate cards' counts ask the same rows
// again and again within a decision; from the masks a slot finder is a bit
// operation or two instead of a scan of the row's cells.
#pragma once

#include <cstdint>

#include "ai/vision/decision_memo.h"
#include "ai/vision/vision_table.h"

struct SuitRowMasks {
    std::uint16_t inPlay;    // held by someone (known or unknown), not played
    std::uint16_t unknown;   // holder not known
    std::uint16_t known[4];  // the seat is known to hold the card
    std::uint16_t canBe[4];  // the seat may hold it (known or not excluded)
};

namespace suit_row_masks_detail {

// What one cell adds to its row's masks at slot 0, in six lanes of ten bits:
// the four seats that may hold the card, whether its holder is unknown, and
// whether it is still in play. A seat known to hold a card is the one seat
// that may hold it with the holder known.
constexpr int kLane = 10;
constexpr int kUnknownLane = 4, kInPlayLane = 5;

constexpr std::uint64_t LanesOfCell(int value)
{
    std::uint64_t lanes = 0;
    if (value >= 0 && value < 4) lanes |= std::uint64_t{1} << (kLane * value);
    if (IsUnknownCell(value)) {
        lanes |= std::uint64_t{1} << (kLane * kUnknownLane);
        for (int p = 0; p < 4; ++p)
            if (!ExcludesPlayer(value, p)) lanes |= std::uint64_t{1} << (kLane * p);
    }
    if (value < kCellPlayedBase || IsUnknownCell(value)) lanes |= std::uint64_t{1} << (kLane * kInPlayLane);
    return lanes;
}

constexpr int kLaneTableSize = kCellAllExcluded + 1;
struct LaneTable {
    std::uint64_t of[kLaneTableSize];
};
constexpr LaneTable MakeLaneTable()
{
    LaneTable t{};
    for (int v = 0; v < kLaneTableSize; ++v) t.of[v] = LanesOfCell(v);
    return t;
}
inline constexpr LaneTable kLanes = MakeLaneTable();

inline std::uint16_t Lane(std::uint64_t word, int lane)
{
    return static_cast<std::uint16_t>((word >> (kLane * lane)) & 0x3ff);
}

}  // namespace suit_row_masks_detail

// The masks of a row of ten cells, one table read per cell.
inline SuitRowMasks MakeSuitRowMasks(const int* row)
{
    using namespace suit_row_masks_detail;
    std::uint64_t lanes = 0;
    for (int k = 0; k < 10; ++k) {
        const int v = row[k];
        lanes |= (static_cast<unsigned>(v) < kLaneTableSize ? kLanes.of[v] : LanesOfCell(v)) << k;
    }
    const std::uint16_t unknown = Lane(lanes, kUnknownLane);
    const std::uint16_t known = static_cast<std::uint16_t>(~unknown);
    SuitRowMasks m{Lane(lanes, kInPlayLane), unknown, {}, {}};
    for (int p = 0; p < 4; ++p) {
        m.canBe[p] = Lane(lanes, p);
        m.known[p] = static_cast<std::uint16_t>(m.canBe[p] & known);
    }
    return m;
}

// ---- Masks kept for a decision ----
// Within a decision (see decision_memo.h) the rows stand still: each view's
// row is made into masks once, under the suit's kept level, so that the
// levels with the same cells share them; a stamp of another decision is stale.
struct KeptSuitRowMasks {
    std::uint32_t generation;
    SuitRowMasks masks;
};
extern KeptSuitRowMasks gKeptSuitRowMasks[kViewCount][3][4];
const SuitRowMasks& MakeKeptSuitRowMasks(int view, int keptLevel, int suit);

// Only while a decision's memo is open, for a view, level and suit in range.
inline const SuitRowMasks& GetKeptSuitRowMasks(int view, int level, int suit)
{
    const int kept = gSuitKeptLevels[view][level][suit];
    const KeptSuitRowMasks& entry = gKeptSuitRowMasks[view][kept][suit];
    if (entry.generation == gDecisionMemoGeneration) return entry.masks;
    return MakeKeptSuitRowMasks(view, kept, suit);
}

// ---- Slot finders over the masks, as the row scans of vision_queries.h ----
inline int HighestSlotOf(unsigned mask) { return mask ? 31 - __builtin_clz(mask) : -1; }
inline int LowestSlotOf(unsigned mask) { return mask ? __builtin_ctz(mask) : -1; }
// The n-th lowest slot of the mask (n from 1), -1 when it has fewer.
inline int NthLowestSlotOf(unsigned mask, int n)
{
    for (int i = 1; i < n && mask; ++i) mask &= mask - 1;
    return LowestSlotOf(mask);
}

// As GetHighestPossibleSlot.
inline int HighestPossibleSlot(const SuitRowMasks& m, int p) { return HighestSlotOf(m.canBe[p]); }
// As GetLowestPossibleSlot.
inline int LowestPossibleSlot(const SuitRowMasks& m, int p, int fromSlot)
{
    if (fromSlot > 9) return -1;
    const unsigned from = fromSlot <= 0 ? 0x3ffu : 0x3ffu & ~((1u << fromSlot) - 1);
    return LowestSlotOf(m.canBe[p] & from);
}
// As GetSureHighCardBound: the highest known card, or the n-th lowest one p
// may hold if higher.
inline int SureHighCardBound(const SuitRowMasks& m, int p, int n)
{
    const int known = HighestSlotOf(m.known[p]);
    const int nth = NthLowestSlotOf(m.canBe[p], n < 2 ? 1 : n);
    return known > nth ? known : nth;
}
// As GetTeamSureHighCardBound, for p's side.
inline int TeamSureHighCardBound(const SuitRowMasks& m, int p, int n)
{
    const unsigned openWithinTeam = m.unknown & ~m.canBe[p ^ 1] & ~m.canBe[p ^ 3];
    const int known = HighestSlotOf(m.known[p] | m.known[p ^ 2] | openWithinTeam);
    const int nth = NthLowestSlotOf(m.canBe[p] | m.canBe[p ^ 2], n < 2 ? 1 : n);
    return known > nth ? known : nth;
}
