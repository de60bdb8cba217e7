// Full screen and back, the caption bar of full screen (hot zone, buttons,
// hosts without it), tablet mode's colours, help mode, and the touch
// detection with the defaults of a touch-only device.
#include <gtest/gtest.h>

#include "display/toolbars.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/system_metrics.h"
#include "platform/controls/controls.h"
#include "platform/core/touch.h"
#include "preferences/preference_pages.h"
#include "resources/host_kind.h"
#include "resources/number_helpers.h"
#include "shell/command_state.h"
#include "shell/full_screen.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"
#include "tests/shell/recording_main_proc.h"

namespace {

using recording_main::gCommands;

class FullScreen : public ::testing::Test {
protected:
    HWND savedMain = nullptr;
    HMENU savedMenu = nullptr;

    void SetUp() override {
        HeadlessInstall();
        HeadlessSetWorkArea(RECT{0, 0, 1280, 760});
        WNDCLASSW wc{};
        wc.lpfnWndProc = recording_main::RecordingMainProc;
        wc.lpszClassName = L"full_screen_test";
        RegisterClassW(&wc);
        savedMain = gMainWindow;
        savedMenu = gMainMenu;
        gMainMenu = CreateMenu();
        AppendMenuW(gMainMenu, MF_STRING, 690, L"Plein écran");
        AppendMenuW(gMainMenu, MF_STRING, 691, L"Mode tablette");
        gMainWindow = CreateWindowExW(0, L"full_screen_test", L"Quorvin", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 70, 40, 760,
                                      560, nullptr, gMainMenu, nullptr, nullptr);
        HeadlessPumpMessages();
        gFullScreen = false;
        gTabletMode = false;
        gHostKind = kHostWindows;
        gWindowYOffset = 0;
        gCaptionBarShown = false;
        gCommands.clear();
        InitCaptionBar();
    }
    void TearDown() override {
        if (gFullScreen) ToggleFullScreen();
        DestroyWindow(gMainWindow);
        gMainWindow = savedMain;
        gMainMenu = savedMenu;
        gFullScreen = gTabletMode = false;
        gCaptionBarShown = false;
        gHostKind = kHostWindows;
        PlatformSetDigitizer(0, 0);
        PlatformSetCursorSuppressed(false);
    }
};

TEST_F(FullScreen, FillsTheWindowsMonitorAndComesBackToTheSamePlacement) {
    RECT before{};
    GetWindowRect(gMainWindow, &before);
    ToggleFullScreen();
    EXPECT_TRUE(gFullScreen);
    EXPECT_EQ(GetWindowLongW(gMainWindow, GWL_STYLE) & WS_OVERLAPPEDWINDOW, 0);
    EXPECT_EQ(GetMenu(gMainWindow), nullptr);
    EXPECT_TRUE(IsCommandChecked(690));  // the detached menu stays the command store
    RECT full{}, monitor{};
    GetWindowRect(gMainWindow, &full);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(gMainWindow, MONITOR_DEFAULTTONEAREST), &info);
    monitor = info.rcMonitor;
    EXPECT_EQ(full.left, monitor.left);
    EXPECT_EQ(full.top, monitor.top);
    EXPECT_EQ(full.right, monitor.right);
    EXPECT_EQ(full.bottom, monitor.bottom);

    ToggleFullScreen();
    RECT after{};
    GetWindowRect(gMainWindow, &after);
    EXPECT_FALSE(gFullScreen);
    EXPECT_NE(GetWindowLongW(gMainWindow, GWL_STYLE) & WS_OVERLAPPEDWINDOW, 0);
    EXPECT_EQ(GetMenu(gMainWindow), gMainMenu);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
}

TEST_F(FullScreen, SyncFollowsTheSetting) {
    gFullScreen = true;  // read from the settings, the window still framed
    SyncFullScreenState();
    HeadlessPumpMessages();
    ASSERT_EQ(gCommands.size(), 1u);
    EXPECT_EQ(gCommands[0], 690);
    gCommands.clear();
    gFullScreen = false;
    SyncFullScreenState();
    EXPECT_TRUE(gCommands.empty());
}

