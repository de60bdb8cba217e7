// The values that describe the deal, the trick, the contract and the trump
// counts of every seat for the player to move, at the three certainty levels
// ([level] arrays: 0 = 70%, 1 = 90%, 2 = 100%).
#pragma once

#include <cstdint>

extern int gHandCount;              // cards in the player's hand
extern int gTrickPosition;          // his place in the trick, 1-4
extern int gOwnTrumpCount;          // trumps in his hand
extern int gOppTeamMaxTrumps[3];    // the opponents' team maximum in trumps
extern int gNextMaxTrumps[3];       // the next player's maximum in trumps
extern int gNextPartnerMaxTrumps[3];
extern int gNextMinTrumps[3];
extern int gNextPartnerMinTrumps[3];
extern int gOppTeamMinTrumps[3];
extern int gPartnerMaxTrumps[3];
extern int gPartnerMinTrumps[3];
extern int gTeamMinTrumpsAfterTrick[3];
// Counts of the led suit (0 and 8 when nothing is led).
extern int gPartnerMinLed[3];
extern int gNextMinLed[3];
extern int gNextPartnerMinLed[3];
extern int gTrumpsInHands;
extern std::uint8_t gTrumpsNotLedYet;
extern std::uint8_t gCapotChance;
extern std::uint8_t gMustClimbLedSuit;
extern std::uint8_t gHighContractOwnTeam;
extern std::uint8_t gSelfHoldsTopTrump;
extern std::uint8_t gPartnerHoldsTopTrump;
extern std::uint8_t gTeamHoldsTopTrump;
extern std::uint8_t gTakerAskedTrumps;
extern int gTrumpTempo[3];
extern int gTrumpTempoLoose[3];
extern int gTrumpTempoOtherSuits[3][4];
// Support asked for in the auction and honours promised in coinchée.
extern int gPartnerAskedSupport;
extern int gNextAskedSupport;
extern int gNextPartnerAskedSupport;
extern int gOwnAcesPromised;
extern int gSelfTensPromised;
extern int gNextTensPromised;
extern int gLeadRequestPlayer;
extern int gDiscardSignalConvention;   // 0 none, 1 direct, 2 indirect, 3 moderne, 4 direct simple
// A two-suiter shown in the auction (player 4 and other suit 25 when none).
extern int gTwoSuiterPlayer;
extern int gTwoSuiterTeam;
extern int gTwoSuiterOtherSuit;
extern int gTwoSuiterExtraStrength;
