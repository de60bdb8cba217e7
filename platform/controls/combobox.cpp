// The combo box as a drop-down list: a field showing the chosen string and a
// button; a click opens the list in a pop-up window below it. Up and down
// change the choice at once; every change by the user sends CBN_SELCHANGE.
#include "platform/controls/controls_internal.h"
#include "platform/controls/list_model.h"

#include <algorithm>

using namespace qctl;

namespace {

constexpr LPCWSTR kDropClass = L"QuorvinComboDrop";
// The list's child id inside the pop-up, by which CloseDrop and DropProc find it again.
constexpr int kDropListId = 1000;

// The strings and the choice live in the model; the list in the pop-up is a copy made at each
// opening and thrown away at closing.
struct ComboState {
    ListModel model;
    HWND drop = nullptr;       // the open pop-up, or null
    int itemHeight = 16;
    int dropHeight = 0;        // the height given at creation: the field and its list
};

// The field is one line high; the rest of the height given goes to the list.
void FitFieldHeight(HWND hwnd, ComboState& s) {
    // A font line of 13 gives rows of 15 and a field of 21.
    const int line = ControlFontHeight(hwnd);
    s.itemHeight = line + 2;
    RECT r{};
    GetClientRect(hwnd, &r);
    // Kept only the first time, at WM_CREATE, while the window still has the height it was given.
    // A later font change finds the field already shrunk, and would lose the room for the list.
    if (s.dropHeight == 0) s.dropHeight = r.bottom;
    SetWindowPos(hwnd, nullptr, 0, 0, r.right, line + 8, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Notify(HWND hwnd, WORD code) { NotifyParent(hwnd, code); }

// Closes the pop-up, taking over the list's choice if commit is set. Does nothing when no list is
// open, so it may be called twice.
void CloseDrop(HWND combo, bool commit) {
    ComboState* s = StateOf<ComboState>(combo);
    if (s == nullptr || s->drop == nullptr) return;
    HWND drop = s->drop;
    // Cleared first, so that a handler run by the messages below finds the list closed and cannot
    // close it a second time.
    s->drop = nullptr;
    if (commit) {
        HWND list = GetDlgItem(drop, kDropListId);
        int chosen = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
        // The list answers a negative number when nothing is chosen. Choosing the same string
        // again sends no CBN_SELCHANGE.
        if (chosen >= 0 && chosen != s->model.current) {
            s->model.current = chosen;
            InvalidateRect(combo, nullptr, TRUE);
            Notify(combo, CBN_SELCHANGE);
        }
    }
    DestroyWindow(drop);
    // The parent may have destroyed the combo in its CBN_SELCHANGE handler; then there is nothing
    // left to focus or report on.
    if (IsWindow(combo)) {
        SetFocus(combo);
        Notify(combo, CBN_CLOSEUP);
    }
}

void OpenDrop(HWND combo) {
    ComboState* s = StateOf<ComboState>(combo);
    if (s->drop != nullptr || !IsEnabled(combo)) return;
    // Sent before the strings are counted, so a parent that fills the combo in its handler gets a
    // pop-up of the right size.
    Notify(combo, CBN_DROPDOWN);
    RECT r;
    GetWindowRect(combo, &r);
    RECT field{};
    GetClientRect(combo, &field);
    // The list gets whole rows only. With a height of 120, a field of 21 and rows of 15, (120 - 21
    // - 4) / 15 leaves 6 rows: ten strings show 6 with a scroll bar, in a height of 94; two
    // strings show 2, in 34. An empty list, or too small a height, still shows one row.
    int room = std::max(s->itemHeight, (s->dropHeight - field.bottom - 4) / s->itemHeight * s->itemHeight);
    int rows = std::clamp(s->model.Count(), 1, std::max(1, room / s->itemHeight));
    int height = rows * s->itemHeight + 4;
    HWND root = GetAncestor(combo, GA_ROOT);
    s->drop = CreateWindowExW(WS_EX_TOOLWINDOW, kDropClass, L"", WS_POPUP | WS_BORDER, r.left, r.bottom,
                              r.right - r.left, height, root, nullptr, nullptr, nullptr);
    if (s->drop == nullptr) return;
    // The pop-up is owned by the root window, not the combo, so the combo has to be remembered
    // here for DropProc.
    SetWindowLongPtrW(s->drop, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(combo));
    // Created without LBS_SORT, so that its rows keep the model's order; CloseDrop uses the row
    // number as the model's index.
    HWND list = CreateWindowExW(0, WC_LISTBOXW, L"", WS_CHILD | WS_VISIBLE | LBS_NOTIFY | (rows < s->model.Count() ? WS_VSCROLL : 0),
                                0, 0, r.right - r.left, height, s->drop,
                                reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kDropListId)), nullptr, nullptr);
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont(combo)), 0);
    for (const ListItem& item : s->model.items) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(s->model.current), 0);
    // Shown without activating it; the focus is then given to the list, which takes the keys while
    // it is open.
    ShowWindow(s->drop, SW_SHOWNA);
    SetFocus(list);
}

