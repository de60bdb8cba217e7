// Per level and suit, how many tricks the player and the opponents can count
// on and who holds the best cards, with their sums over the plain suits
// ([level][suit] arrays: level 0 = 70%, 1 = 90%, 2 = 100%).
#pragma once

extern int gOppTeamMaxInSuit[3][4];   // the opponents' team maximum in the suit
extern int gSureTricksPlain[3][4];    // sure tricks, lengths taken as certain
extern int gLongTricksPlain[3][4];    // possible tricks, lengths taken as certain
// The slot of the first counted card known to be the partner's, -1 none, as
// the sure-trick and the possible-trick counts left it.
extern int gSureTricksBound[3][4];
extern int gLongTricksBound[3][4];
