/*
 * Rebuilds holdings at step t by joining two sources: the vision row for cards still in play, and
 * the play history for cards that have since left it. The queries for a player or team walk a
 * suit's slots and differ in whether a card must be known or merely possible. The counts of cards
 * still out ignore ownership and read bit masks instead. KeepOutCardsForRules arms those masks,
 * the first count fills them through ReadOutCards, and StopKeepingOutCards returns to the plain
 * scan.
 */
#include "ai/vision/earlier_step_queries.h"

#include <cstring>

#include "ai/vision/play_queries.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"

namespace {

const int* Row(int view, int level, int suit) { return GetVisionRow(view, level, suit); }
bool InPlay(const int* row, int k) { return IsCardInPlay(row, k) != 0; }

// Slots of lo..hi (clamped to the row) that the test accepts.
template <typename Test>
int CountRange(int lo, int hi, Test test)
{
    int count = 0;
    for (int k = hi > 9 ? 9 : hi; k >= (lo < 0 ? 0 : lo); --k) count += test(k) ? 1 : 0;
    return count;
}

}  // namespace

// Fails on the first card that breaks the claim, so a range without cards gives 1. A card in play
// must be known as p's, possible is not enough. One that another player laid at step t itself also
// fails, since it was not yet gone before t.
int WereAllRangeCardsWithPlayerAtTime(int view, int level, int t, int p, int suit, int lo, int hi)
{
    const int* row = Row(view, level, suit);
    for (int k = hi > 9 ? 9 : hi; k >= (lo < 0 ? 0 : lo); --k) {
        if (InPlay(row, k)) {
            if (row[k] != p) return 0;
        } else if (row[k] != kCellNoCard && row[k] != kCellPlayedBase + p && !WasPlayedBefore(t, suit, k)) {
            return 0;
        }
    }
    return 1;
}

int MayHaveHeldRangeCardAtTime(int view, int level, int t, int p, int suit, int lo, int hi)
{
    const int* row = Row(view, level, suit);
    // The first card found answers: the walk stops there.
    for (int k = hi > 9 ? 9 : hi; k >= (lo < 0 ? 0 : lo); --k)
        if ((InPlay(row, k) && CanBeAt(row, k, p)) || WasPlayedAfterBy(t, suit, k, p)) return 1;
    return 0;
}

int IsCardInRangeWithPlayerAtTime(int view, int level, int t, int p, int suit, int lo, int hi)
{
    const int* row = Row(view, level, suit);
    return CountRange(lo, hi, [&](int k) { return row[k] == p || WasPlayedAfterBy(t, suit, k, p); }) > 0 ? 1 : 0;
}

// cap is a switch, not the limit. The limit is the suit's maximum count and bounds only what p may
// hold now, so it is applied before the later plays are added: 4 possible cards, a maximum of 2
// and 1 played after t give 3.
int CountPossibleCardsAtTimeCapped(int view, int level, int t, int p, int suit, int lo, int hi, int cap)
{
    const int* row = Row(view, level, suit);
    // Cards he may hold now (a) and cards he played after t (b), in one walk.
    int a = 0, b = 0;
    for (int k = hi > 9 ? 9 : hi; k >= (lo < 0 ? 0 : lo); --k) {
        a += InPlay(row, k) && CanBeAt(row, k, p) ? 1 : 0;
        b += WasPlayedAfterBy(t, suit, k, p);
    }
    const int max = gVisionMaxCount[view][level][p][suit];
    if (cap && a > max) a = max;
    return a + b;
}

int CountPossibleCardsAtTime(int view, int level, int t, int p, int suit, int lo, int hi)
{
    return CountPossibleCardsAtTimeCapped(view, level, t, p, suit, lo, hi, 0);
}

int CountTeamPossibleCardsAtTime(int view, int level, int t, int p, int suit, int lo, int hi)
{
    const int* row = Row(view, level, suit);
    return CountRange(lo, hi, [&](int k) {
        if (InPlay(row, k)) return CanBeWithTeam(row, k, p) != 0;
        return WasCardPlayedByTeam(p, suit, k) && WasPlayedAfter(t, suit, k);
    });
}

int CountKnownCardsAtTimeFloored(int view, int level, int t, int p, int suit, int lo, int hi, int floor)
{
    const int* row = Row(view, level, suit);
    int a = CountRange(lo, hi, [&](int k) { return row[k] == p; });
    const int b = CountRange(lo, hi, [&](int k) { return WasPlayedAfterBy(t, suit, k, p); });
    const int min = gVisionMinCount[view][level][p][suit];
    // The minimum covers the whole suit and cannot be placed within part of it, so it lifts the
    // count only when the range spans slots 0 to 9. With 1 known card, a minimum of 3 and 1 played
    // after t, the result is 4.
    if (floor && lo <= 0 && hi >= 9 && a < min) a = min;
    return a + b;
}

int CountKnownCardsAtTime(int view, int level, int t, int p, int suit, int lo, int hi)
{
    return CountKnownCardsAtTimeFloored(view, level, t, p, suit, lo, hi, 0);
}

