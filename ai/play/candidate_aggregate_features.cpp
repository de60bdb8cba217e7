/*
 * Condenses the candidate records and the suit statistics into totals for the whole hand, kept in
 * globals and copied back into the records so that card rules can read them per card.
 * BuildLegalCardCounts tallies how the legal cards fare in this trick and sums the master runs.
 * BuildHandPlan estimates sure tricks, losers and tricks to concede, each step feeding the next.
 * BuildSignalDiscardFlags must come after both, as it combines the master runs of the first with
 * the partner counts of the second. The records and the suit statistics have to be filled before
 * any of them runs.
 */
#include "ai/play/candidate_aggregate_features.h"

#include <algorithm>

#include "ai/bidding/auction_deductions.h"
#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/play_facts.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/play/trump_control_features.h"
#include "ai/vision/play_situation.h"
#include "ai/vision/point_estimates.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"

// The level is not always in the name: the legal-card counts without a suffix use mostly 90%,
// while gLoserCount, gPlainSureTricksCapped and gSuitsPartnerSurelyAbove use 70%.
int gLegalWon;
int gLegalWonBySelf;
int gLegalWonByPartner;
int gLegalSurelyWonByPartner;
int gLegalPartnerRuffs;
int gLegalLostToRuff;
int gLegalLostOther;
int gLegalPlainNotWon70;
int gLegalPlainSelfWinsPlain;
int gLegalPlainPartnerWinsPlain;
int gCashNotCleanCount;
int gNextOpponentRuffCode;
int gLoserSuitsWithSure;
int gMasterRunRaw;
int gLoserCount;
int gLoserCount100;
int gLoserCountAfterTrumps;
int gPlainSureTricksCapped;
int gPlainSureTricksCapped90;
int gPlainSureTricksRuffSafe;
int gSuitsPartnerMayBeAbove;
int gSuitsSureTopPartnerShort;
int gSuitsSureTopPartnerBelow;
std::uint8_t gOppMayHoldMoreTrumps100;

int gLegalUndecided;
int gLegalLost;
int gMasterSureTricksSum;
int gOwnWinnersPoints;
int gTeamWinnersPoints;
int gOwnWinnersCount;
int gSuitsPartnerSurelyAbove100;
int gSuitsPartnerSurelyAboveWithTrump;
int gSuitsPartnerMayBeAboveOnly;
int gCardsPartnerSurelyAbove;
int gPlainLongTricksHeld;
int gPlainSureTricksPlain90b;
std::uint8_t gOppMayHoldMoreTrumps90;
// Indexed by confidence level, not by suit or player.
int gTricksToConcede[3];
std::uint8_t gTrumpRunShort;
std::uint8_t gPlainSuitsSafe;

int gLegalSurelyLost100;
int gLegalUndecidedPlainWin;
int gLegalUndecidedTrumpWin;
int gLegalPlainPartnerWins100;
int gLegalPlainWinNoPartner;
int gCashNotCleanPlainCount;
int gMasterRunSum;
int gMasterRunSumNoneOut;
int gMasterRunSumPartnerVoid;
int gLoserCount90;
int gLoserCountPlain90;
// Differs from gLoserCountPlain90 in that a partner reachable only through a trump also lifts the
// cap on sure tricks.
int gLoserCountPlain90b;
int gLoserSuits;
int gLoserSuitsOppShort;
int gPlainSureTricksPlain90;
int gPlainSureTricksPlain100;
int gSuitsPartnerMayBeAboveUnplayed;
int gSuitsPartnerSurelyAbove;
int gSuitsPartnerSurelyAbove90;
int gSuitsPartnerSurelyAbove90WithTrump;
int gSuitsSureTopPartnerBelow90;
int gPartnerEntries[3];
int gOwnWinnersEstimate;
std::uint8_t gSpareCardsAfterTrumps;
std::uint8_t gPartnerTrumpShort;

