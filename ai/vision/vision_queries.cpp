/*
 * Answers where a player's or a team's cards of a suit can lie and how many there can be, for one
 * view and level. Each suit is a row of ten slots, scanned by three small helpers that take a test
 * per slot; the minimum and maximum counts per player then cap, raise or short-cut what the row
 * says. The trick functions further down add live engine state: the cards left in each suit, the
 * hand sizes and the trick in progress. No function here writes a cell or a bound, so an answer is
 * only as settled as the level was when asked.
 */
#include "ai/vision/vision_queries.h"

#include "ai/vision/play_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/belote.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"

namespace {

// Lies far above slot 9, so "no such card" compares higher than every real slot, unlike the -1 of
// the finders.
constexpr int kUnknownValue = 10000;

// Flips between 0 and 2 and between 1 and 3, which makes p ^ 1 and p ^ 3 the two opponents further
// down.
int Partner(int p) { return p ^ 2; }
const int* Row(int view, int level, int suit) { return GetVisionRow(view, level, suit); }
int MinCount(int view, int level, int p, int suit) { return gVisionMinCount[view][level][p][suit]; }
int MaxCount(int view, int level, int p, int suit) { return gVisionMaxCount[view][level][p][suit]; }

// Slots lo..hi (clamped to the row) that the test accepts.
template <typename Test>
int CountSlots(int lo, int hi, Test test)
{
    int count = 0;
    // Both ends count, and an empty range gives 0, so callers may pass slot + 1 with slot 9, or
    // slot - 1 with slot 0, without a check.
    for (int slot = lo < 0 ? 0 : lo; slot <= hi && slot <= 9; ++slot) count += test(slot) ? 1 : 0;
    return count;
}

// The n-th slot, scanning upwards from fromSlot, that the test accepts; -1.
template <typename Test>
int NthSlotUpwards(int fromSlot, int n, Test test)
{
    // An n of 0 or less acts as 1, since the first accepted slot already brings the count down to
    // 0; callers that want no answer for n < 1 must test it themselves.
    for (int slot = fromSlot < 0 ? 0 : fromSlot; slot <= 9; ++slot)
        if (test(slot) && --n <= 0) return slot;
    return -1;
}

// The n-th slot, scanning down from 9 to downTo, that the test accepts; -1.
template <typename Test>
int NthSlotDownwards(int downTo, int n, Test test)
{
    for (int slot = 9; slot >= (downTo < 0 ? 0 : downTo); --slot)
        if (test(slot) && --n <= 0) return slot;
    return -1;
}

}  // namespace

// ---- Cell predicates ----

int IsKnownAtLevel(int view, int level, int suit, int slot, int p) { return IsKnownAt(Row(view, level, suit), slot, p); }
int IsCellUnknown(int view, int level, int suit, int slot) { return IsUnknownCell(gVisionTable[view][level][suit][slot]); }

// ---- Played cards ----

int IsSuitTopCardPlayed(int suit)
{
    // The jack leads a suit that is trump, the ace any other. The common view is read below
    // because a played card is known to all.
    const bool jackIsTop = gTrump == kAllTrump || (gTrump < 4 && suit == gTrump);
    const int v = gVisionTable[kViewCommon][kLevel100][suit][jackIsTop ? kTrumpJackSlot : kAce];
    return v >= kCellPlayedBase && v < kCellPlayedBase + 4 ? 1 : 0;
}

// ---- Slot finders ----

int GetLowestPossibleSlot(const int* row, int p, int fromSlot)
{
    if (fromSlot > 9) return -1;
    return NthSlotUpwards(fromSlot, 1, [&](int k) { return CanBeAt(row, k, p); });
}

// The slot that the player's highest card is sure to reach, if he holds n cards of the row: the
// higher of his highest known card and the n-th lowest he can hold. With slots 2, 4 and 7
// possible, none known and n = 2, the answer is 4, as two cards cannot both lie below it. An n
// below 2 counts as one card; -1 means he has neither a known nor enough possible cards.
int GetSureHighCardBound(const int* row, int p, int n)
{
    const int known = NthSlotDownwards(0, 1, [&](int k) { return IsKnownAt(row, k, p); });
    const int nth = NthSlotUpwards(0, n < 2 ? 1 : n, [&](int k) { return CanBeAt(row, k, p); });
    return known > nth ? known : nth;
}

