// The end-of-deal sounds and the result words of the score panel and of the
// result boxes on the table.
#pragma once

// The sound that greets the end of the deal, -1 none.
int GetEndOfDealSound(bool voidDeal);
void PlayEndOfDealSound(bool voidDeal);
// The sound after a comparison replay, -1 none.
int GetComparisonSound();
void PlayComparisonSound();
int IsComparisonShown();
// The text id of the result word of the deal in the deal box (32001 made,
// 32005 litige, 32004 down, 32007 made capot), 0 before the end.
int GetDealResultWordId();
// The made contract was a capot: the opponents took no trick.
int IsMadeCapot();

#include "platform/platform.h"

// The panel shows a deal replayed in a game after the deal that counted was
// changed: its background takes the score colour of the settings, and the
// result boxes and awards show that replay's own outcome.
extern int gScorePanelShowsReplay;
void UpdateScorePanelReplayFlag();

// The whole score panel at its place in the side panel, then, after a
// complete deal in a game or a deal file, the result boxes and the awards.
void DrawScorePanel(HDC dc);
// The parts of the score panel that the side panel's other modes keep, each
// painted in panel coordinates (the context's origin at the panel's corner):
// the header lines of the contract column, the contract and taker badges, the
// comparison totals and the game and match result badges.
void DrawScorePanelHeader(HDC dc);
void DrawContractSummary(HDC dc);
void DrawMatchTotals(HDC dc);
void DrawGameResultBadges(HDC dc);
// The result boxes in the trick square and the medals or cups beside the
// winners' hands.
void DrawResultBoxes(HDC dc);
void DrawAwardPictures(HDC dc);
// Refills the four award spots with the table brush (start of each deal).
void EraseMedalSpots(HDC dc);
void EraseMedalSpotsNow();
int IsMedalSpotInsideHand(int player);
// The team whose players get a medal or cup after the deal, -1 none, and
// whether the picture is the cup (the game is over).
int GetAwardedTeam(bool* cup);
// The y of the nine score rows at a table size class, relative to the panel.
int GetScoreRowY(int sizeClass, int row);
// Relative to the panel: the value cell of a team's score row, and the box
// that holds the points of the trick in progress (inside its frame).
RECT GetScoreCellRect(int team, int row);
RECT GetTrickPointsBoxRect();
