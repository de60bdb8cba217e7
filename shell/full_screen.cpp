/*
 * Switches the main window between its normal frame and borderless full screen, and paints and
 * runs a caption bar of its own while the frame is gone. Mouse moves from the table or a toolbar
 * go through FollowPointer, which shows the bar from the top-right corner and hides it once the
 * pointer drops below it. Presses and releases then arm and fire one of its three buttons, whose
 * commands are posted to the main window. InitCaptionBar has to run first, because hot zone, hit
 * test and painting read the rectangles it fills. Touch registration, tablet settings and help
 * mode are handled here too.
 */
#include "shell/full_screen.h"

#include "display/table_layout.h"
#include "display/toolbars.h"
#include "display/main_window_placement.h"
#include "display/table_painters.h"
#include "display/table_tooltips.h"
#include "display/tablet_drop_downs.h"
#include "files/settings_keys.h"
#include "preferences/preference_pages.h"
#include "resources/host_kind.h"
#include "resources/number_helpers.h"
#include "resources/window_helpers.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <algorithm>
#include <vector>

std::uint8_t gTouchActive = 0;
WINDOWPLACEMENT gPlacementBeforeFullScreen{};
int gCaptionBarRect[4] = {};
CaptionButtonGeometry gCaptionButtonGeometry;
CaptionButton gCaptionButtons[3];
int gHeldCaptionButton = -1;

namespace {

constexpr int kIdMinimise = 119, kIdToggleFullScreen = 690, kIdQuit = 110;

// Any one bit of WS_OVERLAPPEDWINDOW counts as a frame; full screen clears them all.
bool IsFramed() { return (GetWindowLongW(gMainWindow, GWL_STYLE) & WS_OVERLAPPEDWINDOW) != 0; }

// The rectangle of the monitor the window is on, so that full screen fills
// that screen and not always the first one.
RECT MonitorOfWindow() {
    RECT r{};
    HMONITOR monitor = MonitorFromWindow(gMainWindow, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) return info.rcMonitor;
    SetRect(&r, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return r;
}

RECT CaptionBarRect() {
    return RECT{gCaptionBarRect[0], gCaptionBarRect[1], gCaptionBarRect[0] + gCaptionBarRect[2],
                gCaptionBarRect[1] + gCaptionBarRect[3]};
}

RECT CaptionButtonRect(int index) {
    const CaptionButtonGeometry& g = gCaptionButtonGeometry;
    return RECT{gCaptionButtons[index].x, g.top, gCaptionButtons[index].x + g.width, g.top + g.height};
}

// PtInRect leaves out the right and bottom edges, so the first two buttons, which touch, never
// both claim a point.
int CaptionButtonAt(POINT point) {
    for (int i = 0; i < 3; ++i) {
        RECT r = CaptionButtonRect(i);
        if (PtInRect(&r, point)) return i;
    }
    return -1;
}

void ResetCaptionButtons() {
    for (CaptionButton& b : gCaptionButtons) b.pushed = 0;
    gHeldCaptionButton = -1;
}

// The flag goes up first, since DrawCaptionBar does nothing while it is false. The reset drops a
// press left over from the last showing, because HideCaptionBar keeps the held index.
void ShowCaptionBar() {
    gCaptionBarShown = true;
    CloseDropDown();
    ResetCaptionButtons();
    DrawCaptionBar();
}

// The held button looks pushed only while the pointer is over it. A move that changes nothing
// returns before the repaint.
void TrackCaptionButton(POINT point) {
    if (gHeldCaptionButton < 0) return;
    std::uint8_t over = CaptionButtonAt(point) == gHeldCaptionButton ? 1 : 0;
    if (gCaptionButtons[gHeldCaptionButton].pushed == over) return;
    gCaptionButtons[gHeldCaptionButton].pushed = over;
    DrawCaptionBar();
}

// The bar follows the pointer while it is in the corner or along the bar.
bool FollowPointer(int x, int y, bool fromToolbar) {
    if (!gFullScreen || gHostKind == kHostCompatFileUrls) return false;
    if (IsInCaptionHotZone(x, y)) {
        if (!gCaptionBarShown) {
            ShowCaptionBar();
            if (fromToolbar) SetToolbarTooltipsActive(false);
        }
        return true;
    }
    if (!gCaptionBarShown) return false;
    // The bar spans the full width, so height alone decides between tracking and hiding. With a
    // bar 25 high at y 0, y 24 keeps it and y 25 hides it.
    if (y < gCaptionBarRect[1] + gCaptionBarRect[3]) {
        TrackCaptionButton(POINT{x, y});
    } else {
        HideCaptionBar();
        if (fromToolbar) SetToolbarTooltipsActive(gButtonTooltips);
    }
    return true;
}

// In help mode the tooltips are the help: they come at once and stay longer.
void SetTooltipHelpTimings(bool on) {
    std::vector<HWND> tooltips = {gMeldBoxTooltip, gBeloteZoneTooltip, gTrickAreaTooltip, gBidBoxTooltip,
                                  gCardTooltip, gScorePanelTooltip, gStatusTextTooltip};
    for (auto& pair : gToolbarWindows)
        for (HWND bar : pair) {
            HWND tooltip = bar != nullptr ? reinterpret_cast<HWND>(SendMessageW(bar, TB_GETTOOLTIPS, 0, 0)) : nullptr;
            if (tooltip == nullptr) continue;
            SetToolsCentred(tooltip, on);
            tooltips.push_back(tooltip);
        }
    for (HWND tooltip : tooltips) {
        if (tooltip == nullptr) continue;
        // Milliseconds: help text comes after 50 and stays for 15 seconds, against 400 and 5
        // seconds normally.
        SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, on ? 15000 : 5000);
        SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, on ? 50 : 400);
    }
}

