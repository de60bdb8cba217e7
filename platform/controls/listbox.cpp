// The list box: strings with item data, owner-drawn fixed items (the item height
// asked with WM_MEASUREITEM at creation), a selection with LBN_SELCHANGE and
// LBN_DBLCLK when LBS_NOTIFY is set, the keyboard and the wheel.
#include "platform/controls/controls_internal.h"
#include "platform/controls/list_model.h"

#include <algorithm>

using namespace qctl;

namespace {

// Runs the list box window: ListBoxProc offers each message to the shared list model first, then
// handles layout, painting, mouse and keyboard itself. The state is created at WM_NCCREATE and
// freed at WM_NCDESTROY, and the row height is measured in between, at WM_CREATE. Painting and hit
// testing both work from Inside, top and itemHeight, so a row is found where it was drawn. User
// selection goes through Select, which scrolls, repaints and notifies the parent.
struct ListBoxState {
    ListModel model;
    // Index of the first row shown. ClampTop keeps it from 0 to the last value that still fills
    // the box.
    int top = 0;
    int itemHeight = 16;
    // True from a press in the item area until the button is released; only then do mouse moves
    // select.
    bool tracking = false;
};

bool IsOwnerDrawn(HWND hwnd) { return (Style(hwnd) & LBS_OWNERDRAWFIXED) != 0; }

// The area left for rows. The edge and the scroll bar are painted inside the client area, so both
// are taken off here: a 100 by 80 client with an edge and a bar 17 wide gives 2, 2, 81, 78.
RECT Inside(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    DWORD ex = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    if ((ex & WS_EX_CLIENTEDGE) || (Style(hwnd) & WS_BORDER)) InflateRect(&r, -2, -2);
    if (Style(hwnd) & WS_VSCROLL) r.right -= GetSystemMetrics(SM_CXVSCROLL);
    return r;
}

// Counts whole rows only: 76 pixels at 16 a row give 4, although Paint also draws the cut-off
// fifth. The result is at least 1, so paging always moves.
int VisibleRows(HWND hwnd, const ListBoxState& s) {
    RECT r = Inside(hwnd);
    return std::max(1, static_cast<int>((r.bottom - r.top) / std::max(1, s.itemHeight)));
}

void ClampTop(HWND hwnd, ListBoxState& s) {
    // With 10 items and 4 visible rows the largest top is 6; a list that fits stays at 0.
    int maxTop = std::max(0, s.model.Count() - VisibleRows(hwnd, s));
    s.top = std::clamp(s.top, 0, maxTop);
}

// Scrolls as little as possible: with top 0 and 4 rows, index 5 gives top 2, which puts the item
// in the last row. A negative index, meaning no selection, scrolls nothing.
void EnsureVisible(HWND hwnd, ListBoxState& s, int index) {
    if (index < 0) return;
    int rows = VisibleRows(hwnd, s);
    if (index < s.top) s.top = index;
    else if (index >= s.top + rows) s.top = index - rows + 1;
    ClampTop(hwnd, s);
}

void DrawItem(HWND hwnd, HDC hdc, ListBoxState& s, int index, RECT r) {
    bool selected = index == s.model.current;
    bool focused = selected && HasFocus(hwnd);
    // An owner-drawn item is left wholly to the parent, including its highlight and focus mark.
    // SendMessageW returns only after the parent has drawn, so the structure may live on the
    // stack.
    if (IsOwnerDrawn(hwnd)) {
        DRAWITEMSTRUCT d{};
        d.CtlType = ODT_LISTBOX;
        d.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
        d.itemID = static_cast<UINT>(index);
        d.itemAction = ODA_DRAWENTIRE;
        d.itemState = (selected ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0) | (IsEnabled(hwnd) ? 0 : ODS_DISABLED);
        d.hwndItem = hwnd;
        d.hDC = hdc;
        d.rcItem = r;
        d.itemData = s.model.items[static_cast<std::size_t>(index)].data;
        SendMessageW(GetParent(hwnd), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
        return;
    }
    if (selected) {
        FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        SetTextColor(hdc, GetSysColor(IsEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    }
    RECT t = r;
    t.left += 2;
    // DT_NOPREFIX shows an ampersand in the text as it is instead of underlining the next
    // character.
    DrawTextW(hdc, s.model.items[static_cast<std::size_t>(index)].text.c_str(), -1, &t,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
    if (focused) DrawFocusRect(hdc, &r);
}

// Only a picture of a scroll bar, in the strip that Inside leaves free; ClickScrollBar must use
// the same geometry to react to it.
void DrawScrollBar(HWND hwnd, HDC hdc, const ListBoxState& s) {
    RECT in = Inside(hwnd);
    int w = GetSystemMetrics(SM_CXVSCROLL);
    RECT bar{in.right, in.top, in.right + w, in.bottom};
    FillRect(hdc, &bar, GetSysColorBrush(COLOR_SCROLLBAR));
    RECT up{bar.left, bar.top, bar.right, bar.top + w}, down{bar.left, bar.bottom - w, bar.right, bar.bottom};
    int rows = VisibleRows(hwnd, s), count = s.model.Count();
    UINT inactive = count > rows ? 0 : DFCS_INACTIVE;
    DrawScrollArrow(hdc, up, DFCS_SCROLLUP, false, inactive != 0);
    DrawScrollArrow(hdc, down, DFCS_SCROLLDOWN, false, inactive != 0);
    if (count > rows) {
        int track = (down.top - up.bottom);
        // The thumb takes the visible share of the track, at least 8 pixels. A track of 100 with 4
        // of 10 rows visible gives 40; top 3 of at most 6 then puts it 30 below the upper arrow.
        int thumb = std::max(8, track * rows / count);
        int pos = up.bottom + (track - thumb) * s.top / std::max(1, count - rows);
        RECT t{bar.left, pos, bar.right, pos + thumb};
        DrawFrameControl(hdc, &t, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
}

void Paint(HWND hwnd, ListBoxState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(hwnd));
    HBRUSH back = ParentColours(hwnd, hdc, WM_CTLCOLORLISTBOX);
    FillRect(hdc, &client, back);
    DWORD ex = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    if (ex & WS_EX_CLIENTEDGE) { RECT e = client; DrawEdge(hdc, &e, EDGE_SUNKEN, BF_RECT); }
    else if (Style(hwnd) & WS_BORDER) FrameRect(hdc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
    RECT in = Inside(hwnd);
    SetBkMode(hdc, TRANSPARENT);
    // The saved state is restored before the scroll bar is drawn, because the bar lies outside
    // this clip. It also undoes what a parent changed in the DC while drawing items.
    int save = SaveDC(hdc);
    IntersectClipRect(hdc, in.left, in.top, in.right, in.bottom);
    for (int i = s.top; i < s.model.Count(); ++i) {
        int y = in.top + (i - s.top) * s.itemHeight;
        // The last row may start inside and end outside; it is drawn and the clip cuts it.
        if (y >= in.bottom) break;
        DrawItem(hwnd, hdc, s, i, RECT{in.left, y, in.right, y + s.itemHeight});
    }
    RestoreDC(hdc, save);
    if (Style(hwnd) & WS_VSCROLL) DrawScrollBar(hwnd, hdc, s);
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

// Clamping lets the keyboard pass a plain sum: with 10 items, page down from 8 by 4 rows asks for
// 12 and selects 9.
void Select(HWND hwnd, ListBoxState& s, int index, bool notify) {
    index = std::clamp(index, 0, s.model.Count() - 1);
    if (s.model.Count() == 0) return;
    // Compared before the assignment, so a drag that stays on one item sends a single
    // LBN_SELCHANGE. The new index is stored before the parent is told, so a handler that asks for
    // it gets the new one.
    bool changed = index != s.model.current;
    s.model.current = index;
    EnsureVisible(hwnd, s, index);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (changed && notify && (Style(hwnd) & LBS_NOTIFY)) NotifyParent(hwnd, LBN_SELCHANGE);
}

// There is no test against the bottom edge: while the mouse is captured, a point below the box
// gives a later item, and Select scrolls to it. A point above or beside the rows gives -1.
int IndexAt(HWND hwnd, const ListBoxState& s, POINT pt) {
    RECT in = Inside(hwnd);
    if (pt.x < in.left || pt.x >= in.right || pt.y < in.top) return -1;
    int i = s.top + (pt.y - in.top) / std::max(1, s.itemHeight);
    return i < s.model.Count() ? i : -1;
}

// An arrow moves one row. Elsewhere the middle of the bar decides, not the thumb: the upper half
// pages up, the lower half down. The selection stays as it is.
void ClickScrollBar(HWND hwnd, ListBoxState& s, POINT pt) {
    RECT in = Inside(hwnd);
    int w = GetSystemMetrics(SM_CXVSCROLL);
    if (pt.y < in.top + w) s.top--;
    else if (pt.y >= in.bottom - w) s.top++;
    else s.top += pt.y < (in.top + in.bottom) / 2 ? -VisibleRows(hwnd, s) : VisibleRows(hwnd, s);
    ClampTop(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void MeasureItems(HWND hwnd, ListBoxState& s) {
    s.itemHeight = ControlFontHeight(hwnd) + 2;
    if (!IsOwnerDrawn(hwnd)) return;
    // The font-based height is filled in first, so a parent that doesn't answer WM_MEASUREITEM
    // leaves a usable value.
    MEASUREITEMSTRUCT m{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, 0, static_cast<UINT>(s.itemHeight), 0};
    HWND parent = GetParent(hwnd);
    if (parent != nullptr) SendMessageW(parent, WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    if (m.itemHeight > 0) s.itemHeight = static_cast<int>(m.itemHeight);
}

// Messages after which no repaint is asked for. If one of them invalidated the window while a
// parent's WM_DRAWITEM handler used it, each paint would cause the next without end.
bool IsListQuery(UINT message) {
    switch (message) {
    case LB_GETCOUNT: case LB_GETCURSEL: case LB_GETTEXT: case LB_GETTEXTLEN: case LB_GETITEMDATA:
    case LB_GETTOPINDEX: case LB_GETITEMHEIGHT: case LB_FINDSTRINGEXACT: case LB_GETITEMRECT: return true;
    default: return false;
    }
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ListBoxState* s = StateOf<ListBoxState>(hwnd);
    // Messages that come before WM_NCCREATE or after WM_NCDESTROY find no state and get the
    // default handling.
    if (s == nullptr && message != WM_NCCREATE) return DefWindowProcW(hwnd, message, wParam, lParam);
    LRESULT handled = 0;
    if (s != nullptr && HandleListMessage(s->model, (Style(hwnd) & LBS_SORT) != 0, message, wParam, lParam, kListBoxMessages, &handled)) {
        // A selection set by message scrolls into view but sends no LBN_SELCHANGE; only Select
        // does that.
        if (message == LB_SETCURSEL) EnsureVisible(hwnd, *s, s->model.current);
        // Deleting or clearing items can leave top beyond the new end.
        ClampTop(hwnd, *s);
        // Reading the list (as an owner-drawn item does while it is painted) changes nothing on screen.
        if (!IsListQuery(message)) InvalidateRect(hwnd, nullptr, TRUE);
        return handled;
    }
    switch (message) {
    case WM_NCCREATE: CreateState<ListBoxState>(hwnd); return TRUE;
    case WM_CREATE: MeasureItems(hwnd, *s); return 0;
    case WM_NCDESTROY: ForgetControlFont(hwnd); DeleteState<ListBoxState>(hwnd); return 0;
    // Paint fills the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_SETFONT:
        SetControlFont(hwnd, reinterpret_cast<HFONT>(wParam));
        // An owner-drawn list keeps the height its parent gave at creation, whatever the font.
        if (!IsOwnerDrawn(hwnd)) MeasureItems(hwnd, *s);
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(ControlFont(hwnd));
    // Without this a dialog would take the arrow keys to move the focus between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, TRUE);
        if (message == WM_KILLFOCUS) OnDropListFocusLost(hwnd);
        if (Style(hwnd) & LBS_NOTIFY) NotifyParent(hwnd, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_ENABLE: case WM_SIZE: ClampTop(hwnd, *s); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN: {
        if (!HasFocus(hwnd)) SetFocus(hwnd);
        POINT pt = PointOf(lParam);
        RECT in = Inside(hwnd);
        // Returning before the capture is set keeps a drag that began on the bar from selecting
        // items.
        if ((Style(hwnd) & WS_VSCROLL) && pt.x >= in.right) { ClickScrollBar(hwnd, *s, pt); return 0; }
        int i = IndexAt(hwnd, *s, pt);
        if (i >= 0) Select(hwnd, *s, i, true);
        s->tracking = true;
        // With the capture, moves and the release still arrive when the mouse has left the window.
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->tracking) { int i = IndexAt(hwnd, *s, PointOf(lParam)); if (i >= 0) Select(hwnd, *s, i, true); }
        return 0;
    case WM_LBUTTONUP:
        if (s->tracking) {
            s->tracking = false;
            if (GetCapture() == hwnd) ReleaseCapture();
            OnDropListRelease(hwnd);
        }
        return 0;
    case WM_LBUTTONDBLCLK:
        // The second press of a double click comes as this message instead of WM_LBUTTONDOWN, so
        // it starts no tracking.
        if (IndexAt(hwnd, *s, PointOf(lParam)) >= 0 && (Style(hwnd) & LBS_NOTIFY)) NotifyParent(hwnd, LBN_DBLCLK);
        return 0;
    case WM_MOUSEWHEEL: {
        int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        // Turning the wheel away from the user gives a positive count and scrolls up, three rows a
        // notch.
        s->top -= notches * 3;
        ClampTop(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case WM_KEYDOWN: {
        int cur = s->model.current, rows = VisibleRows(hwnd, *s);
        switch (wParam) {
        // With nothing selected cur is -1: Up and Down then both select item 0.
        case VK_UP: Select(hwnd, *s, cur < 0 ? 0 : cur - 1, true); break;
        case VK_DOWN: Select(hwnd, *s, cur + 1, true); break;
        case VK_PRIOR: Select(hwnd, *s, cur - rows, true); break;
        case VK_NEXT: Select(hwnd, *s, cur + rows, true); break;
        case VK_HOME: Select(hwnd, *s, 0, true); break;
        case VK_END: Select(hwnd, *s, s->model.Count() - 1, true); break;
        default:
            // Enter and Escape in a dropped combo list belong to its pop-up.
            if (wParam == VK_RETURN || wParam == VK_ESCAPE) SendMessageW(GetParent(hwnd), WM_KEYDOWN, wParam, lParam);
            break;
        }
        return 0;
    }
    case LB_GETTOPINDEX: return s->top;
    case LB_SETTOPINDEX: s->top = static_cast<int>(wParam); ClampTop(hwnd, *s); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    // All rows share one height, so the index in wParam is ignored.
    case LB_SETITEMHEIGHT: s->itemHeight = std::max(1, static_cast<int>(LOWORD(static_cast<std::uintptr_t>(lParam)))); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case LB_GETITEMHEIGHT: return s->itemHeight;
    case LB_GETITEMRECT: {
        RECT in = Inside(hwnd);
        int i = static_cast<int>(wParam);
        if (i < 0 || i >= s->model.Count() || lParam == 0) return LB_ERR;
        // A row scrolled out of view still gets a rectangle: index 3 with top 5, height 16 and an
        // inner top of 2 starts at -30.
        int y = in.top + (i - s->top) * s->itemHeight;
        *reinterpret_cast<RECT*>(lParam) = RECT{in.left, y, in.right, y + s->itemHeight};
        return 1;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

namespace qctl {
// CS_DBLCLKS is needed for the window to get WM_LBUTTONDBLCLK at all.
void RegisterListBoxClass() { RegisterControlClass(WC_LISTBOXW, ListBoxProc, CS_DBLCLKS, nullptr); }
}  // namespace qctl
