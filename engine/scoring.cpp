// Deal scoring and game end.
#include "engine/scoring.h"

#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"

const int kCardPointsTotalByTrump[6] = {152, 152, 152, 152, 120, 248};
// Indexed by the value code less 10, so codes 20 and 21 reach the last two entries, 252 and 272.
const int kContractValues[12] = {80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 252, 272};
const int kContractValuesPlus2[12] = {82, 92, 102, 112, 122, 132, 142, 152, 162, 172, 252, 272};

int gTrickInProgressPoints = 0;
int gCardPointsWon[2];
int gTricksWon[2];
int gTricksWonByPlayer[4];
int gTricksByLedSuit[4];
int gTricksByPlayerAndSuit[4][4];
int gLastTrickBonus[2];
int gBelotePoints[2];
int gMeldPoints[2];
int gTierceCount[2];
int gFiftyCount[2];
int gHundredCount[2];
int gCarreCount[2];
int gMeldPointsBeforeCapot[2];
int gDealTotals[2];
int gDealResult = kDealNotScored;
int gDealScores[2];
int gLitigeTeam = 0;
int gHeldBackScore = 0;
int gLitigeWon[2];
int gPendingLitige = 0;
int gDealGameScores[2];
int gGameTotals[2];
int gGameOutcome = kGameGoesOn;

// The state when the deal began. Game totals are worked out anew from here at each count, so
// scoring the same deal again does not add it twice.
int gGameTotalsBefore[2];
int gPendingLitigeBefore = 0;
int gMatchTotalsBefore[2];
int gMatchTotals[2];
int gMatchOutcome = kGameGoesOn;
int gMatchEndRecord = -1;
int gGameEndRecord = -1;

