// The static control: left, centred or right text with '&' mnemonics, system
// icons, bitmaps, etched lines and frames, black, grey and white rectangles,
// and empty statics that the program draws on. Without SS_NOTIFY a static
// lets mouse input through to its parent, as a label does.
#include "platform/controls/controls_internal.h"

using namespace qctl;

namespace {

// Paints a label, icon, bitmap, line, frame or rectangle as the window style asks. StaticProc
// keeps the image handles in StaticState, while the text stays with the window and the font is
// kept by the shared control helpers. A change of text, image, style or enabled state invalidates
// the window, and Paint then chooses the drawing by Type. The handles are borrowed: setting an
// image returns the previous one, and destroying the control does not delete them.
struct StaticState {
    HICON icon = nullptr;
    HBITMAP bitmap = nullptr;
};

// The type is a number within the style, not a set of flags, so it has to be masked out and
// compared as a whole.
DWORD Type(HWND hwnd) { return Style(hwnd) & SS_TYPEMASK; }

// Icon statics of a template name their icon: "IDI_EXCLAMATION" and the like.
HICON IconFromName(const std::wstring& name) {
    if (name == L"IDI_EXCLAMATION" || name == L"IDI_WARNING") return LoadIconW(nullptr, IDI_EXCLAMATION);
    if (name == L"IDI_QUESTION") return LoadIconW(nullptr, IDI_QUESTION);
    if (name == L"IDI_ASTERISK" || name == L"IDI_INFORMATION") return LoadIconW(nullptr, IDI_ASTERISK);
    if (name == L"IDI_HAND" || name == L"IDI_ERROR") return LoadIconW(nullptr, IDI_HAND);
    if (name == L"IDI_APPLICATION") return LoadIconW(nullptr, IDI_APPLICATION);
    // An icon static without a name stays blank until an icon is set.
    if (name.empty()) return nullptr;
    return LoadIconW(nullptr, name.c_str());
}

// Relies on Paint having selected the font and obtained the parent's colours in this device
// context.
void PaintText(HWND hwnd, HDC hdc, const RECT& r) {
    std::wstring text = WindowText(hwnd);
    if (text.empty()) return;
    DWORD t = Type(hwnd);
    UINT flags = t == SS_CENTER ? DT_CENTER : t == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    // Simple and no-wrap texts stay on one line; the other kinds break at words and expand tabs.
    if (t == SS_SIMPLE || t == SS_LEFTNOWORDWRAP) flags |= DT_SINGLELINE;
    else flags |= DT_WORDBREAK | DT_EXPANDTABS;
    // DT_VCENTER works with single-line text alone, so centring has to give up word wrap.
    if (Style(hwnd) & SS_CENTERIMAGE) flags = (flags & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (Style(hwnd) & SS_NOPREFIX) flags |= DT_NOPREFIX;
    if (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_RTLREADING) flags |= DT_RTLREADING;
    SetBkMode(hdc, TRANSPARENT);
    RECT box = r;
    // Comes after the parent was asked for colours, so grey replaces a text colour set there.
    if (!IsEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(hdc, text.c_str(), -1, &box, flags);
}

void Paint(HWND hwnd, StaticState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(hwnd));
    DWORD t = Type(hwnd);
    switch (t) {
    case SS_BLACKRECT: FillRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case SS_GRAYRECT: FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITERECT: FillRect(hdc, &r, GetSysColorBrush(COLOR_WINDOW)); break;
    case SS_BLACKFRAME: FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    // A line is thinner than its control: the rest of it shows the parent's
    // colour, not what was drawn there before (a page's texts just hidden).
    case SS_ETCHEDHORZ: case SS_ETCHEDVERT: {
        FillRect(hdc, &r, ParentColours(hwnd, hdc, WM_CTLCOLORSTATIC));
        RECT e = r;
        DrawEdge(hdc, &e, EDGE_ETCHED, t == SS_ETCHEDHORZ ? BF_TOP : BF_LEFT);
        break;
    }
    // Just the edge is drawn, and what lies inside the frame is left as it was.
    case SS_ETCHEDFRAME: { RECT e = r; DrawEdge(hdc, &e, EDGE_ETCHED, BF_RECT); break; }
    case SS_OWNERDRAW: {
        // The parent draws during this SendMessageW call, with the control's font already
        // selected. It must be finished before EndPaint releases the device context.
        DRAWITEMSTRUCT d{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, ODA_DRAWENTIRE,
                         IsEnabled(hwnd) ? 0u : static_cast<UINT>(ODS_DISABLED), hwnd, hdc, r, 0};
        SendMessageW(GetParent(hwnd), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
        break;
    }
    default: {
        HBRUSH back = ParentColours(hwnd, hdc, WM_CTLCOLORSTATIC);
        FillRect(hdc, &r, back);
        if (t == SS_ICON) {
            // Loaded at the first paint that needs it and then kept. An icon set by message is
            // already present here and takes precedence over the name in the text.
            if (s.icon == nullptr) s.icon = IconFromName(WindowText(hwnd));
            if (s.icon != nullptr) DrawIcon(hdc, 0, 0, s.icon);
        } else if (t == SS_BITMAP) {
            if (s.bitmap != nullptr) {
                HDC mem = CreateCompatibleDC(hdc);
                HGDIOBJ old = SelectObject(mem, s.bitmap);
                BITMAP bm{};
                GetObjectW(s.bitmap, sizeof bm, &bm);
                // Copied at its own size from the top left corner, without scaling; the window
                // clips what does not fit.
                BitBlt(hdc, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
                // The bitmap must be out of the memory context before that is deleted, so that its
                // owner can use or delete it.
                SelectObject(mem, old);
                DeleteDC(mem);
            }
        } else {
            PaintText(hwnd, hdc, r);
        }
        break;
    }
    }
    // Drawn last, over the outer pixels of whichever type was painted.
    if (Style(hwnd) & SS_SUNKEN) { RECT e = r; DrawEdge(hdc, &e, BDR_SUNKENOUTER, BF_RECT); }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    StaticState* s = StateOf<StaticState>(hwnd);
    if (s == nullptr && message != WM_NCCREATE) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE: CreateState<StaticState>(hwnd); return TRUE;
    // The font is recorded outside StaticState, so it needs its own clean-up.
    case WM_NCDESTROY: ForgetControlFont(hwnd); DeleteState<StaticState>(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_SETFONT: SetControlFont(hwnd, reinterpret_cast<HFONT>(wParam)); if (lParam) InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(ControlFont(hwnd));
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETTEXT: case WM_ENABLE: case WM_STYLECHANGED: {
        // DefWindowProcW stores the new text, which Paint reads later. The other two messages need
        // just the repaint.
        LRESULT r = message == WM_SETTEXT ? DefWindowProcW(hwnd, message, wParam, lParam) : 0;
        // The text of an icon static is the icon's name, so the cached icon is dropped and the
        // next paint loads the new one. This also drops an icon that was set by message.
        if (message == WM_SETTEXT && Type(hwnd) == SS_ICON) s->icon = nullptr;
        InvalidateRect(hwnd, nullptr, TRUE);
        return message == WM_SETTEXT ? r : 0;
    }
    case STM_SETICON: {
        HICON old = s->icon;
        s->icon = reinterpret_cast<HICON>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON: return reinterpret_cast<LRESULT>(s->icon);
    case STM_SETIMAGE: {
        LRESULT old = 0;
        // The image kind selects the slot: anything other than IMAGE_BITMAP counts as an icon.
        // Both slots can be filled, and the style decides which is painted.
        if (wParam == IMAGE_BITMAP) { old = reinterpret_cast<LRESULT>(s->bitmap); s->bitmap = reinterpret_cast<HBITMAP>(lParam); }
        else { old = reinterpret_cast<LRESULT>(s->icon); s->icon = reinterpret_cast<HICON>(lParam); }
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case STM_GETIMAGE:
        return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(s->bitmap) : reinterpret_cast<LRESULT>(s->icon);
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
        if (Style(hwnd) & SS_NOTIFY) {
            // The click is reported on release, without checking that the press began here.
            if (message == WM_LBUTTONUP) NotifyParent(hwnd, STN_CLICKED);
            if (message == WM_LBUTTONDBLCLK) NotifyParent(hwnd, STN_DBLCLK);
            return 0;
        }
        return ForwardMouseThrough(hwnd, message, wParam, lParam);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

namespace qctl {
void RegisterStaticClass() { RegisterControlClass(WC_STATICW, StaticProc, 0, nullptr); }
}  // namespace qctl