// The same bound with the partners' cards taken as one hand, so n is the count of both together.
int GetTeamSureHighCardBound(const int* row, int p, int n)
{
    const int known = NthSlotDownwards(0, 1, [&](int k) { return IsSureWithTeam(row, k, p); });
    const int nth = NthSlotUpwards(0, n < 2 ? 1 : n, [&](int k) { return CanBeWithTeam(row, k, p); });
    return known > nth ? known : nth;
}

// The mirror of the high bound: a slot that his lowest card from fromSlot up should not exceed.
// With slots 2, 5 and 8 possible, none known, n = 2 and fromSlot 0, the second highest is 5,
// because two cards cannot both lie above it.
int GetSureLowCardBound(const int* row, int p, int n, int fromSlot)
{
    int a = fromSlot > 9 ? -1 : NthSlotUpwards(fromSlot, 1, [&](int k) { return IsKnownAt(row, k, p); });
    // Turns "none" from -1 into kCellNoCard, as -1 would win the minimum at the end. When both
    // searches fail, the caller gets kCellNoCard and not -1.
    if (a == -1) a = kCellNoCard;
    // Known cards up to and including fromSlot are taken off n; once they use it up, only the
    // known card decides.
    const int k = n - CountSlots(0, fromSlot, [&](int s) { return IsKnownAt(row, s, p); });
    if (k < 1 || fromSlot > 9) return a;
    int b = NthSlotDownwards(fromSlot, k < 2 ? 1 : k, [&](int s) { return CanBeAt(row, s, p); });
    if (b == -1) b = kCellNoCard;
    return a < b ? a : b;
}

// Gives 0 both for slot 0 and when there is no n-th slot, so a caller that must tell them apart
// has to check the row.
int GetNthLowestTeamPossibleSlot(const int* row, int p, int n)
{
    if (n < 1) return 0;
    const int slot = NthSlotUpwards(0, n, [&](int k) { return CanBeWithTeam(row, k, p); });
    return slot < 0 ? 0 : slot;
}

// The lowest card in play that is surely not the player's: an unknown cell he may still hold is
// passed over. Also 0 when there is none.
int GetLowestOutstandingSlot(const int* row, int p)
{
    const int slot = NthSlotUpwards(0, 1, [&](int k) { return IsCardInPlay(row, k) && !CanBeAt(row, k, p); });
    return slot < 0 ? 0 : slot;
}

int GetNthHighestInPlaySlot(int view, int level, int suit, int n)
{
    if (n < 1) return -1;
    const int* row = Row(view, level, suit);
    return NthSlotDownwards(0, n, [&](int k) { return IsCardInPlay(row, k); });
}

int GetNthLowestInPlaySlot(int view, int level, int suit, int n)
{
    if (n < 1) return -1;
    const int* row = Row(view, level, suit);
    return NthSlotUpwards(0, n, [&](int k) { return IsCardInPlay(row, k); });
}

int GetHighestPossibleSlotOrUnknown(int view, int level, int suit, int p)
{
    // A maximum of 0 decides before the row is read, even if a cell there still admits the player.
    if (MaxCount(view, level, p, suit) == 0) return kUnknownValue;
    const int slot = GetHighestPossibleSlot(Row(view, level, suit), p);
    return slot < 0 ? kUnknownValue : slot;
}

// The scan ends at the first suit that yields a slot below 3, so the result is a true minimum only
// from 3 up: a 2 in suit 0 is returned even if suit 1 would give 0. With no possible card it is 9.
int GetLowestPossibleSlotAnySuit(int view, int level, int p)
{
    int lowest = 9;
    for (int s = 0; s < 4 && lowest >= 3; ++s) {
        if (MaxCount(view, level, p, s) <= 0) continue;
        const int slot = GetLowestPossibleSlot(Row(view, level, s), p, 0);
        if (slot >= 0 && slot < lowest) lowest = slot;
    }
    return lowest;
}

