// Focus, capture, activation, key state, the cursor, and input from the backend.
#include "platform/core/input.h"

#include "platform/core/backend_internal.h"
#include "platform/core/input_events.h"
#include "platform/core/system_metrics.h"
#include "platform/core/window_internal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace qplat {
namespace {

// Turns the backend's input into window messages and keeps the focus, the capture, the active
// window, the cursor and the key state. Mouse input goes through RouteMouse and keys through
// InputKey; both update the immediate key state and then post. The second key state follows when
// NoteKeyStateFromMessage is given a message. Activation and focus changes send messages at once,
// so handlers can re-enter and the code checks its state again after them. ForgetWindowInput drops
// the handles of a window that goes away.
HWND gFocus = nullptr;
HWND gCapture = nullptr;
// Set to a root window or null, so callers compare it with RootOf.
HWND gActive = nullptr;
// In screen coordinates.
POINT gCursor{};
std::array<BYTE, 256> gAsyncKeys{};  // bit 0x80 down, bit 0x01 toggled
// Changes as messages are noted, so GetKeyState tells how the keys stood at that message, while
// the array above may already be ahead.
std::array<BYTE, 256> gSyncKeys{};

struct LastClick {
    HWND hwnd = nullptr;
    UINT message = 0;
    DWORD time = 0;
    POINT pt{};
};
LastClick gLastClick;
constexpr DWORD kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;

void SetKey(std::array<BYTE, 256>& keys, int vk, bool down) {
    BYTE& k = keys[static_cast<std::size_t>(vk & 0xFF)];
    // The toggle bit flips only on the change from up to down, so repeats leave it alone. From
    // 0x00, press gives 0x81, release 0x01, the next press 0x80 and release 0x00.
    if (down && !(k & 0x80)) k ^= 0x01;
    k = static_cast<BYTE>(down ? (k | 0x80) : (k & ~0x80));
}

WPARAM MouseKeyFlags() {
    WPARAM flags = 0;
    if (gAsyncKeys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
    if (gAsyncKeys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
    if (gAsyncKeys[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
    if (gAsyncKeys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
    if (gAsyncKeys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
    return flags;
}

// The deepest visible child under a point given in hwnd's client coordinates.
// A disabled child takes no input: the point stays with its parent.
HWND DeepestChildAt(HWND hwnd, POINT& pt) {
    // Each round goes one level down and moves pt into that child's coordinates: with a child at
    // (10, 20), the point (15, 25) becomes (5, 5). The first visible child in list order that
    // holds the point wins.
    for (;;) {
        Window* w = Find(hwnd);
        HWND next = nullptr;
        RECT found{};
        for (HWND child : w->children) {
            Window* c = Find(child);
            if (c == nullptr || !(c->style & WS_VISIBLE)) continue;
            RECT r = PhysicalRect(c);
            if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) {
                next = child;
                found = r;
                break;
            }
        }
        if (next == nullptr) return hwnd;
        Window* c = Find(next);
        // This returns before pt is shifted, so the point still fits the parent. Siblings under
        // the disabled child are not tried.
        if (c->style & WS_DISABLED) return hwnd;
        pt.x -= found.left;
        pt.y -= found.top;
        hwnd = next;
    }
}

// Activation by a click: the clicked window's WM_MOUSEACTIVATE answer decides.
// Returns false when the click is to be eaten.
bool ClickActivate(HWND root, HWND target, UINT message) {
    if (gActive == root) return true;
    LRESULT answer = SendMessageW(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root), MAKELPARAM(1, static_cast<WORD>(message)));
    // A zero answer counts as MA_ACTIVATE.
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT || answer == 0) ActivateWindow(root, WA_CLICKACTIVE);
    // MA_NOACTIVATE lets the click through without activating the window.
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

UINT DoubleClickMessage(UINT down) {
    // The middle button has no double-click form here and keeps its message.
    return down == WM_LBUTTONDOWN ? WM_LBUTTONDBLCLK : down == WM_RBUTTONDOWN ? WM_RBUTTONDBLCLK : down;
}

// Zero means the message is no button message, as for moves and the wheel, and no key state
// changes.
int ButtonKey(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: return VK_LBUTTON;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return VK_RBUTTON;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: return VK_MBUTTON;
    default: return 0;
    }
}

bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
}

bool gCursorClipped = false;
RECT gCursorClip{};

// The point pulled inside the clip rectangle; true when it moved.
bool ClampToClip(POINT& p) {
    if (!gCursorClipped) return false;
    const POINT before = p;
    // The right and bottom edges are exclusive: a clip from 0 to 100 allows up to 99. std::clamp
    // needs its lower bound not above the upper, so the max pins the point to the left edge when
    // the rectangle is empty.
    p.x = std::clamp(p.x, gCursorClip.left, std::max(gCursorClip.left, gCursorClip.right - 1));
    p.y = std::clamp(p.y, gCursorClip.top, std::max(gCursorClip.top, gCursorClip.bottom - 1));
    return p.x != before.x || p.y != before.y;
}

void WarpBackendCursor(POINT p) {
    const PlatformBackend* backend = PlatformCurrentBackend();
    if (backend != nullptr && backend->WarpCursor != nullptr) backend->WarpCursor(p.x, p.y);
}

void RouteMouse(HWND topLevel, UINT message, int x, int y, WPARAM extra) {
    Window* top = Find(topLevel);
    if (top == nullptr) return;
    // x and y count from the window's top left corner, menu bar included: with the window at (100,
    // 50), the point (10, 5) is (110, 55) on the screen.
    gCursor = POINT{top->rect.left + x, top->rect.top + y};
    if (ClampToClip(gCursor)) {
        WarpBackendCursor(gCursor);
        // The window coordinates are worked out again so that hit testing uses the clipped point.
        x = gCursor.x - top->rect.left;
        y = gCursor.y - top->rect.top;
    }
    // Recorded before any early return, so a release is noted even when no window gets the
    // message.
    if (int key = ButtonKey(message)) SetKey(gAsyncKeys, key, IsButtonDown(message));
    HWND target = nullptr;
    POINT client{};
    // Capture bypasses hit testing, the menu bar, the disabled check and click activation. The
    // client point may then lie outside the window and be negative; the WORD cast keeps its low 16
    // bits, so -5 travels as 0xFFFB.
    if (gCapture != nullptr && IsWindow(gCapture)) {
        target = gCapture;
        client = gCursor;
        ScreenToClient(target, &client);
    } else {
        if (!(top->style & WS_VISIBLE)) return;
        int menuBar = MenuBarHeight(top);
        if (y < menuBar) {
            // The menu bar is drawn by the menu code, which listens to the non-client messages.
            UINT nc = 0;
            if (message == WM_MOUSEMOVE) nc = WM_NCMOUSEMOVE;
            else if (message == WM_LBUTTONDOWN) nc = WM_NCLBUTTONDOWN;
            else if (message == WM_RBUTTONDOWN) nc = WM_NCRBUTTONDOWN;
            if (nc != 0) PostMessageW(topLevel, nc, HTMENU, MAKELPARAM(static_cast<WORD>(gCursor.x), static_cast<WORD>(gCursor.y)));
            return;
        }
        // The client area starts below the menu bar.
        client = POINT{x, y - menuBar};
        target = DeepestChildAt(topLevel, client);
        // Right-to-left windows count x from their right edge.
        if (Window* t = Find(target); IsMirrored(t)) {
            RECT rc{};
            GetClientRect(target, &rc);
            // In a client area 200 wide, x 0 becomes 199 and x 199 becomes 0.
            client.x = rc.right - 1 - client.x;
        }
        if (!IsWindowEnabled(topLevel)) {
            // A modal dialog owns the input: bring it forward instead.
            if (IsButtonDown(message))
                for (HWND other : TopLevels()) {
                    Window* o = Find(other);
                    // The first visible, enabled window owned by the disabled one is activated,
                    // and the input itself is dropped.
                    if (o && o->owner == topLevel && (o->style & WS_VISIBLE) && IsWindowEnabled(other)) {
                        SetActiveWindow(other);
                        break;
                    }
                }
            return;
        }
        if (IsButtonDown(message) && !ClickActivate(topLevel, target, message)) return;
        // The activation messages may have destroyed the target.
        if (!IsWindow(target)) return;
    }
    WPARAM wParam = MouseKeyFlags() | extra;
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
        Window* t = Find(target);
        DWORD now = BackendNow();
        // A double click needs the class style, the same window and button, at most 500 ms and at
        // most 4 pixels each way. The unsigned subtraction survives a clock wrap: from 0xFFFFFFF0
        // to 0x10 is 32 ms.
        bool dbl = t != nullptr && (t->cls->wc.style & CS_DBLCLKS) && gLastClick.hwnd == target &&
                   gLastClick.message == message && now - gLastClick.time <= kDoubleClickMs &&
                   std::abs(gLastClick.pt.x - gCursor.x) <= kDoubleClickSlop &&
                   std::abs(gLastClick.pt.y - gCursor.y) <= kDoubleClickSlop;
        if (dbl) {
            // Clearing the record makes a third quick click a plain press that starts a new pair.
            gLastClick = LastClick{};
            message = DoubleClickMessage(message);
        } else {
            gLastClick = LastClick{target, message, now, gCursor};
        }
    }
    if (message == WM_MOUSEWHEEL) {
        // The wheel goes to the focus, with screen coordinates.
        HWND wheelTarget = gFocus != nullptr ? gFocus : target;
        PostMessageW(wheelTarget, message, wParam, MAKELPARAM(static_cast<WORD>(gCursor.x), static_cast<WORD>(gCursor.y)));
        return;
    }
    PostMessageW(target, message, wParam, MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
}

}  // namespace

// Moves activation to the root of hwnd, or to nothing for null. The new value is stored before any
// message goes out, so handlers that ask see it and a nested call for the same root returns at
// once.
void ActivateWindow(HWND hwnd, WORD how) {
    HWND root = hwnd == nullptr ? nullptr : RootOf(hwnd);
    if (root == gActive) return;
    HWND old = gActive;
    gActive = root;
    if (old != nullptr && IsWindow(old)) {
        SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(root));
    }
    // Focus outside the new root is cleared first and then told. No focus is given here:
    // DefWindowProcW does that when it answers WM_ACTIVATE.
    if (gFocus != nullptr && (root == nullptr || RootOf(gFocus) != root)) {
        HWND lost = gFocus;
        gFocus = nullptr;
        if (IsWindow(lost)) SendMessageW(lost, WM_KILLFOCUS, 0, 0);
    }
    // A handler of the old window may have activated another window or destroyed this one.
    if (root != nullptr && gActive == root && IsWindow(root)) {
        SendMessageW(root, WM_NCACTIVATE, TRUE, 0);
        // The high word carries the minimised state, which DefWindowProcW reads to leave the focus
        // alone.
        SendMessageW(root, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(root) ? 1 : 0), reinterpret_cast<LPARAM>(old));
    }
}

