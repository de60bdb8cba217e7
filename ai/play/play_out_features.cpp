/*
 * Works out whether the player to move should cash his winners now, and which suits a discard may
 * refuse. BuildPlayOutEstimate drives it: it clears the shared results, sets the refusal flags,
 * and only where a plan applies fills the estimates and then the verdicts. The order matters,
 * because the steps talk through the globals below: the verdicts read the estimates and
 * gOpponentsOutrun, and the trump verdict reads gPlayOutNow. The refusal flags are copied into the
 * candidate cards at the end in either case, so the candidates must already be built.
 */
#include "ai/play/play_out_features.h"

#include <algorithm>

#include "ai/bidding/auction_deductions.h"
#include "ai/play/candidate_aggregate_features.h"
#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/card_features.h"
#include "ai/play/play_facts.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/play_situation.h"
#include "ai/vision/point_estimates.h"
#include "ai/vision/trick_prediction.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "rules/rule_scripts.h"

std::uint8_t gPlayOutNow;
// May be set while gPlayOutNow is 0, when the player has exactly one trump.
std::uint8_t gPlayOutWithTrump;
std::uint8_t gOpponentsOutrun;
int gPlayOutTricks;
int gPlayOutPointsNeeded;
int gPlayOutTeamNeed;
int gPlayOutTrickPoints;
// Not zero only in a suit contract where trumps are still in hands and the team can hold none of
// them at the 70% level.
int gTrumpsToConcede;
int gTrumpLossPoints;
int gTrumpLossPointsRaw;
int gPlayOutLossEstimate;

std::uint8_t gRefuseSuit[4];
int gRefuseSuitCount;
std::uint8_t gRefuseSuit2[4];
int gRefuseSuit2Count;
std::uint8_t gPartnerRefusalDue;
std::uint8_t gPartnerRefusalAnswered;
std::uint8_t gOwnSuitRefusalDue;

