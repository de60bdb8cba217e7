// What the two preference dialogs share: the loading and repaint flags, the
// helpers that move a setting between a control and its global and say
// whether it changed, the help and title helpers, and the two ways of
// putting the game back in motion after a setting that affects play.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>

// Set while a page fills its controls: change notifications sent then are not
// user changes and do not enable Apply.
extern std::uint8_t gPrefsPageLoading;
// A page changed something visible on the table: repaint it after the save.
extern std::uint8_t gPrefsRepaintNeeded;

// The check box against the setting; stores it and returns 1 when they differ.
std::uint8_t CopyCheckSetting(HWND dialog, int id, bool* setting);
std::uint8_t CopyCheckSetting(HWND dialog, int id, std::uint8_t* setting);
// The combo box's selection against the setting (an index).
std::uint8_t CopyComboSetting(HWND dialog, int id, int* setting);
// Refills the combo box with the items and selects the setting's index.
void FillSettingCombo(HWND dialog, int id, const int* setting, const wchar_t* const* items, int count);
void AddComboItem(HWND dialog, int id, const wchar_t* text);

void ShowPreferencesHelp(HWND dialog, int topic);
// "de <name>" for a named user, else "de l'utilisateur n°<n>".
void FormatUserTitlePart(std::wstring& out);

void ResumeGameAfterSettingChange();
void RelayoutHandsAndResumeGame();

// Tooltips behave as on a touch screen: by the setting, or, when it is
// automatic, on a touch device whose cursor is hidden.
bool IsTouchTooltipMode();