// The command table must keep the order of gCaptionButtons. The command is posted, not sent, so
// the mouse message is finished before the window is minimised, reframed or closed.
void RunCaptionButton(int index) {
    const int commands[3] = {kIdMinimise, kIdToggleFullScreen, kIdQuit};
    // The bar goes away here without FollowPointer, so the tooltips that were switched off return
    // to the user's setting.
    SetToolbarTooltipsActive(gButtonTooltips);
    HideCaptionBar();
    PostMessageW(gMainWindow, WM_COMMAND, static_cast<WPARAM>(commands[index]), 0);
}

}  // namespace

// ---- Touch ----

void InitTouchInput() {
    gTouchActive = 0;
    int digitizer = GetSystemMetrics(SM_DIGITIZER);
    if (digitizer == 0 || (digitizer & NID_READY) == 0) return;
    // Raised before ApplyTabletDefaults, which returns at once without it.
    gTouchActive = 1;
    if (gMainWindow != nullptr) RegisterTouchWindow(gMainWindow, 0);
    ApplyTabletDefaults();
}

// Fills in settings by the version of the user's settings file, so that choices saved by a newer
// one stay. Unless the tooltip mode is 1, version 114 skips the first block and gets the other
// two, and version 116 gets only the last.
void ApplyTabletDefaults() {
    if (!gTouchActive || IsCursorShowing()) return;
    if (gUserIniVersion < 114) {
        gEnlargeButtonWidth = gEnlargeBidBox = gEnlargeTableBids = true;
        gTouchTooltipMode = 0;
    }
    if (gTouchTooltipMode == 1) return;
    if (gUserIniVersion < 115) {
        // gFullScreen is only the setting here; SyncFullScreenState brings the window into line.
        // gTabletMode picks the colour set, hence the new brushes.
        gHighlightPlayerToPlay = gAllowFullScreen = gFullScreen = gTabletMode = true;
        RebuildSchemeBrushes();
    }
    if (gUserIniVersion < 117) gAutoSelectSingleChoice = true;
}

void RegisterTouchForWindow(HWND window) {
    if (gTouchActive && window != nullptr) RegisterTouchWindow(window, 0);
}

// Touch registration covers a single window, so the direct children are registered one by one.
// Deeper descendants are not reached.
void RegisterTouchForDialog(HWND dialog, HWND excludedChild) {
    if (!gTouchActive || dialog == nullptr) return;
    RegisterTouchWindow(dialog, 0);
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (child != excludedChild) RegisterTouchWindow(child, 0);
}

// ---- Help mode ----

void SetHelpMode(bool on) {
    gHelpMode = on;
    // A class background is either a brush or a system colour index plus one, so COLOR_MENU + 1
    // serves when help is off or the brush does not exist.
    if (gCurrentBottomToolbar != nullptr) {
        HBRUSH background = on && gTouchTooltipBrush != nullptr ? gTouchTooltipBrush
                                                                : reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
        SetClassLongPtrW(gCurrentBottomToolbar, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(background));
    }
    SetTooltipHelpTimings(on);
    if (gMainWindow != nullptr) InvalidateRect(gMainWindow, nullptr, FALSE);
}

void LeaveHelpMode() {
    if (gHelpMode) SetHelpMode(false);
}

