/*
 * Picks the card to lead by running ordered lists of rules and then choosing from whatever cards
 * they selected. RunLeadRules takes one of two lists, depending on whether trumps are still in
 * play, and hands the result to ChooseCardFromSelection. Most rows gate on facts about the deal
 * held in globals, then run a numbered script that fills the shared rule selection; a row that
 * selects nothing leaves the decision to later rows, so row order is priority. The fact globals
 * have to be up to date before the run, since only the selection, the request record and some
 * candidate fields are written here.
 */
#include "ai/play/lead_rules.h"

#include "ai/bidding/auction_queries.h"
#include "ai/play/candidate_aggregate_features.h"
#include "ai/play/card_choice.h"
#include "ai/play/endgame_features.h"
#include "ai/play/plain_lead_rules.h"
#include "ai/play/play_meanings.h"
#include "ai/play/rule_list_support.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/play/trump_control_features.h"
#include "ai/play/trump_keeping_features.h"
#include "ai/rules/explanation_list.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "rules/rule_scripts.h"

// Stays 0 unless a request row really selected a card, so a request that was found but not
// followed leaves no trace here.
int gFollowedLeadRequest;
// Index that FindLeadRequest reported for the followed request; -1 goes together with 0 in
// gFollowedLeadRequest.
int gFollowedLeadRequestBid = -1;

