// Prepared games: a deal file played as a game, each deal taking its dealer
// and pack from the next deal of the file.
#pragma once

#include <string>

extern bool gFileIsPreparedGame;
extern bool gPreparedGameEnded;
extern std::wstring gPreparedGamePath;
extern bool gPreparedSingleDealMode;
extern int gPreparedSingleDeal;
extern bool gPreparedFromDealMode;
extern int gPreparedFromDeal;
extern int gPreparedUserHand;        // 0-3: the file's hand the user plays in South
extern bool gPreparedFromCommandLine;
extern int gPreparedFileDealCount;    // deals of the file offered as a prepared game
// The prepared-game choice is open over a running prepared game.
extern bool gPreparedGameDialogOpen;

// 1 play the pending file as a prepared game, 2 open it for study, 0 cancelled.
int OfferPreparedGame();
void StartPreparedGame();
// Reads the next deal's dealer, direction of play and pack.
void LoadPreparedGameDeal();
void EndPreparedGame();
void UpdatePreparedGameCommand();
