// The main window and the store of command states (enabled, checked) that
// the menus, toolbars, big buttons and the tablet bar mirror.
#pragma once

#include "platform/platform.h"

extern HWND gMainWindow;
extern HINSTANCE gInstance;

// Shared state of the window read by the timers and the input code.
extern bool gDropDownOpen;
extern bool gCaptionBarShown;
extern bool gHelpMode;
extern int gTouchContactCount;

void EnableCommand(int id, bool enabled);
void CheckCommand(int id, bool checked);
// A checkedId outside firstId..lastId unchecks them all.
void CheckCommandRadio(int checkedId, int firstId, int lastId);
int IsCommandEnabled(int id);
int IsCommandChecked(int id);

// The status bar's text (beep -1: none).
extern int gStatusTextId;
void SetStatusMessage(int textId, int beep, bool force);

// Another instance of the program answers that a game is in progress.
int IsGamePlayedInOtherInstance();
