// Accessibility predicates: the selection that scans the choices by itself.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// The scores and statistics boxes close on the user's second activation or
// on a click: cleared when such a box opens.
extern std::uint8_t gInfoBoxActivated;
extern std::uint8_t gInfoBoxMouseDown;

int IsAccessibilitySelectionOn();
int IsAccessibilitySelectionType(int type);
int AreAutoMeldSelectionsProtected();
// The validating key may act: a pending delay made to elapse, or the user's
// own turn to bid or play for South (never in review).
int CanValidateWithKey();
// With the accessibility selection, a click first activates the box and the
// second closes it (IDCANCEL). Returns 1 when it posted the close.
int CloseDialogOnAccessibilityClick(HWND dialog);
