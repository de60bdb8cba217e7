// "Avant de commencer": three coloured level buttons, each with what it sets
// and whether the deals are compared with the computer's play.
#include "dialogs/belote_level_dialog.h"

#include <algorithm>
#include <string>

#include "dialogs/dialog_entries.h"
#include "dialogs/dialog_texts.h"
#include "display/table_layout.h"
#include "engine/game_lifecycle.h"
#include "engine/level_presets.h"
#include "files/auto_saves.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "files/settings_storage.h"
#include "resources/help_commands.h"
#include "resources/text_drawing.h"
#include "shell/dialog_skin.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

namespace {

constexpr int kHeading = 6720, kFootnote = 6725;
// Ids run consecutively in each row, so level k uses the first id plus k: level 2 has button 6702,
// description 6723 and comparison box 6712.
constexpr int kFirstLevelButton = 6700, kFirstDescription = 6721, kFirstComparisonBox = 6710;
constexpr int kLevelCount = 3;
constexpr int kLevelHelpTopic = 246;
constexpr int kCompareNone = 452, kCompareBiddingAndPlay = 454, kRulePreferences = 1052;
constexpr int kButtonTextChars = 120;
constexpr const wchar_t* kStartup = L"[On startup]";

// The text and description are numbers of lines in the "[On startup]" section, and the two colours
// are used only when the button is drawn.
struct LevelButton {
    int text, description;
    COLORREF face, ink;
};
// The order matters: the index is cast to ComputerLevel in ApplyLevel and added to the first
// control ids, so a moved row would give a button the wrong strategy.
const LevelButton kLevelButtons[kLevelCount] = {
    {41243, 41244, RGB(128, 255, 128), RGB(0, 0, 0)},
    {41245, 41246, RGB(255, 255, 128), RGB(0, 0, 0)},
    {41247, 41248, RGB(255, 83, 83), RGB(255, 255, 255)},
};

// Turns a control id into a level index, or -1 for a control that is no level button: 6702 gives
// 2, 6703 gives -1. Drawing and commands both rely on this test before they index the table.
int LevelOfButton(int id) { return id >= kFirstLevelButton && id < kFirstLevelButton + kLevelCount ? id - kFirstLevelButton : -1; }

void SetTexts(HWND dialog)
{
    SetItemSectionText(dialog, IDCANCEL, L"[Dialog]", 41001, 16);
    SetItemSectionText(dialog, IDHELP, L"[Dialog]", 41002, 16);
    SetWindowTextW(dialog, SectionCaption(kStartup, 41220).c_str());
    SetItemSectionText(dialog, kHeading, kStartup, 41240);
    for (int k = 0; k < kLevelCount; ++k) {
        // The same limit sizes the buffer into which DrawLevelButton reads the caption back.
        SetItemSectionText(dialog, kFirstLevelButton + k, kStartup, kLevelButtons[k].text, kButtonTextChars);
        SetItemSectionText(dialog, kFirstDescription + k, kStartup, kLevelButtons[k].description);
        SetItemSectionText(dialog, kFirstComparisonBox + k, kStartup, 41241);
    }
    SetItemSectionText(dialog, kFootnote, kStartup, 41251);
}

void InitLevelDialog(HWND dialog)
{
    gOpenDialogCancel = dialog;
    gDialogSkinActive = 0;
    CenterDialogOnOwner(dialog);
    SetTexts(dialog);
    // The three boxes start alike, from the present comparison mode. Afterwards only the box of
    // the clicked level is read.
    for (int k = 0; k < kLevelCount; ++k) SetCheck(dialog, kFirstComparisonBox + k, gComparisonMode != 0);
}

// Paints the whole button in a memory bitmap and copies it at the end, so the half-drawn states
// never reach the screen. The caption comes from the button's window text, set earlier by
// SetTexts.
void DrawLevelButton(const DRAWITEMSTRUCT* item)
{
    const int level = LevelOfButton(static_cast<int>(item->CtlID));
    if (level < 0) return;
    const RECT& bounds = item->rcItem;
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    // An empty rectangle leaves nothing to paint, and returning here comes before any GDI object
    // is created.
    if (width <= 0 || height <= 0) return;
    HDC dc = CreateCompatibleDC(item->hDC);
    HBITMAP bitmap = CreateCompatibleBitmap(item->hDC, width, height);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT r{0, 0, width, height};
    HBRUSH face = CreateSolidBrush(kLevelButtons[level].face);
    FillRect(dc, &r, face);
    DeleteObject(face);
    const bool pressed = (item->itemState & ODS_SELECTED) != 0;
    DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT);
    if (item->itemState & ODS_FOCUS) {
        RECT focus{3, 3, width - 3, height - 3};
        DrawFocusRect(dc, &focus);
    }
    wchar_t text[kButtonTextChars] = {};
    GetWindowTextW(item->hwndItem, text, kButtonTextChars);
    RECT textRect = r;
    // The caption moves one pixel right and down with the sunken edge, so the button seems to go
    // in.
    if (pressed) OffsetRect(&textRect, 1, 1);
    HGDIOBJ oldFont = SelectObject(dc, gTableFonts[std::clamp(gTableSizeClass, 0, 4)][0]);
    SetTextColor(dc, kLevelButtons[level].ink);
    SetBkMode(dc, TRANSPARENT);
    DrawWrappedTextCentred(dc, text, &textRect);
    SelectObject(dc, oldFont);
    BitBlt(item->hDC, bounds.left, bounds.top, width, height, dc, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before it is deleted, because GDI does not delete a
    // bitmap that is still selected.
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// Applies the clicked level while the dialog still exists, since the comparison box is read from
// it.
void ApplyLevel(HWND dialog, int level)
{
    // The stored level counts from 1, the table from 0: the third button stores 3.
    gStartLevel = level + 1;
    const auto preset = static_cast<ComputerLevel>(level);
    // The preset goes into both copies of the rules, the current one and the preference, so that
    // they agree on the level.
    ApplyLevelPreset(preset, kRuleCopyCurrent);
    ApplyLevelPreset(preset, kRuleCopyPreference);
    PresetAdvantageForLevel(preset != kLevelStrong);
    const bool compare = IsChecked(dialog, kFirstComparisonBox + level) != 0;
    // The mode changes only when the box disagrees with it, so a checked box keeps whichever
    // nonzero mode is in force. The command is posted and therefore runs after this handler has
    // returned.
    if (compare && gComparisonMode == 0) PostMessageW(gMainWindow, WM_COMMAND, kCompareBiddingAndPlay, 0);
    else if (!compare && gComparisonMode != 0) PostMessageW(gMainWindow, WM_COMMAND, kCompareNone, 0);
    // The game kept for later was played at the former level.
    if (DeleteInterruptedGameFile()) InterruptGame();
}

// Both ways out pass here, so gOpenDialogCancel does not keep the handle of a closed dialog.
void EndLevelDialog(HWND dialog, INT_PTR result)
{
    gOpenDialogCancel = nullptr;
    EndDialog(dialog, result);
}

INT_PTR BeloteLevelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: InitLevelDialog(dialog); return TRUE;
    case WM_DRAWITEM: DrawLevelButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_HELP: ShowHelp(dialog, gHelpFilePath.c_str(), kHelpCommandTopic, kLevelHelpTopic); return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int level = LevelOfButton(id);
        if (level >= 0) {
            ApplyLevel(dialog, level);
            // Result 1 tells ShowBeloteLevelDialog that a level was chosen; Cancel gives 0.
            EndLevelDialog(dialog, 1);
        } else if (id == IDCANCEL) {
            EndLevelDialog(dialog, 0);
        } else if (id == IDHELP) {
            ShowHelp(dialog, gHelpFilePath.c_str(), kHelpCommandTopic, kLevelHelpTopic);
        } else {
            return FALSE;
        }
        return TRUE;
    }
    default: return FALSE;
    }
}

}  // namespace

void PresetAdvantageForLevel(bool easy)
{
    // The strong level clears only the advantage level; the two kinds and the tip index keep their
    // values.
    if (!easy) {
        gAdvantageLevel = 0;
        return;
    }
    gAdvantageLevel = 7;
    gAdvantageKindClassic = 1;
    gAdvantageKindCoinche = 1;
    if (gTipIndex == 0) gTipIndex = 1;
}

void ShowBeloteLevelDialog()
{
    if (gDealFileMode) CloseDealFile();
    // Saving below makes the user's file exist: a first run is known now.
    const bool firstRun = !gUserIniFound;
    const INT_PTR result = ShowDialog(nullptr, L"dlgChoixTypeBelote", gMainWindow, BeloteLevelDialogProc, false);
    // Settings are saved after Cancel too.
    SaveAllSettings();
    // The rule preferences follow a chosen level, and on a first run they follow even a cancelled
    // dialog. SendMessageW waits until the command has been handled.
    if (result == 1 || firstRun) SendMessageW(gMainWindow, WM_COMMAND, kRulePreferences, 0);
}
