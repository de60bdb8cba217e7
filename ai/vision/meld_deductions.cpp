/*
 * Turns the turned card and the melds of the first trick into holders and suit counts in the
 * vision tables. At the certain level ApplyTurnedCardAndMelds writes the melds whose cards are
 * known and flags them. The Deduce functions then work from the melds not yet flagged: they search
 * the places each one could still have, write what those places share, and rule out melds that
 * would beat what was announced. The searches share one set of candidate globals and the marks of
 * cards already used, so ClearMeldMarks has to run before a new certain-level build.
 */
#include "ai/vision/meld_deductions.h"

#include <cstring>

#include "ai/vision/play_queries.h"
#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"

std::uint8_t gMeldCardMarked[4][10];
std::uint8_t gMeldApplied[4][3];
std::uint8_t gMeldAppliedOwnView[4][3];
std::uint8_t gSequenceRankMarks[10];
// Raised by a deduction that wrote something and cleared by RunRounds before each round, so it
// decides whether another round follows.
std::uint8_t gMeldDeductionChanged;

// The candidate variables down to gMeldCandidates hold the latest search only. ClearCandidates
// empties them at the start of each search, so a caller has to read what it needs before it starts
// another.
int gMeldCandidateCount;
int gMeldCandidateSuitCount;
int gMeldCandidateSuits[4];
int gMeldCandidatesPerSuit[4];
int gMeldCandidates[kMeldCandidateCapacity][2];
int gMeldBoundType;
int gMeldBoundTop;
std::uint8_t gMeldBoundCancelled;
// Nonzero only during the last pass of DeduceExcludedMeldsOfPosition; CountsAsHis then no longer
// counts a marked card as the player's.
std::uint8_t gRespectMeldMarks;

// gSequenceRankMarks is not cleared here: MarkPublicSequenceRanks empties it itself before it
// fills it.
void ClearMeldMarks()
{
    std::memset(gMeldCardMarked, 0, sizeof gMeldCardMarked);
    std::memset(gMeldApplied, 0, sizeof gMeldApplied);
    std::memset(gMeldAppliedOwnView, 0, sizeof gMeldAppliedOwnView);
}

// A comparison made after the last step the view takes in counts as not yet made, so the view does
// not learn a height too early. With comparedAt 3 and a last step of 2 the answer is 0.
int IsMeldComparedByLastStep(int position)
{
    const MeldStatus& s = gMeldStatus[position][0];
    return s.compared && s.comparedAt <= gVisionLastStep ? 1 : 0;
}

int IsMeldWonAtEqualHeightByLastStep(int position)
{
    const MeldStatus& s = gMeldStatus[position][0];
    return s.trumpAtEqualHeight && s.comparedAt <= gVisionLastStep ? 1 : 0;
}

// Each step that can alter what IsMeldComparedByLastStep, IsMeldWonAtEqualHeightByLastStep or
// MayRevealMeldOf answers has to give true here.
bool DoesStepChangeMeldReading(int step)
{
    if (!AreMeldsAllowed()) return false;
    // At step 6 a meld to be shown is placed for a view that takes in step 5.
    if (step == 5 || gPlayPosition == 6) return true;
    for (int position = 0; position < 4; ++position) {
        const MeldStatus& s = gMeldStatus[position][0];
        if ((s.compared || s.trumpAtEqualHeight) && s.comparedAt == step) return true;
    }
    return false;
}

int MayHoldCountInSomeSuit(int view, int level, int player, int n)
{
    for (int s = 0; s < 4; ++s)
        if (CountPossibleOrPlayed(view, level, player, s) >= n) return 1;
    return 0;
}