namespace {

template <typename T, int N>
void Zero(T (&a)[N])
{
    for (auto& v : a) v = T{};
}

void ZeroTrickCounters()
{
    Zero(gCardPointsWon);
    Zero(gTricksWon);
    Zero(gTricksWonByPlayer);
    Zero(gTricksByLedSuit);
    for (auto& row : gTricksByPlayerAndSuit) Zero(row);
    gTrickInProgressPoints = 0;
}

void ZeroMeldCounters()
{
    Zero(gMeldPoints);
    Zero(gBelotePoints);
    Zero(gTierceCount);
    Zero(gFiftyCount);
    Zero(gHundredCount);
    Zero(gCarreCount);
}

void ZeroDealCounters()
{
    ZeroTrickCounters();
    ZeroMeldCounters();
    Zero(gLastTrickBonus);
    Zero(gMeldPointsBeforeCapot);
    Zero(gDealTotals);
    Zero(gDealScores);
    gDealResult = kDealNotScored;
    gHeldBackScore = 0;
}

int CardPointsOfStep(const PlayStep& step)
{
    return step.slot >= 0 && step.slot <= 9 ? kCardPoints[step.slot] : 0;
}

bool PlayHasBegun() { return !gBiddingPhase && gPlayPosition > 0; }

int PlayPosition() { return gPlayPosition < kPlayStepCount ? gPlayPosition : kPlayStepCount; }

// Step 1: card points and trick counts.
void CountTricks()
{
    // The history has five steps per trick: four cards and a closing step whose player is the
    // winner. Counts start from zero on each call, so the method can be repeated at any position.
    ZeroTrickCounters();
    if (!PlayHasBegun()) return;
    const int position = PlayPosition();
    // A trick whose four cards are on the table counts as finished: its
    // closing step already names the winner.
    int finishedEnd = position;
    // At position 9 the four cards of the second trick are out, so the end becomes 10 and the
    // closing steps 4 and 9 are read. At position 7 only step 4 is read, and the cards at 5 and 6
    // go to gTrickInProgressPoints.
    if (position % 5 == 4 && position < kPlayStepCount) finishedEnd = position + 1;
    else
        for (int p = position - position % 5; p < position; ++p) gTrickInProgressPoints += CardPointsOfStep(gPlayHistory[p]);
    for (int close = 4; close < finishedEnd; close += 5) {
        const int winner = gPlayHistory[close].player;
        if (!IsValidPlayer(winner)) continue;
        const int team = winner & 1;
        int points = 0;
        for (int c = close - 4; c < close; ++c) points += CardPointsOfStep(gPlayHistory[c]);
        gCardPointsWon[team] += points;
        ++gTricksWon[team];
        ++gTricksWonByPlayer[winner];
        const int ledSuit = gPlayHistory[close - 4].suit;
        if (ledSuit >= 0 && ledSuit < 4) {
            ++gTricksByLedSuit[ledSuit];
            ++gTricksByPlayerAndSuit[winner][ledSuit];
        }
    }
}

// Step 2: dix de der or capot.
void CountLastTrickBonus()
{
    Zero(gLastTrickBonus);
    if (!IsDealComplete(false)) return;
    const int lastWinner = gPlayHistory[39].player;
    for (int team = 0; team < 2; ++team) {
        // A side that leaves the other without a trick gets 100 in place of the usual 10, not on
        // top of it: with a suit trump 152 + 100 = 252.
        if (gTricksWon[team ^ 1] == 0) gLastTrickBonus[team] = 100;
        else if (IsValidPlayer(lastWinner) && (lastWinner & 1) == team) gLastTrickBonus[team] = 10;
    }
}

// Step 3: belote and the melds that count.
void CountMelds()
{
    ZeroMeldCounters();
    if (!PlayHasBegun()) return;
    const int position = PlayPosition();
    for (int p = 0; p < position; ++p) {
        if (p % 5 == 4) continue;
        const PlayStep& step = gPlayHistory[p];
        // The 20 points arrive with the step that carries the rebelote flag, so they are missing
        // while only the first of the two cards is out.
        if ((step.flags & kFlagRebelote) && IsValidPlayer(step.player)) {
            gMeldPoints[step.player & 1] += 20;
            gBelotePoints[step.player & 1] += 20;
        }
    }
    // Melds wait until the second trick has a card: position 5 only closes the first trick, 6 lets
    // them in.
    if (gPlayPosition <= 5) return;
    for (int pos = 3; pos >= 0; --pos) {
        for (int r = 0; r < 3; ++r) {
            const MeldRecord& meld = gMeldRecords[pos][r];
            if (meld.type == kNone || !gMeldStatus[pos][r].counts || !IsValidPlayer(meld.player)) continue;
            const int team = meld.player & 1;
            gMeldPoints[team] += GetMeldValue(meld.type, meld.topIndex, gTrump);
            if (meld.type <= 1) ++gTierceCount[team];
            else if (meld.type <= 3) ++gFiftyCount[team];
            else if (meld.type == 4) ++gHundredCount[team];
            else ++gCarreCount[team];
        }
    }
}

bool IsCapotValueCode(int code) { return code == 20 || code == 21; }

// Without a contract value the takers need more than the opponents. With one they must reach it,
// and beating the opponents is asked only under gRuleMustBeatOpponents. Equal totals that do not
// make the deal are a litige where allowed: with no contract value, 81 against 81 is drawn and 80
// against 82 is down.
int DealResultOfTotals(int taker, int opponents)
{
    bool reached = true;
    bool beats = opponents < taker;
    if (gContractValue != kNone) {
        reached = taker >= GetContractValue(gContractValue - 10);
        beats = opponents < taker || !gRuleMustBeatOpponents.current;
    }
    if (reached && beats) return kDealMade;
    if (opponents != taker) return kDealDown;
    return IsLitigeAllowed() ? kDealLitige : kDealDown;
}

// Comes after the result and the totals are set, so it changes the scores but not who won. When
// both sides won a trick, the extra 90 lifts the two bonuses together from 10 to 100, as for a
// capot. With the rule off, a code 21 that fails although the opponents won no trick has its bonus
// cut from 100 to 10.
void ApplyCoincheCapotAdjustments(int t, int o)
{
    if (gContractValue == kNone || gDealResult == kDealMade) return;
    if (gRuleFailedCapotCosts504.current) {
        if (IsCapotValueCode(gContractValue) && gTricksWon[o] > 0) gLastTrickBonus[o] += 90;
    } else if (gContractValue == 21 && gTricksWon[o] == 0) {
        gLastTrickBonus[t] = 10;
    }
}

void TakeEverything(int x, int t)
{
    const int other = x ^ 1;
    if (IsContractPointsScoring()) {
        gDealScores[x] += gDealScores[other];
    } else {
        const int bothPoints = gCardPointsWon[0] + gLastTrickBonus[0] + gCardPointsWon[1] + gLastTrickBonus[1];
        // Scores both sides' points and melds as one hand, with the contract included even when
        // the opponents receive it. At a suit trump without value, double or rounding, 70 + 92 and
        // a meld of 20 give 182.
        gDealScores[x] = ComputeDealScore(gTrump, gContractValue, gDoubleState, bothPoints, 0,
                                          gMeldPoints[0] + gMeldPoints[1], true);
        // The forfeit of a failed 250 does not also pay the capot bonus.
        if (gContractValue == 20 && x != t && gDoubleState == kNone && bothPoints == 252)
            gDealScores[x] -= gRuleBidCapotBonus.current;
    }
    gDealScores[other] = 0;
}

void ComputeScores(int t)
{
    const int o = t ^ 1;
    const int pointsT = gCardPointsWon[t] + gLastTrickBonus[t];
    const int pointsO = gCardPointsWon[o] + gLastTrickBonus[o];
    gDealScores[t] = ComputeDealScore(gTrump, gContractValue, gDoubleState, pointsT, pointsO, gMeldPoints[t], true);
    gDealScores[o] = ComputeDealScore(gTrump, gContractValue, gDoubleState, pointsO, pointsT, gMeldPoints[o], false);
    gLitigeTeam = t;
    // Must be read before the cases below clear the takers' score. In a plain draw at 81 each,
    // without contract value or rounding, the opponents keep 81, the takers get 0 and 81 is held
    // back.
    gHeldBackScore = gDealScores[t];
    if (gDealResult == kDealLitige) {
        gDealScores[t] = 0;
        gLitigeTeam = o;
    } else if (gDealResult == kDealDown) {
        TakeEverything(o, t);
        gLitigeTeam = o;
    } else if (gDealResult == kDealMade && gDoubleState != kNone) {
        TakeEverything(t, t);
    }
}

// Step 4: totals, result and scores of a complete deal.
void ComputeTotalsAndScores()
{
    Zero(gDealTotals);
    Zero(gDealScores);
    gDealResult = kDealNotScored;
    for (int team = 0; team < 2; ++team) gMeldPointsBeforeCapot[team] = gMeldPoints[team];
    if (!IsDealComplete(false) || (gTakerTeam != 0 && gTakerTeam != 1)) return;
    if (gRuleMeldsLostByCapot.current) {
        for (int team = 0; team < 2; ++team) {
            if (gTricksWon[team] == 0) {
                gMeldPoints[team ^ 1] += gMeldPoints[team];
                gMeldPoints[team] = 0;
                break;
            }
        }
    }
    for (int team = 0; team < 2; ++team)
        gDealTotals[team] = gCardPointsWon[team] + gLastTrickBonus[team] + gMeldPoints[team];
    const int t = gTakerTeam;
    gDealResult = DealResultOfTotals(gDealTotals[t], gDealTotals[t ^ 1]);
    ApplyCoincheCapotAdjustments(t, t ^ 1);
    ComputeScores(t);
}

// Step 5: the litige carried on and the game totals.
void ComputeGameTotals()
{
    if (!IsDealCountedInGame()) return;
    Zero(gDealGameScores);
    Zero(gLitigeWon);
    Zero(gGameTotals);
    gPendingLitige = gPendingLitigeBefore;
    gGameOutcome = kGameGoesOn;
    if (!IsDealComplete(true)) return;
    if (AreGameTotalsCounted()) {
        if (gDealResult != kDealLitige) {
            // Points waiting from earlier draws go to the takers if they made the deal, otherwise
            // to the opponents. With 81 waiting, a further draw that holds back 81 makes 162, and
            // the next deal won brings the 162 at once.
            if (gLitigeTeam == 0 || gLitigeTeam == 1) gLitigeWon[gLitigeTeam] = gPendingLitige;
            gPendingLitige = 0;
        } else {
            gPendingLitige += gHeldBackScore;
        }
        for (int team = 0; team < 2; ++team) {
            gDealGameScores[team] = gDealScores[team];
            gGameTotals[team] = gGameTotalsBefore[team] + gDealGameScores[team] + gLitigeWon[team];
        }
    }
    gGameOutcome = ComputeGameOutcome(gGameTotals);
}

int HigherTotal(const int totals[2])
{
    if (totals[0] == totals[1]) return kGameGoesOn;
    return totals[0] > totals[1] ? 0 : 1;
}

void ZeroGameState()
{
    Zero(gGameTotalsBefore);
    gPendingLitigeBefore = 0;
    Zero(gMatchTotalsBefore);
    Zero(gMatchTotals);
    gMatchOutcome = kGameGoesOn;
    gMatchEndRecord = -1;
}

void ResetDealCountersForNewDeal()
{
    ZeroDealCounters();
    Zero(gDealGameScores);
    Zero(gLitigeWon);
    Zero(gGameTotals);
    gPendingLitige = 0;
    gGameOutcome = kGameGoesOn;
    gGameEndRecord = -1;
    gTaker = kNoPlayer;
}

}  // namespace

