// Read-only questions on the vision: where a card may be, where a player's
// highest or lowest possible card lies, how many cards of a kind lie above or
// below a slot, and what the suit-count bounds say once the trick in progress
// is taken into account. A row is the ten cells of one suit at one view and
// level; p is the player asked about, his partner p ^ 2.
#pragma once

#include <cstdint>

#include "ai/vision/vision_table.h"

// ---- Cell predicates (inline: every scan of the features asks them) ----
inline int IsKnownAt(const int* row, int slot, int p) { return row[slot] == p ? 1 : 0; }
inline int CanBeAt(const int* row, int slot, int p)
{
    const int v = row[slot];
    return v == p || (IsUnknownCell(v) && !ExcludesPlayer(v, p)) ? 1 : 0;
}
inline int IsOpenWithinTeam(const int* row, int slot, int p)
{
    const int v = row[slot];
    return IsUnknownCell(v) && ExcludesPlayer(v, p ^ 1) && ExcludesPlayer(v, p ^ 3) ? 1 : 0;
}
inline int IsSureWithTeam(const int* row, int slot, int p)
{
    const int v = row[slot];
    if (v == p || v == (p ^ 2)) return 1;
    return IsOpenWithinTeam(row, slot, p);
}
inline int CanBeWithTeam(const int* row, int slot, int p)
{
    const int v = row[slot];
    if (v == p || v == (p ^ 2)) return 1;
    return IsUnknownCell(v) && (!ExcludesPlayer(v, p) || !ExcludesPlayer(v, p ^ 2)) ? 1 : 0;
}
inline int IsCardInPlay(const int* row, int slot)
{
    return row[slot] < kCellPlayedBase || IsUnknownCell(row[slot]) ? 1 : 0;
}
inline int IsNoCard(const int* row, int slot) { return row[slot] == kCellNoCard ? 1 : 0; }
int IsKnownAtLevel(int view, int level, int suit, int slot, int p);
int IsCellUnknown(int view, int level, int suit, int slot);

// ---- Played cards (common view, 100%) ----
inline int WasCardPlayedBy(int p, int suit, int slot)
{
    return gVisionTable[kViewCommon][kLevel100][suit][slot] == kCellPlayedBase + p ? 1 : 0;
}
inline int WasCardPlayedByTeam(int p, int suit, int slot)
{
    return WasCardPlayedBy(p, suit, slot) || WasCardPlayedBy(p ^ 2, suit, slot) ? 1 : 0;
}
int IsSuitTopCardPlayed(int suit);

// ---- Slot finders (-1 none unless said) ----
// Inline: the features and the trick counts ask it of every suit and player.
inline int GetHighestPossibleSlot(const int* row, int p)
{
    for (int slot = 9; slot >= 0; --slot)
        if (CanBeAt(row, slot, p)) return slot;
    return -1;
}
int GetLowestPossibleSlot(const int* row, int p, int fromSlot);
int GetSureHighCardBound(const int* row, int p, int n);
int GetTeamSureHighCardBound(const int* row, int p, int n);
int GetSureLowCardBound(const int* row, int p, int n, int fromSlot);   // 25 none
int GetNthLowestTeamPossibleSlot(const int* row, int p, int n);        // 0 none
int GetLowestOutstandingSlot(const int* row, int p);                   // 0 none
int GetNthHighestInPlaySlot(int view, int level, int suit, int n);
int GetNthLowestInPlaySlot(int view, int level, int suit, int n);
int GetHighestPossibleSlotOrUnknown(int view, int level, int suit, int p);   // 10000 none
int GetLowestPossibleSlotAnySuit(int view, int level, int p);
int GetDiscardSlotEstimate(int view, int level, int p, int suit);

// ---- Counts on a row ----
int CountCardsPlayerCanHold(int view, int level, int p, int suit, int lo, int hi);
int CountTeamPossibleInRange(int view, int level, int p, int suit, int lo, int hi);
int CountKnownInSuit(int view, int level, int p, int suit);
int CountInPlayAbove(int view, int level, int suit, int slot);
int CountOthersInPlayAbove(int view, int level, int p, int suit, int slot);
int CountOthersInPlayAtOrBelow(int view, int level, int p, int suit, int slot);
int CountNotSureWithTeamAbove(int view, int level, int p, int suit, int slot);
int CountNotSureWithTeamBelow(int view, int level, int p, int suit, int slot);
int CountTeamPossibleAbove(int view, int level, int p, int suit, int slot);
int CountTeamPossibleAboveIfHolding(int view, int level, int suit, int slot, int p);
int CountKnownAboveIfHolding(int view, int level, int suit, int slot, int p);
int CountKnownBelowIfHolding(int view, int level, int suit, int slot, int p);
int CountOwnCardsAtOrBelow(int suit, int slot);
int CountCommonPossibleExceptOwn(int view, int level, int p, int suit, int lo, int hi, int owner);
int CanHoldAllInRange(int view, int level, int p, int suit, int lo, int hi);

// ---- Counts with the cards played ----
int CountPossibleOrPlayedExcept(int view, int level, int p, int suit, int exceptSlot);
int CountPossibleOrPlayed(int view, int level, int p, int suit);
int CountKnownOrPlayedExcept(int view, int level, int p, int suit, int exceptA, int exceptB);
int CountKnownOrPlayed(int view, int level, int p, int suit);
int CanHoldOrHavePlayed(int view, int level, int p, int suit, int slot);
int CountAcesKnownOrPlayed(int view, int level, int p, int exceptSuit);

// ---- Suit-count bounds around the trick in progress ----
int GetMaxSuitCountBeyondTrick(int view, int level, int p, int suit);
int GetMaxSuitCountWithTrickCard(int view, int level, int p, int suit);
int GetMinSuitCountWithTrickCard(int view, int level, int p, int suit);
int CountOutstandingAfterTrick(int view, int level, int p, int suit);
int CountCardsInOtherSuits(int suit);
int CountOtherLiveSuits(int suit);
int GetTeamMaxSuitCount(int view, int level, int p, int suit);
int GetTeamSureLongest(const int (*minCounts)[4], const int (*maxCounts)[4], int p, int suit);
int GetTeamMaxLongest(const int (*counts)[4], int p, int suit);
int IsSuitAlmostAllWithPartner(int level, int p, int suit);

// ---- Decoding ----
struct VisionCellInfo {
    int holder;                    // 0-3, 4 unknown, value - 10 otherwise
    std::uint8_t unknown;
    std::uint8_t played;
    std::uint8_t playedWithBelote;
};
void DecodeVisionCell(VisionCellInfo& info, int view, int level, int suit, int slot);
