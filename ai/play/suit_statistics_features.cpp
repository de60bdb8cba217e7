/*
 * Fills global tables with the tricks each side can expect in each suit, as seen by the player to
 * move, and works out how many points each team still needs. BuildSuitStatistics goes through
 * three certainty levels: it counts suit by suit, then derives sums and flags that read those
 * counts. BuildScoreFeatures adds melds, belote and the estimated value of the current trick to
 * the points won, sets them against each team's target and writes the results to all candidate
 * cards. It reads the opponents' sure tricks in trumps, so the suit statistics of the same
 * decision have to be built first. Steps hand their results on through these globals, so the order
 * of calls inside both builders matters as well.
 */
#include "ai/play/suit_statistics_features.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/situation_features.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/decision_memo.h"
#include "ai/vision/meld_deductions.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/play_situation.h"
#include "ai/vision/point_estimates.h"
#include "ai/vision/suit_tricks.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/melds.h"
#include "engine/meld_types.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/rule_options.h"

// In these tables the first index is the certainty level and the second the suit. The tables
// further down with a single index of 3 are totals per level.
int gTeamTopRun[3][4];
int gOppTeamMaxInSuit[3][4];
int gSureTricks[3][4];
int gSureTricksBound[3][4];
int gSureTricksPlain[3][4];
int gPartnerMaxInSuit[3][4];
int gLongTricks[3][4];
int gLongTricksPlain[3][4];
int gLongTricksBound[3][4];
int gLongTricksCapped[3][4];
int gSureTricksRuffSafe[3][4];
int gOppSureTricks[3][4];
int gOppLongTricks[3][4];
int gOppLongTricksPlain[3][4];
int gOppMaxInSuit[3][4];
int gOppSureFromBottom[3][4];
int gOtherSuitsLongTricks[3][4];
int gSureOverPartner[3][4];
int gSureOverPartnerOthers[3][4];
std::uint8_t gTopTwoWithTeam[3][4];
std::uint8_t gTopOneWithTeam[3][4];
std::uint8_t gHasSureTrick[3][4];
std::uint8_t gTopWithSelf[3][4];
std::uint8_t gTopWithPartner[3][4];
std::uint8_t gTopWithNext[3][4];
std::uint8_t gTopWithSelfOverPartner[3][4];
std::uint8_t gTopMaybeNext[3][4];
std::uint8_t gTopMaybeNextPartner[3][4];

int gPlainSureTricks[3];
int gPlainSureTricksPlain[3];
int gPlainLongTricks[3];
int gPlainLongTricksCapped[3];
int gSuitsWithSureHeld[3];
int gSureTricksInVoids[3];
int gSureTricksInVoids2[3];
int gSuitsNoSureOpenLead[3];
int gSuitsShortOfSure[3];
int gSuitsPartnerVoid[3];
int gOppSureTricksPlain[3];
int gOppLongTricksSum[3];
int gOppLongTricksPlainSum[3];
int gOppSureTricksAll[3];
int gSureOverPartnerSum[3];
int gSuitsWithSure[3];
int gSuitsSureOrTopOne[3];
int gSuitsSureOrTopTwo[3];
std::uint8_t gAllPlainSure[3];
std::uint8_t gAllPlainSureOrTopTwo[3];
int gSuitsTopWithSelf[3];
int gSuitsTopWithPartner[3];
int gSuitsTopWithNext[3];
int gSuitsTopWithSelfShort[3];
int gSuitsTopOverPartner[3];
int gSuitsTopMaybeNext[3];
int gSuitsTopMaybeNextPartner[3];
int gSuitsTopLong[3];
int gSuitsSureWithoutTop[3];
int gNextLiveSuits[3];

int gPointsLeft;
int gAverageTrickPoints;
int gSuitPointsOut[4];
int gSuitTopFourPoints[4];
int gSuitTopPoints[4];
int gOwnMasterPoints;
int gPartnerLowestPoints;
int gExtraPoints[2];
// Same as gExtraPoints, but without the 20 points of a belote held by the player himself.
int gExtraPointsSeen[2];
// Indexed by team. ComputePossibleBelote sets the opposing team's entry at most; the player's own
// team stays at 0.
int gPossibleBelote[2];
std::uint8_t gPartnerSequenceTopShown;
int gTrickPointsFor;
int gTrickPointsAgainst;
std::uint8_t gLastTwoCardsSafe;
int gTeamTarget;
int gOpponentTarget;
int gTeamNeed;
int gOpponentNeed;
// Measured from the totals before this deal, or 100000 when no such target applies. Unlike
// gTeamNeed, the points won in this deal are not taken off.
int gGameNeed;
int gTeamNeedAfterTrick;
int gOpponentNeedAfterTrick;
int gGameNeedAfterTrick;
int gOpponentNeedSlot = 9;
std::uint8_t gOpponentsCanReachTarget;
std::uint8_t gOppTopTrumpDecides;

