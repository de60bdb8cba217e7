#include "ai/play/play_deductions_late.h"

// These rules conclude nothing yet.
void ApplyDeductionRule15(PlayStepContext&) {}
void ApplyDeductionRule16(PlayStepContext&) {}
void ApplyDeductionRule17(PlayStepContext&) {}
void ApplyDeductionRule18(PlayStepContext&) {}
void ApplyDeductionRule19(PlayStepContext&) {}
void ApplyDeductionRule20(PlayStepContext&) {}
void ApplyDeductionRule21(PlayStepContext&) {}
void ApplyDeductionRule22(PlayStepContext&) {}
void ApplyDeductionRule25(PlayStepContext&) {}
void ApplyDeductionRule26(PlayStepContext&) {}
