#include "shell/command_dispatcher.h"

#include "display/tablet_drop_downs.h"

#include "display/big_buttons.h"

#include "display/main_window_placement.h"
#include "display/table_layout.h"
#include "engine/deal_model.h"
#include "engine/sound_queue.h"
#include "files/settings_keys.h"
#include "resources/number_helpers.h"
#include "shell/command_table.h"
#include "shell/delay_slots.h"
#include "shell/dialog_toolkit.h"
#include "shell/full_screen.h"
#include "shell/host_predicates.h"
#include "shell/main_window.h"

BYTE gSwallowClick = 0;
BYTE gPressPending = 0;
BYTE gTouchPress = 0;
BYTE gTouchPressConsumed = 0;
BYTE gTouchLongPressArmed = 0;
BYTE gReselectMarkedCard = 0;

namespace {

CommandTrace gCommandTrace = nullptr;

bool IsCtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

}  // namespace

void SetCommandTraceForTest(CommandTrace trace) { gCommandTrace = trace; }

bool IsDisabledAcceleratorCommand(int id, bool fromAccelerator)
{
    if (!fromAccelerator || gMainWindow == nullptr || GetMenu(gMainWindow) != nullptr) return false;
    return gMainMenu != nullptr && HasCommandMenuItem(id) && !IsCommandEnabled(id);
}

void DispatchMainCommand(WPARAM wParam, LPARAM)
{
    const int id = static_cast<int>(LOWORD(wParam));
    const bool fromAccelerator = HIWORD(wParam) == 1;
    if (IsDisabledAcceleratorCommand(id, fromAccelerator)) return;
    if (gHelpMode) LeaveHelpMode();
    if (gDropDownOpen) CloseDropDown();
    if (gCaptionBarShown) HideCaptionBar();
    const CommandEntry* entry = FindCommandEntry(id);
    if (entry == nullptr) return;   // ids of the tablet bar and unknown ids are ignored
    if (entry->emptiesSoundQueue) ClearSoundQueue();
    if (gCommandTrace && gCommandTrace(id, entry->emptiesSoundQueue)) return;
    entry->handler(CommandContext{id, fromAccelerator, IsCtrlDown()});
}

void OnSize()
{
    // A minimised window has an empty client area: nothing to lay out.
    if (IsIconic(gMainWindow)) return;
    RECT client{};
    GetClientRect(gMainWindow, &client);
    if (client.right - client.left <= 0 || client.bottom - client.top <= 0) return;
    // The pixels an open drop-down saved belong to the old size.
    CloseDropDown();
    PresetLayoutDefault();
    RelayoutMainWindow();
    ClampMainWindowSize();
}

void OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (gMainWindow == nullptr || info == nullptr) return;
    if (!IsIconic(gMainWindow)) {
        PresetLayoutDefault();
        RelayoutMainWindow();
        gWindowMaximised = IsMainWindowMaximised() != 0;
    }
    info->ptMinTrackSize.x = gMinWindowSize[0];
    info->ptMinTrackSize.y = gMinWindowSize[1];
}

namespace {

// The first visible top-level window with a modal frame that owner owns.
HWND FindModalPopupOwnedBy(HWND owner)
{
    // The top-level windows, walked from the first one beside the main window.
    for (HWND w = GetWindow(gMainWindow, GW_HWNDFIRST); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == owner || !IsWindowVisible(w) || GetWindow(w, GW_OWNER) != owner) continue;
        if (static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE)) & DS_MODALFRAME) return w;
    }
    return nullptr;
}

}  // namespace

HWND FindDeepestModalPopup(HWND start)
{
    HWND deepest = start;
    // Each step goes one owner down; a chain cannot be longer than the windows.
    for (int depth = 0; depth < 64; ++depth) {
        HWND next = FindModalPopupOwnedBy(deepest);
        if (next == nullptr) break;
        deepest = next;
    }
    return deepest;
}

HWND FindOwnedModalPopup()
{
    HWND deepest = FindDeepestModalPopup(gMainWindow);
    return deepest == gMainWindow ? nullptr : deepest;
}

void OnSetFocus()
{
    // The focus goes on to the dialog the program is waiting on, else to
    // the big button that had it; a hidden button keeps it on the table.
    if (HWND popup = FindOwnedModalPopup()) {
        SetFocus(popup);
        return;
    }
    if (gFocusedBigButton < 0 || gFocusedBigButton >= kBigButtonCount) return;
    HWND button = gBigButtonWindows[gFocusedBigButton];
    if (button && IsWindowVisible(button) && IsWindowEnabled(button)) SetFocus(button);
}

void SaveWindowPlacement()
{
    gWindowMaximised = IsMainWindowMaximised() != 0;
    if (gWindowMaximised && !HasWindowYOffset()) return;
    RECT work{};
    GetWorkArea(&work);
    RECT window{};
    GetWindowRect(gMainWindow, &window);
    gWindowX = window.left;
    gWindowY = window.top;
    gWindowWidth = window.right - window.left;
    gWindowHeight = window.bottom - window.top;
    gWindowWidthPercent = RatioPercent(gWindowWidth, work.right - work.left);
    gWindowHeightPercent = RatioPercent(gWindowHeight, work.bottom - work.top);
}
