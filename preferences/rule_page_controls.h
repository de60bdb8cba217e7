// The controls of the Rule preferences pages, declared once: for each, its
// page, its kind, its text and the rule option it shows. The texts, the
// creation of the deal-column twins and markers, the loads, the refresh of
// the columns and the saves all walk this table; a page's own code adds only
// its dependencies and the steps after its save.
#pragma once

#include "files/rule_options.h"
#include "platform/platform.h"

#include <cstdint>

enum class RuleControlKind : std::uint8_t {
    Group,  // group box, its text
    Label,  // static text followed by the label colon
    Check,  // rule check box (CaseCocher)
    Radio,  // rule radio button (BoutonRadio): one value of its option
    Edit,   // rule number edit
    Combo,  // rule drop-down list
};

// A combo item: a text, or a format given one number.
struct RuleComboItem {
    int textId;
    int number;  // > 0: the text is a format for this number
    int chars;   // capacity, terminator included
};

struct RulePageControl {
    int page;
    int id;
    RuleControlKind kind;
    int textId;
    int secondTextId;  // > 0: appended after a blank (group boxes)
    BoolRuleOption* flag;
    IntRuleOption* value;
    const RuleComboItem* items;
    int itemCount;
    int helpTopic;  // 0: the page's topic
    // Radio: the option's value when checked. Edit: its most digits.
    int number;
    // Radio: the value when unchecked; -1 when another radio of the pair saves the option.
    int otherNumber;
    // A change of the deal's makes its recorded auction void.
    bool replay;
    // The text ends with the label colon.
    bool colon;
};

extern const RulePageControl kRulePageControls[];
extern const int kRulePageControlCount;

bool IsRuleOptionControl(const RulePageControl& control);
// The rule control (base id x) that id belongs to, or null.
const RulePageControl* FindRuleControlOf(int page, int id);

// The table's operations for one page.
void SetRulePageTexts(HWND dialog, int page, const wchar_t* section);
void CreateRulePageDealControls(HWND dialog, int page);
void LoadRulePageControls(HWND dialog, int page, const wchar_t* section);
void ShowRulePage(HWND dialog, int page, bool visible);
// Columns, markers and enabling of the page's rule controls.
void RefreshRulePageColumns(HWND dialog, int page);
void ShowRulePageMarkers(HWND dialog, int page);
// Saves column c of the page's rule controls that are (or are not) rules of replay.
void SaveRulePageControls(HWND dialog, int page, int c, bool replay);