// Each step builds on the earlier counts: the bonus needs the tricks, the totals need bonus and
// melds, and the game totals need the result. It can run in the middle of a deal; the result then
// stays kDealNotScored.
void ComputeDealResult()
{
    CountTricks();
    CountLastTrickBonus();
    CountMelds();
    ComputeTotalsAndScores();
    ComputeGameTotals();
}

// Type 1 settles a unit equal to the threshold by comparing the sides: at a suit trump 96 against
// 66 become 90 and 70, still 160 together. Types 2 and 3 round such a unit up, and 3 lowers the
// suit threshold from 6 to 5, so 85 becomes 80 under type 2 and 90 under type 3. A type outside 1
// to 3 leaves the points unrounded.
int RoundPoints(int trump, int points, int otherPoints)
{
    const int type = gRuleRounding.current;
    if (type <= 0 || type > 3) return points;
    const int unit = points % 10;
    int threshold;
    if (trump == kAllTrump) threshold = 4;
    else if (trump == kNoTrump) threshold = 5;
    else threshold = type == 3 ? 5 : 6;
    const int down = points - unit;
    const int up = down + 10;
    if (unit == 0) return points;
    if (type == 1) {
        if (unit > threshold) return up;
        if (unit < threshold) return down;
        return points >= otherPoints ? down : up;
    }
    return unit >= threshold ? up : down;
}