namespace {

constexpr int k70 = kLevel70, k90 = kLevel90, k100 = kLevel100;

const CandidateCard& Record(int i) { return gCandidateCards[i]; }
// A field with several confidence levels occupies consecutive slots, so the level is an offset
// from the base field; passing one for a single-valued field would read its neighbour.
int F(const CandidateCard& r, int field, int level) { return r.field[field + level]; }
int F(const CandidateCard& r, int field) { return r.field[field]; }
bool IsPlainRecord(const CandidateCard& r) { return r.field[kCardFieldIsTrump] == 0; }
// Outlook codes: 0 undecided, 1 and 2 won, 3 and 4 lost, where 2 and 4 are the sure forms.
bool IsWon(int outlook) { return outlook == 1 || outlook == 2; }
int Held(int suit) { return gHandSuitCount[gCurrentPlayer][suit]; }

// The counters below are only ever added to, so a missing one would carry over from the previous
// card. The winners' points also need it because SumWinnersPoints leaves them untouched away from
// the lead. Values that are assigned whole, such as gCashNotCleanCount, are not listed.
void ResetLegalCounts()
{
    for (int* v : {&gLegalPlainWinNoPartner, &gLegalPlainSelfWinsPlain, &gLegalPlainPartnerWinsPlain,
                   &gLegalPlainPartnerWins100, &gLegalPlainNotWon70, &gLegalSurelyLost100, &gLegalUndecided,
                   &gLegalUndecidedPlainWin, &gLegalUndecidedTrumpWin, &gLegalWon, &gLegalWonByPartner,
                   &gLegalSurelyWonByPartner, &gLegalPartnerRuffs, &gLegalWonBySelf, &gLegalLost, &gLegalLostToRuff,
                   &gLegalLostOther, &gMasterRunRaw, &gMasterRunSum, &gMasterSureTricksSum, &gMasterRunSumNoneOut,
                   &gMasterRunSumPartnerVoid, &gLoserSuits, &gLoserSuitsWithSure, &gLoserSuitsOppShort,
                   &gOwnWinnersPoints, &gTeamWinnersPoints, &gOwnWinnersEstimate, &gOwnWinnersCount})
        *v = 0;
}

// Adds one legal card to the tallies. Won, lost and undecided exclude each other at 90%, while the
// plain-card counts overlap them and each other.
void CountLegalRecord(const CandidateCard& r)
{
    const bool plain = IsPlainRecord(r);
    const int outlook = F(r, kCardFieldOutlook, k90);
    const int winSuit = F(r, kCardFieldOutlookWinSuit, k90);
    if (plain) {
        gLegalPlainWinNoPartner += IsWon(F(r, kCardFieldOutlookNoPartner, k90));
        gLegalPlainSelfWinsPlain += F(r, kCardFieldOutlookPlainWinner, k90) == gCurrentPlayer;
        gLegalPlainPartnerWinsPlain += F(r, kCardFieldOutlookPlainWinner, k90) == gCurrentPartner;
        gLegalPlainPartnerWins100 += F(r, kCardFieldOutlookPlainWinner, k100) == gCurrentPartner;
        gLegalPlainNotWon70 += !IsWon(F(r, kCardFieldOutlook, k70));
    }
    // Counts trumps as well as plain cards, unlike the block above.
    gLegalSurelyLost100 += F(r, kCardFieldOutlook, k100) == 4;
    if (outlook == 0) {
        ++gLegalUndecided;
        if (IsWon(F(r, kCardFieldOutlookPlain, k90))) ++(plain ? gLegalUndecidedPlainWin : gLegalUndecidedTrumpWin);
    }
    if (IsWon(outlook)) {
        ++gLegalWon;
        if (F(r, kCardFieldOutlookWinner, k90) == gCurrentPartner) {
            ++gLegalWonByPartner;
            gLegalSurelyWonByPartner += outlook == 2;
            // The player's card is plain but the trick is won in trumps, so the partner must be
            // the one ruffing.
            gLegalPartnerRuffs += plain && winSuit == gTrump;
        } else {
            // Any winner other than the partner is taken to be the player, which holds because the
            // outlook already says the team wins.
            ++gLegalWonBySelf;
        }
    } else if (outlook == 3 || outlook == 4) {
        ++gLegalLost;
        // A loss to a trump counts as a ruff only if gMasterSuit is not trump already; otherwise
        // it goes to gLegalLostOther.
        ++(winSuit == gTrump && gMasterSuit != gTrump ? gLegalLostToRuff : gLegalLostOther);
    }
}

// The master runs of the plain suits whose top card has no card above it.
void SumMasterRuns()
{
    for (int s = 0; s < 4; ++s) {
        if (Held(s) == 0 || !IsPlainSuit(s)) continue;
        const CandidateCard& t = GetTopCardRecord(s);
        if (F(t, kCardFieldHigherOutCount) != 0) continue;
        // gMasterRunRaw keeps this unraised length, while the sums below use the raised one.
        int x = F(t, kCardFieldOwnRun, k90);
        gMasterRunRaw += x;
        // A lone master is not credited with the later tricks of its suit unless it exhausts the
        // cards out. A run of 2 with 4 sure tricks counts 4; a run of 1 with 5 cards out stays 1,
        // even with 3 sure tricks.
        if (x >= 2 || x >= F(t, kCardFieldSuitOutAfterTrick)) x = std::max(x, F(t, kCardFieldSureTricks, k90));
        gMasterRunSum += x;
        gMasterSureTricksSum += F(t, kCardFieldSureTricksPlain, k90);
        if (F(t, kCardFieldSuitOutAfterTrick) == 0) gMasterRunSumNoneOut += x;
        if (F(t, kCardFieldPartnerMax, k70) == 0) gMasterRunSumPartnerVoid += x;
    }
}

// Yields 13 when the player is not following a plain suit or gTrumpControlSelf is 2. With control
// 1, codes from 15 up are lowered to 14, so 17 becomes 14 while 12 is kept.
int NextOpponentRuffCode()
{
    if (gPlaySituation != kSituationFollowSuit || gLedSuit == gTrump || gTrumpControlSelf == 2) return 13;
    int code = GetSuitRuffRiskCode(kViewOwn, k70, gCurrentPlayer ^ 1, gLedSuit, 1);
    if (code >= 15 && gTrumpControlSelf == 1) code = 14;
    return code;
}

// Splits the plain suits with losers at 70%. Those in neither subgroup have no sure trick and face
// at least two long tricks of the opponents, so gLoserSuits can exceed the sum of the other two.
void CountLoserSuits()
{
    for (int s = 0; s < 4; ++s) {
        if (Held(s) == 0 || !IsPlainSuit(s)) continue;
        const CandidateCard& t = GetTopCardRecord(s);
        if (!F(t, kCardFieldSuitHasLosers, k70)) continue;
        ++gLoserSuits;
        if (F(t, kCardFieldSureTricks, k70) >= 1) ++gLoserSuitsWithSure;
        else if (F(t, kCardFieldOppLongTricks, k70) < 2) ++gLoserSuitsOppShort;
    }
}

// At the lead: the points the player's winners bring, with what the others
// will probably add to them.
void SumWinnersPoints()
{
    if (gTrickPosition != 1) return;
    int count = 0;
    for (int s = 0; s < 4; ++s) {
        if (Held(s) == 0) continue;
        const CandidateCard& t = GetTopCardRecord(s);
        const int estimate = EstimateTrickPointsLow(s, 1);
        // When every card of the suit is a sure trick, the points of the whole suit count and each
        // card adds a winner; otherwise only the top card does.
        const bool all = F(t, kCardFieldSureTricks, k70) == F(t, kCardFieldSuitCount);
        const int value = (all ? F(t, kCardFieldSuitOwnPoints) : F(t, kCardFieldPoints)) + estimate;
        // Trumps also qualify on a win by the team, whereas a plain suit needs the player himself
        // to win.
        if (F(t, kCardFieldOutlookSelfWins, k70) == 1 ||
            (F(t, kCardFieldOutlookTeamWins, k70) == 1 && IsSuitContract() && s == gTrump)) {
            gOwnWinnersPoints += value;
            gTeamWinnersPoints += value;
            count += all ? F(t, kCardFieldSuitCount) : 1;
        } else if (F(t, kCardFieldOutlookPlainWinner, k70) == gCurrentPlayer && gTrumpControlSelf == 2) {
            gTeamWinnersPoints += value;
        }
    }
    // The average value of a card in the three other hands, rounded down twice. With 130 points
    // left, 40 of them in a hand of 5, it is 90 / 5 / 3 = 6, so 3 winners add 18. The test avoids
    // dividing by zero with an empty hand.
    const int perTrick = gHandCount > 0 ? ((gPointsLeft - gHandPoints) / gHandCount) / 3 : 0;
    gOwnWinnersEstimate = perTrick * count + gOwnWinnersPoints;
    gOwnWinnersCount = count;
    gTeamWinnersPoints += perTrick * count;
}

// Writes to illegal records too. Only the two cash counts differ between records, because each
// leaves out the record's own suit; the rest are the same hand totals everywhere.
void CopyLegalCounts()
{
    for (int i = 0; i < gCandidateCount; ++i) {
        int* f = gCandidateCards[i].field;
        const int s = f[kCardFieldCardSuit];
        f[kCardFieldOtherSuitsCashNotClean] = CountCashNotClean(s, 0);
        f[kCardFieldOtherSingletonsCashNotClean] = CountCashNotClean(s, 1);
        f[kCardFieldLegalWonCount] = gLegalWon;
        f[kCardFieldLegalLostCount] = gLegalLost;
        f[kCardFieldLegalPlainNotWon70] = gLegalPlainNotWon70;
        f[kCardFieldLegalWonBySelf] = gLegalWonBySelf;
        f[kCardFieldLegalPlainSelfWinsPlain] = gLegalPlainSelfWinsPlain;
        f[kCardFieldLegalWonByPartner] = gLegalWonByPartner;
        f[kCardFieldLegalSurelyWonByPartner] = gLegalSurelyWonByPartner;
        f[kCardFieldLegalPartnerRuffs] = gLegalPartnerRuffs;
        f[kCardFieldLoserSuits] = gLoserSuits;
        f[kCardFieldNextOpponentRuffCode] = gNextOpponentRuffCode;
        f[kCardFieldMasterRunSum] = gMasterRunSum;
        f[kCardFieldMasterSureTricksSum] = gMasterSureTricksSum;
        f[kCardFieldMasterRunSumPartnerVoid] = gMasterRunSumPartnerVoid;
    }
}

// The player's lowest trump, or nullptr without one.
const CandidateCard* LowestTrump()
{
    if (!IsSuitContract() || gOwnTrumpCount == 0) return nullptr;
    return &GetLowestCardRecord(gTrump);
}

// Measures how well the hand can reach the partner. The lowest card of a suit decides whether he
// can take over, the top card whether the player's own winner stands with the partner below it.
void CountPartnerAbove()
{
    for (int* v : {&gSuitsPartnerSurelyAbove, &gSuitsPartnerSurelyAbove90, &gSuitsPartnerSurelyAbove100,
                   &gSuitsPartnerMayBeAbove, &gSuitsPartnerMayBeAboveUnplayed, &gSuitsPartnerMayBeAboveOnly,
                   &gCardsPartnerSurelyAbove, &gSuitsSureTopPartnerShort, &gSuitsSureTopPartnerBelow,
                   &gSuitsSureTopPartnerBelow90})
        *v = 0;
    for (int s = 0; s < 4; ++s) {
        if (Held(s) == 0 || !IsPlainSuit(s)) continue;
        const CandidateCard& b = GetLowestCardRecord(s);
        const CandidateCard& t = GetTopCardRecord(s);
        gSuitsPartnerSurelyAbove += F(b, kCardFieldPartnerSurelyAbove, k70) != 0;
        gSuitsPartnerSurelyAbove90 += F(b, kCardFieldPartnerSurelyAbove, k90) != 0;
        gSuitsPartnerSurelyAbove100 += F(b, kCardFieldPartnerSurelyAbove, k100) != 0;
        if (F(b, kCardFieldPartnerCanBeAbove, k70)) {
            ++gSuitsPartnerMayBeAbove;
            // Narrower than the count before it: the suit's master must be unplayed and something
            // must still beat the player's top card.
            gSuitsPartnerMayBeAboveUnplayed +=
                F(b, kCardFieldSuitMasterPlayed) == 0 && F(b, kCardFieldTopHigherOut) >= 1;
            // Keeps the suits where the partner is possible but not sure, and where no opponent is
            // seen as able to beat the top card.
            gSuitsPartnerMayBeAboveOnly += F(b, kCardFieldPartnerSurelyAbove, k70) == 0 &&
                                           F(b, kCardFieldTopHigherOppPossible, k70) == 0 &&
                                           F(b, kCardFieldTopMasterSecondUnderOne, k70) == 0;
        }
        const bool sureTop70 = F(t, kCardFieldIsSureWinner, k70) != 0;
        gSuitsSureTopPartnerShort +=
            sureTop70 && F(t, kCardFieldNoPartnerAboveTop, k70) && F(t, kCardFieldPartnerMax, k70) >= 1;
        gSuitsSureTopPartnerBelow += sureTop70 && F(t, kCardFieldPartnerBelowMin, k70) >= 1;
        gSuitsSureTopPartnerBelow90 +=
            F(t, kCardFieldIsSureWinner, k90) && F(t, kCardFieldPartnerBelowMin, k90) >= 1;
    }
    // Counts cards, not suits, so one suit with three covered cards adds 3.
    for (int i = 0; i < gCandidateCount; ++i)
        gCardsPartnerSurelyAbove += IsPlainRecord(Record(i)) && F(Record(i), kCardFieldPartnerSurelyAbove, k70) != 0;
    const CandidateCard* lowTrump = LowestTrump();
    gSuitsPartnerSurelyAboveWithTrump =
        gSuitsPartnerSurelyAbove + (lowTrump && F(*lowTrump, kCardFieldPartnerSurelyAbove, k70) ? 1 : 0);
    gSuitsPartnerSurelyAbove90WithTrump =
        gSuitsPartnerSurelyAbove90 + (lowTrump && F(*lowTrump, kCardFieldPartnerSurelyAbove, k90) ? 1 : 0);
}

// Each plain suit's sure tricks, capped at its length unless the partner
// surely covers the lowest card of some plain suit.
int SumCappedSureTricks(const int (*tricks)[4], int level, int capCount)
{
    int sum = 0;
    for (int s = 0; s < 4; ++s) {
        if (!IsPlainSuit(s)) continue;
        const int cap = capCount < 1 ? Held(s) : 8;
        sum += std::min(tricks[level][s], cap);
    }
    return sum;
}

void SumCappedSureTricks()
{
    // The tricks and the entry count are taken at the same confidence level, otherwise a doubtful
    // entry could lift the cap on a certain total.
    gPlainSureTricksCapped = SumCappedSureTricks(gSureTricks, k70, gSuitsPartnerSurelyAbove);
    gPlainSureTricksCapped90 = SumCappedSureTricks(gSureTricks, k90, gSuitsPartnerSurelyAbove90);
    gPlainSureTricksPlain90 = SumCappedSureTricks(gSureTricksPlain, k90, gSuitsPartnerSurelyAbove90);
    gPlainSureTricksRuffSafe = SumCappedSureTricks(gSureTricksRuffSafe, k90, gSuitsPartnerSurelyAbove90);
    // Same tricks as gPlainSureTricksPlain90, but a sure entry in trumps counts too, so this sum
    // cannot be the smaller one.
    gPlainSureTricksPlain90b = SumCappedSureTricks(gSureTricksPlain, k90, gSuitsPartnerSurelyAbove90WithTrump);
    gPlainSureTricksPlain100 = SumCappedSureTricks(gSureTricksPlain, k100, gSuitsPartnerSurelyAbove100);
    // Aces promised by the partner add tricks only if he can surely be reached at that level. The
    // 100% sum is left without them.
    if (gIsCoincheDeal) {
        const int a70 = gPromisedAcesLeft[k70][gCurrentPartner], a90 = gPromisedAcesLeft[k90][gCurrentPartner];
        if (a70 >= 1 && gSuitsPartnerSurelyAbove >= 1) gPlainSureTricksCapped += a70;
        if (a90 >= 1 && gSuitsPartnerSurelyAbove90 >= 1) {
            gPlainSureTricksCapped90 += a90;
            gPlainSureTricksPlain90 += a90;
            gPlainSureTricksRuffSafe += a90;
        }
        if (a90 >= 1 && gSuitsPartnerSurelyAbove90WithTrump >= 1) gPlainSureTricksPlain90b += a90;
    }
    gPlainLongTricksHeld = 0;
    for (int s = 0; s < 4; ++s)
        if (IsPlainSuit(s) && Held(s) > 0) gPlainLongTricksHeld += gLongTricks[k70][s];
}

// Cards covered neither by trumps nor by tricks: 6 cards with 3 trumps and 2 tricks leave 1.
// Trumps and tricks of both partners can exceed the hand, hence the floor at 0.
int Losers(int trumps, int tricks) { return std::max(0, gHandCount - trumps - tricks); }

void CountLosers()
{
    gLoserCount = Losers(gTeamMinTrumps[k70], gPlainSureTricksCapped);
    gLoserCount90 = Losers(gTeamMinTrumps[k90], gPlainSureTricksCapped90);
    gLoserCountPlain90 = Losers(gTeamMinTrumps[k90], gPlainSureTricksPlain90);
    gLoserCountPlain90b = Losers(gTeamMinTrumps[k90], gPlainSureTricksPlain90b);
    gLoserCount100 = Losers(gTeamMinTrumps[k100], gPlainSureTricksPlain100);
    // Assumes the opponents' trumps are drawn first, one of the team's for each of theirs. With 4
    // own trumps, 1 of the partner and at most 3 against, 2 remain; a hand of 7 with 3 tricks then
    // has 2 losers.
    gLoserCountAfterTrumps =
        Losers(std::max(0, gOwnTrumpCount + gPartnerMinTrumps[k90] - gOppTeamMaxTrumps[k90]), gPlainSureTricksPlain90b);
}

// Needs the loser counts and gSuitsPartnerMayBeAbove from the earlier steps of BuildHandPlan.
void SetPlanFlags()
{
    const int trumps = gOwnTrumpCount + gPartnerMinTrumps[k70];
    // Without a possible plain entry or a sure partner trump, his long cards cannot be counted on,
    // so the capped long tricks are used.
    const bool noCover = gSuitsPartnerMayBeAbove == 0 && gPartnerMinTrumps[k70] == 0;
    gSpareCardsAfterTrumps =
        gHandCount - trumps - (noCover ? gPlainLongTricksCapped[k70] : gPlainLongTricks[k70]) >= 1 ? 1 : 0;
    const CandidateCard* lowTrump = LowestTrump();
    // The null test has to stay first: the trump suit is used as an index and the record is read
    // only once a trump is known to be held.
    gPartnerTrumpShort = lowTrump && gOwnTrumpCount >= 2 && gPartnerMinTrumps[k70] < 2 &&
                                 gSureTricks[k70][gTrump] == 1 && gOppTeamMaxTrumpsRefined[k70] >= 2 &&
                                 F(*lowTrump, kCardFieldHigherOppPossible, k70) >= 3
                             ? 1
                             : 0;
    gOppMayHoldMoreTrumps90 = gOppMayHoldMoreTrumps100 = 0;
    if (IsSuitContract()) {
        gOppMayHoldMoreTrumps90 = gLongTricks[k90][gTrump] < gOppTeamMinTrumpsRefined[k90] ? 1 : 0;
        gOppMayHoldMoreTrumps100 = gLongTricks[k100][gTrump] < gOppTeamMinTrumps[k100] ? 1 : 0;
    }
    // Losers that vanish only when a trump entry is allowed mean the plan hangs on reaching the
    // partner in trumps, which sets the flag whatever the run is.
    if (gIsCoincheDeal && gHighContract && gLoserCountPlain90 >= 1 && gLoserCountPlain90b == 0) {
        gTrumpRunShort = 1;
    } else {
        const int run = lowTrump ? F(*lowTrump, kCardFieldTopRun, k90) : 0;
        // Without a trump the run is 0, so one possible opposing trump is enough. A run of 1
        // against 2 trumps sets the flag; a run of 3 or more does not.
        gTrumpRunShort = gOppTeamMaxTrumpsRaw[k90] > run && run < 3 ? 1 : 0;
    }
    gPlainSuitsSafe = 1;
    for (int s = 0; s < 4; ++s) {
        if (!IsPlainSuit(s) || gHasSureTrick[k90][s]) continue;
        // One plain suit without a sure trick at 90% clears the flag if the player holds it, or if
        // he has no trump and it can still be led against him.
        if (Held(s) > 0 || (gOwnTrumpCount == 0 && gSuitCardsInHands[s] > 0)) gPlainSuitsSafe = 0;
    }
}

// Looks for a hand with one card to lose: two or more cards with exactly one sure trick, or a
// singleton without one when the opponents hold at most one card there. A plain suit in which the
// common view shows the player void, while the opponents may hold it, rules this out for the whole
// hand.
int HasSingleLoserShape(int l)
{
    for (int s = 0; s < 4; ++s)
        if (IsPlainSuit(s) && gVisionMaxCount[kViewCommon][l][gCurrentPlayer][s] == 0 && gOppMaxInSuit[l][s] > 0)
            return 0;
    for (int s = 0; s < 4; ++s) {
        if (!IsPlainSuit(s)) continue;
        const int n = Held(s);
        if ((n >= 2 && gSureTricks[l][s] == 1) || (n == 1 && gSureTricks[l][s] == 0 && gOppMaxInSuit[l][s] == 1))
            return 1;
    }
    return 0;
}

// Estimates, for each confidence level, how many tricks must be given up. Trumps are included,
// since the loop skips no suit.
void CountTricksToConcede()
{
    for (int l = 0; l < 3; ++l) {
        int concede = 0, entries = 0;
        for (int s = 0; s < 4; ++s) {
            const int n = Held(s);
            int k = 0;
            if (gSureTricks[l][s] == 0) k = gOppLongTricks[l][s] < 2 ? 1 : 2;
            else if (gTeamTopRun[l][s] == 1) k = n >= 2 && gSureTricks[l][s] == 1 ? 1 : 0;
            // No more tricks can be lost in a suit than cards are held in it, so a void concedes
            // nothing.
            concede += std::min(k, n);
            // A suit the player lacks but the team surely wins is a chance to throw a loser, as
            // long as the other team may still hold cards there.
            if (n == 0 && gSureTricks[l][s] > 0 && GetTeamMaxSuitCount(kViewOwn, l, gOtherTeam, s) > 0) ++entries;
        }
        entries += gPromisedAcesLeft[l][gCurrentPartner];
        // Discards on the partner's winners help only if he might be reached; gPartnerEntries
        // still records them when he cannot.
        if (gSuitsPartnerMayBeAbove > 0) concede -= entries;
        concede = std::max(0, concede);
        // The shape takes off one trick but never the last. Suits conceding 2 and 1 give 3, one
        // entry makes 2, and the shape leaves 1.
        if (concede > 1 && HasSingleLoserShape(l)) --concede;
        gTricksToConcede[l] = concede;
        gPartnerEntries[l] = entries;
    }
}

void CopyHandPlan()
{
    // gLedSuit is used as an array index below, so any value outside the four suits is turned into
    // kNone and yields 0 tricks.
    const int led = gLedSuit >= 0 && gLedSuit <= 3 ? gLedSuit : kNone;
    for (int i = 0; i < gCandidateCount; ++i) {
        int* f = gCandidateCards[i].field;
        f[kCardFieldPlainSureTricks] = gPlainSureTricksCapped;
        f[kCardFieldLoserCount] = gLoserCount;
        f[kCardFieldPlainSureTricksRuffSafe] = gPlainSureTricksRuffSafe;
        f[kCardFieldSuitsPartnerSurelyAbove] = gSuitsPartnerSurelyAbove;
        f[kCardFieldSuitsPartnerSurelyAbove90] = gSuitsPartnerSurelyAbove90;
        f[kCardFieldSuitsPartnerMayBeAbove] = gSuitsPartnerMayBeAbove;
        f[kCardFieldSuitsSureTopPartnerShort] = gSuitsSureTopPartnerShort;
        f[kCardFieldSuitsSureTopPartnerBelow] = gSuitsSureTopPartnerBelow;
        f[kCardFieldTrumpRunShort] = gTrumpRunShort;
        f[kCardFieldPartnerTrumpShort] = gPartnerTrumpShort;
        f[kCardFieldPlainSuitsSafe] = gPlainSuitsSafe;
        // Varies with the record through its team tricks. The array gPlainSureTricksPlain is a
        // separate figure from the capped gPlainSureTricksPlain90 computed here.
        f[kCardFieldExpectedTricks] = gPlainSureTricksPlain[k90] + f[kCardFieldTeamTricks];
        f[kCardFieldSuitsWithSureTricks] = gSuitsWithSure[k70];
        f[kCardFieldSuitsWithSureOrTopOne] = gSuitsSureOrTopOne[k70];
        f[kCardFieldSuitsTopWithSelf] = gSuitsTopWithSelf[k70];
        f[kCardFieldSuitsTopWithPartner] = gSuitsTopWithPartner[k70];
        f[kCardFieldSuitsTopWithSelfShort] = gSuitsTopWithSelfShort[k70];
        f[kCardFieldSuitsTopOverPartner] = gSuitsTopOverPartner[k70];
        f[kCardFieldSuitsSureWithoutTop] = gSuitsSureWithoutTop[k70];
        f[kCardFieldLedSuitSureTricks] = led == kNone ? 0 : gSureTricksPlain[k90][led];
        f[kCardFieldSuitsTopWithNext] = gSuitsTopWithNext[k70];
        f[kCardFieldSuitsTopMaybeNext] = gSuitsTopMaybeNext[k70];
        f[kCardFieldSuitsTopMaybeNextPartner] = gSuitsTopMaybeNextPartner[k70];
        f[kCardFieldOpponentSureTricks] = gOppSureTricksAll[k90];
    }
}

}  // namespace

