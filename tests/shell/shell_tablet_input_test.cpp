// Tablet mode through the main window's own input: clicks and taps on the
// button bar post its commands on release, the drop-down menus open from the
// bar, a press beside an open menu only closes it, the space bar closes it,
// and the keys reach the action panel through the command dispatcher.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include <vector>

#include "display/action_panel.h"
#include "display/main_window_placement.h"
#include "display/tablet_bar.h"
#include "display/tablet_drop_downs.h"
#include "engine/command_ids.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "shell/command_dispatcher.h"
#include "shell/delay_slots.h"
#include "shell/main_window.h"
#include "tests/display/tablet_scene_support.h"
#include "tests/shell/recording_main_proc.h"

namespace {

using recording_main::gCommands;
using recording_main::RecordingMainProc;
using tablet_scene::CentreOf;

class TabletInput : public ::testing::Test {
protected:
    HWND savedMain = nullptr;
    bool savedTablet = false, savedRow = false;
    std::array<std::int32_t, 4> savedScreen{};

    void SetUp() override
    {
        table_scene::PrepareResources();
        savedTablet = gTabletMode;
        savedRow = gShowNavigationRow;
        // The bar is laid out for an unmeasured screen, whatever a program
        // started by an earlier test measured.
        savedScreen = {gScreenWidthMm, gScreenHeightMm, gScreenWidth, gScreenHeight};
        gScreenWidthMm = gScreenHeightMm = gScreenWidth = gScreenHeight = 0;
        gTabletMode = true;
        gShowNavigationRow = true;
        RebuildSchemeBrushes();
        WNDCLASSW wc{};
        wc.lpfnWndProc = RecordingMainProc;
        wc.lpszClassName = L"shell_tablet_input_test";
        RegisterClassW(&wc);
        savedMain = gMainWindow;
        gMainWindow = CreateWindowExW(0, L"shell_tablet_input_test", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 900,
                                      nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(gMainWindow);
        HeadlessPumpMessages();
        ResetTabletBar();
        RelayoutMainWindow();
        tablet_scene::IdleCommandState();
        EnableCommand(1003, true);
        table_scene::PaintDirect(gMainWindow);
        gSwallowClick = gPressPending = gTouchPress = gTouchPressConsumed = 0;
        // The action panel is built again for this window, its selection too.
        gActionPanel.builtMode = -1;
        DisarmAllDelays();
        gCommands.clear();
    }
    void TearDown() override
    {
        CloseDropDown();
        gAccessibilitySelection = false;
        DisarmAllDelays();
        DestroyWindow(gMainWindow);
        gMainWindow = savedMain;
        gTabletMode = savedTablet;
        gShowNavigationRow = savedRow;
        gScreenWidthMm = savedScreen[0];
        gScreenHeightMm = savedScreen[1];
        gScreenWidth = savedScreen[2];
        gScreenHeight = savedScreen[3];
        RebuildSchemeBrushes();
        ResetTabletBar();
    }
    std::vector<int> Click(POINT p, bool right = false)
    {
        gCommands.clear();
        HeadlessMouseButton(gMainWindow, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, p.x, p.y);
        HeadlessPumpMessages();
        pressedCommands = gCommands;
        HeadlessMouseButton(gMainWindow, right ? WM_RBUTTONUP : WM_LBUTTONUP, p.x, p.y);
        HeadlessPumpMessages();
        return gCommands;
    }
    std::vector<int> Tap(POINT p)
    {
        gCommands.clear();
        HeadlessTouch(gMainWindow, p.x, p.y, TOUCHEVENTF_DOWN);
        HeadlessPumpMessages();
        pressedCommands = gCommands;
        HeadlessTouch(gMainWindow, p.x, p.y, TOUCHEVENTF_UP);
        HeadlessPumpMessages();
        return gCommands;
    }
    static POINT Item(int i)
    {
        const DropDownItem& item = gDropDownItems[i];
        return POINT{gDropDown.x + item.x + item.width / 2, gDropDown.y + item.y + item.height / 2};
    }
    std::vector<int> pressedCommands;
};

TEST_F(TabletInput, BarClicksPostTheirCommandsOnRelease)
{
    struct Case {
        int button;
        bool right;
        std::vector<int> commands;
    } const cases[] = {
        {12, false, {1020}}, {12, true, {1021}}, {11, true, {1052}},
        {10, false, {1003}}, {14, false, {1053}}, {14, true, {1053}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << (c.right ? " right" : " left"));
        EXPECT_EQ(Click(CentreOf(c.button), c.right), c.commands);
        // The press itself waits for the release.
        EXPECT_TRUE(pressedCommands.empty());
        EXPECT_FALSE(gDropDownOpen);
    }
    // A disabled button and the bar between the buttons take the click and give nothing.
    EXPECT_TRUE(Click(CentreOf(24)).empty());
    const TabletBarButton& close = gTabletBarButtons[10];
    EXPECT_TRUE(Click(POINT{close.x + close.width + 2, close.y + 4}).empty());
}

TEST_F(TabletInput, AMenuChosenByClicksAndByTaps)
{
    // Clicks: the game menu, then "Quitter".
    EXPECT_TRUE(Click(CentreOf(13)).empty());
    ASSERT_TRUE(gDropDownOpen);
    EXPECT_EQ(Click(Item(6)), (std::vector<int>{110}));
    EXPECT_FALSE(gDropDownOpen);
    // Taps through the touch screen: the File menu, then "Modifier le langage".
    RegisterTouchWindow(gMainWindow, 0);
    EXPECT_TRUE(Tap(CentreOf(15)).empty());
    ASSERT_TRUE(gDropDownOpen);
    EXPECT_EQ(gDropDown.owner, 15);
    EXPECT_EQ(Tap(Item(6)), (std::vector<int>{121}));
    EXPECT_FALSE(gDropDownOpen);
    EXPECT_EQ(gTouchPress, 0);
    // A second tap on the owner closes its menu.
    Tap(CentreOf(16));
    ASSERT_TRUE(gDropDownOpen);
    EXPECT_TRUE(Tap(CentreOf(16)).empty());
    EXPECT_FALSE(gDropDownOpen);
    // A tap on a bar button while a menu is open closes it and does nothing else.
    Tap(CentreOf(13));
    ASSERT_TRUE(gDropDownOpen);
    EXPECT_TRUE(Tap(CentreOf(12)).empty());
    EXPECT_FALSE(gDropDownOpen);
}

TEST_F(TabletInput, APressBesideAnOpenMenuOnlyClosesIt)
{
    gDealInProgress = 1;
    gDelaySlots[kSlotComputerCard] = DelaySlot{600000, 1, GetTickCount()};
    Click(CentreOf(13));
    ASSERT_TRUE(gDropDownOpen);
    EXPECT_TRUE(Click(POINT{400, 500}).empty());
    EXPECT_FALSE(gDropDownOpen);
    // The press was swallowed: the computer's wait was not cut short.
    EXPECT_EQ(IsDelayElapsed(kSlotComputerCard), 0);
    EXPECT_EQ(gSwallowClick, 0);
    // The next press acts again.
    Click(POINT{400, 500});
    EXPECT_EQ(IsDelayElapsed(kSlotComputerCard), 1);
    gDealInProgress = 0;
    DisarmAllDelays();
}

TEST_F(TabletInput, TheSpaceBarAndTheDispatcherCloseTheMenu)
{
    Click(CentreOf(13));
    ASSERT_TRUE(gDropDownOpen);
    HeadlessPressKey(VK_SPACE, L' ');
    HeadlessPumpMessages();
    EXPECT_FALSE(gDropDownOpen);
    Click(CentreOf(13));
    ASSERT_TRUE(gDropDownOpen);
    DispatchMainCommand(ID_KEY_RIGHT, 0);
    EXPECT_FALSE(gDropDownOpen);
    // Hover over the menu lights an item, never the bar behind it.
    Click(CentreOf(17));
    const POINT item = Item(2);
    HeadlessMouseMove(gMainWindow, item.x, item.y);
    HeadlessPumpMessages();
    EXPECT_EQ(gDropDown.hot, 2);
    EXPECT_EQ(gTabletBarState.hot, -1);
    CloseDropDown();
    const POINT scores = CentreOf(12);
    HeadlessMouseMove(gMainWindow, scores.x, scores.y);
    HeadlessPumpMessages();
    EXPECT_EQ(gTabletBarState.hot, 12);
    EXPECT_EQ(gTabletBarButtons[12].hot, 1);
}

TEST_F(TabletInput, ArrowKeysAndEnterDriveTheActionPanel)
{
    gAccessibilitySelection = true;
    for (int id : {2001, 2003, 2004, 2005}) EnableCommand(id, false);
    EnableCommand(2000, true);
    RedrawActionPanel();
    ASSERT_TRUE(IsActionPanelShown());
    ASSERT_EQ(gActionPanelItems[gActionPanel.selected].command, ID_NEW_GAME);
    DispatchMainCommand(ID_KEY_UP, 0);
    DispatchMainCommand(ID_KEY_UP, 0);
    EXPECT_EQ(gActionPanelItems[gActionPanel.selected].command, 1020);
    gCommands.clear();
    DispatchMainCommand(ID_VALIDATE, 0);
    HeadlessPumpMessages();
    EXPECT_EQ(gCommands, (std::vector<int>{1020}));
    // The space bar, once released, carries out the selection as well.
    gCommands.clear();
    HeadlessKey(VK_SPACE, true, L' ');
    HeadlessPumpMessages();
    EXPECT_TRUE(gCommands.empty());
    HeadlessKey(VK_SPACE, false);
    HeadlessPumpMessages();
    EXPECT_EQ(gCommands, (std::vector<int>{1020}));
    // Three steps down come round to the first item.
    for (int i = 0; i < 3; ++i) DispatchMainCommand(ID_KEY_DOWN, 0);
    EXPECT_EQ(gActionPanel.selected, 0);
    // The wheel of the wheel selection type moves it too.
    gAccessibilityType = 0;
    HeadlessWheel(gMainWindow, 300, 300, -120);
    HeadlessPumpMessages();
    EXPECT_EQ(gActionPanel.selected, 1);
}

}  // namespace
