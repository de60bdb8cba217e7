/*
 * Picks a discard by trying rows of card rules in a fixed order until one of them selects
 * something. Each row tests the situation, may write parameters into the candidates, then runs a
 * script; gRuleSelCount, shared by the rows and the scripts, tells whether the search goes on. Who
 * can win the trick and who has the trump control decide which of three lists runs. In the
 * free-choice entry point a ruff is tried before the lists, and the final card is chosen from
 * whatever selection is left.
 */
#include "ai/play/discard_rules.h"

#include <algorithm>

#include "ai/play/candidate_aggregate_features.h"
#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/discard_signal_features.h"
#include "ai/play/discard_signal_rules.h"
#include "ai/play/endgame_features.h"
#include "ai/play/play_facts.h"
#include "ai/play/ruff_rules.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/play/trump_control_features.h"
#include "ai/rules/card_rule_runs.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/vision_table.h"
#include "files/rule_options.h"
#include "rules/rule_scripts.h"

namespace {

using Row = void (*)();

void RunRows(const Row* rows, int count)
{
    // A count that is not zero on entry stops the list before its first row, so the caller must
    // clear it.
    for (int i = 0; i < count && gRuleSelCount == 0; ++i) rows[i]();
}

bool Nothing() { return gRuleSelCount == 0; }

// Outside a suit contract the answer is 0 and gTrump is not used as an index.
int TrumpValue(const int* bySuit) { return IsSuitContract() ? bySuit[gTrump] : 0; }

bool StuckWinnersAllOpponentsWhoPlayed()
{
    // With no stuck winners the loop is skipped and the answer is true, which is why A2 tests
    // gSomeWinnerStuck first.
    for (int i = 0; i < gStuckWinnerCount; ++i) {
        const int p = gStuckWinners[i];
        if (!AreOpponents(p, gCurrentPlayer) || !HasPlayedToCurrentTrick(p)) return false;
    }
    return true;
}

bool HoldsSomeTrumpsBesideOthers()
{
    const int k = gOwnTrumpCount;
    // At least two cards besides the trumps are needed: 2 trumps in a hand of 4 pass (3 < 4), in a
    // hand of 3 they fail (3 < 3).
    return IsSuitContract() && k >= 1 && k + 1 < gHandCount;
}

bool NoTrickNoEntry()
{
    return HasTeamWonNoTrick() && gTeamMinTrumpsAfterTrick[1] < 1 &&
           (gSuitsSureTopPartnerShort == 0 || gOppSureTricksPlain[1] != 0);
}

// The next player, locked in, will have to lead into the player's hand.
bool NextMustLeadIntoPlayer(int level)
{
    if (!IsStrategyAtLeast(2) || gTrumpsInHands != 0 || gHandCount > 2 || gHeldSuitCount < 2 || gTrickPosition == 4)
        return false;
    if (!gEndgameLocked[level] || !gSingleWinnerIsNext[level] || gNextLiveSuits[level] < 2 || gNextMinLed[level] >= 1)
        return false;
    for (int s = 0; s < 4; ++s) {
        // Suits the next player is not certain to hold are passed over. Each suit he does hold
        // must leave the player a possible card in it, or the forced lead would not come into his
        // hand.
        if (gVisionMinCount[kViewOwn][level][gNextPlayer][s] <= 0) continue;
        if (gSuitCardsInHands[s] < 3 || gVisionMaxCount[kViewOwn][level][gCurrentPlayer][s] == 0) return false;
    }
    return true;
}

bool HasUnsureLongSuit()
{
    // The suits matter only at a tempo of exactly 1; with another tempo the answer is true at
    // once.
    if (gTrumpTempo[1] != 1) return true;
    for (int s = 0; s < 4; ++s)
        if (IsPlainSuit(s) && gSuitCardsInHands[s] >= 2 && !gHasSureTrick[1][s]) return true;
    return false;
}

bool PartnerHoldsUnsureSuit(int level)
{
    for (int s = 0; s < 4; ++s)
        if (IsPlainSuit(s) && gPartnerMaxInSuit[level][s] >= 1 && !gHasSureTrick[level][s]) return true;
    return false;
}

bool TrumpTempoBeforeMasters(int level)
{
    return gTrumpTempo[level] < gMasterRunRaw ||
           (gMasterRunRaw >= 3 && gSuitsSureOrTopOne[level] == 3 && gSuitsWithSure[level] == 1);
}

bool SureTricksBeyondTempo(int level)
{
    // With a suit where the partner may be above, or a trump he may hold, the ready-made total is
    // compared. Otherwise the total is rebuilt suit by suit below.
    if (gSuitsPartnerMayBeAbove != 0 || gPartnerMaxTrumps[level] != 0)
        return gPlainSureTricksPlain[level] > gTrumpTempo[level];
    int sum = 0;
    for (int s = 0; s < 4; ++s) {
        if (!IsPlainSuit(s)) continue;
        const int held = gHandSuitCount[gCurrentPlayer][s];
        // A suit counts for no more tricks than the cards held in it: 3 sure tricks with 2 cards
        // add 2. A suit with no card in hand keeps its full figure.
        sum += held > 0 ? std::min(gSureTricksPlain[level][s], held) : gSureTricksPlain[level][s];
    }
    return sum > gTrumpTempo[level];
}

// A discard in a suit without a direct call is dropped while the first suit
// a call could name has one: the signal rows come next.
void DropConflictingCall()
{
    // Both counts are tested before their arrays are read: without a selection there is no first
    // row, and without a candidate the first call suit is kNone, which must not index gCallDirect.
    if (gRuleSelCount == 0 || gCallCandidateCount < 1) return;
    const int suit = gCandidateCards[gRuleSelRows[0]].field[kCardFieldCardSuit];
    if (!gCallDirect[suit] && gCallDirect[gCallCandidateSuits[0]]) gRuleSelCount = 0;
}

// ---- List A: the partner does not win the trick ----

void A1() { if (gAntiSqueezeSignalCount > 0) RunCardRuleScript(kDiscardScript01, 1); }
void A2()
{
    if (gSomeWinnerStuck[0] && !gHighContract && StuckWinnersAllOpponentsWhoPlayed())
        RunCardRuleScript(kDiscardScript02, 0);
}
void A3()
{
    if (IsStrategyAtLeast(2) && gHighContract && !gSelfHoldsTopTrump && IsDefender() && HasTeamWonNoTrick())
        RunCardRuleScript(kDiscardScript03, 1);
}
void A4() { if (NextMustLeadIntoPlayer(1)) RunCardRuleScript(kDiscardScript04, 1); }
void A5()
{
    // Level 0 is used while the opponents may still hold a trump by that level, level 1 once they
    // cannot.
    const int level = gOppTeamMaxTrumps[0] != 0 ? 0 : 1;
    if (gEndgameLocked[level] && !gHighContract) RunCardRuleScript(kDiscardScript02, 0);
}
void A6()
{
    if (IsStrategyAtLeast(2) && IsSuitContract() && !gSomeWinnerStuck[0] && gHandCount == 2 && gTrumpsInHands == 1 &&
        IsLedSuitPlain() && gOppTeamMinTrumps[0] == 1 && IsOpponentTrickMaster())
        RunCardRuleScript(kDiscardScript05, 1);
}
void A7()
{
    if (IsStrategyAtLeast(2) && gHandCount == 2 && gTrumpsInHands == 0 && IsLedSuitPlain() && gWinnersHoldOneSuit &&
        IsPartnerTrickMaster() && gSureTricks[0][gLedSuit] == 0 && gOppSureTricks[2][gLedSuit] < 2 &&
        CanNextPlayerUnderplayMaster() && !IsAllTrumpContract() && !gRuleMustGoHigherInSuit.current)
        RunCardRuleScript(kDiscardScript06, 1);
}
void A8()
{
    if (IsStrategyAtLeast(3) && gTrickPosition == 2 && IsLedSuitPlain() && gHandCount == 2 && gTrumpsInHands == 1 &&
        gNextMinTrumps[1] == 1 && gLegalPlainPartnerWinsPlain > 1 && gLegalWon == 0)
        RunCardRuleScript(kDiscardScript07, 1);
}
void A9()
{
    // Outside a suit contract TrumpValue gives 0, so the long-trick test does not block the row
    // there.
    if (gTrickPosition != 2 || gHandCount != 2 || gPartnerMinTrumps[0] != 2 || gNextMinTrumps[0] != 2 ||
        TrumpValue(gOppLongTricks[0]) >= 2)
        return;
    RunCardRuleScript(kDiscardScript08, 1);
    if (Nothing() && gOthersHoldOnlyTrumps[0]) RunCardRuleScript(kDiscardScript09, 1);
}
void A10() { if (gWinnersHoldOneSuit) RunCardRuleScript(kDiscardScript09, 1); }
void A11()
{
    if (!gSelfIsOnlyWinner[0] || gHandCount < 3 || gLegalPlainSuitCount < 2) return;
    const int limit = CapSlotByOpponentNeed(9);
    // The threshold rises from 2 and stops at the first value that selects a card, so a low
    // threshold is preferred. With a limit of 3 the script runs for 2, then 3; with a limit below
    // 2 it does not run.
    for (int s = 2; s <= limit && Nothing(); ++s) {
        SetParamPointsAD(s, 0);
        RunCardRuleScript(kDiscardScript10, 1);
    }
}
void A12() { if (!gHighContract) RunCardRuleScript(kDiscardScript11, 1); }
void A13()
{
    // One legal suit, or two with trumps among them, leaves at most one plain suit to discard
    // from.
    if (gLegalSuitCount == 1 || (gLegalSuitCount == 2 && gTrumpIsLegal)) RunCardRuleScript(kDiscardScript09, 1);
}
void A14() { if (IsStrategyAtLeast(1) && HoldsSomeTrumpsBesideOthers()) RunCardRuleScript(kDiscardScript12, 1); }
void A15()
{
    if (IsStrategyAtLeast(2) && gHandCount > 2 && gLegalPlainSuitCount > 1 && gHighestPlainPoints > 0)
        RunCardRuleScript(kDiscardScript13, 0);
}
void A16()
{
    if (gCashNotCleanCount != 0) return;
    SetParamPointsAD(gLowestSlotInHand, 0);
    RunCardRuleScript(kDiscardScript14, 1);
}
void A17()
{
    if (gTwoSuiterPlayer == kNoPlayer) return;
    // When the second suit of the two-suiter is known, level 1 strategy is enough. When it is not,
    // the row asks for more: an opposing two-suiter, a contract of some value and extra strength.
    if (gTwoSuiterOtherSuit != kNone) {
        if (IsStrategyAtLeast(1)) RunCardRuleScript(kDiscardScript15, 1);
    } else if (IsStrategyAtLeast(2) && gTwoSuiterTeam == gOtherTeam && IsContractValueAtLeast(16) &&
               gTwoSuiterExtraStrength >= 20) {
        RunCardRuleScript(kDiscardScript03, 1);
    }
}
// Leaves field 49 at the last threshold tried: the next rows read it.
void A18()
{
    const int limit = CapSlotByOpponentNeed(IsAllTrumpContract() ? 7 : 5);
    for (int t = 2; t <= limit && Nothing(); ++t) {
        // The threshold is written even when the run is skipped. The first pass, t = 2, always
        // runs, because no earlier run of this loop can stand for it.
        const bool changed = SetOwnCardsUpToSlot(t);
        if (t > 2 && !changed && gUnchangedRerunsSkipped) continue;   // the last run again
        RunCardRuleScript(kDiscardScript16, 1);
    }
}
void A19()
{
    // The probe's answer is stored inverted for the script below: 0 when the probe selected
    // something, 1 when it did not.
    const int probeSelected = TestCardRuleScript(kDiscardScript17, 1);
    SetFieldInAllCandidates(kCardFieldParam202, probeSelected ? 0 : 1);
    // Whatever the probe left in the count must go, or the loop below would stop before its first
    // pass.
    gRuleSelCount = 0;
    const int base = IsAllTrumpContract() ? 7 : 5;
    const int limit = CapSlotByOpponentNeed(9);
    // Without losers the sweep starts at 2, otherwise at 5; under a limit of 9 that means
    // thresholds 2 to 9 or 5 to 9.
    for (int s = gLoserCount == 0 ? 2 : 5; s <= limit && Nothing(); ++s) {
        SetParamPointsAD(s, base);
        RunCardRuleScript(kDiscardScript18, 1);
    }
}
void A20()
{
    const int level = gHandCount > 2 ? 1 : 0;
    // A team with no trick and no entry ignores the opponents' need and keeps the full range up to
    // 9.
    const int limit = NoTrickNoEntry() ? 9 : CapSlotByOpponentNeed(9);
    SetParamPointsAD(limit, 0);
    RunCardRuleScript(kDiscardScript19, level);
}

// Position is priority: the special cases come before the threshold sweeps of A18 and A19, and
// A20, which has no condition of its own, closes the list.
constexpr Row kListA[] = {A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, A15, A16, A17, A18, A19, A20};

// ---- Rows 1-11, shared by lists B and C: the partner may win the trick ----

bool TwoPlainLegal() { return gLegalPlainCardCount >= 2; }

// At least two plain cards and a single legal suit mean that the whole choice lies within one
// plain suit.
void S1() { if (TwoPlainLegal() && gLegalSuitCount == 1) RunCardRuleScript(kDiscardScript20, 1); }
void S2()
{
    if (TwoPlainLegal() && gOthersHoldOnlyTrumps[0] && !gHighContract && !(gPartnerTrumpsOnly[0] && gTeamHoldsTopTrump))
        RunCardRuleScript(kDiscardScript21, 1);
}
void S3()
{
    if (TwoPlainLegal() && gWinnersHoldOneSuit && !gHighContract && !gSingleWinnerIsPartner[0])
        RunCardRuleScript(kDiscardScript21, 1);
}
void S4()
{
    // When the partner is the single winner, the row acts only with two cards left; with more it
    // selects nothing and the list goes on.
    if (!TwoPlainLegal() || gHighContract || !gSomeWinnerStuck[0]) return;
    if (!gSingleWinnerIsPartner[0]) RunCardRuleScript(kDiscardScript22, 0);
    else if (gHandCount == 2) RunCardRuleScript(kDiscardScript23, 0);
}
void S5()
{
    // The row is left out when the cards remaining after this discard are all covered by plain
    // sure tricks and the opponents can hold no trump: with 4 cards in hand, 3 such tricks are
    // enough.
    if (IsStrategyAtLeast(2) && IsDefender() && gLegalPlainCardCount > 1 &&
        !(gHandCount - 1 <= gPlainSureTricks[1] && gOppTeamMaxTrumps[1] < 1))
        RunCardRuleScript(kDiscardScript24, 1);
}
void S6()
{
    if (IsStrategyAtLeast(2) && IsOnTakingTeam() && gLegalPlainCardCount > 1 &&
        !(gHandCount > 3 && gSuitsSureTopPartnerShort != 0) && gOwnTrumpCount == 0 && gSuitsSureTopPartnerBelow == 0 &&
        HasUnsureLongSuit())
        RunCardRuleScript(kDiscardScript24, 1);
}
void S7()
{
    // The need must be above 0, since otherwise any card would reach it.
    if (IsStrategyAtLeast(2) && gLegalPlainCardCount > 1 && gGameNeedAfterTrick > 0 &&
        gHighestPlainPoints >= gGameNeedAfterTrick)
        RunCardRuleScript(kDiscardScript25, 1);
}
void S8() { if (gEndgameLocked[0] && !gHighContract) RunCardRuleScript(kDiscardScript21, 1); }
void S9() { if (gTrumpTempo[2] == 0) RunCardRuleScript(kDiscardScript21, 1); }
void S10()
{
    if (IsStrategyAtLeast(2) && !gHighContract && gTrickPosition >= 3 && gLegalPlainCardCount > 1 &&
        gOwnTrumpCount == 0 && gLegalPlainPartnerWinsPlain > 0 && gPartnerMinTrumps[1] > 0 &&
        gOppTeamMaxTrumps[1] == 0 && gTrumpTempo[1] == 1)
        RunCardRuleScript(kDiscardScript26, 1);
}
void S11() { if (IsStrategyAtLeast(1) && HoldsSomeTrumpsBesideOthers()) RunCardRuleScript(kDiscardScript27, 1); }

void B12()
{
    // Where the partner may win, the sweep runs downwards from 7 to 3, against the rising sweeps
    // of list A, so the highest threshold that selects is kept.
    for (int s = 7; s >= 3 && Nothing(); --s) {
        SetParamPointsBC(s, 6);
        RunCardRuleScript(kDiscardScript28, 1);
    }
}
void B13() { RunCardRuleScript(kDiscardScript29, 1); }

constexpr Row kListB[] = {S1, S2, S3, S4, S5, S6, S7, S8, S9, S10, S11, B12, B13};

void C12() { if (IsStrategyAtLeast(3)) RunCardRuleScript(kDiscardScript30, 0); }
void C13()
{
    // With a sure trick in all four suits the row is left out, and the later rows decide.
    if (gSuitsWithSure[2] == 4) return;
    const int level = gHighContract ? 2 : 1;
    // The partner's suits are read at level 2 in either case, while the tempo and the script use
    // level 2 in a high contract and level 1 otherwise.
    if (PartnerHoldsUnsureSuit(2) && TrumpTempoBeforeMasters(level)) RunCardRuleScript(kDiscardScript31, level);
    if (Nothing() && SureTricksBeyondTempo(level)) RunCardRuleScript(kDiscardScript32, level);
    // This may empty the selection again on purpose, so that RunRows goes on to C14 and its call
    // discards.
    DropConflictingCall();
}
void C14() { RunCallDiscards(); }
void C15()
{
    if (gCallTopUnknownCount == 1 && gCallCandidateCount >= 1 && gLoserCount < 3) RunCardRuleScript(kDiscardScript33, 1);
}
void C16()
{
    if (!gHighContract && gCallCandidateCount > 0 && gCallTopUnknownCount >= 1 && gOwnTrumpCount == 0 &&
        gLoserCount < 3 && gTrickPointsFor < gTeamNeed)
        RunCardRuleScript(kDiscardScript34, 1);
}
void C17() { if (gHighContractOwnTeam) RunCardRuleScript(kDiscardScript35, 1); }
void C18()
{
    // All trumps adds thresholds 9 and 8 to the start of the sweep.
    for (int s = IsAllTrumpContract() ? 9 : 7; s >= 3 && Nothing(); --s) {
        SetParamPointsBC(s, 6);
        RunCardRuleScript(kDiscardScript36, 1);
    }
}
// The last two rows carry no condition; C20 is reached only if C19 selected nothing.
void C19() { RunCardRuleScript(kDiscardScript37, 0); }
void C20() { RunCardRuleScript(kDiscardScript38, 1); }

constexpr Row kListC[] = {S1, S2, S3, S4, S5, S6, S7, S8, S9, S10, S11, C12, C13, C14, C15, C16, C17, C18, C19, C20};

// The count comes from the array type, so a row added to a list is run without a number to update.
template <int N>
void RunList(const Row (&rows)[N]) { RunRows(rows, N); }

}  // namespace