// Guesses the slot of a card he would throw outside the suit. Suits where he surely holds cards
// come first, and the highest of their bounds is kept; the suit itself can then only lower it.
// With bounds 6 and 4 in two other suits and 5 in the suit itself, best goes from 6 to 5.
int GetDiscardSlotEstimate(int view, int level, int p, int suit)
{
    int best = -1;
    for (int s = 0; s < 4 && best < 9; ++s) {
        if (s == suit || MinCount(view, level, p, s) <= 0) continue;
        const int c = GetSureHighCardBound(Row(view, level, s), p, MinCount(view, level, p, s));
        if (c > best) best = c;
    }
    // No other suit is sure, so the suits he may hold are tried and the lowest bound wins. Passing
    // 0 asks for one card, as if he held just that one.
    if (best == -1) {
        best = 9;
        for (int s = 0; s < 4 && best >= 3; ++s) {
            if (s == suit || MaxCount(view, level, p, s) <= 0) continue;
            const int c = GetSureHighCardBound(Row(view, level, s), p, 0);
            if (c != -1 && c < best) best = c;
        }
    }
    // A suit outside 0 to 3 excludes nothing in the loops above and must not index the bounds
    // here.
    if (best >= 3 && suit >= 0 && suit <= 3 && MaxCount(view, level, p, suit) >= 1) {
        const int c = GetSureHighCardBound(Row(view, level, suit), p, MinCount(view, level, p, suit));
        if (c != -1 && c < best) best = c;
    }
    return best;
}

// ---- Counts on a row ----

int CountCardsPlayerCanHold(int view, int level, int p, int suit, int lo, int hi)
{
    const int* row = Row(view, level, suit);
    return CountSlots(lo, hi, [&](int k) { return CanBeAt(row, k, p); });
}

int CountTeamPossibleInRange(int view, int level, int p, int suit, int lo, int hi)
{
    const int* row = Row(view, level, suit);
    return CountSlots(lo, hi, [&](int k) { return CanBeWithTeam(row, k, p); });
}

int CountKnownInSuit(int view, int level, int p, int suit)
{
    if (MaxCount(view, level, p, suit) == 0) return 0;
    return CountCellsEqual(Row(view, level, suit), p);
}

int CountInPlayAbove(int view, int level, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    return CountSlots(slot + 1, 9, [&](int k) { return IsCardInPlay(row, k); });
}

// An unknown cell counts as another's even when the player himself may hold it, so this is the
// most cards that others can have above the slot.
int CountOthersInPlayAbove(int view, int level, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    return CountSlots(slot + 1, 9, [&](int k) { return IsCardInPlay(row, k) && row[k] != p; });
}

int CountOthersInPlayAtOrBelow(int view, int level, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    return CountSlots(0, slot, [&](int k) { return IsCardInPlay(row, k) && row[k] != p; });
}

// Counts a card as missing from the team until it is sure to be there, so unknown cells that
// either partner may hold are included.
int CountNotSureWithTeamAbove(int view, int level, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    return CountSlots(slot + 1, 9, [&](int k) { return IsCardInPlay(row, k) && !IsSureWithTeam(row, k, p); });
}

int CountNotSureWithTeamBelow(int view, int level, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    return CountSlots(0, slot - 1, [&](int k) { return IsCardInPlay(row, k) && !IsSureWithTeam(row, k, p); });
}

int CountTeamPossibleAbove(int view, int level, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    return CountSlots(slot + 1, 9, [&](int k) { return CanBeWithTeam(row, k, p); });
}

// The player comes last here, after suit and slot, unlike in the function it calls; all are ints,
// so a swapped call still compiles.
int CountTeamPossibleAboveIfHolding(int view, int level, int suit, int slot, int p)
{
    if (MaxCount(view, level, p, suit) + MaxCount(view, level, Partner(p), suit) == 0) return 0;
    return CountTeamPossibleAbove(view, level, p, suit, slot);
}

// A minimum of 0 answers before the row is read, so this relies on bounds that already reflect the
// placed cards.
int CountKnownAboveIfHolding(int view, int level, int suit, int slot, int p)
{
    if (MinCount(view, level, p, suit) == 0) return 0;
    const int* row = Row(view, level, suit);
    return CountSlots(slot + 1, 9, [&](int k) { return row[k] == p; });
}

int CountKnownBelowIfHolding(int view, int level, int suit, int slot, int p)
{
    if (MinCount(view, level, p, suit) == 0) return 0;
    const int* row = Row(view, level, suit);
    return CountSlots(0, slot - 1, [&](int k) { return row[k] == p; });
}

