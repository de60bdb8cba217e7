#include "ai/play/play_deductions_early.h"

void ApplyDeductionRule7(PlayStepContext&) {}
void ApplyDeductionRule8(PlayStepContext&) {}
void ApplyDeductionRule12(PlayStepContext&) {}
void ApplyDeductionRule13(PlayStepContext&) {}
void ApplyDeductionRule14(PlayStepContext&) {}
