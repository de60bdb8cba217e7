// The view options of a reviewed deal kept in the settings, and the way out
// of the step speed when a review leaves nothing to step through.
#pragma once

// After a view command: in deal-file mode South by computer, all hands
// visible and the side-panel mode go to the study settings; in free play
// only the side-panel mode is kept.
void StoreViewOptionsForMode();
// At step speed, with a taker, South the user's and the other hands hidden,
// the play goes on at normal speed, paused unless run.
void LeaveStepSpeed(bool run);
// A bid or card made beyond the recorded ones: the deal says its record was
// extended, and a studied deal leaves the step speed so that the computer
// plays on without waiting for a click at every move.
void MarkDealRecordExtended();
