// What a player held at an earlier step t of the play, rebuilt from the present
// vision: a card he played after t was still in his hand at t; cards played
// before t are gone. Both "before" and "after" are strict: a card of step t is
// neither.
#pragma once

#include <cstdint>

#include "ai/play/slot_bit_count.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_table.h"

// ---- Range tests and counts (view, level, t, p, suit, lo, hi) ----
int WereAllRangeCardsWithPlayerAtTime(int view, int level, int t, int p, int suit, int lo, int hi);
int MayHaveHeldRangeCardAtTime(int view, int level, int t, int p, int suit, int lo, int hi);
int IsCardInRangeWithPlayerAtTime(int view, int level, int t, int p, int suit, int lo, int hi);
int CountPossibleCardsAtTimeCapped(int view, int level, int t, int p, int suit, int lo, int hi, int cap);
int CountPossibleCardsAtTime(int view, int level, int t, int p, int suit, int lo, int hi);
int CountTeamPossibleCardsAtTime(int view, int level, int t, int p, int suit, int lo, int hi);
int CountKnownCardsAtTimeFloored(int view, int level, int t, int p, int suit, int lo, int hi, int floor);
int CountKnownCardsAtTime(int view, int level, int t, int p, int suit, int lo, int hi);
int CountTeamSureCardsAtTime(int view, int level, int t, int p, int suit, int lo, int hi);

// ---- Slot tests (view, level, t, p, suit, slot) ----
int GetRunBottomAtTime(int view, int level, int t, int p, int suit, int slot);
int IsNextLowerCardPlayersAtTime(int view, int level, int t, int p, int suit, int slot);
int GetNextHigherOwnSlotAtTime(int view, int level, int t, int p, int suit, int slot);
int IsGapEmptyAtTime(int view, int level, int t, int suit, int slot, int upToSlot);

// ---- Cards still out at step t (common view, 100%) ----
int CountOutAboveAtTime(int t, int suit, int slot);
int CountOutBelowAtTime(int t, int suit, int slot);
// The cards of each suit still out at each step, kept while the deduction
// rules run at an uncertain level: they write only into their own view and
// level, so the common view's certain level and the history the count reads
// stand until the rules are done (see KeepOutCardsForRules).
struct OutCardsAtSteps {
    bool wanted = false;   // the rules run: the first count makes sure the masks stand
    bool kept = false;   // the count reads the masks
    bool read = false;   // the masks were read once
    // Per suit, 16 bits each (bit = slot): the cards in play, and those
    // played after each step.
    std::uint64_t inPlay = 0;
    std::uint64_t playedAfter[kPlayStepCount];
    std::uint64_t outAt[kPlayStepCount];   // in play, or played after the step
    // What they were read from.
    int rows[4][10];
    int playedAtStep[4][10];
};
extern OutCardsAtSteps gOutCardsAtSteps;
// Keeps the cards out for the rules of one walk (at a level the rules do
// not read the count from): the first count the rules ask reads them again
// when what they are read from changed. StopKeepingOutCards when the rules
// are done.
void KeepOutCardsForRules(int view, int level);
inline void StopKeepingOutCards() { gOutCardsAtSteps.wanted = gOutCardsAtSteps.kept = false; }
void ReadOutCards();

// Inline and without branches: the signal and high-card rules ask it, often
// of one slot, at every step of every rebuild. A card is out when it is still
// in play, or was played after t (no-card slots never count).
inline int IsOutAtTimePlainly(const int* row, int t, int suit, int k)
{
    const int v = row[k];
    const int step = PlayedStepOfCard(suit, k);
    return (v < kCellPlayedBase) | (v >= kCellUnknown) | ((v != kCellNoCard) & (step != -1) & (step > t));
}
inline int CountOutInRangeAtTimePlainly(int t, int suit, int lo, int hi)
{
    const int* row = GetVisionRow(kViewCommon, kLevel100, suit);
    int count = 0;
    for (int k = hi > 9 ? 9 : hi, bottom = lo < 0 ? 0 : lo; k >= bottom; --k) count += IsOutAtTimePlainly(row, t, suit, k);
    return count;
}
inline unsigned OutSlotsAtTimePlainly(int t, int suit)
{
    const int* row = GetVisionRow(kViewCommon, kLevel100, suit);
    unsigned slots = 0;
    for (int k = 0; k < 10; ++k) slots |= static_cast<unsigned>(IsOutAtTimePlainly(row, t, suit, k)) << k;
    return slots;
}
// The slots of the suit still out at step t, bit k for slot k: read from the
// kept masks while they stand.
inline unsigned OutSlotsAtTime(int t, int suit)
{
    const OutCardsAtSteps& out = gOutCardsAtSteps;
    if (out.wanted && !out.kept) ReadOutCards();
    if (!out.kept || t < 0 || t >= kPlayStepCount || suit < 0 || suit > 3) return OutSlotsAtTimePlainly(t, suit);
    return static_cast<unsigned>((out.outAt[t] >> (16 * suit)) & 0x3ff);
}
// The slots lo..hi (clamped to the row) as a mask; none when hi < lo.
inline unsigned SlotRange(int lo, int hi)
{
    const int top = hi > 9 ? 9 : hi, bottom = lo < 0 ? 0 : lo;
    if (top < bottom) return 0;
    return ((2u << top) - 1) & ~((1u << bottom) - 1);
}
inline int CountOutInRangeAtTime(int t, int suit, int lo, int hi)
{
    return CountSlotBits(OutSlotsAtTime(t, suit) & SlotRange(lo, hi));
}
// The highest slot of a mask, -1 for none.
inline int HighestSlotOf(unsigned slots) { return slots == 0 ? -1 : 31 - __builtin_clz(slots); }
// The highest slot above slot (lo..hi below hi) still out at step t, -1 none.
inline int HighestOutSlotInRangeAtTime(int t, int suit, int lo, int hi)
{
    return HighestSlotOf(OutSlotsAtTime(t, suit) & SlotRange(lo, hi));
}
