// Touch input, full screen, tablet mode, help mode and the caption bar that
// full screen offers in the top-right corner.
#pragma once

#include "platform/platform.h"

#include <cstdint>

// A ready touch digitizer was found: windows are registered for touch input.
extern std::uint8_t gTouchActive;
extern WINDOWPLACEMENT gPlacementBeforeFullScreen;

// The caption bar: its rectangle, its buttons (minimise, restore, close) and
// the one held down (-1 none).
struct CaptionButtonGeometry {
    int top = 0, width = 0, height = 0, gap = 0;
};
struct CaptionButton {
    std::uint8_t pushed = 0;
    int x = 0;
};
extern int gCaptionBarRect[4];  // x, y, width, height
extern CaptionButtonGeometry gCaptionButtonGeometry;
extern CaptionButton gCaptionButtons[3];
extern int gHeldCaptionButton;

void InitTouchInput();
void ApplyTabletDefaults();
void RegisterTouchForWindow(HWND window);
void RegisterTouchForDialog(HWND dialog, HWND excludedChild);

void SetHelpMode(bool on);
void LeaveHelpMode();

void ToggleTabletMode();
void ToggleFullScreen();
// Brings the window style in line with the full-screen setting.
void SyncFullScreenState();

void InitCaptionBar();
bool IsInCaptionHotZone(int x, int y);
// Mouse moves over the table (client coordinates); true when the bar took it.
bool OnFullScreenMouseMove(int x, int y);
bool OnToolbarMouseMoveForCaption(HWND toolbar, POINT point);
// Button messages of the main window and the toolbars; true when the bar took them.
bool OnCaptionBarButton(UINT message, WPARAM keyFlags, POINT point);
// Left presses and releases on a toolbar, with the command of the button
// under the point (0 for none) and the point in the main window's client
// coordinates; true when they must not reach the toolbar.
bool OnToolbarLeftPress(int command, WPARAM keyFlags, POINT point);
bool OnToolbarLeftRelease(int command, WPARAM keyFlags, POINT point);
void DrawCaptionBar();
void HideCaptionBar();