int CountOwnCardsAtOrBelow(int suit, int slot)
{
    const int* row = Row(kViewOwn, kLevel100, suit);
    return CountSlots(0, slot, [&](int k) { return row[k] == gCurrentPlayer; });
}

// The owner matters only in the own view, where cards that the own row places with him are dropped
// from what the common view leaves possible for p.
int CountCommonPossibleExceptOwn(int view, int level, int p, int suit, int lo, int hi, int owner)
{
    const int* common = Row(kViewCommon, level, suit);
    const int* own = Row(kViewOwn, level, suit);
    return CountSlots(lo, hi, [&](int k) {
        if (!IsCardInPlay(common, k) || !CanBeAt(common, k, p)) return false;
        return !(view == kViewOwn && own[k] == owner);
    });
}

// Two conditions: no card in play in the range is ruled out for him, and his maximum has room for
// all of them. His known cards of the whole suit use up that room too: one known at slot 7 and two
// open cells in 3 to 5 need a maximum of 3.
int CanHoldAllInRange(int view, int level, int p, int suit, int lo, int hi)
{
    const int* row = Row(view, level, suit);
    if (CountSlots(lo, hi, [&](int k) { return IsCardInPlay(row, k) && !CanBeAt(row, k, p); }) > 0) return 0;
    const int open = CountSlots(lo, hi, [&](int k) { return IsUnknownCell(row[k]) && !ExcludesPlayer(row[k], p); });
    return MaxCount(view, level, p, suit) >= CountCellsEqual(row, p) + open ? 1 : 0;
}

// ---- Counts with the cards played ----

int CountPossibleOrPlayedExcept(int view, int level, int p, int suit, int exceptSlot)
{
    const int* row = Row(view, level, suit);
    int possible = CountSlots(0, 9, [&](int k) { return k != exceptSlot && CanBeAt(row, k, p); });
    const int max = MaxCount(view, level, p, suit);
    // Capped before the played cards are added, because the maximum covers only cards still in
    // hand: 4 possible, a maximum of 2 and 1 played give 3.
    if (possible > max) possible = max;
    return possible + CountSlots(0, 9, [&](int k) { return WasCardPlayedBy(p, suit, k); });
}

int CountPossibleOrPlayed(int view, int level, int p, int suit)
{
    return CountPossibleOrPlayedExcept(view, level, p, suit, -1);
}

int CountKnownOrPlayedExcept(int view, int level, int p, int suit, int exceptA, int exceptB)
{
    const int* row = Row(view, level, suit);
    int known = CountSlots(0, 9, [&](int k) { return k != exceptA && k != exceptB && row[k] == p; });
    const int max = MaxCount(view, level, p, suit);
    const int min = MinCount(view, level, p, suit);
    // The minimum is applied last and also covers cards whose slot is not known: 1 known, a
    // minimum of 2 and 1 played give 3.
    if (known > max) known = max;
    if (known < min) known = min;
    return known + CountSlots(0, 9, [&](int k) { return WasCardPlayedBy(p, suit, k); });
}

int CountKnownOrPlayed(int view, int level, int p, int suit)
{
    return CountKnownOrPlayedExcept(view, level, p, suit, -1, -1);
}

int CanHoldOrHavePlayed(int view, int level, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    return IsCardInPlay(row, slot) ? CanBeAt(row, slot, p) : WasCardPlayedBy(p, suit, slot);
}

// Each suit adds at most 1, whether the ace is still held or already played; an exceptSuit outside
// 0 to 3 leaves none out.
int CountAcesKnownOrPlayed(int view, int level, int p, int exceptSuit)
{
    int count = 0;
    for (int s = 0; s < 4; ++s)
        if (s != exceptSuit) count += IsKnownAtLevel(view, level, s, kAce, p) || WasCardPlayedBy(p, s, kAce);
    return count;
}

// ---- Bounds around the trick in progress ----

int GetMaxSuitCountBeyondTrick(int view, int level, int p, int suit)
{
    const int max = MaxCount(view, level, p, suit);
    return max >= 1 && suit == gLedSuit && !HasPlayedToCurrentTrick(p) ? max - 1 : max;
}

// Puts back the card he has already laid in this trick, which the bound no longer counts.
int GetMaxSuitCountWithTrickCard(int view, int level, int p, int suit)
{
    return MaxCount(view, level, p, suit) + HasPlayedSuitInCurrentTrick(gPlayPosition, p, suit);
}

