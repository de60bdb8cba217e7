/*
 * Chooses the card when the player has to follow suit. RunFollowSuitRules takes one of two ordered
 * lists, depending on whether a legal card can win the trick, and runs its rows until a rule
 * script leaves a selection. The rows mostly hold guards: they read the facts computed earlier for
 * the trick and decide whether their script may run. The final card is then picked from the
 * selection, and an Ace may still be exchanged for the Ten as a signal.
 */
#include "ai/play/follow_rules.h"

#include "ai/bidding/auction_queries.h"
#include "ai/play/candidate_aggregate_features.h"
#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/discard_signal_features.h"
#include "ai/play/endgame_features.h"
#include "ai/play/play_facts.h"
#include "ai/play/play_out_features.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/play/trump_control_features.h"
#include "ai/rules/card_rule_runs.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/play_situation.h"
#include "ai/vision/point_estimates.h"
#include "ai/vision/trick_prediction.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"
#include "rules/rule_scripts.h"

// ComputeFollowDuckFacts writes these four, and W16 calls it right before the duck decision. At
// other times they may describe an earlier trick.
std::uint8_t gTenMayBeBehind;
std::uint8_t gFollowKeepsEntries;
std::uint8_t gWinnerHandKnown;
std::uint8_t gNextShortInLed;

