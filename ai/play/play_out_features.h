// The play-out plan: whether to cash the tricks now, and what conceding the
// trumps would cost.
#pragma once

#include <cstdint>

extern std::uint8_t gPlayOutNow;
extern int gTrumpLossPointsRaw;
extern int gPlayOutLossEstimate;
extern int gPlayOutPointsNeeded;

extern int gRefuseSuitCount;
extern std::uint8_t gPartnerRefusalDue;
extern std::uint8_t gPartnerRefusalAnswered;
extern std::uint8_t gOwnSuitRefusalDue;
