// The edit control: single and multi-line text, read-only (switchable), a
// character limit, margins, a selection with a caret, the clipboard keys, and
// EN_CHANGE after every change of the text, a set text included.
#include "platform/controls/controls_internal.h"
#include "platform/dialogs/dialogs.h"

#include <algorithm>
#include <cwctype>

using namespace qctl;

namespace {

// The text itself is not kept here. It is the window text, read afresh through WindowText, and the
// offsets below index into it, so whatever replaces the text must also set them again.
struct EditState {
    // The anchor stays put while the caret moves, and the caret may lie before it; SelStart and
    // SelEnd put the two in order. Equal values mean that nothing is selected.
    std::size_t anchor = 0, caret = 0;   // the selection runs between them
    // Counted in wchar_t units. It bounds what ReplaceSelection inserts.
    std::size_t limit = 30000;
    int leftMargin = 1, rightMargin = 1;
    int scroll = 0;                      // pixels scrolled left (single line)
    bool modified = false;
    // True from button down to button up; mouse moves extend the selection only during that time.
    bool selecting = false;
};

bool IsMultiLine(HWND hwnd) { return (Style(hwnd) & ES_MULTILINE) != 0; }
bool IsReadOnly(HWND hwnd) { return (Style(hwnd) & ES_READONLY) != 0; }
std::size_t SelStart(const EditState& s) { return std::min(s.anchor, s.caret); }
std::size_t SelEnd(const EditState& s) { return std::max(s.anchor, s.caret); }

// Paint and HitChar both measure from this rectangle, so change the insets here and nowhere else.
// A 100 by 20 client area with a sunken edge and margins of 1 gives left 3, top 3, right 97 and
// bottom 18.
RECT TextArea(HWND hwnd, const EditState& s) {
    RECT r;
    GetClientRect(hwnd, &r);
    DWORD ex = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    if ((ex & WS_EX_CLIENTEDGE) || (Style(hwnd) & WS_BORDER)) InflateRect(&r, -2, -2);
    r.left += s.leftMargin;
    r.right -= s.rightMargin;
    r.top += 1;
    return r;
}

int TextWidth(HDC hdc, const std::wstring& text, std::size_t count) {
    SIZE size{};
    GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(count), &size);
    return size.cx;
}

// Replaces the selection by text, within the limit; sends EN_CHANGE.
void ReplaceSelection(HWND hwnd, EditState& s, std::wstring text, bool notify) {
    std::wstring all = WindowText(hwnd);
    std::size_t a = SelStart(s), b = SelEnd(s);
    // The selected text is about to go, so it does not count: with limit 10, 9 characters and 2 of
    // them selected, 3 may be inserted. The comparison comes first because the unsigned
    // subtraction would wrap when the text already exceeds the limit.
    std::size_t room = s.limit > all.size() - (b - a) ? s.limit - (all.size() - (b - a)) : 0;
    bool cut = text.size() > room;
    if (cut) text.resize(room);
    // With nothing to insert and nothing to delete, the text stays unmodified and no EN_CHANGE
    // goes out. A full field still reports EN_MAXTEXT.
    if (text.empty() && a == b) {
        if (cut) NotifyParent(hwnd, EN_MAXTEXT);
        return;
    }
    all.replace(a, b - a, text);
    // Stored through DefWindowProcW and not by sending WM_SETTEXT, because EditProc's handler
    // would reset caret, scroll and modified flag and send an EN_CHANGE of its own.
    DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(all.c_str()));
    s.anchor = s.caret = a + text.size();
    s.modified = true;
    InvalidateRect(hwnd, nullptr, TRUE);
    // Notifications come last, so a parent that reads the text or selection in its handler sees
    // the finished change.
    if (cut) NotifyParent(hwnd, EN_MAXTEXT);
    if (notify) NotifyParent(hwnd, EN_CHANGE);
}

