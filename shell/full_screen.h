// Full screen, tablet mode and help mode (the state the dispatcher leaves).
#pragma once

void ToggleTabletMode();
void ToggleFullScreen();
// Brings the window style in line with the full-screen setting.
void SyncFullScreenState();
void LeaveHelpMode();
void HideCaptionBar();
void CloseDropDown();
