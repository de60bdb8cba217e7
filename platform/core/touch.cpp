// Touch input and its mouse emulation.
#include "platform/core/touch.h"

#include "platform/core/backend_internal.h"
#include "platform/core/input.h"
#include "platform/core/input_events.h"
#include "platform/core/messages.h"
#include "platform/core/resources.h"
#include "platform/core/window_internal.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

std::map<HWND, ULONG> gTouchWindows;
std::map<std::uintptr_t, std::vector<TOUCHINPUT>> gOpenInputs;
std::uintptr_t gNextInput = 0x100;
bool gCursorSuppressed = false;

// A window timer, so that it goes with the window; the id keeps clear of the program's.
constexpr UINT_PTR kRepeatTimerId = 0x7E51;
constexpr std::size_t kMaxOpenInputs = 1024;

struct Finger {
    DWORD id;
    int x, y;  // in the top-level window's pixels
};

// How the primary finger drives the mouse.
enum class MouseMode {
    kNone,       // no primary finger (it lifted while others stay)
    kPlain,      // left button down at once (the window takes no touch)
    kUndecided,  // tap, drag or hold: nothing sent yet
    kDragging,   // left button down, moves follow the finger
};

struct TouchPress {
    HWND top = nullptr;
    HWND target = nullptr;  // where the records go (null: mouse only)
    std::vector<Finger> fingers;  // the primary one first while it is down
    bool hasPrimary = false;
    MouseMode mode = MouseMode::kNone;
    POINT start{};     // where the primary finger touched
    DWORD downTime = 0;
};
TouchPress gPress;

// The registered window under a point of the top-level window: the deepest one.
HWND TouchTarget(HWND topLevel, int x, int y) {
    qplat::Window* top = qplat::Find(topLevel);
    if (top == nullptr) return nullptr;
    POINT screen{top->rect.left + x, top->rect.top + y};
    for (HWND hwnd = WindowFromPoint(screen); hwnd != nullptr; hwnd = GetParent(hwnd)) {
        if (gTouchWindows.count(hwnd)) return hwnd;
        if (qplat::Find(hwnd) == nullptr || qplat::Find(hwnd)->parent == nullptr) break;
    }
    return nullptr;
}

Finger* FindFinger(DWORD id) {
    for (Finger& f : gPress.fingers)
        if (f.id == id) return &f;
    return nullptr;
}

// Drops a press whose window went away or that another window took over, so
// that no button stays down.
void AbandonPress() {
    if (gPress.top != nullptr && IsWindow(gPress.top)) {
        KillTimer(gPress.top, kRepeatTimerId);
        if ((gPress.mode == MouseMode::kPlain || gPress.mode == MouseMode::kDragging) && !gPress.fingers.empty())
            InputMouseButton(gPress.top, WM_LBUTTONUP, gPress.fingers.front().x, gPress.fingers.front().y);
    }
    gPress = TouchPress{};
}

void RepeatRecords(HWND, UINT, UINT_PTR, DWORD);

// One WM_TOUCH holding every finger; changed carries the flags of this call's contacts.
void PostRecords(const std::map<DWORD, DWORD>& changed) {
    qplat::Window* top = qplat::Find(gPress.top);
    if (top == nullptr || gPress.target == nullptr || !IsWindow(gPress.target) || gPress.fingers.empty()) return;
    std::vector<TOUCHINPUT> records;
    DWORD now = BackendNow();
    for (std::size_t i = 0; i < gPress.fingers.size(); ++i) {
        const Finger& f = gPress.fingers[i];
        auto it = changed.find(f.id);
        TOUCHINPUT t{};
        t.x = (top->rect.left + f.x) * 100;
        t.y = (top->rect.top + f.y) * 100;
        t.dwID = f.id;
        t.dwFlags = it != changed.end() ? it->second : static_cast<DWORD>(TOUCHEVENTF_MOVE);
        if (i == 0 && gPress.hasPrimary) t.dwFlags |= TOUCHEVENTF_PRIMARY;
        t.dwTime = now;
        records.push_back(t);
    }
    // A window that never hands WM_TOUCH on leaves its records open; keep the
    // newest ones only, since a resting finger adds ten a second.
    if (gOpenInputs.size() >= kMaxOpenInputs) gOpenInputs.erase(gOpenInputs.begin());
    std::uintptr_t handle = gNextInput++;
    WPARAM count = records.size();
    gOpenInputs.emplace(handle, std::move(records));
    PostMessageW(gPress.target, WM_TOUCH, count, static_cast<LPARAM>(handle));
    // The next repeat comes one period after the latest record.
    SetTimer(gPress.top, kRepeatTimerId, kTouchRepeatMs, RepeatRecords);
}