int ComputeDealScore(int trump, int valueCode, int doubleState, int points, int opponentPoints, int meldPoints,
                     bool isTakersTeam)
{
    const bool doubled = doubleState == kBidDouble || doubleState == kBidRedouble;
    if (valueCode == kNone) {
        int r = RoundPoints(trump, points, opponentPoints);
        int m = meldPoints;
        if (trump == kNoTrump || trump == kAllTrump) {
            r *= trump - 2;
            if (gRuleMultiplyMelds.current) m *= trump - 2;
        }
        if (!doubled) return r + m;
        // A state of 8 gives 2 and 9 gives 3 here; with a contract value the same states give 2
        // and 4 below.
        const int factor = doubleState - 6;
        return r * factor + (gRuleMultiplyMelds.current ? m * factor : m);
    }
    const int factor = doubled ? (doubleState - 7) * 2 : 1;
    const int contractValue = GetContractValue(valueCode - 10);
    const bool capotCode = IsCapotValueCode(valueCode);
    if (!IsContractPointsScoring()) {
        // The factor applies to points and melds, while the contract is added after it and stays
        // single. With contract 100, no double and no rounding, 110 points and 20 of melds give
        // 130 + 100 = 230.
        int s = (RoundPoints(trump, points, opponentPoints) + meldPoints) * factor;
        if (isTakersTeam) {
            int bonus = contractValue;
            if (capotCode && (doubled || contractValue <= points + meldPoints)) bonus += gRuleBidCapotBonus.current;
            s += RoundPoints(trump, bonus, 0);
        }
        return s;
    }
    // When only the contract is scored the takers' side holds the whole amount; TakeEverything
    // hands it to the opponents if the deal fails.
    if (!isTakersTeam) return 0;
    int v = contractValue;
    // A missed contract of 110 is then worth 162, which rounding may bring to 160. Codes 20 and up
    // keep their own value.
    if (contractValue > points + meldPoints && gRuleDownCosts162.current && valueCode < 20) v = 162;
    int s = RoundPoints(trump, v, 0) * factor;
    if (capotCode && (contractValue <= points + meldPoints || doubled)) s += gRuleBidCapotBonus.current;
    return s;
}