namespace {

constexpr int k70 = kLevel70, k90 = kLevel90, k100 = kLevel100;

int Held(int suit) { return gHandSuitCount[gCurrentPlayer][suit]; }
bool IsTakersPartnerSeat() { return gCurrentPlayer == gTakerPartner; }
bool NoTrumpOrAllTrump() { return gTrump == kNoTrump || gTrump == kAllTrump; }
bool CardLed() { return gLedSuit >= 0 && gLedSuit <= 3; }

bool SuitPassesScript(RuleScript script, int suit)
{
    // The suit under test is passed to the script through a field of every candidate, which keeps
    // the last suit tested afterwards.
    SetFieldInAllCandidates(kCardFieldParam200, suit);
    return TestCardRuleScript(script, k90) != 0;
}

void BuildRefusalSuits()
{
    gRefuseSuitCount = gRefuseSuit2Count = 0;
    for (int s = 0; s < 4; ++s) {
        gRefuseSuit[s] = gRefuseSuit2[s] = 0;
        // Both scripts ask for three cards of the suit.
        if (!IsPlainSuit(s) || Held(s) < 3) continue;
        gRefuseSuit[s] = SuitPassesScript(kRefusalScript, s) ? 1 : 0;
        gRefuseSuitCount += gRefuseSuit[s];
    }
    const int q = gCurrentPartner;
    gPartnerRefusalDue = gTrickPosition == 1 && IsTakersPartnerSeat() && NoTrumpOrAllTrump() &&
                                 gPlayerLeadCount[q] == 0 && gRefuseSuitCount > 0
                             ? 1
                             : 0;
    gPartnerRefusalAnswered = 0;
    // The step is used as an index into the history, so a missing first lead (negative) must be
    // ruled out here.
    if (gTrickPosition == 1 && NoTrumpOrAllTrump() && gPlayerLeadCount[q] > 0 && gFirstLeadStep[q] >= 0) {
        const int w = gFirstLeadStep[q], s = gPlayHistory[w].suit;
        const int k = gTrump == kNoTrump ? 5 : 7;
        // Answered means that, seen from the step of the partner's first lead, he could hold no
        // card of that suit from slot k up to 9.
        gPartnerRefusalAnswered = CountPossibleCardsAtTime(kViewOwn, k90, w, q, s, k, 9) == 0 ? 1 : 0;
    }
    for (int s = 0; s < 4; ++s) {
        // A suit already flagged by the first script is skipped, so no suit carries both flags.
        if (!IsPlainSuit(s) || gRefuseSuit[s] || Held(s) < 3) continue;
        gRefuseSuit2[s] = SuitPassesScript(kSecondRefusalScript, s) ? 1 : 0;
        gRefuseSuit2Count += gRefuseSuit2[s];
    }
    gOwnSuitRefusalDue = 0;
    const int bid = gFirstSuitBidSuit;
    // Needs gPartnerRefusalDue settled above, since the two are never due together. A bid on the
    // turned suit does not count when the turned card is the trump Jack.
    if (IsCardStrategyAtLeast(3) && gFullHand && IsTakersPartnerSeat() && gTrump == kAllTrump && !gPartnerRefusalDue &&
        bid >= 0 && bid <= 3 && !(bid == gTurnedSuit && gTurnedSlot == kTrumpJackSlot))
        gOwnSuitRefusalDue = gFirstSuitBidder == gCurrentPlayer && gRefuseSuit2Count != 0 ? 1 : 0;
}

void EstimatePlayOut()
{
    int x = gPlainSureTricksPlain90;
    // The looser 70% count may only raise the 90% one, and only when the partner is surely above
    // in some suit; the trump tempo then caps the result.
    if (gSuitsPartnerSurelyAbove90 > 0) x = std::max(x, gPlainSureTricks[k70]);
    x = std::min(x, gTrumpTempoLoose[k70]);
    gPlayOutTricks = x;
    // The call also sets gPlayOutTrickPoints, which PointsWinByPlayOut reads later.
    const int y = std::max(TrickPointsOfPlayOut(x), gOwnWinnersPoints);
    gPlayOutPointsNeeded = std::max(y, gOwnWinnersEstimate);
    gPlayOutTeamNeed = gTeamNeed - (AreOpponents(gCurrentPlayer, gTaker) ? 1 : 0);
    gTrumpsToConcede = IsSuitContract() && gTrumpsInHands > 0 && gTeamMaxTrumps[k70] == 0 ? gTrumpsInHands : 0;
    gTrumpLossPoints = gTrumpsToConcede * gAverageTrickPoints;
    gTrumpLossPointsRaw = 0;
    if (gTrumpsToConcede > 0) {
        // With 2 trumps to concede, 14 points out in trumps and an average trick of 15, the raw
        // loss is 14 + 20 = 34, which beats 2 * 15 = 30.
        gTrumpLossPointsRaw = gSuitPointsOut[gTrump] + 10 * gTrumpsToConcede;
        gTrumpLossPoints = std::max(gTrumpLossPoints, gTrumpLossPointsRaw);
    }
    gPlayOutLossEstimate = gTrumpLossPoints;
    if (gPlaySituation == kSituationFollowSuit)
        gPlayOutLossEstimate += gTrickInProgressPoints + GetLowCardPoints(kViewOwn, k70, gCurrentPlayer, gLedSuit);
    // Ten more points are lost when the cards left after this one and the conceded trumps do not
    // outnumber those trumps: with 2 to concede, a hand of 5 leaves 2 and adds ten, a hand of 6
    // leaves 3 and does not.
    if (!(gHandCount - 1 - gTrumpsToConcede > gTrumpsToConcede)) gPlayOutLossEstimate += 10;
}

bool WinnerOnlyHoldsSuit()
{
    if (gLegalSuitCount != 2) return false;
    int a = -1, b = -1;
    for (int i = 0; i < gCandidateCount; ++i) {
        const int* f = gCandidateCards[i].field;
        if (!f[kCardFieldLegal] || !f[kCardFieldIsTopOfSuit] || f[kCardFieldOutlookSelfWins + k70] != 1) continue;
        if (a < 0) a = i;
        if (b < 0 && f[kCardFieldOutlookTeamWins + k70] == 0) b = i;
    }
    if (a < 0 || b < 0) return false;
    const int bSuit = gCandidateCards[b].field[kCardFieldCardSuit];
    // The result is not taken here: the call prepares the winners that DoOtherWinnersHoldOnly then
    // asks about, so it must come first.
    ListPossibleTrickWinners(b, kViewOwn, k70, bSuit);
    return DoOtherWinnersHoldOnly(gCandidateCards[a].field[kCardFieldCardSuit], k70, bSuit) != 0;
}

bool DefenceNeedsFewTricks(int n)
{
    return AreOpponents(gCurrentPlayer, gTaker) && gDoubleState == kNone && gOpponentNeed <= n * gAverageTrickPoints;
}

std::uint8_t OpponentsOutrun()
{
    if (gOwnTrumpCount != 0) return 0;
    if (gLegalPlainSuitCount == gHandCount) return 1;
    if (WinnerOnlyHoldsSuit()) return 0;
    int v = 0, o = 0, e = 0;
    for (int s = 0; s < 4; ++s) {
        v += gSureTricksPlain[k90][s];
        o += gOppSureTricks[k70][s];
        // A flag, not a count: however many suits give the opponents only long tricks, they add
        // one trick in all.
        if (gOppSureTricks[k70][s] == 0 && gOppLongTricksPlain[k90][s] >= 1) e = 1;
    }
    const int w = gSuitsPartnerSurelyAbove90 > 0 ? v : gPlainSureTricksPlain90, n = o + e;
    // The bar is one trick lower here. With 6 cards, w = 3 and n = 3, this test gives 4 > 3 and
    // passes, while the ordinary one below gives 3 > 3 and fails.
    if (DefenceNeedsFewTricks(n)) return w >= 1 && n + 1 > gHandCount - w ? 1 : 0;
    return w >= 1 && n > gHandCount - w ? 1 : 0;
}

bool HasSuitToEstablish()
{
    if (CardLed() && Held(gLedSuit) > 1) return true;
    if (IsSuitContract() && gTrumpsInHands > 0 && (gLoserCount > 1 || gLegalUndecidedPlainWin >= 1)) return true;
    for (int s = 0; s < 4; ++s) {
        if (!IsPlainSuit(s)) continue;
        const int n = Held(s), m = std::min(gSureTricks[k100][s], n);
        // A suit counts when it is partly sure (1 sure trick in 3 cards), or has no sure trick but
        // three cards, or two cards against fewer than two long tricks of the opponents. A suit
        // sure to the last card, or a bare loser, leaves nothing to establish.
        if ((m > 0 && m < n) || (m == 0 && n > 1 && (n > 2 || gOppLongTricks[k70][s] < n))) return true;
    }
    return false;
}

bool FewPointsLeftToDefend()
{
    if (gTrickPosition != 1) return false;
    if (gOpponentNeed <= gAverageTrickPoints) return true;
    if (gSuitsPartnerSurelyAbove > 0 || gSuitsPartnerMayBeAboveOnly < 1) return false;
    const int r = gHandCount - gPlainSureTricksPlain90;
    // With 6 cards and 2 sure tricks r is 4, so the opponents need at least 2 sure tricks and 4
    // long ones for this to hold.
    return !(r - 2 > gOppSureTricksPlain[k70] || r > gOppLongTricksSum[k70]);
}

bool TrumpsStillNeeded()
{
    // A free choice of card tolerates one more loser before the trumps stop mattering.
    const int k = gPlaySituation == kSituationFreeChoice ? 3 : 2;
    if (gLoserCountAfterTrumps >= k) return false;
    return gOwnTrumpCount > 0 && gPartnerMinTrumps[k90] > 0;
}

bool PointsWinByPlayOut()
{
    if (gPlayOutTricks >= gHandCount || gPlayOutTeamNeed <= 0) return false;
    const int a = (gAverageTrickPoints / 10) * gPlayOutTricks + (gOpponentsOutrun ? 10 : 0);
    if (gLoserCount > 1 && !AreOpponents(gCurrentPlayer, gTaker) && gPlayOutTeamNeed - a >= gPlayOutPointsNeeded)
        return true;
    if (gOpponentsOutrun) return false;
    // A margin of one twentieth, rounded down: a need of 60 with no trick points gives 3, so the
    // plan passes while the points needed stay below 63.
    const int d = (gPlayOutTeamNeed - gPlayOutTrickPoints) / 20;
    if (gTeamWinnersPoints >= gPlayOutTeamNeed) return false;
    return gPlayOutTeamNeed + d > gPlayOutPointsNeeded;
}

bool LengthWinsByPlayOut()
{
    if (IsTakersPartnerSeat() && gCapotChance && gSuitsPartnerMayBeAbove >= 1) return false;
    if (gPlainSureTricksPlain90 >= gHandCount || gHandCount - gPlainSureTricksPlain90 < gOppLongTricksPlainSum[k100])
        return false;
    return gAllPlainSureOrTopTwo[k100] != 0;
}

std::uint8_t ShouldPlayOut()
{
    // These three are vetoes and come first; the script below is run only when neither the points
    // nor the length already decide.
    if (!HasSuitToEstablish() || FewPointsLeftToDefend() || TrumpsStillNeeded()) return 0;
    return PointsWinByPlayOut() || LengthWinsByPlayOut() || TestCardRuleScript(kPlayOutScript, k90) ? 1 : 0;
}

std::uint8_t ShouldPlayOutWithTrump()
{
    const bool v = gPlayOutTeamNeed > 0 && gTeamWinnersPoints > gOwnWinnersPoints && gTeamWinnersPoints >= gPlayOutTeamNeed;
    if (gPlayOutNow) return v ? 1 : 0;
    if (!v || gOwnTrumpCount != 1) return 0;
    // With a lone trump and no play-out, the team's winners must reach the need but pass it by at
    // most ten: for a need of 40, from 40 to 50.
    return gPlayOutTeamNeed + 10 >= gTeamWinnersPoints ? 1 : 0;
}

}  // namespace

