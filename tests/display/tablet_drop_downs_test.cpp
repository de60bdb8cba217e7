// The drop-down menus of the tablet bar: their items as the command state
// has them when they open, their place under the bar, choosing, the items
// that do nothing, the menu-bar line, and the screen given back exactly when
// they close, whatever closes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_dispatcher.h"
#include "tests/display/tablet_scene_support.h"

namespace {

using tablet_scene::CentreOf;
using tablet_scene::TabletTable;

std::vector<int> Commands() {
    std::vector<int> out;
    for (int i = 0; i < gDropDown.itemCount; ++i) out.push_back(gDropDownItems[i].command);
    return out;
}

POINT ItemCentre(int i) {
    const DropDownItem& item = gDropDownItems[i];
    return POINT{gDropDown.x + item.x + item.width / 2, gDropDown.y + item.y + item.height / 2};
}

std::vector<COLORREF> Pixels(const TabletTable& t) {
    std::vector<COLORREF> out;
    RECT client{};
    GetClientRect(t.window.hwnd, &client);
    for (int y = 0; y < client.bottom; y += 3)
        for (int x = 0; x < client.right; x += 3) out.push_back(t.Pixel(x, y));
    return out;
}

void Open(int button) {
    const POINT p = CentreOf(button);
    ASSERT_EQ(TabletBarClick(p.x, p.y, false), -1);
    ASSERT_TRUE(gDropDownOpen);
}

TEST(TabletDropDowns, EachMenuListsItsCommands) {
    TabletTable t(1280, 900, true);
    struct Case {
        int button;
        std::vector<int> commands;
    } const cases[] = {
        {13, {1025, 1050, 1002, 3021, 112, 119, 110}},
        {15, {1000, 1001, 1002, 1003, 115, 118, 121}},
        {16, {1004, 1005, 1006, 1007, 1010, 1011}},
        {17, {406, 5665, 5650, 5651, 5652, 5653, 5663}},
        {18, {403, 405, 404, 414, 410, 5700, 400, 413}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Open(c.button);
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_EQ(gDropDown.height, (gTabletBarMetrics.rowHeight + 1) * gDropDown.itemCount + 1);
        // The main-row menus open below the whole bar, the second row's over the main row.
        EXPECT_EQ(gDropDown.y, c.button >= 15 ? gTabletBarMetrics.rowHeight : gTabletBarMetrics.barHeight);
        CloseDropDown();
    }
    // Texts lose their first '&' and show "..." where a dialog follows.
    Open(15);
    EXPECT_EQ(std::wstring(gDropDownItems[0].text), L"Créer un nouveau fichier de donnes...");
    EXPECT_EQ(std::wstring(gDropDownItems[3].text), L"Fermer le fichier ouvert");
}

TEST(TabletDropDowns, TheVariantMenuNeverListsTheVariantInForce) {
    for (int variant = 0; variant < 4; ++variant) {
        SCOPED_TRACE(variant);
        TabletTable t(1024, 768);
        gRuleBeloteType.current = variant;
        Open(11);
        std::vector<int> expected;
        for (int v = 0; v < 4; ++v)
            if (v != variant) expected.push_back(1013 + v);
        for (int id : {1026, 1052, 1051, 1021}) expected.push_back(id);
        EXPECT_EQ(Commands(), expected);
        CloseDropDown();
    }
}

TEST(TabletDropDowns, ItemsAreEnabledAsTheMenuSaysWhenTheyOpen) {
    TabletTable t(1280, 900, true);
    EnableCommand(1003, false);
    EnableCommand(115, true);
    EnableCommand(118, true);
    Open(15);
    // The presentation of the file follows the close command, not its own.
    EXPECT_EQ(gDropDownItems[4].command, 115);
    EXPECT_EQ(gDropDownItems[4].enabled, 0);
    EXPECT_EQ(gDropDownItems[5].enabled, 1);
    EXPECT_EQ(gDropDownItems[6].enabled, 1);   // the language: always
    // A disabled item does nothing and the menu stays.
    const POINT disabled = ItemCentre(3);
    EXPECT_EQ(OnDropDownClick(disabled.x, disabled.y), -1);
    EXPECT_TRUE(gDropDownOpen);
    // The menu keeps what it read when it opened.
    EnableCommand(1003, true);
    EXPECT_EQ(gDropDownItems[3].enabled, 0);
    CloseDropDown();
    Open(15);
    EXPECT_EQ(gDropDownItems[3].enabled, 1);
    EXPECT_EQ(gDropDownItems[4].enabled, 1);
}

TEST(TabletDropDowns, ChoosingGivesTheCommandAndPutsTheScreenBack) {
    TabletTable t(1280, 900, true);
    const std::vector<COLORREF> before = Pixels(t);
    Open(15);
    EXPECT_NE(Pixels(t), before);
    // The pointer lights the item under it.
    const POINT language = ItemCentre(6);
    OnDropDownMouseMove(language.x, language.y);
    EXPECT_EQ(gDropDown.hot, 6);
    EXPECT_EQ(gDropDownItems[6].hot, 1);
    t.WritePng("tablet_file_menu_hot_item.png");
    EXPECT_TRUE(IsPointInDropDown(language.x, language.y));
    EXPECT_EQ(OnDropDownClick(language.x, language.y), 121);
    EXPECT_FALSE(gDropDownOpen);
    EXPECT_EQ(gTabletBarButtons[15].checked, 0);
    EXPECT_EQ(Pixels(t), before);
    // A click between the items (on a separator) gives nothing.
    Open(15);
    const POINT separator{gDropDown.x + 10, gDropDown.y + gDropDownItems[1].y - 1};
    EXPECT_EQ(OnDropDownClick(separator.x, separator.y), -1);
    EXPECT_TRUE(gDropDownOpen);
}

TEST(TabletDropDowns, PressesOutsideCloseTheMenuButNotThoseOnItsButton) {
    TabletTable t(1280, 900, true);
    const std::vector<COLORREF> before = Pixels(t);
    Open(13);
    // The owner's press goes on: its own click closes the menu.
    EXPECT_EQ(CloseDropDownOnOutsidePress(CentreOf(13)), 0);
    EXPECT_TRUE(gDropDownOpen);
    EXPECT_EQ(CloseDropDownOnOutsidePress(ItemCentre(0)), 0);
    EXPECT_EQ(CloseDropDownOnOutsidePress(CentreOf(12)), 1);
    EXPECT_FALSE(gDropDownOpen);
    EXPECT_EQ(Pixels(t), before);
    Open(13);
    EXPECT_EQ(CloseDropDownOnOutsidePress(POINT{900, 600}), 1);
    EXPECT_FALSE(gDropDownOpen);
    // The space bar's close.
    Open(13);
    EXPECT_EQ(CloseDropDownIfOpen(), 1);
    EXPECT_EQ(CloseDropDownIfOpen(), 0);
}

TEST(TabletDropDowns, AMenuFromARightAlignedButtonEndsUnderIt) {
    TabletTable t(1280, 900, true);
    gScorePanelOnLeft = true;
    t.Relayout();
    for (int button : {11, 13, 15}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(gTabletBarButtons[button].rightAligned);
        Open(button);
        const TabletBarButton& b = gTabletBarButtons[button];
        EXPECT_EQ(gDropDown.x + gDropDown.width, b.x + b.width);
        CloseDropDown();
    }
    gScorePanelOnLeft = false;
    t.Relayout();
    Open(11);
    EXPECT_EQ(gDropDown.x, gTabletBarButtons[11].x);
}

TEST(TabletDropDowns, TheMenuBarLineShowsAndHidesTheSecondRow) {
    TabletTable t(1280, 900);
    const int row = gTabletBarMetrics.rowHeight;
    Open(13);
    EXPECT_EQ(std::wstring(gDropDownItems[3].text), L"Afficher la barre de menus");
    const POINT toggle = ItemCentre(3);
    EXPECT_EQ(OnDropDownClick(toggle.x, toggle.y), -1);
    EXPECT_TRUE(gShowNavigationRow);
    EXPECT_EQ(gTabletBarMetrics.barHeight, 2 * row);
    EXPECT_EQ(gTableArea.y, 2 * row);
    t.Paint();
    t.WritePng("tablet_second_row_from_the_game_menu.png");
    Open(13);
    EXPECT_EQ(std::wstring(gDropDownItems[3].text), L"Masquer la barre de menus");
    const POINT again = ItemCentre(3);
    EXPECT_EQ(OnDropDownClick(again.x, again.y), -1);
    EXPECT_FALSE(gShowNavigationRow);
    EXPECT_EQ(gTableArea.y, row);
}

// The pixels a menu saved belong to the window as it was when it opened: a
// full repaint or a new size closes it instead of putting them back later.
TEST(TabletDropDowns, ARepaintOrAResizeClosesTheMenu) {
    TabletTable t(1280, 900, true);
    Open(15);
    t.Paint();
    EXPECT_FALSE(gDropDownOpen);
    EXPECT_EQ(gTabletBarButtons[15].checked, 0);
    EXPECT_EQ(gDropDown.background, nullptr);
    Open(15);
    OnSize();
    EXPECT_FALSE(gDropDownOpen);
    EXPECT_EQ(gDropDown.background, nullptr);
}

}  // namespace
