// The toolbars' button lists in both directions, their creation in four
// sizes with the band they give the table, and the big buttons' places.
#include "display/big_buttons.h"
#include "display/main_window_placement.h"
#include "display/toolbars.h"
#include "files/deal_number_boxes.h"
#include "files/settings_keys.h"
#include "shell/command_state.h"

#include "table_scene_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Reads each toolbar's button list from the program and holds the live toolbar windows against it,
// asking them through their own messages. Entries of 0 take a place without being a command, so a
// list's length and its command count are different figures. Settings, command states and window
// handles are globals shared with other tests: a test sets them, calls the creation or layout that
// follows them, and destroys its windows before it closes the table.
std::vector<int> Buttons(int toolbar, int size) {
    int ids[64];
    const int n = ToolbarButtonList(toolbar, size, ids, 64);
    return std::vector<int>(ids, ids + n);
}

// Leaves out the 0 entries: {1000, 0, 1001} counts 2 commands, though the list has 3 entries.
int CommandCount(const std::vector<int>& ids) {
    return static_cast<int>(std::count_if(ids.begin(), ids.end(), [](int id) { return id != 0; }));
}

TEST(Toolbars, ButtonListsHold27Or24CommandsAndMirror) {
    const bool reduced = gReducedToolbars, rtlSetting = gToolbarsRightToLeft;
    gReducedToolbars = false;
    for (int size = 0; size < 4; ++size) {
        EXPECT_EQ(CommandCount(Buttons(0, size)), 27);
        EXPECT_EQ(CommandCount(Buttons(1, size)), 27);
        // The command number alone decides the toolbar: below kFirstSecondToolbarCommand the
        // first, from that number on the second.
        for (int id : Buttons(0, size)) EXPECT_TRUE(id == 0 || id < kFirstSecondToolbarCommand);
        for (int id : Buttons(1, size)) EXPECT_TRUE(id == 0 || id >= kFirstSecondToolbarCommand);
    }
    gReducedToolbars = true;
    EXPECT_EQ(CommandCount(Buttons(0, 1)), 24);
    EXPECT_EQ(CommandCount(Buttons(1, 1)), 24);
    gReducedToolbars = false;
    // Whole lists are compared, zeros included, so the gaps between groups must be mirrored too:
    // {a, 0, b, c} has to come back as {c, b, 0, a}.
    std::vector<int> normal = Buttons(0, 2);
    gToolbarsRightToLeft = true;
    std::vector<int> mirrored = Buttons(0, 2);
    std::reverse(mirrored.begin(), mirrored.end());
    EXPECT_EQ(mirrored, normal);
    gReducedToolbars = reduced;
    gToolbarsRightToLeft = rtlSetting;
}

TEST(Toolbars, CreatedInFourSizesTheShownPairGivesTheBand) {
    table_scene::Window window = table_scene::OpenTable(1700, 1050);
    const bool main = gShowMainToolbar, second = gShowSecondToolbar, flat = gFlatToolbarButtons;
    gFlatToolbarButtons = false;
    CreateToolbars();
    for (int size = 0; size < 4; ++size)
        for (int t = 0; t < 2; ++t) {
            ASSERT_NE(gToolbarWindows[size][t], nullptr);
            // TB_BUTTONCOUNT counts separators as well, hence the full list size and not
            // CommandCount.
            EXPECT_EQ(SendMessageW(gToolbarWindows[size][t], TB_BUTTONCOUNT, 0, 0),
                      static_cast<LRESULT>(Buttons(t, size).size()));
        }
    gShowMainToolbar = gShowSecondToolbar = true;
    // With setting 0, a table of 1700 by 1050 must get size index 3. Both toolbars are shown, so
    // the band needs room for two rows of that size; the windows of the other sizes exist but stay
    // hidden.
    gToolbarSizeSetting = 0;
    LayoutToolbars();
    EXPECT_EQ(gToolbarSizeIndex, 3);
    EXPECT_GE(gToolbarBandHeight, 2 * kToolbarButtonHeights[3]);
    EXPECT_TRUE(IsWindowVisible(gToolbarWindows[3][0]));
    EXPECT_FALSE(IsWindowVisible(gToolbarWindows[1][0]));
    // Enabling a command reaches its button on every size.
    EnableCommand(1000, true);
    EXPECT_TRUE(SendMessageW(gToolbarWindows[0][0], TB_ISBUTTONENABLED, 1000, 0));
    // A deal number being shown stays in the re-created boxes.
    SetWindowTextW(gDealNumberEdits[2], L"17");
    EnableWindow(gDealNumberEdits[2], TRUE);
    RecreateToolbars();
    // The handle is read from the array again, since the re-creation replaces the windows; 1000
    // was enabled before it and must still be.
    EXPECT_TRUE(SendMessageW(gToolbarWindows[2][0], TB_ISBUTTONENABLED, 1000, 0));
    wchar_t text[8] = L"";
    GetWindowTextW(gDealNumberEdits[2], text, 8);
    EXPECT_STREQ(text, L"17");
    EXPECT_TRUE(IsWindowEnabled(gDealNumberEdits[2]));
    // Wider buttons carry the box along: it lies over its two place holders
    // and clear of the button before them.
    const bool enlarge = gEnlargeButtonWidth;
    gEnlargeButtonWidth = true;
    LayoutToolbars();
    HWND bar = gToolbarWindows[3][1];
    // Command 1030 marks the first of the two place holders; the second follows it, and the button
    // before it must not be overlapped.
    const int holder = static_cast<int>(SendMessageW(bar, TB_COMMANDTOINDEX, 1030, 0));
    RECT before{}, first{}, next{}, box{};
    SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(holder - 1), reinterpret_cast<LPARAM>(&before));
    SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(holder), reinterpret_cast<LPARAM>(&first));
    SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(holder + 1), reinterpret_cast<LPARAM>(&next));
    GetWindowRect(gDealNumberEdits[3], &box);
    // The item rectangles are in the bar's client coordinates, the box's in screen coordinates;
    // its two corners are converted before they are compared.
    MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&box), 2);
    // Proves that the wider buttons are in force, without which the place checks below would say
    // nothing about them.
    EXPECT_GT(first.right - first.left, kToolbarButtonWidths[3]);
    EXPECT_GE(box.left, before.right);
    EXPECT_GE(box.left, first.left);
    EXPECT_LE(box.right, next.right);
    gEnlargeButtonWidth = enlarge;
    gTabletMode = true;
    LayoutToolbars();
    // In tablet mode the band takes the tablet bar's height, whatever toolbars are set to be
    // shown.
    EXPECT_EQ(gToolbarBandHeight, gTabletBarHeightForLayout);
    gTabletMode = false;
    DestroyToolbars();
    gShowMainToolbar = main, gShowSecondToolbar = second, gFlatToolbarButtons = flat;
    LayoutToolbars();
    table_scene::CloseTable(window);
}