// ---- Display modes ----

void ToggleTabletMode() {
    // The flag must flip before the brushes are rebuilt, because it picks their colours.
    gTabletMode = !gTabletMode;
    CheckCommand(691, gTabletMode);
    RebuildSchemeBrushes();
    if (gMainWindow == nullptr) return;
    RelayoutMainWindow();
    InvalidateRect(gMainWindow, nullptr, TRUE);
}

// Goes by the window's frame, not by gFullScreen: when the setting is already on but the window is
// still framed, this enters full screen instead of turning the setting off. Before the window
// exists, only the setting and its check mark change.
void ToggleFullScreen() {
    if (gMainWindow == nullptr) {
        gFullScreen = !gFullScreen;
        CheckCommand(kIdToggleFullScreen, gFullScreen);
        return;
    }
    auto style = static_cast<DWORD>(GetWindowLongW(gMainWindow, GWL_STYLE));
    if (IsFramed()) {
        // Saved before the window is maximised, so that leaving full screen restores the earlier
        // size and state.
        gPlacementBeforeFullScreen.length = sizeof gPlacementBeforeFullScreen;
        GetWindowPlacement(gMainWindow, &gPlacementBeforeFullScreen);
        ShowWindow(gMainWindow, SW_SHOWMAXIMIZED);
        gFullScreen = true;
        SetMenu(gMainWindow, nullptr);
        SetWindowLongW(gMainWindow, GWL_STYLE, static_cast<LONG>(style & ~WS_OVERLAPPEDWINDOW));
        RECT screen = MonitorOfWindow();
        SetWindowPos(gMainWindow, nullptr, screen.left, screen.top, screen.right - screen.left,
                     screen.bottom - screen.top - gWindowYOffset, SWP_FRAMECHANGED);
    } else {
        gFullScreen = false;
        SetMenu(gMainWindow, gMainMenu);
        SetWindowLongW(gMainWindow, GWL_STYLE, static_cast<LONG>(style | WS_OVERLAPPEDWINDOW));
        SetWindowPlacement(gMainWindow, &gPlacementBeforeFullScreen);
        // Moves nothing: Windows caches the frame, and SWP_FRAMECHANGED makes it take up the new
        // style.
        SetWindowPos(gMainWindow, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
        if (gHostKind == kHostCompatLinuxHelp && gStartMaximised) {
            ShowWindow(gMainWindow, SW_SHOWNORMAL);
            ShowWindow(gMainWindow, SW_SHOWMAXIMIZED);
        } else if (gHostKind == kHostCompatFileUrls) {
            MoveWindowCorrected(gMainWindow, gWindowX, gWindowY, gWindowWidth, gWindowHeight);
        }
    }
    CheckCommand(kIdToggleFullScreen, gFullScreen);
}

void SyncFullScreenState() {
    if (gMainWindow == nullptr) return;
    // No frame means full screen, so this catches a framed window with the setting on, and the
    // reverse. SendMessageW returns only after the command was handled.
    if (!IsFramed() != gFullScreen) SendMessageW(gMainWindow, WM_COMMAND, kIdToggleFullScreen, 0);
}

// ---- Caption bar ----

void InitCaptionBar() {
    RECT work{};
    GetWorkArea(&work);
    int caption = GetSystemMetrics(SM_CYCAPTION);
    gCaptionBarRect[0] = 0;
    gCaptionBarRect[1] = 0;
    gCaptionBarRect[2] = work.right - work.left;
    gCaptionBarRect[3] = caption + PercentOf(25, caption);
    CaptionButtonGeometry& g = gCaptionButtonGeometry;
    g.top = 2;
    g.height = gCaptionBarRect[3] - 4;
    g.width = ScaleToScreen(15);
    g.gap = 2;
    int right = gCaptionBarRect[0] + gCaptionBarRect[2];
    // Laid out from the right: the first two buttons touch and a gap sets the third apart. With
    // right 1920, width 15 and gap 2 they start at 1871, 1886 and 1903, and the last ends at 1918.
    int s = right - 2 * (g.width + g.gap) - g.width;
    gCaptionButtons[0].x = s;
    gCaptionButtons[1].x = s + g.width;
    gCaptionButtons[2].x = s + 2 * g.width + g.gap;
}

// An L in the top-right corner: the top two rows over the last k columns, and the last column down
// to k. With width 1920 and k 7, points (1915, 1) and (1919, 5) are inside, but (1915, 5) is not.
bool IsInCaptionHotZone(int x, int y) {
    int k = ScaleToScreen(7);
    int width = gCaptionBarRect[2];
    return x >= width - k && y <= k && (x >= width - 1 || y < 2);
}

bool OnFullScreenMouseMove(int x, int y) { return FollowPointer(x, y, false); }

bool OnToolbarMouseMoveForCaption(HWND toolbar, POINT point) {
    HWND current = gCurrentTopToolbar != nullptr ? gCurrentTopToolbar : gCurrentBottomToolbar;
    if (toolbar != current) return false;
    // Cut to signed 16 bits, so a coordinate unpacked from a message as 65535 counts as -1.
    return FollowPointer(static_cast<short>(point.x), static_cast<short>(point.y), true);
}

// A press arms a button, and the release runs it only when it lands on the same one, so sliding
// off cancels.
bool OnCaptionBarButton(UINT message, WPARAM, POINT point) {
    if (!gCaptionBarShown) return false;
    if (message == WM_LBUTTONDOWN) {
        int index = CaptionButtonAt(point);
        if (index < 0) return false;
        gHeldCaptionButton = index;
        gCaptionButtons[index].pushed = 1;
        DrawCaptionBar();
        return true;
    }
    if (message == WM_LBUTTONUP) {
        int held = gHeldCaptionButton;
        gHeldCaptionButton = -1;
        if (held >= 0) gCaptionButtons[held].pushed = 0;
        if (held >= 0 && CaptionButtonAt(point) == held) {
            RunCaptionButton(held);
            return true;
        }
        if (held >= 0) DrawCaptionBar();
    }
    return false;
}

namespace {

constexpr int kHelpButton = 1053;

}  // namespace

// While the bar is up, the press is taken even if it hits none of its buttons. In help mode a
// press on a button is held back, and command 0 passes. Otherwise only the help button in touch
// tooltip mode is kept, since its release does the work.
bool OnToolbarLeftPress(int command, WPARAM keyFlags, POINT point) {
    if (gCaptionBarShown) {
        OnCaptionBarButton(WM_LBUTTONDOWN, keyFlags, point);
        return true;
    }
    if (!gHelpMode) return command == kHelpButton && IsTouchTooltipMode();
    return command != 0;
}

// In help mode a button's tooltip is its help: the press shows it and runs nothing.
bool OnToolbarLeftRelease(int command, WPARAM keyFlags, POINT point) {
    if (gCaptionBarShown) {
        OnCaptionBarButton(WM_LBUTTONUP, keyFlags, point);
        return true;
    }
    if (!gHelpMode) {
        if (command != kHelpButton || !IsTouchTooltipMode()) return false;
        SetHelpMode(true);
        return true;
    }
    if (command == kHelpButton) {
        SetHelpMode(false);
        return true;
    }
    return command != 0;
}

// Composes the bar in a memory bitmap and copies it in one step, so a redraw does not flicker.
void DrawCaptionBar() {
    if (!gCaptionBarShown || gMainWindow == nullptr) return;
    RECT bar = CaptionBarRect();
    int width = bar.right - bar.left, height = bar.bottom - bar.top;
    if (width <= 0 || height <= 0) return;
    HDC windowDc = GetDC(gMainWindow);
    HDC dc = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, width, height);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_ACTIVECAPTION));
    // The title over the part left of the buttons.
    const CaptionButtonGeometry& g = gCaptionButtonGeometry;
    RECT title{4, 0, gCaptionButtons[0].x - g.gap - bar.left, height};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(dc, gTitleText, -1, &title, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
    // Must match the order of gCaptionButtons and of the commands in RunCaptionButton.
    const UINT kinds[3] = {DFCS_CAPTIONMIN, DFCS_CAPTIONRESTORE, DFCS_CAPTIONCLOSE};
    for (int i = 0; i < 3; ++i) {
        RECT r = CaptionButtonRect(i);
        OffsetRect(&r, -bar.left, -bar.top);
        UINT state = kinds[i] | (gCaptionButtons[i].pushed ? static_cast<UINT>(DFCS_PUSHED) : 0u);
        DrawFrameControl(dc, &r, DFC_CAPTION, state);
    }
    BitBlt(windowDc, bar.left, bar.top, width, height, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(gMainWindow, windowDc);
}

void HideCaptionBar() {
    gCaptionBarShown = false;
    if (gMainWindow == nullptr) return;
    RECT bar = CaptionBarRect();
    // Only the bar's strip is repainted, in tablet mode without erasing the background first.
    InvalidateRect(gMainWindow, &bar, gTabletMode ? FALSE : TRUE);
}

