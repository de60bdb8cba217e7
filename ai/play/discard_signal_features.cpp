#include "ai/play/discard_signal_features.h"

std::uint8_t gCallPossible;
int gCallCandidateCount;
int gCallCandidateSuits[4];
int gCallTopUnknownCount;
std::uint8_t gCallDirect[4];
std::uint8_t gCallIndirect[4];
int gCallIndirectCount;
std::uint8_t gSuitWorthCall[4];