int GetMinSuitCountWithTrickCard(int view, int level, int p, int suit)
{
    return MinCount(view, level, p, suit) + HasPlayedSuitInCurrentTrick(gPlayPosition, p, suit);
}

// With 8 cards of the led suit in hands and 3 of them his, 5 are outstanding; if the next player
// has yet to play and surely holds one, 4 remain.
int CountOutstandingAfterTrick(int view, int level, int p, int suit)
{
    // Only ever asked for the player to move: his own true count is his to know.
    const int o = gSuitCardsInHands[suit] - gHandSuitCount[p][suit];
    if (o < 1 || suit != gLedSuit) return o;
    const int next = GetNextPlayer(p);
    // A hand larger than the trick master's has not yet given its card to this trick. Without a
    // valid master there is no hand size to compare with.
    const bool nextStillToPlay = IsValidPlayer(gTrickMaster) && gHandSize[next] > gHandSize[gTrickMaster];
    if (!nextStillToPlay || MaxCount(view, level, next, suit) < 1) return o;
    if (MaxCount(view, level, Partner(next), suit) == 0 || MinCount(view, level, next, suit) >= 1) return o - 1;
    return o;
}

int CountCardsInOtherSuits(int suit)
{
    int count = 0;
    for (int s = 0; s < 4; ++s)
        if (s != suit) count += gSuitCardsInHands[s];
    return count;
}

int CountOtherLiveSuits(int suit)
{
    int count = 0;
    for (int s = 0; s < 4; ++s)
        if (s != suit) count += gSuitCardsInHands[s] > 0;
    return count;
}

// The smaller of two limits: what the opponents' minimums leave over, and the sum of the partners'
// maximums. With 8 cards in hands, opposing minimums of 1 and 2 and maximums of 4 and 3, it is 5
// and not 7.
int GetTeamMaxSuitCount(int view, int level, int p, int suit)
{
    const int left = gSuitCardsInHands[suit] - MinCount(view, level, p ^ 1, suit) - MinCount(view, level, p ^ 3, suit);
    const int team = MaxCount(view, level, p, suit) + MaxCount(view, level, Partner(p), suit);
    return left < team ? left : team;
}

// Cards that the opponents' maximums cannot absorb must be with the team, and one partner holds at
// least half of them, rounded up: 8 in hands and opposing maximums of 1 and 2 leave 5, so one has
// 3 or more. Either partner's own minimum can raise this.
int GetTeamSureLongest(const int (*minCounts)[4], const int (*maxCounts)[4], int p, int suit)
{
    int left = gSuitCardsInHands[suit] - maxCounts[p ^ 1][suit] - maxCounts[p ^ 3][suit];
    if (left < 0) left = 0;
    int longest = (left + 1) / 2;
    if (minCounts[p][suit] > longest) longest = minCounts[p][suit];
    if (minCounts[Partner(p)][suit] > longest) longest = minCounts[Partner(p)][suit];
    return longest;
}

int GetTeamMaxLongest(const int (*counts)[4], int p, int suit)
{
    const int own = counts[p][suit];
    const int partner = counts[Partner(p)][suit];
    return own > partner ? own : partner;
}

// True when at most one card of the suit lies outside the partner's sure ones, the player's own
// cards included; a suit with no cards left in hands also qualifies.
int IsSuitAlmostAllWithPartner(int level, int p, int suit)
{
    return gSuitCardsInHands[suit] - MinCount(kViewCommon, level, Partner(p), suit) < 2 ? 1 : 0;
}

// ---- Decoding ----

void DecodeVisionCell(VisionCellInfo& info, int view, int level, int suit, int slot)
{
    const int v = gVisionTable[view][level][suit][slot];
    // Clears the played fields first, since only the last branch sets them.
    info = VisionCellInfo{};
    if (v < kCellPlayedBase) {
        info.holder = v;
    } else if (IsUnknownCell(v)) {
        // Unknown cells must be caught before the last branch, which would otherwise subtract the
        // base from an exclusion mask and report it as a player.
        info.holder = kNoPlayer;
    } else {
        info.holder = v - kCellPlayedBase;
        info.played = 1;
        info.playedWithBelote = WasOtherHonourAnnounced(suit, slot) ? 1 : 0;
    }
    info.unknown = info.holder == kNoPlayer ? 1 : 0;
}
