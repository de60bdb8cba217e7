// The values that describe the deal, the trick, the contract and the trump
// counts of every seat for the player to move, at the three certainty levels
// ([level] arrays: 0 = 70%, 1 = 90%, 2 = 100%).
#pragma once

extern int gHandCount;              // cards in the player's hand
extern int gTrickPosition;          // his place in the trick, 1-4
extern int gOwnTrumpCount;          // trumps in his hand
extern int gOppTeamMaxTrumps[3];    // the opponents' team maximum in trumps
extern int gNextMaxTrumps[3];       // the next player's maximum in trumps
extern int gNextPartnerMaxTrumps[3];
