/*
 * Answers questions about how one card or suit stands for a player and his team: runs, solid
 * suits, top cards, sure winners, and melds about to be shown. Most answers come from scanning one
 * row of ten slots, 9 the highest, picked by view, certainty level and suit; a cell from 0 to 3
 * names the known holder, and cells no longer in play are passed over. Small local helpers do the
 * scanning, and the public queries add bounds, count limits and the state of the current trick.
 * The code only reads the shared vision, trick and meld globals, so these must be up to date
 * before a call.
 */
#include "ai/vision/card_standing.h"

#include <initializer_list>

#include "ai/play/suit_statistics_features.h"
#include "ai/vision/meld_deductions.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/meld_types.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"

namespace {

// Seats 0 and 2 play together, as do 1 and 3. The opponents of p are therefore p ^ 1 and p ^ 3,
// the forms used further down.
int Partner(int p) { return p ^ 2; }
const int* Row(int view, int level, int suit) { return GetVisionRow(view, level, suit); }
int MinCount(int view, int level, int p, int suit) { return gVisionMinCount[view][level][p][suit]; }
int MaxCount(int view, int level, int p, int suit) { return gVisionMaxCount[view][level][p][suit]; }
bool InPlay(const int* row, int k) { return IsCardInPlay(row, k) != 0; }
// Can be negative, so callers must test the result before indexing a row with it.
int TopSlot(int view, int level, int suit) { return GetNthHighestInPlaySlot(view, level, suit, 1); }
bool SuitLeft(int suit) { return gSuitCardsInHands[suit] > 0; }
// The trick master has already played to the trick, so a player holding more cards than he does
// has not. With the master at 5 cards, a player at 6 is still to play. Without a valid master
// nobody counts as still to play.
bool IsStillToPlay(int x) { return IsValidPlayer(gTrickMaster) && gHandSize[x] > gHandSize[gTrickMaster]; }

// p's own cells directly above (step +1) or below (step -1) the slot, up to
// the limit, stopping at the first in-play cell that is not his.
int OwnRun(const int* row, int p, int slot, int step, int limit)
{
    // The card at the slot itself is not counted; callers add it as 1.
    int count = 0;
    for (int k = slot + step; step > 0 ? k <= limit : k >= limit; k += step) {
        if (!InPlay(row, k)) continue;
        if (row[k] != p) break;
        ++count;
    }
    return count;
}

// A card its known holder must play now: the led suit, he has not played to
// the trick yet and holds at most one card of it, certainly or probably.
bool IsFallingCard(int view, int level, const int* row, int suit, int k)
{
    const int h = row[k];
    if (h < 0 || h > 3 || suit != gLedSuit || !IsStillToPlay(h)) return false;
    return HoldsAtMost(view, level, h, suit, 1, 1) != 0;
}

// From the top down to just above the slot, passing p's own cells (counted in
// ownPassed): the first other in-play cell, -1 when none.
int FirstOtherCellAbove(const int* row, int p, int slot, int* ownPassed = nullptr)
{
    // The scan starts at the top, so the result is the highest such cell, not the one nearest the
    // slot. ownPassed is only incremented, so the caller must set it to 0 first.
    for (int k = 9; k > slot; --k) {
        if (!InPlay(row, k)) continue;
        if (row[k] == p) {
            if (ownPassed) ++*ownPassed;
            continue;
        }
        return k;
    }
    return -1;
}

bool IsPlainSuit(int suit) { return gTrump >= 4 || suit != gTrump; }

int CountSuitsPartnerCovers(int view, int level, int p, bool longSuits)
{
    // The slot is found in the caller's view, but for a player other than the current one the
    // partner test reads the common view.
    const int partnerView = p == gCurrentPlayer ? view : kViewCommon;
    int count = 0;
    for (int s = 0; s < 4; ++s) {
        if (!IsPlainSuit(s)) continue;
        const int* row = Row(view, level, s);
        int slot;
        if (longSuits) {
            if (MaxCount(view, level, p, s) < 3) continue;
            slot = GetLowestPossibleSlot(row, p, 0);
        } else {
            if (MinCount(view, level, p, s) <= 0) continue;
            slot = GetSureLowCardBound(row, p, MinCount(view, level, p, s), 0);
        }
        // The slot helpers may give a value outside the row; such a suit is not counted.
        if (slot < 0 || slot > 9) continue;
        count += IsPartnerAboveOwn(partnerView, level, p, s, slot);
    }
    return count;
}

bool MeldHoldsCard(const MeldRecord& meld, int suit, int slot)
{
    if (meld.type == kMeldCarre || meld.type == kMeldCarreDouble) {
        // A carre has one card in every suit, so the suit is not compared; it only serves to turn
        // the rank into a slot.
        const int rank = GetMeldCardRankForContract(meld.type, meld.topIndex);
        return rank >= 0 && GetCardSlot(suit, rank) == slot;
    }
    if (!IsSequenceMeld(meld.type) || meld.suit != suit) return false;
    const int length = GetSequenceLength(meld.type);
    // A sequence runs downward from its top index: top 5 and length 3 test the indexes 5, 4 and 3.
    // Each goes through rank to slot, since meld indexes are not slots.
    for (int i = meld.topIndex; i > meld.topIndex - length && i >= 0; --i) {
        const int rank = GetMeldCardRankForContract(meld.type, i);
        if (rank >= 0 && GetCardSlot(suit, rank) == slot) return true;
    }
    return false;
}

}  // namespace

