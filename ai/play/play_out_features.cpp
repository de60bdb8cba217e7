#include "ai/play/play_out_features.h"

std::uint8_t gPlayOutNow;
int gTrumpLossPointsRaw;
int gPlayOutLossEstimate;
int gPlayOutPointsNeeded;

int gRefuseSuitCount;
std::uint8_t gPartnerRefusalDue;
std::uint8_t gPartnerRefusalAnswered;
std::uint8_t gOwnSuitRefusalDue;
