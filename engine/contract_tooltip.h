// The contract tooltip: what each team has to reach, how far it is from its
// goal during the play, and by how much it missed or passed it at the end.
#pragma once

extern int gExpectedMeldPoints[2];
extern int gPointsAtStake;
extern int gCapotNeeded;

void ComputePointsAtStake();
int GetContractGoal(int team);
// North-South first, the two teams separated by two line breaks.
void BuildContractTooltip(wchar_t* dst, int dstChars);
