/*
 * Picks a plain-suit lead by trying ordered conditions, each of which runs a card rule script when
 * the facts it reads allow it. The tempo, main and play-out leads are tables of rows handed to
 * RunRuleRows, while the partner-suit and exit leads loop over the certainty levels. Control
 * passes through the shared selection: a script may leave one, and the steps that test
 * HasSelection then stand back. The candidates' fields Param202 and Param204 are shared too, so a
 * row writes them just before a script that is run with different values.
 */
#include "ai/play/plain_lead_rules.h"

#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/auction_queries.h"
#include "ai/play/candidate_aggregate_features.h"
#include "ai/play/card_choice.h"
#include "ai/play/endgame_features.h"
#include "ai/play/lead_rules.h"
#include "ai/play/play_out_features.h"
#include "ai/play/rule_list_support.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/play/trump_control_features.h"
#include "ai/play/trump_keeping_features.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/play_situation.h"
#include "ai/vision/point_estimates.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/suit_tricks.h"
#include "ai/vision/trick_prediction.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "rules/rule_scripts.h"

namespace {

// The loops below move between levels with ++ and --, so the three must stay consecutive and
// ascending.
constexpr int k70 = kLevel70, k90 = kLevel90, k100 = kLevel100;
constexpr int kReasonRuffBeforeDrawing = 2, kReasonPartnerRuffs = 6;

// The index is the distance from the start of gCandidateCards, so the pointer must point into that
// array. A null result becomes -1, which callers test before they read a field.
int IndexOf(const CandidateCard* card) { return card == nullptr ? -1 : static_cast<int>(card - gCandidateCards); }
int FieldOf(int index, int field, int level) { return GetCandidateFeature(index, field, level); }
int FirstWithOutlookPlainTeamWins(int level, int value)
{
    return IndexOf(FindCandidateByFeature(kCardFieldOutlookPlainTeamWins, level, value));
}

// ---- The end play for the last trick ----

bool SingleTrumpCoversNeed(int level, int w)
{
    if (gOwnTrumpCount != 1 || gOppTeamMaxTrumps[level] >= 2) return false;
    if (FieldOf(w, kCardFieldIsTrump, level) != 0 || FieldOf(w, kCardFieldOutlookTeamWins, level) == 1) return false;
    const int trump = IndexOf(FindCandidateByFeature(kCardFieldIsTrump, level, 1));
    if (trump < 0) return false;
    // The trump's points plus 10 must reach the need. A trump worth 14 covers a need of 24 but not
    // 25. When it does, LastTrickEndPlay gives up the end play.
    return kCardPoints[FieldOf(trump, kCardFieldCardSlot, level)] + 10 >= gTeamNeedAfterTrick;
}

// Tells whether the waiting winner w brings enough points, alone or, in trick position 1 only,
// together with the partner's sure high cards in its suit. The first test uses the need after the
// trick, the second gTeamNeed. LastTrickEndPlay uses the answer to choose which players must be
// void, and at which level.
bool MasterCoversNeed(int level, int w)
{
    const int points = FieldOf(w, kCardFieldPoints, level);
    if (points >= gTeamNeedAfterTrick) return true;
    if (gTrickPosition != 1) return false;
    const int suit = FieldOf(w, kCardFieldCardSuit, level);
    return points + GetSureHighCardPoints(kViewOwn, level, gCurrentPartner, suit) >= gTeamNeed;
}

// The loser x that the player gives up while his winner w waits; fills the
// list of the trick's possible winners for x. False when the shape does not fit.
bool ListWinnersBehindLoser(int level, int& x)
{
    const int w = FirstWithOutlookPlainTeamWins(level, 1);
    x = FirstWithOutlookPlainTeamWins(level, 0);
    // The two indices are checked before any field is read. On false, x may be -1 and the winner
    // list has not been filled, so callers return at once without using either.
    if (w < 0 || x < 0 || FieldOf(w, kCardFieldTopOwnRun, level) >= 2) return false;
    if (gHandCount >= 3 && FieldOf(w, kCardFieldOppMaxOfMins, level) < 3) return false;
    // While the opponents may still hold a trump, only a trump is accepted as the loser.
    if (gOppTeamMaxTrumps[level] >= 1 && FieldOf(x, kCardFieldIsTrump, level) == 0) return false;
    // The void tests and IsListedPossibleWinner in the callers work on this list, so it has to be
    // filled for x before they run.
    ListPossibleTrickWinners(x, kViewOwn, level, FieldOf(x, kCardFieldCardSuit, level));
    return true;
}

bool OthersVoidBehindLoser(int level)
{
    int x = -1;
    if (!ListWinnersBehindLoser(level, x)) return false;
    return AreOtherWinnersVoidWithoutSureTrick(level, FieldOf(x, kCardFieldCardSuit, level));
}

bool OpponentsVoidBehindLoser(int level)
{
    int x = -1;
    if (!ListWinnersBehindLoser(level, x)) return false;
    // Here the partner is left out of the void test that follows. He may therefore not be a
    // possible winner while the opponents can reach their target and the team still needs points.
    if (gOpponentsCanReachTarget && gTeamNeed >= 1 && IsListedPossibleWinner(gCurrentPartner)) return false;
    return AreOpponentWinnersVoidWithoutSureTrick(level, FieldOf(x, kCardFieldCardSuit, level));
}

bool LastTrickEndPlay()
{
    if (gOthersHoldOnlyTrumps[k70] || (gOwnTrumpCount == 0 && gPartnerMaxTrumps[k70] > 0)) return false;
    if (gHandCount > 4) return false;
    // Three or four cards qualify only when they offer at most one legal suit; with two cards
    // left, two legal suits are allowed.
    if (gHandCount >= 3 && gLegalSuitCount > 1) return false;
    if (gLoserCount == 0 && (gSuitsPartnerSurelyAbove >= 1 || gLegalSuitCount == 1)) return false;
    const int w = FirstWithOutlookPlainTeamWins(k70, 1);
    if (w < 0 || FieldOf(w, kCardFieldTopOwnRun, k70) > 1 || SingleTrumpCoversNeed(k90, w)) return false;
    // The case chooses how strict the test is. With no need left, all other possible winners are
    // tested at 70%; when the master covers the need, the same test runs at 100%; otherwise only
    // the opponents are tested, at 70%.
    if (gTeamNeed < 1) return OthersVoidBehindLoser(k70);
    if (MasterCoversNeed(k70, w)) return OthersVoidBehindLoser(k100);
    return OpponentsVoidBehindLoser(k70);
}

// ---- Facts of the tempo list ----

bool RuffLeadAllowed()
{
    if (gTrumpControlSelf == 2) return false;
    if (gOthersHoldOnlyTrumps[k70] && gOwnTrumpCount == 0 && gPartnerMaxTrumps[k90] == 0) return false;
    if (gTrumpControlSelf == 0) return true;
    if (gDoubledGameNotDecided && HasPlayerDoubled(gBidsRecorded, gNextPlayer)) return true;
    return IsDefender() || !gTrumpsNotLedYet;
}

bool TryNextOpponentRuff()
{
    if (gOwnTrumpCount > 0 || gPartnerMaxTrumps[k90] > 0) return true;
    // The division rounds down: with five cards the next player may surely hold up to two trumps,
    // with one card none.
    if (gHandCount / 2 >= gNextMinTrumps[k70]) return true;
    if (gPlainSureTricksCapped != 0) return false;
    return gTrumpTempo[k70] > 1;
}

bool PartnerCanRuffBack()
{
    if (gPartnerMaxTrumps[k70] == 0) return false;
    // When no trump is sure, the partner counts as able to ruff only if he has played fewer than
    // two trumps.
    if (gPartnerMinTrumps[k70] < 1) return gPlayedCountBySuit[gCurrentPartner][gTrump] < 2;
    return !gPartnerHoldsTopTrump;
}

bool OppTrumpAbovePartnerLowest()
{
    if (gPartnerHoldsTopTrump || gPartnerMaxTrumps[k70] == 0) return false;
    const int slot = GetLowestPossibleSlot(GetVisionRow(kViewOwn, k70, gTrump), gCurrentPartner, 0);
    return CountTeamPossibleAbove(kViewOwn, k70, gNextPlayer, gTrump, slot) >= 1;
}

bool NextRuffDeniesLastTrick(int level)
{
    if (gHandCount > 2 || gOwnTrumpCount != 0 || gOpponentsCanReachTarget || gOpponentNeed <= 0) return false;
    if (gOppTeamMaxTrumps[level] != 1 || gNextMinTrumps[level] != 1 || gOppSureTricks[level][gTrump] != 1)
        return false;
    const int floorSlot = gOppTrumpFloorSlot[level];
    // A floor slot outside 0 to 9 has no entry in kCardPoints and counts as 0 points.
    const int floorPoints = floorSlot >= 0 && floorSlot < 10 ? kCardPoints[floorSlot] : 0;
    const int e = floorPoints + gLowestPlainPoints + gPartnerLowestPoints + 3;
    // The opponents' need must lie above e but no more than 10 above it. With floor points 3, own
    // lowest 0 and partner's lowest 2, e is 8, so needs from 9 to 18 qualify.
    return e < gOpponentNeed && gOpponentNeed <= e + 10;
}

// ---- The tempo list ----

void TempoLastTrickEndPlay()
{
    if (IsCardStrategyAtLeast(2) && LastTrickEndPlay()) RunCardRuleScript(kLeadScript01, k90);
}

void TempoMasterDespiteRuff()
{
    if (!IsCardStrategyAtLeast(2) || gHandCount != 2 || gLegalUndecidedPlainWin != 2) return;
    if (CountSureTricksInSuit(kViewOwn, k90, gCurrentPlayer, gTrump, 0) == 1) RunCardRuleScript(kLeadScript02, k70);
}

void TempoLoserForPartnerRuff()
{
    if (gNoTrumpDrawReason != kReasonRuffBeforeDrawing) return;
    if (gOppTeamMaxTrumps[k70] < 1 && gLegalPlainSelfWinsPlain != 0) return;
    RunCardRuleScript(kLeadScript03, k70);
}

void TempoBackToPartnerLead()
{
    if (!IsDefender() || gPartnerFreshLeadSuit == kNone || !PartnerCanRuffBack()) return;
    if (GetProbableMinCount(kViewOwn, k70, gCurrentPartner, gPartnerFreshLeadSuit, 1) == 0)
        RunCardRuleScript(kLeadScript04, k70);
}

void TempoTowardsPossibleRuff()
{
    if (IsTakerPartnerSelf() || gHandCount < 3 || !OppTrumpAbovePartnerLowest()) return;
    if (gTrumpControlSelf == 0 || (gTrumpControlSelf == 1 && gLegalPlainSelfWinsPlain == 0))
        RunCardRuleScript(kLeadScript05, k70);
}

void TempoMakeOpponentRuff()
{
    if (!RuffLeadAllowed() || gOpponentsCanReachTarget) return;
    if (TryNextOpponentRuff()) RunCardRuleScript(kLeadScript06, k70);
    if (HasSelection()) return;
    // Script 7 needs more cards in hand than the partner's sure trumps. Otherwise script 8 is
    // tried, from card strategy 2 up.
    if (gHandCount > gPartnerMinTrumps[k70]) RunCardRuleScript(kLeadScript07, k70);
    else if (IsCardStrategyAtLeast(2)) RunCardRuleScript(kLeadScript08, k70);
}

void TempoNextRuffForLastTrick()
{
    if (NextRuffDeniesLastTrick(k70)) RunCardRuleScript(kLeadScript09, k70);
}

void TempoMasterLeads()
{
    if (gLegalPlainWinNoPartner == 0 && gHandCount > 2) RunCardRuleScript(kLeadScript10, k90);
    if (!HasSelection()) RunCardRuleScript(kLeadScript11, k90);
}

constexpr RuleRow kTempoRows[] = {
    TempoLastTrickEndPlay, TempoMasterDespiteRuff, TempoLoserForPartnerRuff, TempoBackToPartnerLead,
    TempoTowardsPossibleRuff, TempoMakeOpponentRuff, TempoNextRuffForLastTrick, TempoMasterLeads,
};

// ---- Facts of the main plain-suit list ----

bool PartnerTopsInTwoSuits()
{
    int a = 0, b = 0;
    for (int suit = 0; suit < 4; ++suit) {
        if (suit == gTrump) continue;
        a += gTopWithPartner[k100][suit] ? 1 : 0;
        b += gTopWithPartner[k100][suit] || gTopWithPartner[k90][suit] ? 1 : 0;
    }
    // Two suits topped at 100% settle the question. Failing that, two suits must be topped at 90%
    // or better, and each one topped at 90% must pass the loop below: at least three cards still
    // in the hands, and a card there still possible for the player in the common view.
    if (a == 2) return true;
    if (b < 2) return false;
    for (int suit = 0; suit < 4; ++suit) {
        if (suit == gTrump || !gTopWithPartner[k90][suit]) continue;
        if (gSuitCardsInHands[suit] < 3 || gVisionMaxCount[kViewCommon][k90][gCurrentPlayer][suit] == 0) return false;
    }
    return true;
}

bool AvoidSqueezingPartner()
{
    return IsCardStrategyAtLeast(2) && gHandCount < 3 && gTrumpsInHands < 1 && gMasterRunSumPartnerVoid != 0 &&
           PartnerTopsInTwoSuits();
}

bool EstablishWithoutPartner()
{
    if (gSuitsPartnerSurelyAbove == 0) return true;
    // Although the partner is surely above in some suit, the lead is still accepted under these
    // tests: strategy 3, fewer than two own trumps, no sure partner trump, a target of at least
    // 31, no promised ace or ten left with him, and at least two losers beside exactly one plain
    // sure trick.
    if (!IsCardStrategyAtLeast(3) || gOwnTrumpCount >= 2 || gPartnerMinTrumps[k90] >= 1 || gTeamTarget < 31)
        return false;
    if (gPromisedAcesLeft[k90][gCurrentPartner] != 0 || gPromisedTensLeft[k90][gCurrentPartner] != 0) return false;
    return gLoserCount >= 2 && gPlainSureTricksCapped == 1;
}

bool OwnTrumpsControl()
{
    if (gOwnTrumpCount == 0) return false;
    if (gOppTeamMaxTrumps[k70] == 0) return true;
    return gOppTeamMaxTrumps[k70] == 1 && gSuitsWithSure[k70] == 2;
}

bool PartnerMayEstablish()
{
    if (IsDefender() || gSuitsWithSureHeld[k70] < 2 || gOppTeamMaxTrumps[k70] >= 1) return false;
    if (IsTakerSelf() && gLoserCount >= 4) return false;
    // At least four cards must remain after the partner's sure trumps are taken off: six cards
    // against two trumps pass, six against three do not.
    return gHandCount - gPartnerMinTrumps[k90] >= 4;
}

bool MastersAndTrumpsFillHand()
{
    if (!IsCardStrategyAtLeast(2) || gOppTeamMaxTrumps[k90] == 0) return false;
    const int trumps = IsSuitContract() ? gOwnTrumpCount : 0;
    // Own trumps, plain sure tricks and the partner's sure trumps are added up. With five cards, 2
    // + 2 + 1 fills the hand, and MainMasterSuitWithControl then runs script 28 instead of 29.
    return trumps + gPlainSureTricksCapped + gPartnerMinTrumps[k90] >= gHandCount;
}

// Main row 6, also the first row of the play-out list.
bool CashBeforeLosingLead()
{
    if (!IsCardStrategyAtLeast(2) || gOppTeamMaxTrumps[k70] != 0) return false;
    if (!gSpareCardsAfterTrumps && gOpponentsCanReachTarget) return false;
    if (gMasterRunSumNoneOut != 0) return false;
    if (gOwnTrumpCount < 1 && !gAllPlainSure[k90]) return false;
    return !(gSuitsPartnerSurelyAbove != 0 && !gPartnerPromisedNoTens);
}

bool LastOtherLeadWasPartnersAfterTrumps()
{
    const int step = gLastLeadByOtherStep;
    // The step is checked against both ends of the history before it is used as an index. It must
    // also come after the last trump lead.
    if (step < 0 || step <= gLastTrumpLeadStep || step >= kPlayStepCount) return false;
    return gPlayHistory[step].player == gCurrentPartner;
}

// The number of losers is the caller's choice: MainSmallForLastTrick asks with 2 and
// MainBackToPartnerForLastTrick with 1. The other conditions are common to both rows.
bool LastTrumpWithOneLoser(int losers)
{
    return IsCardStrategyAtLeast(2) && IsSuitContract() && gOppTeamMaxTrumps[k70] == 0 && gOwnTrumpCount == 1 &&
           gPartnerMaxTrumps[k70] == 0 && gLoserCount == losers;
}

// ---- The main plain-suit list ----

void MainSqueezeWithMasters()
{
    if (LastTrumpsWithPlayer()) RunCardRuleScript(kLeadScript12, k90);
}

void MainMasterForTheDeal()
{
    if (gTeamHoldsTopTrump || gTeamNeedAfterTrick <= 0 || gSuitsSureOrTopTwo[k100] >= gPlainSuitTotal) return;
    // Leaves the field to the end play, whose own row comes later in the table. That row also asks
    // for card strategy 2, so below it neither row runs a script here.
    if (LastTrickEndPlay()) return;
    // The first run only asks whether one sure winner brings the points still
    // needed; the second chooses among all sure winners by the rule's keys.
    SetFieldInAllCandidates(kCardFieldParam202, gTeamNeedAfterTrick);
    RunCardRuleScript(kLeadScript13, k90);
    if (!HasSelection()) return;
    SetFieldInAllCandidates(kCardFieldParam202, 0);
    RunCardRuleScript(kLeadScript13, k90);
}

void MainNoSqueezeOfPartner()
{
    if (AvoidSqueezingPartner()) RunCardRuleScript(kLeadScript14, k90);
}

void MainLastTrickEndPlay()
{
    if (IsCardStrategyAtLeast(2) && LastTrickEndPlay()) RunCardRuleScript(kLeadScript01, k90);
}

void MainSmallForLastTrick()
{
    if (LastTrumpWithOneLoser(2) && gSuitsPartnerSurelyAbove == 0) RunCardRuleScript(kLeadScript15, k70);
}

void MainSmallOnLostTrick()
{
    if (CashBeforeLosingLead()) RunCardRuleScript(kLeadScript16, k70);
}

void MainBackToPartnerForLastTrick()
{
    if (LastTrumpWithOneLoser(1) && gSuitsPartnerSurelyAbove90 >= 1 && LastOtherLeadWasPartnersAfterTrumps())
        RunCardRuleScript(kLeadScript17, k70);
}

void MainAnswerTrumpRequest()
{
    if (gHighContract && gTakerAskedTrumps && IsTakerPartnerSelf()) RunCardRuleScript(kLeadScript18, k90);
}

void MainUnblockTowardsPartner()
{
    // With five cards, a master run sum of 2 and one sure partner trump, 3 is below 4 and the
    // script runs; a run sum of 3 makes it 4 and the row stays out.
    if (gOppTeamMaxTrumps[k90] == 0 && gMasterRunSum + gPartnerMinTrumps[k90] < gHandCount - 1)
        RunCardRuleScript(kLeadScript19, k90);
}

void MainEstablishAlone()
{
    if (IsCardStrategyAtLeast(1) && gPlayOutNow && !gOpponentsCanReachTarget && EstablishWithoutPartner() &&
        OwnTrumpsControl())
        RunCardRuleScript(kLeadScript20, k90);
}

void MainEstablishByRuff()
{
    // A high contract asks for certainty about the trumps, other contracts accept 70%. The same
    // level must serve the opponents' trumps, the partner's trumps and the tempo, so that the
    // tests describe one picture of the deal.
    const int level = gHighContract ? k100 : k70;
    if (!IsCardStrategyAtLeast(2) || gOppTeamMaxTrumps[level] != 0 || gPartnerMinTrumps[level] < 1) return;
    if (gLoserCount100 < 1 || gTrumpTempo[level] <= gPlainSureTricksPlain100) return;
    if (gPartnerMinTrumps[level] + gOwnTrumpCount < 2) return;
    if (gOwnTrumpCount < 1 && gSuitsSureTopPartnerShort < 1) return;
    RunCardRuleScript(kLeadScript21, k90);
}

void MainUnblockWithTempo()
{
    if (!IsCardStrategyAtLeast(2) || gTrumpTempo[k70] < 3) return;
    if (gSuitsSureTopPartnerShort < 1 && gOwnTrumpCount < 1) return;
    // Script 22 serves as a veto: when its test succeeds, script 23 is not run.
    if (TestCardRuleScript(kLeadScript22, k70)) return;
    RunCardRuleScriptFromLevel(kLeadScript23, k100, k90);
}

void MainMasterKeepingPartnerTricks()
{
    if (!IsCardStrategyAtLeast(2) || gTrumpControlSelf == 0 || gSuitsPartnerMayBeAbove < 1) return;
    RunCardRuleScript(kLeadScript24, k70);
    if (HasSelection() || !PartnerMayEstablish()) return;
    // Script 25 runs with 0 here and with 1 in MainTowardsPartnerTricks. The write is needed
    // because MainMasterForTheDeal leaves the points needed in this field when its first run
    // selects nothing.
    SetFieldInAllCandidates(kCardFieldParam202, 0);
    RunCardRuleScript(kLeadScript25, k70);
}

void MainNoBlockTowardsPartner()
{
    if (!IsCardStrategyAtLeast(2) || gOwnTrumpCount != 0 || gTrumpTempo[k70] < 3 || gOppTeamMaxTrumps[k90] != 0) return;
    const bool winnersSuffice = gTeamNeed > 0 && gOwnWinnersEstimate >= gTeamNeed;
    // When the estimated own winners already cover a positive need, the script has to find its
    // card at 90% instead of 70%.
    RunCardRuleScript(kLeadScript26, winnersSuffice ? k90 : k70);
}

void MainTowardsPartnerTricks()
{
    if (!IsCardStrategyAtLeast(3) || gLoserCountPlain90 < 1 || gSuitsPartnerSurelyAbove90 != 1) return;
    if (gPartnerMinTrumps[k90] != 0) return;
    RunCardRuleScript(kLeadScript27, k90);
    if (!HasSelection() || !PartnerMayEstablish()) return;
    // The master lead replaces the lead towards the partner only when it selects.
    SetFieldInAllCandidates(kCardFieldParam202, 1);
    RunCardRuleScript(kLeadScript25, k70);
    // Running script 25 may leave no selection even though script 27 had made one, so script 27 is
    // run again to bring its lead back.
    if (!HasSelection()) RunCardRuleScript(kLeadScript27, k90);
}

void MainMasterSuitWithControl()
{
    if (gTrumpControlSelf == 0) return;
    RunCardRuleScriptAllLevels(MastersAndTrumpsFillHand() ? kLeadScript28 : kLeadScript29);
}

void MainMasterSuitWithoutControl()
{
    if (gTrumpControlSelf == 0) RunCardRuleScriptAllLevels(kLeadScript30);
}

// No row here tests for an earlier selection before its first script, so the table order sets the
// priority. Narrow end-game cases come first, and the two general master-suit rows, split by
// whether gTrumpControlSelf is 0, close the list.
constexpr RuleRow kMainRows[] = {
    MainSqueezeWithMasters,   MainMasterForTheDeal,         MainNoSqueezeOfPartner,   MainLastTrickEndPlay,
    MainSmallForLastTrick,    MainSmallOnLostTrick,         MainBackToPartnerForLastTrick, MainAnswerTrumpRequest,
    MainUnblockTowardsPartner, MainEstablishAlone,          MainEstablishByRuff,      MainUnblockWithTempo,
    MainMasterKeepingPartnerTricks, MainNoBlockTowardsPartner, MainTowardsPartnerTricks, MainMasterSuitWithControl,
    MainMasterSuitWithoutControl,
};

// ---- Leads towards the partner ----

bool PartnerRuffLeadSafe()
{
    if (!gOpponentsCanReachTarget) return true;
    const int p = gPartnerMinTrumps[k70];
    // With one own trump and at most two with the opponents, the partner's sure trumps may be one
    // or three; two is refused.
    return p <= gOwnTrumpCount || p > gOppTeamMaxTrumps[k70];
}

bool PossibleMasterLeadAllowed()
{
    if (!IsCardStrategyAtLeast(1)) return false;
    if (!IsSuitContract()) return true;
    if (gPartnerHoldsTopTrump && gOppTeamMaxTrumps[k90] == 0) return false;
    // Only a partner limited to exactly one trump needs the further test that gSureTricks shows no
    // trump trick.
    if (gPartnerMaxTrumps[k70] == 0 || gPartnerMaxTrumps[k70] >= 2) return true;
    return gSureTricks[k70][gTrump] == 0;
}

// ---- The play-out list ----

bool RefusalLeadDue()
{
    if (gPartnerRefusalDue) return true;
    if (!IsTakerSelf() || gRefuseSuitCount == 0) return false;
    return gSuitsSureOrTopOne[k70] >= gLiveSuitTotal || gSuitsPartnerSurelyAbove90 == 0;
}

bool PlainLongTricksPending()
{
    if (gPlainSureTricks[k90] == gPlainLongTricks[k90]) return false;
    return !(IsTakerSelf() && gPartnerRefusalAnswered);
}

void PlayOutSmallOnLostTrick()
{
    if (CashBeforeLosingLead()) RunCardRuleScript(kLeadScript16, k70);
}

void PlayOutCashMasters() { RunCardRuleScript(kLeadScript41, k90); }
void PlayOutLongMasterSuit() { RunCardRuleScript(kLeadScript42, k90); }

void PlayOutRefusalLead()
{
    if (RefusalLeadDue()) RunCardRuleScript(kLeadScript43, k90);
}

void PlayOutOwnRefusalLead()
{
    if (gOwnSuitRefusalDue) RunCardRuleScript(kLeadScript44, k90);
}

void PlayOutTowardsPartner()
{
    if (gPlainSureTricks[k90] == gPlainLongTricks[k90] || gSuitsSureOrTopTwo[k70] == gPlainSuitTotal) return;
    if (gSuitsSureTopPartnerShort == 0) return;
    // The taker needs a suit where the partner is surely above at 90% and runs script 46; the
    // other players use the plain count and script 45 at 70%.
    if (IsTakerSelf()) {
        if (gSuitsPartnerSurelyAbove90 >= 1) RunCardRuleScript(kLeadScript46, k90);
    } else if (gSuitsPartnerSurelyAbove >= 1) {
        RunCardRuleScript(kLeadScript45, k70);
    }
}

void PlayOutEstablish()
{
    // Tries the stricter-placed value 3 with both scripts before falling back to 2, which only
    // script 47 gets. The field keeps the last value written, so a later script using it must set
    // it again.
    SetFieldInAllCandidates(kCardFieldParam204, 3);
    RunCardRuleScript(kLeadScript47, k90);
    if (!HasSelection()) RunCardRuleScript(kLeadScript48, k90);
    if (HasSelection()) return;
    SetFieldInAllCandidates(kCardFieldParam204, 2);
    RunCardRuleScript(kLeadScript47, k90);
}

void PlayOutEstablishShort() { RunCardRuleScript(kLeadScript49, k90); }
void PlayOutMastersAndMelds() { RunCardRuleScript(kLeadScript50, k90); }

void PlayOutLongTricksPending()
{
    if (!PlainLongTricksPending()) return;
    // Starts at 70% and goes to 90% only if both scripts found nothing, the reverse of the order
    // in RunPartnerSuitLeads.
    for (int level = k70; level <= k90 && !HasSelection(); ++level) {
        RunCardRuleScript(kLeadScript45, level);
        if (!HasSelection()) RunCardRuleScript(kLeadScript51, level);
    }
}

void PlayOutAvoidEstablishingOpponents()
{
    if (gSuitsPartnerSurelyAbove == 0) RunCardRuleScript(kLeadScript52, k70);
}

void PlayOutTowardsPartnerMaster()
{
    if (IsCardStrategyAtLeast(3)) RunCardRuleScript(kLeadScript53, k70);
}

constexpr RuleRow kPlayOutRows[] = {
    PlayOutSmallOnLostTrick, PlayOutCashMasters,     PlayOutLongMasterSuit,   PlayOutRefusalLead,
    PlayOutOwnRefusalLead,   PlayOutTowardsPartner,  PlayOutEstablish,        PlayOutEstablishShort,
    PlayOutMastersAndMelds,  PlayOutLongTricksPending, PlayOutAvoidEstablishingOpponents, PlayOutTowardsPartnerMaster,
};

}  // namespace