// A command's state reaches its button on the four sizes of its toolbar,
// whichever toolbar carries it.
TEST(Toolbars, CommandStatesReachTheButtonsOfTheirToolbarAtEverySize) {
    table_scene::Window window = table_scene::OpenTable(1700, 1050);
    const bool flat = gFlatToolbarButtons;
    gFlatToolbarButtons = false;
    CreateToolbars();
    for (int toolbar = 0; toolbar < 2; ++toolbar) {
        std::vector<int> ids = Buttons(toolbar, 0);
        // Without the zeros, front and back are sure to be real commands.
        ids.erase(std::remove(ids.begin(), ids.end(), 0), ids.end());
        ASSERT_FALSE(ids.empty());
        for (int id : {ids.front(), ids.back()})
            for (bool enabled : {false, true, false}) {
                EnableCommand(id, enabled);
                for (int size = 0; size < 4; ++size)
                    EXPECT_EQ(SendMessageW(gToolbarWindows[size][toolbar], TB_ISBUTTONENABLED, static_cast<WPARAM>(id), 0) != 0,
                              enabled)
                        << "command " << id << " size " << size;
                // Each round ends enabled, so the last false starts from an enabled button, and
                // neither command stays disabled for later tests.
                EnableCommand(id, true);
            }
    }
    DestroyToolbars();
    gFlatToolbarButtons = flat;
    table_scene::CloseTable(window);
}

TEST(BigButtons, StandAtTheBottomOfTheSidePanel) {
    table_scene::Window window = table_scene::OpenTable(1280, 800);
    CreateBigButtonsAndTooltips();
    RelayoutMainWindow();
    RECT r{};
    ASSERT_TRUE(GetWindowRect(gBigButtons[0].window, &r));
    POINT bottomRight{r.right, r.bottom};
    // GetWindowRect answers in screen coordinates, while the side panel's area is in the main
    // window's client coordinates.
    ScreenToClient(gMainWindow, &bottomRight);
    EXPECT_EQ(bottomRight.y, gSidePanelArea.y + gSidePanelArea.height);
    EXPECT_LE(bottomRight.x, gSidePanelArea.x + gSidePanelArea.width);
    // The button is created hidden; enabling its command shows it and disabling hides it again.
    EXPECT_FALSE(IsWindowVisible(gBigButtons[0].window));
    EnableBigButton(2000, true);
    EXPECT_TRUE(IsWindowVisible(gBigButtons[0].window));
    EnableBigButton(2000, false);
    EXPECT_FALSE(IsWindowVisible(gBigButtons[0].window));
    // The handles live in globals, so they are cleared with their windows; a later test would
    // otherwise reach a destroyed window.
    for (BigButton& b : gBigButtons) {
        DestroyWindow(b.window);
        b.window = nullptr;
    }
    DestroyWindow(gDealScrollBar);
    gDealScrollBar = nullptr;
    for (HWND& w : gBigButtonWindows) w = nullptr;
    table_scene::CloseTable(window);
}

}  // namespace
