// Pages 9-13 of the General preferences: play, comparison, bidding warnings,
// automatic moves and accessibility.
#include "ai/bidding/user_move_warnings.h"
#include "display/action_panel.h"
#include "display/table_layout.h"
#include "engine/deal_model.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/deal_mirroring.h"
#include "files/settings_keys.h"
#include "preferences/general_page_controls.h"
#include "preferences/general_pages.h"
#include "preferences/preference_pages.h"
#include "resources/menu_texts.h"
#include "resources/text_lookup.h"
#include "shell/command_state.h"
#include "shell/delay_slots.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

#include <string>

namespace {

// The test is itself the save: a call skipped by a short-circuit leaves that control unsaved.
bool Changed(HWND dialog, int id) { return SaveBoundControl(dialog, id) != 0; }

// ---- 9 "Jeu" ----
void PlayCommand(HWND, int id, WPARAM) {
    // Only marks the need; the repaint waits for SaveVisitedGeneralPages.
    if (id >= 6452 && id <= 6456) gPrefsRepaintNeeded = 1;
}

void PlaySave(HWND dialog) {
    for (int id : {6450, 6453, 6454, 6456}) SaveBoundControl(dialog, id);
    // Changed stands first so that 6452 is saved even with no game or deal file; with the operands
    // swapped, && would skip the save.
    if (Changed(dialog, 6452) && (gGameInProgress || gDealFileMode)) {
        // The deal shown is read again in the new direction of play.
        DisarmAllDelays();
        MirrorDirectionOfPlay();
        MirrorScoreSheetTakers();
        if (gBiddingOver && !gBiddingPhase) PositionReviewAtCardPlay();
        else PositionReviewAtBidding();
    }
    if (Changed(dialog, 6455)) RelayoutMainWindow();
    // Comes last, so the game resumes with the deal already mirrored and the window laid out anew.
    if (Changed(dialog, 6451)) ResumeGameAfterSettingChange();
}

// ---- 10 "Comparaison" ----
int Selection(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0)); }

// Index 2 in 6501 hides 6503, and 6500 is enabled only at index 0 of 6502. With nothing selected
// the index is -1: 6503 shows and 6500 is disabled.
void ComparisonRefresh(HWND dialog) {
    ShowItem(dialog, 6503, Selection(dialog, 6501) != 2);
    EnableItem(dialog, 6500, Selection(dialog, 6502) == 0);
}

void ComparisonLoad(HWND dialog) { EnableItem(dialog, 6500, gComparisonPointsType == 0); }

void ComparisonCommand(HWND dialog, int id, WPARAM wParam) {
    if (IsUserChangeCommand(10, id, wParam)) ComparisonRefresh(dialog);
}

void ComparisonSave(HWND dialog) {
    SaveBoundControl(dialog, 6500);
    bool changed = Changed(dialog, 6503);
    // The call stands left of || so that 6501 is saved even when 6503 has already changed.
    changed = Changed(dialog, 6501) || changed;
    // The mode is read after both saves and added to the command number: mode 2 posts 454. Posting
    // lets this save return before the main window acts.
    if (changed && gMainWindow != nullptr) PostMessageW(gMainWindow, WM_COMMAND, 452 + gComparisonMode, 0);
    SaveBoundControl(dialog, 6502);
}

// ---- 11 "Avertissements": critical, then strong, then weak ----
void WarningsTexts(HWND dialog) {
    wchar_t group[600] = {}, variant[100] = {};
    SelectTextSection(L"[Play preferences]");
    LoadSectionText(group, 500, 42211);
    LoadText(variant, 100, 40183);
    RemoveChar(variant, L'&');
    // Runs after the table's texts and replaces the group's title with "group (variant)", joining
    // two texts where a table row names one.
    std::wstring text = group;
    text += L" (";
    text += variant;
    text += L")";
    SetDlgItemTextW(dialog, 6570, text.c_str());
}