void RepeatRecords(HWND, UINT, UINT_PTR, DWORD) {
    if (gPress.fingers.empty() || gPress.target == nullptr || !IsWindow(gPress.target)) {
        if (gPress.top != nullptr && IsWindow(gPress.top)) KillTimer(gPress.top, kRepeatTimerId);
        return;
    }
    PostRecords({});
}

// The mouse input of one call, sent after its records.
struct MouseStep {
    UINT message;  // WM_MOUSEMOVE or a button message
    int x, y;
};
std::vector<MouseStep> gMouseSteps;

void QueueMouse(UINT message, int x, int y) { gMouseSteps.push_back(MouseStep{message, x, y}); }

void FlushMouse(HWND topLevel) {
    std::vector<MouseStep> steps;
    steps.swap(gMouseSteps);
    for (const MouseStep& m : steps) {
        if (!IsWindow(topLevel)) return;
        if (m.message == WM_MOUSEMOVE) InputMouseMove(topLevel, m.x, m.y);
        else InputMouseButton(topLevel, m.message, m.x, m.y);
    }
}

bool BeyondSlop(int x, int y) {
    return std::abs(x - gPress.start.x) > kTouchHoldSlop || std::abs(y - gPress.start.y) > kTouchHoldSlop;
}

bool HeldLongEnough() { return BackendNow() - gPress.downTime >= kTouchHoldMs; }

void PrimaryDown(int x, int y) {
    gPress.start = POINT{x, y};
    gPress.downTime = BackendNow();
    gPress.mode = gPress.target != nullptr ? MouseMode::kUndecided : MouseMode::kPlain;
    if (gPress.mode == MouseMode::kPlain) {
        QueueMouse(WM_MOUSEMOVE, x, y);
        QueueMouse(WM_LBUTTONDOWN, x, y);
    }
}

void PrimaryMove(int x, int y) {
    if (gPress.mode == MouseMode::kUndecided && BeyondSlop(x, y) && !HeldLongEnough()) {
        // A drag: the button goes down where the finger first touched.
        QueueMouse(WM_MOUSEMOVE, gPress.start.x, gPress.start.y);
        QueueMouse(WM_LBUTTONDOWN, gPress.start.x, gPress.start.y);
        gPress.mode = MouseMode::kDragging;
    }
    if (gPress.mode == MouseMode::kPlain || gPress.mode == MouseMode::kDragging) QueueMouse(WM_MOUSEMOVE, x, y);
}

void PrimaryUp(int x, int y) {
    if (gPress.mode == MouseMode::kUndecided) {
        // A tap or a press-and-hold, at the point first touched.
        bool hold = HeldLongEnough();
        POINT at = gPress.start;
        QueueMouse(WM_MOUSEMOVE, at.x, at.y);
        QueueMouse(hold ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, at.x, at.y);
        QueueMouse(hold ? WM_RBUTTONUP : WM_LBUTTONUP, at.x, at.y);
    } else if (gPress.mode == MouseMode::kPlain || gPress.mode == MouseMode::kDragging) {
        QueueMouse(WM_LBUTTONUP, x, y);
    }
    gPress.mode = MouseMode::kNone;
}

