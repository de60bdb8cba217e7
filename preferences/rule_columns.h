// The two columns of the Rule preferences: each rule shown by a base control
// X (the preference column, copy [1]), its twin X+1 (the deal column, copy
// [0]) and its difference marker X+2. The helpers load both copies into the
// controls, show one column, say whether it may be edited, mark the rules
// of the deal that differ from the preferences, and save one column back
// into its copy with the change and pending flags that carry a change to the
// other deals of a file.
#pragma once

#include "files/rule_options.h"
#include "platform/platform.h"

#include <cstdint>

extern std::uint8_t gRulePrefColumnShown;  // 1 preference column, 0 deal column
extern std::uint8_t gRulePrefChanged;      // a save changed a preference copy
extern std::uint8_t gRuleDealChanged;      // a save changed a deal copy
extern std::uint8_t gRulePendingRecord;    // "apply to all": the start deal records its changes
extern std::uint8_t gRulePendingApply;     // the following deals take the pending values
extern std::uint8_t gRulePendingClear;     // the last deal of the walk clears the pending flags
extern std::int32_t gRuleMarkerSize;       // side of a marker, pixels

// A deal column exists: a deal file is open or a prepared game runs.
bool HasRuleDealColumn();

void LoadRuleCheck(HWND dialog, int x, BoolRuleOption* option);
void LoadRuleRadio(HWND dialog, int x, IntRuleOption* option, int value);
void LoadRuleEdit(HWND dialog, int x, IntRuleOption* option, int digits);
void LoadRuleCombo(HWND dialog, int x, IntRuleOption* option, const wchar_t* const* items, int count);

// c: 0 preference column, 1 deal column.
void SaveRuleCheck(HWND dialog, int x, BoolRuleOption* option, int c);
void SaveRuleRadio(HWND dialog, int x, int valueIfChecked, int valueIfUnchecked, IntRuleOption* option, int c);
void SaveRuleEdit(HWND dialog, int x, IntRuleOption* option, int c);
void SaveRuleCombo(HWND dialog, int x, IntRuleOption* option, int c);

void ShowRuleColumn(HWND dialog, int firstX, int lastX);
// Whether the shown column may be edited; enables or disables its controls.
bool EnableRuleColumn(HWND dialog, int firstX, int lastX);
void ShowRuleMarkerForCheck(HWND dialog, int x);
void ShowRuleMarkerForEdit(HWND dialog, int x);
void ShowRuleMarkerForCombo(HWND dialog, int x);

// The twin of a CaseCocher check box and the marker of any rule control.
void CreateRuleDealControl(HWND dialog, int x);
bool IsRuleControlOf(int id, int x);
