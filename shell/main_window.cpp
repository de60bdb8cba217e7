#include "shell/main_window.h"

#include "engine/sound_player.h"

#include "display/main_window_placement.h"
#include "display/table_painters.h"
#include "display/tablet_bar.h"
#include "display/tablet_drop_downs.h"
#include "display/table_tooltips.h"
#include "engine/command_states.h"
#include "engine/game_lifecycle.h"
#include "engine/sound_queue.h"
#include "display/big_buttons.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_navigation_commands.h"
#include "files/prepared_games.h"
#include "files/settings_keys.h"
#include "files/settings_storage.h"
#include "shell/command_line.h"
#include "shell/full_screen.h"
#include "platform/system/instance_link.h"
#include "resources/help_commands.h"
#include "resources/host_kind.h"
#include "resources/text_lookup.h"
#include "files/program_paths.h"
#include "shell/command_dispatcher.h"
#include "shell/delay_slots.h"
#include "shell/gdi_resources.h"
#include "shell/main_window_input.h"
#include "shell/single_instance.h"
#include "shell/stop_request.h"

HWND gMainWindow = nullptr;
HINSTANCE gInstance = nullptr;
HMENU gMainMenu = nullptr;
HACCEL gAccelerators = nullptr;
BYTE gStartupCommandsRunning = 0;
bool gDropDownOpen = false;
bool gCaptionBarShown = false;
bool gHelpMode = false;
int gTouchContactCount = 0;
int gStatusTextId = 0;

// The bar shows the new text at once: nothing else repaints it between two
// moments of the game.
void SetStatusMessage(int textId, int beep, bool force)
{
    gStatusTextId = textId;
    RedrawStatusMessage(textId, beep, force);
}

__attribute__((weak)) void PaintMainWindow(HDC dc)
{
    RECT client{};
    GetClientRect(gMainWindow, &client);
    HBRUSH brush = gTableSolidBrush ? gTableSolidBrush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &client, brush);
}

namespace {

// The click that activates the window is swallowed only where the table
// takes it: one on a toolbar belongs to that control, and its release, which
// ends the swallowing, never reaches the table.
bool ClickLandsOnTable(HWND window)
{
    POINT cursor{};
    GetCursorPos(&cursor);
    return WindowFromPoint(cursor) == window;
}

LRESULT OnActivate(HWND window, WPARAM wParam)
{
    if (LOWORD(wParam) == WA_INACTIVE) {
        gSpaceDown = false;
        ClearSoundQueue();
        CloseDropDown();
        ClearTabletBarHover(true);
        return 0;
    }
    if (LOWORD(wParam) == WA_CLICKACTIVE && ClickLandsOnTable(window)) gSwallowClick = 1;
    OnTooltipClickActivation();
    // Another program may have changed the open deal file meanwhile.
    if (gDealFileMode && !gFileIsPreparedGame) UpdateWindowTitle();
    return 0;
}

void OnPaint(HWND window)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    PaintMainWindow(dc);
    EndPaint(window, &ps);
    if (gCaptionBarShown) DrawCaptionBar();
}

}  // namespace

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: InitCommonControls(); return 0;
    case WM_DESTROY: OnMainWindowDestroy(); return 0;
    case WM_SIZE: OnSize(); return 0;
    case WM_ACTIVATE: return OnActivate(window, wParam);
    case WM_SETFOCUS: OnSetFocus(); return 0;
    case WM_PAINT: OnPaint(window); return 0;
    case WM_CLOSE:
        if (IsClosingOnStopRequest() || ConfirmInterruptGame()) DestroyWindow(window);
        return 0;
    case WM_SYSCOLORCHANGE: RebuildSchemeBrushes(); return 0;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    case WM_COMMAND:
        DispatchMainCommand(wParam, lParam);
        // The instance closing asks who closes with it.
        return LOWORD(wParam) == ID_OTHER_INSTANCE_EXIT && gStartedWithOptionF ? 1 : 0;
    case WM_VSCROLL:
        OnTooltipClickActivation();
        if (gDealFileMode && gDealScrollBar && reinterpret_cast<HWND>(lParam) == gDealScrollBar)
            OnDealScrollBar(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_TIMER:
        // Requests of other instances are answered on every tick as well.
        ServeInstanceRequests();
        OnTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    case MM_MCINOTIFY:
        // The sound ended: its device closes and the next queued one starts
        // on the sound tick at once.
        if (IsCurrentMciDevice(lParam)) CloseMciDevice();
        PostMessageW(window, WM_TIMER, kTimerSoundTick, 0);
        return 0;
    case kMsgCanTakeFile: return static_cast<LRESULT>(static_cast<signed char>(OnCanTakeFile(window, lParam)));
    case kMsgTakeHandOverFile: OnTakeHandOverFile(); return 0;
    case kMsgIsGameRunning: return static_cast<LRESULT>(static_cast<signed char>(IsGameInProgressHere(lParam)));
    case kMsgRestoreStartupPosition: RestoreWindowRect(); return 0;
    case kMsgRestoreStartupShowState: RestoreWindowShowState(); return 0;
    default: {
        // Mouse, touch, wheel, keys, notifications, owner-drawn buttons, help.
        LRESULT result = 0;
        if (RouteMainWindowInput(window, message, wParam, lParam, &result)) return result;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    }
}

bool RegisterMainWindowClass()
{
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = gInstance;
    wc.hIcon = LoadIconW(gInstance, L"IconeApplication1");
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = L"MenuApplication";
    wc.lpszClassName = kWindowClassName;
    return RegisterClassW(&wc) != 0;
}

HWND CreateMainWindow(DWORD exStyle)
{
    gMainWindow = CreateWindowExW(exStyle, kWindowClassName, gProductName.c_str(), WS_OVERLAPPEDWINDOW, gWindowX,
                                  gWindowY - gWindowYOffset, gWindowWidth, gWindowHeight, nullptr, nullptr, gInstance,
                                  nullptr);
    gMainMenu = gMainWindow ? GetMenu(gMainWindow) : nullptr;
    return gMainWindow;
}

void OnMainWindowDestroy()
{
    ShowHelp(gMainWindow, gHelpFilePath.c_str(), kHelpCommandQuit, 0);
    Sleep(300);
    KillTimer(gMainWindow, kTimerGameTick);
    KillTimer(gMainWindow, kTimerSoundTick);
    SaveWindowPlacement();
    SaveDealFileStateOnClose();
    // While another instance runs, its settings are the ones kept; the copies
    // started to show a deal file close with this one and never write them.
    if (BroadcastExitToInstances() == 0 && !gSettingsKeptByOtherInstance) {
        StepAccessibilityHistory();
        SaveAllSettings();
    }
    FreeLanguageFile();
    DeleteDropDownBackground();
    FreeHtmlHelpLibrary();
    PostQuitMessage(0);
}
