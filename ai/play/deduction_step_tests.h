// Tests on the step of the context that several of the first deduction rules
// ask before they read a lead or a card thrown.
#pragma once

#include "ai/play/play_step_context.h"

// The same step seen from another view.
PlayStepContext WithView(const PlayStepContext& c, int view);
// The card won in another suit, and the other side could still have trumped
// it (or the view is everyone's).
bool IsOffSuitWinThreat(const PlayStepContext& c);
// The lead was made to keep the lead's suits, not forced by the trumps.
bool PassesLeadTest(const PlayStepContext& c);
// Second or third in hand, he went above the master of a suit with two or
// more higher cards out while the trumps were not his side's to fear.
bool IsThirdHandPlay(const PlayStepContext& c);
