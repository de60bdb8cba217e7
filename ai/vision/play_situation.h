// Situation tests built on the vision queries: can a side ruff a suit, how safe
// a suit is from a ruff, is a trump lead worthwhile, can the players still to
// play go under a card, and, over the list of possible trick winners, are those
// players void in the right suits.
#pragma once

// ---- Ruffs (a suit contract has gTrump below 4) ----
int CanSurelyRuff(int view, int level, int p, int suit);
int MayRuff(int view, int level, int p, int suit);
int HasNoSpareTrump(int view, int level, int p);
int FollowsOrCannotRuff(int view, int level, int x, int suit, int n, int trickFlag, int probability);
int IsTeamNotBothVoidWithTrumps(int view, int level, int p, int suit, int n, int trickFlag, int probability);
int IsSuitSafeFromRuffs(int view, int level, int p, int suit, int n, int trickFlag, int probability);
// 12 safe for two rounds, 13 for this round, 14 probably, 15 a ruff is possible.
int GetSuitRuffRiskCode(int view, int level, int p, int suit, int trickFlag);
int IsRuffProbableForTeam(int view, int level, int p, int suit, int trickFlag);
// For the player to move: his tricks in the suit, capped by the opponents' ruffs.
int CapTricksByOpponentRuffs(int level, int suit, int tricks);

// ---- Other tests ----
int IsTrumpLeadWorthwhile(int view, int level, int p, int position);
int MayFollowersPlayUnder(int view, int level, int p, int suit, int slot, int position);

// ---- Over the possible-winner list, for the player to move ----
int IsListedPossibleWinner(int x);
int AreOtherWinnersVoidIn(int suit, int level);
int DoOtherWinnersHoldOnly(int suit, int level, int ledSuit);
int AreOtherWinnersVoidWithoutSureTrick(int level, int ledSuit);
int AreOtherWinnersVoidWithoutPossibleTrick(int level, int ledSuit);
int AreOpponentWinnersVoidWithoutSureTrick(int level, int ledSuit);
int AreOthersUnableToWinSuit(int suit, int level);
