// The first deduction rules over the interpreted play: what leads, ruffs and
// high or low cards thrown say of the rest of the hand. Each applies to the
// step set in the context, with its meaning loaded.
#pragma once

#include "ai/play/play_step_context.h"

// Whether a rule may read anything into a step: decided from the step's
// history, its record and the context's view and level alone, never from the
// vision, whose fields in c may be stale. When it answers false the rule
// changes nothing at the step, whatever the vision holds, so that the walk of
// the rules leaves such steps out.
//
// While the walk has a rule read a step where its trigger is known to hold
// with the record the rule is given, gRuleTriggerHeld is set (never in the
// walk of the tests where every rule reads every step): the rule does not
// ask its trigger again.
extern bool gRuleTriggerHeld;
inline bool IsRuleTriggered(bool (*trigger)(const PlayStepContext&), const PlayStepContext& c)
{
    return gRuleTriggerHeld || trigger(c);
}

bool MayApplyDeductionRule1(const PlayStepContext& c);
bool MayApplyDeductionRule2(const PlayStepContext& c);
bool MayApplyDeductionRule3(const PlayStepContext& c);
bool MayApplyDeductionRule4(const PlayStepContext& c);
bool MayApplyDeductionRule5(const PlayStepContext& c);
bool MayApplyDeductionRule6(const PlayStepContext& c);
bool MayApplyDeductionRule7(const PlayStepContext& c);
bool MayApplyDeductionRule8(const PlayStepContext& c);
bool MayApplyDeductionRule9(const PlayStepContext& c);
bool MayApplyDeductionRule10(const PlayStepContext& c);
bool MayApplyDeductionRule11(const PlayStepContext& c);
bool MayApplyDeductionRule12(const PlayStepContext& c);
bool MayApplyDeductionRule13(const PlayStepContext& c);
bool MayApplyDeductionRule14(const PlayStepContext& c);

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
