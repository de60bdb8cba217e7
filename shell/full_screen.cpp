// Minimal forms until full screen and tablet mode are built: the settings and
// check marks follow the commands, the window style does not change yet.
#include "shell/full_screen.h"

#include "files/settings_keys.h"
#include "shell/main_window.h"

std::uint8_t gTouchActive = 0;

void ToggleTabletMode()
{
    gTabletMode = !gTabletMode;
    CheckCommand(691, gTabletMode);
}

void ToggleFullScreen()
{
    gFullScreen = !gFullScreen;
    CheckCommand(690, gFullScreen);
}

void SyncFullScreenState() {}

void LeaveHelpMode() { gHelpMode = false; }
void HideCaptionBar() { gCaptionBarShown = false; }
void CloseDropDown() { gDropDownOpen = false; }