namespace {

bool IsCarreType(int type) { return type == kMeldCarre || type == kMeldCarreDouble; }

// The positions of the first trick that have played a card so far.
int PlayedFirstTrickPositions() { return gPlayPosition < 4 ? gPlayPosition : 4; }

int PlayerAtPosition(int position) { return gPlayHistory[position].player; }

// A cell holds the player's own number while the card is in his hand, and kCellPlayedBase plus
// that number once he has played it. A card of a meld counts in both cases, since it was in his
// hand when the meld was announced.
bool IsHisOrPlayedByHim(int cell, int player) { return cell == player || cell == kCellPlayedBase + player; }

// The slot of the card of a sequence at an order index in a suit.
int SequenceCardSlot(int suit, int orderIndex) { return GetCardSlot(suit, kSequenceOrder[orderIndex]); }

// True only the first time, so a repeated placement of the same cards does not report a change.
bool MarkCard(int suit, int slot)
{
    if (gMeldCardMarked[suit][slot]) return false;
    gMeldCardMarked[suit][slot] = 1;
    return true;
}

// Writes the cards of a meld as the player's at one level; true when a cell or
// a mark was written.
bool PlaceMeldCards(int view, int level, int player, int type, int top, int suit)
{
    bool changed = false;
    if (IsCarreType(type)) {
        const int rank = GetMeldCardRankForContract(type, top);
        if (rank < 0) return false;
        for (int s = 0; s < 4; ++s) {
            const int slot = GetCardSlot(s, rank);
            changed |= SetVisionCardHolder(view, level, s, slot, player);
            // When a card may serve both a sequence and a carré, the carré leaves its cards
            // unmarked, so that a sequence search can still use them.
            if (!gRuleSequenceCarreCombination.current) changed |= MarkCard(s, slot);
        }
        return changed;
    }
    const int length = GetSequenceLength(type);
    for (int index = top; index > top - length && index >= 0; --index) {
        const int slot = SequenceCardSlot(suit, index);
        changed |= SetVisionCardHolder(view, level, suit, slot, player);
        changed |= MarkCard(suit, slot);
    }
    return changed;
}

// gMeldApplied has no index for view or level: a meld flagged at the certain level is also skipped
// by the later deductions until ClearMeldMarks runs.
void FlagMeldApplied(int view, int level, int position, int meld)
{
    gMeldApplied[position][meld] = 1;
    if (view == kViewOwn && level == kLevel100) gMeldAppliedOwnView[position][meld] = 1;
}

// ---- Candidate search ----

void ClearCandidates()
{
    gMeldCandidateCount = 0;
    gMeldCandidateSuitCount = 0;
    for (int s = 0; s < 4; ++s) {
        gMeldCandidateSuits[s] = kNone;
        gMeldCandidatesPerSuit[s] = 0;
    }
}

// A carré comes with kNone as its suit and leaves the suit counts alone. For a sequence, the suit
// enters the suit list with its first candidate only, so gMeldCandidateSuitCount counts distinct
// suits.
void AddCandidate(int top, int suit)
{
    if (gMeldCandidateCount >= kMeldCandidateCapacity) return;
    gMeldCandidates[gMeldCandidateCount][0] = top;
    gMeldCandidates[gMeldCandidateCount][1] = suit;
    ++gMeldCandidateCount;
    if (suit == kNone) return;
    if (gMeldCandidatesPerSuit[suit]++ == 0) gMeldCandidateSuits[gMeldCandidateSuitCount++] = suit;
}

bool IsHisUnmarked(int view, int level, int suit, int orderIndex, int player)
{
    const int slot = SequenceCardSlot(suit, orderIndex);
    return IsHisOrPlayedByHim(gVisionTable[view][level][suit][slot], player) && !gMeldCardMarked[suit][slot];
}

// A place is possible when no card of it is marked for another meld, each one is the player's or
// may still be his, and the unknown ones fit into the number of cards he can hold in the suit.
bool IsSequenceCandidate(int view, int level, int player, int length, int top, int suit)
{
    // A top too low for the length would reach before the first card.
    if (top < length - 1 || top > 7) return false;
    // A tierce with top 4 covers the indices 4, 3 and 2, so the cards at 5 and 1 are looked at. A
    // marked neighbour does not count against it, as it belongs to another meld. At the certain
    // level this reasoning is not used.
    if (level != kLevel100 && length < 5) {
        // Had he held the card next to it, he would have announced the longer sequence.
        if (top < 7 && IsHisUnmarked(view, level, suit, top + 1, player)) return false;
        if (top - length >= 0 && IsHisUnmarked(view, level, suit, top - length, player)) return false;
    }
    const int* row = GetVisionRow(view, level, suit);
    int unknown = 0;
    for (int index = top; index > top - length; --index) {
        const int slot = SequenceCardSlot(suit, index);
        if (gMeldCardMarked[suit][slot]) return false;
        const int cell = row[slot];
        if (IsHisOrPlayedByHim(cell, player)) continue;
        if (!IsUnknownCell(cell) || ExcludesPlayer(cell, player)) return false;
        ++unknown;
    }
    // The maximum covers cards in hand, and the cells equal to the player are those already
    // located there. With a maximum of 4 and 2 located, room is 2, so a tierce with three unknown
    // cards is refused.
    const int room = gVisionMaxCount[view][level][player][suit] - CountCellsEqual(row, player);
    return unknown <= room;
}

// All four cards of the rank have to be his or open to him. A rank marked in gSequenceRankMarks is
// refused, whoever announced that sequence.
bool IsCarreCandidate(int view, int level, int player, int top)
{
    const int rank = GetMeldCardRankForContract(kMeldCarre, top);
    // Not every top index has a carré in every contract; a negative rank means there is none at
    // this top.
    if (rank < 0) return false;
    for (int s = 0; s < 4; ++s) {
        const int slot = GetCardSlot(s, rank);
        const int cell = gVisionTable[view][level][s][slot];
        const bool marked = gMeldCardMarked[s][slot] && !gRuleSequenceCarreCombination.current;
        const bool his = IsHisOrPlayedByHim(cell, player) && !marked;
        const bool open = IsUnknownCell(cell) && !ExcludesPlayer(cell, player);
        if (!(his || open) || gSequenceRankMarks[slot]) return false;
    }
    return true;
}

// The search stops once one suit more than wanted has a candidate, as the caller then knows
// enough. Until then it goes through all the tops of a suit, because ApplyCommonSequenceCards
// needs the complete list for its single suit. Tops are tried from high to low within each suit.
void SearchSequenceCandidates(int view, int level, int player, int length, int high, int low, int wantedSuits,
                              bool skipTrump)
{
    ClearCandidates();
    if (high > 7) high = 7;
    for (int s = 0; s < 4 && gMeldCandidateSuitCount <= wantedSuits; ++s) {
        if (skipTrump && gTrump < 4 && s == gTrump) continue;
        for (int top = high; top >= low && gMeldCandidateSuitCount <= wantedSuits; --top)
            if (IsSequenceCandidate(view, level, player, length, top, s)) AddCandidate(top, s);
    }
}

// Here the candidates themselves are counted, not suits: with wanted 1, the second possible carré
// ends the search.
void SearchCarreCandidates(int view, int level, int player, int high, int low, int wanted)
{
    ClearCandidates();
    if (high > 7) high = 7;
    for (int top = high; top >= low && gMeldCandidateCount <= wanted; --top)
        if (IsCarreCandidate(view, level, player, top)) AddCandidate(top, kNone);
}

// The kind of the recorded meld chooses the search. For a sequence whose status is cancelled, the
// trump suit is left out.
void SearchCandidates(int view, int level, int position, int meld, int high, int low, int wanted)
{
    const int player = PlayerAtPosition(position);
    const int type = GetSingleMeldType(gMeldRecords[position][meld].type);
    if (IsCarreType(type)) SearchCarreCandidates(view, level, player, high, low, wanted);
    else
        SearchSequenceCandidates(view, level, player, GetSequenceLength(type), high, low, wanted,
                                 gMeldStatus[position][meld].cancelled != 0);
}

// ---- Family 1: the melds announced ----

void PlaceCandidate(int view, int level, int position, int meld, int candidate)
{
    const int type = GetSingleMeldType(gMeldRecords[position][meld].type);
    if (!PlaceMeldCards(view, level, PlayerAtPosition(position), type, gMeldCandidates[candidate][0],
                        gMeldCandidates[candidate][1]))
        return;
    FlagMeldApplied(view, level, position, meld);
    PropagateVision(view, level);
    gMeldDeductionChanged = 1;
}

// The upper end of the tops that meld 1 or 2 may have, below an equal meld 0.
int UpperTopOfLaterMeld(int position, int meld)
{
    const MeldRecord& first = gMeldRecords[position][0];
    if (meld == 0 || GetSingleMeldType(first.type) != GetSingleMeldType(gMeldRecords[position][1].type)) return 7;
    if (IsMeldComparedByLastStep(position)) return first.topIndex - (IsCarreType(first.type) ? 1 : 0);
    return gMeldStatus[position][0].boundTop;
}

// Several tops in one suit: the length of the suit and the cards they share.
void ApplyCommonSequenceCards(int view, int level, int position, int length)
{
    const int player = PlayerAtPosition(position);
    const int suit = gMeldCandidateSuits[0];
    int highest = -1, lowest = 8;
    for (int i = 0; i < gMeldCandidateCount; ++i) {
        if (gMeldCandidates[i][0] > highest) highest = gMeldCandidates[i][0];
        if (gMeldCandidates[i][0] < lowest) lowest = gMeldCandidates[i][0];
    }
    bool changed = RaiseMinSuitCount(view, level, suit, player, length);
    for (int index = lowest; index >= highest - length + 1 && index >= 0; --index) {
        const int slot = SequenceCardSlot(suit, index);
        changed |= SetVisionCardHolder(view, level, suit, slot, player);
        changed |= MarkCard(suit, slot);
    }
    if (changed) {
        PropagateVision(view, level);
        gMeldDeductionChanged = 1;
    }
}

// True when the meld found its one place.
bool ResolveMeld(int view, int level, int position, int meld)
{
    const MeldRecord& record = gMeldRecords[position][meld];
    const int type = GetSingleMeldType(record.type);
    int high = 7, low = 2;
    if (meld == 0) {
        if (IsMeldComparedByLastStep(position)) high = low = record.topIndex;
        else high = gMeldStatus[position][0].boundTop;
    } else {
        high = UpperTopOfLaterMeld(position, meld);
    }
    SearchCandidates(view, level, position, meld, high, low, 1);
    if (gMeldCandidateCount == 1) {
        PlaceCandidate(view, level, position, meld, 0);
        return true;
    }
    if (!IsCarreType(type) && gMeldCandidateSuitCount == 1 && gMeldCandidateCount >= 2)
        ApplyCommonSequenceCards(view, level, position, GetSequenceLength(type));
    return false;
}

// The top that bounds the pair (m, m + 1) from above.
int PairUpperTop(int position, int meld, bool comparedAtAnyStep)
{
    const MeldRecord& first = gMeldRecords[position][0];
    const bool compared = comparedAtAnyStep ? gMeldStatus[position][0].compared != 0 : IsMeldComparedByLastStep(position) != 0;
    if (meld == 0 && compared) return first.topIndex;
    return gMeldStatus[position][meld].boundTop;
}

// Two tierces in one suit need six cards and a top of at least 5, as in 5-4-3 and 2-1-0. Two
// cinquantes need all eight cards and therefore top 7.
bool MayBothLieInOneSuit(int view, int level, int position, int meld, int type)
{
    const int length = GetSequenceLength(type);
    if (level != kLevel100 && type == kMeldCinquante) return false;
    if (!MayHoldCountInSomeSuit(view, level, PlayerAtPosition(position), 2 * length)) return false;
    const int top = PairUpperTop(position, meld, true);
    if (type == kMeldTierce && top < 5) return false;
    if (type == kMeldCinquante && top < 7) return false;
    return true;
}

// Handles two neighbouring melds of the same type that could not be resolved singly. The search
// accepts one suit more than ResolveMeld does, because two melds may fill two suits.
void ApplyPairRule(int view, int level, int position, int meld)
{
    const int type = GetSingleMeldType(gMeldRecords[position][meld].type);
    SearchCandidates(view, level, position, meld, PairUpperTop(position, meld, false), 2, 2);
    // Two places for two melds: the first is written here, and ResolveMeld searches again for the
    // other, which overwrites the candidate list.
    if (gMeldCandidateCount == 2) {
        PlaceCandidate(view, level, position, meld, 0);
        ResolveMeld(view, level, position, meld + 1);
        return;
    }
    if (IsCarreType(type) || gMeldCandidateSuitCount != 2 || gMeldCandidateCount < 3) return;
    if (MayBothLieInOneSuit(view, level, position, meld, type)) return;
    const int player = PlayerAtPosition(position);
    const int length = GetSequenceLength(type);
    // The two melds cannot share a suit here, so each of the two suits contains one of them,
    // whatever its top is.
    bool changed = RaiseMinSuitCount(view, level, gMeldCandidateSuits[0], player, length);
    changed |= RaiseMinSuitCount(view, level, gMeldCandidateSuits[1], player, length);
    if (changed) gMeldDeductionChanged = 1;
    // Three places in two suits split into two and one. The suit with a single place must hold
    // that sequence: with tops 6 and 5 in one suit and 4 in the other, the one with top 4 is
    // certain. The record is consulted only to tell which of the two melds it is.
    if (gMeldCandidateCount != 3) return;
    for (int i = 0; i < gMeldCandidateCount; ++i) {
        const int suit = gMeldCandidates[i][1];
        if (gMeldCandidatesPerSuit[suit] != 1) continue;
        const MeldRecord& recorded = gMeldRecords[position][meld];
        const bool asFirst = gMeldCandidates[i][0] == recorded.topIndex && suit == recorded.suit;
        PlaceCandidate(view, level, position, asFirst ? meld : meld + 1, i);
        return;
    }
}

bool HeldOrHoldsInSuit(int view, int level, int player, int suit)
{
    return GetPlayedCountInSuit(player, suit) > 0 || gVisionMinCount[view][level][player][suit] > 0;
}

// The bounds cover cards still in hand, so the cards already played are added to get the count he
// started with. Minimum and maximum must both come to 2.
bool HeldExactlyTwoInSomeSuit(int view, int level, int player)
{
    for (int s = 0; s < 4; ++s) {
        const int played = GetPlayedCountInSuit(player, s);
        if (gVisionMinCount[view][level][player][s] + played == 2 && gVisionMaxCount[view][level][player][s] + played == 2)
            return true;
    }
    return false;
}

// Two sequences fill most of a hand: the suits he can hold are few.
void ApplyTwoSequenceSuitRule(int view, int level, int position, int meld)
{
    const int player = PlayerAtPosition(position);
    const int lengthA = GetSequenceLength(gMeldRecords[position][meld].type);
    const int lengthB = GetSequenceLength(gMeldRecords[position][meld + 1].type);
    const int total = lengthA + lengthB;
    int suits = 0;
    if (total == 6 && HeldExactlyTwoInSomeSuit(view, level, player)) suits = 3;
    else if (total == 7) suits = 3;
    else if (total == 8) suits = 2;
    if (suits == 0) return;
    int held = 0;
    for (int s = 0; s < 4; ++s) held += HeldOrHoldsInSuit(view, level, player, s);
    if (held != suits) return;
    // The change made by LowerMaxBound is read from gVisionChanged, so a value left by earlier
    // work must not be taken for one made here.
    gVisionChanged = 0;
    bool changed = false;
    for (int s = 0; s < 4; ++s)
        if (!HeldOrHoldsInSuit(view, level, player, s) && gVisionMaxCount[view][level][player][s] > 0) {
            LowerMaxBound(gVisionMinCount[view][level][player][s], gVisionMaxCount[view][level][player][s], 0);
            changed |= gVisionChanged != 0;
        }
    if (suits == 2) {
        const int shorter = lengthA < lengthB ? lengthA : lengthB;
        for (int s = 0; s < 4; ++s) {
            if (!HeldOrHoldsInSuit(view, level, player, s)) continue;
            int& min = gVisionMinCount[view][level][player][s];
            int& max = gVisionMaxCount[view][level][player][s];
            int x = shorter - (min + GetPlayedCountInSuit(player, s));
            if (x < 0) x = 0;
            if (x > min && x <= max) {
                RaiseMinBound(min, max, x);
                changed = true;
            }
        }
    }
    if (changed) {
        PropagateVision(view, level);
        gMeldDeductionChanged = 1;
    }
}

// Tries each open meld by itself first, since one that finds its place marks cards and so narrows
// the next. Only when the last two tried both stay open are they treated as a pair: by the pair
// rule if their types are equal, by the suit rule if they are sequences of different types.
void DeduceAnnouncedMeldsOfPosition(int view, int level, int position)
{
    int lastUnresolved = -1, unresolvedSince = 0;
    for (int meld = 0; meld < 3; ++meld) {
        const MeldRecord& record = gMeldRecords[position][meld];
        if (record.type == kMeldNone || gMeldStatus[position][meld].withheld || gMeldApplied[position][meld]) continue;
        if (ResolveMeld(view, level, position, meld)) {
            // A resolved meld restarts the count: if 0 and 1 stay open but 2 is placed, no pair is
            // examined in this round, and the next round tries 0 and 1 again.
            unresolvedSince = 0;
        } else {
            lastUnresolved = meld;
            ++unresolvedSince;
        }
    }
    if (unresolvedSince < 2) return;
    const int meld = lastUnresolved - 1;
    const int typeA = gMeldRecords[position][meld].type, typeB = gMeldRecords[position][meld + 1].type;
    if (GetSingleMeldType(typeA) == GetSingleMeldType(typeB)) ApplyPairRule(view, level, position, meld);
    else if (IsSequenceMeld(typeA) && IsSequenceMeld(typeB)) ApplyTwoSequenceSuitRule(view, level, position, meld);
}

// ---- Family 3: the melds not announced ----

bool CountsAsHis(int view, int level, int suit, int slot, int player)
{
    return IsHisOrPlayedByHim(gVisionTable[view][level][suit][slot], player) &&
           !(gRespectMeldMarks && gMeldCardMarked[suit][slot]);
}

// When exactly one card of the meld is not his, he does not hold it.
void ExcludeLastMissingCard(int view, int level, int player, const int (&suits)[5], const int (&slots)[5], int count)
{
    int missing = -1;
    for (int i = 0; i < count; ++i) {
        if (CountsAsHis(view, level, suits[i], slots[i], player)) continue;
        if (missing >= 0) return;
        missing = i;
    }
    if (missing < 0) return;
    if (ExcludeVisionCardHolder(view, level, suits[missing], slots[missing], player)) {
        PropagateVision(view, level);
        gMeldDeductionChanged = 1;
    }
}

// Every meld of the type and top (in one suit, or in each when suitOnly is 25).
void ExcludeMeld(int view, int level, int player, int type, int top, int suitOnly)
{
    int suits[5], slots[5];
    if (IsCarreType(type)) {
        const int rank = GetMeldCardRankForContract(type, top);
        if (rank < 0) return;
        for (int s = 0; s < 4; ++s) {
            suits[s] = s;
            slots[s] = GetCardSlot(s, rank);
        }
        ExcludeLastMissingCard(view, level, player, suits, slots, 4);
        return;
    }
    const int length = GetSequenceLength(type);
    // A sequence longer than top + 1 would run below order index 0, as a cinquante with top 2
    // would.
    if (length > top + 1 || top > 7) return;
    for (int s = 3; s >= 0; --s) {
        if (suitOnly != kNone && s != suitOnly) continue;
        for (int i = 0; i < length; ++i) {
            suits[i] = s;
            slots[i] = SequenceCardSlot(s, top - i);
        }
        ExcludeLastMissingCard(view, level, player, suits, slots, length);
    }
}

constexpr int kSingleMeldTypes[4] = {kMeldCarre, kMeldCent, kMeldCinquante, kMeldTierce};

// Sets the strongest meld the player may have. An announced meld gives its type, with the lower of
// the bound in its status and its public top; 7 stands in while the height is not public. Without
// a meld, or with one withheld, the bounds of the status are used alone.
void SetBoundOfPosition(int position)
{
    const MeldRecord& first = gMeldRecords[position][0];
    const MeldStatus& status = gMeldStatus[position][0];
    if (first.type != kMeldNone && !status.withheld) {
        gMeldBoundType = GetSingleMeldType(first.type);
        const int top = IsMeldComparedByLastStep(position) ? first.topIndex : 7;
        gMeldBoundTop = status.boundTop < top ? status.boundTop : top;
    } else {
        gMeldBoundType = status.boundType;
        gMeldBoundTop = status.boundTop;
    }
    gMeldBoundCancelled = status.cancelled;
    gRespectMeldMarks = 0;
}

// Holds when meld 0 is already in the vision and no second meld remains to be told. A beaten first
// meld gives no such conclusion unless it was announced while leading.
bool HasNoFurtherMeld(int position)
{
    const MeldStatus& first = gMeldStatus[position][0];
    if (!gMeldApplied[position][0] || (first.beaten && !first.announcedLeading)) return false;
    return gMeldRecords[position][1].type == kMeldNone || gMeldStatus[position][1].withheld;
}

void DeduceExcludedMeldsOfPosition(int view, int level, int position)
{
    const int player = PlayerAtPosition(position);
    SetBoundOfPosition(position);
    for (int type : kSingleMeldTypes) {
        // This relies on the type constants rising with the strength of the meld. With a bound of
        // a tierce at top 4, tierces with tops 5 to 7 are excluded, and so is every stronger type
        // at any top.
        if (type < gMeldBoundType) continue;
        const int lowestTop = type == gMeldBoundType ? gMeldBoundTop + 1 : 2;
        for (int top = 7; top >= lowestTop; --top) ExcludeMeld(view, level, player, type, top, kNone);
    }
    // At exactly the bound's height the sequence remains possible in the other suits; only the one
    // in trump is ruled out.
    if (gTrump < 4 && gMeldBoundCancelled && IsSequenceMeld(gMeldBoundType))
        ExcludeMeld(view, level, player, gMeldBoundType, gMeldBoundTop, gTrump);
    if (HasNoFurtherMeld(position)) {
        // The placed cards are set aside, so this pass looks for melds in the rest of his hand.
        // The flag has to return to 0 afterwards, because CountsAsHis reads it in the ordinary
        // passes too.
        gRespectMeldMarks = 1;
        for (int type : kSingleMeldTypes)
            for (int top = 7; top >= 2; --top) ExcludeMeld(view, level, player, type, top, kNone);
        gRespectMeldMarks = 0;
    }
}

bool AreMeldDeductionsOn() { return AreMeldsAllowed() && IsCardStrategyAtLeast(2); }

// Rounds over the positions of the first trick until one changes nothing.
template <typename Deduce>
bool RunRounds(int view, int level, Deduce deduce)
{
    bool changed = false;
    do {
        gMeldDeductionChanged = 0;
        for (int position = 0; position < PlayedFirstTrickPositions(); ++position)
            if (IsHandUnknownInView(view, PlayerAtPosition(position))) deduce(view, level, position);
        changed |= gMeldDeductionChanged != 0;
    } while (gMeldDeductionChanged);
    return changed;
}

void MarkPublicSequenceRanks()
{
    std::memset(gSequenceRankMarks, 0, sizeof gSequenceRankMarks);
    for (int position = 0; position < PlayedFirstTrickPositions(); ++position) {
        const MeldRecord& first = gMeldRecords[position][0];
        if (!IsSequenceMeld(first.type) || !IsMeldComparedByLastStep(position)) continue;
        const int length = GetSequenceLength(first.type);
        for (int index = first.topIndex; index > first.topIndex - length && index >= 0; --index) {
            const int rank = kSequenceOrder[index];
            gSequenceRankMarks[rank] = 1;
            // Nine and jack have a slot of their own in trump, so both slots are marked;
            // IsCarreCandidate looks the rank up by slot in each suit, trump included.
            if (rank == kNine) gSequenceRankMarks[kTrumpNineSlot] = 1;
            if (rank == kJack) gSequenceRankMarks[kTrumpJackSlot] = 1;
        }
    }
}

// A position whose meld and the card it played in the first trick show which
// of a carré and its companion meld it holds.
void PlaceCarreShownByFirstCard(int view, int position)
{
    const MeldRecord& second = gMeldRecords[position][1];
    if (second.type != kMeldCarre || gMeldStatus[position][0].withheld || gMeldStatus[position][1].withheld) return;
    const PlayStep& card = gPlayHistory[position];
    const int rank = GetMeldCardRankForContract(second.type, second.topIndex);
    const bool secondShown = rank >= 0 && card.suit >= 0 && card.suit < 4 && GetRankOfSlot(card.slot) == rank;
    PlaceMeld(view, position, secondShown ? 1 : 0);
}

// When six cards have been played, the meld is used only if the view takes in step 5, or if the
// player sits just before the one to play. With more cards played, neither condition is needed.
bool MayRevealMeldOf(int view, int position)
{
    const int player = PlayerAtPosition(position);
    if (!gMeldStatus[position][0].toReveal || !IsHandUnknownInView(view, player)) return false;
    if (gPlayPosition != 6) return true;
    return gVisionLastStep == gPlayPosition - 1 || GetNextPlayer(player) == gCurrentPlayer;
}

// Places only melds whose cards leave no choice. A sequence whose height alone is public still has
// an open suit, so it is left to DeduceAnnouncedMelds.
void ApplyMelds(int view)
{
    const int positions = PlayedFirstTrickPositions();
    for (int position = 0; position < positions; ++position)
        if (IsHandUnknownInView(view, PlayerAtPosition(position)) && IsMeldWonAtEqualHeightByLastStep(position))
            PlaceMeld(view, position, 0);
    if (view == kViewCommon) MarkPublicSequenceRanks();
    // The height of a carré is enough to know its cards, as it takes the same rank in all four
    // suits.
    for (int position = 0; position < positions; ++position)
        if (IsHandUnknownInView(view, PlayerAtPosition(position)) && IsCarreType(gMeldRecords[position][0].type) &&
            IsMeldComparedByLastStep(position))
            PlaceMeld(view, position, 0);
    for (int position = 0; position < positions; ++position)
        if (IsHandUnknownInView(view, PlayerAtPosition(position))) PlaceCarreShownByFirstCard(view, position);
    if (gPlayPosition < 6) return;
    for (int position = 0; position < 4; ++position) {
        if (!MayRevealMeldOf(view, position)) continue;
        PlaceMeld(view, position, 0);
        for (int meld = 1; meld < 3; ++meld)
            if (gMeldStatus[position][meld].toReveal) PlaceMeld(view, position, meld);
    }
}

}  // namespace

