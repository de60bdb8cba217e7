// The message queue and loop: posted messages first, then painting, then
// timers; sent messages call the procedure at once (and may nest freely).
// One queue serves every window, so a nested modal loop keeps dispatching the
// timers and posted messages of every window, as the program relies on.
#include "platform/core/backend_internal.h"
#include "platform/core/input.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/timers_internal.h"
#include "platform/core/window_internal.h"
#include "platform/dialogs/dialogs.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace qplat {
namespace {

// PostMessageW may come from another thread (sound and instance notifications).
std::mutex gPostedMutex;
// Oldest first. Touch it only with gPostedMutex held. The quit, time and hook variables below have
// no lock and belong to the thread that runs the loop.
std::deque<MSG> gPosted;
// WM_QUIT is a flag rather than a queued message, so posted messages that pass the filter are
// delivered ahead of it. Calling PostQuitMessage(1) and then (3) before the loop sees it yields
// one WM_QUIT with code 3.
bool gQuitPosted = false;
int gQuitCode = 0;
DWORD gLastMessageTime = 0;
POINT gLastMessagePos{};

struct Hook {
    HHOOK handle;
    HOOKPROC proc;
};
std::vector<Hook> gHooks;  // newest first
// Starts at 1 because a null handle means that SetWindowsHookExW failed.
std::uintptr_t gNextHook = 1;

// A window filter also lets its descendants through. The message range includes both ends, and 0,
// 0 means no range.
bool InFilter(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
    if (hwnd != nullptr && m.hwnd != hwnd && !IsChild(hwnd, m.hwnd)) return false;
    if (lo == 0 && hi == 0) return true;
    return m.message >= lo && m.message <= hi;
}

// Takes the oldest match and leaves skipped messages in their order. The lock is held during the
// whole scan and is not recursive, so nothing called from here may post a message.
bool TakePosted(MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    std::lock_guard<std::mutex> lock(gPostedMutex);
    for (auto it = gPosted.begin(); it != gPosted.end(); ++it) {
        if (!InFilter(*it, hwnd, lo, hi)) continue;
        *out = *it;
        if (remove) gPosted.erase(it);
        return true;
    }
    return false;
}

bool NextMessage(MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    // Runs before the lock is taken, so input handled during the poll can be posted and picked up
    // in this same pass.
    BackendPoll();
    if (TakePosted(out, hwnd, lo, hi, remove)) return true;
    // A call limited to one window does not get WM_QUIT; the flag waits for an unfiltered call.
    // The message range is not applied to it.
    if (gQuitPosted && hwnd == nullptr) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(gQuitCode), 0, BackendNow(), gLastMessagePos};
        if (remove) gQuitPosted = false;
        return true;
    }
    if (HWND dirty = NextWindowToPaint(hwnd); dirty != nullptr) {
        // Made up on the spot, not queued, and remove has no effect on it. As long as
        // NextWindowToPaint keeps naming a window that passes the filter, WM_PAINT is returned
        // again and timers wait.
        MSG paint{dirty, WM_PAINT, 0, 0, BackendNow(), gLastMessagePos};
        if (InFilter(paint, hwnd, lo, hi)) {
            *out = paint;
            return true;
        }
    }
    MSG timer{};
    if (TakeDueTimer(&timer, hwnd, remove)) {
        timer.pt = gLastMessagePos;
        if (InFilter(timer, hwnd, lo, hi)) {
            *out = timer;
            return true;
        }
    }
    return false;
}

void Delivered(MSG* msg, UINT removeFlags) {
    gLastMessageTime = msg->time;
    gLastMessagePos = msg->pt;
    // Only removal updates the key state, so peeking at a key message does not count it early.
    if (removeFlags & PM_REMOVE) NoteKeyStateFromMessage(*msg);
    // Calls just the newest hook; older ones run if it calls CallNextHookEx. The hook gets the
    // caller's own MSG and may change it before the loop sees it.
    if (!gHooks.empty()) gHooks.front().proc(HC_ACTION, removeFlags & PM_REMOVE, reinterpret_cast<LPARAM>(msg));
}

}  // namespace

// Matches this exact handle: messages of child windows and those without a window stay queued.
void ForgetWindowMessages(HWND hwnd) {
    std::lock_guard<std::mutex> lock(gPostedMutex);
    gPosted.erase(std::remove_if(gPosted.begin(), gPosted.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                  gPosted.end());
}

bool HasPendingMessages() {
    bool posted;
    {
        // The inner block releases the lock before NextWindowToPaint is called. Timers are not
        // counted here; WaitMessage covers them through its timeout.
        std::lock_guard<std::mutex> lock(gPostedMutex);
        posted = !gPosted.empty();
    }
    return posted || gQuitPosted || NextWindowToPaint(nullptr) != nullptr; }

}  // namespace qplat

