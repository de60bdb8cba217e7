// The scroll bar control, horizontal or vertical. It reports arrows, page
// areas, the thumb and the keys to its parent with WM_HSCROLL or WM_VSCROLL and
// moves only when the parent sets its position, as the program expects.
#include "platform/controls/controls_internal.h"

#include <algorithm>

using namespace qctl;

namespace {

// Draws a scroll bar and turns mouse and key input into scroll messages for the parent. ScrollProc
// keeps one ScrollState per window; Measure turns it into rectangles that painting and hit testing
// share, and PosFromThumbStart turns a dragged thumb back into a position. Input does not change
// pos: the parent answers a report with a set message, usually through SetScrollPos or
// SetScrollInfo, and the new value is clamped and painted. While the thumb is dragged, trackPos
// holds the position under the pointer, apart from pos.
struct ScrollState {
    int minPos = 0, maxPos = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool dragging = false;
    int dragOffset = 0;
};

bool IsVertical(HWND hwnd) { return (Style(hwnd) & SBS_VERT) != 0; }

struct Geometry {
    RECT lineUp, lineDown, thumb;
    int trackStart, trackEnd, thumbLength;
};

// The last position is the one where the final page just fits. With a range of 0 to 100 and a page
// of 10 it is 100 - 9 = 91. A page larger than the range gives minPos, so the result can serve as
// the upper bound of a clamp.
int MaxScrollPos(const ScrollState& s) {
    int span = s.maxPos - (s.page > 0 ? static_cast<int>(s.page) - 1 : 0);
    return std::max(s.minPos, span);
}

// Works along one axis and builds the rectangles for the orientation at the end. A vertical bar 16
// wide and 116 high has arrows of 16 and a track from 16 to 100. With range 0 to 100 and page 10
// the thumb is 84 * 10 / 101 = 8 long, and position 91 puts it at 92 to 100, flush with the lower
// arrow.
Geometry Measure(HWND hwnd, const ScrollState& s, int posForThumb) {
    RECT r;
    GetClientRect(hwnd, &r);
    bool v = IsVertical(hwnd);
    int length = v ? r.bottom - r.top : r.right - r.left;
    int breadth = v ? r.right - r.left : r.bottom - r.top;
    // On a very short bar the two arrows share the length, so they do not overlap and the track
    // shrinks to nothing.
    int arrow = std::min(breadth, length / 2);
    Geometry g{};
    g.trackStart = arrow;
    g.trackEnd = length - arrow;
    int track = std::max(0, g.trackEnd - g.trackStart);
    int range = s.maxPos - s.minPos + 1;
    // The thumb is in proportion to the page but at least 8 pixels, so that it can still be
    // grabbed; without a page it is square. The next line caps it at the track. The products are
    // taken in 64 bits because large ranges would overflow an int.
    g.thumbLength = s.page > 0 && range > 0 ? std::max(8, static_cast<int>(track * static_cast<long long>(s.page) / range)) : std::min(breadth, track);
    g.thumbLength = std::min(g.thumbLength, track);
    int span = MaxScrollPos(s) - s.minPos;
    int offset = span > 0 ? static_cast<int>((track - g.thumbLength) * static_cast<long long>(posForThumb - s.minPos) / span) : 0;
    int t0 = g.trackStart + offset, t1 = t0 + g.thumbLength;
    if (v) {
        g.lineUp = RECT{0, 0, breadth, arrow};
        g.lineDown = RECT{0, length - arrow, breadth, length};
        g.thumb = RECT{0, t0, breadth, t1};
    } else {
        g.lineUp = RECT{0, 0, arrow, breadth};
        g.lineDown = RECT{length - arrow, 0, length, breadth};
        g.thumb = RECT{t0, 0, t1, breadth};
    }
    return g;
}

void Paint(HWND hwnd, ScrollState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH back = ParentColours(hwnd, hdc, WM_CTLCOLORSCROLLBAR);
    (void)back;
    FillRect(hdc, &r, GetSysColorBrush(COLOR_SCROLLBAR));
    // During a drag the thumb follows the pointer even if the parent has not yet set the position.
    Geometry g = Measure(hwnd, s, s.dragging ? s.trackPos : s.pos);
    bool enabled = IsEnabled(hwnd) && s.maxPos > s.minPos;
    UINT inactive = enabled ? 0 : DFCS_INACTIVE;
    bool v = IsVertical(hwnd);
    DrawScrollArrow(hdc, g.lineUp, v ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, false, inactive != 0);
    DrawScrollArrow(hdc, g.lineDown, v ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT, false, inactive != 0);
    if (enabled && g.thumbLength > 0) {
        RECT t = g.thumb;
        FillRect(hdc, &t, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(hdc, &t, EDGE_RAISED, BF_RECT);
        if (HasFocus(hwnd)) { RECT f = g.thumb; InflateRect(&f, -3, -3); DrawFocusRect(hdc, &f); }
    }
    EndPaint(hwnd, &ps);
}

// The position travels in the high word, so just its low 16 bits arrive. During SB_THUMBTRACK a
// parent with a larger range can read the full value with SIF_TRACKPOS.
void Report(HWND hwnd, WORD code, int pos = 0) {
    HWND parent = GetParent(hwnd);
    if (parent == nullptr) return;
    SendMessageW(parent, IsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
                 reinterpret_cast<LPARAM>(hwnd));
}

int Along(HWND hwnd, POINT pt) { return IsVertical(hwnd) ? pt.y : pt.x; }

// The inverse of the offset in Measure. With a track of 16 to 100 and a thumb of 8 there are 76
// pixels of travel, so a thumb start of 54 gives 38 * 91 / 76 = 45. A thumb that fills the track
// has no travel, and returning early avoids dividing by zero.
int PosFromThumbStart(const ScrollState& s, const Geometry& g, int thumbStart) {
    int track = g.trackEnd - g.trackStart - g.thumbLength;
    if (track <= 0) return s.minPos;
    int span = MaxScrollPos(s) - s.minPos;
    int p = s.minPos + static_cast<int>(static_cast<long long>(thumbStart - g.trackStart) * span / track);
    return std::clamp(p, s.minPos, MaxScrollPos(s));
}

void SetInfo(HWND hwnd, ScrollState& s, const SCROLLINFO& info, bool redraw) {
    if (info.fMask & SIF_RANGE) { s.minPos = info.nMin; s.maxPos = std::max(info.nMin, info.nMax); }
    if (info.fMask & SIF_PAGE) s.page = info.nPage;
    if (info.fMask & SIF_POS) s.pos = info.nPos;
    // Clamped even when no position was given, because a new range or page can strand the old one:
    // position 95 becomes 91 when a page of 10 is set on 0 to 100.
    s.pos = std::clamp(s.pos, s.minPos, MaxScrollPos(s));
    if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT ScrollProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ScrollState* s = StateOf<ScrollState>(hwnd);
    if (s == nullptr && message != WM_NCCREATE) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE: CreateState<ScrollState>(hwnd); return TRUE;
    case WM_NCDESTROY: DeleteState<ScrollState>(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS: case WM_KILLFOCUS: case WM_ENABLE: case WM_SIZE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: {
        if ((GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP) && !HasFocus(hwnd)) SetFocus(hwnd);
        if (s->maxPos <= s->minPos) return 0;
        POINT pt = PointOf(lParam);
        Geometry g = Measure(hwnd, *s, s->pos);
        int a = Along(hwnd, pt);
        int t0 = IsVertical(hwnd) ? g.thumb.top : g.thumb.left, t1 = IsVertical(hwnd) ? g.thumb.bottom : g.thumb.right;
        // Capture brings the button release here even when the pointer has left the bar, so that
        // the scroll can be ended.
        SetCapture(hwnd);
        // The arrows are tested first, because a point on the upper arrow also lies before the
        // thumb and would count as a page. On the thumb, dragOffset keeps the grabbed spot under
        // the pointer: a thumb at 50 pressed at 53 gives 3.
        if (PtInRect(&g.lineUp, pt)) Report(hwnd, SB_LINEUP);
        else if (PtInRect(&g.lineDown, pt)) Report(hwnd, SB_LINEDOWN);
        else if (a < t0) Report(hwnd, SB_PAGEUP);
        else if (a >= t1) Report(hwnd, SB_PAGEDOWN);
        else { s->dragging = true; s->dragOffset = a - t0; s->trackPos = s->pos; }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->dragging) {
            Geometry g = Measure(hwnd, *s, s->pos);
            int p = PosFromThumbStart(*s, g, Along(hwnd, PointOf(lParam)) - s->dragOffset);
            // Moves that map to the same position are not reported again.
            if (p != s->trackPos) { s->trackPos = p; InvalidateRect(hwnd, nullptr, TRUE); Report(hwnd, SB_THUMBTRACK, p); }
        }
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) ReleaseCapture();
        if (s->dragging) { s->dragging = false; Report(hwnd, SB_THUMBPOSITION, s->trackPos); }
        Report(hwnd, SB_ENDSCROLL);
        return 0;
    case WM_KEYDOWN: {
        // 0xFFFF marks a key without a scroll code, for which nothing is sent.
        WORD code = 0xFFFF;
        switch (wParam) {
        case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: break;
        }
        if (code != 0xFFFF) { Report(hwnd, code); Report(hwnd, SB_ENDSCROLL); }
        return 0;
    }
    case SBM_SETPOS: {
        int old = s->pos;
        // Returns the position before the change, unlike the range and info messages, which return
        // the clamped position after it.
        s->pos = std::clamp(static_cast<int>(wParam), s->minPos, MaxScrollPos(*s));
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case SBM_GETPOS: return s->pos;
    case SBM_SETRANGE: {
        SCROLLINFO info{sizeof info, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        SetInfo(hwnd, *s, info, true);
        return s->pos;
    }
    case SBM_GETRANGE:
        if (wParam) *reinterpret_cast<int*>(wParam) = s->minPos;
        if (lParam) *reinterpret_cast<int*>(lParam) = s->maxPos;
        return 0;
    case SBM_SETSCROLLINFO: SetInfo(hwnd, *s, *reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0); return s->pos;
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (info->fMask & SIF_RANGE) { info->nMin = s->minPos; info->nMax = s->maxPos; }
        if (info->fMask & SIF_PAGE) info->nPage = s->page;
        if (info->fMask & SIF_POS) info->nPos = s->pos;
        if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->dragging ? s->trackPos : s->pos;
        return TRUE;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

namespace qctl {
void RegisterScrollBarClass() { RegisterControlClass(WC_SCROLLBARW, ScrollProc, CS_DBLCLKS, nullptr); }
}  // namespace qctl

// The functions from here on serve scroll bar controls alone: a bar other than SB_CTL is refused.
// They hold no state and pass through the window's messages.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    if (bar != SB_CTL || info == nullptr) return 0;
    return static_cast<int>(SendMessageW(hwnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw), reinterpret_cast<LPARAM>(info)));
}
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    if (bar != SB_CTL || info == nullptr) return FALSE;
    return static_cast<BOOL>(SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
}
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (bar != SB_CTL) return 0;
    return static_cast<int>(SendMessageW(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
}
int GetScrollPos(HWND hwnd, int bar) {
    if (bar != SB_CTL) return 0;
    return static_cast<int>(SendMessageW(hwnd, SBM_GETPOS, 0, 0));
}
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    if (bar != SB_CTL) return FALSE;
    SCROLLINFO info{sizeof info, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return TRUE;
}