int CapSlotByOpponentNeed(int limit)
{
    const int need = gOpponentNeedAfterTrick;
    // The cap applies when the hand offers a choice. With a need of 10, plain cards worth 11 and 0
    // and a need slot of 7, a limit of 9 becomes 6. If even the cheapest card reaches the need,
    // nothing is gained by capping and the limit stays.
    if (need > 0 && gHighestPlainPoints >= need && gLowestPlainPoints < need)
        return std::min(limit, gOpponentNeedSlot - 1);
    return limit;
}

void RunFreeChoiceRules()
{
    // A count left by an earlier run would make the rows below skip themselves.
    gRuleSelCount = 0;
    if (gTrumpIsLegal) RunRuffOrDiscardRules();
    if (gRuleSelCount == 0) RunDiscardRules();
    ChooseCardFromSelection();
}

void RunDiscardRules()
{
    // The selection is not cleared here, so the lists run only if the caller comes with an empty
    // one.
    if (gLegalWonByPartner == 0) {
        RunList(kListA);
    } else if (gTrumpControlSelf == 0) {
        RunList(kListB);
    } else {
        RunList(kListC);
        // The correction starts by picking a card from the selection, so it needs at least one
        // row.
        if (gRuleSelCount > 0) CorrectDiscardSignal();
    }
}
