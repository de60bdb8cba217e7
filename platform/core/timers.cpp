// Timers per window and id on the layer's clock.
#include "platform/core/backend_internal.h"
#include "platform/core/timers_internal.h"
#include "platform/core/window_internal.h"

#include <algorithm>
#include <vector>

namespace qplat {
namespace {

// Keeps timers in one list and hands them to the message queue when due; nothing here calls a
// timer's procedure. SetTimer adds or resets an entry, TakeDueTimer turns the most overdue one
// into a WM_TIMER message with the procedure in lParam, and MillisecondsToNextTimer tells how long
// a wait may last.
struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT period;
    DWORD due;
    TIMERPROC proc;
};

std::vector<Timer> gTimers;  // in creation order: equal deadlines fire in that order
UINT_PTR gNextThreadTimerId = 0x7F00;

// Shortest period, as a real desktop enforces one.
constexpr UINT kMinimumPeriod = 10;

// The signed difference stays right when the clock wraps: due 5 and now 0xFFFFFFFB give 10, not a
// huge negative number. It holds for spans below 2^31 ms.
int32_t Remaining(const Timer& t, DWORD now) { return static_cast<int32_t>(t.due - now); }

}  // namespace

bool TakeDueTimer(MSG* out, HWND hwnd, bool remove) {
    DWORD now = BackendNow();
    Timer* best = nullptr;
    for (Timer& t : gTimers) {
        if (hwnd != nullptr && t.hwnd != hwnd && !IsChild(hwnd, t.hwnd)) continue;
        if (Remaining(t, now) > 0) continue;
        // Strictly less, so of two equally late timers the one created first wins.
        if (best == nullptr || Remaining(t, now) < Remaining(*best, now)) best = &t;
    }
    if (best == nullptr) return false;
    *out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), now, {}};
    // Counted from now, not from the old deadline, so missed periods are dropped: due 100, period
    // 50, taken at 270, next at 320.
    if (remove) best->due = now + best->period;
    return true;
}

DWORD MillisecondsToNextTimer() {
    if (gTimers.empty()) return ~0u;
    DWORD now = BackendNow();
    int32_t soonest = INT32_MAX;
    for (const Timer& t : gTimers) soonest = std::min(soonest, Remaining(t, now));
    return soonest <= 0 ? 0 : static_cast<DWORD>(soonest);
}

void ForgetWindowTimers(HWND hwnd) {
    gTimers.erase(std::remove_if(gTimers.begin(), gTimers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                  gTimers.end());
}

}  // namespace qplat

using namespace qplat;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (hwnd != nullptr && !IsWindow(hwnd)) return 0;
    if (hwnd == nullptr && id == 0) id = gNextThreadTimerId++;
    UINT period = std::max(elapseMs, kMinimumPeriod);
    DWORD due = BackendNow() + period;
    // Setting a known window and id again restarts that timer in place, so it keeps its position
    // among equal deadlines.
    for (Timer& t : gTimers)
        if (t.hwnd == hwnd && t.id == id) {
            t.period = period;
            t.due = due;
            t.proc = proc;
            return id == 0 ? 1 : id;
        }
    gTimers.push_back(Timer{hwnd, id, period, due, proc});
    return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto it = std::find_if(gTimers.begin(), gTimers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == gTimers.end()) return FALSE;
    gTimers.erase(it);
    return TRUE;
}

DWORD GetTickCount() { return BackendNow(); }

void Sleep(DWORD ms) { Backend().Sleep(ms); }
