// The two toolbars of command buttons in four button sizes (only the pair of
// the size in use is shown), their right-click alternates, and their
// tooltips.
#pragma once

#include "platform/platform.h"

extern HWND gCurrentTopToolbar, gCurrentBottomToolbar;
extern HWND gToolbarTooltip;
extern int gToolbarButtonCount;
extern WNDPROC gToolbarPrevProc;

extern const int kToolbarBitmapWidths[4];
extern const int kToolbarBitmapHeights[4];

void CreateToolbars();
void RecreateToolbars();
void DestroyToolbars();
void SetToolbarTooltipsActive(bool active);
LRESULT ToolbarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The command ids of a toolbar in display order, 0 for a separator.
int ToolbarButtonList(int toolbar, int size, int* ids, int capacity);