namespace {

// Highest certainty first. The builders copy results from a higher level to a lower one, so
// another order would copy values not yet computed for this decision.
constexpr int kLevels[3] = {kLevel100, kLevel90, kLevel70};
constexpr int kNoTarget = 100000;

int Player() { return gCurrentPlayer; }
bool IsSuitContract() { return gTrump < 4; }
// Without a single trump suit every suit counts as plain, at all-trump too, so the sums then run
// over four suits instead of three.
bool IsPlain(int suit) { return gTrump >= 4 || suit != gTrump; }
bool IsHeld(int suit) { return gHandSuitCount[Player()][suit] > 0; }
int MinCount(int level, int p, int suit) { return gVisionMinCount[kViewOwn][level][p][suit]; }
int MaxCount(int level, int p, int suit) { return gVisionMaxCount[kViewOwn][level][p][suit]; }
// Seats 0 and 2 form team 0, seats 1 and 3 team 1. Hence seat ^ 2 is the partner and seat ^ 1 an
// opponent.
int Team(int seat) { return seat & 1; }
// Used to index the tables by trump; a value outside 0 to 5 falls back to the no-trump entry
// instead of reading past them.
int TrumpIndex() { return gTrump >= 0 && gTrump <= 5 ? gTrump : kNoTrump; }

// Counts the suit for both sides at one level. Below 100% each main count is made twice, with
// refined lengths and with plain ones. It relies on the higher levels being done for this suit,
// because the last part may copy from them.
void CountTricksOfSuit(int l, int s)
{
    const int p = Player(), other = gOtherTeam;
    const int refined = l != kLevel100 ? 1 : 0;
    gSureTricks[l][s] = CountSureTricksInSuit(kViewOwn, l, p, s, refined);
    // The slot is a global left behind by the counting call, so it has to be read before the plain
    // count on the next statement runs.
    gSureTricksBound[l][s] = gSureTrickFirstPartnerSlot;
    // At 100% the refined counts are the plain ones: a walk over the same
    // inputs would only repeat the last one, down to the state it leaves.
    gSureTricksPlain[l][s] = refined ? CountSureTricksInSuit(kViewOwn, l, p, s, 0) : gSureTricks[l][s];
    gPartnerMaxInSuit[l][s] = MaxCount(l, gCurrentPartner, s);
    gLongTricks[l][s] = CountPossibleTricksInSuit(kViewOwn, l, p, s, refined);
    gLongTricksPlain[l][s] = refined ? CountPossibleTricksInSuit(kViewOwn, l, p, s, 0) : gLongTricks[l][s];
    // Read after both walks, so below 100% this is the state after the plain count, whereas
    // gSureTricksBound is taken after the refined one.
    gLongTricksBound[l][s] = gSureTrickFirstPartnerSlot;
    // The suit cannot bring the player more tricks than the cards he may hold in it: 4 possible
    // tricks with at most 2 cards gives 2.
    gLongTricksCapped[l][s] = std::min(MaxCount(l, p, s), gLongTricks[l][s]);
    gSureTricksRuffSafe[l][s] = CapTricksByOpponentRuffs(l, s, gSureTricksPlain[l][s]);
    // A team number stands in for a seat here: seat 0 or 1 belongs to the team of the same number,
    // so it names one of the opponents.
    gOppSureTricks[l][s] = CountSureTricksInSuit(kViewOwn, l, other, s, refined);
    gOppLongTricks[l][s] = CountPossibleTricksInSuit(kViewOwn, l, other, s, refined);
    gOppLongTricksPlain[l][s] = refined ? CountPossibleTricksInSuit(kViewOwn, l, other, s, 0) : gOppLongTricks[l][s];
    gOppMaxInSuit[l][s] = std::max(MaxCount(l, gNextPlayer, s), MaxCount(l, gNextPartner, s));
    gHasSureTrick[l][s] = gSureTricksPlain[l][s] >= 1 ? 1 : 0;
    // The bottom run and the cards below the top read only the own view's
    // cells and counts of the suit: a level repeats the higher one, counted
    // before it, under which the suit is kept.
    const int from = GetSuitsKeptLevel(kViewOwn, l, s);
    if (from != l) {
        gOppSureFromBottom[l][s] = gOppSureFromBottom[from][s];
        gTopTwoWithTeam[l][s] = gTopTwoWithTeam[from][s];
        gTopOneWithTeam[l][s] = gTopOneWithTeam[from][s];
        return;
    }
    gOppSureFromBottom[l][s] = CountTeamBottomRun(kViewOwn, l, other, s);
    gTopTwoWithTeam[l][s] = TeamHoldsCardsBelowTop(kViewOwn, l, p, s, 2) ? 1 : 0;
    gTopOneWithTeam[l][s] = TeamHoldsCardsBelowTop(kViewOwn, l, p, s, 1) ? 1 : 0;
}

// What CountTricksOfSuit reads of a level: the own view's cells and counts of
// the suit and of the trump suit, and the opponents' trump counts for the
// ruff cap. Within a decision, 70% repeats 90% when all of these are the same
// at the two levels (both count with refined lengths).
bool SuitTricksRepeatLevel90(int s)
{
    // The trump suit is passed along in a suit contract because ruffs make the counts of a plain
    // suit depend on it. A kept level under 90% means something changed between the two levels, so
    // 70% has to be counted afresh.
    if (GetSuitsKeptLevel(kViewOwn, kLevel70, s, IsSuitContract() ? gTrump : kNone) < kLevel90) return false;
    for (const int* perLevel : {gOppTeamMaxTrumps, gNextMaxTrumps, gNextPartnerMaxTrumps})
        if (perLevel[kLevel70] != perLevel[kLevel90]) return false;
    // Both levels of this table must be filled already, which is why BuildSuitStatistics finishes
    // its first loop over all levels before any tricks are counted.
    return gOppTeamMaxInSuit[kLevel70][s] == gOppTeamMaxInSuit[kLevel90][s];
}

// The values CountTricksOfSuit writes, copied from 90% to 70%.
void CopyTricksOfSuitFrom90(int s)
{
    // Any table that CountTricksOfSuit writes has to be listed here or among the flags below; one
    // left out would keep its 70% value from an earlier decision whenever the copy is taken.
    for (auto* values : {gSureTricks, gSureTricksBound, gSureTricksPlain, gPartnerMaxInSuit, gLongTricks,
                         gLongTricksPlain, gLongTricksBound, gLongTricksCapped, gSureTricksRuffSafe, gOppSureTricks,
                         gOppLongTricks, gOppLongTricksPlain, gOppMaxInSuit, gOppSureFromBottom})
        values[kLevel70][s] = values[kLevel90][s];
    for (auto* flags : {gHasSureTrick, gTopTwoWithTeam, gTopOneWithTeam}) flags[kLevel70][s] = flags[kLevel90][s];
}

// Adds up the suit counts of one level over the plain suits. Four of the sums are capped by the
// cards left in hand, since no more tricks remain to be played: 3 + 2 + 2 sure tricks with 5 cards
// left gives 5. The other totals stay uncapped.
void SumTricksOfLevel(int l)
{
    const int hand = gHandCount;
    int sure = 0, surePlain = 0, longs = 0, oppLongPlain = 0;
    gPlainLongTricksCapped[l] = gSuitsWithSureHeld[l] = gSureTricksInVoids[l] = gSuitsNoSureOpenLead[l] = 0;
    gSuitsShortOfSure[l] = gSuitsPartnerVoid[l] = gOppSureTricksPlain[l] = gOppLongTricksSum[l] = 0;
    gOppSureTricksAll[l] = 0;
    for (int s = 0; s < 4; ++s) {
        // Added before the plain-suit test, so this total includes trumps while
        // gOppSureTricksPlain does not.
        gOppSureTricksAll[l] += gOppSureTricks[l][s];
        if (!IsPlain(s)) continue;
        sure += gSureTricks[l][s];
        surePlain += gSureTricksPlain[l][s];
        longs += gLongTricks[l][s];
        oppLongPlain += gOppLongTricksPlain[l][s];
        gPlainLongTricksCapped[l] += gLongTricksCapped[l][s];
        const bool held = IsHeld(s);
        if (held && gSureTricks[l][s] >= 1) ++gSuitsWithSureHeld[l];
        if (!held) gSureTricksInVoids[l] += gSureTricks[l][s];
        if (held && gSureTricks[l][s] < 1 && IsPartnerEntrySuit(l, s, gPartnerMaxInSuit[l][s])) ++gSuitsNoSureOpenLead[l];
        // Counts suits where the player has more cards than sure tricks, unless the partner may
        // hold 4 or more cards and more than the sure tricks. With 3 cards and 1 sure trick, a
        // partner maximum of 2 counts and one of 5 does not. A void suit fails the first test.
        if (gSureTricks[l][s] < gHandSuitCount[Player()][s] &&
            (gSureTricks[l][s] >= gPartnerMaxInSuit[l][s] || gPartnerMaxInSuit[l][s] < 4))
            ++gSuitsShortOfSure[l];
        if (held && gPartnerMaxInSuit[l][s] == 0) ++gSuitsPartnerVoid[l];
        gOppSureTricksPlain[l] += gOppSureTricks[l][s];
        gOppLongTricksSum[l] += gOppLongTricks[l][s];
    }
    gPlainSureTricks[l] = std::min(sure, hand);
    gPlainSureTricksPlain[l] = std::min(surePlain, hand);
    gPlainLongTricks[l] = std::min(longs, hand);
    gOppLongTricksPlainSum[l] = std::min(oppLongPlain, hand);
    gSureTricksInVoids2[l] = gSureTricksInVoids[l];
    // Uses the uncapped sum, so taking one suit away leaves exactly the others. Trumps were not
    // added to the sum, so for the trump suit nothing is taken off.
    for (int s = 0; s < 4; ++s) gOtherSuitsLongTricks[l][s] = longs - (IsPlain(s) ? gLongTricks[l][s] : 0);
}

// Keeps the sure tricks that exceed the partner's greatest possible length: 3 sure tricks and a
// partner maximum of 1 leave 2, and a longer partner leaves 0, not a negative number. Trumps get
// 0, so their entry in the table of the other suits is the whole sum.
void BuildSureOverPartner(int l)
{
    gSureOverPartnerSum[l] = 0;
    for (int s = 0; s < 4; ++s) {
        gSureOverPartner[l][s] = IsPlain(s) ? std::max(0, gSureTricks[l][s] - gPartnerMaxInSuit[l][s]) : 0;
        if (IsPlain(s)) gSureOverPartnerSum[l] += gSureOverPartner[l][s];
    }
    for (int s = 0; s < 4; ++s) gSureOverPartnerOthers[l][s] = gSureOverPartnerSum[l] - gSureOverPartner[l][s];
}

// Sets who has, or may have, the top card of each suit, then counts the plain suits by flag. The
// counts combine these flags with gHasSureTrick and the below-top flags, so CountTricksOfSuit must
// have run for this level.
void BuildTopCards(int l)
{
    const int p = Player();
    gSuitsWithSure[l] = gSuitsSureOrTopOne[l] = gSuitsSureOrTopTwo[l] = 0;
    gSuitsTopWithSelf[l] = gSuitsTopWithPartner[l] = gSuitsTopWithNext[l] = gSuitsTopWithSelfShort[l] = 0;
    gSuitsTopOverPartner[l] = gSuitsTopMaybeNext[l] = gSuitsTopMaybeNextPartner[l] = 0;
    for (int s = 0; s < 4; ++s) {
        // The top-card flags read only the own view's cells of the suit: within
        // a decision, a level repeats the higher one, built before it, under
        // which its cells of the suit are kept.
        const int from = GetSuitsKeptLevel(kViewOwn, l, s);
        if (from != l) {
            for (auto* flags : {gTopWithSelf, gTopWithPartner, gTopWithNext, gTopWithSelfOverPartner, gTopMaybeNext,
                                gTopMaybeNextPartner})
                flags[l][s] = flags[from][s];
        } else {
            gTopWithSelf[l][s] = HasTopCardOfSuit(kViewOwn, l, p, s) ? 1 : 0;
            gTopWithPartner[l][s] = HasTopCardOfSuit(kViewOwn, l, gCurrentPartner, s) ? 1 : 0;
            gTopWithNext[l][s] = HasTopCardOfSuit(kViewOwn, l, gNextPlayer, s) ? 1 : 0;
            gTopWithSelfOverPartner[l][s] = IsTopCardOwnPastPartner(kViewOwn, l, p, s) ? 1 : 0;
            gTopMaybeNext[l][s] = CanHoldTopCard(kViewOwn, l, gNextPlayer, s) ? 1 : 0;
            gTopMaybeNextPartner[l][s] = CanHoldTopCard(kViewOwn, l, gNextPartner, s) ? 1 : 0;
        }
        // The flags above are wanted for trumps too; the counts below are not.
        if (!IsPlain(s)) continue;
        gSuitsWithSure[l] += gHasSureTrick[l][s];
        gSuitsSureOrTopOne[l] += gHasSureTrick[l][s] || gTopOneWithTeam[l][s];
        gSuitsSureOrTopTwo[l] += gHasSureTrick[l][s] || gTopTwoWithTeam[l][s];
        gSuitsTopWithSelf[l] += gTopWithSelf[l][s];
        gSuitsTopWithPartner[l] += gTopWithPartner[l][s];
        gSuitsTopWithNext[l] += gTopWithNext[l][s];
        gSuitsTopWithSelfShort[l] +=
            gTopWithSelf[l][s] && MaxCount(l, p, s) < 3 && MinCount(l, gCurrentPartner, s) < 3;
        gSuitsTopOverPartner[l] += gTopWithSelfOverPartner[l][s];
        gSuitsTopMaybeNext[l] += gTopMaybeNext[l][s];
        gSuitsTopMaybeNextPartner[l] += gTopMaybeNextPartner[l][s];
    }
    // A suit contract leaves three plain suits, so the all-suits flags compare with 3 there and
    // with 4 otherwise.
    const int plainSuits = IsSuitContract() ? 3 : 4;
    gAllPlainSure[l] = gSuitsWithSure[l] == plainSuits ? 1 : 0;
    gAllPlainSureOrTopTwo[l] = gSuitsSureOrTopTwo[l] == plainSuits ? 1 : 0;
}

// Reads gTopWithSelf of the same level, so it has to follow BuildTopCards.
void BuildTopLong(int l)
{
    const int p = Player();
    gSuitsTopLong[l] = gSuitsSureWithoutTop[l] = 0;
    for (int s = 0; s < 4; ++s) {
        if (!IsPlain(s)) continue;
        const int min = MinCount(l, p, s);
        // Five sure cards under the top card are enough; with exactly four, two sure tricks are
        // needed as well.
        if (gTopWithSelf[l][s] && (min >= 5 || (min == 4 && gSureTricksPlain[l][s] >= 2))) ++gSuitsTopLong[l];
        if (!gTopWithSelf[l][s] && gSureTricksPlain[l][s] >= 1 && gSureTricksPlain[l][s] > MinCount(l, gCurrentPartner, s))
            ++gSuitsSureWithoutTop[l];
    }
}

// ---- Scores ----

void BuildMeldPoints()
{
    // Starting from the stored points resets the totals on each call, so the additions made here
    // and in AddBelotePoints do not pile up from one decision to the next.
    gExtraPoints[0] = gMeldPoints[0];
    gExtraPoints[1] = gMeldPoints[1];
    gPartnerSequenceTopShown = 0;
    // At any other position the stored points stand alone and gPartnerSequenceTopShown remains 0.
    if (gPlayPosition != 5) return;
    for (int position = 3; position >= 0; --position)
        for (int i = 0; i < 3; ++i) {
            const MeldRecord& meld = gMeldRecords[position][i];
            if (meld.type == kMeldNone || !gMeldStatus[position][i].counts || !IsValidPlayer(meld.player)) continue;
            // A carré whose rank the player cannot see yet counts at its lowest value.
            const bool hiddenCarre = (meld.type == kMeldCarre || meld.type == kMeldCarreDouble) &&
                                     !gMeldAppliedOwnView[position][i];
            gExtraPoints[Team(meld.player)] += hiddenCarre ? 100 : GetMeldValue(meld.type, meld.topIndex, gTrump);
        }
    for (int position = 0; position < 4; ++position) {
        const MeldRecord& meld = gMeldRecords[position][0];
        const MeldStatus& status = gMeldStatus[position][0];
        // Looks at the partner's first meld, and only while it is a sequence that has not been
        // applied to the player's own view.
        if (meld.player != gCurrentPartner || !IsSequenceMeld(meld.type) || gMeldAppliedOwnView[position][0]) continue;
        const int usualTop = gTrump == kAllTrump ? 3 : 7;
        if (meld.topIndex == usualTop && status.compared && !status.trumpAtEqualHeight) gPartnerSequenceTopShown = 1;
    }
}

// Must follow BuildMeldPoints, whose totals it copies and then raises. If the partner holds the
// belote both tables gain 20; if the player holds it, only gExtraPoints does.
void AddBelotePoints()
{
    gExtraPointsSeen[0] = gExtraPoints[0];
    gExtraPointsSeen[1] = gExtraPoints[1];
    for (int s = 0; s < 4; ++s) {
        if (!(gTrump == kAllTrump || s == gTrump)) continue;
        const int h = GetBeloteHolder(kViewOwn, kLevel90, s);
        if (h < 4) {
            gExtraPoints[Team(h)] += 20;
            if (h != Player()) gExtraPointsSeen[Team(h)] += 20;
        }
    }
    ComputePossibleBelote();
}

// When the player leads there is no led suit to estimate from, so both values become the lowest
// points the three other cards can bring. Otherwise the low estimate goes to his side and the high
// one to the opponents.
void BuildTrickPoints()
{
    if (gTrickPosition == 1) {
        gTrickPointsFor = gTrickPointsAgainst = SumLowestOutstandingPoints(3);
        return;
    }
    gTrickPointsFor = EstimateTrickPointsLow(gLedSuit, gTrickPosition);
    gTrickPointsAgainst = EstimateTrickPointsHigh(gLedSuit, gTrickPosition);
}

int CardPointsWonByBoth() { return gCardPointsWon[0] + gCardPointsWon[1]; }

// Tells whether the opponents could reach their target with this trick. It is worked out in a suit
// contract when the taker is the player or his partner, and is 0 otherwise. It needs
// gOpponentTarget, the belote points and the average trick points set beforehand.
void BuildOpponentsReach()
{
    gOpponentsCanReachTarget = 0;
    if (!IsSuitContract() || AreOpponents(Player(), gTaker)) return;
    const int other = gOtherTeam;
    int o = gCardPointsWon[other] + gExtraPoints[other];
    // A belote that is merely possible counts at half, 10 of its 20 points.
    if (gPossibleBelote[other] > 0 && !(IsCoinchee() && gContractValue != 10)) o += gPossibleBelote[other] / 2;
    // The range test keeps an empty or unset slot from indexing outside the ten entries.
    const int lowest = gLowestSlotInHand >= 0 && gLowestSlotInHand <= 9 ? kCardPoints[gLowestSlotInHand] : 0;
    const int a = SumHighestOutstandingPoints(4 - gTrickPosition) + lowest;
    const int b = EstimateTrickPointsHigh(gTrump, gTrickPosition);
    // The highest points still to fall are held down to an average trick, but the trump estimate
    // may lift the result again. With a = 30, an average of 20 and b = 14, x is 20; with b = 25 it
    // is 25.
    const int x = std::max(std::min(a, gAverageTrickPoints), b);
    gOpponentsCanReachTarget = o + x >= gOpponentTarget ? 1 : 0;
}

void BuildOwnMasterPoints()
{
    gOwnMasterPoints = 0;
    if (!IsSuitContract()) return;
    gOwnMasterPoints = GetOwnPointsAboveOpponents(kViewOwn, kLevel90, gTrump, Player());
    // Side-suit cards are added when the player leads and the opponents can have no trump left at
    // 90%, as they could then not ruff them.
    if (gOppTeamMaxTrumps[kLevel90] == 0 && gTrickPosition == 1)
        for (int s = 0; s < 4; ++s)
            if (s != gTrump) gOwnMasterPoints += GetOwnPointsAboveOpponents(kViewOwn, kLevel90, s, Player());
}

}  // namespace

