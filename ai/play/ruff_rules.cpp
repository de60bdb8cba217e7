/*
 * Picks the card of a player whose plain-suit trick calls for, or allows, a trump. Each row is a
 * guard over globals filled before this code runs, followed by one or more scripts that may add
 * cards to the selection. RunRuleRows takes a table in order and stops once something is selected,
 * so a row's place is its priority. RunForcedTrumpRules clears the selection, picks one of two
 * tables by whether a legal card wins, and has the card chosen. RunRuffOrDiscardRules just runs
 * its table, leaving the clearing and the choice to its caller.
 */
#include "ai/play/ruff_rules.h"

#include "ai/play/candidate_aggregate_features.h"
#include "ai/play/card_choice.h"
#include "ai/play/endgame_features.h"
#include "ai/play/rule_list_support.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/play_situation.h"
#include "ai/vision/point_estimates.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"
#include "rules/rule_scripts.h"

namespace {

constexpr int k70 = kLevel70, k90 = kLevel90, k100 = kLevel100;

bool MustUndertrump() { return gRuleMustUndertrump.current != 0; }
bool HoldsOnlyTrumps() { return gOwnTrumpCount == gHandCount; }
// At position 1 or 2 the partner has not played yet, so some legal play leaves the trick surely to
// a card still in his hand.
bool PartnerEarlySureWinner() { return gLegalSurelyWonByPartner > 0 && gTrickPosition <= 2; }
// The last argument is 1 here, while gNextMinTrumps was filled with 0, so the two minimums may
// differ and are not interchangeable.
int ProbableNextMinTrumps() { return GetProbableMinCount(kViewOwn, k70, gNextPlayer, gTrump, 1); }

// ---- Named facts of the guards ----

bool NextHoldsOnlyTrumps() { return gNextMinTrumps[k90] == gHandCount; }

bool LastTwoWithTopTrump()
{
    return gSelfHoldsTopTrump && gLastTwoCardsSafe && gHandCount == 2 && gPartnerMaxTrumps[k70] == 0 &&
           gOppTeamMaxTrumps[k70] > 1;
}

// Compares the previous player's highest possible trump with this player's lowest one.
// FirstTrumpField answers 0 without trumps, so the comparison needs a trump in hand;
// CanWinSmallForLastTrick has checked that before calling.
bool NextCannotOvertrump()
{
    if (!MustUndertrump() || MinCountAt(k70, gNextPlayer, gLedSuit) != 0) return false;
    if (MaxCountAt(k70, gNextPlayer, gTrump) != 1) return false;
    const int previousTop = GetHighestPossibleSlot(GetVisionRow(kViewOwn, k70, gTrump), PreviousPlayer());
    return previousTop < FirstTrumpField(kCardFieldCardSlot, k70);
}

bool NextLastTrumpUnderRule()
{
    return MustUndertrump() && gOppTeamMaxTrumps[k70] < 2 && MaxCountAt(k70, gNextPlayer, gLedSuit) == 0 &&
           ProbableNextMinTrumps() == 1;
}

bool LastTrumpAndLoser()
{
    return gOwnTrumpCount == 1 && gOppTeamMaxTrumpsRaw[k70] == 0 && gLoserCountPlain90 == 1;
}

bool OpponentsTricklessShortSuits()
{
    return OtherTeamTrickless() && gPartnerMaxTrumps[k70] != 0 && gSuitsShortOfSure[k70] > 0;
}

bool OvertrumpPays()
{
    // At least two plain cards must be held: with 5 cards and 3 trumps 4 > 3 holds, with 4 trumps
    // 4 > 4 does not.
    if (gTrickPosition == 4) return gHandCount - 1 > gOwnTrumpCount;
    if (NextHoldsOnlyTrumps() || LastTwoWithTopTrump()) return false;
    if (MaxCountAt(k90, gNextPlayer, gLedSuit) == 0 && MinCountAt(k90, gNextPlayer, gTrump) >= 1) return false;
    if (MaxCountAt(k100, gNextPlayer, gTrump) == 0) return false;
    return MinCountAt(k100, gNextPlayer, gLedSuit) == 0;
}

// Two separate reasons count. Either even the cheapest discard would give the opponents the points
// they still need, or the taker's partner sees 10 points or more in the trick and the taker,
// holding the top trump, may have more trumps than he has.
bool RuffForPoints()
{
    if (gTeamNeedAfterTrick > 0 && gLowestPlainPoints >= gOpponentNeedAfterTrick) return true;
    return IsTakerPartnerSelf() && TrickPointsSoFar() >= 10 && gPartnerHoldsTopTrump &&
           gPartnerMaxTrumps[k70] > gOwnTrumpCount;
}

// The last test weighs trumps against losers: 2 own trumps and at least 1 with the partner cover 2
// losers (3 > 2) but not 3.
bool NextVoidWithTrumps()
{
    if (NextHoldsOnlyTrumps() || LastTwoWithTopTrump()) return false;
    return MinCountAt(k70, gNextPlayer, gLedSuit) == 0 && ProbableNextMinTrumps() >= 1 &&
           gOwnTrumpCount + gPartnerMinTrumps[k70] > gLoserCount;
}

// True when the need lies above the dearest trump plus gTrickPointsFor, yet within 10 of that
// trump alone. With a 14-point trump and 3 points in the trick, needs of 18 to 24 qualify; once
// the trick counts 10 or more, none does.
bool LastTricksForPoints()
{
    if (gHandCount >= 3 || !gSelfHoldsTopTrump || gHighContract) return false;
    if (MaxCountAt(k70, gNextPlayer, gTrump) == MaxCountAt(k100, gNextPlayer, gTrump)) return false;
    return gHighestTrumpPoints + gTrickPointsFor < gTeamNeed && gTeamNeed <= gHighestTrumpPoints + 10;
}

// With no loser, either the longer own trump holding or a partner minimum that matches the
// opponents' maximum is enough: own 3 against 2 passes, and so does own 1 against 1 when the
// partner has at least 1. With losers, or when both fail, only the last two cards can still
// qualify.
bool TrumpCountDominates()
{
    const int m = gOppTeamMaxTrumpsRefined[k70];
    if (gLoserCount90 == 0 &&
        ((gOwnTrumpCount >= 2 && m < gOwnTrumpCount) || (1 <= m && m <= gPartnerMinTrumps[k70])))
        return true;
    if (gHandCount > 2) return false;
    if (gOppTeamMaxTrumps[k70] == 1 && gPartnerMinTrumps[k70] == 1) return true;
    return gOppTeamMaxTrumps[k70] == 2 && gNextPartnerMaxTrumps[k70] == 0 && gNextMaxLed[k70] == 0 &&
           gPartnerMaxTrumps[k70] >= 1 && !IsTrickWonByTrump() && gLegalWonBySelf == 0;
}

// Asks for a margin of two: 4 trumps against a maximum of 2 pass (3 < 4), 3 against 2 do not.
bool TrumpsBeyondOpponents() { return gLoserCount100 == 0 && gOppTeamMaxTrumps[k70] + 1 < gOwnTrumpCount; }

// ---- Cannot-win trump list ----

void CannotWinHighRuff()
{
    if (IsCardStrategyAtLeast(2)) RunCardRuleScript(kRuffScript01, k90);
}

void CannotWinCheapRuff() { RunCardRuleScript(kRuffScript02, k90); }

// ---- Can-win trump list ----

void CanWinSmallForLastTrick()
{
    if (!IsCardStrategyAtLeast(2) || gLegalSuitCount != 1 || !HoldsOnlyTrumps()) return;
    if (!gSelfHoldsTopTrump || gLegalWon != 1) return;
    // With three or more cards the next player must hold only trumps as well. With fewer, the rule
    // gives way just when the field is below 2 and NextCannotOvertrump holds.
    if (gHandCount >= 3) {
        if (!NextHoldsOnlyTrumps()) return;
    } else if (FirstRowField(kCardFieldHigherOppPossible, k70) < 2 && NextCannotOvertrump()) {
        return;
    }
    RunCardRuleScript(kRuffScript03, k90);
}

void CanWinTrumpEndgame()
{
    if (gTrumpEndgame[k70]) RunCardRuleScript(kRuffScript04, k90);
}

void CanWinOnlyTrumps()
{
    if (gLegalSuitCount == 1 && HoldsOnlyTrumps()) RunCardRuleScript(kRuffScript05, k90);
}

void CanWinThreeTrumpsMaster()
{
    if (gLegalSuitCount != 1 || !HoldsOnlyTrumps() || gHandCount != 3 || !gSelfHoldsTopTrump) return;
    if (gOpponentsCanReachTarget || gSureTricks[k70][gTrump] >= 3) return;
    RunCardRuleScript(kRuffScript06, k90);
}

void CanWinMasterUnderRule()
{
    // One opposing trump is left and the next player's partner is estimated to have none, which
    // puts it with the next player; the undertrump option can then draw it even when he cannot
    // win.
    if (!gSelfHoldsTopTrump || !MustUndertrump() || gOppTeamMaxTrumps[k100] != 1) return;
    if (gNextPartnerMaxTrumps[k90] != 0 || gLegalWon != 1 || gLegalUndecidedTrumpWin <= 0) return;
    if (NextHoldsOnlyTrumps() || LastTwoWithTopTrump()) return;
    RunCardRuleScript(kRuffScript07, k90);
}

void CanWinBesidePartner()
{
    if (PartnerEarlySureWinner() && TopTrumpField(kCardFieldHigherOppPossible, k90) == 0)
        RunCardRuleScript(kRuffScript08, k90);
}

void CanWinInTurn()
{
    // CanWinBesidePartner has already handled this case when the field is 0, so if script 08
    // selected nothing there, the card choice is reached with an empty selection.
    if (PartnerEarlySureWinner() && TopTrumpField(kCardFieldHigherOppPossible, k90) < 1) return;
    RunScriptsInTurn({kRuffScript09, kRuffScript10, kRuffScript11, kRuffScript12, kRuffScript13}, k90);
    if (!HasSelection()) RunCardRuleScript(kRuffScript14, k70);
}

// ---- Ruff-or-discard list ----

void LockedEndgameHighCard()
{
    if (gEndgameLocked[k70] && gLegalWonByPartner >= 1) RunCardRuleScript(kRuffScript15, k90);
}

void LastTrumpAmongTrumps()
{
    if (gLegalPlainCardCount <= 0 || gOwnTrumpCount != 1 || !gOthersHoldOnlyTrumps[k70]) return;
    if (!gSelfHoldsTopTrump || gPartnerHoldsTopTrump || gOppTopTrumpDecides || gLegalLostOther != 0) return;
    RunCardRuleScript(kRuffScript15, k90);
}

void LastTwoBehindPartner()
{
    if (!IsCardStrategyAtLeast(2) || gTrickPosition < 3 || gHandCount != 2 || gOwnTrumpCount != 1) return;
    if (gLegalSurelyWonByPartner <= 0 || gTrumpTempo[k100] != 0 || gOppTeamMaxTrumps[k100] <= 0) return;
    if (gSelfHoldsTopTrump) return;
    RunCardRuleScript(kRuffScript16, k90);
}

void LosingRuffForFewPoints()
{
    if (!IsCardStrategyAtLeast(2) || gOwnTrumpCount <= 1 || gLegalWon != 0) return;
    if (gOppTeamMaxTrumps[k90] != 1 || IsTrickWonByTrump()) return;
    // Every plain card must be a sure trick: with 5 cards and 3 trumps, 2 sure plain tricks are
    // needed.
    if (gHandCount - gOwnTrumpCount > gPlainSureTricksPlain90) return;
    RunCardRuleScript(kRuffScript17, k90);
}

void KeepTrumpForLastTrick()
{
    if (!IsCardStrategyAtLeast(2) || !gSelfHoldsTopTrump) return;
    if ((gHighContract && OtherTeamTrickless()) || IsTrickWonByTrump() || gLegalWonByPartner != 0) return;
    if (!gLastTwoCardsSafe && !LastTrumpAndLoser()) return;
    if (gHoldsAllTrumps) {
        if (gLoserCount <= 0) return;
    } else if (FirstTrumpField(kCardFieldTopPartnerTouching, k70) != 0 || NextLastTrumpUnderRule()) {
        return;
    }
    RunCardRuleScript(kRuffScript18, k90);
}

void DiscardOnPoorTrick()
{
    if (!IsCardStrategyAtLeast(2) || gPartnerTrumpsOnly[k70] || gHandCount < 3) return;
    if (gLegalWonByPartner != 0 || gPlainSureTricksCapped != 0 || gLoserCount <= 0) return;
    if (OpponentsTricklessShortSuits() || EstimateTrickPointsHigh(gLedSuit, gTrickPosition) >= 10) return;
    if (gLoserCount != 1 && gOwnTrumpCount != 1) return;
    RunCardRuleScript(kRuffScript19, k90);
}

void DiscardKeepingMasterTrump()
{
    // Same script as DiscardOnPoorTrick, reached when that row selected nothing; here the single
    // trump must be the top one and the trick must hold under 10 points so far.
    if (!IsCardStrategyAtLeast(2) || gHandCount <= 2 || gLegalWonByPartner != 0 || !gSelfHoldsTopTrump) return;
    if (gHighContract || gOwnTrumpCount != 1 || gPlainSureTricksCapped != 0 || gLoserCount <= 0) return;
    if (TrickPointsSoFar() >= 10 || MaxCountAt(k70, gNextPlayer, gLedSuit) < 2) return;
    RunCardRuleScript(kRuffScript19, k90);
}

void RuffPartnerToForceOpponent()
{
    if (!IsCardStrategyAtLeast(2) || gTeamHoldsTopTrump || gLegalPlainPartnerWinsPlain <= 0 || gLegalWon != 0) return;
    if (gLegalLostToRuff < 1 && gLegalUndecidedPlainWin < 1) return;
    RunCardRuleScript(kRuffScript20, k90);
}

void RuffWithNoLoser()
{
    if (!IsCardStrategyAtLeast(2) || !gSelfIsOnlyWinner[k70] || gLoserCountPlain90 != 0) return;
    if (!gSelfHoldsTopTrump || gOwnTrumpCount <= 1 || gOppTeamMaxTrumps[k100] <= 0 || !OvertrumpPays()) return;
    RunCardRuleScript(kRuffScript21, k90);
}

void TakeLeadWhenTrumpsGone()
{
    if (!IsCardStrategyAtLeast(1) || gOppTeamMaxTrumps[k100] != 0) return;
    if (gLoserCount100 != 0 || gLegalPlainPartnerWins100 != 0) return;
    RunCardRuleScript(kRuffScript22, k90);
}

void TakeLeadToRunTheRest()
{
    if (!IsCardStrategyAtLeast(2) || !gSelfHoldsTopTrump || gOwnTrumpCount <= 1 || gLegalWonByPartner <= 0) return;
    if (gOppTeamMaxTrumpsRaw[k100] <= 0 || gLoserCountPlain90 != 0) return;
    RunCardRuleScript(kRuffScript23, k90);
}

void DefenderRuffsPartnerForPoints()
{
    // If the dearest plain card would already bring the team its points, a discard on the
    // partner's trick does the same job and no ruff is needed.
    if (!IsCardStrategyAtLeast(2) || !IsDefender() || gHighestPlainPoints >= gTeamNeedAfterTrick) return;
    if (gHandCount - 1 <= gPlainSureTricks[k90] && gOppTeamMaxTrumps[k90] < 1) return;
    RunCardRuleScript(kRuffScript24, k90);
}

void RuffPartnerHoldingOnlyTrumps()
{
    if (gLegalPlainPartnerWins100 == 0 && gLegalSurelyWonByPartner >= 1) RunCardRuleScript(kRuffScript25, k90);
}

void SaveTrumpFromFork()
{
    if (!gOthersHoldOnlyTrumps[k70] || gTrumpEndgame[k70] || gPartnerTrumpsOnly[k70]) return;
    if (gLegalSurelyWonByPartner >= 1) RunCardRuleScript(kRuffScript26, k70);
}

void RuffAheadOfNextRuff()
{
    if (IsCardStrategyAtLeast(1)) RunCardRuleScript(kRuffScript27, k90);
}

void RuffForTheTrickPoints()
{
    if (gLegalPlainPartnerWinsPlain <= 0 || gLegalWonByPartner != 0 || gLegalWon <= 0) return;
    if (RuffForPoints()) RunCardRuleScript(kRuffScript28, k90);
}

void RuffInTurn()
{
    if (gLegalPlainPartnerWinsPlain != 0 || LastTwoWithTopTrump()) return;
    RunScriptsInTurn({kRuffScript29, kRuffScript30, kRuffScript31}, k90);
    if (!HasSelection()) RunCardRuleScript(kRuffScript32, k70);
}

void LosingRuffKeepingLastTrick()
{
    if (!IsCardStrategyAtLeast(2) || gLegalPlainPartnerWinsPlain <= 0 || gHandCount != 2) return;
    if (gLoserCount != 0 || gOwnTrumpCount != 1 || gLegalWon != 0 || gOppTeamMaxTrumps[k70] != 1) return;
    // With the previous player out of trumps, the one opposing trump must be with the next player.
    if (MaxCountAt(k70, PreviousPlayer(), gTrump) != 0) return;
    const int plain = FirstPlainCandidate();
    if (plain < 0) return;
    if (MinCountAt(k70, gNextPlayer, gCandidateCards[plain].field[kCardFieldCardSuit]) < 1) return;
    RunCardRuleScript(kRuffScript33, k90);
}

void DoubleRuffPlay()
{
    if (!IsCardStrategyAtLeast(2) || gLegalPlainPartnerWinsPlain <= 0 || gLegalSurelyWonByPartner != 0) return;
    if (gLoserCountPlain90b != 0 || gLegalWon <= 0 || gPartnerMinTrumps[k90] <= 0 || !MustUndertrump()) return;
    if (FirstTrumpField(kCardFieldTopPartnerTouching, k90) <= 0) return;
    RunCardRuleScript(kRuffScript34, k90);
}

void RuffBeforeNextRuffs()
{
    if (!IsCardStrategyAtLeast(1) || gLegalPlainPartnerWinsPlain <= 0 || gLegalWonByPartner != 0) return;
    if (gLegalWon <= 0 || OpponentsCanRuffWinner(k70, gCurrentPlayer) || !NextVoidWithTrumps()) return;
    if (LastTricksForPoints()) return;
    RunCardRuleScript(kRuffScript35, k90);
}

void UndertrumpForFewPoints()
{
    if (!IsCardStrategyAtLeast(1) || gLegalPlainCardCount <= 0 || gLegalSurelyWonByPartner != 0) return;
    if (!TrumpCountDominates()) return;
    // A trick already won by a trump needs the top trump or a partner with trumps only. Otherwise,
    // besides a play by which the partner wins at level 100, the cheapest discard must cost 10
    // points or the trumps must outnumber the opponents' by two.
    if (IsTrickWonByTrump()) {
        if (!gSelfHoldsTopTrump && !gPartnerTrumpsOnly[k70]) return;
    } else if (gLegalPlainPartnerWins100 < 1 || (gLowestPlainPoints < 10 && !TrumpsBeyondOpponents())) {
        return;
    }
    RunCardRuleScript(kRuffScript36, k90);
}

void LastTwoUnderPartnerTrumps()
{
    if (!IsCardStrategyAtLeast(1) || gLegalWon != 0 || !gPartnerTrumpsOnly[k70]) return;
    if (!gPartnerHoldsTopTrump || gHandCount != 2 || gHandPoints <= 0) return;
    RunCardRuleScript(kRuffScript37, k90);
}

// The order is the priority among rules whose guards overlap: moving a row can change the card
// played even with each guard untouched.
constexpr RuleRow kRuffOrDiscardRows[] = {
    LockedEndgameHighCard,     LastTrumpAmongTrumps,        LastTwoBehindPartner,
    LosingRuffForFewPoints,    KeepTrumpForLastTrick,       DiscardOnPoorTrick,
    DiscardKeepingMasterTrump, RuffPartnerToForceOpponent,  RuffWithNoLoser,
    TakeLeadWhenTrumpsGone,    TakeLeadToRunTheRest,        DefenderRuffsPartnerForPoints,
    RuffPartnerHoldingOnlyTrumps, SaveTrumpFromFork,        RuffAheadOfNextRuff,
    RuffForTheTrickPoints,     RuffInTurn,                  LosingRuffKeepingLastTrick,
    DoubleRuffPlay,            RuffBeforeNextRuffs,         UndertrumpForFewPoints,
    LastTwoUnderPartnerTrumps,
};

constexpr RuleRow kCannotWinRows[] = {CannotWinHighRuff, CannotWinCheapRuff};

constexpr RuleRow kCanWinRows[] = {
    CanWinSmallForLastTrick, CanWinTrumpEndgame,    CanWinOnlyTrumps, CanWinThreeTrumpsMaster,
    CanWinMasterUnderRule,   CanWinBesidePartner,   CanWinInTurn,
};

}  // namespace

void RunForcedTrumpRules()
{
    // A selection left from an earlier list would keep the first row from running, so it is
    // cleared here.
    gRuleSelCount = 0;
    if (gLegalWon == 0) RunRuleRows(kCannotWinRows);
    else RunRuleRows(kCanWinRows);
    ChooseCardFromSelection();
}

// Any selection already present makes this do nothing, so the caller must clear it first.
void RunRuffOrDiscardRules() { RunRuleRows(kRuffOrDiscardRows); }
