// The Rule preferences dialog: the tree of pages, the preference and deal
// columns, the moves among the deals of the open file, the save of OK and
// Apply, and "apply to all" that carries a change to every deal of the file.
#pragma once

#include "platform/platform.h"

#include <cstdint>

constexpr int kRuleTreeId = 7032;
constexpr int kRulePrefColumnButton = 7000;
constexpr int kRuleDealColumnButton = 7001;
constexpr int kRuleDealScrollBar = 7002;
constexpr int kRuleMarkerMeasure = 7003;
constexpr int kRuleApplyId = 7030;
constexpr int kRuleApplyToAllId = 7031;
constexpr int kRulePageCount = 15;

extern std::uint8_t gRuleDealReplayNeeded;
extern std::uint8_t gRulePrefsVisited[kRulePageCount + 1];
extern HWND gRulePrefsDialog;

INT_PTR RulePreferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void SaveRulePreferences(HWND dialog);
void WarnRulesLockedDuringGame(HWND dialog);
// Whether the page is in the dialog's tree.
bool IsRulePageShown(int page);
int RulePageHelpTopic(int page, int controlId);