// The pop-up's procedure: a click on the list chooses; Enter chooses, Escape
// or losing the focus closes without a change.
LRESULT DropProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND combo = reinterpret_cast<HWND>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_COMMAND: return 0;  // keyboard moves wait for Enter, a click for its release
    case WM_PARENTNOTIFY_RELEASE: CloseDrop(combo, true); return 0;
    // This message was posted, so the focus may have returned to the list by now; then the pop-up
    // stays open.
    case WM_DROP_CANCEL: if (GetFocus() != GetDlgItem(hwnd, kDropListId)) CloseDrop(combo, false); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) CloseDrop(combo, true);
        else if (wParam == VK_ESCAPE) CloseDrop(combo, false);
        return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void Paint(HWND hwnd, ComboState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(hwnd));
    // A disabled field asks the parent for the colours of static text instead of those of an edit
    // field.
    HBRUSH back = ParentColours(hwnd, hdc, IsEnabled(hwnd) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
    FillRect(hdc, &client, back);
    RECT in = DrawFieldFrame(hdc, client);
    int bw = GetSystemMetrics(SM_CXVSCROLL);
    RECT button{in.right - bw, in.top, in.right, in.bottom};
    DrawScrollArrow(hdc, button, DFCS_SCROLLDOWN, s.drop != nullptr, !IsEnabled(hwnd));
    RECT text{in.left + 1, in.top + 1, button.left - 1, in.bottom - 1};
    // While the list is open the choice is marked there, so the field is not highlighted.
    bool focused = HasFocus(hwnd) && s.drop == nullptr;
    if (focused) {
        FillRect(hdc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!IsEnabled(hwnd)) {
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    }
    SetBkMode(hdc, TRANSPARENT);
    // Nothing is written when no string is chosen. DT_NOPREFIX shows an ampersand in a string as
    // it stands.
    if (s.model.current >= 0 && s.model.current < s.model.Count()) {
        RECT t = text;
        t.left += 2;
        DrawTextW(hdc, s.model.items[static_cast<std::size_t>(s.model.current)].text.c_str(), -1, &t,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (focused) DrawFocusRect(hdc, &text);
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

// Moves the choice by keyboard or wheel. Steps past either end stop there, and a step that changes
// nothing sends no message. With nothing chosen (-1), both up (-2) and down (0) end at the first
// string.
void Step(HWND hwnd, ComboState& s, int to) {
    if (s.model.Count() == 0) return;
    to = std::clamp(to, 0, s.model.Count() - 1);
    if (to == s.model.current) return;
    s.model.current = to;
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, CBN_SELCHANGE);
}

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboState* s = StateOf<ComboState>(hwnd);
    if (s == nullptr && message != WM_NCCREATE) return DefWindowProcW(hwnd, message, wParam, lParam);
    LRESULT handled = 0;
    // The list messages go to the shared model first, and those it answers never reach the switch.
    // The field is repainted after each, as its string may have changed; no CBN_SELCHANGE is sent
    // here, since the program made the change, not the user.
    if (s != nullptr && HandleListMessage(s->model, (Style(hwnd) & CBS_SORT) != 0, message, wParam, lParam, kComboBoxMessages, &handled)) {
        InvalidateRect(hwnd, nullptr, TRUE);
        return handled;
    }
    switch (message) {
    case WM_NCCREATE: CreateState<ComboState>(hwnd); return TRUE;
    // Belonging to the root window, the pop-up would outlive the combo and keep a handle to it.
    case WM_DESTROY: if (s->drop) { DestroyWindow(s->drop); s->drop = nullptr; } return 0;
    case WM_NCDESTROY: ForgetControlFont(hwnd); DeleteState<ComboState>(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_CREATE: FitFieldHeight(hwnd, *s); return 0;
    case WM_SETFONT:
        SetControlFont(hwnd, reinterpret_cast<HFONT>(wParam));
        FitFieldHeight(hwnd, *s);
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(ControlFont(hwnd));
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: InvalidateRect(hwnd, nullptr, TRUE); Notify(hwnd, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); Notify(hwnd, CBN_KILLFOCUS); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
        if (!HasFocus(hwnd)) SetFocus(hwnd);
        // SetFocus may take the focus from the open list, but OnDropListFocusLost only posts its
        // cancel, so drop is still set here and the click closes the list instead of opening it
        // anew.
        if (s->drop) CloseDrop(hwnd, false); else OpenDrop(hwnd);
        return 0;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_UP: case VK_LEFT: Step(hwnd, *s, s->model.current - 1); break;
        case VK_DOWN: case VK_RIGHT:
            // A negative key state means that Alt is held down.
            if (GetKeyState(VK_MENU) < 0) OpenDrop(hwnd); else Step(hwnd, *s, s->model.current + 1);
            break;
        case VK_HOME: Step(hwnd, *s, 0); break;
        case VK_END: Step(hwnd, *s, s->model.Count() - 1); break;
        case VK_F4: OpenDrop(hwnd); break;
        default: break;
        }
        return 0;
    // One notch away from the user is +120 and goes one string up; -240 goes two down.
    case WM_MOUSEWHEEL: Step(hwnd, *s, s->model.current - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA); return 0;
    case CB_SHOWDROPDOWN: if (wParam) OpenDrop(hwnd); else CloseDrop(hwnd, false); return TRUE;
    case CB_GETDROPPEDSTATE: return s->drop != nullptr ? 1 : 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

namespace qctl {
// Also registers the pop-up's class, without which OpenDrop could not create its window.
void RegisterComboBoxClass() {
    RegisterControlClass(WC_COMBOBOXW, ComboProc, CS_DBLCLKS, nullptr);
    RegisterControlClass(kDropClass, DropProc, 0, GetSysColorBrush(COLOR_WINDOW));
}
// A click in the dropped list chooses when the button is released.
void OnDropListRelease(HWND list) {
    // The parent's class tells a dropped list from an ordinary list box, for which nothing
    // happens.
    HWND drop = GetParent(list);
    if (drop == nullptr) return;
    WCHAR name[32] = {};
    GetClassNameW(drop, name, 32);
    // Posted, not sent, because CloseDrop destroys the list: the list's own procedure can return
    // first.
    if (EqualsNoCase(name, kDropClass)) PostMessageW(drop, WM_PARENTNOTIFY_RELEASE, 0, 0);
}
// Posted for the same reason as the release, and so that DropProc can look at where the focus
// finally went.
void OnDropListFocusLost(HWND list) {
    HWND drop = GetParent(list);
    if (drop == nullptr) return;
    WCHAR name[32] = {};
    GetClassNameW(drop, name, 32);
    if (EqualsNoCase(name, kDropClass)) PostMessageW(drop, WM_DROP_CANCEL, 0, 0);
}
}  // namespace qctl
