// The later deduction rules over the interpreted play: anti-squeeze and
// trump-follow readings, cheaper winners, small cards, sequence and singleton
// leads, and the signals partners give by their discards, follows and belote
// cards. Each applies to the step set in the context, with its meaning loaded.
#pragma once

#include "ai/play/play_step_context.h"

// What the trigger of rule 15 reads of the view and of the player to move:
// whether the view is the own view of a player of the taking side to move.
bool IsTakingSideOwnView(int view);

// Whether a rule may read anything into a step, as for the first rules.
bool MayApplyDeductionRule15(const PlayStepContext& c);
bool MayApplyDeductionRule16(const PlayStepContext& c);
bool MayApplyDeductionRule17(const PlayStepContext& c);
bool MayApplyDeductionRule18(const PlayStepContext& c);
bool MayApplyDeductionRule19(const PlayStepContext& c);
bool MayApplyDeductionRule20(const PlayStepContext& c);
bool MayApplyDeductionRule21(const PlayStepContext& c);
bool MayApplyDeductionRule22(const PlayStepContext& c);
bool MayApplyDeductionRule25(const PlayStepContext& c);
bool MayApplyDeductionRule26(const PlayStepContext& c);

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