TEST_F(FullScreen, CaptionBarHotZoneAndButtons) {
    ToggleFullScreen();
    InitCaptionBar();
    const int width = gCaptionBarRect[2];
    const int k = ScaleToScreen(7);
    struct Case { int x, y; bool hot; };
    const Case cases[] = {
        {width - 1, k, true},       // right edge inside the corner square
        {width - k, 0, true},       // top edge inside the corner square
        {width - k, 1, true},
        {width - 2, 2, false},      // inside the square but touching no edge
        {width - k - 1, 0, false},  // left of the square
        {width - 1, k + 1, false},  // below the square
    };
    for (const Case& c : cases) EXPECT_EQ(IsInCaptionHotZone(c.x, c.y), c.hot) << c.x << "," << c.y;

    EXPECT_TRUE(OnFullScreenMouseMove(width - 1, 0));
    EXPECT_TRUE(gCaptionBarShown);
    // Buttons: pressing close and releasing elsewhere does nothing.
    POINT close{gCaptionButtons[2].x + 2, gCaptionButtonGeometry.top + 2};
    POINT elsewhere{10, gCaptionButtonGeometry.top + 2};
    EXPECT_TRUE(OnCaptionBarButton(WM_LBUTTONDOWN, 0, close));
    EXPECT_FALSE(OnCaptionBarButton(WM_LBUTTONUP, 0, elsewhere));
    EXPECT_TRUE(gCaptionBarShown);
    HeadlessPumpMessages();
    EXPECT_TRUE(gCommands.empty());
    // Pressing and releasing restore leaves full screen through its command.
    POINT restore{gCaptionButtons[1].x + 2, gCaptionButtonGeometry.top + 2};
    EXPECT_TRUE(OnCaptionBarButton(WM_LBUTTONDOWN, 0, restore));
    EXPECT_TRUE(OnCaptionBarButton(WM_LBUTTONUP, 0, restore));
    EXPECT_FALSE(gCaptionBarShown);
    HeadlessPumpMessages();
    ASSERT_EQ(gCommands.size(), 1u);
    EXPECT_EQ(gCommands[0], 690);
    // Moving below the bar hides it.
    EXPECT_TRUE(OnFullScreenMouseMove(width - 1, 0));
    EXPECT_TRUE(OnFullScreenMouseMove(200, gCaptionBarRect[3] + 5));
    EXPECT_FALSE(gCaptionBarShown);
    EXPECT_FALSE(OnFullScreenMouseMove(200, gCaptionBarRect[3] + 5));
}

TEST_F(FullScreen, CaptionBarNeverShowsOutsideFullScreenOrOnAHostOfKindOne) {
    const int width = gCaptionBarRect[2];
    EXPECT_FALSE(OnFullScreenMouseMove(width - 1, 0));
    ToggleFullScreen();
    gHostKind = kHostCompatFileUrls;
    EXPECT_FALSE(OnFullScreenMouseMove(width - 1, 0));
    EXPECT_FALSE(gCaptionBarShown);
}

TEST_F(FullScreen, TabletModeTakesItsOwnColours) {
    gTableColourByMode[0] = RGB(0, 151, 0);
    gTableColourByMode[1] = RGB(40, 20, 90);
    RebuildSchemeBrushes();
    EXPECT_EQ(gTableColour, RGB(0, 151, 0));
    ToggleTabletMode();
    EXPECT_TRUE(gTabletMode);
    EXPECT_TRUE(IsCommandChecked(691));
    EXPECT_EQ(gTableColour, RGB(40, 20, 90));
    ToggleTabletMode();
    EXPECT_EQ(gTableColour, RGB(0, 151, 0));
}

TEST_F(FullScreen, HelpModeIsLeftByTheDispatcherRoute) {
    SetHelpMode(true);
    EXPECT_TRUE(gHelpMode);
    LeaveHelpMode();
    EXPECT_FALSE(gHelpMode);
}

