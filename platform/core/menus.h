// Menus: the model (items, popups, grayed, checked, radio ranges, texts) and
// attaching a menu bar to a top-level window. Drawing the bar and tracking
// pop-ups belong to the controls, which install a painter here.
#pragma once

#include "platform/core/types.h"

enum : UINT {
    MF_BYCOMMAND = 0x0000, MF_BYPOSITION = 0x0400,
    MF_STRING = 0x0000, MF_SEPARATOR = 0x0800, MF_POPUP = 0x0010, MF_OWNERDRAW = 0x0100,
    MF_ENABLED = 0x0000, MF_GRAYED = 0x0001, MF_DISABLED = 0x0002,
    MF_UNCHECKED = 0x0000, MF_CHECKED = 0x0008, MF_MENUBREAK = 0x0040, MF_RIGHTJUSTIFY = 0x4000,
    MFT_RADIOCHECK = 0x0200,
};
enum : UINT { MFS_GRAYED = 0x0003, MFS_DISABLED = MFS_GRAYED, MFS_CHECKED = MF_CHECKED, MFS_ENABLED = 0 };
constexpr UINT kMenuStateInvalid = 0xFFFFFFFF;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);   // with its popups
BOOL IsMenu(HMENU menu);
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);  // keeps a removed popup alive
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);  // destroys a removed popup
// Return the previous state (MF_GRAYED/MF_DISABLED, MF_CHECKED), or -1 when the item is missing.
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);  // -1 for popups and missing items
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buf, int bufChars, UINT flags);

// Menu items by structure, for the texts and states the program sets.
enum : UINT { MIIM_STATE = 0x01, MIIM_ID = 0x02, MIIM_SUBMENU = 0x04, MIIM_STRING = 0x40, MIIM_FTYPE = 0x100 };
struct MENUITEMINFOW {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPWSTR dwTypeData;
    UINT cch;
    HBITMAP hbmpItem;
};
BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info);
BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);

// Attach (or with null, detach) a window's menu bar; the client area shrinks
// or grows by the bar's height and the window gets WM_SIZE.
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);
// The menu described by a readable menu file among the program's resources.
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);

// The controls draw the menu bar; the core calls this whenever the bar must be
// redrawn (attached, changed, window resized). hdc covers the bar's rectangle.
using MenuBarPainter = void (*)(HWND hwnd, HMENU menu, HDC hdc, const RECT& bar);
void PlatformSetMenuBarPainter(MenuBarPainter painter);

namespace qplat {
// Finds an item by command (searching popups too); false when absent.
bool FindMenuItemState(HMENU menu, UINT command, UINT* state);
}