int CountTeamSureCardsAtTime(int view, int level, int t, int p, int suit, int lo, int hi)
{
    const int* row = Row(view, level, suit);
    return CountRange(lo, hi, [&](int k) {
        if (InPlay(row, k)) return IsSureWithTeam(row, k, p) != 0;
        return WasPlayedAfterByTeam(t, suit, k, p) != 0;
    });
}

// Gone and empty slots are stepped over without moving the bottom. From slot 6, with p's card at
// 5, slot 4 gone before t, p's card at 3 and another's at 2, the answer is 3. A card laid at step
// t ends the run, even p's own.
int GetRunBottomAtTime(int view, int level, int t, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    int bottom = slot;
    for (int k = slot - 1; k >= 0; --k) {
        // Empty slots (the trump row's moved Nine and Jack) are no cards at all.
        if (row[k] == p || WasPlayedAfterBy(t, suit, k, p)) bottom = k;
        else if (row[k] != kCellNoCard && !WasPlayedBefore(t, suit, k)) break;
    }
    return bottom;
}

// The nearest lower card still held after step t decides alone: by who played it, or, if in play,
// by whether p could have it.
int IsNextLowerCardPlayersAtTime(int view, int level, int t, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    for (int k = slot - 1; k >= 0; --k) {
        if (WasPlayedAfter(t, suit, k)) return WasCardPlayedBy(p, suit, k);
        if (InPlay(row, k)) return CanBeAt(row, k, p);
    }
    return 0;
}

// Cards of others in between do not stop the search; -1 means p has no known higher card.
int GetNextHigherOwnSlotAtTime(int view, int level, int t, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    for (int k = slot + 1; k <= 9; ++k)
        if (row[k] == p || WasPlayedAfterBy(t, suit, k, p)) return k;
    return -1;
}

// The two slots may come in either order and are not tested themselves, so neighbouring or equal
// slots give 1.
int IsGapEmptyAtTime(int view, int level, int t, int suit, int slot, int upToSlot)
{
    const int* row = Row(view, level, suit);
    const int lo = slot < upToSlot ? slot : upToSlot, hi = slot < upToSlot ? upToSlot : slot;
    for (int k = lo + 1; k < hi && k <= 9; ++k)
        if (k >= 0 && row[k] != kCellNoCard && !WasPlayedBefore(t, suit, k)) return 0;
    return 1;
}

int CountOutAboveAtTime(int t, int suit, int slot)
{
    if (slot >= 9) return 0;
    return CountOutInRangeAtTime(t, suit, slot + 1, 9);
}

int CountOutBelowAtTime(int t, int suit, int slot) { return CountOutInRangeAtTime(t, suit, 0, slot - 1); }

OutCardsAtSteps gOutCardsAtSteps;

void KeepOutCardsForRules(int view, int level)
{
    OutCardsAtSteps& out = gOutCardsAtSteps;
    // Clearing this sends the first count through ReadOutCards, which checks the masks against the
    // present tables before they are used.
    out.kept = false;
    // Rules that write the level the count reads would make the masks stale.
    out.wanted = !(view == kViewCommon && level == kLevel100);
}

void ReadOutCards()
{
    OutCardsAtSteps& out = gOutCardsAtSteps;
    const auto& rows = gVisionTable[kViewCommon][kLevel100];
    out.kept = true;
    // The masks depend on both the cells and the play steps, so both must match to reuse them.
    if (out.read && std::memcmp(out.rows, rows, sizeof out.rows) == 0 &&
        std::memcmp(out.playedAtStep, gCardPlayedAtStep, sizeof out.playedAtStep) == 0)
        return;
    std::memcpy(out.rows, rows, sizeof out.rows);
    std::memcpy(out.playedAtStep, gCardPlayedAtStep, sizeof out.playedAtStep);
    out.read = true;
    // The cards played at each step (no-card slots never count), then
    // summed from the last step down.
    std::uint64_t playedAt[kPlayStepCount] = {};
    std::uint64_t laterThanAnyStep = 0;
    out.inPlay = 0;
    for (int suit = 0; suit < 4; ++suit)
        for (int k = 0; k < 10; ++k) {
            const int v = rows[suit][k];
            // Slot 3 of suit 2 is bit 35; OutSlotsAtTime shifts by the same 16 bits per suit to
            // get the row back.
            const std::uint64_t bit = std::uint64_t{1} << (16 * suit + k);
            if (v < kCellPlayedBase || v >= kCellUnknown) out.inPlay |= bit;
            const int step = gCardPlayedAtStep[suit][k];
            if (v == kCellNoCard || step < 0) continue;
            if (step < kPlayStepCount) playedAt[step] |= bit;
            else laterThanAnyStep |= bit;
        }
    std::uint64_t after = laterThanAnyStep;
    for (int t = kPlayStepCount - 1; t >= 0; --t) {
        // Storing before adding step t's own cards keeps "after" strict: a card of step 5 appears
        // in playedAfter[4] and lower, but not in playedAfter[5].
        out.playedAfter[t] = after;
        out.outAt[t] = out.inPlay | after;
        after |= playedAt[t];
    }
}
