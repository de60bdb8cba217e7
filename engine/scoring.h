// Scoring of a deal and the end of a game. The score of the deal in progress
// is never kept incrementally: ComputeDealResult recomputes it from the play
// records after every move, so navigation always shows that moment's score.
// Pairs are indexed by team (0 North-South, 1 East-West).
#pragma once

// DealResult
constexpr int kDealNotScored = 0, kDealMade = 1, kDealLitige = 2, kDealDown = 3;
// GameOutcome: 0 or 1 the winning team
constexpr int kGameGoesOn = 2, kGameOverNoWinner = 3;

extern const int kCardPointsTotalByTrump[6];
extern const int kContractValues[12];
extern const int kContractValuesPlus2[12];

extern int gTrickInProgressPoints;
extern int gCardPointsWon[2];
extern int gTricksWon[2];
extern int gTricksWonByPlayer[4];
extern int gTricksByLedSuit[4];
extern int gTricksByPlayerAndSuit[4][4];
extern int gLastTrickBonus[2];
extern int gBelotePoints[2];
extern int gMeldPoints[2];
extern int gTierceCount[2];
extern int gFiftyCount[2];
extern int gHundredCount[2];
extern int gCarreCount[2];
extern int gMeldPointsBeforeCapot[2];
extern int gDealTotals[2];
extern int gDealResult;
extern int gDealScores[2];
extern int gLitigeTeam;
extern int gHeldBackScore;
extern int gLitigeWon[2];
extern int gPendingLitige;
extern int gDealGameScores[2];
extern int gGameTotals[2];
extern int gGameOutcome;

// Kept across the deals of a game.
extern int gGameTotalsBefore[2];
extern int gPendingLitigeBefore;
extern int gMatchTotalsBefore[2];
extern int gMatchTotals[2];
extern int gMatchOutcome;
extern int gMatchEndRecord;
extern int gGameEndRecord;

void ComputeDealResult();
int ComputeDealScore(int trump, int valueCode, int doubleState, int points, int opponentPoints, int meldPoints,
                     bool isTakersTeam);
int RoundPoints(int trump, int points, int otherPoints);
int GetContractValue(int valueIndex);
int GetContractValueTens(int valueIndex);
int GetGameTargetOption(int beloteType);
int GetGameTargetPoints();
int AreGameTotalsCounted();
int IsDealComplete(bool withVoidPreparedDeals);
int IsDealCountedInGame();
int ScoreIfOpponentsTake(int team, int opponentPoints);
int WouldBidWinGame(int bidIndex);
// The same for a contract not recorded yet: the player to bid, a bid code and a value code.
int WouldContractWinGame(int player, int code, int valueCode);
int ComputeGameOutcome(const int totals[2]);
int RoundTeamPoints(int team);
int RoundAllPoints();

void ResetGameScores();
void ResetScoresForNewDeal();
void CancelDealScore();
