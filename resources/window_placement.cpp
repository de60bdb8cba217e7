/*
 * Finds out how far the host shifts windows vertically and gives the main window its default
 * place. RunWindowPositionTest stores the shift in gWindowYOffset, which MoveWindowCorrected uses
 * when SetDefaultWindowPlacement moves the window, so the test has to run first.
 */
#include "resources/window_placement.h"

#include "files/settings_keys.h"
#include "platform/platform.h"
#include "resources/host_kind.h"
#include "resources/window_helpers.h"
#include "shell/main_window.h"

namespace {

constexpr wchar_t kTestWindowClass[] = L"quorvin_position_test";

LRESULT TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

RECT MonitorWorkArea(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR monitor = window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST) : nullptr;
    if (monitor && GetMonitorInfoW(monitor, &info)) return info.rcWork;
    return GetScreenWorkArea();
}

}  // namespace

void RunWindowPositionTest() {
    // Cleared first, so that a test that is skipped or cannot create its window leaves positions
    // uncorrected.
    gWindowYOffset = 0;
    if (!gOsBugYPosition) return;
    // A window class can be registered only once per process, so success is remembered; a failed
    // registration is tried again on the next call.
    static bool registered = false;
    if (!registered) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = TestWindowProc;
        windowClass.hInstance = gInstance;
        windowClass.lpszClassName = kTestWindowClass;
        registered = RegisterClassW(&windowClass) != 0;
    }
    HWND window = CreateWindowExW(0, kTestWindowClass, gProductName.c_str(), WS_POPUP, 0, 0, 200, 100, nullptr,
                                  nullptr, gInstance, nullptr);
    if (!window) return;
    RECT area = GetScreenWorkArea();
    int askedY = ((area.bottom - area.top) - 100) / 2;
    // Uses plain MoveWindow, since a corrected move would hide the shift being measured. In a work
    // area 1040 high, 470 is asked for; a window found at 490 gives an offset of 20.
    MoveWindow(window, ((area.right - area.left) - 200) / 2, askedY, 200, 100, FALSE);
    RECT real{};
    GetWindowRect(window, &real);
    gWindowYOffset = real.top - askedY;
    DestroyWindow(window);
    if (gWindowYOffset == 0) gOsBugYPosition = false;
}

void SetDefaultWindowPlacement() {
    if (gUserIniFoundAtLoad || gWindowMaximised) return;
    RECT area = MonitorWorkArea(gMainWindow);
    gWindowX = area.left;
    gWindowY = area.top;
    gWindowWidth = area.right - area.left;
    gWindowHeight = area.bottom - area.top;
    gWindowWidthPercent = 100;
    gWindowHeightPercent = 100;
    // The stored position stays uncorrected; the offset is applied only in the move. Before the
    // main window exists only the stored values are set.
    if (gMainWindow) MoveWindowCorrected(gMainWindow, gWindowX, gWindowY, gWindowWidth, gWindowHeight);
}
