// Keyboard navigation in dialogs: Tab order, groups with the arrow keys,
// mnemonics, Enter for the default button, Escape for IDCANCEL and F1 for help.
#include "platform/controls/controls_internal.h"
#include "platform/dialogs/dialog_internal.h"

#include <cwctype>
#include <vector>

using namespace qctl;
using namespace qdlg;

namespace {

// Visible by its own style: the dialog itself may not be shown yet.
bool IsShown(HWND control) { return (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0; }
bool CanTakeFocus(HWND control) { return IsShown(control) && IsWindowEnabled(control); }

// The order of the siblings is the Tab order, and also decides where groups begin and end.
std::vector<HWND> Children(HWND dialog) {
    std::vector<HWND> list;
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) list.push_back(c);
    return list;
}

// Focus can lie deeper than the dialog's own controls, as in a combo box's edit. Null means the
// window is not inside the dialog.
HWND DirectChildOf(HWND dialog, HWND hwnd) {
    while (hwnd != nullptr && GetParent(hwnd) != dialog) hwnd = GetParent(hwnd);
    return hwnd;
}

bool IsClass(HWND hwnd, LPCWSTR name) {
    WCHAR cls[40] = {};
    GetClassNameW(hwnd, cls, 40);
    return EqualsNoCase(cls, name);
}

// Controls that report DLGC_HASSETSEL, such as edits, get their text selected, so typing replaces
// it.
void FocusControl(HWND control) {
    SetFocus(control);
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
}

// A real button is clicked, so that it does its own work and notifies the dialog. Without such a
// button the dialog still gets WM_COMMAND, which lets Enter work in a dialog that has no OK
// button. A disabled control blocks the action.
void PressButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (button != nullptr && !IsWindowEnabled(button)) return;
    if (button != nullptr && (SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) {
        SendMessageW(button, BM_CLICK, 0, 0);
        return;
    }
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// A focused push button wins over the default button. Otherwise DM_GETDEFID gives the id in its
// low word, valid only with DC_HASDEFID in the high word, and IDOK serves when there is none.
void Enter(HWND dialog, HWND focus) {
    LRESULT code = focus != nullptr ? SendMessageW(focus, WM_GETDLGCODE, 0, 0) : 0;
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) { PressButton(dialog, GetDlgCtrlID(focus)); return; }
    LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    int id = HIWORD(static_cast<std::uintptr_t>(def)) == DC_HASDEFID ? LOWORD(static_cast<std::uintptr_t>(def)) : IDOK;
    PressButton(dialog, id);
}

// The command is sent even when there is no Cancel control; a disabled one suppresses it.
void Escape(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel != nullptr && !IsWindowEnabled(cancel)) return;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
}

