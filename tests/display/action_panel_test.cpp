// The action panel of the accessibility selection: the items of each mode
// from the enabled main actions, the selection moved by the arrows, the wheel
// and the scan, the item that carries out the selection, its pixels, and the
// item heights of low and tall side panels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/command_ids.h"
#include "shell/delay_slots.h"
#include "tests/display/tablet_scene_support.h"

namespace {

using tablet_scene::TabletTable;

std::vector<int> Commands() {
    std::vector<int> out;
    for (int i = 0; i < gActionPanel.itemCount; ++i) out.push_back(gActionPanelItems[i].command);
    return out;
}

// The main actions: only the given one enabled.
void OnlyEnabled(int main) {
    for (int id : {2000, 2001, 2003, 2004, 2005}) EnableCommand(id, id == main);
}

// The command the panel posted last, taken from the queue.
int PostedCommand(HWND window) {
    MSG msg{};
    int command = -1;
    while (PeekMessageW(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE)) command = LOWORD(msg.wParam);
    return command;
}

struct PanelTable : TabletTable {
    explicit PanelTable(int width = 1024, int height = 768) : TabletTable(width, height) {
        // The items are built again for this table: a panel of the same mode
        // before kept its selection.
        gActionPanel.builtMode = -1;
        gAccessibilitySelection = true;
        DisarmAllDelays();
    }
    ~PanelTable() {
        gAccessibilitySelection = false;
        RedrawActionPanel();
        DisarmAllDelays();
    }
};

TEST(ActionPanel, ItemsOfEachModeEndWithTheMainActionSelected) {
    struct Case {
        int enabled;
        int mode;
        std::vector<int> commands;
    } const cases[] = {
        {2003, 2, {1020, 1021, 3010, 2003}},
        {2004, 3, {1020, 1021, 3010, 2004}},
        {2001, 4, {1014, 1015, 1016, 1020, 1021, 2001, 2000}},
        {2000, 1, {1014, 1015, 1016, 1020, 1021, 2000}},
        {2005, 5, {1020, 1021, 2005}},
    };
    PanelTable t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        OnlyEnabled(c.enabled);
        RedrawActionPanel();
        EXPECT_EQ(gActionPanel.mode, c.mode);
        EXPECT_TRUE(IsActionPanelShown());
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_EQ(gActionPanel.selected, gActionPanel.itemCount - 1);
        // Laid from the bottom of the panel, one pixel apart.
        const ActionPanelItem& last = gActionPanelItems[gActionPanel.itemCount - 1];
        EXPECT_EQ(last.y + last.height + 1, gActionPanel.height + 1);
    }
    // In mode 4 "Nouvelle partie" is selected, not the resume item.
    OnlyEnabled(2001);
    EnableCommand(2000, true);
    RedrawActionPanel();
    EXPECT_EQ(gActionPanelItems[gActionPanel.selected].command, ID_NEW_GAME);
    EXPECT_STREQ(gActionPanelItems[gActionPanel.selected].text, L"Nouvelle partie");
    EXPECT_STREQ(gActionPanelItems[3].text, L"Scores de la partie...");
    t.WritePng("action_panel_resume.png");
}

TEST(ActionPanel, ArrowsMoveTheSelectionRoundAndEnterCarriesItOut) {
    PanelTable t;
    OnlyEnabled(2005);
    RedrawActionPanel();
    ASSERT_EQ(gActionPanel.itemCount, 3);
    const int start = gActionPanel.selected;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(OnActionPanelArrowKey(ID_KEY_RIGHT));
    EXPECT_EQ(gActionPanel.selected, start);
    EXPECT_TRUE(OnActionPanelArrowKey(ID_KEY_DOWN));
    EXPECT_EQ(gActionPanel.selected, 0);
    EXPECT_TRUE(OnActionPanelArrowKey(ID_KEY_UP));
    EXPECT_TRUE(OnActionPanelArrowKey(ID_KEY_LEFT));
    EXPECT_EQ(gActionPanel.selected, 1);
    EXPECT_EQ(gActionPanelItems[1].selected, 1);
    EXPECT_EQ(gActionPanelItems[2].selected, 0);
    PostedCommand(t.window.hwnd);
    EXPECT_TRUE(ActivateActionPanelItem());
    EXPECT_EQ(PostedCommand(t.window.hwnd), 1021);
}

