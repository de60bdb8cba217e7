/*
 * Writes guesses drawn from the played cards into one level of a view's vision and takes back
 * those that contradict it. The walks and the point rule search the play history and the level's
 * row for a card, then hand it to ExcludeCard or AssignCard. These writes and the count bounds go
 * through ApplyChecked, unless a shortcut settles an exclusion first. An accepted change is in the
 * vision at once, so later guesses are judged against earlier ones and the order of calls matters.
 */
#include "ai/play/deduction_operations.h"

#include <cstring>

#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"

bool gRuleShortcuts = true;
int gRuleStepFollowCount;
const PlayStepMeaning* gRuleStepMeaning = &gPlayStepMeaning;
int gRuleSignalCount[4];
SignalRecord gSignalRecords[kPlayStepCount];

namespace {

// The cleared records, made once and copied whole. The rebuild saves and
// compares the records as bytes.
SignalRecord gClearedRecords[kPlayStepCount];
bool gClearedRecordsMade = false;

void MakeClearedRecords()
{
    // Zeroing the whole block first gives every byte a fixed value, which a bytewise comparison
    // needs.
    std::memset(gClearedRecords, 0, sizeof gClearedRecords);
    for (SignalRecord& r : gClearedRecords) {
        r.player = static_cast<std::int8_t>(kNoPlayer);
        r.suit = static_cast<std::int8_t>(kNone);
    }
    gClearedRecordsMade = true;
}

}  // namespace

void ClearSignalRecords()
{
    // The template is built on the first call; later calls just copy it.
    if (!gClearedRecordsMade) MakeClearedRecords();
    std::memcpy(gSignalRecords, gClearedRecords, sizeof gSignalRecords);
}

namespace {

// Applies a change, propagates it and keeps it only when the level still
// holds together. A change that always writes the level (a cell still open,
// a bound moved within the other one) cannot leave it as it was: the
// propagation never takes back an exclusion, a holder or a bound.
enum class Writes { Always, Maybe };

// Returns true when the change was kept. With Always, a consistent result counts as a change
// without comparing; with Maybe, the level is first compared with the snapshot, and an unchanged
// one gives false with nothing to restore.
template <Writes writes = Writes::Always, typename Change>
bool ApplyChecked(const PlayStepContext& c, Change change)
{
    VisionLevelCopy before;
    SaveVisionLevel(c.view, c.level, before);
    change();
    const bool consistent = PropagateVisionAndCheck(c.view, c.level);
    // Reported before the undo, so a change about to be taken back is reported too.
    TellLastPropagationConsistent(c.view, consistent);
    if (writes == Writes::Maybe && IsVisionLevelAsSaved(c.view, c.level, before)) return false;
    if (consistent) return true;
    RestoreVisionLevel(c.view, c.level, before);
    return false;
}

bool InPlay(const int* row, int k) { return IsCardInPlay(row, k) != 0; }
bool IsKnownHis(const int* row, int k, int p) { return row[k] == p; }

}  // namespace

// The cell must be unknown and open to the player, as ExcludeCard checks beforehand; otherwise
// Writes::Always could report a change that did not happen.
bool ExcludeOpenCard(const PlayStepContext& c, int player, int suit, int slot)
{
    if (gRuleShortcuts && gPropagationShortcuts && ExcludeFromSettledLevel(c.view, c.level, suit, slot, player))
        return true;
    return ApplyChecked(c, [&] { ExcludeVisionCardHolder(c.view, c.level, suit, slot, player); });
}

bool AssignCard(const PlayStepContext& c, int player, int suit, int slot)
{
    if (!IsValidPlayer(player) || !IsValidSuitAndSlot(suit, slot)) return false;
    const int* row = RowOf(c, suit);
    // A cell whose holder is already known gives false, even when that holder is this player.
    if (!IsUnknownCell(row[slot]) || !CanBeAt(row, slot, player)) return false;
    return ApplyChecked(c, [&] { SetVisionCardHolder(c.view, c.level, suit, slot, player); });
}

bool ExcludeCardRange(const PlayStepContext& c, int player, int suit, int lo, int hi)
{
    bool changed = false;
    // Each slot is checked and undone on its own, so a refused one does not stop the rest. Bounds
    // of -1 and 12 are cut to 0 and 9.
    for (int k = hi > 9 ? 9 : hi; k >= (lo < 0 ? 0 : lo); --k) changed |= ExcludeCard(c, player, suit, k);
    return changed;
}

