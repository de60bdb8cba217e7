// The seven owner-drawn big buttons of the side panel (new game, continue,
// compare ...), shown exactly while enabled, and the deal scroll bar.
#pragma once

#include "platform/platform.h"
#include "platform/controls/controls.h"

struct BigButton {
    HWND window;
    WNDPROC previousProc;
    HBITMAP picture;
    HBITMAP mask;
    BYTE alwaysShown;
};

extern BigButton gBigButtons[7];
extern int gFocusedBigButton;
extern HWND gDealScrollBar;
extern int gDealScrollBarRect[4];   // width, height, x, y
extern const int kDealScrollBarWidthBySize[5];
// The big buttons' windows as the command-state store mirrors them.
extern HWND gBigButtonWindows[7];

void CreateBigButtonsAndTooltips();
// Gives the toolbar tooltip back the tools of the big buttons and the deal
// scroll bar that it lost (the toolbars are made again or resized).
void AddBigButtonsToToolbarTooltip();
void PlaceBigButtons();
void EnableBigButton(int command, bool enabled);
void OnDrawBigButton(const DRAWITEMSTRUCT* item);
LRESULT BigButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