// ---- Runs ----

int CountOwnCardsInTeamRun(int view, int level, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    // Starts at 1 for the card at the slot, whose holder is not checked. Partner's sure cards keep
    // the run going without being counted: own 6, partner 5, own 4, opponent 3 gives 2 from slot
    // 6.
    int count = 1;
    for (int k = slot + 1; k <= 9; ++k) {
        if (!InPlay(row, k)) continue;
        if (!IsSureWithTeam(row, k, p)) break;
        count += row[k] == p;
    }
    for (int k = slot - 1; k >= 0; --k) {
        if (!InPlay(row, k)) continue;
        if (!IsSureWithTeam(row, k, p)) break;
        count += row[k] == p;
    }
    return count;
}

int CountOwnRunWithinTrick(int view, int level, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    int top = 9, bottom = 0;
    // The master card of the trick bounds the run, so that cards on its other side are not taken
    // as equals. With slot 6 and the master at 3, the downward scan ends at 4.
    if (suit == gMasterSuit && gMasterSlot >= 0 && gMasterSlot <= 9) {
        if (gMasterSlot > slot) top = gMasterSlot - 1;
        if (gMasterSlot < slot) bottom = gMasterSlot + 1;
    }
    return 1 + OwnRun(row, p, slot, +1, top) + OwnRun(row, p, slot, -1, bottom);
}

int CountOwnRunBelow(int view, int level, int p, int suit, int slot)
{
    return 1 + OwnRun(Row(view, level, suit), p, slot, -1, 0);
}

int CountGapToNextOwnCardBelow(int view, int level, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    int k = slot - 1;
    // Passes the rest of the own run first, so the gap is measured from its lower end. With own 7
    // and 6, others at 5 and 4 and own 3, slot 7 gives 2.
    for (; k >= 0; --k)
        if (InPlay(row, k) && row[k] != p) break;
    int gap = 0;
    for (; k >= 0; --k) {
        if (!InPlay(row, k)) continue;
        if (row[k] == p) return gap;
        ++gap;
    }
    // No own card lies below the gap. A gap that was found is at least 1, so 0 has only this
    // meaning.
    return 0;
}

int CountPartnerCardsInRun(int view, int level, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    int count = 0;
    for (int step : {+1, -1})
        for (int k = slot + step; k >= 0 && k <= 9; k += step) {
            // Own cards are passed without ending the run or adding to the count.
            if (!InPlay(row, k) || row[k] == p) continue;
            if (row[k] != Partner(p)) break;
            ++count;
        }
    return count;
}

namespace {

int PartnerCardsSurely(int view, int level, int p, int suit, int slot, bool above)
{
    const int* row = Row(view, level, suit);
    const int q = Partner(p);
    int known = 0, possibleOtherSide = 0;
    for (int k = 0; k <= 9; ++k) {
        if (k == slot) continue;
        const bool onSide = above ? k > slot : k < slot;
        if (onSide) known += row[k] == q;
        else possibleOtherSide += CanBeAt(row, k, q);
    }
    const int min = MinCount(view, level, q, suit);
    if (known == min) return known;
    // Cards of the partner's minimum that cannot fit on the other side must lie on this one. With
    // a minimum of 3, one known above and one possible cell below, at least 2 are above. The
    // result can be negative, and then the known count stands.
    const int rest = min - possibleOtherSide;
    return known > rest ? known : rest;
}

}  // namespace