int DefenceHoldsStoppers()
{
    int a = 0, b = 0, c = 0, d = 0;
    for (int s = 0; s < 4; ++s) {
        const bool oppSure = gOppSureTricks[k70][s] > 0;
        // This is the exact opposite of the test that sets d below. When a ends at 3, a single
        // suit is left, so d can only come from that one.
        if (gSuitCardsInHands[s] == 0 || oppSure) ++a;
        if (oppSure) {
            ++b;
            c += gOppLongTricks[k70][s];
        }
        if (gSuitsPartnerMayBeAbove > 0 && gSuitCardsInHands[s] > 0 && !oppSure) d = gLongTricks[k70][s];
    }
    // The answer is 0 only when that one suit brings at least two long tricks and the opponents'
    // sure suits hold more long tricks than there are such suits, for example 3 in 2 suits.
    return d < 2 || a != 3 || b >= c ? 1 : 0;
}

int PlayOutApplies()
{
    if (!IsCardStrategyAtLeast(2) || gHandCount <= 2 || gPartnerTrumpLeadUnanswered || gHighContract) return 0;
    // Past this point the contract has no single trump suit and the player is not the taker.
    if (IsSuitContract() || gCurrentPlayer == gTaker) return 1;
    if (IsTakersPartnerSeat()) {
        // Reads flags set by BuildRefusalSuits, which must have run for the same position.
        if (gPartnerRefusalDue || gOwnSuitRefusalDue) return 1;
        if (gSuitsPartnerSurelyAbove > 0) return 0;
        for (int s = 0; s < 4; ++s)
            if (gSureTricks[k70][s] >= 2) return 0;
        return gPlainSureTricksPlain90 < 3 ? 1 : 0;
    }
    if (gPartnerSequenceTopShown) return 0;
    for (int s = 0; s < 4; ++s) {
        // A void suit has no top card to look up.
        if (Held(s) == 0) continue;
        const CandidateCard& t = GetTopCardRecord(s);
        if (t.field[kCardFieldPartnerSurelyAbove + k90] && t.field[kCardFieldLongTricks + k70] >= 3) return 0;
    }
    return DefenceHoldsStoppers();
}

