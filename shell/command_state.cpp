/*
 * Writes a command's enabled or checked state to the main menu, or to two bit sets while gMainMenu
 * is null, and answers queries from the same place. EnableCommand, CheckCommand and
 * CheckCommandRadio update that store first and then push the new state to the toolbars, big
 * buttons and tablet bar. Setting gMainMenu switches both reads and writes over at once; nothing
 * in these functions copies the bit sets into the menu. The menu item helpers at the end work on
 * whichever menu the caller passes.
 */
#include "shell/command_state.h"

#include "display/big_buttons.h"
#include "engine/accessibility.h"
#include "platform/controls/controls.h"

#include <bitset>

// Weak definitions stand in until the toolbars and the big buttons provide
// theirs; theirs win at link time.
__attribute__((weak)) HWND gToolbarWindows[kToolbarSizeCount][2] = {};
__attribute__((weak)) HWND gBigButtonWindows[kBigButtonCount] = {};

namespace {

// The record used while there is no main menu.
constexpr int kCommandIdLimit = 16384;
// Kept inverted: a bit set starts at zero, so a command that was never set reads as enabled.
std::bitset<kCommandIdLimit> gDisabledWithoutMenu;
std::bitset<kCommandIdLimit> gCheckedWithoutMenu;
// The bit sets do not check their index, so each access goes through this test first. An id
// outside 0..16383 is dropped on writing and reads back as enabled and unchecked.
bool InRecord(int id) { return id >= 0 && id < kCommandIdLimit; }

bool IsToolbarCommand(int id) { return id >= kFirstToolbarCommand && id <= kLastToolbarCommand; }
bool IsBigButtonCommand(int id) { return id >= kFirstBigButtonCommand && id <= kLastBigButtonCommand; }
// Gives a column for any id, 1027 on the first toolbar and 1028 on the second, so callers test
// IsToolbarCommand beforehand.
int ToolbarOf(int id) { return id < kFirstSecondToolbarCommand ? 0 : 1; }

void SendToToolbars(int id, UINT message, bool on) {
    for (int size = 0; size < kToolbarSizeCount; ++size) {
        HWND bar = gToolbarWindows[size][ToolbarOf(id)];
        // All four sizes get the message, not just one, and IsWindow skips handles whose window
        // has been destroyed.
        if (bar != nullptr && IsWindow(bar)) SendMessageW(bar, message, static_cast<WPARAM>(id), MAKELPARAM(on ? 1 : 0, 0));
    }
}

// Without any window of the command's toolbar (an unattended run, a test)
// there is nothing to send: the check stays inline, as thousands of command
// states are set per deal.
inline void ForEachToolbar(int id, UINT message, bool on) {
    const int column = ToolbarOf(id);
    bool any = false;
    for (int size = 0; size < kToolbarSizeCount; ++size) any |= gToolbarWindows[size][column] != nullptr;
    if (any) SendToToolbars(id, message, on);
}

void CheckOnToolbarsAndTablet(int id, bool checked) {
    if (IsToolbarCommand(id)) ForEachToolbar(id, TB_CHECKBUTTON, checked);
    MirrorCheckOnTabletBar(id, checked);
}

}  // namespace