int CountPartnerCardsSurelyAbove(int view, int level, int p, int suit, int slot)
{
    return PartnerCardsSurely(view, level, p, suit, slot, true);
}

int CountPartnerCardsSurelyBelow(int view, int level, int p, int suit, int slot)
{
    return PartnerCardsSurely(view, level, p, suit, slot, false);
}

int HoldsAllCardsBelow(int view, int level, int p, int suit, int slot)
{
    // For slot 0 the range is empty and the answer is 1.
    return AreAllInPlayCardsOf(Row(view, level, suit), p, 0, slot - 1);
}

// ---- Solidity ----

int IsSuitSolidForPlayer(int view, int level, int p, int suit)
{
    // A player who cannot hold the suit counts as solid in it.
    if (MaxCount(view, level, p, suit) == 0) return 1;
    const int* row = Row(view, level, suit);
    // Only the cells below his highest possible card are tested. That card itself need not be
    // known as his, and higher cards of others do not matter.
    return AreAllInPlayCardsOf(row, p, 0, GetHighestPossibleSlot(row, p) - 1);
}

int IsSuitSolidForTeam(int view, int level, int p, int suit)
{
    if (GetMaxSuitCountBeyondTrick(view, level, p, suit) == 0 &&
        GetMaxSuitCountBeyondTrick(view, level, Partner(p), suit) == 0)
        return 1;
    const int* row = Row(view, level, suit);
    // Stays -1 when the team can hold no cell; the loop below then tests nothing and the suit
    // counts as solid.
    int highest = -1;
    for (int k = 9; k >= 0 && highest < 0; --k)
        if (CanBeWithTeam(row, k, p)) highest = k;
    for (int k = highest - 1; k >= 0; --k)
        if (InPlay(row, k) && !IsSureWithTeam(row, k, p)) return 0;
    return 1;
}

int AreAllSuitsSolidForPlayer(int view, int level, int p)
{
    for (int s = 0; s < 4; ++s)
        if (!IsSuitSolidForPlayer(view, level, p, s)) return 0;
    return 1;
}

int AreAllInPlayCardsOf(const int* row, int p, int fromSlot, int toSlot)
{
    if (fromSlot < 0) fromSlot = 0;
    // An empty range gives 1, which the callers above rely on when nothing lies below their slot.
    for (int k = fromSlot; k <= toSlot && k <= 9; ++k)
        if (InPlay(row, k) && row[k] != p) return 0;
    return 1;
}

// ---- Top of the suit ----

int HasTopCardOfSuit(int view, int level, int p, int suit)
{
    const int top = TopSlot(view, level, suit);
    return SuitLeft(suit) && top >= 0 && Row(view, level, suit)[top] == p ? 1 : 0;
}

int IsTopCardSureWithTeam(int view, int level, int p, int suit)
{
    const int top = TopSlot(view, level, suit);
    if (!SuitLeft(suit) || top < 0) return 0;
    return IsSureWithTeam(Row(view, level, suit), top, p);
}

int CanHoldTopCard(int view, int level, int p, int suit)
{
    const int top = TopSlot(view, level, suit);
    if (!SuitLeft(suit) || top < 0) return 0;
    return CanBeAt(Row(view, level, suit), top, p);
}

int IsTopCardPossibleNotKnown(int view, int level, int p, int suit)
{
    const int top = TopSlot(view, level, suit);
    if (top < 0) return 0;
    const int* row = Row(view, level, suit);
    return CanBeAt(row, top, p) && !IsKnownAt(row, top, p) ? 1 : 0;
}

int IsTopCardOwnPastPartner(int view, int level, int p, int suit)
{
    if (!SuitLeft(suit)) return 0;
    const int* row = Row(view, level, suit);
    // Partner's cards at the top are passed, so the highest card of anyone else decides.
    for (int k = 9; k >= 0; --k) {
        if (!InPlay(row, k) || row[k] == Partner(p)) continue;
        return row[k] == p ? 1 : 0;
    }
    return 0;
}

int CountSureTopCards(int view, int level, int p, int suit)
{
    const int* row = Row(view, level, suit);
    const bool trumpSuit = gTrump < 4 && suit == gTrump;
    int count = 0;
    for (int k = 9; k >= 0; --k) {
        if (!InPlay(row, k)) continue;
        if (row[k] == p) ++count;
        else if (trumpSuit && row[k] == Partner(p)) continue;
        else if (!IsFallingCard(view, level, row, suit, k)) break;
    }
    return count;
}