// WM_HELP starts at the focused control, or at the dialog with control id 0 when there is none.
void Help(HWND dialog, HWND focus) {
    HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, focus != nullptr ? GetDlgCtrlID(focus) : 0, focus, 0, POINT{}};
    GetCursorPos(&info.MousePos);
    SendMessageW(focus != nullptr ? focus : dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

// Arrow keys move within the group; a radio button that gets the focus is chosen.
void MoveInGroup(HWND dialog, HWND focus, bool previous) {
    HWND next = GetNextDlgGroupItem(dialog, focus, previous ? TRUE : FALSE);
    // The search comes back to the starting control when the group has no other candidate.
    if (next == nullptr || next == focus) return;
    FocusControl(next);
    // Only automatic radio buttons are clicked; other controls in the group just receive the
    // focus.
    LRESULT code = SendMessageW(next, WM_GETDLGCODE, 0, 0);
    if ((code & DLGC_RADIOBUTTON) && IsClass(next, WC_BUTTONW) &&
        (GetWindowLongW(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
        SendMessageW(next, BM_CLICK, 0, 0);
}

// The control a mnemonic designates, and what it does.
bool Mnemonic(HWND dialog, wchar_t key) {
    key = static_cast<wchar_t>(std::towupper(key));
    std::vector<HWND> list = Children(dialog);
    for (std::size_t i = 0; i < list.size(); ++i) {
        HWND c = list[i];
        if (!IsShown(c)) continue;
        LRESULT code = SendMessageW(c, WM_GETDLGCODE, 0, 0);
        bool label = (code & DLGC_STATIC) != 0;
        // Only labels and buttons are considered, so an ampersand in an edit's text is not taken
        // for a mnemonic.
        if (!label && !(code & DLGC_BUTTON)) continue;
        // With SS_NOPREFIX an ampersand is plain text.
        if (IsClass(c, WC_STATICW) && (GetWindowLongW(c, GWL_STYLE) & SS_NOPREFIX)) continue;
        if (MnemonicOf(WindowText(c)) != key) continue;
        // A label uses up the key even if no control after it can take the focus.
        if (label) {
            // A label's mnemonic goes to the next control that can take the focus.
            for (std::size_t k = i + 1; k < list.size(); ++k) {
                HWND t = list[k];
                LRESULT tc = SendMessageW(t, WM_GETDLGCODE, 0, 0);
                if (!CanTakeFocus(t) || (tc & DLGC_STATIC)) continue;
                FocusControl(t);
                // A label in front of a button also clicks it, but a radio button is only focused.
                if ((tc & DLGC_BUTTON) && !(tc & DLGC_RADIOBUTTON)) SendMessageW(t, BM_CLICK, 0, 0);
                return true;
            }
            return true;
        }
        // A disabled button is skipped, so a later control with the same letter can still answer.
        if (!IsWindowEnabled(c)) continue;
        // Push buttons are clicked without moving the focus; check boxes and radio buttons take it
        // first.
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) SetFocus(c);
        SendMessageW(c, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

}  // namespace

// Walks the children in a circle and returns the first one that is a tab stop, shown and enabled.
// If there is none, the result is the starting control's direct child, which may be null.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> list = Children(dialog);
    if (list.empty()) return nullptr;
    int n = static_cast<int>(list.size()), start = -1;
    control = DirectChildOf(dialog, control);
    for (int i = 0; i < n; ++i)
        if (list[static_cast<std::size_t>(i)] == control) start = i;
    for (int step = 1; step <= n; ++step) {
        // Without a start, the walk begins at the first child, or at the last when going back.
        // Adding n corrects C++'s negative remainder: from 0 backwards among 4, (-1 % 4 + 4) % 4 =
        // 3.
        int i = start < 0 ? (previous ? n - step : step - 1) : ((start + (previous ? -step : step)) % n + n) % n;
        HWND c = list[static_cast<std::size_t>(i)];
        if ((GetWindowLongW(c, GWL_STYLE) & WS_TABSTOP) && CanTakeFocus(c)) return c;
    }
    return control;
}

// Works like the Tab search but stays within one group and does not ask for WS_TABSTOP.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> list = Children(dialog);
    control = DirectChildOf(dialog, control);
    int n = static_cast<int>(list.size()), at = -1;
    for (int i = 0; i < n; ++i)
        if (list[static_cast<std::size_t>(i)] == control) at = i;
    if (at < 0) return nullptr;
    // The group runs from the control with WS_GROUP at or before it up to the next WS_GROUP.
    int first = at;
    while (first > 0 && !(GetWindowLongW(list[static_cast<std::size_t>(first)], GWL_STYLE) & WS_GROUP)) --first;
    int last = at;
    while (last + 1 < n && !(GetWindowLongW(list[static_cast<std::size_t>(last + 1)], GWL_STYLE) & WS_GROUP)) ++last;
    int size = last - first + 1;
    for (int step = 1; step <= size; ++step) {
        // Wraps inside the group: with first = 2, size = 3 and at = 4, one step forward gives 2 +
        // 3 % 3 = 2.
        int i = first + ((at - first + (previous ? -step : step)) % size + size) % size;
        HWND c = list[static_cast<std::size_t>(i)];
        if (CanTakeFocus(c)) return c;
    }
    return control;
}

// TRUE means the message has been dealt with and the caller must not dispatch it; FALSE leaves it
// to the caller. Messages for windows outside the dialog are refused at once.
BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
    if (msg == nullptr || dialog == nullptr || !IsWindow(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    HWND focus = msg->hwnd;
    switch (msg->message) {
    case WM_KEYDOWN: {
        int key = static_cast<int>(msg->wParam);
        LRESULT code = SendMessageW(focus, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        // The control is asked first and may claim the key for itself.
        if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return FALSE;
        switch (key) {
        case VK_TAB: {
            if (code & DLGC_WANTTAB) return FALSE;
            // With the focus on the dialog itself there is no start, so Tab goes to the first stop
            // and Shift+Tab to the last. A negative key state means Shift is down.
            HWND next = GetNextDlgTabItem(dialog, focus == dialog ? nullptr : focus, GetKeyState(VK_SHIFT) < 0);
            if (next != nullptr) FocusControl(next);
            return TRUE;
        }
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
            // Edits claim the arrows for their caret.
            if (code & DLGC_WANTARROWS) return FALSE;
            if (focus != dialog) MoveInGroup(dialog, focus, key == VK_LEFT || key == VK_UP);
            return TRUE;
        case VK_RETURN: Enter(dialog, focus == dialog ? nullptr : focus); return TRUE;
        case VK_ESCAPE: Escape(dialog); return TRUE;
        case VK_F1: Help(dialog, focus == dialog ? nullptr : focus); return TRUE;
        default: break;
        }
        // Other keys are translated and dispatched here because the caller will do neither after
        // TRUE. The character this produces comes back later as WM_CHAR.
        TranslateMessage(msg);
        DispatchMessageW(msg);
        return TRUE;
    }
    case WM_SYSCHAR:
        // An Alt combination is consumed either way; one that matches nothing beeps.
        if (Mnemonic(dialog, static_cast<wchar_t>(msg->wParam))) return TRUE;
        MessageBeep(0);
        return TRUE;
    case WM_CHAR: {
        LRESULT code = SendMessageW(focus, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        // A control that takes text keeps its letters, so mnemonics without Alt work only from
        // controls such as buttons.
        if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return FALSE;
        wchar_t c = static_cast<wchar_t>(msg->wParam);
        if (c == L'\t' || c == L'\r' || c == 0x1B) return TRUE;   // already acted on as keys
        if (Mnemonic(dialog, c)) return TRUE;
        return FALSE;
    }
    default: return FALSE;
    }
}

// Asks for help on the dialog as a whole, whatever control has the focus.
void PlatformDialogContextHelp(HWND dialog) { Help(dialog, nullptr); }