using namespace qplat;

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is allowed, but DispatchMessageW ignores such messages, so the loop has to
    // handle them itself.
    if (hwnd != nullptr && !IsWindow(hwnd)) return FALSE;
    POINT pt{};
    GetCursorPos(&pt);
    {
        std::lock_guard<std::mutex> lock(gPostedMutex);
        gPosted.push_back(MSG{hwnd, message, wParam, lParam, BackendNow(), pt});
    }
    // Called after the lock is released, so the woken loop can take it at once.
    if (Backend().Wake != nullptr) Backend().Wake();
    return TRUE;
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (w == nullptr || w->proc == nullptr) return 0;
    // Nothing touches w after this call, since the procedure may destroy its own window.
    return w->proc(hwnd, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    gQuitPosted = true;
    gQuitCode = exitCode;
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (msg == nullptr) return FALSE;
    if (NextMessage(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0)) {
        Delivered(msg, removeFlags);
        return TRUE;
    }
    // Drawing reaches the screen when no message is left, so a burst of paints is shown together.
    PresentDirtySurfaces();
    return FALSE;
}

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (msg == nullptr) return -1;
    for (;;) {
        if (NextMessage(msg, hwnd, filterMin, filterMax, true)) {
            Delivered(msg, PM_REMOVE);
            return msg->message == WM_QUIT ? FALSE : TRUE;
        }
        // Presents before sleeping; otherwise the last drawing would stay hidden until the next
        // message. After a wake the loop looks again, because what arrived may not pass the
        // filter.
        PresentDirtySurfaces();
        if (!BackendWait(MillisecondsToNextTimer())) {
            // Nothing can ever arrive (a test backend with nothing scheduled):
            // end the loop instead of waiting forever.
            *msg = MSG{nullptr, WM_QUIT, 0, 0, BackendNow(), gLastMessagePos};
            return FALSE;
        }
    }
}

BOOL WaitMessage() {
    if (HasPendingMessages()) return TRUE;
    PresentDirtySurfaces();
    return BackendWait(MillisecondsToNextTimer()) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr) return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
    // F1 asks the window with the focus for help; a child that does not
    // answer passes the request up to its parent.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && msg->hwnd != nullptr) {
        // info can live on the stack because SendMessageW returns only after the handler is done.
        // F1 produces no character message.
        HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(msg->hwnd), msg->hwnd, 0, POINT{}};
        GetCursorPos(&info.MousePos);
        SendMessageW(msg->hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        return TRUE;
    }
    wchar_t ch = KeyMessageCharacter(msg->lParam);
    if (ch == 0) return FALSE;
    // Posted, not sent, so the character arrives after the key message now being handled and
    // behind messages already queued.
    PostMessageW(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, static_cast<WPARAM>(ch), msg->lParam);
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) return 0;
    // A timer with a callback goes straight to it and skips the window procedure.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, static_cast<UINT_PTR>(msg->wParam), BackendNow());
        return 0;
    }
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime() { return gLastMessageTime; }
LONG GetMessagePos() {
    // Each coordinate keeps its low 16 bits, so readers must sign-extend: x = -5, y = 20 packs to
    // 0x0014FFFB.
    return static_cast<LONG>(MAKELPARAM(static_cast<WORD>(gLastMessagePos.x), static_cast<WORD>(gLastMessagePos.y)));
}

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE, DWORD) {
    if (idHook != WH_GETMESSAGE || proc == nullptr) return nullptr;
    HHOOK handle = reinterpret_cast<HHOOK>(gNextHook++);
    gHooks.insert(gHooks.begin(), Hook{handle, proc});
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto it = std::find_if(gHooks.begin(), gHooks.end(), [hook](const Hook& h) { return h.handle == hook; });
    if (it == gHooks.end()) return FALSE;
    gHooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    auto it = std::find_if(gHooks.begin(), gHooks.end(), [hook](const Hook& h) { return h.handle == hook; });
    // Newest first means the next entry is the older hook. With C, B, A installed, B leads to A
    // and A returns 0, as does a handle no longer in the list.
    if (it == gHooks.end() || ++it == gHooks.end()) return 0;
    return it->proc(code, wParam, lParam);
}

DWORD GetCurrentThreadId() { return 1; }