int CountTeamBottomRun(int view, int level, int p, int suit)
{
    const int* row = Row(view, level, suit);
    int count = 0;
    for (int k = 0; k <= 9; ++k) {
        if (!InPlay(row, k)) continue;
        if (!IsSureWithTeam(row, k, p)) break;
        ++count;
    }
    return count;
}

int TeamHoldsCardsBelowTop(int view, int level, int p, int suit, int n)
{
    if (!SuitLeft(suit)) return 1;
    // With neither opponent able to hold two cards of the suit, the condition counts as met
    // without looking at the cards.
    if (MaxCount(view, level, p ^ 1, suit) < 2 && MaxCount(view, level, p ^ 3, suit) < 2) return 1;
    const int* row = Row(view, level, suit);
    const int top = TopSlot(view, level, suit);
    if (top < 0 || IsSureWithTeam(row, top, p)) return 1;
    const bool ownLong = MaxCount(view, level, p, suit) >= 2;
    const bool partnerLong = MaxCount(view, level, Partner(p), suit) >= 2;
    int count = 0, looked = 0;
    // Looks at no more than the two next cards in play, so an n above 2 cannot be met here. A card
    // counts only if its holder may have at least two of the suit, and the first one that does not
    // count ends the scan.
    for (int k = top - 1; k >= 0 && looked < 2; --k) {
        if (!InPlay(row, k)) continue;
        ++looked;
        if ((ownLong && row[k] == p) || (partnerLong && row[k] == Partner(p))) ++count;
        else break;
    }
    return count >= n ? 1 : 0;
}

int IsMasterOverOpenCard(int view, int level, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    // The card must be the highest in play; one higher cell in play, whoever holds it, gives 0.
    for (int k = slot + 1; k <= 9; ++k)
        if (InPlay(row, k)) return 0;
    // The next lower card decides: 1 unless it is surely the team's. With nothing below there is
    // no card to be master over, and the answer is 0.
    for (int k = slot - 1; k >= 0; --k)
        if (InPlay(row, k)) return IsSureWithTeam(row, k, p) ? 0 : 1;
    return 0;
}

int IsPartnerAboveOwn(int view, int level, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    // Only the highest card that is not p's own is looked at: an opponent's 9 gives 0 even if the
    // partner has the 8.
    const int k = FirstOtherCellAbove(row, p, slot);
    return k >= 0 && row[k] == Partner(p) ? 1 : 0;
}

int CountSuitsPartnerCoversShort(int view, int level, int p) { return CountSuitsPartnerCovers(view, level, p, false); }
int CountSuitsPartnerCoversLong(int view, int level, int p) { return CountSuitsPartnerCovers(view, level, p, true); }

int IsPartnerAboveSureTrickBound(int level, int suit, int slot)
{
    if (slot < gSureTricksBound[level][suit]) return 1;
    if (slot >= 9) return 0;
    const int* row = Row(kViewOwn, level, suit);
    const int k = FirstOtherCellAbove(row, gCurrentPlayer, slot);
    return k >= 0 && row[k] == gCurrentPartner ? 1 : 0;
}

int IsPartnerAboveLongTrickBound(int level, int suit, int slot)
{
    if (slot < gLongTricksBound[level][suit]) return 1;
    if (slot >= 9) return 0;
    const int* row = Row(kViewOwn, level, suit);
    int ownPassed = 0;
    const int k = FirstOtherCellAbove(row, gCurrentPlayer, slot, &ownPassed);
    if (k < 0) return 0;
    if (row[k] == gCurrentPartner) return 1;
    if (!CanBeAt(row, k, gCurrentPartner)) return 0;
    // The cell is only possibly the partner's, so his length is weighed against the own higher
    // cards. After passing own 9 and 8, the answer is 1 only if he is not found to hold at most
    // two cards of the suit.
    return HoldsAtMost(kViewOwn, level, gCurrentPartner, suit, ownPassed, 1) ? 0 : 1;
}

// ---- Winning cards ----

int CanTeamHoldAboveOrFirstBelow(int view, int level, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    for (int k = slot + 1; k <= 9; ++k)
        if (CanBeWithTeam(row, k, p)) return 1;
    for (int k = slot - 1; k >= 0; --k) {
        // The team is tested before the opponents, so a cell that either side may hold counts for
        // the team.
        if (CanBeWithTeam(row, k, p)) return 1;
        if (CanBeWithTeam(row, k, p ^ 1)) return 0;
    }
    return 0;
}

