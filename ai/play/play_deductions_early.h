// The first deduction rules over the interpreted play: what leads, ruffs and
// high or low cards thrown say of the rest of the hand. Each applies to the
// step set in the context, with its meaning loaded.
#pragma once

#include "ai/play/play_step_context.h"

void ApplyDeductionRule1(PlayStepContext& c);
void ApplyDeductionRule2(PlayStepContext& c);
void ApplyDeductionRule3(PlayStepContext& c);
void ApplyDeductionRule4(PlayStepContext& c);
void ApplyDeductionRule5(PlayStepContext& c);
void ApplyDeductionRule6(PlayStepContext& c);
void ApplyDeductionRule7(PlayStepContext& c);
void ApplyDeductionRule8(PlayStepContext& c);
void ApplyDeductionRule9(PlayStepContext& c);
void ApplyDeductionRule10(PlayStepContext& c);
void ApplyDeductionRule11(PlayStepContext& c);
void ApplyDeductionRule12(PlayStepContext& c);
void ApplyDeductionRule13(PlayStepContext& c);
void ApplyDeductionRule14(PlayStepContext& c);
