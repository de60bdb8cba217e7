// The later deduction rules over the interpreted play: anti-squeeze and
// trump-follow readings, cheaper winners, small cards, sequence and singleton
// leads, and the signals partners give by their discards, follows and belote
// cards. Each applies to the step set in the context, with its meaning loaded.
#pragma once

#include "ai/play/play_step_context.h"

void ApplyDeductionRule15(PlayStepContext& c);
void ApplyDeductionRule16(PlayStepContext& c);
void ApplyDeductionRule17(PlayStepContext& c);
void ApplyDeductionRule18(PlayStepContext& c);
void ApplyDeductionRule19(PlayStepContext& c);
void ApplyDeductionRule20(PlayStepContext& c);
void ApplyDeductionRule21(PlayStepContext& c);
void ApplyDeductionRule22(PlayStepContext& c);
void ApplyDeductionRule25(PlayStepContext& c);
void ApplyDeductionRule26(PlayStepContext& c);
