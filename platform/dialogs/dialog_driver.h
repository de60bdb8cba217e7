// Driving dialogs without a person, for tests and scripted runs: find a control,
// click it, type, press keys, choose in lists, and read texts and states. Input
// goes through the same path as a backend's, so it is posted: a modal dialog's
// loop (see PlatformSetDialogIdleHook) or the caller's pump delivers it.
#pragma once

#include "platform/dialogs/dialogs.h"

#include <string>

HWND DriverFindControl(HWND dialog, int id);
// Left click at the centre of a control (or of a point in a window's client area).
void DriverClick(HWND dialog, int id);
void DriverClickAt(HWND window, int x, int y);
// Types text into the focused control (a key per character).
void DriverType(const std::wstring& text);
// A key down and up, with modifiers held.
void DriverPressKey(int virtualKey, bool shift = false, bool control = false, bool alt = false);
// Chooses an item of a combo box or list box as the user would (with its notification).
void DriverChoose(HWND dialog, int id, int index);
std::wstring DriverText(HWND dialog, int id);
int DriverChecked(HWND dialog, int id);
bool DriverEnabled(HWND dialog, int id);
bool DriverVisible(HWND dialog, int id);
// The id of the control with the focus (0 when none of dialog's).
int DriverFocusId(HWND dialog);