void RunTempoLeads() { RunRuleRows(kTempoRows); }

void RunMainPlainLeads()
{
    // Skips the whole main list, not a single row, when trumps are not drawn for this reason and
    // the partner wins some legal lead.
    if (gNoTrumpDrawReason == kReasonPartnerRuffs && gLegalWonByPartner != 0) return;
    RunRuleRows(kMainRows);
}

void RunPartnerSuitLeads()
{
    // Goes from certain to probable, so a lead found at 100% is kept before a weaker level is
    // looked at. Script 32 is tried only at 90%, between scripts 31 and 33, and only when the
    // partner surely wins as many legal leads as there are cards in hand.
    for (int level = k100; level >= k70 && !HasSelection(); --level) {
        RunCardRuleScript(kLeadScript31, level);
        if (!HasSelection() && level == k90 && gLegalPlainSelfWinsPlain == 0 && gLegalSurelyWonByPartner == gHandCount)
            RunCardRuleScript(kLeadScript32, k90);
        if (!HasSelection()) RunCardRuleScript(kLeadScript33, level);
    }
    if (!HasSelection() && IsSuitContract() && PartnerRuffLeadSafe()) RunCardRuleScript(kLeadScript34, k90);
    if (!HasSelection() && PossibleMasterLeadAllowed()) RunCardRuleScriptAllLevels(kLeadScript35);
}

void RunSafeExitLeads()
{
    for (int level = k70; level <= k90 && !HasSelection(); ++level) {
        RunScriptsInTurn({kLeadScript36, kLeadScript37}, level);
        // Widens the limit on the own cards one slot at a time, so script 38 gets the narrowest
        // set first. Slot 2 always runs; a later slot that changes nothing, say 3, may be skipped,
        // and 4 runs again if it adds a card. Script 39 follows when all four limits fail.
        for (int slot = 2; slot <= 5 && !HasSelection(); ++slot) {
            const bool changed = SetOwnCardsUpToSlot(slot);
            if (slot > 2 && !changed && gUnchangedRerunsSkipped) continue;   // the last run again
            RunCardRuleScript(kLeadScript38, level);
        }
        if (!HasSelection()) RunCardRuleScript(kLeadScript39, level);
    }
}

void RunLastResortLead() { RunCardRuleScript(kLeadScript40, k90); }

void RunPlayOutLeads()
{
    if (gPlayOutNow) RunRuleRows(kPlayOutRows);
}
