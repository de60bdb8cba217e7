// A table window in tablet mode for the tests of the tablet bar, its
// drop-down menus and the action panel: the bar reset and mirrored from a
// known command state, laid out at a chosen client size.
#pragma once

#include "display/action_panel.h"
#include "display/main_window_placement.h"
#include "display/tablet_bar.h"
#include "display/tablet_drop_downs.h"
#include "engine/deal_model.h"
#include "files/deal_file_state.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "resources/host_kind.h"
#include "shell/command_state.h"
#include "shell/gdi_resources.h"
#include "tests/display/table_scene_support.h"

#include <filesystem>
#include <string>

namespace tablet_scene {

// Outside a game, no file open: the commands the program enables then.
inline void IdleCommandState() {
    for (int id = 1000; id <= 1060; ++id) EnableCommand(id, false);
    for (int id : {3200, 3201, 2001, 2002, 2003, 2004, 2005, 2006}) EnableCommand(id, false);
    EnableCommand(2000, true);
    EnableCommand(1000, true);
    EnableCommand(1001, true);
    EnableCommand(1053, true);
    CheckCommandRadio(1013 + gRuleBeloteType.current, 1013, 1016);
}

struct TabletTable {
    table_scene::Window window;
    bool savedTablet = false, savedRow = false, savedAccess = false, savedLeft = false;
    int savedVariant = 0, savedScreenWidth = 0;

    TabletTable(int width, int height, bool secondRow = false) {
        table_scene::PrepareResources();
        if (gProductName.empty()) gProductName = L"Quorvin";
        savedTablet = gTabletMode;
        savedRow = gShowNavigationRow;
        savedAccess = gAccessibilitySelection;
        savedLeft = gScorePanelOnLeft;
        savedVariant = gRuleBeloteType.current;
        savedScreenWidth = gScreenWidth;
        // Millimetres on the screen count as on a 1280-pixel screen.
        gScreenWidth = 1280;
        gTabletMode = true;
        gShowNavigationRow = secondRow;
        gRuleBeloteType.current = kClassique;
        table_scene::ResetDeal();
        gGameInProgress = 0;
        gDealFileMode = false;
        gDealCount = 0;
        ResetTabletBar();
        window = table_scene::OpenTable(width, height);
        RebuildSchemeBrushes();
        SetForegroundWindow(window.hwnd);
        IdleCommandState();
        Paint();
    }
    ~TabletTable() {
        CloseDropDown();
        table_scene::CloseTable(window);
        gTabletMode = savedTablet;
        gShowNavigationRow = savedRow;
        gAccessibilitySelection = savedAccess;
        gScorePanelOnLeft = savedLeft;
        gRuleBeloteType.current = savedVariant;
        gScreenWidth = savedScreenWidth;
        gDealFileMode = false;
        gDealCount = 0;
        gGameInProgress = 0;
        RebuildSchemeBrushes();
        ResetTabletBar();
    }
    void Relayout() {
        RelayoutMainWindow();
        Paint();
    }
    void Paint() { table_scene::PaintDirect(window.hwnd); }
    COLORREF Pixel(int x, int y) const { return HeadlessPixel(window.hwnd, x, y); }
    void WritePng(const std::string& name) const {
        std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
        HeadlessWritePng(window.hwnd, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name);
    }
};

// The centre of a bar button.
inline POINT CentreOf(int button) {
    const TabletBarButton& b = gTabletBarButtons[button];
    return POINT{b.x + b.width / 2, b.y + b.height / 2};
}

}  // namespace tablet_scene
