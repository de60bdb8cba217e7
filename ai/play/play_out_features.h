// The play-out plan: whether to cash the winners and establish the suits now,
// what conceding the trumps would cost, and the suits a discard may refuse.
#pragma once

#include <cstdint>

extern std::uint8_t gPlayOutNow;
extern std::uint8_t gPlayOutWithTrump;
extern std::uint8_t gOpponentsOutrun;
extern int gPlayOutTricks;
extern int gPlayOutPointsNeeded;
extern int gPlayOutTeamNeed;
extern int gPlayOutTrickPoints;
extern int gTrumpsToConcede;
extern int gTrumpLossPoints;
extern int gTrumpLossPointsRaw;
extern int gPlayOutLossEstimate;

extern std::uint8_t gRefuseSuit[4];
extern int gRefuseSuitCount;
extern std::uint8_t gRefuseSuit2[4];
extern int gRefuseSuit2Count;
extern std::uint8_t gPartnerRefusalDue;
extern std::uint8_t gPartnerRefusalAnswered;
extern std::uint8_t gOwnSuitRefusalDue;

void BuildPlayOutEstimate();
int PlayOutApplies();
int DefenceHoldsStoppers();
// The points the player's x winners should bring, the trick in progress
// counted when only his team can win it.
int TrickPointsOfPlayOut(int x);
