// Counts over the legal candidates and the hand plan: which legal cards win
// the trick and for whom, the losers, the master runs and the suit summaries.
#pragma once

#include <cstdint>

extern int gLegalWon;                   // legal cards predicted at 90% to win the trick
extern int gLegalWonBySelf;
extern int gLegalWonByPartner;
extern int gLegalSurelyWonByPartner;
extern int gLegalPartnerRuffs;
extern int gLegalLostToRuff;
extern int gLegalLostOther;
extern int gLegalPlainNotWon70;
extern int gLegalPlainSelfWinsPlain;
extern int gLegalPlainPartnerWinsPlain;
extern int gCashNotCleanCount;
extern int gNextOpponentRuffCode;
extern int gLoserSuitsWithSure;
extern int gMasterRunRaw;
extern int gLoserCount;
extern int gLoserCount100;
extern int gLoserCountAfterTrumps;
extern int gPlainSureTricksCapped;
extern int gPlainSureTricksCapped90;
extern int gPlainSureTricksRuffSafe;
extern int gSuitsPartnerMayBeAbove;
extern int gSuitsSureTopPartnerShort;
extern int gSuitsSureTopPartnerBelow;
extern std::uint8_t gOppMayHoldMoreTrumps100;

extern int gLegalUndecided;
extern int gLegalLost;
extern int gMasterSureTricksSum;
extern int gOwnWinnersPoints;
extern int gTeamWinnersPoints;
extern int gOwnWinnersCount;
extern int gSuitsPartnerSurelyAbove100;
extern int gSuitsPartnerSurelyAboveWithTrump;
extern int gSuitsPartnerMayBeAboveOnly;
extern int gCardsPartnerSurelyAbove;
extern int gPlainLongTricksHeld;
extern int gPlainSureTricksPlain90b;
extern std::uint8_t gOppMayHoldMoreTrumps90;
extern int gTricksToConcede[3];
extern std::uint8_t gTrumpRunShort;
extern std::uint8_t gPlainSuitsSafe;

extern int gLegalSurelyLost100;
extern int gLegalUndecidedPlainWin;
extern int gLegalUndecidedTrumpWin;
extern int gLegalPlainPartnerWins100;
extern int gLegalPlainWinNoPartner;
extern int gCashNotCleanPlainCount;
extern int gMasterRunSum;
extern int gMasterRunSumNoneOut;
extern int gMasterRunSumPartnerVoid;
extern int gLoserCount90;
extern int gLoserCountPlain90;
extern int gLoserCountPlain90b;
extern int gLoserSuits;
extern int gLoserSuitsOppShort;
extern int gPlainSureTricksPlain90;
extern int gPlainSureTricksPlain100;
extern int gSuitsPartnerMayBeAboveUnplayed;
extern int gSuitsPartnerSurelyAbove;
extern int gSuitsPartnerSurelyAbove90;
extern int gSuitsPartnerSurelyAbove90WithTrump;
extern int gSuitsSureTopPartnerBelow90;
extern int gPartnerEntries[3];
extern int gOwnWinnersEstimate;
extern std::uint8_t gSpareCardsAfterTrumps;
extern std::uint8_t gPartnerTrumpShort;

void BuildLegalCardCounts();
void BuildHandPlan();
void BuildSignalDiscardFlags();
// The records (legal or not) outside exceptSuit whose suit may not be cashed
// cleanly at 90%; with singletonsOnly, only the singletons.
int CountCashNotClean(int exceptSuit, int singletonsOnly = 0);