TEST_F(FullScreen, TouchOnlyDeviceGetsTheTabletDefaultsAndTouchTooltips) {
    struct Case { int version; int tooltipMode; bool cursorShown; bool tablet; bool touchTooltips; };
    const Case cases[] = {
        {110, 2, false, true, true},    // an old file: enlarged, automatic tooltips, full-screen tablet
        {116, 0, false, false, true},   // recent enough: the user's display stays
        {110, 2, true, false, true},    // a mouse attached: nothing changes
    };
    for (const Case& c : cases) {
        gTabletMode = gFullScreen = gAllowFullScreen = false;
        gEnlargeBidBox = false;
        gTouchTooltipMode = c.tooltipMode;
        gUserIniVersion = c.version;
        PlatformSetDigitizer(NID_INTEGRATED_TOUCH | NID_READY, 10);
        PlatformSetCursorSuppressed(!c.cursorShown);
        InitTouchInput();
        EXPECT_TRUE(gTouchActive);
        EXPECT_EQ(gTabletMode, c.tablet) << c.version;
        EXPECT_EQ(gFullScreen, c.tablet) << c.version;
        EXPECT_EQ(gEnlargeBidBox, c.version < 114 && !c.cursorShown) << c.version;
        EXPECT_EQ(IsTouchTooltipMode(), c.touchTooltips || (gTouchTooltipMode == 0 && !c.cursorShown)) << c.version;
    }
    // Automatic tooltips: touch style exactly while no cursor shows.
    gTouchTooltipMode = 0;
    PlatformSetCursorSuppressed(true);
    EXPECT_TRUE(IsTouchTooltipMode());
    PlatformSetCursorSuppressed(false);
    EXPECT_FALSE(IsTouchTooltipMode());
    gTouchTooltipMode = 1;
    PlatformSetCursorSuppressed(true);
    EXPECT_FALSE(IsTouchTooltipMode());
    PlatformSetDigitizer(0, 0);
    InitTouchInput();
    EXPECT_FALSE(gTouchActive);
    gTouchTooltipMode = 0;
    EXPECT_FALSE(IsTouchTooltipMode());
}

}  // namespace

namespace {

// Where a command's button lies on a toolbar, as lParam of a mouse message.
LPARAM ButtonPoint(HWND bar, int command) {
    const int count = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        SendMessageW(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        if (b.idCommand != command || b.fsStyle == TBSTYLE_SEP) continue;
        RECT r{};
        SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    return MAKELPARAM(-1, -1);
}

void ClickButton(HWND bar, int command) {
    const LPARAM at = ButtonPoint(bar, command);
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(bar, WM_LBUTTONUP, 0, at);
    HeadlessPumpMessages();
}

// In help mode a toolbar button shows its help and runs nothing; the "?"
// button enters help mode only with touch tooltips, and leaves it.
TEST_F(FullScreen, HelpModeOnTheToolbars) {
    InitCommonControls();
    CreateToolbars();
    HWND bar = gCurrentBottomToolbar;
    ASSERT_NE(bar, nullptr);
    ShowWindow(bar, SW_SHOW);
    for (int command : {1035, 1053}) EnableCommand(command, true);
    const int savedTooltipMode = gTouchTooltipMode;

    gTouchTooltipMode = 1;  // tooltips on hover: "?" is the situation help command
    ClickButton(bar, 1053);
    EXPECT_FALSE(gHelpMode);
    EXPECT_EQ(gCommands, (std::vector<int>{1053}));

    gCommands.clear();
    gTouchTooltipMode = 2;
    ClickButton(bar, 1053);
    EXPECT_TRUE(gHelpMode);
    ClickButton(bar, 1035);
    EXPECT_TRUE(gHelpMode);
    EXPECT_TRUE(gCommands.empty());
    ClickButton(bar, 1053);
    EXPECT_FALSE(gHelpMode);
    EXPECT_TRUE(gCommands.empty());

    // Out of help mode the same button runs its command.
    ClickButton(bar, 1035);
    EXPECT_EQ(gCommands, (std::vector<int>{1035}));
    gTouchTooltipMode = savedTooltipMode;
    DestroyToolbars();
}

}  // namespace