// Keeps the three boxes a chain, checked from 6550 to 6552 and cleared in reverse. With none
// checked only 6550 is enabled; with 6550 checked, 6551 as well; with 6550 and 6551 checked, 6551
// and 6552 are enabled and 6550 is locked.
void WarningsRefresh(HWND dialog) {
    if (!IsChecked(dialog, 6550)) {
        EnableItem(dialog, 6551, false);
        EnableItem(dialog, 6552, false);
    } else {
        EnableItem(dialog, 6551, true);
    }
    if (IsChecked(dialog, 6551)) {
        EnableItem(dialog, 6550, false);
        EnableItem(dialog, 6552, true);
    } else {
        EnableItem(dialog, 6550, true);
        EnableItem(dialog, 6552, false);
    }
    // Must stay last: it disables 6551 again, which the first step enabled because 6550 is
    // checked.
    if (IsChecked(dialog, 6552)) {
        EnableItem(dialog, 6550, false);
        EnableItem(dialog, 6551, false);
    }
}

void WarningsCommand(HWND dialog, int id, WPARAM) {
    if (id >= 6550 && id <= 6552) WarningsRefresh(dialog);
}

void WarningsPaint(HWND dialog) {
    const int squares[3] = {6571, 6572, 6573};
    for (int i = 0; i < 3; ++i) {
        HWND square = GetDlgItem(dialog, squares[i]);
        InvalidateRect(square, nullptr, TRUE);
        // Makes the control paint itself now, so that its own painting does not cover the colour
        // drawn next.
        UpdateWindow(square);
        RECT r{};
        GetClientRect(square, &r);
        HDC dc = GetDC(square);
        // Levels run downwards: 6571 gets 3, 6572 gets 2 and 6573 gets 1.
        FillRect(dc, &r, GetWarningLevelBrush(3 - i));
        FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(square, dc);
    }
}

// ---- 12 "Automatismes" ----
void AutoCommand(HWND, int id, WPARAM) {
    if (id == 6601 || id == 6602) gPrefsRepaintNeeded = 1;
}

void AutoSave(HWND dialog) {
    if (Changed(dialog, 6607)) {
        // With gQuickEndButton off after the save, a button 2005 still showing is withdrawn before
        // the game resumes.
        if (!gQuickEndButton && IsBigButtonVisible(2005)) {
            gLiveCardPlayStarted = 0;
            gQuickEndOffered = 0;
            EnableCommand(2005, false);
        }
        ResumeGameAfterSettingChange();
    }
    bool changed = false;
    // Saves all seven and resumes the game once, however many changed.
    for (int id : {6600, 6601, 6602, 6603, 6604, 6605, 6606}) changed = Changed(dialog, id) || changed;
    if (changed) ResumeGameAfterSettingChange();
}

// ---- 13 "Accessibilité" ----
constexpr int kAccessDelayDefaults[6] = {100, 15, 30, 15, 25, 15};

void AccessCommand(HWND dialog, int id, WPARAM) {
    if (id != 6652) return;
    // Fills edits 6654 to 6659 in array order, 6654 with 100 and 6659 with 15; the settings follow
    // only at the save.
    for (int i = 0; i < 6; ++i) SetDlgItemInt(dialog, 6654 + i, kAccessDelayDefaults[i], FALSE);
}

void AccessSave(HWND dialog) {
    // Saved first, so the refreshes below work from the new settings.
    SaveBoundControls(dialog, 13);
    DisarmDelay(6);
    RefreshMainActionButtons();
    RefreshActionPanel();
    gPrefsRepaintNeeded = 1;
    ResumeGameAfterSettingChange();
}

// Indexed by page minus 9, so the order of rows matters. The third row, page 11, has no save and
// gets the plain one.
const GeneralPageOps kPlayPages[5] = {
    {.save = PlaySave, .command = PlayCommand},
    {.refresh = ComparisonRefresh, .load = ComparisonLoad, .save = ComparisonSave, .command = ComparisonCommand},
    {.refresh = WarningsRefresh, .texts = WarningsTexts, .command = WarningsCommand, .paint = WarningsPaint},
    {.save = AutoSave, .command = AutoCommand},
    {.save = AccessSave, .command = AccessCommand},
};

}  // namespace

const GeneralPageOps* PlayPageOps(int page) { return page >= 9 && page <= 13 ? &kPlayPages[page - 9] : nullptr; }
