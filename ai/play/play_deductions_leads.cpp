#include "ai/play/play_deductions_early.h"

void ApplyDeductionRule1(PlayStepContext&) {}
void ApplyDeductionRule2(PlayStepContext&) {}
void ApplyDeductionRule3(PlayStepContext&) {}
void ApplyDeductionRule4(PlayStepContext&) {}
void ApplyDeductionRule5(PlayStepContext&) {}
void ApplyDeductionRule6(PlayStepContext&) {}
void ApplyDeductionRule9(PlayStepContext&) {}
void ApplyDeductionRule10(PlayStepContext&) {}
void ApplyDeductionRule11(PlayStepContext&) {}