// Walks down from the highest slot, 9 in a trump suit and 7 in a plain one, passing over cards no
// longer in play. Cards not surely with the team are skipped until the first sure one; after that
// the first such card ends the run. Unsure, sure, sure, unsure, sure gives 2.
int CountTeamTopRun(int level, int suit)
{
    const int* row = GetVisionRow(kViewOwn, level, suit);
    const int top = gTrump == kAllTrump || suit == gTrump ? 9 : 7;
    int count = 0;
    for (int k = top; k >= 0; --k) {
        if (!IsCardInPlay(row, k)) continue;
        if (IsSureWithTeam(row, k, Player())) ++count;
        else if (count > 0) break;
    }
    return count;
}

// Returns the seat credited with king and queen of the suit, or kNoPlayer. Both cards must be
// placed with the same known seat. While both are unplayed that is enough; once one is played it
// must have been played with the belote, and when both are gone nobody is returned.
int GetBeloteHolder(int view, int level, int suit)
{
    if (!gRuleBeloteAllowed.current) return kNoPlayer;
    VisionCellInfo queen, king;
    DecodeVisionCell(queen, view, level, suit, kQueen);
    DecodeVisionCell(king, view, level, suit, kKing);
    // No card, or nobody known: an unknown holder reads 4, no card 15.
    if (queen.holder > 3 || king.holder > 3 || queen.holder != king.holder) return kNoPlayer;
    if (queen.played && king.played) return kNoPlayer;
    if (!queen.played && !king.played) return queen.holder;
    if (queen.played) return queen.playedWithBelote ? queen.holder : kNoPlayer;
    return king.playedWithBelote ? king.holder : kNoPlayer;
}