// Passing kNone as exceptSuit leaves no suit out.
int CountCashNotClean(int exceptSuit, int singletonsOnly)
{
    int count = 0;
    for (int i = 0; i < gCandidateCount; ++i) {
        const CandidateCard& r = Record(i);
        if (F(r, kCardFieldCardSuit) == exceptSuit || !F(r, kCardFieldCashNotClean, k90)) continue;
        if (singletonsOnly && F(r, kCardFieldSuitCount) != 1) continue;
        ++count;
    }
    return count;
}

// The copy must stay last because it hands out the values the other steps produce, and the reset
// first because they accumulate.
void BuildLegalCardCounts()
{
    ResetLegalCounts();
    for (int i = 0; i < gCandidateCount; ++i)
        if (F(Record(i), kCardFieldLegal)) CountLegalRecord(Record(i));
    gCashNotCleanCount = CountCashNotClean(kNone);
    gCashNotCleanPlainCount = CountCashNotClean(gTrump);
    SumMasterRuns();
    gNextOpponentRuffCode = NextOpponentRuffCode();
    CountLoserSuits();
    SumWinnersPoints();
    CopyLegalCounts();
}

// The partner counts come first since they set the caps on sure tricks, which in turn give the
// losers that SetPlanFlags reads.
void BuildHandPlan()
{
    CountPartnerAbove();
    SumCappedSureTricks();
    CountLosers();
    SetPlanFlags();
    CountTricksToConcede();
    CopyHandPlan();
}

// Marks the cards the partner surely covers at 70% as possible signals, unless the hand as a whole
// gives no room for one.
void BuildSignalDiscardFlags()
{
    // No signal if at most one legal plain card lies beyond the master runs (runs of 3 with 4 such
    // cards: 3 + 1 >= 4), if there is neither a trump nor a suit with doubtful cashing, or if the
    // partner surely covers two cards or more.
    const bool none = gMasterRunSum + 1 >= gLegalPlainCardCount || (gOwnTrumpCount == 0 && gCashNotCleanCount == 0) ||
                      gCardsPartnerSurelyAbove >= 2;
    for (int i = 0; i < gCandidateCount; ++i) {
        int* f = gCandidateCards[i].field;
        f[kCardFieldSignalDiscardCandidate] = !none && f[kCardFieldPartnerSurelyAbove + k70] ? 1 : 0;
    }
}