bool RaiseMinCount(const PlayStepContext& c, int player, int suit, int n)
{
    // The new minimum must really tighten the bounds without crossing the maximum: with bounds 1
    // to 3, n may be 2 or 3, while 1 and 4 are refused.
    if (!IsValidPlayer(player) || n <= MinCountOf(c, player, suit) || n > MaxCountOf(c, player, suit)) return false;
    return ApplyChecked(c, [&] { gVisionMinCount[c.view][c.level][player][suit] = n; });
}

bool LowerMaxCount(const PlayStepContext& c, int player, int suit, int n)
{
    // The mirror case: with bounds 1 to 3, n may be 1 or 2.
    if (!IsValidPlayer(player) || n >= MaxCountOf(c, player, suit) || n < MinCountOf(c, player, suit)) return false;
    return ApplyChecked(c, [&] { gVisionMaxCount[c.view][c.level][player][suit] = n; });
}

bool RaiseMinTotalCount(const PlayStepContext& c, int player, int suit, int n)
{
    if (!IsValidPlayer(player)) return false;
    // Nothing here compares n with the present bound, so the snapshot decides whether anything
    // changed.
    return ApplyChecked<Writes::Maybe>(c, [&] { RaiseMinSuitCount(c.view, c.level, suit, player, n); });
}

bool LowerMaxTotalCount(const PlayStepContext& c, int player, int suit, int n)
{
    if (!IsValidPlayer(player)) return false;
    return ApplyChecked<Writes::Maybe>(c, [&] { LowerMaxSuitCount(c.view, c.level, suit, player, n); });
}

bool ExcludeTopOutstandingCard(const PlayStepContext& c, int player, int suit, int fromSlot, bool keepAce,
                               bool keepTen)
{
    if (suit < 0 || suit > 3 || gSuitCardsInHands[suit] == 0) return false;
    const int* row = RowOf(c, suit);
    for (int k = 9; k >= fromSlot && k >= 0; --k) {
        if (WasPlayedBefore(c.step, suit, k)) continue;
        // A card played at the step or after it was still out then: the walk ends on it.
        if (WasPlayedAfter(c.step - 1, suit, k)) return false;
        if (!InPlay(row, k)) continue;
        // A kept card on top ends the walk; the next card down is not excluded in its place.
        if ((keepAce && k == kAce) || (keepTen && k == kTen)) return false;
        return ExcludeCard(c, player, suit, k);
    }
    return false;
}

bool AssignNextLowerCard(const PlayStepContext& c, int player, int suit, int slot)
{
    // Slot 10 is allowed so that the walk can start at slot 9 and cover the whole suit.
    if (suit < 0 || suit > 3 || slot > 10) return false;
    const int* row = RowOf(c, suit);
    for (int k = slot - 1; k >= 0; --k) {
        if (WasPlayedBefore(c.step, suit, k)) continue;
        if (WasPlayedAfter(c.step, suit, k)) return false;
        if (!InPlay(row, k)) continue;
        // The walk stops at the first card in play even when he cannot hold it or already does; no
        // lower card is tried.
        if (!CanBeAt(row, k, player) || IsKnownHis(row, k, player)) return false;
        return AssignCard(c, player, suit, k);
    }
    return false;
}

bool AssignNextLowerCard(const PlayStepContext& c) { return AssignNextLowerCard(c, c.player, c.suit, c.slot); }

bool ExcludeNextHigherCard(const PlayStepContext& c, int player, int suit, int slot, bool slot3Floor)
{
    // Slot -1 starts the walk at slot 0; slot 9 leaves nothing above and gives false.
    if (suit < 0 || suit > 3 || slot < -1 || (slot3Floor && slot < kJack)) return false;
    const int* row = RowOf(c, suit);
    for (int k = slot + 1; k <= 9; ++k) {
        if (WasPlayedBefore(c.step, suit, k)) continue;
        if (WasPlayedAfter(c.step, suit, k)) return false;
        if (!InPlay(row, k)) continue;
        if (!CanBeAt(row, k, player) || IsKnownHis(row, k, player)) return false;
        return ExcludeCard(c, player, suit, k);
    }
    return false;
}

bool ExcludeNextHigherCard(const PlayStepContext& c, bool slot3Floor)
{
    return ExcludeNextHigherCard(c, c.player, c.suit, c.slot, slot3Floor);
}

