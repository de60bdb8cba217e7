// Pages 1-7 of the General preferences: display, toolbars, enlarging, sizes,
// layout, tooltips and names.
#include "display/main_window_placement.h"
#include "display/table_layout.h"
#include "display/toolbars.h"
#include "files/settings_keys.h"
#include "preferences/general_page_controls.h"
#include "preferences/general_pages.h"
#include "preferences/preference_pages.h"
#include "resources/short_texts.h"
#include "resources/string_helpers.h"
#include "shell/command_state.h"
#include "shell/dialog_toolkit.h"
#include "shell/full_screen.h"
#include "shell/main_window.h"

#include <cwchar>
#include <string>

namespace {

// The save runs as a side effect of asking, so a caller must not let a short-circuited || or &&
// skip this call, or the control is never stored.
bool Changed(HWND dialog, int id) { return SaveBoundControl(dialog, id) != 0; }

// ---- 1 "Affichage": the display switches act at once ----
void SetDisplayChecks(HWND dialog) {
    // The two buttons act as a pair showing one bool, so exactly one is checked after this call.
    SetCheck(dialog, 6003, !gTabletMode);
    SetCheck(dialog, 6004, gTabletMode);
}

// These three controls have no bound setting in the control table, so the generic loading passes
// them by and their state is set here from the running program.
void DisplayLoad(HWND dialog) {
    SetCheck(dialog, 6002, gFullScreen);
    SetDisplayChecks(dialog);
}

void DisplayRefresh(HWND dialog) {
    // Writes the pair only when it disagrees with the mode in force, for instance after the mode
    // was changed elsewhere.
    if ((IsChecked(dialog, 6004) != 0) != gTabletMode) SetDisplayChecks(dialog);
    // Follows the stored permission, while DisplayCommand follows the box as just clicked, before
    // it is saved.
    ShowItem(dialog, 6002, gAllowFullScreen);
}

void DisplayCommand(HWND dialog, int id, WPARAM) {
    switch (id) {
    case 6001: {
        bool allowed = IsChecked(dialog, 6001) != 0;
        ShowItem(dialog, 6002, allowed);
        // Withdrawing the permission hides the button, so a full screen still in force is left
        // first.
        if (!allowed && IsChecked(dialog, 6002)) {
            ToggleFullScreen();
            // The check is read back from gFullScreen after the toggle, so the button shows the
            // state actually reached.
            SetCheck(dialog, 6002, gFullScreen);
            SetActiveWindow(dialog);
        }
        gPrefsRepaintNeeded = 1;
        break;
    }
    case 6002:
        ToggleFullScreen();
        SetCheck(dialog, 6002, gFullScreen);
        SetActiveWindow(dialog);
        break;
    case 6003:
    case 6004:
        SetCheck(dialog, 6003, id == 6003);
        SetCheck(dialog, 6004, id == 6004);
        // ToggleTabletMode flips the mode, so it may run only when the clicked button asks for the
        // other one. A click on the button already in force just checks it again.
        if ((id == 6004) != gTabletMode) ToggleTabletMode();
        if (gMainWindow != nullptr) {
            InvalidateRect(gMainWindow, nullptr, FALSE);
            UpdateWindow(gMainWindow);
        }
        break;
    default: break;
    }
}

void DisplaySave(HWND dialog) {
    SaveBoundControl(dialog, 6000);
    SaveBoundControl(dialog, 6001);
    // Needs 6001 saved first, since that save writes gAllowFullScreen.
    EnableCommand(690, gAllowFullScreen);
    RelayoutMainWindow();
}

// ---- 2 "Barres d'outils" ----
void ToolbarRefresh(HWND dialog) { ShowItem(dialog, 6054, gReducedToolbars); }

void ToolbarCommand(HWND dialog, int id, WPARAM) {
    if (id < 6050 || id > 6054) return;
    // Shows or hides the statistics box at once from the unsaved check; ToolbarRefresh uses the
    // saved setting.
    if (id == 6053) ShowItem(dialog, 6054, IsChecked(dialog, 6053) != 0);
    gPrefsRepaintNeeded = 1;
}

// Sends the state a command already has through EnableCommand again, without changing it.
void ReapplyCommandState(int id) { EnableCommand(id, IsCommandEnabled(id) != 0); }

void ToolbarSave(HWND dialog) {
    SaveBoundControl(dialog, 6050);
    SaveBoundControl(dialog, 6051);
    // Each result goes into its own variable so that all three boxes are saved before the test
    // below, and one rebuild serves them together.
    bool statisticsButton = Changed(dialog, 6054);
    bool reduced = Changed(dialog, 6053);
    bool flat = Changed(dialog, 6052);
    if (statisticsButton || reduced || flat) RecreateToolbars();
    // Runs after the rebuild: switching the button on enables 1021, switching it off reapplies the
    // state of 1022.
    if (statisticsButton) {
        if (gShowStatisticsButton) EnableCommand(1021, true);
        else ReapplyCommandState(1022);
    }
    // Changed has already stored the new value, so this is true only for a switch from reduced to
    // full toolbars, not the reverse.
    bool reducedOff = reduced && !gReducedToolbars;
    if (reducedOff) {
        for (int id : {1021, 1026, 1051, 1052}) EnableCommand(id, true);
        for (int id : {1022, 1025, 1050}) ReapplyCommandState(id);
    }
    // The preset and the window clamp come before the final relayout, which then works from their
    // result.
    if (flat || reducedOff) {
        PresetLayoutDefault();
        ClampMainWindowSize();
    }
    RelayoutMainWindow();
}

// ---- 3 "Agrandir", 4 "Tailles diverses" ----
void EnlargeCommand(HWND, int id, WPARAM) {
    if (id >= 6100 && id <= 6103) gPrefsRepaintNeeded = 1;
}

void SizesCommand(HWND, int id, WPARAM) {
    if (id == 6150 || id == 6152) gPrefsRepaintNeeded = 1;
}

// The page number picks the table rows to save, so it must match the page whose save hook calls
// this.
void SaveAndRelayout(HWND dialog, int page) {
    SaveBoundControls(dialog, page);
    RelayoutMainWindow();
}

void EnlargeSave(HWND dialog) { SaveAndRelayout(dialog, 3); }
void SizesSave(HWND dialog) { SaveAndRelayout(dialog, 4); }

// ---- 5 "Disposition" ----
void LayoutCommand(HWND, int id, WPARAM) {
    // 6203, the order of dialog buttons, is left out because it asks for no repaint here; it is
    // still stored by LayoutSave.
    if (id == 6200 || id == 6201 || id == 6202 || id == 6204) gPrefsRepaintNeeded = 1;
}

void LayoutSave(HWND dialog) {
    for (int id : {6200, 6202, 6203, 6204}) SaveBoundControl(dialog, id);
    // Kept out of the loop above because a new toolbar direction also needs the toolbars rebuilt,
    // before the relayout.
    if (Changed(dialog, 6201)) RecreateToolbars();
    RelayoutMainWindow();
}

// ---- 6 "Info-bulles" ----
void TooltipCommand(HWND, int id, WPARAM) {
    if (id >= 6250 && id <= 6252) gPrefsRepaintNeeded = 1;
}

void TooltipSave(HWND dialog) {
    bool changed = Changed(dialog, 6251);
    // The call stands left of || so that it runs, and saves, even when an earlier box has changed.
    changed = Changed(dialog, 6252) || changed;
    changed = Changed(dialog, 6250) || changed;
    // gButtonTooltips already holds the new value here, as 6250 was saved above.
    if (changed) SetToolbarTooltipsActive(gButtonTooltips);
    if (Changed(dialog, 6253)) LeaveHelpMode();
}

// ---- 7 "Noms" ----
void SetLabelWithColon(HWND dialog, int id, const wchar_t* text) {
    std::wstring label = text;
    label += gLabelColon;
    SetDlgItemTextW(dialog, id, label.c_str());
}

// These labels have text id 0 in the control table, so the generic captions skip them and they are
// composed here.
void NamesTexts(HWND dialog) {
    for (int seat = 0; seat < 4; ++seat) SetLabelWithColon(dialog, 6424 + seat, gSeatNames[seat]);
    for (int side = 0; side < 2; ++side) SetLabelWithColon(dialog, 6420 + side, gComparisonSideNames[side]);
}

void NamesCommand(HWND dialog, int id, WPARAM wParam) {
    // Puts the default names into the edit boxes only; the settings change when NamesSave runs.
    if (id == 6406)
        for (int seat = 0; seat < 4; ++seat) SetDlgItemTextW(dialog, 6400 + seat, gSeatNames[seat]);
    if (id == 6407)
        for (int side = 0; side < 2; ++side) SetDlgItemTextW(dialog, 6404 + side, gComparisonSideNames[side]);
    bool edited = id >= 6400 && id <= 6405 && HIWORD(wParam) == EN_CHANGE;
    if (id == 6406 || id == 6407 || edited) gPrefsRepaintNeeded = 1;
}

// An empty or blank name is the default name.
void SaveName(HWND dialog, int id, std::wstring* setting, const wchar_t* defaultName) {
    wchar_t text[kPlayerNameChars] = {};
    GetDlgItemTextW(dialog, id, text, kPlayerNameChars);
    TrimTrailingSpaces(text);
    // A name of spaces is trimmed to nothing and so stores the default, as an empty box does.
    std::wstring name = text[0] != 0 ? text : defaultName;
    if (name != *setting) *setting = name;
}

// Names go through SaveName because SaveBoundControl returns 0 for that kind without storing it.
// The labels are built last, from all six stored names.
void NamesSave(HWND dialog) {
    for (int seat = 0; seat < 4; ++seat) SaveName(dialog, 6400 + seat, &gPlayerNames[seat], gSeatNames[seat]);
    for (int side = 0; side < 2; ++side)
        SaveName(dialog, 6404 + side, &gComparisonSideCustomNames[side], gComparisonSideNames[side]);
    BuildPlayerNameLabels();
}

// The position is the page number less one, so the order must follow the pages; a hook left out
// keeps its default.
const GeneralPageOps kDisplayPages[7] = {
    {.refresh = DisplayRefresh, .load = DisplayLoad, .save = DisplaySave, .command = DisplayCommand},
    {.refresh = ToolbarRefresh, .save = ToolbarSave, .command = ToolbarCommand},
    {.save = EnlargeSave, .command = EnlargeCommand},
    {.save = SizesSave, .command = SizesCommand},
    {.save = LayoutSave, .command = LayoutCommand},
    {.save = TooltipSave, .command = TooltipCommand},
    {.texts = NamesTexts, .save = NamesSave, .command = NamesCommand},
};

}  // namespace

const GeneralPageOps* DisplayPageOps(int page) {
    return page >= 1 && page <= 7 ? &kDisplayPages[page - 1] : nullptr;
}