namespace {

constexpr int kExplainTrickLikelyRuffed = 20505;
constexpr int kExplainTenShowsAce = 20522;
constexpr int kLeadRequestAcesBeforeTrumps = 2;

using Row = void (*)();

// Tells whether the scripts run so far have selected no card. RunList uses it to go on to the next
// row.
bool Nothing() { return gRuleSelCount == 0; }

int LowestLedRow() { return gSuitFirstCandidate[gLedSuit]; }
// The rows of a suit are adjacent and ascend, so 3 cards starting at row 4 end at row 6. The
// player must hold the led suit, or this points to the row before it.
int TopLedRow() { return gSuitFirstCandidate[gLedSuit] + gHandSuitCount[gCurrentPlayer][gLedSuit] - 1; }
int LedRowFeature(int field, int level) { return GetCandidateFeature(LowestLedRow(), field, level); }

// Only legal cards are considered. The result is -1 when none has the field set, and callers must
// test for that before indexing.
int FirstRowWith(int field)
{
    for (int i = 0; i < gCandidateCount; ++i)
        if (gCandidateCards[i].field[kCardFieldLegal] && gCandidateCards[i].field[field]) return i;
    return -1;
}

// Affects the explanation only, not the choice of card. It needs a legal card that loses to a ruff
// while the led suit still holds the trick, with the partner winning or the player able to beat
// the master.
bool IsTrickLikelyRuffed()
{
    return gLegalLostToRuff > 0 && IsTrickWonInLedSuit() &&
           (IsPartnerTrickMaster() || LedRowFeature(kCardFieldTopSlot, 0) > gMasterSlot);
}

// Also true at contracts without a trump suit, where no ruff can happen.
bool NoTrumpsLeftAtSuitContract() { return !IsSuitContract() || gTrumpsInHands == 0; }

// Concerns the lead the taker asked his partner for. The request blocks W13 and, in W20, opens the
// way even when the trump tempo is against it.
bool IsAcesFirstRequested()
{
    return IsCoinchee() && IsTakersPartner() && IsContractValueAtLeast(18) &&
           GetLeadRequest(gBidsRecorded, gCurrentPartner) == kLeadRequestAcesBeforeTrumps;
}

// ---- Guard helpers of the can-win list ----

bool LastCardsEndPlay(int level)
{
    if (gHandCount >= 3 || gLegalWonBySelf != 1 || gLegalSuitCount != 1) return false;
    const int top = FirstRowWith(kCardFieldIsTopOfSuit);
    const int low = FirstRowWith(kCardFieldIsBottomOfSuit);
    if (top < 0 || low < 0) return false;
    const int suit = gCandidateCards[top].field[kCardFieldCardSuit];
    if (GetCandidateFeature(top, kCardFieldTopOwnRun, level) >= 2 || gSureTricks[level][suit] == 2) return false;
    // The possible winners are listed for the low card before the questions about the other
    // winners are asked; keep these calls in that order.
    ListPossibleTrickWinners(low, kViewOwn, level, suit);
    // Certainty at 100% settles it regardless of points. At the weaker level the top card must
    // also not bring the points the team still needs, or script 12 has to agree.
    if (AreOtherWinnersVoidWithoutSureTrick(kLevel100, gLedSuit)) return true;
    if (!AreOtherWinnersVoidWithoutSureTrick(level, gLedSuit)) return false;
    if (gTeamNeed < 1 || gCandidateCards[top].field[kCardFieldPoints] < gTeamNeedAfterTrick) return true;
    return TestCardRuleScript(kFollowScript12, 0) != 0;
}

// Script 14 acts as a veto at the given level, whereas the test on the other winners is made at
// 100% whatever level was passed.
bool LastCardsDuckEndPlay(int level)
{
    if (TestCardRuleScript(kFollowScript14, level)) return false;
    const int low = FirstRowWith(kCardFieldIsBottomOfSuit);
    if (low < 0) return false;
    ListPossibleTrickWinners(low, kViewOwn, level, gCandidateCards[low].field[kCardFieldCardSuit]);
    return AreOtherWinnersVoidWithoutPossibleTrick(kLevel100, gLedSuit) != 0;
}

// Compares the player's own sure plain tricks with those in suits where a void is involved, plus
// one. With 2 such tricks the limit is 3: holding 2 passes, holding 3 passes only if no suit has a
// sure top over a short partner, and 4 fails.
bool PartnerCanCashRest()
{
    const int k = gPlainSureTricksCapped;
    if (gSelfIsOnlyWinner[0] || k == gHandCount) return false;
    if (gSingleWinnerIsPartner[0]) return true;
    if (gPlayOutNow && gSuitsSureTopPartnerShort > 0 && k < gPlainSureTricks[0]) return true;
    // A limit of 1 means there are no such tricks, so there is nothing extra to cash.
    const int v = gSureTricksInVoids[0] + 1;
    if (v == 1) return false;
    if (k >= v && !(k == v && gSuitsSureTopPartnerShort >= 1)) return false;
    return true;
}

// Serves as a veto on ducking in W16. It is true if the top card would bring the team the points
// it needs, or if even the lowest card would give the opponents theirs.
bool PointsDecideTrick()
{
    const CandidateCard& top = gCandidateCards[TopLedRow()];
    const CandidateCard& low = gCandidateCards[LowestLedRow()];
    if (gTeamNeedAfterTrick > 0 && top.field[kCardFieldPoints] >= gTeamNeedAfterTrick &&
        (top.field[kCardFieldSuitsWithSureTricks] < 4 || top.field[kCardFieldOppTeamMaxTrumps + kLevel100] > 0))
        return true;
    if (gOpponentNeed < 1) return false;
    // With an opponent need of 20, 6 points in the trick on one side and, in third position, 4 on
    // the other, 10 remain. A low card worth 10 then decides the trick, one worth 4 does not.
    const int need = gLegalLostOther >= 1 ? gOpponentNeedAfterTrick
                                          : gOpponentNeed - gTrickPointsFor - (gTrickPosition == 3 ? gTrickPointsAgainst : 0);
    return need <= low.field[kCardFieldPoints];
}

// The range check comes first because the master's seat is used to find his partner. A minimum of
// 0 in the led suit and a possible trump at 90% are enough to count as a threat.
bool MastersPartnerMayRuff()
{
    if (!IsSuitContract() || gTrickMaster < 0 || gTrickMaster > 3) return false;
    const int p = GetPartner(gTrickMaster);
    return gVisionMinCount[kViewOwn][kLevel90][p][gLedSuit] == 0 && gVisionMaxCount[kViewOwn][kLevel90][p][gTrump] > 0;
}

bool RuffThreatIrrelevant()
{
    if (WereTrumpsLed()) return true;
    return IsDefender() && IsStrategyAtLeast(2) && !TestCardRuleScript(kFollowScript32, 1) &&
           TestCardRuleScript(kFollowScript33, 1);
}

// The tempo must first fit within the master run. It must then also fit within the ruff-safe plain
// tricks, but only for a defender whose opponents still need points and may hold trumps.
bool TrumpTempoAllowsUnblock()
{
    const int t = gTrumpTempoLoose[0];
    if (t > gMasterRunRaw) return false;
    if (gOpponentNeed < 1 || IsOnTakingTeam() || gOppTeamMaxTrumps[1] == 0) return true;
    return t <= gPlainSureTricksRuffSafe;
}

bool PartnerControlsTrumps()
{
    return gTrumpControlSelf != 0 && gOppTeamMaxTrumps[1] < 1 && gPartnerMaxTrumps[0] != 0 && gOwnTrumpCount < 1;
}

// Restricted to the first trump the player follows with, since the followed count must still be 0.
bool ShouldGiveTrumpCount()
{
    return gRuleGiveTrumpCount.current && WereTrumpsLed() && IsTakersPartner() &&
           gFollowedCountBySuit[gCurrentPlayer][gTrump] == 0 && !TestCardRuleScript(kFollowScript40, 1);
}

// ---- The finesse or the duck ----

bool LoserCountMatchesTarget()
{
    return gPartnerMinLed[1] < 1 && gPartnerMaxTrumps[1] != 0 && gLoserCount * 15 < gOpponentTarget &&
           gOpponentTarget <= (gLoserCount + 1) * 15;
}

// The order of the checks matters. Without trumps in play the play-out flag alone decides; with
// them, a possible opposing trump or trumps in both team hands refuse first, and only then are the
// sure plain tricks counted.
bool TrumpsAllowFinesse()
{
    if (!IsSuitContract() || gTrumpsInHands == 0) return gPlayOutNow != 0;
    if (gOppTeamMaxTrumps[1] > 0) return false;
    if (gPartnerMinTrumps[0] >= 1 && gOwnTrumpCount >= 1) return false;
    if ((gPartnerMinTrumps[0] >= 1 && gHandCount < 4) ||
        (gLoserCount == 1 && gTeamTarget > 0 && gOpponentTarget >= 25 && gOpponentTarget < 41))
        return false;
    // Exactly 1 sure plain trick is enough. With 0 or 2 the play-out flag is needed too, along
    // with an own trump or at least 2 losers; 3 or more refuse.
    if (gPlainSureTricksCapped == 1) return true;
    if (!gPlayOutNow || gPlainSureTricksCapped >= 3) return false;
    return gOwnTrumpCount > 0 || gLoserCount >= 2;
}

// Without exactly one sure trick in the led suit, only a contract without a trump suit qualifies,
// and then only for the seat right after the taker.
bool FinesseSuitReady()
{
    if (LedRowFeature(kCardFieldSureTricks, 1) == 1) return true;
    if (IsSuitContract()) return false;
    return gCurrentPlayer == GetNextPlayer(gTaker);
}

bool FinesseTiming() { return !LoserCountMatchesTarget() && TrumpsAllowFinesse() && FinesseSuitReady(); }

bool DuckBeforeOpponentTens()
{
    return IsStrategyAtLeast(3) && gTrickPosition == 2 && IsDefender() && IsSuitContract() && gNextTensPromised < 1 &&
           gHighContract && !gNextPartnerAskedSupport && !gNextAskedSupport && gSureTricksPlain[1][gLedSuit] == 1 &&
           gOpponentNeed > 0 && gTeamNeed < 56 && !TestCardRuleScript(kFollowScript26, 1);
}

// Both choices need exactly one winning card of the player's own, at least one loser and a seat in
// the middle of the trick. Third position has its own script, separate from that of second
// position.
void FinesseOrDuck(int pass)
{
    if (!IsStrategyAtLeast(2) || !IsLedSuitPlain() || (gTrickPosition != 2 && gTrickPosition != 3) ||
        gLegalWonBySelf != 1 || gLoserCount == 0)
        return;
    if (FinesseTiming()) RunCardRuleScript(gTrickPosition == 3 ? kFollowScript28 : kFollowScript29, 0);
    // Only the first pass may duck before the opponents' Tens.
    if (Nothing() && pass == 1 && DuckBeforeOpponentTens()) RunCardRuleScript(kFollowScript30, 0);
}

// ---- The duck decision ----

int OtherCardsOfLedSuit() { return gSuitCardsInHands[gLedSuit] - gHandSuitCount[gCurrentPlayer][gLedSuit]; }

// The more the trick is worth, the stricter the test. With 12 points in it the winner's hand must
// be known and one other card of the suit remain; with 4 points, keeping entries is enough; from
// 20 points on there is no duck.
bool DuckForPoints()
{
    if (!gTenMayBeBehind || gLoserCountAfterTrumps == 0) return false;
    if (gTrickInProgressPoints >= 10)
        return gWinnerHandKnown && gTrickInProgressPoints < 20 && OtherCardsOfLedSuit() == 1;
    return gFollowKeepsEntries || gWinnerHandKnown;
}

// Ducking in last position gives up the points on the table, so more points than that must still
// be outstanding in the led suit.
bool DuckOnLastTrumpTrick()
{
    return gFollowKeepsEntries && !gCapotChance && gTrickPosition == 4 && gLoserCountAfterTrumps != 0 &&
           gLegalPlainSuitCount < 2 && gOwnTrumpCount != 0 && gNextOpponentRuffCode == 13 &&
           GetOutstandingSuitPoints(gLedSuit, gCurrentPlayer) > gTrickInProgressPoints;
}

bool DuckForContract()
{
    if (gTenMayBeBehind) return false;
    const int lowPoints = gCandidateCards[LowestLedRow()].field[kCardFieldPoints];
    // Refuses if this trick could complete the opponents' need. With a worthless low card and 4
    // points down, adding 11 makes 15: a need of 15 refuses, a need of 20 goes on.
    if (gNextShortInLed && gOpponentNeed >= 1 && lowPoints + gTrickInProgressPoints + 11 >= gOpponentNeed) return false;
    if (gPartnerMinTrumps[0] > 0 && (gPlainSureTricksCapped90 > 1 || LedRowFeature(kCardFieldPartnerMax, 1) == 0))
        return false;
    return gLoserCount100 == 1 && gOpponentNeed >= 1 && gOpponentNeed < 26 && (gFollowKeepsEntries || gWinnerHandKnown);
}

// Meant for a defender whose opponents may still hold the Ten. Before the team's first trick the
// expected losses are checked as well: an estimate of 42 against a need of 30 exceeds it by 12 and
// refuses.
bool DuckToSetContract()
{
    if (!IsStrategyAtLeast(3) || !IsDefender() || gTrickPosition == 3 || gTrumpsInHands == 0 || gOpponentNeed <= 0)
        return false;
    if (HasTeamWonNoTrick() &&
        (gTrumpLossPointsRaw >= gOpponentNeed || gPlayOutLossEstimate - gOpponentNeed >= 10))
        return false;
    if (gHighContract || gPlayOutPointsNeeded >= gTeamNeed) return false;
    return CountTeamPossibleInRange(kViewOwn, kLevel70, gNextPlayer, gLedSuit, kTen, kTen) > 0;
}

// Points come first, then the contract, then setting it. The first two share script 23, and
// parameter 203, written to all rows before the run, is what sets them apart: 0 or 1.
void DecideFollowDuck()
{
    if (DuckForPoints() || DuckOnLastTrumpTrick() || TestCardRuleScript(kFollowScript25, 0)) {
        SetFieldInAllCandidates(kCardFieldParam203, 0);
        RunCardRuleScript(kFollowScript23, 0);
    } else if (DuckForContract()) {
        SetFieldInAllCandidates(kCardFieldParam203, 1);
        RunCardRuleScript(kFollowScript23, 0);
    } else if (DuckToSetContract()) {
        RunCardRuleScript(kFollowScript24, 0);
    }
}

// ---- The cannot-win list ----

void N1()
{
    if (gOthersHoldOnlyTrumps[0] && IsLedSuitPlain() && gPartnerMaxTrumps[0] == 0) RunCardRuleScript(kFollowScript01, 1);
}
void N2() { RunCardRuleScript(kFollowScript02, 1); }
void N3()
{
    if (IsStrategyAtLeast(2) && IsTrickWonInLedSuit() && gTrickPosition != 4 && !gPartnerAskedSupport)
        RunCardRuleScript(kFollowScript03, 1);
}
void N4()
{
    if (IsStrategyAtLeast(2) && gHandCount == 2 && gTrumpsInHands == 0 && IsLedSuitPlain() && IsPartnerTrickMaster() &&
        gSureTricks[0][gLedSuit] == 0 && gOppSureTricks[2][gLedSuit] < 2 && CanNextPlayerUnderplayMaster() &&
        !IsAllTrumpContract() && !gRuleMustGoHigherInSuit.current)
        RunCardRuleScript(kFollowScript04, 1);
}
// Two small cards on the first round of a suit the partner is short in, both
// sides able to ruff.
bool FirstRoundBluffPossible()
{
    const int partner = gCurrentPartner;
    const int led = gLedSuit;
    return CountLeadsInSuit(gPlayPosition, led) == 1 &&
           CountTeamPossibleInRange(kViewOwn, kLevel70, gNextPlayer, led, 0, 9) > 0 &&
           gVisionMaxCount[kViewCommon][kLevel70][partner][led] < 2 &&
           gVisionMinCount[kViewCommon][kLevel70][partner][led] == 0 &&
           gVisionMaxCount[kViewCommon][kLevel70][partner][gTrump] > 0 &&
           gVisionMaxCount[kViewCommon][kLevel70][gCurrentPlayer][gTrump] > 0;
}
void N5()
{
    if (IsStrategyAtLeast(2) && IsSuitContract() && gMasterSuit != gTrump && gLegalCardCount == 2 &&
        !gOthersHoldOnlyTrumps[0] && FirstRoundBluffPossible())
        RunCardRuleScript(kFollowScript05, 1);
}
// Has no guard, so it is the fallback of the list when no card can win.
void N6() { RunCardRuleScript(kFollowScript06, 1); }

constexpr Row kCannotWinList[] = {N1, N2, N3, N4, N5, N6};

// ---- The can-win list ----

void W1()
{
    if (gOthersHoldOnlyTrumps[0] && IsLedSuitPlain() &&
        (gTrickPosition == 2 || gOthersHoldOnlyTrumps[2] || gTrumpEndgame[0] || !gPartnerTrumpsOnly[0]))
        RunCardRuleScript(kFollowScript07, 1);
}
void W2() { if (gTrumpEndgame[0]) RunCardRuleScript(kFollowScript08, 1); }
void W3() { if (gPartnerTrumpsOnly[0] && IsLedSuitPlain()) RunCardRuleScript(kFollowScript09, 1); }
void W4() { if (gWinnersHoldOneSuit && gLegalWonBySelf == 0) RunCardRuleScript(kFollowScript07, 1); }
// Reads the 70% list of stuck winners. If the partner is the only seat in it the row stands aside;
// an opponent or a second seat lets script 07 run.
void W5()
{
    const bool partnerFirstOfFew = gStuckWinnerCount < 2 && gStuckWinnerCount > 0 && gStuckWinners[0] == gCurrentPartner;
    if (gSomeWinnerStuck[0] && !gSelfIsOnlyWinner[0] && gLegalWonBySelf == 0 && !partnerFirstOfFew)
        RunCardRuleScript(kFollowScript07, 1);
}
// Script 10 is a gate here: script 07 follows only if script 10 selected something.
void W6()
{
    if (gLegalWonBySelf != 0) return;
    RunCardRuleScript(kFollowScript10, 1);
    if (Nothing()) return;
    RunCardRuleScript(kFollowScript07, 1);
}
bool LastCardsGuard()
{
    return IsStrategyAtLeast(2) && gLastTwoCardsSafe && !gOpponentsCanReachTarget && NoTrumpsLeftAtSuitContract();
}
// The 100% reading is tried first. The 70% one is allowed only after the team has won a trick, and
// not when the top card's points would already cover what the team needs.
void W7()
{
    if (!LastCardsGuard()) return;
    if (LastCardsEndPlay(2)) RunCardRuleScript(kFollowScript11, 2);
    if (!Nothing() || HasTeamWonNoTrick() || !LastCardsEndPlay(0)) return;
    const int top = FirstRowWith(kCardFieldIsTopOfSuit);
    const int topPoints = top >= 0 ? gCandidateCards[top].field[kCardFieldTopPoints] : 0;
    if (gTeamNeed >= 1 && topPoints >= gTeamNeedAfterTrick) return;
    RunCardRuleScript(kFollowScript11, 0);
}
// Until the team has won a trick the veto in script 14 is asked at 100%, afterwards at 70%.
void W8()
{
    if (LastCardsGuard() && LastCardsDuckEndPlay(HasTeamWonNoTrick() ? 2 : 0)) RunCardRuleScript(kFollowScript13, 1);
}
// An own trump count equal to the hand count means that only trumps are left to choose from.
void W9()
{
    if (IsStrategyAtLeast(2) && gLastTwoCardsSafe && !(gOpponentsCanReachTarget && !gOppMayHoldMoreTrumps100) &&
        IsSuitContract() && gOwnTrumpCount == gHandCount)
        RunCardRuleScript(kFollowScript15, 1);
}
void W10() { if (IsStrategyAtLeast(2) && IsSuitContract()) RunCardRuleScript(kFollowScript16, 1); }
void W11()
{
    if (IsLedSuitPlain() && IsPartnerTrickMaster() && gLegalWonByPartner >= 1 &&
        !(gLegalWonBySelf == 0 && IsTrickWonInLedSuit()))
        RunCardRuleScript(kFollowScript17, 1);
}
void W12()
{
    if (IsStrategyAtLeast(2) && IsLedSuitPlain() && IsPartnerTrickMaster() && !gCallPossible && gLegalWonByPartner > 0 &&
        gLegalWonBySelf == 0 && gTrumpControlSelf == 2)
        RunCardRuleScript(kFollowScript18, 1);
}
// Intended for the taker's partner without trumps, while the opponents may still have some. It
// stands aside if the taker asked for trumps, has already led a plain suit or requested Aces
// first.
void W13()
{
    if (!IsStrategyAtLeast(2) || !IsLedSuitPlain() || gOwnTrumpCount != 0 || !IsPartnerTrickMaster() || gCallPossible ||
        gMustClimbLedSuit || !gPartnerHoldsTopTrump || gLegalWonByPartner <= 0 || gLegalWonBySelf <= 0 ||
        gTrumpControlSelf == 0 || gOppTeamMaxTrumps[0] <= 0)
        return;
    if (!IsTakersPartner() || gPartnerMaxTrumps[0] < 2 || gTakerAskedTrumps) return;
    if (gPartnerHoldsTopTrump && HasLedPlainSuit(gPlayPosition, gTaker)) return;
    if (IsAcesFirstRequested()) return;
    RunCardRuleScript(kFollowScript19, 1);
}
// Own trumps equal to all trumps in hands mean that nobody else can ruff. Script 20 is a last veto
// before script 21.
void W14()
{
    if (!IsStrategyAtLeast(2) || !IsLedSuitPlain() || gMustClimbLedSuit || gOwnTrumpCount != gTrumpsInHands ||
        !IsPartnerTrickMaster() || gLegalWonByPartner <= 0 || gLegalWonBySelf <= 0 || gSuitsPartnerMayBeAbove != 0 ||
        !PartnerCanCashRest())
        return;
    if (TestCardRuleScript(kFollowScript20, 1)) return;
    RunCardRuleScript(kFollowScript21, 1);
}
void W15()
{
    if (IsStrategyAtLeast(2) && gTrickPosition == 2 && IsLedSuitPlain() && !gMustClimbLedSuit && gLegalPartnerRuffs > 0 &&
        gLegalPlainSelfWinsPlain == 0)
        RunCardRuleScript(kFollowScript22, 1);
}
// Ducking is ruled out in the last two tricks, when points decide the trick or when the master's
// partner may ruff. The facts are refreshed just before the decision because it reads them from
// globals.
void W16()
{
    if (!IsStrategyAtLeast(2) || gHandCount <= 2 || !IsLedSuitPlain() || gLegalPlainNotWon70 <= 0 || gMustClimbLedSuit ||
        gHighContract || gOpponentsCanReachTarget || PointsDecideTrick() || MastersPartnerMayRuff())
        return;
    ComputeFollowDuckFacts();
    DecideFollowDuck();
}
void W17()
{
    if (IsStrategyAtLeast(2) && IsDefender() && gLegalCardCount >= 2 &&
        !(gOppTeamMaxTrumps[2] == 0 && gLoserCount100 < 2 && gLegalPlainSelfWinsPlain > 1))
        RunCardRuleScript(kFollowScript27, 1);
}
void W18() { FinesseOrDuck(1); }
void W19()
{
    const int led = gLedSuit;
    // The bar drops to 14 when the player lacks trump control, both opponents may hold trumps and
    // the tempo of the other suits is positive. A ruff code of 14 therefore triggers the row only
    // in that case.
    const int threshold = gTrumpControlSelf == 0 && gNextMaxTrumps[0] > 0 && gNextPartnerMaxTrumps[0] > 0 &&
                                  gTrumpTempoOtherSuits[0][led] > 0
                              ? 14
                              : 15;
    if (threshold <= gNextOpponentRuffCode && gMasterSuit != gTrump && !RuffThreatIrrelevant())
        RunCardRuleScript(kFollowScript31, 1);
}
void W20()
{
    if (IsLedSuitPlain() && gLegalWonByPartner > 0 &&
        !(gTrumpControlSelf == 0 && gTrumpTempoOtherSuits[0][gLedSuit] < 1) &&
        (TrumpTempoAllowsUnblock() || IsAcesFirstRequested()))
        RunCardRuleScript(kFollowScript34, 1);
}
// Held back while the opponents may have trumps and the taker's partner has none before the first
// trump lead, and also when the partner controls trumps. W22 drops the first of these limits but
// keeps the second.
void W21()
{
    if (IsLedSuitPlain() && !(gOppTeamMaxTrumps[1] > 0 && IsTakersPartner() && gOwnTrumpCount == 0 && gTrumpsNotLedYet) &&
        !PartnerControlsTrumps())
        RunCardRuleScript(kFollowScript35, 1);
}
void W22() { if (IsLedSuitPlain() && !PartnerControlsTrumps()) RunCardRuleScript(kFollowScript36, 1); }
// Runs without a guard, so the rows after it are reached only if script 37 selects nothing.
void W23() { RunCardRuleScript(kFollowScript37, 0); }
void W24() { if (gCallPossible && IsStrategyAtLeast(1)) RunCardRuleScript(kFollowScript38, 1); }
void W25() { if (ShouldGiveTrumpCount()) RunCardRuleScript(kFollowScript39, 1); }
void W26() { FinesseOrDuck(0); }
void W27()
{
    if (IsStrategyAtLeast(2) && IsLedSuitPlain() && gTrickPosition >= 3 && gLegalSurelyWonByPartner > 0 &&
        gLegalWonBySelf > 0 && gOppTeamMaxTrumps[0] == 0)
        RunCardRuleScript(kFollowScript41, 1);
}
void W28() { RunCardRuleScript(IsLedSuitPlain() ? kFollowScript42 : kFollowScript43, 1); }
void W29()
{
    if (IsLedSuitPlain() && IsPartnerTrickMaster() && gLegalWonByPartner >= 1 && gLegalWonBySelf >= 1)
        RunCardRuleScript(kFollowScript44, 1);
}
void W30()
{
    if (IsStrategyAtLeast(1) && !gSomeWinnerStuck[0] && gTrumpTempo[1] > 1) RunCardRuleScript(kFollowScript45, 1);
}
// Together with W32 it closes the list: one covers tricks no legal card leaves to the partner, the
// other those where at least one does.
void W31()
{
    if (gLegalWonByPartner == 0) RunCardRuleScript(IsLedSuitPlain() ? kFollowScript46 : kFollowScript47, 1);
}
void W32() { if (gLegalWonByPartner > 0) RunCardRuleScript(kFollowScript48, 1); }

// The order is the priority. Moving a row changes which rule wins whenever both could select a
// card.
constexpr Row kCanWinList[] = {W1, W2, W3, W4, W5, W6, W7, W8, W9, W10, W11, W12, W13, W14, W15, W16,
                               W17, W18, W19, W20, W21, W22, W23, W24, W25, W26, W27, W28, W29, W30, W31, W32};

// A row whose guard fails leaves the selection empty, so the loop simply moves on. If it is still
// empty after the last row, the caller continues with an empty selection.
template <int N>
void RunList(const Row (&rows)[N])
{
    for (int i = 0; i < N && Nothing(); ++i) rows[i]();
}

// The taker's partner, before any trump lead, may play the Ten under his
// Ace to tell the partner he holds it.
void ShowAceWithTen()
{
    if (!IsStrategyAtLeast(2) || !IsTakersPartner() || IsAllTrumpContract() || !gTrumpsNotLedYet ||
        gPartnerTrumpsOnly[0] || gOthersHoldOnlyTrumps[0] || gHandCount < 5 || gMasterSuit == gTrump ||
        gChosenCardSlot != kAce || gChosenCardSuit != gLedSuit || !IsLedSuitPlain() || gOppTeamMaxTrumps[1] <= 0)
        return;
    // Script 49 works on the same selection that led to the Ace, so the old one is saved first and
    // put back if no Ten qualifies.
    SaveRuleSelection();
    RunCardRuleScript(kFollowScript49, 1);
    if (Nothing()) {
        RestoreRuleSelection();
        return;
    }
    // Row and slot are replaced while the chosen suit stays, as the card it replaces was already
    // of the led suit.
    gChosenCardCandidate = gRuleSelRows[0];
    gChosenCardSlot = kTen;
    AddExplanation(kExplainTenShowsAce);
}

}  // namespace

