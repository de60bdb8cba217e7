// Class registration, fonts, colours and notifications shared by the controls.
#include "platform/controls/controls_internal.h"

#include <algorithm>
#include <cwctype>
#include <map>

namespace qctl {

namespace {
// The map is a local static, so it is built on the first call and is ready however early a control
// asks. It holds font handles by window and does not own them, so nothing here deletes a font.
std::map<HWND, HFONT>& Fonts() {
    static std::map<HWND, HFONT> fonts;
    return fonts;
}
}  // namespace

void RegisterControlClass(LPCWSTR name, WNDPROC proc, UINT style, HBRUSH background) {
    WNDCLASSW wc{};
    // The first registration of a name stands. A repeated call returns here, even when it brings
    // another proc or style.
    if (GetClassInfoW(nullptr, name, &wc)) return;
    wc.style = style;
    wc.lpfnWndProc = proc;
    // Room for the one pointer that CreateState stores at offset 0 and StateOf reads back.
    wc.cbWndExtra = sizeof(void*);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

HFONT ControlFont(HWND hwnd) {
    auto it = Fonts().find(hwnd);
    // A window with no entry and one whose entry is null both get the stock font, so setting a
    // null font returns a control to the default.
    if (it != Fonts().end() && it->second != nullptr) return it->second;
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int ControlFontHeight(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    // The metrics are those of the font selected in the DC, so the control's font goes in first
    // and the old one goes back before the DC is released.
    HGDIOBJ old = SelectObject(hdc, ControlFont(hwnd));
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return static_cast<int>(tm.tmHeight);
}

void SetControlFont(HWND hwnd, HFONT font) { Fonts()[hwnd] = font; }
// Called while a window is being destroyed. A kept entry would pass its font to a later window
// that is given the same handle.
void ForgetControlFont(HWND hwnd) { Fonts().erase(hwnd); }

HBRUSH ParentColours(HWND hwnd, HDC hdc, UINT message) {
    HWND parent = GetParent(hwnd);
    LRESULT r = 0;
    if (parent != nullptr)
        r = SendMessageW(parent, message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd));
    else
        r = DefWindowProcW(hwnd, message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd));
    // A zero reply means the parent supplied no brush, so the default colours are taken instead.
    if (r == 0) r = DefWindowProcW(hwnd, message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd));
    return reinterpret_cast<HBRUSH>(r);
}

void NotifyParent(HWND hwnd, WORD code) {
    HWND parent = GetParent(hwnd);
    if (parent == nullptr) return;
    // The id travels in the low word and the code in the high word: id 5 with EN_CHANGE (0x0300)
    // gives 0x03000005. The parent's handler runs before this returns, so callers bring their own
    // state up to date first.
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), code),
                 reinterpret_cast<LPARAM>(hwnd));
}

LRESULT NotifyParentHeader(HWND hwnd, NMHDR* header, UINT code) {
    header->hwndFrom = hwnd;
    header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    header->code = code;
    HWND parent = GetParent(hwnd);
    // A window without a parent reports to its owner. With neither, the answer is 0.
    if (parent == nullptr) parent = GetWindow(hwnd, GW_OWNER);
    if (parent == nullptr) return 0;
    return SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

std::wstring WindowText(HWND hwnd) {
    int n = GetWindowTextLengthW(hwnd);
    // One extra place for the terminator, dropped again by the resize: a 3-character text uses a
    // buffer of 4 and comes back with size 3.
    std::wstring s(static_cast<std::size_t>(n) + 1, L'\0');
    int got = GetWindowTextW(hwnd, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(got < 0 ? 0 : got));
    return s;
}

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
bool HasFocus(HWND hwnd) { return GetFocus() == hwnd; }
bool IsEnabled(HWND hwnd) { return IsWindowEnabled(hwnd) != 0; }

wchar_t MnemonicOf(const std::wstring& text) {
    // Testing i + 1 keeps an empty text from wrapping below zero and leaves a closing '&' without
    // effect. In "Save && E&xit" the doubled sign is skipped as a literal and the result is 'X'.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] == L'&') { ++i; continue; }
        return static_cast<wchar_t>(std::towupper(text[i + 1]));
    }
    return 0;
}

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

