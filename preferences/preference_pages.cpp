/*
 * Moves single settings between dialog controls and their globals, and sets the game going again
 * after a change. The copy functions write only on a difference and return 1 for it, so a caller
 * can tell whether anything changed. The two resume functions keep one order: disarm the delays,
 * lay out hands, then resume the current step.
 */
#include "preferences/preference_pages.h"

#include "display/hand_layout.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "resources/format_sanitise.h"
#include "resources/help_commands.h"
#include "resources/text_lookup.h"
#include "shell/delay_slots.h"
#include "shell/dialog_toolkit.h"
#include "resources/window_helpers.h"
#include "shell/full_screen.h"

#include <cwchar>

std::uint8_t gPrefsPageLoading = 0;
std::uint8_t gPrefsRepaintNeeded = 0;

std::uint8_t CopyCheckSetting(HWND dialog, int id, std::uint8_t* setting) {
    std::uint8_t checked = IsChecked(dialog, id) ? 1 : 0;
    if (*setting == checked) return 0;
    *setting = checked;
    return 1;
}

std::uint8_t CopyCheckSetting(HWND dialog, int id, bool* setting) {
    bool checked = IsChecked(dialog, id) != 0;
    if (*setting == checked) return 0;
    *setting = checked;
    return 1;
}

std::uint8_t CopyComboSetting(HWND dialog, int id, int* setting) {
    int selection = static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
    if (*setting == selection) return 0;
    *setting = selection;
    return 1;
}

void AddComboItem(HWND dialog, int id, const wchar_t* text) {
    wchar_t item[300] = {};
    // The buffer starts zeroed and at most 299 characters are copied, so the last one stays a
    // terminator; a null text adds an empty item.
    std::wcsncpy(item, text != nullptr ? text : L"", 299);
    SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}

void FillSettingCombo(HWND dialog, int id, const int* setting, const wchar_t* const* items, int count) {
    SendDlgItemMessageW(dialog, id, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i) AddComboItem(dialog, id, items[i]);
    // The setting is used as a zero-based position, so the order of items must match the stored
    // values.
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(*setting), 0);
}

void ShowPreferencesHelp(HWND dialog, int topic) {
    ShowHelp(dialog, gHelpFilePath.c_str(), kHelpCommandTopic, topic);
}

void FormatUserTitlePart(std::wstring& out) {
    // The range check comes first, so an index outside the name array takes the numbered title
    // instead of reading past it.
    bool named = gCurrentUser >= 0 && gCurrentUser < kUserCount && !gUserNames[gCurrentUser].empty();
    wchar_t format[1014] = {};
    wchar_t text[1200] = {};
    if (named) {
        LoadText(format, 944, 45001);
        // The name is a wide text: the format's "%s" takes it whole.
        out = FormatWithText(format, gUserNames[gCurrentUser]).substr(0, 1199);
        return;
    } else {
        LoadText(format, 1014, 45000);
        // The format is loaded text, so it is fitted to one integer argument before swprintf reads
        // it. User index 0 is shown as 1.
        SanitiseFormatFor1Arg(format, L'd');
        std::swprintf(text, 1200, format, gCurrentUser + 1);
    }
    out = text;
}

void ResumeGameAfterSettingChange() {
    DisarmPlayDelays(true);
    if (gCardPlayPhase) LayoutHandCards(gCurrentPlayer, true);
    ResumeCurrentStep();
}

void RelayoutHandsAndResumeGame() {
    DisarmAllPlayDelays();
    for (int seat = 0; seat < 4; ++seat) LayoutHandCards(seat, true);
    ResumeCurrentStep();
}

bool IsTouchTooltipMode() {
    switch (gTouchTooltipMode) {
    case 1: return false;
    case 2: return true;
    // Any setting other than 1 or 2 counts as automatic.
    default: return gTouchActive && !IsCursorShowing();
    }
}
