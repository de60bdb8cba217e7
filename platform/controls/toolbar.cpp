// The toolbar: buttons from an image strip, separators, check and check-group
// buttons, enabled and checked states by command, the greyed look of disabled
// buttons, a tooltip with one tool per button (text asked from the parent by
// command id), and right-to-left order under WS_EX_LAYOUTRTL.
#include "platform/controls/controls_internal.h"

#include <algorithm>
#include <vector>

using namespace qctl;

namespace {

// Lays out, paints and operates a row of tool buttons that send WM_COMMAND to the parent.
// ToolbarProc keeps the buttons, image strips and sizes in ToolbarState, and Layout derives the
// rectangles from them afresh for painting, hit testing and tooltips. A press is remembered in
// pressed and becomes a command in Activate when it is released over the same button. The tooltip
// holds its own copy of the rectangles, so code that moves, adds or deletes buttons has to call
// SyncTools. Programs address states by command id, but deletion and item queries use the button
// index.
struct ToolbarState {
    std::vector<TBBUTTON> buttons;
    std::vector<HBITMAP> strips;   // added bitmaps, images of bitmapSize side by side
    std::vector<int> stripFirst;   // index of the first image of each strip
    // The sum of the images in all strips, and so the index that the next strip will start at.
    int imageCount = 0;
    SIZE bitmapSize{16, 15};
    SIZE buttonSize{23, 22};
    // Made in WM_CREATE or handed over with TB_SETTOOLTIPS; in both cases WM_DESTROY destroys it.
    HWND tooltip = nullptr;
    // Index of the button held down by the mouse, or -1. It is separate from TBSTATE_PRESSED,
    // which the program sets.
    int pressed = -1;
};

constexpr int kSeparatorWidth = 8;

bool IsRtl(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0; }

// Gives one rectangle per button, hidden ones with no width, so that an index fits both lists. A
// button, a separator and a button take 0 to 23, 23 to 31 and 31 to 54. From right to left in a
// client area 200 wide they take 177 to 200, 169 to 177 and 146 to 169.
std::vector<RECT> Layout(HWND hwnd, const ToolbarState& s) {
    RECT client;
    GetClientRect(hwnd, &client);
    std::vector<RECT> rects;
    int x = 0;
    for (const TBBUTTON& b : s.buttons) {
        int w = (b.fsState & TBSTATE_HIDDEN) ? 0 : (b.fsStyle & TBSTYLE_SEP) ? kSeparatorWidth : s.buttonSize.cx;
        RECT r{x, 2, x + w, 2 + s.buttonSize.cy};
        if (IsRtl(hwnd)) r = RECT{client.right - x - w, 2, client.right - x, 2 + s.buttonSize.cy};
        rects.push_back(r);
        x += w;
    }
    return rects;
}

// Separators are passed over, so that a number stored in one is not taken for a command. Hidden
// and disabled buttons are found, and of equal ids the first wins.
int IndexOfCommand(const ToolbarState& s, WPARAM id) {
    for (std::size_t i = 0; i < s.buttons.size(); ++i)
        if (!(s.buttons[i].fsStyle & TBSTYLE_SEP) && s.buttons[i].idCommand == static_cast<int>(id)) return static_cast<int>(i);
    return -1;
}

// Rebuilds the tool list from nothing instead of matching old tools with new buttons. It empties
// the tooltip completely, so a tooltip given to the toolbar should not carry tools of other
// windows.
void SyncTools(HWND hwnd, ToolbarState& s) {
    if (s.tooltip == nullptr) return;
    // Takes the tool at index 0 each time, because the rest move up after a deletion.
    // TTM_ENUMTOOLSW fills in the window and id by which TTM_DELTOOLW finds it.
    while (SendMessageW(s.tooltip, TTM_GETTOOLCOUNT, 0, 0) > 0) {
        TOOLINFOW ti{sizeof ti};
        SendMessageW(s.tooltip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&ti));
        SendMessageW(s.tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
    std::vector<RECT> rects = Layout(hwnd, s);
    for (std::size_t i = 0; i < s.buttons.size(); ++i) {
        if (s.buttons[i].fsStyle & TBSTYLE_SEP) continue;
        // The command id identifies the tool, and the callback value makes the tooltip ask for the
        // text when it needs it.
        TOOLINFOW ti{sizeof ti, 0, hwnd, static_cast<UINT_PTR>(s.buttons[i].idCommand), rects[i], nullptr, LPSTR_TEXTCALLBACKW, 0};
        SendMessageW(s.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

void DrawImage(HDC hdc, const ToolbarState& s, int image, int x, int y, bool enabled) {
    // Searches from the last strip back, so the first one that starts at or before the image
    // contains it. With strips of 5 and 3 images starting at 0 and 5, image 6 is number 1 of the
    // second strip, at x = 16. A negative index matches none and draws nothing.
    for (std::size_t k = s.strips.size(); k-- > 0;) {
        if (image < s.stripFirst[k]) continue;
        HDC mem = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(mem, s.strips[k]);
        int sx = (image - s.stripFirst[k]) * s.bitmapSize.cx;
        if (enabled) {
            // Light grey, RGB(192, 192, 192), is the background colour of the strips and is left
            // out.
            TransparentBlt(hdc, x, y, s.bitmapSize.cx, s.bitmapSize.cy, mem, sx, 0, s.bitmapSize.cx, s.bitmapSize.cy, RGB(192, 192, 192));
        } else {
            // Greyed: the dark pixels of the image, embossed in highlight and shadow.
            for (int py = 0; py < s.bitmapSize.cy; ++py)
                for (int px = 0; px < s.bitmapSize.cx; ++px) {
                    COLORREF c = GetPixel(mem, sx + px, py);
                    // Skips the background and light colours whose channels add up to more than
                    // 480. Mid grey, 3 * 128 = 384, is drawn, while yellow, 510, is not.
                    if (c == RGB(192, 192, 192) || (GetRValue(c) + GetGValue(c) + GetBValue(c)) > 3 * 160) continue;
                    // The highlight lies one pixel down and right, a spot the loops reach later.
                    // If that pixel is dark too, its shadow then covers the highlight, so the
                    // shape stays solid with a light rim.
                    SetPixel(hdc, x + px + 1, y + py + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
                    SetPixel(hdc, x + px, y + py, GetSysColor(COLOR_BTNSHADOW));
                }
        }
        SelectObject(mem, old);
        DeleteDC(mem);
        return;
    }
}

void Paint(HWND hwnd, ToolbarState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_MENU));
    if (!(Style(hwnd) & CCS_NODIVIDER)) { RECT d = client; DrawEdge(hdc, &d, EDGE_ETCHED, BF_TOP); }
    std::vector<RECT> rects = Layout(hwnd, s);
    bool flat = (Style(hwnd) & TBSTYLE_FLAT) != 0;
    for (std::size_t i = 0; i < s.buttons.size(); ++i) {
        const TBBUTTON& b = s.buttons[i];
        RECT r = rects[i];
        if (b.fsState & TBSTATE_HIDDEN) continue;
        if (b.fsStyle & TBSTYLE_SEP) {
            // An etched groove in the middle of the gap: of its 8 pixels it takes 3 to 5. Without
            // the flat style a separator is just empty space.
            if (flat) { RECT e{r.left + kSeparatorWidth / 2 - 1, r.top, r.left + kSeparatorWidth / 2 + 1, r.bottom}; DrawEdge(hdc, &e, EDGE_ETCHED, BF_LEFT); }
            continue;
        }
        // A button looks down if it is checked, set as pressed by the program or held by the
        // mouse.
        bool down = (b.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED)) != 0 || s.pressed == static_cast<int>(i);
        bool enabled = (b.fsState & TBSTATE_ENABLED) != 0;
        if (down) {
            if (b.fsState & TBSTATE_CHECKED) { RECT in = r; InflateRect(&in, -1, -1); FillRect(hdc, &in, GetSysColorBrush(COLOR_3DLIGHT)); }
            DrawEdge(hdc, &r, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
        } else if (!flat) {
            DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT);
        }
        // Centres the image and moves it by one pixel when the button is down. An image of 16 in a
        // button of 23 starts at 3, or at 4 when down.
        int x = r.left + (r.right - r.left - s.bitmapSize.cx) / 2 + (down ? 1 : 0);
        int y = r.top + (r.bottom - r.top - s.bitmapSize.cy) / 2 + (down ? 1 : 0);
        DrawImage(hdc, s, b.iBitmap, x, y, enabled);
    }
    EndPaint(hwnd, &ps);
}

// Disabled buttons are hit too, so the caller checks the state. Hidden ones cannot be, since
// PtInRect finds no point in an empty rectangle.
int HitButton(HWND hwnd, ToolbarState& s, POINT pt) {
    std::vector<RECT> rects = Layout(hwnd, s);
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (!(s.buttons[i].fsStyle & TBSTYLE_SEP) && PtInRect(&rects[i], pt)) return static_cast<int>(i);
    return -1;
}

void Activate(HWND hwnd, ToolbarState& s, int i) {
    TBBUTTON& b = s.buttons[static_cast<std::size_t>(i)];
    // The check-group style includes the bit of the check style. It must therefore be compared in
    // full and tested first, or group buttons would toggle like single ones.
    if ((b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
        // Within a run of check-group buttons, one is down.
        int first = i, last = i;
        // The bounds test comes first, since the search steps one past either end of the list. A
        // separator or plain button ends the run: with group buttons at 2, 3 and 4, a click on 3
        // clears 2 to 4 and then checks 3.
        auto inGroup = [&](int k) { return k >= 0 && k < static_cast<int>(s.buttons.size()) && (s.buttons[static_cast<std::size_t>(k)].fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP; };
        while (inGroup(first - 1)) --first;
        while (inGroup(last + 1)) ++last;
        for (int k = first; k <= last; ++k) s.buttons[static_cast<std::size_t>(k)].fsState &= static_cast<BYTE>(~TBSTATE_CHECKED);
        b.fsState |= TBSTATE_CHECKED;
    } else if (b.fsStyle & TBSTYLE_CHECK) {
        b.fsState ^= TBSTATE_CHECKED;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    HWND parent = GetParent(hwnd);
    // Sent last, when the new check state can already be read by the parent. Its handler may also
    // add or delete buttons, after which the reference b would no longer be valid.
    if (parent != nullptr) SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(b.idCommand), 0), reinterpret_cast<LPARAM>(hwnd));
}

// Returns whether the command exists, not whether the state changed. The repaint is skipped when
// nothing changed, so a program can refresh its states often without flicker.
bool SetStateBit(HWND hwnd, ToolbarState& s, WPARAM id, BYTE bit, bool on) {
    int i = IndexOfCommand(s, id);
    if (i < 0) return false;
    BYTE& st = s.buttons[static_cast<std::size_t>(i)].fsState;
    BYTE was = st;
    st = on ? static_cast<BYTE>(st | bit) : static_cast<BYTE>(st & ~bit);
    if (st != was) InvalidateRect(hwnd, nullptr, TRUE);
    return true;
}

LRESULT ToolbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ToolbarState* s = StateOf<ToolbarState>(hwnd);
    if (s == nullptr && message != WM_NCCREATE) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE: CreateState<ToolbarState>(hwnd); return TRUE;
    case WM_CREATE:
        if (Style(hwnd) & TBSTYLE_TOOLTIPS)
            s->tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, L"", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                         GetAncestor(hwnd, GA_ROOT), nullptr, nullptr, nullptr);
        return 0;
    case WM_DESTROY: if (s->tooltip) { DestroyWindow(s->tooltip); s->tooltip = nullptr; } return 0;
    case WM_NCDESTROY: DeleteState<ToolbarState>(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    // Right-to-left rectangles are measured from the right edge and move with the width.
    case WM_SIZE: SyncTools(hwnd, *s); return 0;
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP: {
        // The tooltip sees the mouse input before the toolbar acts on it, as it has no other way
        // to learn of it here.
        if (s->tooltip) {
            MSG m{hwnd, message, wParam, lParam, GetMessageTime(), POINT{}};
            SendMessageW(s->tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
        }
        POINT pt = PointOf(lParam);
        int i = HitButton(hwnd, *s, pt);
        if (message == WM_LBUTTONDOWN && i >= 0 && (s->buttons[static_cast<std::size_t>(i)].fsState & TBSTATE_ENABLED)) {
            s->pressed = i;
            SetCapture(hwnd);
            InvalidateRect(hwnd, nullptr, TRUE);
        } else if (message == WM_LBUTTONUP && s->pressed >= 0) {
            int was = s->pressed;
            // The press is cleared and the capture released before Activate, because the parent's
            // handler may run long or open a window of its own.
            s->pressed = -1;
            if (GetCapture() == hwnd) ReleaseCapture();
            InvalidateRect(hwnd, nullptr, TRUE);
            if (i == was) Activate(hwnd, *s, was);
        }
        return 0;
    }
    case TB_BUTTONSTRUCTSIZE: return 0;
    // One size holds for all strips, so a change also alters how strips added earlier are cut into
    // images.
    case TB_SETBITMAPSIZE: s->bitmapSize = SIZE{LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam))}; return TRUE;
    case TB_SETBUTTONSIZE: {
        const SIZE size{LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam))};
        // An unchanged size ends here, which saves rebuilding the tools and repainting.
        if (size.cx == s->buttonSize.cx && size.cy == s->buttonSize.cy) return TRUE;
        // The buttons move: their tooltips' rectangles follow them.
        s->buttonSize = size;
        SyncTools(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TB_ADDBITMAP: {
        auto* add = reinterpret_cast<const TBADDBITMAP*>(lParam);
        if (add == nullptr) return -1;
        // Without an instance nID is itself a bitmap handle; otherwise it is a resource number to
        // load.
        HBITMAP bm = add->hInst == nullptr ? reinterpret_cast<HBITMAP>(add->nID) : LoadBitmapW(add->hInst, MAKEINTRESOURCEW(static_cast<int>(add->nID)));
        if (bm == nullptr) return -1;
        int first = s->imageCount;
        s->strips.push_back(bm);
        s->stripFirst.push_back(first);
        // Counts at least one image, so that two strips do not start at the same index. Adding 5
        // and then 3 images returns 0 and 5 and leaves the count at 8.
        s->imageCount += std::max<int>(1, static_cast<int>(wParam));
        return first;
    }
    case TB_ADDBUTTONSW: {
        auto* list = reinterpret_cast<const TBBUTTON*>(lParam);
        // The buttons are copied, so the caller's array is not needed afterwards.
        for (WPARAM i = 0; list != nullptr && i < wParam; ++i) s->buttons.push_back(list[i]);
        SyncTools(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TB_DELETEBUTTON:
        if (wParam >= s->buttons.size()) return FALSE;
        // Later buttons move down by one index, while their command ids stay as they were.
        s->buttons.erase(s->buttons.begin() + static_cast<std::ptrdiff_t>(wParam));
        SyncTools(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TB_BUTTONCOUNT: return static_cast<LRESULT>(s->buttons.size());
    case TB_GETBUTTON:
        if (wParam >= s->buttons.size() || lParam == 0) return FALSE;
        *reinterpret_cast<TBBUTTON*>(lParam) = s->buttons[wParam];
        return TRUE;
    case TB_COMMANDTOINDEX: return IndexOfCommand(*s, wParam);
    case TB_GETITEMRECT: {
        std::vector<RECT> rects = Layout(hwnd, *s);
        if (wParam >= rects.size() || lParam == 0) return FALSE;
        *reinterpret_cast<RECT*>(lParam) = rects[wParam];
        return TRUE;
    }
    case TB_AUTOSIZE: {
        std::vector<RECT> rects = Layout(hwnd, *s);
        RECT r;
        GetWindowRect(hwnd, &r);
        POINT p{r.left, r.top};
        HWND parent = GetParent(hwnd);
        if (parent) ScreenToClient(parent, &p);
        RECT pc{};
        if (parent) GetClientRect(parent, &pc);
        int width = parent ? pc.right - pc.left : r.right - r.left;
        // Spans the parent's client width. The height leaves 2 pixels above and below the buttons,
        // to match the top of 2 in Layout: 22 + 4 = 26.
        SetWindowPos(hwnd, nullptr, (Style(hwnd) & CCS_NOMOVEY) ? p.x : 0, p.y, width, s->buttonSize.cy + 4, SWP_NOZORDER | SWP_NOACTIVATE);
        SyncTools(hwnd, *s);
        return 0;
    }
    case TB_GETTOOLTIPS: return reinterpret_cast<LRESULT>(s->tooltip);
    case TB_SETTOOLTIPS: s->tooltip = reinterpret_cast<HWND>(wParam); SyncTools(hwnd, *s); return 0;
    case TB_ENABLEBUTTON: return SetStateBit(hwnd, *s, wParam, TBSTATE_ENABLED, LOWORD(static_cast<std::uintptr_t>(lParam)) != 0);
    case TB_CHECKBUTTON: return SetStateBit(hwnd, *s, wParam, TBSTATE_CHECKED, LOWORD(static_cast<std::uintptr_t>(lParam)) != 0);
    case TB_PRESSBUTTON: return SetStateBit(hwnd, *s, wParam, TBSTATE_PRESSED, LOWORD(static_cast<std::uintptr_t>(lParam)) != 0);
    case TB_ISBUTTONENABLED: { int i = IndexOfCommand(*s, wParam); return i >= 0 && (s->buttons[static_cast<std::size_t>(i)].fsState & TBSTATE_ENABLED) ? 1 : 0; }
    case TB_ISBUTTONCHECKED: { int i = IndexOfCommand(*s, wParam); return i >= 0 && (s->buttons[static_cast<std::size_t>(i)].fsState & TBSTATE_CHECKED) ? 1 : 0; }
    // -1 stands for an unknown command, since 0 is a valid state.
    case TB_GETSTATE: { int i = IndexOfCommand(*s, wParam); return i >= 0 ? s->buttons[static_cast<std::size_t>(i)].fsState : -1; }
    case TB_SETSTATE: {
        int i = IndexOfCommand(*s, wParam);
        if (i < 0) return FALSE;
        // Replaces all the state bits at once, unlike SetStateBit: passing TBSTATE_CHECKED alone
        // also disables the button.
        s->buttons[static_cast<std::size_t>(i)].fsState = static_cast<BYTE>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

namespace qctl {
void RegisterToolbarClass() { RegisterControlClass(TOOLBARCLASSNAMEW, ToolbarProc, CS_DBLCLKS, GetSysColorBrush(COLOR_MENU)); }
}  // namespace qctl
