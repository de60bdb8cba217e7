// The computer players' picture of where the 32 cards lie, for two viewpoints
// (the player to move, and what everyone knows) at three certainty levels,
// with the suit-count bounds that go with it, and the primitives through which
// every deduction writes into it.
#pragma once

#include <cstdint>

#include "engine/deal_model.h"

// ---- Viewpoints and certainty levels ----
constexpr int kViewOwn = 0;       // the player to move: his own hand is known
constexpr int kViewCommon = 1;    // common knowledge: no hand is known
constexpr int kViewCount = 2;
constexpr int kLevel70 = 0, kLevel90 = 1, kLevel100 = 2;
constexpr int kLevelSlots = 4;    // a fourth level has room in the arrays; nothing uses it

// ---- Cell values ----
// 0-3 known holder; 10 + p played by p; 25 no card; 256 + mask unknown, bit p set
// for each player known not to hold it.
constexpr int kCellPlayedBase = 10;
constexpr int kCellNoCard = 25;
constexpr int kCellUnknown = 256;
constexpr int kCellAllExcluded = 271;

extern int gVisionTable[kViewCount][kLevelSlots][4][10];

// Suit-count bounds [view][level][player][suit]: cards of the suit still in the
// player's hand. Exact is -1 while unknown.
extern int gVisionExactCount[kViewCount][kLevelSlots][4][4];
extern int gVisionMinCount[kViewCount][kLevelSlots][4][4];
extern int gVisionMaxCount[kViewCount][kLevelSlots][4][4];

// The ten cells of one suit at one view and level.
inline int* GetVisionRow(int view, int level, int suit) { return gVisionTable[view][level][suit]; }

constexpr int IsUnknownCell(int value) { return value >= kCellUnknown ? 1 : 0; }
constexpr int ExcludesPlayer(int value, int player) { return (value - kCellUnknown) & (1 << player) ? 1 : 0; }

// A mask naming three players not holding the card names the fourth as holder.
int NormaliseExclusionMask(int value);

// True when the view cannot see the player's hand: every deduction applies
// only to such players.
inline int IsHandUnknownInView(int view, int player)
{
    return view == kViewCommon || player != gCurrentPlayer ? 1 : 0;
}
// The side panel shows the vision while an auction or a card play is going on.
int IsVisionPanelShown();

// ---- Cell primitives (no propagation unless said) ----
bool SetVisionCardHolder(int view, int level, int suit, int slot, int player);
bool ExcludeVisionCardHolder(int view, int level, int suit, int slot, int player);
// Propagates when it places the card.
bool AssumeCardWithPlayer(int view, int level, int suit, int slot, int player);
void ExcludePlayerFromSlots(int view, int level, int suit, int fromSlot, int player);

// ---- Row primitives ----
// The cells of a row each player holds and each could still hold, one byte
// per player (player p in byte p), counted in one pass.
struct RowHoldings {
    std::uint32_t held;
    std::uint32_t open;
};

namespace vision_table_detail {

// What one cell adds to a row's holdings: the held bytes in the low half, the
// open bytes in the high half. No count of a row passes ten, so the bytes
// never carry into each other.
constexpr std::uint64_t HoldingsOfCell(int value)
{
    if (value >= 0 && value < 4) return std::uint64_t{1} << (8 * value);
    if (!IsUnknownCell(value)) return 0;
    std::uint64_t open = 0;
    for (int p = 0; p < 4; ++p)
        if (!ExcludesPlayer(value, p)) open |= std::uint64_t{1} << (32 + 8 * p);
    return open;
}

constexpr int kHoldingsTableSize = kCellAllExcluded + 1;
struct HoldingsTable {
    std::uint64_t of[kHoldingsTableSize];
};
constexpr HoldingsTable MakeHoldingsTable()
{
    HoldingsTable t{};
    for (int v = 0; v < kHoldingsTableSize; ++v) t.of[v] = HoldingsOfCell(v);
    return t;
}
inline constexpr HoldingsTable kHoldings = MakeHoldingsTable();

}  // namespace vision_table_detail

inline RowHoldings CountRowHoldings(const int* row)
{
    using namespace vision_table_detail;
    std::uint64_t sum = 0;
    for (int slot = 0; slot < 10; ++slot) {
        const int v = row[slot];
        sum += static_cast<unsigned>(v) < kHoldingsTableSize ? kHoldings.of[v] : HoldingsOfCell(v);
    }
    return {static_cast<std::uint32_t>(sum), static_cast<std::uint32_t>(sum >> 32)};
}
// Player p's byte of a RowHoldings half.
inline int HoldingsOf(std::uint32_t bytes, int player) { return static_cast<int>((bytes >> (8 * player)) & 0xff); }
void ExcludePlayerInCell(int* row, int slot, int player);
void GiveOpenCellsToPlayer(int* row, int player);
int CountCellsEqual(const int* row, int value);
int CountHeldOrPlayedInRow(const int* row, int player);
int CountOpenCellsForPlayer(const int* row, int player);

// ---- Counts ----
int GetPlayedCountInSuit(int player, int suit);
// n is a count of cards of the suit the player held at the deal. Both
// propagate the level afterwards.
bool RaiseMinSuitCount(int view, int level, int suit, int player, int n);
bool LowerMaxSuitCount(int view, int level, int suit, int player, int n);

void CopyVisionLevel(int view, int from, int to);
