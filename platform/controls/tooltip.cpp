// The tooltip: tools by window or by rectangle, text given or asked by
// TTN_GETDISPINFOW, the initial, auto-pop and reshow delays on the layer's
// clock, mouse messages relayed by the owner (or caught by subclassing with
// TTF_SUBCLASS), activation, TTN_SHOW and TTN_POP.
#include "platform/controls/controls_internal.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

using namespace qctl;

namespace {

// Decides when a tip window appears and goes, and draws it. Relayed mouse messages reach Relay,
// which finds the tool under the pointer, keeps its index in the hot field and starts the show
// timer. When that timer fires, Show fetches the text, sizes and places the window and starts the
// pop timer, whose firing leads to Hide. The messages that add, delete or change tools edit the
// same list, so the hot index has to be kept in step with it. The owner hears of these steps
// through WM_NOTIFY, sent synchronously, so its handler runs in the middle of these functions.
constexpr UINT_PTR kShowTimer = 1, kPopTimer = 2;

struct Tool {
    // Its lpszText is null once the tool is stored; the text lives in the next field, so the
    // owner's buffer need not outlive the add message.
    TOOLINFOW info{};
    std::wstring text;
    bool callback = false;
};

struct TooltipState {
    // Kept in the order of adding, which is also the order of search, so an earlier tool wins
    // where two overlap.
    std::vector<Tool> tools;
    bool active = true;
    // Milliseconds. The reshow delay replaces the initial one when the pointer passes straight
    // from one tool to another while a tip is up.
    UINT initial = 500, autopop = 5000, reshow = 100;
    int hot = -1;         // the tool under the mouse
    HWND lastWindow = nullptr;   // the window of the last relayed move
    bool shown = false;
    // Fixed by Show so that Paint draws the text that was measured, without asking the owner again
    // on each repaint.
    std::wstring shownText;
};

// Windows subclassed for TTF_SUBCLASS: their previous procedure and tooltip.
std::map<HWND, std::pair<WNDPROC, HWND>>& Subclassed() {
    static std::map<HWND, std::pair<WNDPROC, HWND>> map;
    return map;
}

// Stands in for the window procedure of a subclassed window: it passes mouse messages on to the
// tooltip first and then lets the previous procedure handle the message as before.
LRESULT RelayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = Subclassed().find(hwnd);
    if (it == Subclassed().end()) return DefWindowProcW(hwnd, message, wParam, lParam);
    // Copied out of the map, not referenced, because the entry may be erased below before the
    // previous procedure is called.
    auto [previous, tip] = it->second;
    if (IsMouseButtonMessage(message) && IsWindow(tip)) {
        MSG m{hwnd, message, wParam, lParam, GetMessageTime(), POINT{}};
        SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    }
    // WM_NCDESTROY is the last message a window gets. Dropping the entry here keeps a later window
    // that is given the same handle value from being taken for one already subclassed.
    if (message == WM_NCDESTROY) Subclassed().erase(hwnd);
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

// Every tooltip control alive, for PopAllTooltips.
std::set<HWND>& Tooltips() {
    static std::set<HWND> tips;
    return tips;
}

// A tool's window takes input now: no menu is open and no modal dialog has
// disabled its top-level window.
bool ToolWindowTakesInput(const TOOLINFOW& tool) {
    if (IsMenuOpen()) return false;
    HWND window = (tool.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.uId) : tool.hwnd;
    HWND root = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
    // With no window to ask about, the tool counts as taking input.
    return root == nullptr || IsWindowEnabled(root);
}

// A tool is identified by its window and id together; flags, rectangle and text play no part, so
// they can change without the tool being lost.
bool SameTool(const TOOLINFOW& a, const TOOLINFOW& b) { return a.hwnd == b.hwnd && a.uId == b.uId; }

// Returns the index of the first matching tool, or -1. The point is in client coordinates of the
// window and matters only for rectangle tools; a TTF_IDISHWND tool matches on its window alone.
// PtInRect leaves out the right and bottom edges, so tools that touch do not both match.
int ToolAt(TooltipState& s, HWND window, POINT pt) {
    for (std::size_t i = 0; i < s.tools.size(); ++i) {
        const TOOLINFOW& t = s.tools[i].info;
        if (t.uFlags & TTF_IDISHWND) {
            if (reinterpret_cast<HWND>(t.uId) == window) return static_cast<int>(i);
        } else if (t.hwnd == window && PtInRect(&t.rect, pt)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Gives the stored text, or asks the owner when the tool was added with LPSTR_TEXTCALLBACKW. The
// answer may come as a resource id, as a pointer or in the structure's own szText buffer. The
// structure starts zeroed, so an owner that does not answer yields an empty string, and Show then
// puts up nothing.
std::wstring TextOf(HWND tip, Tool& tool) {
    if (!tool.callback) return tool.text;
    NMTTDISPINFOW info{};
    info.lParam = tool.info.lParam;
    info.uFlags = tool.info.uFlags;
    info.hdr.hwndFrom = tip;
    info.hdr.idFrom = tool.info.uId;
    info.hdr.code = TTN_GETDISPINFOW;
    HWND to = tool.info.hwnd;
    // A TTF_IDISHWND tool asks the parent of its hwnd when there is one; otherwise the question
    // goes to hwnd itself.
    if (to != nullptr) SendMessageW(GetParent(to) != nullptr && (tool.info.uFlags & TTF_IDISHWND) ? GetParent(to) : to,
                                    WM_NOTIFY, tool.info.uId, reinterpret_cast<LPARAM>(&info));
    if (info.lpszText != nullptr && info.lpszText != LPSTR_TEXTCALLBACKW) {
        if (IS_INTRESOURCE(info.lpszText)) {
            WCHAR buf[1024];
            LoadStringW(info.hinst, static_cast<UINT>(reinterpret_cast<std::uintptr_t>(info.lpszText)), buf, 1024);
            return buf;
        }
        return info.lpszText;
    }
    return info.szText;
}

// Takes the tip down and sends TTN_POP to the hot tool's owner. Callers change the hot index or
// erase the tool only afterwards, since the notification is addressed through it.
void Hide(HWND tip, TooltipState& s) {
    KillTimer(tip, kPopTimer);
    if (!s.shown) return;
    // Cleared before TTN_POP is sent, so a handler that pops the tip again returns at the check
    // above and causes no second notification.
    s.shown = false;
    ShowWindow(tip, SW_HIDE);
    NMHDR h{tip, 0, TTN_POP};
    if (s.hot >= 0 && s.hot < static_cast<int>(s.tools.size())) {
        h.idFrom = s.tools[static_cast<std::size_t>(s.hot)].info.uId;
        SendMessageW(s.tools[static_cast<std::size_t>(s.hot)].info.hwnd, WM_NOTIFY, h.idFrom, reinterpret_cast<LPARAM>(&h));
    }
}

// The tool under the cursor now, in the window of the last relayed move.
int ToolUnderCursor(TooltipState& s) {
    if (s.lastWindow == nullptr || !IsWindow(s.lastWindow)) return -1;
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(s.lastWindow, &at);
    RECT client{};
    GetClientRect(s.lastWindow, &client);
    // The client area is tested first because ToolAt ignores the point for TTF_IDISHWND tools and
    // would report a hit with the pointer elsewhere.
    return PtInRect(&client, at) ? ToolAt(s, s.lastWindow, at) : -1;
}

// Puts the tip up for the hot tool, or refreshes it if already up. It gives up quietly when the
// tooltip is inactive, no tool is hot, the tool's window takes no input or the text is empty.
void Show(HWND tip, TooltipState& s) {
    // An owner that rebuilds its tools while the pointer rests (a redraw on
    // each move) has taken the hot tool away: the tool now under the cursor
    // takes its place.
    if (s.hot < 0) s.hot = ToolUnderCursor(s);
    if (!s.active || s.hot < 0 || s.hot >= static_cast<int>(s.tools.size())) return;
    Tool& tool = s.tools[static_cast<std::size_t>(s.hot)];
    if (!ToolWindowTakesInput(tool.info)) return;
    s.shownText = TextOf(tip, tool);
    if (s.shownText.empty()) return;
    HDC hdc = GetDC(tip);
    HGDIOBJ old = SelectObject(hdc, ControlFont(tip));
    // Text wraps at 400 pixels; DT_CALCRECT then sets right and bottom to the size really needed.
    RECT m{0, 0, 400, 0};
    DrawTextW(hdc, s.shownText.c_str(), -1, &m, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(hdc, old);
    ReleaseDC(tip, hdc);
    POINT at{};
    GetCursorPos(&at);
    // Room for the 4 and 3 pixel margins that Paint takes off each side: text of 100 by 16 gives a
    // window of 108 by 22. Change both places together.
    int w = m.right + 8, h = m.bottom + 6;
    int x = at.x, y = at.y + 20;
    if (tool.info.uFlags & TTF_CENTERTIP) {
        RECT r = tool.info.rect;
        if (tool.info.uFlags & TTF_IDISHWND) GetWindowRect(reinterpret_cast<HWND>(tool.info.uId), &r);
        else { MapWindowPoints(tool.info.hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2); }
        // Centred under the tool, in screen coordinates: a tool from 100 to 200 and a tip 60 wide
        // give x = 120, so the tip spans 120 to 180.
        x = (r.left + r.right - w) / 2;
        y = r.bottom + 2;
    }
    // Kept on the screen: left of the right edge, above the pointer near the bottom.
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    if (screenW > 0 && x + w > screenW) x = std::max(0, screenW - w);
    // On a screen 768 high with the pointer at 750 and a tip 22 high, y starts at 770 and becomes
    // 726, so the tip ends 2 pixels above the pointer.
    if (screenH > 0 && y + h > screenH) y = std::max(0, static_cast<int>(at.y) - h - 2);
    // SWP_NOACTIVATE leaves activation and the keyboard focus where the user has them.
    SetWindowPos(tip, HWND_TOPMOST, x, y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    s.shown = true;
    InvalidateRect(tip, nullptr, TRUE);
    NMHDR hdr{tip, tool.info.uId, TTN_SHOW};
    SendMessageW(tool.info.hwnd, WM_NOTIFY, tool.info.uId, reinterpret_cast<LPARAM>(&hdr));
    // Setting a timer id that is already running restarts it, so a refreshed tip gets its full
    // time again.
    SetTimer(tip, kPopTimer, s.autopop, nullptr);
}

// Turns one relayed message into a change of the hot tool. Messages other than WM_MOUSEMOVE cancel
// a pending tip and hide a shown one, but leave the hot index, so moving on within that tool does
// not bring the tip back.
void Relay(HWND tip, TooltipState& s, const MSG& m) {
    if (m.message != WM_MOUSEMOVE) { KillTimer(tip, kShowTimer); Hide(tip, s); return; }
    s.lastWindow = m.hwnd;
    int hit = ToolAt(s, m.hwnd, PointOf(m.lParam));
    // Moves inside the same tool leave the show timer running, so the delay counts from entering
    // the tool, not from the last move.
    if (hit == s.hot) return;
    // Read before Hide clears it, since it chooses the delay below. From tool to tool with a tip
    // up the default wait is 100 ms; by way of a gap without a tool, the tip is hidden there and
    // the wait is 500 again.
    bool wasShown = s.shown;
    Hide(tip, s);
    s.hot = hit;
    KillTimer(tip, kShowTimer);
    if (hit >= 0 && s.active) SetTimer(tip, kShowTimer, wasShown ? std::max(1u, s.reshow) : std::max(1u, s.initial), nullptr);
}

void Paint(HWND tip, TooltipState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(tip, &ps);
    RECT r;
    GetClientRect(tip, &r);
    FillRect(hdc, &r, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_INFOTEXT));
    HGDIOBJ old = SelectObject(hdc, ControlFont(tip));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
    UINT flags = DT_WORDBREAK | DT_NOPREFIX;
    // The owner gets this after font and colours are set in the device context, so it can alter
    // them, and the draw flags it leaves in the structure are used for the text below.
    NMTTCUSTOMDRAW cd{};
    cd.dwDrawStage = CDDS_PREPAINT;
    cd.hdc = hdc;
    cd.rc = r;
    cd.uDrawFlags = flags;
    if (s.hot >= 0 && s.hot < static_cast<int>(s.tools.size())) {
        const TOOLINFOW& t = s.tools[static_cast<std::size_t>(s.hot)].info;
        cd.hdr = NMHDR{tip, t.uId, NM_CUSTOMDRAW};
        SendMessageW(t.hwnd, WM_NOTIFY, t.uId, reinterpret_cast<LPARAM>(&cd));
    }
    RECT text = r;
    InflateRect(&text, -4, -3);
    DrawTextW(hdc, s.shownText.c_str(), -1, &text, cd.uDrawFlags);
    SelectObject(hdc, old);
    EndPaint(tip, &ps);
}

// Handles the window's life, its timers and the TTM_ messages.
LRESULT TooltipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam) {
    TooltipState* s = StateOf<TooltipState>(tip);
    // Some messages arrive before WM_NCCREATE has made the state, and others could follow its
    // deletion.
    if (s == nullptr && message != WM_NCCREATE) return DefWindowProcW(tip, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE: CreateState<TooltipState>(tip); Tooltips().insert(tip); return TRUE;
    case WM_NCDESTROY: Tooltips().erase(tip); ForgetControlFont(tip); DeleteState<TooltipState>(tip); return 0;
    // Paint fills the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(tip, *s); return 0;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_SETFONT: SetControlFont(tip, reinterpret_cast<HFONT>(wParam)); return 0;
    case WM_TIMER:
        // Windows timers repeat until killed; this makes both of them fire once.
        KillTimer(tip, wParam);
        if (wParam == kShowTimer) Show(tip, *s);
        else Hide(tip, *s);
        return 0;
    case TTM_ACTIVATE: s->active = wParam != 0; if (!s->active) { KillTimer(tip, kShowTimer); Hide(tip, *s); } return 0;
    case TTM_ADDTOOLW: {
        auto* ti = reinterpret_cast<const TOOLINFOW*>(lParam);
        if (ti == nullptr) return FALSE;
        Tool tool;
        tool.info = *ti;
        tool.callback = ti->lpszText == LPSTR_TEXTCALLBACKW;
        if (!tool.callback && ti->lpszText != nullptr && !IS_INTRESOURCE(ti->lpszText)) tool.text = ti->lpszText;
        tool.info.lpszText = nullptr;
        if ((ti->uFlags & TTF_SUBCLASS)) {
            HWND target = (ti->uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(ti->uId) : ti->hwnd;
            // A window is subclassed once, however many of its tools ask for it. A second time
            // would record RelayProc as its own previous procedure, and it would call itself
            // without end.
            if (target != nullptr && !Subclassed().count(target)) {
                auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RelayProc)));
                Subclassed()[target] = {previous, tip};
            }
        }
        s->tools.push_back(tool);
        return TRUE;
    }
    case TTM_DELTOOLW: {
        auto* ti = reinterpret_cast<const TOOLINFOW*>(lParam);
        if (ti == nullptr) return 0;
        auto it = std::find_if(s->tools.begin(), s->tools.end(), [&](const Tool& t) { return SameTool(t.info, *ti); });
        if (it != s->tools.end()) {
            const int index = static_cast<int>(it - s->tools.begin());
            if (s->hot == index) {
                // The pointer may still rest there: look again once the
                // owner has put its tools back.
                const bool wasShown = s->shown;
                // Hidden while the tool is still in the list, so that TTN_POP can name it.
                Hide(tip, *s);
                s->hot = -1;
                if (s->active) SetTimer(tip, kShowTimer, wasShown ? std::max(1u, s->reshow) : std::max(1u, s->initial), nullptr);
            } else if (s->hot > index) {
                // Erasing an earlier entry moves the later ones down: with tool 3 hot, deleting
                // tool 1 makes it tool 2.
                --s->hot;
            }
            s->tools.erase(it);
        }
        return 0;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(s->tools.size());
    case TTM_ENUMTOOLSW: {
        auto* ti = reinterpret_cast<TOOLINFOW*>(lParam);
        if (ti == nullptr || wParam >= s->tools.size()) return FALSE;
        *ti = s->tools[wParam].info;
        // Stored text is not handed back; the caller learns only whether the tool asks for its
        // text.
        ti->lpszText = s->tools[wParam].callback ? LPSTR_TEXTCALLBACKW : nullptr;
        return TRUE;
    }
    case TTM_GETTOOLINFOW: case TTM_SETTOOLINFOW: case TTM_NEWTOOLRECTW: {
        auto* ti = reinterpret_cast<TOOLINFOW*>(lParam);
        if (ti == nullptr) return FALSE;
        auto it = std::find_if(s->tools.begin(), s->tools.end(), [&](const Tool& t) { return SameTool(t.info, *ti); });
        if (it == s->tools.end()) return FALSE;
        if (message == TTM_GETTOOLINFOW) { *ti = it->info; ti->lpszText = it->callback ? LPSTR_TEXTCALLBACKW : nullptr; }
        else if (message == TTM_NEWTOOLRECTW) it->info.rect = ti->rect;
        else {
            // The window and id stay as they are, being what the tool was found by. A null text
            // pointer keeps the old text.
            it->info.uFlags = ti->uFlags;
            it->info.rect = ti->rect;
            it->info.lParam = ti->lParam;
            it->callback = ti->lpszText == LPSTR_TEXTCALLBACKW;
            if (!it->callback && ti->lpszText != nullptr && !IS_INTRESOURCE(ti->lpszText)) it->text = ti->lpszText;
        }
        return TRUE;
    }
    case TTM_SETDELAYTIME: {
        UINT ms = static_cast<UINT>(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))));
        switch (wParam) {
        case TTDT_INITIAL: s->initial = ms; break;
        case TTDT_AUTOPOP: s->autopop = ms; break;
        case TTDT_RESHOW: s->reshow = ms; break;
        // One value sets the three delays in the proportions of the defaults: 500 gives 500, 5000
        // and 100.
        default: s->initial = ms; s->autopop = ms * 10; s->reshow = ms / 5; break;
        }
        return 0;
    }
    case TTM_GETDELAYTIME:
        return wParam == TTDT_AUTOPOP ? s->autopop : wParam == TTDT_RESHOW ? s->reshow : s->initial;
    case TTM_RELAYEVENT: if (lParam) Relay(tip, *s, *reinterpret_cast<const MSG*>(lParam)); return 0;
    case TTM_POP: KillTimer(tip, kShowTimer); Hide(tip, *s); return 0;
    // Show runs again in full: it asks for the text anew, measures and places the tip, and
    // restarts the pop timer.
    case TTM_UPDATE: if (s->shown) Show(tip, *s); return 0;
    case TTM_SETMAXTIPWIDTH: return 400;
    default: return DefWindowProcW(tip, message, wParam, lParam);
    }
}

}  // namespace

namespace qctl {
void PopAllTooltips() {
    // Walks a copy, because an owner handling TTN_POP may destroy a tooltip and so change the set;
    // IsWindow passes over those already gone.
    for (HWND tip : std::vector<HWND>(Tooltips().begin(), Tooltips().end()))
        if (IsWindow(tip)) SendMessageW(tip, TTM_POP, 0, 0);
}

void RegisterTooltipClass() { RegisterControlClass(TOOLTIPS_CLASSW, TooltipProc, CS_SAVEBITS, nullptr); }
}  // namespace qctl