// Tests the seat and its partner separately, because one hand must be able to hold both cards; a
// queen possible with one and a king with the other is not enough.
int IsBelotePossibleFor(int view, int level, int seat, int suit)
{
    if (!gRuleBeloteAllowed.current) return 0;
    const int* row = GetVisionRow(view, level, suit);
    if (!IsCardInPlay(row, kQueen) || !IsCardInPlay(row, kKing)) return 0;
    return CanHoldAllInRange(view, level, seat, suit, kQueen, kKing) ||
                   CanHoldAllInRange(view, level, seat ^ 2, suit, kQueen, kKing)
               ? 1
               : 0;
}

// Gives the opponents 20 possible points when no holder is established at 90% but one of them
// could still have both cards. After both cards are played no holder is returned either, but the
// in-play test then keeps the value at 0.
void ComputePossibleBelote()
{
    gPossibleBelote[0] = gPossibleBelote[1] = 0;
    if (!IsSuitContract()) return;
    if (GetBeloteHolder(kViewOwn, kLevel90, gTrump) == kNoPlayer &&
        IsBelotePossibleFor(kViewOwn, kLevel90, Player() ^ 1, gTrump))
        gPossibleBelote[gOtherTeam] += 20;
}

// A suit the partner must be void in passes at once. Otherwise the eldest hand must be on the side
// that did not take and must have led the suit, which must offer no possible trick and not be the
// suit of the first card. It reads gLongTricks, so that level must be counted first.
int IsPartnerEntrySuit(int level, int suit, int partnerMax)
{
    if (partnerMax == 0) return 1;
    if (gEldestTeam == gTakerTeam) return 0;
    if (gLongTricks[level][suit] >= 1 || suit == gFirstCardSuit) return 0;
    return gLeadCountBySuit[gEldestHand][suit] > 0 ? 1 : 0;
}