// Clears the handles without sending messages.
void ForgetWindowInput(HWND hwnd) {
    if (gFocus == hwnd) gFocus = nullptr;
    if (gCapture == hwnd) gCapture = nullptr;
    if (gActive == hwnd) gActive = nullptr;
    if (gLastClick.hwnd == hwnd) gLastClick = LastClick{};
}

void NoteKeyStateFromMessage(const MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: SetKey(gSyncKeys, static_cast<int>(msg.wParam), true); break;
    case WM_KEYUP: case WM_SYSKEYUP: SetKey(gSyncKeys, static_cast<int>(msg.wParam), false); break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_LBUTTONUP:
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_RBUTTONUP:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MOUSEMOVE:
        // Mouse messages carry the buttons, Shift and Control as they stood when posted, so those
        // are copied even from a plain move. Alt is not among the flags and keeps its state.
        SetKey(gSyncKeys, VK_LBUTTON, (msg.wParam & MK_LBUTTON) != 0);
        SetKey(gSyncKeys, VK_RBUTTON, (msg.wParam & MK_RBUTTON) != 0);
        SetKey(gSyncKeys, VK_MBUTTON, (msg.wParam & MK_MBUTTON) != 0);
        SetKey(gSyncKeys, VK_SHIFT, (msg.wParam & MK_SHIFT) != 0);
        SetKey(gSyncKeys, VK_CONTROL, (msg.wParam & MK_CONTROL) != 0);
        break;
    default: break;
    }
}

}  // namespace qplat