LRESULT ForwardMouseThrough(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND parent = GetParent(hwnd);
    if (parent == nullptr) return 0;
    POINT pt = PointOf(lParam);
    MapWindowPoints(hwnd, parent, &pt, 1);
    // GW_HWNDNEXT walks down the Z order, so only siblings beneath hwnd are tried and the topmost
    // match gets the message.
    for (HWND s = GetWindow(hwnd, GW_HWNDNEXT); s != nullptr; s = GetWindow(s, GW_HWNDNEXT)) {
        if (!IsWindowVisible(s)) continue;
        RECT r;
        GetWindowRect(s, &r);
        POINT sp = pt;
        ClientToScreen(parent, &sp);
        if (!PtInRect(&r, sp)) continue;
        // A disabled sibling ends the search, so the message goes to the parent and not to a
        // window lying under the disabled one.
        if (!IsWindowEnabled(s)) break;
        POINT cp = sp;
        ScreenToClient(s, &cp);
        return SendMessageW(s, message, wParam, MAKELPARAM(static_cast<WORD>(cp.x), static_cast<WORD>(cp.y)));
    }
    return SendMessageW(parent, message, wParam, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

void DrawArrowGlyph(HDC hdc, const RECT& r, UINT direction, int size, COLORREF colour) {
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    POINT p[3];
    // With size 4 and centre (10, 10), the upward arrow has its base from (7, 12) to (13, 12) and
    // its tip at (10, 8).
    int h = size / 2;
    switch (direction) {
    case DFCS_SCROLLUP: p[0] = {cx - size + 1, cy + h}; p[1] = {cx + size - 1, cy + h}; p[2] = {cx, cy - h}; break;
    case DFCS_SCROLLDOWN: p[0] = {cx - size + 1, cy - h}; p[1] = {cx + size - 1, cy - h}; p[2] = {cx, cy + h}; break;
    case DFCS_SCROLLLEFT: p[0] = {cx + h, cy - size + 1}; p[1] = {cx + h, cy + size - 1}; p[2] = {cx - h, cy}; break;
    default: p[0] = {cx - h, cy - size + 1}; p[1] = {cx - h, cy + size - 1}; p[2] = {cx + h, cy}; break;
    }
    HBRUSH brush = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ ob = SelectObject(hdc, brush), op = SelectObject(hdc, pen);
    Polygon(hdc, p, 3);
    // Brush and pen must be out of the DC before they are deleted.
    SelectObject(hdc, ob);
    SelectObject(hdc, op);
    DeleteObject(brush);
    DeleteObject(pen);
}

void DrawScrollArrow(HDC hdc, RECT r, UINT direction, bool pushed, bool inactive) {
    DrawFrameControl(hdc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    if (pushed) OffsetRect(&r, 1, 1);
    // A quarter of the shorter side, but at least 2: a 16 by 16 button gets 4, and a 5-pixel one
    // gets 2.
    int size = std::max(2, std::min(r.right - r.left, r.bottom - r.top) / 4);
    if (inactive) {
        RECT shadow = r;
        OffsetRect(&shadow, 1, 1);
        // The light copy is drawn first, one pixel down and right, so the grey arrow covers all
        // but its edge and looks engraved.
        DrawArrowGlyph(hdc, shadow, direction, size, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawArrowGlyph(hdc, r, direction, size, GetSysColor(COLOR_GRAYTEXT));
    } else {
        DrawArrowGlyph(hdc, r, direction, size, GetSysColor(COLOR_BTNTEXT));
    }
}

RECT DrawFieldFrame(HDC hdc, RECT r) {
    // BF_ADJUST shrinks r to the area inside the edge, and that is what the caller gets back.
    DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    return r;
}

}  // namespace qctl
