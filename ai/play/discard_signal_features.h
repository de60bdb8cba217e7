// What a discard can tell the partner in this trick: the suits a call could
// name and how, by the signalling convention in force, and the belote signal.
#pragma once

#include <cstdint>

#include "ai/play/anti_squeeze_features.h"

extern std::uint8_t gCallWanted;
extern std::uint8_t gCallPossible;
extern int gCallCandidateCount;
extern int gCallCandidateSuits[4];
extern int gCallTopUnknownCount;
extern std::uint8_t gCallDirect[4];
extern std::uint8_t gCallIndirect[4];
extern int gCallDirectCount;
extern int gCallIndirectCount;
extern int gCallDirectWorthCount;
extern std::uint8_t gSuitWorthCall[4];

void BuildDiscardSignals();