// Points a team must reach, melds and belote included, so BuildMeldPoints and AddBelotePoints come
// first. The rule depends on the contract: a fixed value, a contract of 20 or more judged by
// tricks won, or more than half of all points.
int GetTeamTarget(int team)
{
    const int total = kCardPointsTotalByTrump[TrumpIndex()];
    const int taking = gTakerTeam, other = taking ^ 1;
    const bool byContract =
        gContractValue != kNone && !(gContractValue == 10 && gRuleMustBeatOpponents.current) && gContractValue >= 10;
    if (byContract && gContractValue < 20) {
        const int c = GetContractValue(gContractValue - 10);
        if (team == taking) return c;
        // The defenders need one point more than the takers can spare; the 10 is the last trick.
        // With 152 card points, no extras and c = 100 that is 152 + 10 - 100 + 1 = 63, which
        // leaves the takers 99 of 162.
        return total + gExtraPoints[0] + gExtraPoints[1] + gPossibleBelote[taking] + 10 - c + 1;
    }
    if (byContract) {
        const bool otherWonNothing = gTricksWon[other] == 0;
        // Here the defenders' first trick settles it: their target drops from 1 to 0 and the
        // takers' rises from 162 to 252. The extra points added below cancel out when the need is
        // computed.
        const int base = team == taking ? (otherWonNothing ? 162 : 252) : (otherWonNothing ? 1 : 0);
        return base + gExtraPoints[team];
    }
    const int n = total + gExtraPoints[0] + gExtraPoints[1] + 10;
    // With n = 162 the takers need 82. The defenders need 81 if a tie counts for them, and 82 if
    // litige is allowed.
    if (team != taking && !IsLitigeAllowed()) return n / 2;
    return n / 2 + 1;
}

