/*
 * Settles what is said, and which honour is laid, when the card picked for play belongs to the
 * Belote pair. DecideBeloteAndSignal runs three steps in a fixed order over the globals of the
 * chosen card: withholding, King first, then the length signal. The last two act only while
 * gChosenCardBeloteCall is still kBeloteFirst, so a withheld Belote exchanges no card.
 * gRuleBeloteByKing picks between them, so at most one has an effect. The withholding tests read
 * the situation, the hand plan and the candidate records, which must already describe the current
 * hand.
 */
#include "ai/play/belote_policy.h"

#include <algorithm>

#include "ai/play/candidate_aggregate_features.h"
#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/card_features.h"
#include "ai/play/endgame_features.h"
#include "ai/play/play_facts.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/rules/card_rule_runs.h"
#include "ai/rules/explanation_list.h"
#include "ai/vision/point_estimates.h"
#include "ai/vision/vision_table.h"
#include "engine/accessibility.h"
#include "engine/belote.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "rules/rule_scripts.h"

int gBeloteWithholdReason;

namespace {

constexpr int kOutlookSurelyLostCode = 4;
constexpr int kContractValue80 = 10;
constexpr int kSignalKingShowsTwoTrumps = 6;
constexpr int kSignalQueenShowsThreeTrumps = 5;

int WithholdExplanation(int reason)
{
    switch (reason) {
    case kRebeloteCapot: return 20519;
    case kRebeloteSurelyDown: return 20517;
    case kRebeloteRiskDown: return 20518;
    case kBeloteDeception: return 20520;
    default: return 0;
    }
}

int ChosenCardPoints() { return kCardPoints[gChosenCardSlot]; }

bool IsChosenCardSurelyLost()
{
    return GetCandidateFeature(gChosenCardCandidate, kCardFieldOutlook, kLevel100) == kOutlookSurelyLostCode;
}

int TeamOf(int player) { return player & 1; }

// Meaningful only under the rule that a capot forfeits the melds, and only while the team has no
// trick and no top trump. Any one sign is then enough; on the last card it is that the team is not
// certain to win the trick.
bool IsTeamHeadingForCapot()
{
    if (!gRuleMeldsLostByCapot.current || gTricksWon[gCurrentTeam] != 0 || gTeamHoldsTopTrump) return false;
    if (IsContractValueAtLeast(20) && !IsOnTakingTeam()) return true;
    if (gEndgameLocked[kLevel100] || gSingleWinnerIsNext[kLevel70]) return true;
    if (gSomeWinnerStuck[kLevel70] && !gSingleWinnerIsPartner[kLevel70] && !gSelfIsOnlyWinner[kLevel70]) return true;
    return gHandSize[gCurrentPlayer] == 1 && !gWinnerIsTeam[kLevel100][gCurrentTeam];
}

// Compares the other team's estimated final points with gOpponentTarget; reaching it exactly
// already counts against the announcement. With a target of 82, melds allowed and a capot chance,
// an estimate of 130 gives surely down (82 + 45 = 127), while 120 can only give the risk code, and
// only if gLoserCount is positive.
int CheckRebeloteDownRisk()
{
    if (IsDefender() && gDoubleState == kNone) return kBeloteAnnounce;
    const int e = EstimateTeamPointsAtEnd(gOtherTeam);
    if (gOpponentTarget > e) return kBeloteAnnounce;
    if (!gCapotChance || !AreMeldsAllowed()) return kRebeloteSurelyDown;
    if (gOpponentTarget + 45 <= e) return kRebeloteSurelyDown;
    if (gOpponentTarget + 35 > gExtraPointsSeen[gOtherTeam] && gLoserCount > 0) return kRebeloteRiskDown;
    return kBeloteAnnounce;
}

// Second look, asked only when CheckRebeloteDownRisk found nothing: it weighs the current trick
// rather than the end of the deal. On a lost card with gOpponentNeed at 20, an estimate of 17 plus
// a chosen card of 3 reaches 20 and withholds.
int CheckRebeloteDefenceHopeless()
{
    if (IsDefender() && gDoubleState == kNone) return kBeloteAnnounce;
    // At the lead no suit is led yet, so the chosen card's own suit sets the estimate.
    const int suit = gLedSuit == kNone ? gChosenCardSuit : gLedSuit;
    const int p = ChosenCardPoints();
    if (IsChosenCardSurelyLost()) {
        if ((gEndgameLocked[kLevel100] && gTeamNeed >= 1) || EstimateTrickPointsHigh(suit, gTrickPosition) + p >= gOpponentNeed)
            return kRebeloteSurelyDown;
        return kBeloteAnnounce;
    }
    if (gEndgameLocked[kLevel100] && EstimateTrickPointsFollowing(suit, gTrickPosition) + p < gTeamNeed)
        return kRebeloteSurelyDown;
    return kBeloteAnnounce;
}

// The order matters: contract-points scoring hides the Belote before the trick and score tests are
// reached, and the veto script can stop the hiding script from being asked.
bool ShouldHideBelote()
{
    if (IsOnTakingTeam() || !IsStrategyAtLeast(2)) return false;
    if (IsContractPointsScoring()) return true;
    if (!WereTrumpsLed() || gTeamNeed <= 0 || gTeamHoldsTopTrump) return false;
    if (!HasTeamWonNoTrick() || gContractValue == kContractValue80) return false;
    if (!IsCoinchee() && (gOpponentNeed > 0 || EstimateTeamPointsAtEnd(gOtherTeam) < 92)) return false;
    if (!gRuleMeldsLostByCapot.current && gGameNeed <= 50) return false;
    if (TestCardRuleScript(kBeloteHideVetoScript, 1)) return false;
    return TestCardRuleScript(kBeloteHideScript, 1) != 0;
}

void DecideBeloteAnnouncement()
{
    if (AreAutoMeldSelectionsProtected()) return;
    if (gChosenCardBeloteCall != kBeloteNone && gLegalCardCount == 1) {
        // The single-card shortcut skipped the features the tests read.
        DeterminePlaySituation();
        BuildCandidateFeatures();
    }
    int reason = kBeloteAnnounce;
    if (gChosenCardBeloteCall == kBeloteFirst) {
        if (ShouldHideBelote()) reason = kBeloteDeception;
    } else if (gChosenCardBeloteCall == kBeloteSecond && !IsContractPointsScoring()) {
        // The capot test takes precedence, so its reason is the one explained even if the contract
        // is also down.
        if (IsTeamHeadingForCapot()) reason = kRebeloteCapot;
        else reason = CheckRebeloteDownRisk();
        if (reason == kBeloteAnnounce) reason = CheckRebeloteDefenceHopeless();
    }
    gBeloteWithholdReason = reason;
    if (reason == kBeloteAnnounce) return;
    gChosenCardBeloteCall = kBeloteNone;
    AddExplanation(WithholdExplanation(reason));
}

// With the Belote announced by the King, the King of the pair goes first.
void PlayKingFirstWhenBeloteByKing()
{
    if (!gRuleBeloteByKing.current || gChosenCardSlot != kQueen || gChosenCardBeloteCall != kBeloteFirst) return;
    // Relies on the King's record directly following the Queen's; the index and the slot must move
    // together, since later steps read both.
    gChosenCardCandidate += 1;
    gChosenCardSlot = kKing;
}

// Otherwise the honour that opens the pair tells the partner the trump length.
void SignalTrumpLengthByBelote()
{
    if (gRuleBeloteByKing.current || gChosenCardBeloteCall != kBeloteFirst) return;
    const bool atTrumpSuit = gChosenCardSuit == gTrump;
    if (gChosenCardSlot == kKing) {
        if (gCandidateCards[gChosenCardCandidate].field[kCardFieldBeloteSignal] == kSignalKingShowsTwoTrumps) {
            AddExplanation(atTrumpSuit ? 20513 : 20515);
        } else if (gChosenCardCandidate > 0 &&
                   gCandidateCards[gChosenCardCandidate - 1].field[kCardFieldBeloteSignal] == kSignalQueenShowsThreeTrumps) {
            // The exchanged Queen falls through to the test below, which adds her explanation; the
            // suit stays the same, so atTrumpSuit remains valid.
            gChosenCardCandidate -= 1;
            gChosenCardSlot = kQueen;
        }
    }
    if (gChosenCardSlot == kQueen &&
        gCandidateCards[gChosenCardCandidate].field[kCardFieldBeloteSignal] == kSignalQueenShowsThreeTrumps)
        AddExplanation(atTrumpSuit ? 20512 : 20514);
}

}  // namespace

