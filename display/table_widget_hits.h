// Where a point of the main window falls among the table's small widgets:
// the rules indicator square and the parts of the message bar. The edges
// come from the painters, so a click lands on what is drawn.
#pragma once

#include "platform/platform.h"

// The rules indicator is shown and the point lies on it.
bool IsPointOnRulesIndicator(POINT point);

enum class MessageBarPart {
    None,           // not below the table
    DealPosition,   // left of the message: the deal position of a deal file
    Message,
    Clock,
};
MessageBarPart MessageBarPartAt(POINT point);

// Puts the mouse pointer at the centre of South's seat label (after a touch
// press, so that no hover stays where the finger was).
void MoveCursorToSouthLabel();