// The big buttons and the toolbars are reached only for ids in their own ranges; the menu and the
// tablet bar get the call for every id.
void EnableCommand(int id, bool enabled) {
    if (gMainMenu == nullptr && InRecord(id)) gDisabledWithoutMenu[static_cast<std::size_t>(id)] = !enabled;
    if (gMainMenu != nullptr) EnableMenuItem(gMainMenu, static_cast<UINT>(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    if (IsToolbarCommand(id)) ForEachToolbar(id, TB_ENABLEBUTTON, enabled);
    // A big button shows while its command is enabled; under the
    // accessibility selection the big buttons stay disabled.
    if (IsBigButtonCommand(id)) EnableBigButton(id, enabled && !IsAccessibilitySelectionOn());
    MirrorEnableOnTabletBar(id, enabled);
}

void CheckCommand(int id, bool checked) {
    if (gMainMenu == nullptr && InRecord(id)) gCheckedWithoutMenu[static_cast<std::size_t>(id)] = checked;
    if (gMainMenu != nullptr) CheckMenuItem(gMainMenu, static_cast<UINT>(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    CheckOnToolbarsAndTablet(id, checked);
}

void CheckCommandRadio(int checkedId, int firstId, int lastId) {
    bool inRange = checkedId >= firstId && checkedId <= lastId;
    if (gMainMenu == nullptr)
        for (int id = firstId; id <= lastId; ++id)
            if (InRecord(id)) gCheckedWithoutMenu[static_cast<std::size_t>(id)] = id == checkedId;
    if (gMainMenu != nullptr) {
        // The radio call marks checkedId and clears the rest of the range in one step. It needs an
        // item to mark, so an outside id is handled by clearing the items one by one.
        if (inRange) CheckMenuRadioItem(gMainMenu, static_cast<UINT>(firstId), static_cast<UINT>(lastId), static_cast<UINT>(checkedId), MF_BYCOMMAND);
        else for (int id = firstId; id <= lastId; ++id) CheckMenuItem(gMainMenu, static_cast<UINT>(id), MF_BYCOMMAND | MF_UNCHECKED);
    }
    // With a checkedId inside the range but off the toolbars, the mirrors are left alone. An
    // outside id must go on: for the range 1010..1013 and checkedId 0, the loop below unchecks all
    // four buttons.
    if (!IsToolbarCommand(checkedId) && inRange) return;
    for (int id = firstId; id <= lastId; ++id) CheckOnToolbarsAndTablet(id, id == checkedId);
}

// An id without a menu item counts as enabled, the same answer the bit set gives for an id never
// set.
int IsCommandEnabled(int id) {
    UINT state = 0;
    if (gMainMenu == nullptr) return InRecord(id) && gDisabledWithoutMenu[static_cast<std::size_t>(id)] ? 0 : 1;
    if (!qplat::FindMenuItemState(gMainMenu, static_cast<UINT>(id), &state)) return 1;
    return (state & MF_GRAYED) ? 0 : 1;
}

// An id without a menu item counts as unchecked.
int IsCommandChecked(int id) {
    UINT state = 0;
    if (gMainMenu == nullptr) return InRecord(id) && gCheckedWithoutMenu[static_cast<std::size_t>(id)] ? 1 : 0;
    if (!qplat::FindMenuItemState(gMainMenu, static_cast<UINT>(id), &state)) return 0;
    return (state & MF_CHECKED) ? 1 : 0;
}

// Answers 0 while there is no main menu, although IsCommandEnabled answers 1 for the same id then.
int HasCommandMenuItem(int id) {
    return gMainMenu != nullptr && GetMenuState(gMainMenu, static_cast<UINT>(id), MF_BYCOMMAND) != kMenuStateInvalid ? 1 : 0;
}

void InsertMenuSeparator(HMENU menu, int position) {
    InsertMenuW(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void InsertMenuString(HMENU menu, int position, const wchar_t* text, int id) {
    InsertMenuW(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING, static_cast<UINT_PTR>(id), text);
}

// Only the string is named in fMask, so the item keeps its id and its gray and check state, which
// are the command store.
void SetMenuItemText(HMENU menu, int id, const wchar_t* text) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<LPWSTR>(text);
    SetMenuItemInfoW(menu, static_cast<UINT>(id), FALSE, &info);
}

void SetMenuItemTextByPosition(HMENU menu, int position, const wchar_t* text) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<LPWSTR>(text);
    SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
}

// The buffer is emptied first, so a missing item leaves an empty string rather than old contents.
void GetMenuItemText(HMENU menu, int id, wchar_t* buf, int bufChars) {
    if (buf == nullptr || bufChars <= 0) return;
    buf[0] = 0;
    GetMenuStringW(menu, static_cast<UINT>(id), buf, bufChars < 1024 ? bufChars : 1024, MF_BYCOMMAND);
}
