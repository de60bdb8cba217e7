// Keeps the cells and the suit-count bounds of one view and level in agreement.
#pragma once

#include <cstdint>

// Set by every bound or cell the propagation changes; it loops while set.
extern std::uint8_t gVisionChanged;
// Counts the propagations: every writer of a level propagates it after its
// change, so a reader that saw the same count saw the same level.
extern std::uint32_t gPropagationCount;

// Applies the consistency rules to a fixpoint. A level equal to the one the
// view's last propagation left, with the same inputs, is left as it is.
void PropagateVision(int view, int level);
// Whether the propagation takes the shortcuts of a settled level (here and in
// ExcludeFromSettledLevel's callers); off in the tests that compare them with
// the plain propagation.
extern bool gPropagationShortcuts;
// The same for a level that is often built again from the same cells and
// bounds: a kept call's result is given back while the level, the hands the
// view sees, the hand sizes, the phase and the cards left in each suit are as
// they were then. It keeps a few levels (the common view and the own views of
// an auction's players), forgetting the one used longest ago.
void PropagateRecurringLevel(int view, int level);
// Whether an auction's certain levels take their shortcuts (the kept levels
// here, the fresh level below); off in the tests that compare them with the
// plain propagation.
extern bool gKeepRecurringPropagations;
// The levels given back so, counted for the tests.
extern std::uint32_t gRecurringPropagationsGivenBack;
// The same as PropagateVision for an auction's certain level as its build
// fills it, in one step: every cell no card, the seen player's (none: -1), or
// unknown with the one exclusion mask, which names no hidden player; every
// hidden hand's bounds open (-1, 0 to 8). Only one round of the rules then
// changes anything, and only maximums: it writes what that round leaves,
// when no row would settle and no minimum rise. Otherwise, or with the
// auction's shortcuts off, writes nothing and answers false.
bool PropagateFreshAuctionLevel(int view, int level, int mask, int seenPlayer);
// The levels propagated so, counted for the tests.
extern std::uint32_t gFreshAuctionLevels;

// The two bound writers: a value that would cross the other bound is ignored.
void RaiseMinBound(int& min, int& max, int n);
void LowerMaxBound(int& min, int& max, int n);

// The cells and the bounds of one view and level can all be true at once: no
// card that nobody can hold, no hidden hand with more cards of a suit placed
// than its maximum or fewer possible than its minimum, and suit bounds that
// leave room for the hand's size.
bool IsLevelConsistent(int view, int level);
// PropagateVision, then IsLevelConsistent of the level it leaves, its rows
// counted once for both.
bool PropagateVisionAndCheck(int view, int level);

// One view and level saved, to be put back when a guess written into it
// turns out to contradict what the level holds.
struct VisionLevelCopy {
    int table[4][10];
    int exact[4][4], min[4][4], max[4][4];
};
void SaveVisionLevel(int view, int level, VisionLevelCopy& copy);
void RestoreVisionLevel(int view, int level, const VisionLevelCopy& copy);
bool IsVisionLevelAsSaved(int view, int level, const VisionLevelCopy& copy);

// ---- A level known settled ----
// Each propagation keeps the level it leaves at its fixpoint, with what it
// read besides the level. While a level equals that copy in every cell,
// bound and input, and is consistent, excluding a player from one cell that
// no rule of the next round would answer needs no propagation.
// A checked change that has just propagated the view's level tells whether
// the level it left is consistent, so that it is not asked again.
void TellLastPropagationConsistent(int view, bool consistent);
// Excludes the player from the unknown cell of a settled level, counted as a
// propagation, when the cell stays unknown (no holder named by three
// exclusions, no card nobody can hold) and the propagation would at most
// lower his maximum of the suit to the cards he may still hold: no row
// settles, and no minimum rises from the lowered maximum. The level stays
// settled. Otherwise writes nothing and answers false.
bool ExcludeFromSettledLevel(int view, int level, int suit, int slot, int player);
// The exclusions written so, counted for the tests.
extern std::uint32_t gSettledExclusionCount;

// A propagation of a level that the view's last propagation left with the
// same inputs and that has changed since runs only the rules whose inputs
// differ from it; counted for the tests.
extern std::uint32_t gPropagationsFromSettledLevel;