// Unlike PlaceCandidate, this flags the meld even when its cards were already in place, and it
// does not propagate the vision. A missing record or a top outside 0 to 7 is ignored.
void PlaceMeld(int view, int position, int meld)
{
    const MeldRecord& record = gMeldRecords[position][meld];
    if (record.type == kMeldNone || record.topIndex < 0 || record.topIndex > 7) return;
    FlagMeldApplied(view, kLevel100, position, meld);
    // A carré's record may carry no real suit; 0 then stands in and is not used for placing it.
    const int suit = record.suit >= 0 && record.suit < 4 ? record.suit : 0;
    PlaceMeldCards(view, kLevel100, PlayerAtPosition(position), GetSingleMeldType(record.type), record.topIndex, suit);
}

// The taker picked up the turned card, so it is certainly his; the write is skipped when the view
// already knows his hand.
void ApplyTurnedCardAndMelds(int view)
{
    if (HasTurnedCard() && IsValidPlayer(gTaker) && IsHandUnknownInView(view, gTaker)) {
        const int suit = GetTurnedCardSuit();
        const int slot = GetTurnedCardSlot();
        if (IsValidSuitAndSlot(suit, slot)) SetVisionCardHolder(view, kLevel100, suit, slot, gTaker);
    }
    if (AreMeldsAllowed()) ApplyMelds(view);
}