// Gives the points the team needs to reach the game target, provided the other team would stay
// below it if this team added gTrickPointsFor to what it has won. That estimate is made for the
// player's side, so the function suits his own team and must follow BuildTrickPoints.
int GetGameNeed(int team)
{
    if (!IsGameInPoints() || gDoubleState == kBidDouble || gDoubleState == kBidRedouble || team == gTakerTeam)
        return kNoTarget;
    const int target = GetGameTargetPoints();
    const int other = team ^ 1;
    if (target > ScoreIfOpponentsTake(other, gCardPointsWon[team] + gTrickPointsFor) + gGameTotalsBefore[other])
        return target - gGameTotalsBefore[team];
    return kNoTarget;
}

// Works in three passes: lengths and top runs for all levels, then tricks per suit, then totals.
// The second pass compares lengths across levels, and the totals need the 90% counts already
// limited by the 70% ones.
void BuildSuitStatistics()
{
    for (int l : kLevels) {
        gNextLiveSuits[l] = 0;
        for (int s = 0; s < 4; ++s) {
            // Both read only the own view's cells and counts of the suit: a
            // level repeats the higher one, built before it, under which the
            // suit is kept.
            const int from = GetSuitsKeptLevel(kViewOwn, l, s);
            gTeamTopRun[l][s] = from != l ? gTeamTopRun[from][s] : CountTeamTopRun(l, s);
            gOppTeamMaxInSuit[l][s] =
                from != l ? gOppTeamMaxInSuit[from][s] : GetTeamMaxSuitCount(kViewOwn, l, gOtherTeam, s);
            gNextLiveSuits[l] += MinCount(l, gNextPlayer, s) > 0;
        }
    }
    for (int l : kLevels)
        for (int s = 0; s < 4; ++s) {
            if (l == kLevel70 && SuitTricksRepeatLevel90(s)) CopyTricksOfSuitFrom90(s);
            else CountTricksOfSuit(l, s);
        }
    // What is sure at 90% is not more than what is sure at 70%.
    for (int s = 0; s < 4; ++s) {
        // If 90% gave 3 and 70% gave 2, both end at 2. This waits until both levels are counted
        // and comes before the sums; the plain counts and gHasSureTrick are left as they were.
        gSureTricks[kLevel90][s] = std::min(gSureTricks[kLevel90][s], gSureTricks[kLevel70][s]);
        gOppSureTricks[kLevel90][s] = std::min(gOppSureTricks[kLevel90][s], gOppSureTricks[kLevel70][s]);
    }
    for (int l : kLevels) {
        SumTricksOfLevel(l);
        BuildSureOverPartner(l);
        BuildTopCards(l);
        BuildTopLong(l);
    }
}