int IsThirdHandCardSafe(int view, int level, int p, int suit, int slot)
{
    if (gPlayPosition % 5 != 2 || gLedSuit != gMasterSuit || slot < gMasterSlot) return 0;
    const int* row = Row(view, level, suit);
    const int fourth = GetNextPlayer(p);
    // A card below everything the fourth player can hold cannot win against him.
    if (slot < GetLowestPossibleSlot(row, fourth, 0)) return 0;
    if (gTrickMaster != Partner(p)) return 1;
    // When the partner is master, overtaking him pays only if the fourth player's side may hold a
    // card in between. With the master at 4 and slot 7, the cells 7, 6 and 5 are tested; playing
    // the master slot itself gives 0.
    for (int k = slot; k > gMasterSlot; --k)
        if (CanBeWithTeam(row, k, fourth)) return 1;
    return 0;
}

int IsAtMostOneOutsideAbove(int view, int level, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    bool outsideSeen = false;
    int outside = 0;
    for (int k = 9; k > slot; --k) {
        if (!InPlay(row, k)) continue;
        if (IsSureWithTeam(row, k, p)) {
            // A team card on top gives 0 at once; further down, team cards are passed. Above slot
            // 7, outside 9 with team 8 gives 1, while outside 9 and 8 gives 0. Nothing above also
            // gives 1.
            if (!outsideSeen) return 0;
        } else {
            outsideSeen = true;
            ++outside;
        }
    }
    return outside < 2 ? 1 : 0;
}

int IsSureTeamWinner(int view, int level, int p, int suit, int slot)
{
    const int* row = Row(view, level, suit);
    int c = 0;
    // Trumps while another suit is led: c counts the team's sure higher trumps, each of which can
    // draw one from an opponent. A higher trump elsewhere is tolerated if its known holder, or
    // both opponents when the holder is unknown, have at most c. With team 9 and an opponent's 8,
    // c is 1, so the 8 must be his last trump.
    if (gLedSuit != kNone && suit != gLedSuit && gTrump < 4 && suit == gTrump) {
        for (int k = 9; k > slot; --k) {
            if (!InPlay(row, k)) continue;
            if (IsSureWithTeam(row, k, p)) {
                ++c;
                continue;
            }
            const int h = row[k];
            if (h >= 0 && h <= 3) {
                if (!HoldsAtMost(view, level, h, suit, c, 1)) return 0;
            } else if (!HoldsAtMost(view, level, p ^ 1, suit, c, 0) || !HoldsAtMost(view, level, p ^ 3, suit, c, 0)) {
                return 0;
            }
        }
        return 1;
    }
    if (slot >= 9) return 1;
    for (int k = 9; k > slot; --k) {
        if (InPlay(row, k)) {
            if (IsSureWithTeam(row, k, p)) ++c;
            else if (c == 0 || !IsFallingCard(view, level, row, suit, k)) return 0;
        } else if (WasPlayedInCurrentTrick(suit, k)) {
            // A higher card already lying in the trick counts too, whoever played it.
            ++c;
        }
    }
    return 1;
}

// ---- Melds to be shown ----

int IsCardInMeldToBeShown(int p, int suit, int slot)
{
    if (gPlayPosition != 5 || !AreMeldsAllowed()) return 0;
    // The records are indexed by position, not by player, so all are searched and the owner is
    // read from the record.
    for (int position = 0; position < 4; ++position)
        for (int i = 0; i < 3; ++i) {
            const MeldRecord& meld = gMeldRecords[position][i];
            const MeldStatus& status = gMeldStatus[position][i];
            if (meld.player != p || meld.type == kMeldNone || gMeldApplied[position][i]) continue;
            if (status.trumpAtEqualHeight || !status.toReveal) continue;
            if (MeldHoldsCard(meld, suit, slot)) return 1;
        }
    return 0;
}

int IsKnownOrToBeShown(int level, int p, int suit, int slot)
{
    // The shown meld adds cards that the common view may not know yet.
    return IsKnownAtLevel(kViewCommon, level, suit, slot, p) || IsCardInMeldToBeShown(p, suit, slot) ? 1 : 0;
}

int IsSureWithTeamOrToBeShown(int level, int p, int suit, int slot)
{
    // Only p's own melds are added here; a card in a meld his partner is to show counts only if
    // the common row already places it with the team.
    return IsSureWithTeam(Row(kViewCommon, level, suit), slot, p) || IsCardInMeldToBeShown(p, suit, slot) ? 1 : 0;
}
