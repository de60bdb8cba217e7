// Per level and suit, how many tricks the player and the opponents can count
// on and who holds the best cards, with their sums over the plain suits
// ([level][suit] arrays: level 0 = 70%, 1 = 90%, 2 = 100%); then the points
// each team still needs.
#pragma once

#include <cstdint>

extern int gOppTeamMaxInSuit[3][4];   // the opponents' team maximum in the suit
extern int gSureTricksPlain[3][4];    // sure tricks, lengths taken as certain
extern int gLongTricksPlain[3][4];    // possible tricks, lengths taken as certain
// The slot of the first counted card known to be the partner's, -1 none, as
// the sure-trick and the possible-trick counts left it.
extern int gSureTricksBound[3][4];
extern int gLongTricksBound[3][4];
extern int gSureTricks[3][4];
extern int gOppSureTricks[3][4];
extern int gOppLongTricks[3][4];
extern int gPartnerMaxInSuit[3][4];
extern std::uint8_t gHasSureTrick[3][4];
// Sums and counts per level.
extern int gPlainSureTricks[3];
extern int gPlainSureTricksPlain[3];
extern int gOppSureTricksPlain[3];
extern int gSureTricksInVoids[3];
extern int gSuitsWithSure[3];
extern int gSuitsSureOrTopOne[3];
extern int gNextLiveSuits[3];
// Points: per team, then for the player's team and the other team.
extern int gExtraPointsSeen[2];
extern int gTeamTarget;
extern int gOpponentTarget;
extern int gTeamNeed;
extern int gOpponentNeed;
extern int gGameNeed;
extern int gTrickPointsFor;
extern int gTrickPointsAgainst;
extern int gTeamNeedAfterTrick;
extern int gOpponentNeedAfterTrick;
extern int gGameNeedAfterTrick;
extern int gOpponentNeedSlot;
extern std::uint8_t gOpponentsCanReachTarget;
extern std::uint8_t gLastTwoCardsSafe;

extern int gLongTricks[3][4];
extern std::uint8_t gTopWithPartner[3][4];
extern int gPlainLongTricks[3];
extern int gSuitsWithSureHeld[3];
extern int gSuitsSureOrTopTwo[3];
extern std::uint8_t gAllPlainSure[3];
extern int gSuitsTopWithSelf[3];
extern int gSuitsNoSureOpenLead[3];
extern int gSuitsPartnerVoid[3];
extern int gSuitsShortOfSure[3];
extern int gSuitTopFourPoints[4];
extern int gPointsLeft;
extern int gOwnMasterPoints;
extern int gPartnerLowestPoints;
extern std::uint8_t gOppTopTrumpDecides;
