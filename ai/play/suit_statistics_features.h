// The second and third feature groups of the candidate cards: per level and
// suit, how many tricks the player and the opponents can count on and who
// holds the best cards, with their sums over the plain suits; then the points
// each team still needs, the meld and belote points that will count and an
// estimate of the trick in progress. [level][suit] arrays: level 0 = 70%,
// 1 = 90%, 2 = 100%.
#pragma once

#include <cstdint>

// ---- Per level and suit ----
extern int gTeamTopRun[3][4];
extern int gOppTeamMaxInSuit[3][4];   // the opponents' team maximum in the suit
extern int gSureTricks[3][4];
// The slot of the first counted card known to be the partner's, -1 none, as
// the sure-trick and the possible-trick counts left it.
extern int gSureTricksBound[3][4];
extern int gSureTricksPlain[3][4];    // sure tricks, lengths taken as certain
extern int gPartnerMaxInSuit[3][4];
extern int gLongTricks[3][4];
extern int gLongTricksPlain[3][4];    // possible tricks, lengths taken as certain
extern int gLongTricksBound[3][4];
extern int gLongTricksCapped[3][4];
extern int gSureTricksRuffSafe[3][4];
extern int gOppSureTricks[3][4];
extern int gOppLongTricks[3][4];
extern int gOppLongTricksPlain[3][4];
extern int gOppMaxInSuit[3][4];
extern int gOppSureFromBottom[3][4];
extern int gOtherSuitsLongTricks[3][4];
extern int gSureOverPartner[3][4];
extern int gSureOverPartnerOthers[3][4];
extern std::uint8_t gTopTwoWithTeam[3][4];
extern std::uint8_t gTopOneWithTeam[3][4];
extern std::uint8_t gHasSureTrick[3][4];
extern std::uint8_t gTopWithSelf[3][4];
extern std::uint8_t gTopWithPartner[3][4];
extern std::uint8_t gTopWithNext[3][4];
extern std::uint8_t gTopWithSelfOverPartner[3][4];
extern std::uint8_t gTopMaybeNext[3][4];
extern std::uint8_t gTopMaybeNextPartner[3][4];

// ---- Per level: sums and counts over the plain suits unless said ----
extern int gPlainSureTricks[3];
extern int gPlainSureTricksPlain[3];
extern int gPlainLongTricks[3];
extern int gPlainLongTricksCapped[3];
extern int gSuitsWithSureHeld[3];
extern int gSureTricksInVoids[3];
extern int gSureTricksInVoids2[3];
extern int gSuitsNoSureOpenLead[3];
extern int gSuitsShortOfSure[3];
extern int gSuitsPartnerVoid[3];
extern int gOppSureTricksPlain[3];
extern int gOppLongTricksSum[3];
extern int gOppLongTricksPlainSum[3];
extern int gOppSureTricksAll[3];      // all four suits
extern int gSureOverPartnerSum[3];
extern int gSuitsWithSure[3];
extern int gSuitsSureOrTopOne[3];
extern int gSuitsSureOrTopTwo[3];
extern std::uint8_t gAllPlainSure[3];
extern std::uint8_t gAllPlainSureOrTopTwo[3];
extern int gSuitsTopWithSelf[3];
extern int gSuitsTopWithPartner[3];
extern int gSuitsTopWithNext[3];
extern int gSuitsTopWithSelfShort[3];
extern int gSuitsTopOverPartner[3];
extern int gSuitsTopMaybeNext[3];
extern int gSuitsTopMaybeNextPartner[3];
extern int gSuitsTopLong[3];
extern int gSuitsSureWithoutTop[3];
extern int gNextLiveSuits[3];         // all four suits

// ---- Score values: [team] arrays by team number, else for the player's team ----
constexpr int kAverageTrickPointsByTrump[6] = {17, 17, 17, 17, 14, 28};
extern int gPointsLeft;
extern int gAverageTrickPoints;
extern int gSuitPointsOut[4];
extern int gSuitTopFourPoints[4];
extern int gSuitTopPoints[4];
extern int gOwnMasterPoints;
extern int gPartnerLowestPoints;
extern int gExtraPoints[2];
extern int gExtraPointsSeen[2];
extern int gPossibleBelote[2];
extern std::uint8_t gPartnerSequenceTopShown;
extern int gTrickPointsFor;
extern int gTrickPointsAgainst;
extern std::uint8_t gLastTwoCardsSafe;
extern int gTeamTarget;
extern int gOpponentTarget;
extern int gTeamNeed;
extern int gOpponentNeed;
extern int gGameNeed;
extern int gTeamNeedAfterTrick;
extern int gOpponentNeedAfterTrick;
extern int gGameNeedAfterTrick;
extern int gOpponentNeedSlot;
extern std::uint8_t gOpponentsCanReachTarget;
extern std::uint8_t gOppTopTrumpDecides;

void BuildSuitStatistics();
void BuildScoreFeatures();
// The belote points each team may still make (from the player's view at 90%);
// the auction's support questions read them before the scores are built.
void ComputePossibleBelote();

int CountTeamTopRun(int level, int suit);
// The seat known to hold both trump honours of the suit (4 none).
int GetBeloteHolder(int view, int level, int suit);
int IsBelotePossibleFor(int view, int level, int seat, int suit);
int IsPartnerEntrySuit(int level, int suit, int partnerMax);
int GetTeamTarget(int team);
int GetGameNeed(int team);