void ComputeFollowDuckFacts()
{
    const int led = gLedSuit;
    const int* row70 = GetVisionRow(kViewOwn, kLevel70, led);
    // True if the opponents may hold the Ten but it cannot fall on this trick. In last position
    // everyone has played; in second or third, ruling out the next player leaves his partner, who
    // has played already.
    gTenMayBeBehind = CountTeamPossibleInRange(kViewOwn, kLevel70, gNextPlayer, led, kTen, kTen) > 0 &&
                      (gTrickPosition == 4 || !CanBeAt(row70, kTen, gNextPlayer));

    if (gOwnTrumpCount > 0) {
        // An own trump counts as an entry by itself. Without one, 2 sure plain tricks and 2 trumps
        // for the opponents plus this trick use up a hand of 5, and no entry is left.
        gFollowKeepsEntries = 1;
    } else if (gOppSureTricksPlain[0] + gOppTeamMaxTrumps[0] + 1 == gHandCount) {
        gFollowKeepsEntries = 0;
    } else {
        // Otherwise enough suits must offer an entry, usually 3. All 4 are required without a
        // trump suit when the losers less one are fewer than the opponents' sure plain tricks.
        // With a single loser only suits with a sure trick count.
        const int suits = gLoserCount == 1 ? gSuitsWithSure[0] : gSuitsSureOrTopOne[0];
        const int needed = !IsSuitContract() && gLoserCount - 1 < gOppSureTricksPlain[1] ? 4 : 3;
        gFollowKeepsEntries = suits >= needed ? 1 : 0;
    }

    gWinnerHandKnown = 0;
    const int winner = LedRowFeature(kCardFieldOutlookWinner, 0);
    if (winner == gNextPlayer || winner == gNextPartner) {
        const bool next = winner == gNextPlayer;
        const int minTrumps = next ? gNextMinTrumps[0] : gNextPartnerMinTrumps[0];
        const int minLed = next ? gNextMinLed[0] : gNextPartnerMinLed[0];
        // The hand is known if the winner has all the trumps his side can hold and these fill it
        // together with his led cards: 2 trumps and 1 led card make up a hand of 3.
        gWinnerHandKnown = minTrumps == gOppTeamMaxTrumps[0] && minTrumps + minLed == gHandSize[winner] ? 1 : 0;
    }

    // The next player matters only if he has yet to play, which is why last position is excluded;
    // he may hold at most one led card and possibly none.
    gNextShortInLed = gTrickPosition != 4 && LedRowFeature(kCardFieldNextMin, 0) == 0 &&
                              LedRowFeature(kCardFieldNextMax, 0) < 2
                          ? 1
                          : 0;
}

void RunFollowSuitRules()
{
    // RunList stops at once on a nonzero count, so a selection left from an earlier decision would
    // keep every row from running.
    gRuleSelCount = 0;
    if (IsTrickLikelyRuffed()) SetExplanation(kExplainTrickLikelyRuffed);
    SetOwnCardsUpToSlot(2);
    if (gLegalWon == 0) RunList(kCannotWinList);
    else RunList(kCanWinList);
    // The card must be chosen before the signal step, which examines the chosen slot and suit and
    // may overwrite them.
    ChooseCardFromSelection();
    ShowAceWithTen();
}
