// Clicks on the table's small widgets, which come before any click on the
// cards or the bidding box: the rules indicator, the tablet bar and its
// drop-downs, and the message bar below the table.
#pragma once

#include "platform/platform.h"

// True when one of them took the click.
bool HandleWidgetClick(int x, int y, bool right, bool shift);
bool OnRulesIndicatorClick(POINT point);
bool OnStatusBarClick(POINT point, bool right, bool shift);
// Left of the message in deal-file mode: the left button goes to the next
// deal, the right one to the previous; with Shift ten deals at a time.
void PostDealNavigation(bool right, bool shift);