// Takes the points already seen and adds the larger of two forecasts for the rest. The lost-card
// and locked-endgame branches are judged from the player to move, so the result fits only the team
// opposing him.
int EstimateTeamPointsAtEnd(int team)
{
    const int base = gCardPointsWon[team] + gExtraPointsSeen[team];
    const int trump = gTrump >= 0 && gTrump <= 5 ? gTrump : kNoTrump;
    // The 10 is the bonus for the last trick: a table total of 152 with 60 and 40 points won
    // leaves 62.
    const int rest = kCardPointsTotalByTrump[trump] + 10 - gCardPointsWon[0] - gCardPointsWon[1];
    const int afterTrick = rest - gTrickInProgressPoints - (gHandSize[gCurrentPlayer] > 1 ? ChosenCardPoints() : 0);
    const bool lost = IsChosenCardSurelyLost();
    const int position = gTrickPosition;
    int extra = 0;
    if (lost && position > 1) extra = EstimateTrickPointsHigh(gLedSuit, position) + ChosenCardPoints();
    const bool stuckWithTeam = gSomeWinnerStuck[kLevel70] && gStuckWinnerCount > 0 && TeamOf(gStuckWinners[0]) == team;
    if (gEndgameLocked[kLevel100] || (lost && gHandSize[gCurrentPlayer] == 1) || stuckWithTeam) {
        // At positions 2 and 3 a card that is not surely lost leaves extra at 0, so only the trump
        // points below can raise it.
        if (lost || position == 1) extra = rest;
        else if (position == 4) extra = afterTrick;
    }
    // The maximum, not the sum, since both figures may cover the same cards.
    extra = std::max(extra, GetTrumpPointsAboveOpponents(kViewOwn, kLevel100, gNextPlayer));
    return base + extra;
}

void DecideBeloteAndSignal()
{
    const int status = GetBeloteStatusOfCard(gCurrentPlayer, gChosenCardSuit, gChosenCardSlot);
    gOnlyLegalCardIsBelote = status > 0 && gLegalCardCount == 1 ? 1 : 0;
    gChosenCardBeloteCall = status;
    // Set beforehand because DecideBeloteAnnouncement can return early without writing a reason,
    // which would leave the one from an earlier card.
    gBeloteWithholdReason = kBeloteAnnounce;
    DecideBeloteAnnouncement();
    PlayKingFirstWhenBeloteByKing();
    SignalTrumpLengthByBelote();
}