void CopySelection(HWND hwnd, const EditState& s) {
    std::wstring all = WindowText(hwnd);
    std::wstring part = all.substr(SelStart(s), SelEnd(s) - SelStart(s));
    // An empty selection returns before EmptyClipboard, so the clipboard keeps its contents.
    if (part.empty() || !OpenClipboard(hwnd)) return;
    EmptyClipboard();
    // CF_UNICODETEXT is UTF-16, while wchar_t can be wider. The block is therefore sized from the
    // converted text, with one more unit for the closing zero.
    std::u16string wide = WideToUtf16(part);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(char16_t));
    if (block != nullptr) {
        auto* p = static_cast<char16_t*>(GlobalLock(block));
        if (p != nullptr) {
            std::copy(wide.begin(), wide.end(), p);
            p[wide.size()] = 0;
            GlobalUnlock(block);
            // The block is unlocked before it is handed over. Once the call succeeds it belongs to
            // the clipboard and must not be freed here.
            SetClipboardData(CF_UNICODETEXT, block);
        }
    }
    CloseClipboard();
}

std::wstring ClipboardText(HWND hwnd) {
    std::wstring text;
    if (!OpenClipboard(hwnd)) return text;
    // The clipboard goes on owning this handle, so it is only locked, copied from and unlocked.
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data != nullptr) {
        const auto* p = static_cast<const char16_t*>(GlobalLock(data));
        if (p != nullptr) {
            std::u16string u;
            for (std::size_t i = 0; p[i] != 0 && i < GlobalSize(data) / 2; ++i) u.push_back(p[i]);
            text = Utf16ToWide(u);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void Paint(HWND hwnd, EditState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(hwnd));
    bool readOnly = IsReadOnly(hwnd) || !IsEnabled(hwnd);
    // The parent is asked with the static message for a read-only or disabled field, so it can
    // colour it differently from one that takes input.
    HBRUSH back = ParentColours(hwnd, hdc, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    // The whole client area has to be filled here, since WM_ERASEBKGND erases nothing.
    FillRect(hdc, &client, back);
    DWORD ex = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    if (ex & WS_EX_CLIENTEDGE) { RECT e = client; DrawEdge(hdc, &e, EDGE_SUNKEN, BF_RECT); }
    else if (Style(hwnd) & WS_BORDER) FrameRect(hdc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
    RECT area = TextArea(hwnd, s);
    std::wstring text = WindowText(hwnd);
    SetBkMode(hdc, TRANSPARENT);
    // Must follow ParentColours, which may have set a text colour of its own.
    if (!IsEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    // Keeps scrolled or overlong text off the frame and margins.
    IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
    if (IsMultiLine(hwnd)) {
        UINT align = (Style(hwnd) & ES_CENTER) ? DT_CENTER : (Style(hwnd) & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
        // DT_NOPREFIX shows '&' as typed; without it the sign would vanish and underline the next
        // character.
        DrawTextW(hdc, text.c_str(), -1, &area, align | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL | DT_EXPANDTABS);
    } else {
        TEXTMETRICW tm{};
        GetTextMetricsW(hdc, &tm);
        int full = TextWidth(hdc, text, text.size());
        int x = area.left - s.scroll;
        // A text of 60 pixels in an area of 100 starts 20 in. The lower bound of 0 makes an
        // overlong text start at the left edge.
        if (Style(hwnd) & ES_CENTER) x = area.left + std::max(0, (area.right - area.left - full) / 2);
        else if (Style(hwnd) & ES_RIGHT) x = area.right - full;
        int caretX = x + TextWidth(hdc, text, s.caret);
        // Keep the caret in view.
        if (HasFocus(hwnd) && !(Style(hwnd) & (ES_CENTER | ES_RIGHT))) {
            // With area.right 97 and the caret at 120, scroll grows by 24 and x falls by 24, which
            // puts the caret at 96, the last visible column. Moving x as well makes this same
            // painting correct.
            if (caretX > area.right - 1) { s.scroll += caretX - (area.right - 1); x -= caretX - (area.right - 1); }
            else if (caretX < area.left) { s.scroll -= area.left - caretX; x += area.left - caretX; }
            caretX = x + TextWidth(hdc, text, s.caret);
        }
        TextOutW(hdc, x, area.top, text.c_str(), static_cast<int>(text.size()));
        // The full text is already drawn; the highlight now covers the selected stretch and that
        // part is written again on top. Without the focus the selection is kept but not shown.
        if (HasFocus(hwnd) && SelStart(s) != SelEnd(s)) {
            int x0 = x + TextWidth(hdc, text, SelStart(s)), x1 = x + TextWidth(hdc, text, SelEnd(s));
            RECT sel{x0, area.top, x1, area.top + tm.tmHeight};
            FillRect(hdc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            std::wstring part = text.substr(SelStart(s), SelEnd(s) - SelStart(s));
            TextOutW(hdc, x0, area.top, part.c_str(), static_cast<int>(part.size()));
        } else if (HasFocus(hwnd) && !IsReadOnly(hwnd)) {
            // The caret is a bar one pixel wide that Paint draws itself, so moving it requires a
            // repaint.
            RECT caret{caretX, area.top, caretX + 1, area.top + tm.tmHeight};
            FillRect(hdc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
        }
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

// Skips spaces first and then the word before them: in "one two", 7 leads to 4, and 4 leads to 0.
std::size_t WordLeft(const std::wstring& t, std::size_t i) {
    while (i > 0 && std::iswspace(t[i - 1])) --i;
    while (i > 0 && !std::iswspace(t[i - 1])) --i;
    return i;
}
// Skips the rest of the word and then the spaces after it, so it stops at the start of the next
// word: in "one two", 0 leads to 4.
std::size_t WordRight(const std::wstring& t, std::size_t i) {
    while (i < t.size() && !std::iswspace(t[i])) ++i;
    while (i < t.size() && std::iswspace(t[i])) ++i;
    return i;
}

void KeyDown(HWND hwnd, EditState& s, int key) {
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    std::wstring text = WindowText(hwnd);
    std::size_t to = s.caret;
    switch (key) {
    // The test for 0 keeps the unsigned offset from wrapping.
    case VK_LEFT: to = s.caret == 0 ? 0 : ctrl ? WordLeft(text, s.caret) : s.caret - 1; break;
    case VK_RIGHT: to = s.caret >= text.size() ? text.size() : ctrl ? WordRight(text, s.caret) : s.caret + 1; break;
    case VK_HOME: case VK_UP: to = 0; break;
    case VK_END: case VK_DOWN: to = text.size(); break;
    case VK_DELETE:
        if (IsReadOnly(hwnd)) return;
        // Shift+Delete cuts, so the copy has to be taken before the selection is removed.
        if (shift) { CopySelection(hwnd, s); ReplaceSelection(hwnd, s, L"", true); return; }
        // With nothing selected, the caret steps over the next character to select it, and the
        // ordinary replacement deletes it. At the end of the text nothing is selected and
        // ReplaceSelection returns without a notification.
        if (s.anchor == s.caret && s.caret < text.size()) s.caret++;
        ReplaceSelection(hwnd, s, L"", true);
        return;
    case VK_INSERT:
        if (ctrl) CopySelection(hwnd, s);
        else if (shift && !IsReadOnly(hwnd)) ReplaceSelection(hwnd, s, ClipboardText(hwnd), true);
        return;
    default: return;
    }
    s.caret = to;
    // Without Shift the anchor follows the caret and the selection ends; with Shift it stays and
    // the selection grows or shrinks.
    if (!shift) s.anchor = to;
    InvalidateRect(hwnd, nullptr, TRUE);
}

void Char(HWND hwnd, EditState& s, wchar_t c) {
    switch (c) {
    case 1: s.anchor = 0; s.caret = WindowText(hwnd).size(); InvalidateRect(hwnd, nullptr, TRUE); return;  // Ctrl+A
    case 3: CopySelection(hwnd, s); return;                                                                 // Ctrl+C
    // Ctrl with a letter arrives as the letter's place in the alphabet: X is the 24th, 0x18. The
    // copy comes before the deletion.
    case 0x18: if (!IsReadOnly(hwnd)) { CopySelection(hwnd, s); ReplaceSelection(hwnd, s, L"", true); } return;
    case 0x16: if (!IsReadOnly(hwnd)) ReplaceSelection(hwnd, s, ClipboardText(hwnd), true); return;       // Ctrl+V
    default: break;
    }
    // Select all and copy were handled above, so they work in a read-only field; everything below
    // would change the text.
    if (IsReadOnly(hwnd)) return;
    if (c == VK_BACK) {
        // The mirror image of Delete: the anchor steps back over the previous character, and at
        // offset 0 there is nothing to remove.
        if (s.anchor == s.caret && s.caret > 0) s.anchor = s.caret - 1;
        ReplaceSelection(hwnd, s, L"", true);
        return;
    }
    if (c == L'\r') {
        // A line end is stored as two characters, and both count towards the limit. A single-line
        // field drops the Return.
        if (IsMultiLine(hwnd)) ReplaceSelection(hwnd, s, L"\r\n", true);
        return;
    }
    if (c < 0x20 && c != L'\t') return;
    if ((Style(hwnd) & ES_NUMBER) && !std::iswdigit(c)) { MessageBeep(0); return; }
    ReplaceSelection(hwnd, s, std::wstring(1, c), true);
}

std::size_t HitChar(HWND hwnd, EditState& s, int x) {
    std::wstring text = WindowText(hwnd);
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(hdc, ControlFont(hwnd));
    RECT area = TextArea(hwnd, s);
    std::size_t best = 0;
    int px = x - area.left + s.scroll;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        int w = TextWidth(hdc, text, i);
        // Keeps the last boundary at or left of the point, so a click beyond the end gives the
        // text's length and one before the start gives 0.
        if (w <= px) best = i;
        int nextW = i < text.size() ? TextWidth(hdc, text, i + 1) : w;
        // Picks the nearer side of the character: for one from 10 to 18, px 13 gives the boundary
        // before it and px 14 the one after.
        if (i < text.size() && px >= w && px < nextW) { best = (px - w) * 2 >= nextW - w ? i + 1 : i; break; }
    }
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return best;
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    EditState* s = StateOf<EditState>(hwnd);
    // There is no state before WM_NCCREATE or after WM_NCDESTROY, yet messages can arrive then;
    // they get default handling so that s is never used while null.
    if (s == nullptr && message != WM_NCCREATE) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE: CreateState<EditState>(hwnd); return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_NCDESTROY: ForgetControlFont(hwnd); DeleteState<EditState>(hwnd); return 0;
    // Claims the erasing as done, because Paint fills the background itself.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_SETFONT: SetControlFont(hwnd, reinterpret_cast<HFONT>(wParam)); if (lParam) InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(ControlFont(hwnd));
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // Return makes a new line; Tab still moves the focus on, as in any dialog.
        if (IsMultiLine(hwnd) && (Style(hwnd) & ES_WANTRETURN) && wParam != VK_TAB) code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
        std::wstring t = WindowText(hwnd);
        // The text is stored first, read back and cut if a single-line field exceeds its limit.
        // DefWindowProcW is called directly so that this handler does not run again.
        if (t.size() > s->limit && !IsMultiLine(hwnd)) { t.resize(s->limit); DefWindowProcW(hwnd, message, 0, reinterpret_cast<LPARAM>(t.c_str())); }
        // Offsets into the old text could lie beyond the end of the new one.
        s->anchor = s->caret = 0;
        s->scroll = 0;
        s->modified = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        // Sent for text set by the program too. A parent that sets the text from its own EN_CHANGE
        // handler needs a guard, or the two call each other without end.
        NotifyParent(hwnd, EN_CHANGE);
        return r;
    }
    case WM_SETFOCUS: InvalidateRect(hwnd, nullptr, TRUE); NotifyParent(hwnd, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: s->selecting = false; InvalidateRect(hwnd, nullptr, TRUE); NotifyParent(hwnd, EN_KILLFOCUS); return 0;
    case WM_ENABLE: case WM_STYLECHANGED: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN:
        if (!HasFocus(hwnd)) SetFocus(hwnd);
        s->caret = HitChar(hwnd, *s, GET_X_LPARAM(lParam));
        // A click with Shift keeps the anchor, so the selection stretches to the clicked place.
        if (!(wParam & MK_SHIFT)) s->anchor = s->caret;
        s->selecting = true;
        // With the capture, moves and the button release arrive even when the pointer has left the
        // field.
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_MOUSEMOVE:
        if (s->selecting) { s->caret = HitChar(hwnd, *s, GET_X_LPARAM(lParam)); InvalidateRect(hwnd, nullptr, TRUE); }
        return 0;
    case WM_LBUTTONUP:
        if (s->selecting) { s->selecting = false; if (GetCapture() == hwnd) ReleaseCapture(); }
        return 0;
    case WM_LBUTTONDBLCLK: {
        std::wstring t = WindowText(hwnd);
        // Both ends start from the old caret, so the anchor is set before the caret moves. In "one
        // two x" with the caret at 5 the selection becomes 4 to 8: the word and the space after
        // it.
        s->anchor = WordLeft(t, s->caret);
        s->caret = WordRight(t, s->caret);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case WM_KEYDOWN: KeyDown(hwnd, *s, static_cast<int>(wParam)); return 0;
    case WM_CHAR: Char(hwnd, *s, static_cast<wchar_t>(wParam)); return 0;
    case WM_COPY: CopySelection(hwnd, *s); return 0;
    case WM_CUT: CopySelection(hwnd, *s); ReplaceSelection(hwnd, *s, L"", true); return 0;
    case WM_PASTE: ReplaceSelection(hwnd, *s, ClipboardText(hwnd), true); return 0;
    case WM_CLEAR: ReplaceSelection(hwnd, *s, L"", true); return 0;
    case EM_GETSEL: {
        DWORD a = static_cast<DWORD>(SelStart(*s)), b = static_cast<DWORD>(SelEnd(*s));
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = a;
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = b;
        // The packed result has only 16 bits for each end: offset 70000 would come back as 4464.
        // For long texts pass the pointers, which receive the full values.
        return MAKELPARAM(static_cast<WORD>(a), static_cast<WORD>(b));
    }
    case EM_SETSEL: {
        std::size_t n = WindowText(hwnd).size();
        // A negative or too large value means the end of the text, so 0 and -1 select all of it:
        // for "hello", 0 to 5.
        auto clamp = [n](LPARAM v) { return v < 0 || static_cast<std::size_t>(v) > n ? n : static_cast<std::size_t>(v); };
        // A start of -1 drops the selection and leaves the caret where it is. The cast to int
        // recovers the sign from the unsigned wParam.
        if (static_cast<int>(wParam) == -1) { s->anchor = s->caret; }
        else { s->anchor = clamp(static_cast<LPARAM>(static_cast<int>(wParam))); s->caret = clamp(lParam); }
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    // A null pointer counts as empty text, which deletes the selection.
    case EM_REPLACESEL: ReplaceSelection(hwnd, *s, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", true); return 0;
    // 0 asks for the largest limit. Text already in the field is not cut; a lower limit only
    // affects what comes later.
    case EM_LIMITTEXT: s->limit = wParam == 0 ? 0x7FFFFFFE : wParam; return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(s->limit);
    case EM_SETMARGINS:
        // Only the margins named in wParam change. With both named, lParam 0x00050003 sets left 3
        // and right 5.
        if (wParam & EC_LEFTMARGIN) s->leftMargin = LOWORD(static_cast<std::uintptr_t>(lParam));
        if (wParam & EC_RIGHTMARGIN) s->rightMargin = HIWORD(static_cast<std::uintptr_t>(lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_GETMARGINS: return MAKELPARAM(static_cast<WORD>(s->leftMargin), static_cast<WORD>(s->rightMargin));
    case EM_SETREADONLY: {
        DWORD st = Style(hwnd);
        // Read-only is kept in the window style alone, so IsReadOnly sees the change at once.
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? st | ES_READONLY : st & ~ES_READONLY));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_GETMODIFY: return s->modified ? 1 : 0;
    case EM_SETMODIFY: s->modified = wParam != 0; return 0;
    case EM_GETLINECOUNT: {
        std::wstring t = WindowText(hwnd);
        // Counts the line feeds, so an empty text has 1 line and "a\r\nb" has 2.
        return 1 + std::count(t.begin(), t.end(), L'\n');
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

namespace qctl {
// Without CS_DBLCLKS the double-click message that selects a word would not arrive. The class
// needs no background brush, since Paint fills the field.
void RegisterEditClass() { RegisterControlClass(WC_EDITW, EditProc, CS_DBLCLKS, nullptr); }
}  // namespace qctl
