/*
 * Carries each rule between its two stored copies and a group of three neighbouring control ids: x
 * for the preference, x + 1 for the deal and x + 2 for the difference marker. The load helpers
 * fill both columns, the save helpers read one column and pass its value to StoreRuleValue, which
 * alone writes the copies and raises the change flags. Which column is visible and editable
 * follows gRulePrefColumnShown. Twins and markers must be created before they are loaded or shown.
 */
#include "preferences/rule_columns.h"

#include "engine/game_lifecycle.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/special_deal_files.h"
#include "resources/number_helpers.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

#include <cwchar>
#include <type_traits>
#include <wchar.h>

std::uint8_t gRulePrefColumnShown = 1;
std::uint8_t gRulePrefChanged = 0;
std::uint8_t gRuleDealChanged = 0;
std::uint8_t gRulePendingRecord = 0;
std::uint8_t gRulePendingApply = 0;
std::uint8_t gRulePendingClear = 0;
std::int32_t gRuleMarkerSize = 3;

namespace {

// Returns a reference, so StoreRuleValue can both compare with the selected copy and write to it.
// Column 0 selects the preference; any other number selects the deal's copy.
template <typename Option>
auto& CopyOf(Option* option, int c) {
    return c == 0 ? option->preference : option->current;
}

// Steps 2 and 3 of a save: the value to store (the pending one while "apply
// to all" walks the following deals), and the store with its flags.
template <typename Option>
void StoreRuleValue(Option* option, int c, int controlValue, bool ignoreStore) {
    int value = controlValue;
    // A pending value replaces whatever the control shows. If the start deal changed a rule from
    // 500 to 1000, its flag is set with 1000 pending, and a following deal that holds 700 gets
    // 1000 here.
    if (c == 1 && gRulePendingApply && option->pendingFlag) {
        value = option->pendingValue;
        // Cleared before the equality test below, so the flag goes away even when this deal
        // already holds the pending value.
        if (gRulePendingClear) option->pendingFlag = 0;
        // The pending value does not come from the control, so a disabled box or an empty edit
        // must not block it.
        ignoreStore = false;
    }
    auto& target = CopyOf(option, c);
    // An unchanged value leaves before the flags are touched, so only real changes mark the rule
    // as changed or are recorded for the other deals.
    if (value == static_cast<int>(target) || ignoreStore) return;
    target = static_cast<std::remove_reference_t<decltype(target)>>(value);
    if (c == 0) gRulePrefChanged = 1;
    else gRuleDealChanged = 1;
    if (c == 1 && gRulePendingRecord) {
        option->pendingFlag = 1;
        option->pendingValue = static_cast<std::remove_reference_t<decltype(target)>>(value);
    }
}

void SetMarkerShown(HWND dialog, int x, bool differs) {
    HWND marker = GetDlgItem(dialog, x + 2);
    if (marker == nullptr) return;
    // The low five bits of a static control's style hold its type. They must be emptied first, or
    // the new rectangle type would be combined with the old one.
    LONG style = GetWindowLongW(marker, GWL_STYLE) & ~0x1F;
    style |= IsLightColour(GetSysColor(COLOR_MENU)) ? SS_BLACKRECT : SS_WHITERECT;
    SetWindowLongW(marker, GWL_STYLE, style);
    // Markers belong to the deal column: while the preference column is shown they stay hidden
    // even if the two copies differ.
    ShowWindow(marker, differs && !gRulePrefColumnShown ? SW_SHOW : SW_HIDE);
}

void FillCombo(HWND dialog, int id, const wchar_t* const* items, int count, int selection) {
    SendDlgItemMessageW(dialog, id, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i)
        SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i]));
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
}

int ComboSelection(HWND dialog, int id) {
    return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

}  // namespace

bool HasRuleDealColumn() { return gDealFileMode || gPreparedGame; }

void LoadRuleCheck(HWND dialog, int x, BoolRuleOption* option) {
    SetCheck(dialog, x, option->preference != 0);
    if (HasRuleDealColumn()) SetCheck(dialog, x + 1, option->current != 0);
}

// Each button of a pair compares the option with its own value, so a stored value that matches
// neither leaves both unchecked.
void LoadRuleRadio(HWND dialog, int x, IntRuleOption* option, int value) {
    SetCheck(dialog, x, option->preference == value);
    if (HasRuleDealColumn()) SetCheck(dialog, x + 1, option->current == value);
}

void LoadRuleEdit(HWND dialog, int x, IntRuleOption* option, int digits) {
    SendDlgItemMessageW(dialog, x, EM_LIMITTEXT, static_cast<WPARAM>(digits), 0);
    SetDlgItemInt(dialog, x, static_cast<UINT>(option->preference), FALSE);
    if (!HasRuleDealColumn()) return;
    SendDlgItemMessageW(dialog, x + 1, EM_LIMITTEXT, static_cast<WPARAM>(digits), 0);
    SetDlgItemInt(dialog, x + 1, static_cast<UINT>(option->current), FALSE);
}

void LoadRuleCombo(HWND dialog, int x, IntRuleOption* option, const wchar_t* const* items, int count) {
    FillCombo(dialog, x, items, count, option->preference);
    if (HasRuleDealColumn()) FillCombo(dialog, x + 1, items, count, option->current);
}

