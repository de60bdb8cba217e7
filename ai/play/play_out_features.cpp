#include "ai/play/play_out_features.h"

std::uint8_t gPlayOutNow;
int gTrumpLossPointsRaw;
int gPlayOutLossEstimate;
int gPlayOutPointsNeeded;
