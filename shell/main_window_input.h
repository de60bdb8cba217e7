// The main window's input: mouse buttons (the immediate and the act-on-release
// press routes), touch, wheel, keyboard, notifications, owner-drawn buttons
// and help requests. MainWndProc hands these messages to RouteMainWindowInput.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Touch counters of the running press (fingers of the previous WM_TOUCH, and
// the time stamp of the press's first contact).
extern std::uint32_t gPrevTouchContactCount;
extern std::uint32_t gTouchPressTime;

// Handles an input message of the main window; false when the message is not
// one of them. *result is the message's answer when handled.
bool RouteMainWindowInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// The press routes of the four button messages (point packed as in lParam).
void OnMouseButton(UINT message, WPARAM keyFlags, LPARAM point);
void RouteImmediatePress(UINT message, WPARAM keyFlags, POINT point);
void RouteReleasePress(UINT message, WPARAM keyFlags, POINT point);
void OnHelpModeMouseButton(UINT message, POINT point);
// True when the table click was consumed.
bool OnLeftPress(UINT message, WPARAM keyFlags, POINT point);
void OnRightPress(UINT message, WPARAM keyFlags, POINT point);
int ValidateOnTouchRelease();
int IsPointInDealScrollBar(POINT point);
// Below the table area: the press acts on its release.
int IsPointInReleaseZone(POINT point);

void OnTouch(WPARAM wParam, LPARAM lParam);
int IsTouchWithinTable(int screenX, int screenY);
void CheckTouchLongPress(const TOUCHINPUT* records);
void CheckTouchStepBack(std::uint32_t contactCount);

// The wheel when deal-file navigation does not take it.
void OnMouseWheel(WPARAM wParam);
// Fills the tooltip text of a TTN_GETDISPINFOW.
void OnNotify(WPARAM wParam, NMHDR* header);
