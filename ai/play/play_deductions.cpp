#include "ai/play/play_deductions.h"

// The deduction rules are not written yet: the play adds nothing to the
// uncertain levels beyond what the certain level holds.
void ApplyDeductionRules(int, int, int, int) {}