using namespace qplat;

HWND SetFocus(HWND hwnd) {
    HWND old = gFocus;
    if (hwnd != nullptr && !IsWindow(hwnd)) return nullptr;
    if (hwnd == old) return old;
    // Activation comes first because its handlers can move the focus, typically to the root
    // itself. That is why old is read again below: the root then gets WM_KILLFOCUS when a child
    // takes over.
    if (hwnd != nullptr && RootOf(hwnd) != gActive) ActivateWindow(hwnd, WA_ACTIVE);
    if (gFocus == hwnd) return old;  // activation already moved it here
    old = gFocus;
    gFocus = hwnd;
    if (old != nullptr && IsWindow(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus on or destroyed hwnd; then no WM_SETFOCUS
    // is sent.
    if (hwnd != nullptr && gFocus == hwnd && IsWindow(hwnd)) SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() { return gFocus; }

HWND SetCapture(HWND hwnd) {
    HWND old = gCapture;
    if (!IsWindow(hwnd)) return old;
    gCapture = hwnd;
    // The new owner is already stored, and setting the same window again sends nothing.
    if (old != nullptr && old != hwnd && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    HWND old = gCapture;
    // Cleared before the message, so a handler that releases again finds no owner and causes no
    // second message.
    gCapture = nullptr;
    if (old != nullptr && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return gCapture; }

// Null is returned both for an invalid window and when nothing was active before.
HWND SetActiveWindow(HWND hwnd) {
    HWND old = gActive;
    if (hwnd != nullptr && !IsWindow(hwnd)) return nullptr;
    ActivateWindow(hwnd, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() { return gActive; }
BOOL SetForegroundWindow(HWND hwnd) {
    const PlatformBackend* backend = PlatformCurrentBackend();
    if (backend != nullptr && backend->Raise != nullptr && IsWindow(hwnd)) backend->Raise(RootOf(hwnd));
    // The second test covers a first activation, where the previous window is null although the
    // call worked.
    return SetActiveWindow(hwnd) != nullptr || gActive == RootOf(hwnd) ? TRUE : FALSE;
}
HWND GetForegroundWindow() { return gActive; }

SHORT GetKeyState(int vk) {
    BYTE k = gSyncKeys[static_cast<std::size_t>(vk & 0xFF)];
    // Bit 0x8000 makes the SHORT negative while the key is down; a key both down and toggled gives
    // 0x8001.
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk) {
    // Only the down state is reported; the toggle bit is left out.
    return static_cast<SHORT>((gAsyncKeys[static_cast<std::size_t>(vk & 0xFF)] & 0x80) ? 0x8000 : 0);
}

BOOL GetCursorPos(POINT* pt) {
    if (pt == nullptr) return FALSE;
    *pt = gCursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    gCursor = POINT{x, y};
    ClampToClip(gCursor);
    // The real pointer goes to the clamped point, so both agree. No move message is posted here.
    WarpBackendCursor(gCursor);
    return TRUE;
}

BOOL ClipCursor(const RECT* screenRect) {
    // Null lifts the clip. A new rectangle pulls the cursor in at once, without waiting for the
    // next move.
    gCursorClipped = screenRect != nullptr;
    if (screenRect != nullptr) gCursorClip = *screenRect;
    if (ClampToClip(gCursor)) WarpBackendCursor(gCursor);
    return TRUE;
}

BOOL GetClipCursor(RECT* screenRect) {
    if (screenRect == nullptr) return FALSE;
    *screenRect = gCursorClipped ? gCursorClip : RECT{-32768, -32768, 32767, 32767};
    return TRUE;
}

// A key message carries its character above the 32 bits of the key data
// (repeat count, and bit 30: the key was already down).
wchar_t KeyMessageCharacter(LPARAM lParam) { return static_cast<wchar_t>((static_cast<std::uint64_t>(lParam) >> 32) & 0xFFFF); }

void InputMouseButton(HWND topLevel, UINT message, int x, int y) { RouteMouse(topLevel, message, x, y, 0); }
void InputMouseMove(HWND topLevel, int x, int y) { RouteMouse(topLevel, WM_MOUSEMOVE, x, y, 0); }
void InputMouseWheel(HWND topLevel, int x, int y, int delta) {
    // The cast to WORD stops a negative delta from filling the upper bits: -120 becomes 0xFF88 and
    // then 0xFF880000, leaving the low word free for the key flags.
    RouteMouse(topLevel, WM_MOUSEWHEEL, x, y, static_cast<WPARAM>(static_cast<WORD>(static_cast<short>(delta))) << 16);
}

void InputKey(int vk, bool down, wchar_t character) {
    // The Alt key's own messages stay plain key messages; other keys pressed while it is down
    // become system ones.
    bool alt = (gAsyncKeys[VK_MENU] & 0x80) != 0 && vk != VK_MENU;
    // A key held down repeats: its messages say it was down already.
    const bool repeated = down && vk != VK_PACKET && vk >= 0 && vk < 256 && (gAsyncKeys[vk] & 0x80) != 0;
    // Must follow the repeat test above, which needs the state from before this event.
    SetKey(gAsyncKeys, vk, down);
    // The left and right keys also set the general code, which the modifier tests read.
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) SetKey(gAsyncKeys, VK_SHIFT, down);
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) SetKey(gAsyncKeys, VK_CONTROL, down);
    HWND target = gFocus != nullptr ? gFocus : gActive;
    // With neither focus nor active window the key is dropped, but its state has been recorded.
    if (target == nullptr) return;
    UINT message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    // The low part is a repeat count of 1 and the character sits from bit 32 up: 'a' (0x61) gives
    // 0x6100000001. Releases carry no character.
    LPARAM lParam = 1 | static_cast<LPARAM>(static_cast<std::uint64_t>(down ? static_cast<WORD>(character) : 0) << 32);
    if (repeated) lParam |= static_cast<LPARAM>(1) << 30;
    PostMessageW(target, message, static_cast<WPARAM>(vk), lParam);
}

void InputActivate(HWND topLevel, bool active) {
    if (active) {
        if (IsWindow(topLevel) && IsWindowEnabled(topLevel)) ActivateWindow(topLevel, WA_ACTIVE);
    } else if (gActive == topLevel) {
        ActivateWindow(nullptr, WA_INACTIVE);
    }
}

void InputClose(HWND topLevel) {
    // Posted as a system command, so the window's procedure can refuse it before WM_CLOSE. A
    // disabled window, such as one behind a modal dialog, ignores it.
    if (IsWindow(topLevel) && IsWindowEnabled(topLevel)) PostMessageW(topLevel, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void InputWindowRect(HWND topLevel, const RECT& r) {
    if (!IsWindow(topLevel)) return;
    // The window may hold the user's resizing within its own limits.
    RECT work = BackendWorkArea();
    // These are defaults that the window may change while it handles WM_GETMINMAXINFO.
    MINMAXINFO limits{};
    limits.ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
    limits.ptMaxPosition = POINT{work.left, work.top};
    limits.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    limits.ptMaxTrackSize = POINT{32767, 32767};
    SendMessageW(topLevel, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // The minimum wins when the limits cross: with a minimum of 200 and a maximum of 150 the upper
    // bound becomes 200, which also keeps std::clamp's bounds in order.
    int width = std::clamp(static_cast<int>(r.right - r.left), static_cast<int>(limits.ptMinTrackSize.x), static_cast<int>(std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x)));
    int height = std::clamp(static_cast<int>(r.bottom - r.top), static_cast<int>(limits.ptMinTrackSize.y), static_cast<int>(std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y)));
    // The handler may have destroyed the window.
    if (!IsWindow(topLevel)) return;
    // The desktop lets the user resize a window that fills the work area:
    // given another size, it is an ordinary window again, whose place and
    // size are the user's (and are kept as such).
    if (Window* w = Find(topLevel); w != nullptr && w->maximized &&
                                    (width != work.right - work.left || height != work.bottom - work.top))
        w->maximized = false;
    // The backend reports a place and size only, so stacking order and activation are left as they
    // are.
    SetWindowPos(topLevel, nullptr, r.left, r.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}
