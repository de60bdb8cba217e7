// The one store of command states: a command is enabled when its item in the
// main menu is not grayed and checked when the item has the check mark. The
// menu stays the store while the bar is detached. Each change is mirrored on the
// toolbars (four button sizes, two toolbars each), the big buttons and the
// tablet bar; those are refreshed from here, never read back. Before the main
// menu exists (runs without a window), the states are kept in a plain record so
// that they still read back.
#pragma once

#include "platform/platform.h"

#include <string>

extern HMENU gMainMenu;

// The windows that mirror the store, filled by the code that creates them:
// [button size 0-3][first toolbar 0, second 1], and big buttons 2000-2006.
constexpr int kToolbarSizeCount = 4;
constexpr int kBigButtonCount = 7;
extern HWND gToolbarWindows[kToolbarSizeCount][2];
extern HWND gBigButtonWindows[kBigButtonCount];

constexpr int kFirstToolbarCommand = 1000;
constexpr int kLastToolbarCommand = 1060;
constexpr int kFirstSecondToolbarCommand = 1028;   // ids below it lie on the first toolbar
constexpr int kFirstBigButtonCommand = 2000;
constexpr int kLastBigButtonCommand = 2006;

void EnableCommand(int id, bool enabled);
void CheckCommand(int id, bool checked);
// A checkedId outside firstId..lastId unchecks them all.
void CheckCommandRadio(int checkedId, int firstId, int lastId);
int IsCommandEnabled(int id);
int IsCommandChecked(int id);
int HasCommandMenuItem(int id);

// Menu item helpers.
void InsertMenuSeparator(HMENU menu, int position);
void InsertMenuString(HMENU menu, int position, const wchar_t* text, int id);
void SetMenuItemText(HMENU menu, int id, const wchar_t* text);
void SetMenuItemTextByPosition(HMENU menu, int position, const wchar_t* text);
// Reads at most 1,024 characters (bufChars, terminator included, caps it).
void GetMenuItemText(HMENU menu, int id, wchar_t* buf, int bufChars);

// The tablet bar's mirrors of the store.
void MirrorEnableOnTabletBar(int id, bool enabled);
void MirrorCheckOnTabletBar(int id, bool checked);
