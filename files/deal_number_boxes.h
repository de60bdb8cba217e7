// The deal-number boxes of the second toolbars (one per button size): they
// show the deal of the open file and take a number typed by the user.
#pragma once

#include "platform/platform.h"

constexpr int kDealNumberEditFirstId = 2940;
extern HWND gDealNumberEdits[4];
extern HWND gFocusedDealNumberEdit;   // while set, accelerators are not translated

// Creates the four boxes inside the second toolbars (after the toolbars exist).
void CreateDealNumberEdits();
void PlaceDealNumberEdit(HWND edit, HWND toolbar, int size);
// The boxes show the deal shown (enabled in deal-file mode), else stay empty.
void ShowDealNumberInBoxes();
LRESULT DealNumberEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
