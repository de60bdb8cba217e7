/*
 * Simulates a user's mouse and keyboard on dialogs and reads back what the controls show. Clicks
 * and keys are queued as input, so the message loop must run before their effect can be read.
 * Choosing in a list is different: its messages are sent directly and have acted by the time the
 * call returns. Keys name no window, so the intended control needs the focus first.
 */
#include "platform/dialogs/dialog_driver.h"

#include "platform/controls/controls_internal.h"
#include "platform/core/input_events.h"

#include <cwctype>

HWND DriverFindControl(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// The input functions take positions relative to the root window's outer corner, frame included. A
// point at screen 130, 90 in a root at 100, 50 becomes 30, 40.
void DriverClickAt(HWND window, int x, int y) {
    HWND root = GetAncestor(window, GA_ROOT);
    POINT pt{x, y};
    MapWindowPoints(window, nullptr, &pt, 1);
    RECT rr{};
    GetWindowRect(root, &rr);
    InputMouseMove(root, pt.x - rr.left, pt.y - rr.top);
    InputMouseButton(root, WM_LBUTTONDOWN, pt.x - rr.left, pt.y - rr.top);
    InputMouseButton(root, WM_LBUTTONUP, pt.x - rr.left, pt.y - rr.top);
}

void DriverClick(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) return;
    RECT r{};
    GetClientRect(control, &r);
    DriverClickAt(control, r.right / 2, r.bottom / 2);
}

// The key code is only a companion to the character, which is passed in full. Thus 'a' goes with
// key 0x41, while '.' goes with key 0.
void DriverType(const std::wstring& text) {
    for (wchar_t c : text) {
        int key = std::iswalnum(c) ? static_cast<int>(std::towupper(c)) : c == L' ' ? VK_SPACE : 0;
        if (key > 0x5A) key = 0;
        InputKey(key, true, c);
        InputKey(key, false, 0);
    }
}

void DriverPressKey(int virtualKey, bool shift, bool control, bool alt) {
    if (shift) InputKey(VK_SHIFT, true, 0);
    if (control) InputKey(VK_CONTROL, true, 0);
    if (alt) InputKey(VK_MENU, true, 0);
    // Keys that yield no character, such as arrows, keep 0. Ctrl+C gives 3, and a plain 'C' key
    // gives 'c'.
    wchar_t c = 0;
    if (virtualKey == VK_RETURN) c = L'\r';
    else if (virtualKey == VK_ESCAPE) c = 0x1B;
    else if (virtualKey == VK_TAB) c = L'\t';
    else if (virtualKey == VK_SPACE) c = L' ';
    else if (virtualKey == VK_BACK) c = 0x08;
    else if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        c = control ? static_cast<wchar_t>(virtualKey >= 'A' ? virtualKey - 'A' + 1 : 0)
                    : static_cast<wchar_t>(shift ? virtualKey : std::towlower(static_cast<wint_t>(virtualKey)));
    InputKey(virtualKey, true, c);
    InputKey(virtualKey, false, 0);
    // Modifiers are released in the reverse order of pressing.
    if (alt) InputKey(VK_MENU, false, 0);
    if (control) InputKey(VK_CONTROL, false, 0);
    if (shift) InputKey(VK_SHIFT, false, 0);
}

void DriverChoose(HWND dialog, int id, int index) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) return;
    WCHAR cls[32] = {};
    GetClassNameW(control, cls, 32);
    bool combo = EqualsNoCase(cls, WC_COMBOBOXW);
    SendMessageW(control, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Setting the selection by message sends no notification, so the dialog is told here.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(control));
}

// A missing control and an empty one both give an empty string.
std::wstring DriverText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? qctl::WindowText(control) : std::wstring();
}

int DriverChecked(HWND dialog, int id) { return static_cast<int>(IsDlgButtonChecked(dialog, id)); }
bool DriverEnabled(HWND dialog, int id) { HWND c = GetDlgItem(dialog, id); return c != nullptr && IsWindowEnabled(c); }
bool DriverVisible(HWND dialog, int id) { HWND c = GetDlgItem(dialog, id); return c != nullptr && IsWindowVisible(c); }

// The focus may be inside a composite control, such as the edit of a combo box, so the search
// climbs to the dialog's direct child.
int DriverFocusId(HWND dialog) {
    HWND focus = GetFocus();
    while (focus != nullptr && GetParent(focus) != dialog) focus = GetParent(focus);
    return focus != nullptr ? GetDlgCtrlID(focus) : 0;
}