int TrickPointsOfPlayOut(int x)
{
    // Reset before the early return, so that no value from an earlier call survives when x is 0.
    gPlayOutTrickPoints = 0;
    if (x == 0) return 0;
    const int a = x * gAverageTrickPoints;
    if (gPlaySituation == kSituationFollowSuit && gTrickPosition >= 2 && gOnlyTeamWinner[k70][gCurrentPlayer]) {
        gPlayOutTrickPoints = gTrickPointsFor + GetSureHighCardPoints(kViewOwn, k70, gCurrentPlayer, gLedSuit);
        // The trick in progress replaces one average trick: with x = 3, an average of 15 and 30
        // points in it, 2 * 15 + 30 = 60 beats 45.
        return std::max(a, (x - 1) * gAverageTrickPoints + gPlayOutTrickPoints);
    }
    return a;
}

void BuildPlayOutEstimate()
{
    gPlayOutNow = gPlayOutWithTrump = gOpponentsOutrun = 0;
    gPlayOutTeamNeed = gPlayOutTricks = gPlayOutPointsNeeded = gPlayOutTrickPoints = 0;
    gTrumpsToConcede = gTrumpLossPoints = gTrumpLossPointsRaw = gPlayOutLossEstimate = 0;
    // Must precede PlayOutApplies, which accepts the taker's partner at once when a refusal is
    // due.
    BuildRefusalSuits();
    if (PlayOutApplies()) {
        EstimatePlayOut();
        gOpponentsOutrun = OpponentsOutrun();
        gPlayOutNow = ShouldPlayOut();
        gPlayOutWithTrump = ShouldPlayOutWithTrump();
    }
    for (int i = 0; i < gCandidateCount; ++i) {
        int* f = gCandidateCards[i].field;
        f[kCardFieldSuitToRefuse] = gRefuseSuit[f[kCardFieldCardSuit]];
        f[kCardFieldSuitToRefuse2] = gRefuseSuit2[f[kCardFieldCardSuit]];
    }
}
