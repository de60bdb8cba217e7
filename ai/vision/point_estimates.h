// Card points: what is still out in a suit, what the player to move holds,
// what the players still to play will probably put on the current trick, and
// what a team's top cards are worth before an opponent can win. For the player
// to move unless a player is given; slots -1 and 25 score 0.
#pragma once

// ---- Points of whole sets of cards ----
int GetOutstandingSuitPoints(int suit, int p);
int GetTopOutstandingPoints(int suit, int p, int n);
int GetOwnSuitPoints(int suit);
int GetOwnOtherSuitsPoints(int suit);
int SumLowestOutstandingPoints(int n);
int SumHighestOutstandingPoints(int n);
int GetLowestSlotWithPoints(int points);

// ---- Points of single cards ----
int GetLowCardPoints(int view, int level, int x, int suit);
int GetSureHighCardPoints(int view, int level, int x, int suit);
int GetLowestCardPointsAnySuit(int view, int level, int x);
int GetPointsAboveOpponents(int view, int level, int suit, int p);
int GetOwnPointsAboveOpponents(int view, int level, int suit, int p);
int GetTrumpPointsAboveOpponents(int view, int level, int p);

// ---- Points the rest of the trick may bring (view 0 at 70%) ----
// position: the place of the player to move in the trick, 1-4.
int EstimateTrickPointsHigh(int suit, int position);
int EstimateTrickPointsLow(int suit, int position);
int EstimateTrickPointsFollowing(int suit, int position);