// Two proofs count: a sure low card from the row and his minimum count, or a lower card he played
// later and so still held at the step. For slot 5, his later play of slot 2 is enough.
bool HasKnownLowerCard(const PlayStepContext& c, int player, int suit, int slot)
{
    if (suit < 0 || suit > 3 || !IsValidPlayer(player) || slot <= 0) return false;
    if (slot > 10) slot = 10;
    const int lowest = GetSureLowCardBound(RowOf(c, suit), player, MinCountOf(c, player, suit), 0);
    if (lowest != kCellNoCard && lowest >= 0 && lowest < slot) return true;
    for (int k = slot - 1; k >= 0; --k)
        if (WasPlayedAfterBy(c.step, suit, k, player)) return true;
    return false;
}

bool HasKnownLowerCard(const PlayStepContext& c) { return HasKnownLowerCard(c, c.player, c.suit, c.slot); }

// The search runs from slot 9 down and takes the first match. A card worth 4 with margin 1 gives a
// limit of 3; a margin above the card's points gives -1.
int GetPointThreshold(int slot, int margin)
{
    if (slot < 0 || slot > 9) return -1;
    const int limit = kCardPoints[slot] - margin;
    for (int k = 9; k >= 0 && limit >= 0; --k)
        if (kCardPoints[k] <= limit) return k;
    return -1;
}

bool ExcludeByPoints(const PlayStepContext& c, int margin)
{
    const int threshold = GetPointThreshold(c.slot, margin);
    const int floor = c.forcedFloor < 0 ? 0 : c.forcedFloor;
    // A threshold under the floor leaves an empty range.
    if (threshold < 0 || threshold < floor) return false;
    // Nothing open to him in the range: the exclusions would change nothing.
    if (gRuleShortcuts && !IsRangeOpenTo(RowOf(c, c.suit), c.player, floor, threshold)) return false;
    const int min = MinCountOf(c, c.player, c.suit);
    const int lowest = min == 0 ? kCellNoCard : GetSureLowCardBound(RowOf(c, c.suit), c.player, min, floor);
    // A sure card inside the range contradicts the guess, so the whole range is left alone: with
    // threshold 4, a lowest sure card at 3 stops here, one at 5 does not.
    if (lowest != kCellNoCard && lowest >= 0 && threshold >= lowest) return false;
    // A card of the range played later was in his hand at the step, which refutes the guess as
    // well.
    if (CountPlayedAfterBy(c, c.player, c.suit, floor, threshold) > 0) return false;
    return ExcludeCardRange(c, c.player, c.suit, floor, threshold);
}

int GetTrickWinnerOfStep(int step)
{
    // Tricks take five steps each, the first four holding the cards. Step 7 belongs to the trick
    // starting at 5, so gPlayPosition must be at least 9, and the state is read at 9.
    const int first = step - step % 5;
    if (step < 0 || first + 3 >= gPlayPosition) return kNoPlayer;
    int ledSuit, masterSuit, masterSlot, masterPlayer;
    GetTrickStateAt(first + 4, ledSuit, masterSuit, masterSlot, masterPlayer);
    return masterPlayer;
}

int CountPlayedAfterBy(const PlayStepContext& c, int player, int suit, int lo, int hi)
{
    return CountRangePlayedBy(c.step + 1, kPlayStepCount - 1, player, suit, lo, hi);
}

bool DidNextPlayerRuff(const PlayStepContext& c)
{
    const int next = c.step + 1;
    if (!HasTrumpSuit() || c.trickPosition >= 4 || next >= gPlayPosition) return false;
    // With relation 0 the step's own suit counts as the led one. A trump lead gives false, since
    // trump on trump is no ruff.
    const int ledSuit = c.relation == 0 ? c.suit : c.ledSuit;
    return ledSuit != gTrump && gPlayHistory[next].suit == gTrump;
}

bool CouldHaveHeld(const PlayStepContext& c, int player, int suit, int lo, int hi)
{
    return MayHaveHeldRangeCardAtTime(c.view, c.level, c.step, player, suit, lo, hi) != 0;
}

bool CouldTeamHaveHeldTrump(const PlayStepContext& c, int p)
{
    if (!HasTrumpSuit()) return false;
    // p ^ 2 is the partner's seat: 0 pairs with 2, and 1 with 3.
    return CouldHaveHeld(c, p, gTrump, 0, 9) || CouldHaveHeld(c, p ^ 2, gTrump, 0, 9);
}