int GetContractValue(int valueIndex)
{
    // A negative index (a code below the value codes) is no contract value either.
    if (valueIndex < 0 || valueIndex >= 12) valueIndex = 0;
    return gRuleContractPlus2.current ? kContractValuesPlus2[valueIndex] : kContractValues[valueIndex];
}

int GetContractValueTens(int valueIndex) { return GetContractValue(valueIndex) / 10 * 10; }

int GetGameTargetOption(int beloteType)
{
    switch (beloteType) {
    case kTournoi: return gRuleTargetTournament.current;
    case kModerne: return gRuleTargetModern.current;
    case kCoinchee: return gRuleTargetCoinche.current;
    default: return gRuleTargetClassic.current;
    }
}

int GetGameTargetPoints() { return GetGameTargetOption(gRuleBeloteType.current); }

int AreGameTotalsCounted() { return IsGameInPoints() || gRuleWinOnPointsTotal.current ? 1 : 0; }

int IsDealComplete(bool withVoidPreparedDeals)
{
    if (gPlayPosition >= kPlayStepCount) return 1;
    // A void prepared deal has no played cards to read, so code that relies on the steps, such as
    // CountLastTrickBonus, must pass false.
    if (withVoidPreparedDeals && gPreparedGame && !gBiddingPhase && gTaker == kAllPassed && IsBiddingEndRecorded())
        return 1;
    return 0;
}

int IsDealCountedInGame() { return !gGameInProgress || !gDealIsReplay ? 1 : 0; }

int ScoreIfOpponentsTake(int team, int opponentPoints)
{
    const int trump = gTrump >= 0 && gTrump <= 5 ? gTrump : 0;
    const int own = kCardPointsTotalByTrump[trump] + 10 - opponentPoints;
    return ComputeDealScore(gTrump, gContractValue, gDoubleState, own, opponentPoints, gMeldPoints[team & 1],
                            (team & 1) == gTakerTeam);
}

int WouldBidWinGame(int bidIndex)
{
    if (bidIndex < 0 || bidIndex >= kBidRecordCount) return 0;
    const BidRecord& bid = gBidRecords[bidIndex];
    return WouldContractWinGame(bid.player, bid.code, bid.value);
}

