// The main window: its globals, its class and its window procedure. The store
// of command states lives in shell/command_state.h.
#pragma once

#include "platform/platform.h"
#include "shell/command_state.h"

extern HWND gMainWindow;
extern HINSTANCE gInstance;
extern HACCEL gAccelerators;
extern BYTE gStartupCommandsRunning;

// Shared state of the window read by the timers and the input code.
extern bool gDropDownOpen;
extern bool gCaptionBarShown;
extern bool gHelpMode;
extern int gTouchContactCount;

// The status bar's text (beep -1: none).
extern int gStatusTextId;
void SetStatusMessage(int textId, int beep, bool force);

// Another instance of the program answers that a game is in progress.
int IsGamePlayedInOtherInstance();

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool RegisterMainWindowClass();
// Creates the window at the saved placement and takes its menu into gMainMenu.
HWND CreateMainWindow(DWORD exStyle);
// The table painter; until the table display provides it, the table colour.
void PaintMainWindow(HDC dc);
// The shut-down run by WM_DESTROY.
void OnMainWindowDestroy();