// Applies one contact to the set of fingers (a move or lift of an unknown finger is dropped).
void ApplyContact(const TouchContact& c, std::map<DWORD, DWORD>& changed) {
    Finger* known = FindFinger(c.id);
    if (c.flags & TOUCHEVENTF_DOWN) {
        if (known != nullptr) {
            known->x = c.x, known->y = c.y;
            changed[c.id] = TOUCHEVENTF_MOVE;
            return;
        }
        bool first = gPress.fingers.empty();
        if (first) gPress.target = TouchTarget(gPress.top, c.x, c.y);
        gPress.fingers.push_back(Finger{c.id, c.x, c.y});
        changed[c.id] = TOUCHEVENTF_DOWN;
        if (first) {
            gPress.hasPrimary = true;
            PrimaryDown(c.x, c.y);
        }
        return;
    }
    if (known == nullptr) return;
    known->x = c.x, known->y = c.y;
    bool primary = gPress.hasPrimary && known == &gPress.fingers.front();
    changed[c.id] = (c.flags & TOUCHEVENTF_UP) ? TOUCHEVENTF_UP : TOUCHEVENTF_MOVE;
    if (primary) {
        if (c.flags & TOUCHEVENTF_UP) PrimaryUp(c.x, c.y);
        else PrimaryMove(c.x, c.y);
    }
}

// Fingers that went up leave the set once their records are out.
void RemoveLifted(const std::map<DWORD, DWORD>& changed) {
    for (const auto& [id, flags] : changed) {
        if (!(flags & TOUCHEVENTF_UP)) continue;
        auto it = std::find_if(gPress.fingers.begin(), gPress.fingers.end(), [id = id](const Finger& f) { return f.id == id; });
        if (it == gPress.fingers.end()) continue;
        // The primary finger stays primary to its end; after it no finger is one.
        if (it == gPress.fingers.begin() && gPress.hasPrimary) gPress.hasPrimary = false;
        gPress.fingers.erase(it);
    }
    if (gPress.fingers.empty()) {
        if (IsWindow(gPress.top)) KillTimer(gPress.top, kRepeatTimerId);
        gPress = TouchPress{};
    }
}

}  // namespace

BOOL RegisterTouchWindow(HWND hwnd, ULONG flags) {
    if (!IsWindow(hwnd)) return FALSE;
    gTouchWindows[hwnd] = flags;
    return TRUE;
}

BOOL UnregisterTouchWindow(HWND hwnd) { return gTouchWindows.erase(hwnd) ? TRUE : FALSE; }

BOOL IsTouchWindow(HWND hwnd, ULONG* flags) {
    auto it = gTouchWindows.find(hwnd);
    if (it == gTouchWindows.end() || !IsWindow(hwnd)) return FALSE;
    if (flags != nullptr) *flags = it->second;
    return TRUE;
}

BOOL GetTouchInputInfo(HTOUCHINPUT handle, UINT count, TOUCHINPUT* inputs, int size) {
    auto it = gOpenInputs.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == gOpenInputs.end() || inputs == nullptr || size != static_cast<int>(sizeof(TOUCHINPUT))) return FALSE;
    std::size_t n = std::min<std::size_t>(count, it->second.size());
    std::copy(it->second.begin(), it->second.begin() + static_cast<std::ptrdiff_t>(n), inputs);
    return TRUE;
}

BOOL CloseTouchInputHandle(HTOUCHINPUT handle) {
    return gOpenInputs.erase(reinterpret_cast<std::uintptr_t>(handle)) ? TRUE : FALSE;
}

void InputTouch(HWND topLevel, const TouchContact* contacts, int count) {
    if (qplat::Find(topLevel) == nullptr || contacts == nullptr || count <= 0) return;
    for (auto it = gTouchWindows.begin(); it != gTouchWindows.end();)
        it = IsWindow(it->first) ? std::next(it) : gTouchWindows.erase(it);
    if (gPress.top != topLevel || !IsWindow(gPress.top)) {
        AbandonPress();
        gPress.top = topLevel;
    }
    // Records first, then the mouse: the program reads the touch before the
    // mouse messages it brings.
    std::map<DWORD, DWORD> changed;
    for (int i = 0; i < count; ++i) ApplyContact(contacts[i], changed);
    if (changed.empty()) return;
    PostRecords(changed);
    FlushMouse(topLevel);
    RemoveLifted(changed);
}

BOOL GetCursorInfo(CURSORINFO* info) {
    if (info == nullptr || info->cbSize != sizeof(CURSORINFO)) return FALSE;
    info->flags = gCursorSuppressed ? CURSOR_SUPPRESSED : CURSOR_SHOWING;
    info->hCursor = GetCursor();
    GetCursorPos(&info->ptScreenPos);
    return TRUE;
}

void PlatformSetCursorSuppressed(bool suppressed) { gCursorSuppressed = suppressed; }
