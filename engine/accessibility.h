// Accessibility predicates: the selection that scans the choices by itself.
#pragma once

#include "platform/platform.h"

int IsAccessibilitySelectionOn();
int IsAccessibilitySelectionType(int type);
int AreAutoMeldSelectionsProtected();
// The validating key may act: a pending delay made to elapse, or the user's
// own turn to bid or play for South (never in review).
int CanValidateWithKey();
// With the accessibility selection, a click first activates the box and the
// second closes it (IDCANCEL). Returns 1 when it posted the close.
int CloseDialogOnAccessibilityClick(HWND dialog);