int WouldContractWinGame(int player, int code, int valueCode)
{
    if (!IsValidPlayer(player)) return 0;
    const int trump = code - 2;
    const int value = GetContractValue(valueCode - 10);
    const int s = ComputeDealScore(trump, valueCode, kNone, value, 0, 0, true);
    // The contract is first taken as just reached; extra then allows for points above it: 30 below
    // code 16, what is missing to 160 or 162 for codes 16 and 17, nothing above. Code 12 is 100,
    // so without rounding or contract-only scoring it gives 100 + 100 + 30 = 230, enough at 770
    // for a target of 1000.
    int extra = 0;
    if (valueCode < 16) extra = 30;
    else if (valueCode <= 17) extra = (gRuleContractPlus2.current ? 162 : 160) - value;
    return GetGameTargetPoints() <= s + extra + gGameTotalsBefore[player & 1] ? 1 : 0;
}

// Besides the totals it reads the current deal's result, tricks and number, so the answer holds
// only for the deal those globals describe.
int ComputeGameOutcome(const int totals[2])
{
    const bool litigeGoesOn = gRuleContinueIfDispute.current && gDealResult == kDealLitige;
    if (gRuleGameType.current == 0) {
        if (gDealResult == kDealNotScored || litigeGoesOn) return kGameGoesOn;
        const int target = GetGameTargetPoints();
        // With gRuleContinueIfCapot a side that won no trick in this deal cannot end the game,
        // whatever its total. If both qualify the higher wins, and equal totals play on.
        bool qualifies[2];
        for (int team = 0; team < 2; ++team)
            qualifies[team] = totals[team] >= target && !(gRuleContinueIfCapot.current && gTricksWon[team] == 0);
        if (qualifies[0] && qualifies[1]) return HigherTotal(totals);
        if (qualifies[0]) return 0;
        if (qualifies[1]) return 1;
        return kGameGoesOn;
    }
    // Tested before kDealNotScored, because a void deal of a prepared game has that result and may
    // still be the last of its game.
    if (gPreparedGame) {
        // With 12 deals per game, gDealNumber 11 goes on and 12 ends the game.
        if (gDealNumber + 1 <= gRuleDealsPerGame.current) return kGameGoesOn;
        if (!AreGameTotalsCounted()) return kGameOverNoWinner;
        return HigherTotal(totals);
    }
    if (gDealResult == kDealNotScored) return kGameGoesOn;
    if (gDealNumber + 1 <= gRuleDealsPerGame.current) return kGameGoesOn;
    if (litigeGoesOn) return kGameGoesOn;
    if (!AreGameTotalsCounted()) return kGameOverNoWinner;
    return HigherTotal(totals);
}

int RoundTeamPoints(int team)
{
    team &= 1;
    return RoundPoints(gTrump, gCardPointsWon[team] + gLastTrickBonus[team],
                       gCardPointsWon[team ^ 1] + gLastTrickBonus[team ^ 1]);
}

int RoundAllPoints()
{
    return RoundPoints(gTrump, gCardPointsWon[0] + gLastTrickBonus[0] + gCardPointsWon[1] + gLastTrickBonus[1], 0);
}

void ResetGameScores()
{
    ZeroGameState();
    ResetDealCountersForNewDeal();
}

void ResetScoresForNewDeal()
{
    if (gFirstDealOfGame) {
        ZeroGameState();
    } else {
        for (int team = 0; team < 2; ++team) {
            // Has to precede ResetDealCountersForNewDeal, which clears gGameTotals and
            // gPendingLitige.
            gGameTotalsBefore[team] = gGameTotals[team];
            gMatchTotalsBefore[team] = gMatchTotals[team];
        }
        gPendingLitigeBefore = gPendingLitige;
    }
    ResetDealCountersForNewDeal();
}

void CancelDealScore()
{
    if (!(gGameInProgress && gDealIsReplay))
        for (int team = 0; team < 2; ++team) gGameTotals[team] = gGameTotalsBefore[team];
    ZeroDealCounters();
    // Runs after the counters are cleared, so it sees kDealNotScored; a prepared game limited by
    // its number of deals can still end here.
    if (gPreparedGame) gGameOutcome = ComputeGameOutcome(gGameTotals);
}
