// Full screen, tablet mode and help mode (the state the dispatcher leaves).
#pragma once

#include <cstdint>

// A ready touch digitizer was found: windows are registered for touch input.
extern std::uint8_t gTouchActive;

void ToggleTabletMode();
void ToggleFullScreen();
// Brings the window style in line with the full-screen setting.
void SyncFullScreenState();
void LeaveHelpMode();
void HideCaptionBar();
void CloseDropDown();