void SaveRuleCheck(HWND dialog, int x, BoolRuleOption* option, int c) {
    int id = x + c;
    int value = IsChecked(dialog, id) ? 1 : 0;
    // A box that a dependency disabled while it was checked cannot turn its rule on.
    bool ignore = value == 1 && !IsWindowEnabled(GetDlgItem(dialog, id));
    StoreRuleValue(option, c, value, ignore);
}

void SaveRuleRadio(HWND dialog, int x, int valueIfChecked, int valueIfUnchecked, IntRuleOption* option, int c) {
    StoreRuleValue(option, c, IsChecked(dialog, x + c) ? valueIfChecked : valueIfUnchecked, false);
}

void SaveRuleEdit(HWND dialog, int x, IntRuleOption* option, int c) {
    BOOL isNumber = FALSE;
    // The flag also turns false when the digits exceed the unsigned range, so such text is refused
    // like an empty box.
    const int value = static_cast<int>(GetDlgItemInt(dialog, x + c, &isNumber, FALSE));
    StoreRuleValue(option, c, value, !isNumber);
    // An empty box is no value: the rule keeps the one it had, shown again.
    if (!isNumber) SetDlgItemInt(dialog, x + c, static_cast<UINT>(CopyOf(option, c)), FALSE);
}

void SaveRuleCombo(HWND dialog, int x, IntRuleOption* option, int c) {
    StoreRuleValue(option, c, ComboSelection(dialog, x + c), false);
}

// Ids advance by 3 because each rule takes three of them; firstX must therefore be a base id.
void ShowRuleColumn(HWND dialog, int firstX, int lastX) {
    for (int x = firstX; x <= lastX; x += 3) {
        ShowItem(dialog, x, gRulePrefColumnShown != 0);
        if (GetDlgItem(dialog, x + 1) != nullptr) ShowItem(dialog, x + 1, gRulePrefColumnShown == 0);
    }
}

// Preferences can be edited only while no game is unfinished. The deal column is locked by a
// prepared game, or by a read-only file in deal file mode. The answer is returned even if the id
// range is empty.
bool EnableRuleColumn(HWND dialog, int firstX, int lastX) {
    bool editable;
    if (gRulePrefColumnShown) editable = !IsGameUnfinished();
    else editable = !gPreparedGame && !(gDealFileMode && IsDealFileReadOnly());
    int offset = gRulePrefColumnShown ? 0 : 1;
    for (int x = firstX; x <= lastX; x += 3) EnableItem(dialog, x + offset, editable);
    return editable;
}

void ShowRuleMarkerForCheck(HWND dialog, int x) {
    SetMarkerShown(dialog, x, IsChecked(dialog, x) != IsChecked(dialog, x + 1));
}

void ShowRuleMarkerForEdit(HWND dialog, int x) {
    SetMarkerShown(dialog, x, GetDlgItemInt(dialog, x, nullptr, FALSE) != GetDlgItemInt(dialog, x + 1, nullptr, FALSE));
}

void ShowRuleMarkerForCombo(HWND dialog, int x) {
    SetMarkerShown(dialog, x, ComboSelection(dialog, x) != ComboSelection(dialog, x + 1));
}

void CreateRuleDealControl(HWND dialog, int x) {
    HWND base = GetDlgItem(dialog, x);
    if (base == nullptr) return;
    RECT rect{};
    GetWindowRect(base, &rect);
    // Converts both corners from screen to dialog coordinates, which child window creation
    // expects.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    LONG style = GetWindowLongW(base, GWL_STYLE);
    wchar_t className[51] = {};
    GetClassNameW(base, className, 51);
    wchar_t text[2049] = {};
    GetWindowTextW(base, text, 2049);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE));
    bool isCheck = std::wcscmp(className, L"CaseCocher") == 0;
    // Only check boxes get a twin here. It copies the base's text and style without WS_VISIBLE, so
    // it stays hidden until its column is shown, and the base must have its text by now.
    if (isCheck && GetDlgItem(dialog, x + 1) == nullptr)
        CreateWindowExW(0, className, text, static_cast<DWORD>(style) & ~WS_VISIBLE, rect.left, rect.top, width, height, dialog,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(x + 1)), instance, nullptr);
    // With this test and the one for the twin, a repeated call creates no second window under the
    // same id.
    if (GetDlgItem(dialog, x + 2) != nullptr) return;
    int size = gRuleMarkerSize;
    bool onTheRight = wcscasecmp(className, L"ComboBox") == 0 || wcscasecmp(className, L"Edit") == 0;
    // Leaves a gap of one marker size. With size 3, a check box starting at 20 puts the marker at
    // 14 to 17, and a combo box ending at 100 puts it at 103.
    int markerX = onTheRight ? rect.right + size : rect.left - 2 * size;
    // On a multi-line check box the marker is centred on the upper half: height 30 and size 3 give
    // (15 - 3) / 2, so 6 pixels below the top.
    int spanHeight = isCheck && (style & BS_MULTILINE) ? height / 2 : height;
    int markerY = rect.top + (spanHeight - size) / 2;
    // Created hidden; SetMarkerShown later picks the black or white rectangle and decides on
    // visibility.
    CreateWindowExW(0, L"static", L"", static_cast<DWORD>(WS_CHILD) | static_cast<DWORD>(SS_BLACKRECT), markerX, markerY, size, size, dialog,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(x + 2)), instance, nullptr);
}

bool IsRuleControlOf(int id, int x) { return id >= x && id <= x + 2; }