TEST(ActionPanel, HiddenWithoutTheSelectionOrWithAFileOpen) {
    PanelTable t;
    OnlyEnabled(2000);
    RedrawActionPanel();
    ASSERT_TRUE(IsActionPanelShown());
    const RECT panel{gActionPanel.x, gActionPanel.y, gActionPanel.x + gActionPanel.width,
                     gActionPanel.y + gActionPanel.height};
    for (int off = 0; off < 2; ++off) {
        if (off == 0) gDealFileMode = true;
        else gAccessibilitySelection = false;
        RedrawActionPanel();
        EXPECT_FALSE(IsActionPanelShown());
        EXPECT_FALSE(OnActionPanelArrowKey(ID_KEY_RIGHT));
        EXPECT_FALSE(ActivateActionPanelItem());
        // Erased to the border.
        EXPECT_EQ(t.Pixel(panel.right - 3, panel.bottom - 3), gBorderColour);
        gDealFileMode = false;
        gAccessibilitySelection = true;
        RedrawActionPanel();
        EXPECT_TRUE(IsActionPanelShown());
    }
}

TEST(ActionPanel, TheResumeItemStandsOutInLightRed) {
    PanelTable t;
    OnlyEnabled(2001);
    EnableCommand(2000, true);
    RedrawActionPanel();
    const ActionPanelItem& resume = gActionPanelItems[5];
    ASSERT_EQ(resume.command, ID_RESUME_INTERRUPTED_GAME);
    const int x = gActionPanel.x + resume.x + resume.width - 4, y = gActionPanel.y + resume.y + 2;
    EXPECT_EQ(t.Pixel(x, y), gAlertRedColour);
    // Selected, it takes the border text colour like any other.
    OnActionPanelArrowKey(ID_KEY_LEFT);
    EXPECT_EQ(t.Pixel(x, y), gBorderTextColour);
}

TEST(ActionPanel, TheWheelAndTheScanMoveTheSelection) {
    PanelTable t;
    gAccessibilityType = 0;
    OnlyEnabled(2003);
    RedrawActionPanel();
    OnActionPanelWheel(MAKEWPARAM(0, static_cast<WORD>(-120)));   // towards the user
    EXPECT_EQ(gActionPanel.selected, 0);
    OnActionPanelWheel(MAKEWPARAM(0, 120));
    EXPECT_EQ(gActionPanel.selected, 3);
    // The regular scan: the first step after "Délai menu premier", then every "Délai menu suivant".
    gAccessibilityType = 1;
    gAccessDelayMenuFirst = 500;
    gAccessDelayMenuNext = 200;
    RefreshActionPanel();
    ASSERT_TRUE(IsDelayArmed(kSlotAutoScan));
    EXPECT_EQ(gDelaySlots[kSlotAutoScan].durationMs, 500u);
    EXPECT_EQ(gActionPanel.selected, 3);
    OnActionPanelScanTick();
    EXPECT_EQ(gActionPanel.selected, 3);   // not yet
    ExpireDelay(kSlotAutoScan);
    OnActionPanelScanTick();
    EXPECT_EQ(gActionPanel.selected, 0);
    EXPECT_EQ(gDelaySlots[kSlotAutoScan].durationMs, 200u);
    gAccessibilityType = 0;
}

TEST(ActionPanel, ItemHeightsOfLowAndTallSidePanels) {
    {
        PanelTable t(1920, 1200);
        OnlyEnabled(2000);
        RedrawActionPanel();
        // Tall: two text lines of the size class at most.
        EXPECT_EQ(gActionPanel.itemHeight, 2 * kTextLineHeightBySize[gTableSizeClass]);
        t.WritePng("action_panel_1920x1200.png");
    }
    {
        PanelTable t(640, 480);
        OnlyEnabled(2000);
        RedrawActionPanel();
        EXPECT_EQ(gActionPanel.itemHeight,
                  std::max(1, std::min((gActionPanel.height - 8) / 7, 2 * kTextLineHeightBySize[gTableSizeClass])));
        EXPECT_GE(gActionPanel.itemHeight, 1);
        t.WritePng("action_panel_640x480.png");
    }
}

}  // namespace
