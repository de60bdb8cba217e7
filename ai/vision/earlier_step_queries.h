// What a player held at an earlier step t of the play, rebuilt from the present
// vision: a card he played after t was still in his hand at t; cards played
// before t are gone. Both "before" and "after" are strict: a card of step t is
// neither.
#pragma once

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
// Inline and without branches: the signal and high-card rules ask it, often
// of one slot, at every step of every rebuild. A card is out when it is still
// in play, or was played after t (no-card slots never count).
inline int CountOutInRangeAtTime(int t, int suit, int lo, int hi)
{
    const int* row = GetVisionRow(kViewCommon, kLevel100, suit);
    int count = 0;
    for (int k = hi > 9 ? 9 : hi, bottom = lo < 0 ? 0 : lo; k >= bottom; --k) {
        const int v = row[k];
        const int step = PlayedStepOfCard(suit, k);
        count += (v < kCellPlayedBase) | (v >= kCellUnknown) | ((v != kCellNoCard) & (step != -1) & (step > t));
    }
    return count;
}