namespace {

// These levels serve both as script arguments and as the first index of the fact arrays, so a
// condition and its script can be read at the same or at different certainty.
constexpr int k70 = kLevel70, k90 = kLevel90, k100 = kLevel100;
constexpr int kExplainKeepTrumps = 20506;
constexpr int kDirectConvention = 1, kIndirectConvention = 2;
// The reasons not to draw trumps that two rows of the trump-lead list weigh alone.
constexpr int kReasonTricksToConcede = 5, kReasonPartnerRuffs = 6;

int gLeadRequest;   // the request being followed while the request rows run

// The kNone test keeps the marker for a missing contract value out of the comparison.
bool HasContractValueAtLeast(int code) { return gContractValue != kNone && gContractValue >= code; }
// The range test comes first so that a taker outside the four seats never reaches the query; the
// answer is then false, as if a plain suit had been led.
bool TakerLedNoPlainSuit() { return gTaker < 4 && !HasLedPlainSuit(gPlayPosition, gTaker); }
bool TrumpControlLost() { return gTrumpControlSelf == 0 && gTrumpControlOpponent != 0; }
// Callers must test for kNone before using the result as a suit index.
int FirstLegalPlainSuit() { return gLegalPlainSuitCount > 0 ? gLegalPlainSuits[0] : kNone; }
// A level field of the first trump: at 90% unless another level is named.
int FirstTrump(int field, int level = k90) { return FirstTrumpField(field, level); }

// Explains a refused trump draw by the reason to keep the trumps; the row then
// selects nothing and the list goes on.
void NoteTrumpDrawRefused()
{
    if (gTeamHoldsTopTrump) SetExplanation(kExplainKeepTrumps);
}

// ---- Lead requests ----

bool OpponentsKeepTrumps()
{
    // Two trumps outside the player's hand are the least that count: 5 in hands with 2 own leaves
    // 3 and passes, 3 in hands with 2 own leaves 1 and fails. If the partner surely holds them
    // all, the opponents have none to keep.
    if (gTrumpsInHands == 1) return false;
    if (gPartnerMinTrumps[k100] == gTrumpsInHands || gOppTeamMaxTrumps[k100] == 0) return false;
    return gTrumpsInHands - gOwnTrumpCount > 1;
}

// Shared by two request rows. Script 04 proposes the cards; scripts 05 and 06 together can veto
// them, but only while the opponents may still hold trumps.
void LeadAcesForRequest()
{
    RunCardRuleScript(kLeadTrumpScript04, k90);
    if (!HasSelection()) return;
    // The proposal is put aside before the test scripts run and brought back unless both of them
    // hold, so testing cannot change what was selected.
    SaveRuleSelection();
    if (gOppTeamMaxTrumps[k90] != 0 && TestCardRuleScript(kLeadTrumpScript05, k90) &&
        TestCardRuleScript(kLeadTrumpScript06, k90)) {
        // A veto drops explanations and selection alike, so the following rows start as if this
        // one had not run.
        ClearExplanations();
        gRuleSelCount = 0;
        return;
    }
    RestoreRuleSelection();
}

// Script 02 works as a veto here: script 01 runs only when it fails.
void RequestTrumpToPartner()
{
    if (gLeadRequest == 1 && !TestCardRuleScript(kLeadTrumpScript02, k90)) RunCardRuleScript(kLeadTrumpScript01, k90);
}

// No request number is tested, so this row serves whichever request is active; the scripts can
// read the number from the candidate field that RunLeadRequests fills.
void RequestTrumpLead()
{
    if (gTrumpIsLegal) RunCardRuleScript(kLeadTrumpScript03, k90);
}

void RequestAcesFirst()
{
    if (gLeadRequest == 2) LeadAcesForRequest();
}

// Limited to a player who has not led yet; once he has, request 3 is left to the rows that do not
// test the number.
void RequestAceOfBidSuit()
{
    if (gLeadRequest == 3 && gSelfNeverLed) RunCardRuleScript(kLeadTrumpScript04, k90);
}

void RequestTrumpWhileOpponentsKeepTrumps()
{
    if (gTrumpIsLegal && OpponentsKeepTrumps()) RunCardRuleScript(kLeadTrumpScript07, k90);
}

void RequestPartnerWhileOpponentsKeepTrumps()
{
    if (OpponentsKeepTrumps()) RunCardRuleScript(kLeadTrumpScript08, k90);
}

// Second answer to request 1, reached when the trump rows before it selected nothing. It is
// withheld with three or more plain aces, with promised tens, or when the partner is void in a
// suit.
void RequestTrumpAnsweredByAces()
{
    if (gLeadRequest == 1 && gSelfTensPromised == 0 && gPlainAcesOfPlayer < 3 && gSuitsPartnerVoid[k90] == 0)
        LeadAcesForRequest();
}

void RequestPartnerRuffLead()
{
    if (OpponentsKeepTrumps()) RunCardRuleScript(kLeadTrumpScript09, k90);
}

// Trump answers to request 1 stand before the ace answer, so moving RequestTrumpAnsweredByAces up
// would turn a trump lead into an ace lead.
constexpr RuleRow kRequestRows[] = {
    RequestTrumpToPartner, RequestTrumpLead, RequestAcesFirst, RequestAceOfBidSuit,
    RequestTrumpWhileOpponentsKeepTrumps, RequestPartnerWhileOpponentsKeepTrumps,
    RequestTrumpAnsweredByAces, RequestPartnerRuffLead,
};

// The taker's own reason to start with aces, without a request from the partner. It falls away
// once he has led a plain suit or the partner is known to hold a plain ace, and script 11 can
// still veto it.
bool AceLeadWanted()
{
    if (!IsCoinchee() || !IsTakerSelf() || !HasContractValueAtLeast(18)) return false;
    if (gOppTeamMaxTrumpsRaw[k90] == 0 || gPartnerPlainAces >= 1 || !TakerLedNoPlainSuit()) return false;
    return !TestCardRuleScript(kLeadTrumpScript11, k90);
}

// Looks for a request by the partner first and tries the taker's own ace lead only if no request
// row selected a card.
void RunLeadRequests()
{
    gFollowedLeadRequest = 0;
    gFollowedLeadRequestBid = -1;
    int bidIndex = -1;
    gLeadRequest = 0;
    if (IsCoinchee() && gTakerTeam == gCurrentTeam && HasContractValueAtLeast(18) && TakerLedNoPlainSuit())
        gLeadRequest = FindLeadRequest(gBidsRecorded, gCurrentPartner, &bidIndex);
    if (gLeadRequest != 0) {
        // Must precede the rows, because their scripts see the request only through this candidate
        // field.
        SetFieldInAllCandidates(kCardFieldParam202, gLeadRequest);
        RunRuleRows(kRequestRows);
        if (HasSelection()) {
            // Recorded only after a selection exists; falling through to the ace lead keeps the
            // reset values 0 and -1.
            gFollowedLeadRequest = gLeadRequest;
            gFollowedLeadRequestBid = bidIndex;
            return;
        }
    }
    if (AceLeadWanted()) RunCardRuleScript(kLeadTrumpScript10, k90);
}

// ---- Leading a trump to the partner who holds the master trump ----

bool TrumpsStillOut()
{
    // A partner whose whole hand is trumps needs no trump led to him.
    if (gPartnerMinTrumps[k90] == gHandCount) return false;
    const int m = gOppTeamMinTrumps[k70];
    if (IsSuitContract() && gSuitLeadCount[gTrump] >= 2 && m == 0) return false;
    // Passes as soon as the opponents surely hold one trump or may hold two at the 70 level. What
    // remains is a minimum of 0 and a maximum of 0 or 1, which the 90 level then decides with the
    // contract and the partner's winners.
    if (!(m < 1 && gOppTeamMaxTrumpsRaw[k70] < 2)) return true;
    if (gOppTeamMaxTrumpsRaw[k90] > 0 && gHighContract) return true;
    if (gOppTeamMaxTrumpsRaw[k90] <= 0 || gSuitsPartnerSurelyAbove90 < 1) return false;
    return gSuitsSureTopPartnerShort > 0 || gMasterRunSum == 0;
}

// Works as an exception to ShouldLeadTrumpToPartner: true here means that the trump is not led by
// that row.
bool PartnerRequestedTrumpHonours()
{
    if (!IsCoinchee() || !HasContractValueAtLeast(15)) return false;
    if (gSuitsTopWithSelf[k90] != 1 || gLegalWonBySelf == 0 || gSuitsSureTopPartnerBelow90 >= 1) return false;
    if (gSuitsPartnerSurelyAbove90 >= 1 || gHighContract) return false;
    if (!gPartnerPromisedTrumpHonourLength && !gPartnerPromisedTopFourTrumps) return false;
    return TestCardRuleScript(kLeadTrumpScript13, k70);
}

// The partner, not the player, must hold the top trump, and the player may have at most one trump
// of his own. The exception that runs a script is tested last, after the plain facts have passed.
bool ShouldLeadTrumpToPartner()
{
    if (!IsCardStrategyAtLeast(1)) return false;
    if (!gPartnerHoldsTopTrump || gSelfHoldsTopTrump || !IsTakerPartnerSelf() || gPartnerMaxTrumps[k70] == 0)
        return false;
    if (gLegalSuitCount <= 1 || gOwnTrumpCount >= 2 || TrumpControlLost() || !TakerLedNoPlainSuit()) return false;
    return TrumpsStillOut() && !PartnerRequestedTrumpHonours();
}

void LeadTrumpToMasterPartner()
{
    if (ShouldLeadTrumpToPartner()) RunCardRuleScript(kLeadTrumpScript12, k90);
}

// ---- Facts of the trump-lead list ----

bool TrumpsGoneForRuffs()
{
    // At least two cards must be plain: with 5 cards, 4 trumps fail (4 <= 4) and 3 pass. Plain
    // losers are then tolerated only if the second loser count is 0 and the partner may hold at
    // least as many trumps as the player.
    if (gOppTeamMaxTrumpsRaw[k90] > 0 || gHandCount - 1 <= gOwnTrumpCount) return false;
    if (gLoserCountPlain90 == 0) return true;
    if (gLoserCountPlain90b != 0) return false;
    return gOwnTrumpCount <= gPartnerMaxTrumps[k90];
}

// One suit is enough: a plain suit promises more long tricks than the player has cards in it, so
// some of them cannot come from his own hand.
bool SomePlainSuitLongerInTricksThanHeld(int level)
{
    for (int suit = 0; suit < 4; ++suit)
        if (suit != gTrump && gLongTricks[level][suit] > gHandSuitCount[gCurrentPlayer][suit]) return true;
    return false;
}

// Requires that every trump left is in the player's own hand, and that at least two of his cards
// are plain.
bool CashTrumpsBeforeRuffs()
{
    if (gTrumpsInHands != gOwnTrumpCount || gMasterRunSum >= 1 || gHandCount - 1 <= gOwnTrumpCount) return false;
    if (gSuitsPartnerMayBeAbove == 0) return false;
    if (gLoserSuits >= 1 && !gOpponentsCanReachTarget) return false;
    if (!SomePlainSuitLongerInTricksThanHeld(k70)) return false;
    // With spare cards the partner needs a sure winner; without them, an opposing team that has no
    // trick yet also satisfies the condition.
    if (gSpareCardsAfterTrumps) {
        if (gSuitsPartnerSurelyAbove90 == 0) return false;
    } else if (!OtherTeamTrickless() && gSuitsPartnerSurelyAbove90 == 0) {
        return false;
    }
    if (gHighContract) return true;
    // Estimates the points from sure plain tricks plus trumps at 15 a trick, capped by the points
    // left. With 5 cards, n = 3 and 60 points left, it gives 45; if n reaches the hand size, it
    // gives 60 + 10 = 70.
    const int n = gPlainSureTricks[k90] + gOwnTrumpCount;
    const int estimate = n < gHandCount ? (gPointsLeft < 15 * n ? gPointsLeft : 15 * n) : gPointsLeft + 10;
    return estimate >= gTeamNeed;
}

// Asks whether one trick with the highest trump meets the team's need. At 20 points and a need of
// 28 it does not, but with two cards in hand or exactly one loser the extra 10 makes 30 and it
// does. Without the top trump, only a need of 0 or less counts as covered.
bool TopTrumpCoversNeed()
{
    if (!gSelfHoldsTopTrump) return gTeamNeed <= 0;
    if (gLoserCount != 1 && gHandCount != 2) return gHighestTrumpPoints >= gTeamNeed;
    return gHighestTrumpPoints + 10 >= gTeamNeed;
}

bool TrumpDrawPays()
{
    // The whole comparison uses one level: 70 while the partner may hold trumps, 100 once he is
    // taken to have none.
    const int level = gPartnerMaxTrumps[k70] != 0 ? k70 : k100;
    const int a = gOppTeamMinTrumpsRefined[level];
    const int b = gOppTeamMaxTrumpsRaw[level];
    const int longTricks = FirstTrump(kCardFieldLongTricks, level);
    const int sureTricks = FirstTrump(kCardFieldSureTricks, level);
    // The opponents' sure trumps must be within both the long tricks and the trumps held. With 2
    // against 3 long tricks and 3 trumps the draw goes on; with only 1 trump held it stops.
    if (a > longTricks || a > gOwnTrumpCount) return false;
    if (sureTricks >= b && gLoserCount100 == 0) return false;
    if (gLoserCount == 0 || gPartnerMaxTrumps[k70] == 0) return true;
    if (gSuitsPartnerMayBeAbove == 0) return false;
    if (gLoserSuits == 0) return true;
    if (gLoserSuitsOppShort < 1) return false;
    return gOwnTrumpCount > 1;
}

// Accepts fewer than two losers at the 100 level but at least one plain loser at 90. Script 22
// excludes the case and script 23 must then confirm it.
bool CashBeforeLosers()
{
    if (gLoserCount100 >= 2 || gLoserCountPlain90 == 0 || gOpponentNeed <= 0) return false;
    // Outside a high contract the player's master points must cover the team's need, unless the
    // opponents need less than 3: a need of 40 against 31 points fails at an opposing need of 10
    // but passes at 2.
    if (!gHighContract && gOpponentNeed >= 3 && gTeamNeed > gOwnMasterPoints) return false;
    if (TestCardRuleScript(kLeadTrumpScript22, k90)) return false;
    return TestCardRuleScript(kLeadTrumpScript23, k90);
}

// The counterpart for exactly two plain losers, with its own pair of scripts: 24 excludes, 25
// confirms.
bool CashTwoLosers()
{
    if (gLoserCountPlain90 != 2 || gOpponentNeed <= 0 || gSuitsHeldCount >= 3 || gOwnTrumpCount == 1) return false;
    if (TestCardRuleScript(kLeadTrumpScript24, k90)) return false;
    return TestCardRuleScript(kLeadTrumpScript25, k90);
}

// Whether another seat holds nothing but winners at the level: in every suit
// he holds, at most one card is not a sure top card, and that one only in the
// led suit to a trick he has still to play to.
bool SeatHoldsOnlyWinners(int level, int seat)
{
    for (int suit = 0; suit < 4; ++suit) {
        // The largest possible holding is used, so a suit counts against the seat even if he only
        // may hold it. With at most 3 cards and 2 sure top cards the difference is 1, allowed only
        // in the led suit before he has played; a difference of 2 fails at once.
        const int most = gVisionMaxCount[kViewOwn][level][seat][suit];
        if (most <= 0) continue;
        const int d = most - CountSureTopCards(kViewOwn, level, seat, suit);
        if (d > 1) return false;
        if (d == 1 && (suit != gLedSuit || HasPlayedToCurrentTrick(seat))) return false;
    }
    return true;
}

// The previous player's minimum equals the maximum of both opponents, so every trump they can hold
// sits with him. He must also hold something other than winners, which is why the last test is
// negated.
bool PreviousHoldsLastTrumps()
{
    const int previousMin = MinCountAt(k90, PreviousPlayer(), gTrump);
    if (previousMin != gOppTeamMaxTrumps[k90] || previousMin != FirstTrump(kCardFieldTopHigherOppPossible, k100))
        return false;
    const int plain = FirstLegalPlainSuit();
    if (plain == kNone || gLongTricks[k90][plain] != 0) return false;
    return !SeatHoldsOnlyWinners(k100, PreviousPlayer());
}

// Covers an ending of at most two cards in which the next player can hold none of the player's
// first plain suit.
bool NextVoidInPlainSuit()
{
    if (gHandCount >= 3 || gOppTeamMaxTrumps[k100] != 2 || gOppTeamMaxTrumpsRaw[k100] != 1) return false;
    if (FirstTrump(kCardFieldTopHigherOppPossible, k100) != 2) return false;
    const int plain = FirstLegalPlainSuit();
    return plain != kNone && MaxCountAt(k100, gNextPlayer, plain) == 0;
}

// Three losers' suits or losses can be carried only up to a point: with 3 trumps, two losers pass
// while fewer than 3 suits are held, and fail with 3.
bool LongTrumpsSafe()
{
    return gOwnTrumpCount >= 3 && (gLoserCount90 < 2 || gSuitsHeldCount < 3) &&
           (gLegalLostOther < 2 || gSuitsShortOfSure[k70] < 1);
}

bool SureTrumpTricksPay()
{
    // With two or more plain suits, either no loser or two sure plain tricks settle it; otherwise
    // more than one such card must be counted, in plain suits alone if just one trump is held.
    // With a single plain suit, a lone trump never pays.
    if (gLegalPlainSuitCount > 1) {
        if (gLoserCount == 0 || gPlainSureTricksCapped >= 2) return true;
        if (gOwnTrumpCount == 1) return gCashNotCleanPlainCount > 1;
        return gCashNotCleanCount > 1;
    }
    return gOwnTrumpCount > 1 && (gLoserCount < 2 || gPartnerMaxTrumps[k70] == 0);
}

// Possible opposing trumps at the 90 level decide at once. Trumps possible only at the 100 level
// need the top trump in hand, no possible winner with the partner, and few losers.
bool TakerShouldDraw()
{
    if (gHighContract && gOppMayHoldMoreTrumps100) return false;
    if (gOppTeamMaxTrumpsRaw[k90] > 0) return true;
    if (!gSelfHoldsTopTrump || gOppTeamMaxTrumpsRaw[k100] < 1 || gSuitsPartnerMayBeAbove != 0) return false;
    return gLoserCountPlain90 == 0 || (gLoserCount100 == 1 && gPartnerMinTrumps[k90] >= 2);
}

// A sure plain trick at the 70 level lifts the block only if the first count is 0, so the order of
// the tests matters.
bool PartnerLeadsBlocked()
{
    if (gSuitsNoSureOpenLead[k90] != 0) return true;
    if (gPlainSureTricksPlain[k70] > 0) return false;
    return !WereAllLeadsTrumpsOrOwnVoids(gPlayPosition);
}

// Only suits the player is void in count; TrumpToPartnerForRuffs needs one when his hand is down
// to two suits.
bool SomeUnheldPlainSuitHasLongTricks()
{
    for (int suit = 0; suit < 4; ++suit)
        if (suit != gTrump && gHandSuitCount[gCurrentPlayer][suit] == 0 && gLongTricks[k90][suit] > 0) return true;
    return false;
}

// The partner must possibly have a trump but not be almost all trumps, and must not already have
// winners or ruffs that make the lead needless.
bool TrumpToPartnerForRuffs()
{
    if (gLegalSuitCount == 1 || gOppTeamMaxTrumpsRaw[k90] > 1 || gPartnerMaxTrumps[k90] == 0) return false;
    if (gHandCount - 1 <= gPartnerMinTrumps[k70]) return false;
    if (IsTrumpOverMasterPartnerOn() && gOwnTrumpCount >= 2) return false;
    if (IsTakerPartnerSelf() && gTrumpsNotLedYet) return false;
    if (gLegalPartnerRuffs >= 1 || gSuitsPartnerSurelyAbove90 >= 1 || gPlainSureTricksCapped90 >= 1) return false;
    if (gPlainLongTricks[k90] == 0) return false;
    if (gHighContract) return true;
    // Losers that sure tricks in void suits do not absorb must stay below the trump count: 4
    // losers less 1 is 3, which fails with 3 trumps. The test is skipped when the opponents can
    // reach their target.
    if (!gOpponentsCanReachTarget && gLoserCount90 - gSureTricksInVoids[k90] >= gOwnTrumpCount) return false;
    if (gLegalSuitCount == 2 && !SomeUnheldPlainSuitHasLongTricks()) return false;
    return !PartnerLeadsBlocked();
}

// Applies only when the player holds every trump left and the partner is not already sure to win a
// legal lead.
bool ContinueTrumpsForPartner()
{
    const int c = CountDiscardsOnWonTricks(gPlayPosition, gCurrentPartner);
    const int t = gOwnTrumpCount;
    const int s = gSuitsPartnerSurelyAbove;
    const int r = gHandCount - t;
    if (t != gTrumpsInHands || gLegalSurelyWonByPartner != 0) return false;
    if (gSuitsPartnerMayBeAbove < 2 || gSuitsPartnerMayBeAboveUnplayed < 1) return false;
    // Long enough means three trumps, or more trumps than other cards, such as 2 trumps and 1
    // plain card. If the partner has both sure winners and discards, the direct convention is
    // required as well.
    const bool longEnough = t >= 3 || r < t;
    const bool ok = (s == 0 || c == 0) ? longEnough : gDiscardSignalConvention == kDirectConvention && longEnough;
    if (ok) return true;
    // Shorter trumps still pass when the partner has no sure winner and fewer than two discards.
    // One trump, three plain cards and one discard pass at an opposing need of 10 but fail at 16.
    const bool opponentsFarAhead = (!gHighContract && gOpponentNeed >= 26) || (t == 1 && gOpponentNeed >= 16);
    return !opponentsFarAhead && s == 0 && c < 2;
}

// Two discards in the same plain suit count as a signal already given, so TrumpThroughAsCall then
// stops asking for one.
bool PartnerDiscardedTwiceInAPlainSuit()
{
    for (int suit = 0; suit < 4; ++suit)
        if (suit != gTrump && gOffSuitPlayCount[gCurrentPartner][suit] >= 2) return true;
    return false;
}

bool TrumpThroughAsCall()
{
    if (!IsCardStrategyAtLeast(2) || !gTrumpIsLegal || gLegalSuitCount <= 2) return false;
    if (!gHighContract && gOpponentTarget >= 25) return false;
    if (gSuitsPartnerSurelyAbove90WithTrump >= 1 || gDiscardSignalConvention == kIndirectConvention) return false;
    if (gSuitsPartnerSurelyAbove == 0 || gSuitsTopWithSelf[k90] + 1 == gLegalPlainSuitCount) return false;
    // The player must hold all trumps left. One trump is enough only if the lead request came from
    // the partner; two or more need no request.
    if (gOwnTrumpCount < gTrumpsInHands || PartnerDiscardedTwiceInAPlainSuit()) return false;
    if (gOwnTrumpCount >= 2) return true;
    return gLeadRequestPlayer == gCurrentPartner;
}

bool TakerFullDraw()
{
    if (gLegalSuitCount < 2 || !IsTakerSelf() || gOwnTrumpCount < gOppTeamMinTrumps[k70]) return false;
    if (FirstTrump(kCardFieldSureTricks) != 0) return false;
    if (IsKnownAtLevel(kViewOwn, k70, gTrump, kTrumpNineSlot, gCurrentPartner)) return false;
    if (gDoubledGameNotDecided && gLoserCountPlain90 >= 1 && FirstTrump(kCardFieldTopRun) < 3) return false;
    // Of the reasons not to draw, this is the one that stops the full draw; TakerDraws gives way
    // to every reason.
    if (gNoTrumpDrawReason == kReasonTricksToConcede) return false;
    if (FirstTrump(kCardFieldTopRun) == 1 &&
        (FirstTrump(kCardFieldNextMinTrumps) >= 2 || FirstTrump(kCardFieldNextPartnerMinTrumps) >= 2))
        return false;
    const int a = FirstTrump(kCardFieldOppTeamMaxTrumpsRaw, k70);
    const int b = FirstTrump(kCardFieldOppTeamMaxTrumpsRaw, k90);
    const int c = FirstTrump(kCardFieldPartnerMaxTrumps, k70);
    // Here a is the 70 level maximum, b the 90 level one. If a is at most 1 and plain losers
    // remain, b must be at least 2 and either the partner has no trump at 70 or the hand is still
    // full.
    if (a > 1 || gLoserCountPlain90 == 0) return true;
    return (b > 1 && c == 0) || (b >= 2 && gFullHand);
}

bool PartnerSideShouldDraw()
{
    const int p = gPartnerMaxTrumps[k70];
    // A partner who may hold three or more trumps moves the test from the 70 level to 90; with p =
    // 2 it stays at 70.
    const int level = p > 2 ? k90 : k70;
    if (gOppTeamMaxTrumpsRaw[level] > 0) return true;
    if (gSelfHoldsTopTrump && gLoserCount100 == 0 && gSuitsPartnerMayBeAbove == 0) return true;
    const int common = gOppTeamMaxTrumpsCommon[level];
    if (common == 0 || p < 2 || (common == 1 && gSelfHoldsTopTrump) || gOwnTrumpCount < 3) return false;
    return gLoserCount < 3;
}

bool DefenceShouldDraw()
{
    if (gOppTeamMaxTrumpsRaw[k90] > 0) return true;
    return gOppTeamMaxTrumpsRaw[k100] >= 1 && gSuitsPartnerMayBeAbove == 0 && gLoserCountPlain90 == 0 &&
           gSelfHoldsTopTrump;
}

// Meant for a short holding: fewer than three trumps dealt, with both named slots known in hand.
// After trumps have been led, it also needs fewer than 4 opposing trumps or two sure ones with the
// partner.
bool TakerHoldsNineJack()
{
    const int o = gOppTeamMaxTrumpsRaw[k90];
    if (o == 0 || gPartnerMaxTrumps[k90] < 2 || gOwnTrumpsDealt >= 3) return false;
    const int known = CountKnownCardsAtTime(kViewOwn, k100, 0, gCurrentPlayer, gTrump, kTrumpNineSlot, kTrumpJackSlot);
    if (known < 2) return false;
    return gTrumpsNotLedYet || o < 4 || gPartnerMinTrumps[k90] >= 2;
}

// ---- The trump-lead list ----

void DrawTrumpsOverMasterPartner()
{
    if (!IsCardStrategyAtLeast(2) || !IsTrumpOverMasterPartnerOn()) return;
    if (TrumpsGoneForRuffs())
        RunCardRuleScript(gLoserCountPlain90 != 0 ? kLeadTrumpScript15 : kLeadTrumpScript14, k90);
    else if (gPartnerTrumpLeadUnanswered)
        RunCardRuleScript(kLeadTrumpScript16, k90);
}

void CashTrumpsFirst()
{
    if (IsCardStrategyAtLeast(2) && IsTrumpOverMasterPartnerOn() && CashTrumpsBeforeRuffs())
        RunCardRuleScript(kLeadTrumpScript17, k90);
}

// Only the partner's ruffs can refuse this draw; other reasons to keep trumps do not stop it,
// because the row is for a team that is behind.
void DrawAgainWhileBehind()
{
    if (IsDefender() || gTrumpsNotLedYet || !gOpponentsCanReachTarget || gPartnerTrumpShort) return;
    if (gLegalPlainWinNoPartner != 0 && gOwnTrumpCount < 2) return;
    if (gOppTeamMaxTrumpsRaw[k70] <= 0 || TopTrumpCoversNeed() || !TrumpDrawPays()) return;
    if (gNoTrumpDrawReason == kReasonPartnerRuffs) NoteTrumpDrawRefused();
    else RunCardRuleScript(kLeadTrumpScript18, k90);
}

void OnlyTrumpsMasterOrPartner()
{
    if (gLegalSuitCount == 1) RunCardRuleScript(kLeadTrumpScript19, k90);
}

// Same gate as the row before it, so script 20 gets its turn only when script 19 selected nothing.
void OnlyTrumpsTowardsOpponent()
{
    if (gLegalSuitCount == 1) RunCardRuleScript(kLeadTrumpScript20, k90);
}

void SqueezeWithLastTrumps()
{
    if (LastTrumpsWithPlayer()) RunCardRuleScript(kLeadTrumpScript21, k90);
}

// With one trump and one plain suit left and no trump possible with the partner, either of two
// endings around the opponents' last trumps justifies the lead.
void SmallTrumpAsLastHope()
{
    if (!IsCardStrategyAtLeast(2) || gLegalSuitCount != 2 || gOwnTrumpCount != 1) return;
    if (gPartnerMaxTrumps[k100] != 0 || gSureTricksPlain[k70][gTrump] != 0) return;
    if (PreviousHoldsLastTrumps() || NextVoidInPlainSuit()) RunCardRuleScript(kLeadTrumpScript26, k90);
}

// Exactly three cards, two of them trumps, leave one plain card, so the first legal plain suit is
// the suit of that card.
void MasterForLastTrick()
{
    if (gLegalSuitCount != 2 || gHandCount != 3 || gOwnTrumpCount != 2) return;
    if (FirstTrump(kCardFieldOppTeamMaxTrumpsRaw) != 2 || FirstTrump(kCardFieldSureTricks) != 1) return;
    if (FirstTrump(kCardFieldLongTricks) != 1 || FirstTrump(kCardFieldTopMasterSecondUnderOne) != 0) return;
    if (MinCountAt(k90, PreviousPlayer(), gTrump) != 2) return;
    const int plain = FirstLegalPlainSuit();
    if (plain == kNone || gLongTricks[k90][plain] != 0 || gOppSureTricks[k100][plain] != 0) return;
    RunCardRuleScript(kLeadTrumpScript27, k90);
}

void LastTwoCardsTrump()
{
    if (IsCardStrategyAtLeast(3) && gHandCount == 2 && gOwnTrumpCount >= 1 && gLegalSurelyLost100 < 2)
        RunCardRuleScript(kLeadTrumpScript28, k90);
}

void DrawLastMasterTrump()
{
    if (gLegalSuitCount <= 1) return;
    if (FirstTrump(kCardFieldSureTricks) != 0 || FirstTrump(kCardFieldOppTeamMaxTrumpsRaw) != 1) return;
    if (FirstTrump(kCardFieldSuitOutAfterTrick) != 1) return;
    // When the partner may hold a trump, his entries must cover the losers, say 2 entries for 2
    // losers; with fewer, LongTrumpsSafe has to agree.
    if (gPartnerMaxTrumps[k70] != 0 && gPartnerEntries[k70] < gLoserCount90 && !LongTrumpsSafe()) return;
    RunCardRuleScript(kLeadTrumpScript29, k90);
}

void DrawLastTwoTrumps()
{
    if (gLegalSuitCount <= 1) return;
    if (FirstTrump(kCardFieldOppTeamMaxTrumpsRaw) != 2 || FirstTrump(kCardFieldSureTricks) != 0) return;
    if (FirstTrump(kCardFieldOppLongTricks, k100) != 1 || FirstTrump(kCardFieldTopRun) < 2) return;
    if (gLoserCount90 != 0 && !(gLoserCount90 == 1 && gOwnTrumpCount >= 3 && gSuitsPartnerMayBeAbove >= 1)) return;
    // Points the opponents still need after also taking the trump points that are out: 20 less 14
    // gives 6, and a negative result is passed on. A need of 0 or less becomes 0. The field must
    // be set before script 30 reads it.
    const int need = gOpponentNeedAfterTrick > 0 ? gOpponentNeedAfterTrick - FirstTrump(kCardFieldSuitPointsOut) : 0;
    SetFieldInAllCandidates(kCardFieldParamPointsA, need);
    RunCardRuleScript(kLeadTrumpScript30, k90);
}

// The partner can hold no trump and the plain cards must all be sure at the 90 level; script 31
// can still veto.
void DrawLastTrumpForNoTrumpPlay()
{
    if (!IsCardStrategyAtLeast(3) || gLegalSuitCount < 2 || gOwnTrumpCount != 1 || gOpponentsCanReachTarget) return;
    if (gPartnerMaxTrumps[k100] != 0 || gOppTeamMaxTrumpsRaw[k90] != 1) return;
    if (gSureTricks[k90][gTrump] != 0 || !gAllPlainSure[k90]) return;
    if (TestCardRuleScript(kLeadTrumpScript31, k90)) return;
    RunCardRuleScript(kLeadTrumpScript32, k90);
}

// The partner's two cards are both surely trumps. The opponents' need must exceed the points of
// the top four trumps, so losing those points would not complete it.
void LastTwoTowardsPartnerTrumps()
{
    if (!IsCardStrategyAtLeast(2) || gHandCount != 2 || gOwnTrumpCount != 1) return;
    if (gMasterRunSumNoneOut != 1 || gPartnerMinTrumps[k70] != 2) return;
    if (gSuitTopFourPoints[gTrump] >= gOpponentNeed) return;
    RunCardRuleScript(kLeadTrumpScript33, k70);
}

void MasterTrumpAgainstBigCard()
{
    if (gLegalSuitCount <= 1 || gHandCount <= 2 || IsDefender()) return;
    if (FirstTrump(kCardFieldSureTricks) <= 0 || gOppTrumpFloorSlot[k70] < 6 || !SureTrumpTricksPay()) return;
    // Only tricks to concede can refuse this lead; any other reason is passed over.
    if (gNoTrumpDrawReason == kReasonTricksToConcede) NoteTrumpDrawRefused();
    else RunCardRuleScript(kLeadTrumpScript34, k90);
}

// The partner's minimum above the top trump must reach the opponents' possible trumps, so 2
// opposing trumps need at least 2.
void TrumpToPartnerWhoRunsAll()
{
    if (!gPartnerCanRunAll || gLegalSuitCount < 2) return;
    const int raw = gOppTeamMaxTrumpsRaw[k90];
    if (raw >= 1 && raw <= TopTrumpField(kCardFieldPartnerAboveMin, k90)) RunCardRuleScript(kLeadTrumpScript35, k90);
}

// Tries script 36 at the 90 level if the player has as many trumps as the opponents surely hold,
// then falls back to script 37 at 70, unless the others hold nothing but trumps. Any reason not to
// draw ends the row before either script.
void TakerDraws()
{
    if (gLegalSuitCount <= 1 || !IsTakerSelf() || !TakerShouldDraw()) return;
    if (gNoTrumpDrawReason != 0) {
        NoteTrumpDrawRefused();
        return;
    }
    if (gOwnTrumpCount >= gOppTeamMinTrumps[k70]) RunCardRuleScript(kLeadTrumpScript36, k90);
    if (!HasSelection() && !gOthersHoldOnlyTrumps[k70]) RunCardRuleScript(kLeadTrumpScript37, k70);
}

void TrumpToPartnerForRuffing()
{
    if (!TrumpToPartnerForRuffs()) return;
    // Notes left by refused draws in earlier rows would no longer fit this lead. A reason to keep
    // trumps does not stop the script here; it is only noted again when the script selects
    // nothing.
    ClearExplanations();
    RunCardRuleScript(kLeadTrumpScript38, k70);
    if (!HasSelection() && gNoTrumpDrawReason != 0) NoteTrumpDrawRefused();
}

void TrumpAgainForPartnerCall()
{
    if (!IsCardStrategyAtLeast(2) || !gTrumpIsLegal || gLegalSuitCount < 2) return;
    if (HasFailedPlainLead(gPlayPosition, gCurrentPartner) || !ContinueTrumpsForPartner()) return;
    RunCardRuleScript(kLeadTrumpScript39, k90);
}

void TrumpToAskConfirmation()
{
    if (TrumpThroughAsCall()) RunCardRuleScript(kLeadTrumpScript40, k90);
}

void TakerDrawsAll()
{
    if (TakerFullDraw()) RunCardRuleScript(kLeadTrumpScript41, k90);
}

// The general length draw, with no test of the reasons to keep trumps and no condition on who took
// the contract.
void LengthDraw()
{
    if (gLegalSuitCount >= 2 && gOwnTrumpCount >= 2) RunCardRuleScript(kLeadTrumpScript42, k90);
}

void PartnerSideDraws()
{
    if (gLegalSuitCount <= 1 || !IsTakerPartnerSelf() || gOppTeamMaxTrumpsRaw[k100] <= 0) return;
    if (TrumpControlLost() || !PartnerSideShouldDraw()) return;
    if (gNoTrumpDrawReason != 0) NoteTrumpDrawRefused();
    else RunCardRuleScript(kLeadTrumpScript43, k90);
}

// Takes no account of the reasons to keep trumps, so it can still lead one after PartnerSideDraws
// has refused.
void PartnerSideTrumpToTaker()
{
    if (gLegalSuitCount > 1 && IsTakerPartnerSelf() && gOppTeamMaxTrumpsRaw[k100] >= 1)
        RunCardRuleScript(kLeadTrumpScript44, k90);
}

void DefenceDraws()
{
    if (gLegalSuitCount <= 1 || !IsDefender() || !DefenceShouldDraw()) return;
    if (gNoTrumpDrawReason != 0) NoteTrumpDrawRefused();
    else RunCardRuleScript(kLeadTrumpScript45, k90);
}

void TakerFirstDraw()
{
    if (gLegalSuitCount <= 1 || !IsTakerSelf() || gOppTeamMaxTrumpsRaw[k70] < 1) return;
    if (gOwnTrumpCount < gOppTeamMinTrumps[k70]) return;
    // A single trump is enough only against at most one possible opposing trump: 1 against 1 goes
    // on, 1 against 2 stops.
    if (gOwnTrumpCount < 2 && gOwnTrumpCount < gOppTeamMaxTrumpsRaw[k70]) return;
    if (!gTrumpsNotLedYet) return;
    if (gNoTrumpDrawReason != 0) NoteTrumpDrawRefused();
    else RunCardRuleScript(kLeadTrumpScript46, k90);
}

void TakerLeadsFromNineJack()
{
    if (!IsCardStrategyAtLeast(3) || !IsCoinchee() || gLegalSuitCount < 2 || !IsTakerSelf()) return;
    if (gSelfBidTrumpAt80 || !TakerHoldsNineJack()) return;
    // Clears refusal notes from the rows before, since a trump may now be led after all.
    ClearExplanations();
    RunCardRuleScript(kLeadTrumpScript47, k90);
}

// Ending and squeeze rows stand before the general draws, whose broader conditions would otherwise
// take those hands first.
constexpr RuleRow kTrumpLeadRows[] = {
    DrawTrumpsOverMasterPartner, CashTrumpsFirst,          DrawAgainWhileBehind,     OnlyTrumpsMasterOrPartner,
    OnlyTrumpsTowardsOpponent,   SqueezeWithLastTrumps,    SmallTrumpAsLastHope,     MasterForLastTrick,
    LastTwoCardsTrump,           DrawLastMasterTrump,      DrawLastTwoTrumps,        DrawLastTrumpForNoTrumpPlay,
    LastTwoTowardsPartnerTrumps, MasterTrumpAgainstBigCard, TrumpToPartnerWhoRunsAll, TakerDraws,
    TrumpToPartnerForRuffing,    TrumpAgainForPartnerCall, TrumpToAskConfirmation,   TakerDrawsAll,
    LengthDraw,                  PartnerSideDraws,         PartnerSideTrumpToTaker,  DefenceDraws,
    TakerFirstDraw,              TakerLeadsFromNineJack,
};

void RunTrumpLeads()
{
    if (gTrumpIsLegal) RunRuleRows(kTrumpLeadRows);
}

// Used for contracts without a trump suit and also in suit contracts once no trump is left in any
// hand.
constexpr RuleRow kNoTrumpLeadList[] = {
    RunPlayOutLeads, RunMainPlainLeads, RunPartnerSuitLeads, RunSafeExitLeads, RunLastResortLead,
};

// Partner's requests come before every other lead, and trumps before plain suits; the last resort
// must stay at the end.
constexpr RuleRow kSuitContractLeadList[] = {
    RunLeadRequests,  RunTrumpLeads,       LeadTrumpToMasterPartner, RunTempoLeads,
    RunMainPlainLeads, RunPartnerSuitLeads, RunSafeExitLeads,         RunLastResortLead,
};

}  // namespace

// A lone trump qualifies only if the other team has no trick. No other hand may hold a trump even
// at the 100 level, after which a high contract with one loser, or either cashing test, is enough.
bool LastTrumpsWithPlayer()
{
    if (!IsCardStrategyAtLeast(2)) return false;
    if (!OtherTeamTrickless() && gOwnTrumpCount == 1) return false;
    if (gLegalSuitCount <= 1 || gPartnerMaxTrumps[k100] >= 1 || gOppTeamMaxTrumps[k100] >= 1) return false;
    if (gHighContract && gLoserCount100 == 1 && gSuitsPartnerMayBeAbove == 0) return true;
    return CashBeforeLosers() || CashTwoLosers();
}

// Entry point for a lead. The request record is cleared here as well as in RunLeadRequests,
// because the list without trumps never runs that row and would otherwise keep values from an
// earlier lead.
void RunLeadRules()
{
    gRuleSelCount = 0;
    gFollowedLeadRequest = 0;
    gFollowedLeadRequestBid = -1;
    if (!IsSuitContract() || gTrumpsInHands == 0) RunRuleRows(kNoTrumpLeadList);
    else RunRuleRows(kSuitContractLeadList);
    ChooseCardFromSelection();
}