// The order follows the data: melds, then belote, then trick points, then targets, then needs, and
// last the flags that compare them. Moving a step up would make it read values of an earlier
// decision.
void BuildScoreFeatures()
{
    gPointsLeft = kCardPointsTotalByTrump[TrumpIndex()] - CardPointsWonByBoth();
    gAverageTrickPoints = kAverageTrickPointsByTrump[TrumpIndex()];
    for (int s = 0; s < 4; ++s) {
        gSuitPointsOut[s] = GetOutstandingSuitPoints(s, kNoPlayer);
        gSuitTopFourPoints[s] = GetTopOutstandingPoints(s, kNoPlayer, 4);
        gSuitTopPoints[s] = GetTopOutstandingPoints(s, kNoPlayer, 1);
    }
    BuildOwnMasterPoints();
    gPartnerLowestPoints = GetLowestCardPointsAnySuit(kViewOwn, kLevel90, gCurrentPartner);
    BuildMeldPoints();
    AddBelotePoints();
    BuildTrickPoints();
    // Asks whether the points neither won nor in hand, plus 10 for the last trick and less
    // gTrickPointsAgainst, still cover gTrickPointsFor. With 152 in all, 110 won, 14 in hand, 15
    // against and 12 for: 28 + 10 - 15 = 23, so the flag is set.
    gLastTwoCardsSafe = gTrickPosition > 1 && gHandCount == 2 &&
                                kCardPointsTotalByTrump[TrumpIndex()] - CardPointsWonByBoth() - gHandPoints + 10 -
                                        gTrickPointsAgainst >=
                                    gTrickPointsFor
                            ? 1
                            : 0;
    const int team = gCurrentTeam, other = gOtherTeam;
    gTeamTarget = GetTeamTarget(team);
    gOpponentTarget = GetTeamTarget(other);
    gTeamNeed = gTeamTarget - (gCardPointsWon[team] + gExtraPoints[team]);
    gOpponentNeed = gOpponentTarget - (gCardPointsWon[other] + gExtraPoints[other]);
    gGameNeed = GetGameNeed(team);
    gTeamNeedAfterTrick = gTeamNeed - gTrickPointsFor;
    gOpponentNeedAfterTrick = gOpponentNeed - gTrickPointsAgainst;
    gGameNeedAfterTrick = gGameNeed - gTrickPointsFor;
    gOpponentNeedSlot = GetLowestSlotWithPoints(gOpponentNeedAfterTrick);
    BuildOpponentsReach();
    // The suit-contract test has to stay first: without a trump suit gTrump is 4 or more and would
    // index past the four suits in the later terms.
    gOppTopTrumpDecides = IsSuitContract() && gTakerTeam == team && !gSelfHoldsTopTrump && !gPartnerHoldsTopTrump &&
                                  gOppSureTricks[kLevel90][gTrump] == 0 && gTeamNeed >= 1 && gOpponentNeed >= 1 &&
                                  gSuitTopPoints[gTrump] >= gOpponentNeed
                              ? 1
                              : 0;
    // These values belong to the decision and not to one card, so each candidate gets the same
    // ones. The copy comes last, when all of them are final.
    const struct { int field, value; } copies[] = {
        {kCardFieldTeamNeedAfterTrick, gTeamNeedAfterTrick},
        {kCardFieldOpponentNeedAfterTrick, gOpponentNeedAfterTrick},
        {kCardFieldGameNeedAfterTrick, gGameNeedAfterTrick},
        {kCardFieldTeamNeed, gTeamNeed},
        {kCardFieldOpponentNeed, gOpponentNeed},
        {kCardFieldTrickPointsFor, gTrickPointsFor},
        {kCardFieldTrickPointsAgainst, gTrickPointsAgainst},
        {kCardFieldTrickPointsSoFar, gTrickInProgressPoints},
        {kCardFieldOpponentsCanReachTarget, gOpponentsCanReachTarget},
    };
    for (const auto& c : copies) SetFieldInAllCandidates(c.field, c.value);
}