bool DeduceAnnouncedMelds(int view, int level)
{
    if (!AreMeldDeductionsOn()) return false;
    return RunRounds(view, level, DeduceAnnouncedMeldsOfPosition);
}

// Works on a carré whose rank is still open. Whatever the rank, it takes one card of each suit,
// which gives a minimum for the suit even before the carré itself is found.
bool DeduceCarreSuitCounts(int view, int level)
{
    bool changed = false;
    for (int position = 0; position < PlayedFirstTrickPositions(); ++position) {
        const int player = PlayerAtPosition(position);
        if (!IsHandUnknownInView(view, player)) continue;
        for (int meld = 0; meld < 2; ++meld) {
            if (!IsCarreType(gMeldRecords[position][meld].type) || gMeldApplied[position][meld]) continue;
            const int upper = IsMeldComparedByLastStep(position) ? gMeldRecords[position][0].topIndex - 1
                                                                 : gMeldStatus[position][0].boundTop;
            for (int s = 0; s < 4; ++s) {
                // Every carré still possible needs a card of this suit that he is not known to hold.
                bool anyCandidate = false, cardKnown = false;
                for (int top = upper > 7 ? 7 : upper; top >= 2 && !cardKnown; --top) {
                    if (!IsCarreCandidate(view, level, player, top)) continue;
                    anyCandidate = true;
                    const int slot = GetCardSlot(s, GetMeldCardRankForContract(kMeldCarre, top));
                    cardKnown = IsHisOrPlayedByHim(gVisionTable[view][level][s][slot], player);
                }
                // If one possible rank already has its card of this suit with him, that card may
                // be the one needed, and no additional card can be claimed.
                if (!anyCandidate || cardKnown) continue;
                int& min = gVisionMinCount[view][level][player][s];
                int& max = gVisionMaxCount[view][level][player][s];
                const int before = min;
                // The cards located in his hand plus the one still missing: with two known and
                // possible carrés at tops 5 and 3, neither with its card of this suit located, the
                // minimum becomes 3.
                RaiseMinBound(min, max, CountCellsEqual(GetVisionRow(view, level, s), player) + 1);
                if (min != before) {
                    PropagateVision(view, level);
                    changed = true;
                }
            }
        }
    }
    return changed;
}

// Does nothing at the certain level: that a player announced no better meld is only used as
// evidence at the levels below it.
bool DeduceExcludedMelds(int view, int level)
{
    if (!AreMeldDeductionsOn() || level == kLevel100) return false;
    return RunRounds(view, level, DeduceExcludedMeldsOfPosition);
}
