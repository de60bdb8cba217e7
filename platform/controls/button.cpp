// The button control: push and default push buttons, check boxes, radio
// buttons, group boxes, push-like check boxes and owner-drawn buttons. The
// owner-draw type may be set at run time by changing the style.
#include "platform/controls/controls_internal.h"
#include "platform/dialogs/dialogs.h"

using namespace qctl;

namespace {

// One per button window, created at WM_NCCREATE and deleted at WM_NCDESTROY. The type is not kept
// here but read from the style each time, so a changed style takes effect at the next message or
// paint.
struct ButtonState {
    WPARAM check = BST_UNCHECKED;
    bool pushed = false;     // the mouse or the space bar holds it down
    bool tracking = false;   // the left button went down on it
};

DWORD Type(HWND hwnd) { return Style(hwnd) & BS_TYPEMASK; }
bool IsCheckType(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadioType(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }
bool IsPushType(DWORD t) { return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON; }

// Draws the caption in r with the font already selected into hdc. An empty caption draws nothing.
void DrawLabel(HDC hdc, HWND hwnd, RECT r, UINT align, bool wrap) {
    std::wstring text = WindowText(hwnd);
    if (text.empty()) return;
    SetBkMode(hdc, TRANSPARENT);
    UINT flags = align | (wrap ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
    if (wrap) {
        // DT_VCENTER works for single lines only, so wrapped text is measured first and moved down
        // by half the spare height: 26 pixels of text in a box of 40 start 7 down. Text taller
        // than the box starts at its top, so that the first line stays visible.
        RECT measure = r;
        int h = DrawTextW(hdc, text.c_str(), -1, &measure, flags | DT_CALCRECT);
        int top = r.top + ((r.bottom - r.top) - h) / 2;
        r.top = top > r.top ? top : r.top;
    }
    if (!IsEnabled(hwnd)) {
        // Disabled text is drawn twice for an engraved look: a light copy one pixel right and
        // down, then the grey one over it. The order matters, since the light copy would otherwise
        // cover the grey.
        COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
        RECT shadow = r;
        OffsetRect(&shadow, 1, 1);
        DrawTextW(hdc, text.c_str(), -1, &shadow, flags);
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextW(hdc, text.c_str(), -1, &r, flags);
        SetTextColor(hdc, old);
        return;
    }
    DrawTextW(hdc, text.c_str(), -1, &r, flags);
}

// The focus rectangle around a label drawn at r.
void FocusAroundLabel(HDC hdc, HWND hwnd, RECT r, UINT align, bool wrap) {
    std::wstring text = WindowText(hwnd);
    if (text.empty()) return;
    RECT m = r;
    DrawTextW(hdc, text.c_str(), -1, &m, DT_CALCRECT | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    int w = m.right - m.left, h = m.bottom - m.top;
    // The measured rectangle gives only the size, so the position is worked out again from the
    // alignment: a centred label 40 wide in 100 starts 30 from the left.
    int left = align == DT_CENTER ? r.left + (r.right - r.left - w) / 2 : align == DT_RIGHT ? r.right - w : r.left;
    int top = r.top + (r.bottom - r.top - h) / 2;
    RECT f{left - 1, top, left + w + 1, top + h};
    DrawFocusRect(hdc, &f);
}

// The parent does the drawing, inside this WM_DRAWITEM call, on the device context of the current
// paint. The action is ODA_DRAWENTIRE even when only the focus or the pressed state changed, so
// the parent must redraw the whole button. Without a parent nothing is drawn.
void PaintOwnerDrawn(HWND hwnd, HDC hdc, const ButtonState& s) {
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_BUTTON;
    d.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    d.itemAction = ODA_DRAWENTIRE;
    if (s.pushed) d.itemState |= ODS_SELECTED;
    if (HasFocus(hwnd)) d.itemState |= ODS_FOCUS;
    if (!IsEnabled(hwnd)) d.itemState |= ODS_DISABLED;
    d.hwndItem = hwnd;
    d.hDC = hdc;
    GetClientRect(hwnd, &d.rcItem);
    HWND parent = GetParent(hwnd);
    if (parent != nullptr) SendMessageW(parent, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

// Draws push buttons and also push-like check boxes and radio buttons, for which checkedLook keeps
// the face down while they are checked.
void PaintPush(HWND hwnd, HDC hdc, const ButtonState& s, bool checkedLook) {
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH back = ParentColours(hwnd, hdc, WM_CTLCOLORBTN);
    FillRect(hdc, &r, back);
    bool isDefault = Type(hwnd) == BS_DEFPUSHBUTTON;
    if (isDefault) {
        FrameRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // The black frame of a default button takes one pixel on each side; face, label and focus
        // rectangle all follow the smaller r.
        InflateRect(&r, -1, -1);
    }
    RECT face = r;
    UINT state = DFCS_BUTTONPUSH | (s.pushed || checkedLook ? DFCS_PUSHED : 0);
    DrawFrameControl(hdc, &face, DFC_BUTTON, state);
    RECT text = r;
    InflateRect(&text, -3, -2);
    // The label moves with the face, so that it seems to go down too.
    if (s.pushed || checkedLook) OffsetRect(&text, 1, 1);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    DrawLabel(hdc, hwnd, text, DT_CENTER, (Style(hwnd) & BS_MULTILINE) != 0);
    if (HasFocus(hwnd)) {
        RECT f = r;
        InflateRect(&f, -3, -3);
        DrawFocusRect(hdc, &f);
    }
}

void PaintCheckOrRadio(HWND hwnd, HDC hdc, const ButtonState& s, bool radio) {
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH back = ParentColours(hwnd, hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &r, back);
    const int box = 13;
    bool multi = (Style(hwnd) & BS_MULTILINE) != 0;
    bool leftText = (Style(hwnd) & BS_LEFTTEXT) != 0;
    // The box is centred on a single line: in a height of 23 it starts (23 - 13) / 2 = 5 down.
    // With several lines it stays beside the first one.
    int top = multi ? r.top + 1 : r.top + (r.bottom - r.top - box) / 2;
    RECT b{leftText ? r.right - box : r.left, top, 0, top + box};
    b.right = b.left + box;
    // Any state but unchecked shows the mark, the third state included.
    UINT state = (radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | (s.check != BST_UNCHECKED ? DFCS_CHECKED : 0) |
                 (s.pushed ? DFCS_PUSHED : 0) | (IsEnabled(hwnd) ? 0 : DFCS_INACTIVE);
    DrawFrameControl(hdc, &b, DFC_BUTTON, state);
    RECT text = r;
    // The label gives up 17 pixels on the box's side: 13 for the box and 4 of space.
    if (leftText) text.right -= box + 4; else text.left += box + 4;
    DrawLabel(hdc, hwnd, text, (Style(hwnd) & BS_RIGHT) == BS_RIGHT ? DT_RIGHT : DT_LEFT, multi);
    if (HasFocus(hwnd)) FocusAroundLabel(hdc, hwnd, text, DT_LEFT, multi);
}

void PaintGroupBox(HWND hwnd, HDC hdc) {
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH back = ParentColours(hwnd, hdc, WM_CTLCOLORSTATIC);
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    RECT frame = r;
    // The frame starts half a text line down, so that its top edge runs through the middle of the
    // caption: with a text height of 16, 8 pixels down.
    frame.top += tm.tmHeight / 2;
    DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
    std::wstring text = WindowText(hwnd);
    if (text.empty()) return;
    RECT label{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
    RECT m = label;
    DrawTextW(hdc, text.c_str(), -1, &m, DT_CALCRECT | DT_SINGLELINE);
    // Wipes the edge behind the caption, with 2 pixels to spare at each end, so it must come after
    // DrawEdge and before the label. The rest of the inside is not filled.
    RECT gap{label.left - 2, label.top, label.left + (m.right - m.left) + 2, label.bottom};
    FillRect(hdc, &gap, back);
    DrawLabel(hdc, hwnd, label, DT_LEFT, false);
}

void Paint(HWND hwnd, ButtonState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(hwnd));
    DWORD t = Type(hwnd);
    // The order of the tests matters: a push-like check box or radio button must be caught before
    // the plain cases, which would draw it with a box. Whatever type is left is drawn as a push
    // button.
    if (t == BS_OWNERDRAW) PaintOwnerDrawn(hwnd, hdc, s);
    else if (t == BS_GROUPBOX) PaintGroupBox(hwnd, hdc);
    else if ((Style(hwnd) & BS_PUSHLIKE) && (IsCheckType(t) || IsRadioType(t))) PaintPush(hwnd, hdc, s, s.check != BST_UNCHECKED);
    else if (IsCheckType(t)) PaintCheckOrRadio(hwnd, hdc, s, false);
    else if (IsRadioType(t)) PaintCheckOrRadio(hwnd, hdc, s, true);
    else PaintPush(hwnd, hdc, s, false);
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

// An automatic radio button unchecks the others of its group.
void CheckAutoRadio(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
    if (parent == nullptr) return;
    // The group is walked as a ring, starting after hwnd and ending when it comes round to it
    // again or no item is found. Only automatic radio buttons are cleared; others in the group
    // keep their state. BM_SETCHECK sends no BN_CLICKED, so the parent hears only of the button
    // clicked.
    for (HWND other = GetNextDlgGroupItem(parent, hwnd, FALSE); other != nullptr && other != hwnd;
         other = GetNextDlgGroupItem(parent, other, FALSE)) {
        if ((Style(other) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// The common end of a mouse click, the space bar and BM_CLICK. The automatic types change their
// check before BN_CLICKED goes out, so the parent's handler already reads the new state; the other
// types leave the check to the parent.
void Click(HWND hwnd) {
    ButtonState* s = StateOf<ButtonState>(hwnd);
    DWORD t = Type(hwnd);
    // An indeterminate box becomes checked here, as only BST_CHECKED leads to unchecked. The
    // three-state type below goes round 0, 1, 2, 0.
    if (t == BS_AUTOCHECKBOX) SendMessageW(hwnd, BM_SETCHECK, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    else if (t == BS_AUTO3STATE) SendMessageW(hwnd, BM_SETCHECK, (s->check + 1) % 3, 0);
    else if (t == BS_AUTORADIOBUTTON) CheckAutoRadio(hwnd);
    NotifyParent(hwnd, BN_CLICKED);
}

void SetPushed(HWND hwnd, ButtonState* s, bool pushed) {
    // A mouse move during a press comes here each time; without this test each would repaint the
    // button.
    if (s->pushed == pushed) return;
    s->pushed = pushed;
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT CALLBACK_ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ButtonState* s = StateOf<ButtonState>(hwnd);
    // Messages may arrive before WM_NCCREATE has made the state; they get the default handling,
    // and the cases below may rely on s.
    if (s == nullptr && message != WM_NCCREATE) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (IsMouseButtonMessage(message) && message != WM_MOUSEMOVE && Type(hwnd) == BS_GROUPBOX)
        return ForwardMouseThrough(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE: CreateState<ButtonState>(hwnd); return TRUE;
    case WM_NCDESTROY: ForgetControlFont(hwnd); DeleteState<ButtonState>(hwnd); return 0;
    // Claims the background is done, so that it is not erased before each paint and the button
    // does not flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_SETFONT: SetControlFont(hwnd, reinterpret_cast<HFONT>(wParam)); if (lParam) InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(ControlFont(hwnd));
    case WM_GETDLGCODE: {
        DWORD t = Type(hwnd);
        if (t == BS_GROUPBOX) return DLGC_STATIC;
        if (IsRadioType(t)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (t == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (t == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    }
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE: case WM_SETFOCUS: case WM_KILLFOCUS: case WM_STYLECHANGED:
        // Losing the focus calls off a press: the later button release finds tracking false and
        // does not click.
        if (message == WM_KILLFOCUS) { s->tracking = false; SetPushed(hwnd, s, false); }
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
        if (Type(hwnd) == BS_GROUPBOX) return 0;
        // With the capture, the moves and the release reach the button even when the pointer has
        // left it.
        SetCapture(hwnd);
        if (!HasFocus(hwnd)) SetFocus(hwnd);
        s->tracking = true;
        SetPushed(hwnd, s, true);
        return 0;
    case WM_MOUSEMOVE:
        // While the press lasts, the button rises when the pointer leaves it and goes down again
        // when it returns.
        if (s->tracking) {
            RECT r;
            GetClientRect(hwnd, &r);
            SetPushed(hwnd, s, PtInRect(&r, PointOf(lParam)) != 0);
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!s->tracking) return 0;
        s->tracking = false;
        // Read before SetPushed clears it: pushed still says whether the pointer was last over the
        // button, and a release outside cancels the click.
        bool inside = s->pushed;
        SetPushed(hwnd, s, false);
        if (GetCapture() == hwnd) ReleaseCapture();
        // Last, because the parent's handler may do anything, even destroy the button; s is not
        // used afterwards.
        if (inside) Click(hwnd);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && Type(hwnd) != BS_GROUPBOX) SetPushed(hwnd, s, true);
        return 0;
    case WM_KEYUP:
        // Only a space bar that went down on this button clicks; one pressed elsewhere finds
        // pushed false.
        if (wParam == VK_SPACE && s->pushed) { SetPushed(hwnd, s, false); Click(hwnd); }
        return 0;
    case WM_CHAR: return 0;
    case BM_CLICK:
        // A click by message shows no pressed state, and a disabled button ignores it.
        if (!IsEnabled(hwnd)) return 0;
        Click(hwnd);
        return 0;
    case BM_GETCHECK: return static_cast<LRESULT>(s->check);
    case BM_SETCHECK:
        if (s->check != wParam) { s->check = wParam; InvalidateRect(hwnd, nullptr, TRUE); }
        return 0;
    case BM_GETSTATE:
        // The flags share one number with the check state: checked, pushed and focused gives 1 | 4
        // | 8 = 13.
        return static_cast<LRESULT>(s->check | (s->pushed ? BST_PUSHED : 0) | (HasFocus(hwnd) ? BST_FOCUS : 0));
    case BM_SETSTATE: SetPushed(hwnd, s, wParam != 0); return 0;
    case BM_SETSTYLE:
        // Replaces the type bits alone; the other style bits, such as BS_MULTILINE, stay.
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((Style(hwnd) & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

namespace qctl {
// With CS_DBLCLKS the second of two quick presses comes as WM_LBUTTONDBLCLK, which the procedure
// treats as another press.
void RegisterButtonClass() {
    RegisterControlClass(WC_BUTTONW, CALLBACK_ButtonProc, CS_DBLCLKS, GetSysColorBrush(COLOR_BTNFACE));
}
}  // namespace qctl
