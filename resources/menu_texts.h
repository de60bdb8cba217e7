// The texts of the main menu, the big buttons and the toolbar tooltips, taken
// from the language at start-up and after a language change; the menu items
// get their accelerator written after a tab.
#pragma once

#include "platform/platform.h"

// Key words of the accelerator hints (text ids).
enum HintWord : int {
    kHintNone = 0, kHintCtrl = 30020, kHintAlt = 30021, kHintShift = 30022, kHintEsc = 30023, kHintPlus = 30024,
    kHintMinus = 30025, kHintPageUp = 30026, kHintPageDown = 30027, kHintHome = 30028, kHintEnd = 30029,
    kHintInsert = 30030, kHintDelete = 30031, kHintF1 = 30032, kHintEnter = 30033, kHintOr = 30034,
    kHintLeftClick = 30035, kHintBack = 30036, kHintRightClick = 30037, kHintZero = 30038
};

constexpr int kMenuTextChars = 1024;
constexpr int kTooltipChars = 2000;
constexpr int kBigButtonTextChars = 40;

void LocaliseMainMenu();
void LocalisePopupText(HMENU menu, int position, int textId);
void LocaliseMenuItem(HMENU menu, int commandId, int textId, bool ellipsis, int key1, int key2, int key3,
                      const wchar_t* keyName);
// Appends a tab and the hint to text (capacity textChars, terminator included).
void AppendAcceleratorText(wchar_t* text, int textChars, int key1, int key2, int key3, const wchar_t* keyName);
// 30002 "(Français)" when the target of the text exists in French only, else 0.
int GetFrenchOnlySuffixId(int textId);
void AppendSuffixText(wchar_t* text, int textChars, int textId);

void LocaliseBigButtons();
void LocaliseToolbarTooltips();
// Takes the mnemonic mark out of a menu text shown elsewhere.
void RemoveFirstAmpersand(wchar_t* text);
int IsBigButtonVisible(int commandId);
// The tooltip text of a command (buf holds kTooltipChars characters).
void GetCommandTooltip(wchar_t* buf, int commandId);
int GetCommandTooltipTextId(int commandId);
int GetCommandTooltipHintId(int commandId);
