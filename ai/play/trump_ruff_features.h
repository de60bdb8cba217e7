// The run of the player's top trump, the suits the opponents may ruff, the
// code of each doubleton and the suits to clear ([level] arrays: 0 = 70%,
// 1 = 90%, 2 = 100%). The last two are decided by feature scripts over the
// candidate records.
#pragma once

#include <cstdint>

extern int gTopTrumpRun[3];
extern int gSuitsNextMayRuff[3];
extern int gSuitsNextPartnerMayRuff[3];
extern int gSuitsNextVoidWithTrumps[3];
extern int gSuitsNextPartnerVoidWithTrumps[3];
extern int gSuitDoubletonCode[3][4];   // 0, 1 or 2
extern std::uint8_t gSuitToClear[3][4];
extern int gSuitsToClear[3];

void BuildTopTrumpRun();
void BuildRuffThreats();
void BuildDoubletonCodes();
void BuildSuitsToClear();
// Whether the doubleton codes are worth computing at the level.
int DoubletonCodesApply(int level);
