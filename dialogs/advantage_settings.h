// The North-South advantage: which team the dealing favours, how often, and
// what the favoured team must be given; the dialog that sets it.
#pragma once

#include <string>

#include "files/settings_keys.h"  // gAdvantageLevel, gAdvantageKindClassic, gAdvantageKindCoinche
#include "platform/platform.h"

// The commands that open the settings again after the test, and the test.
constexpr int ID_REOPEN_ADVANTAGE_DIALOG = 417, ID_ADVANTAGE_TEST = 418;

// Level: 0 none; above 0 North-South favoured, below 0 East-West; a deal is
// biased with probability |level| / 10.
constexpr int kAdvantageLevelMax = 10;

// The kinds come in two families: 0 for classique, tournoi and moderne, 1 for coinchée.
constexpr int kAdvantageFamilyClassic = 0, kAdvantageFamilyCoinche = 1;
constexpr int kAdvantageKindCounts[2] = {2, 7};

// Non-coinchée kinds.
constexpr int kAdvantagePlaysContract = 0, kAdvantageSafeContract = 1;
// Coinchée kinds: 0 plays the contract, then the least value it must reach.
constexpr int kAdvantageAtLeast100 = 1, kAdvantageAtLeast110 = 2, kAdvantageAtLeast130 = 3;
constexpr int kAdvantageCapot = 4, kAdvantageHighContract = 5, kAdvantageCapotWithLeadRequest = 6;

// The family of the kind shown by the settings dialog (from the preference
// copy of the variant) and used by the last biased dealing (from the copy in
// force); the test dialog shows the kind of this family.
extern int gAdvantageFamily;

// kind[family]: gAdvantageKindClassic or gAdvantageKindCoinche.
int& AdvantageKindOf(int family);
// The text of a kind ("[Advantage]"), as copied when the dialog opens.
const std::wstring& AdvantageKindText(int family, int kind);
void LoadAdvantageKindTexts();

// "0", "+ 3" or "- 3".
std::wstring FormatAdvantageLevel(int level);
// The sunken white box that shows the level (settings and test dialogs).
void PaintAdvantageLevelBox(HWND box);

// rememberForCancel: 1 from the menu (Cancel then restores what was set
// before), 0 when the test dialog hands back to it.
void ShowAdvantageDialog(int rememberForCancel);
