// Backend registry and choice at start-up.
#include "platform/core/backend_internal.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace qplat {
namespace {

// Holds the registered backends, picks one on first use and forwards the core's calls to it. The
// list is a function static, so it is built by the first registration even when that runs in
// another source's static initialiser. The choice is cached in gCurrent, and PlatformUseBackend
// can replace it later.
std::vector<const PlatformBackend*>& Registered() {
    static std::vector<const PlatformBackend*> list;
    return list;
}

// Used when no backend was linked in: a real clock, no display, nothing to wait for.
DWORD NullNow() {
    using namespace std::chrono;
    // The cast keeps 32 bits, so the clock wraps after about 49.7 days; unsigned differences stay
    // right across the wrap.
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
bool NullStart() { return true; }
bool NullWait(DWORD timeoutMs) {
    // With no time limit and no input source the wait could not end, so it reports that nothing
    // can arrive.
    if (timeoutMs == ~0u) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return true;
}
void NullPoll() {}
void NullSleep(DWORD ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
void NullPresent(HWND, cairo_surface_t*, const RECT&, bool) {}
void NullWindow(HWND) {}
RECT NullWorkArea() { return RECT{0, 0, 1600, 900}; }

// It is not in the registry, so it is reached only as the last resort. The four trailing nulls are
// the optional calls.
const PlatformBackend kNullBackend{"null", -1, NullStart, NullNow, NullWait, NullPoll, NullSleep,
                                   NullPresent, NullWindow, NullWindow, NullWorkArea, nullptr, nullptr, nullptr, nullptr};

const PlatformBackend* gCurrent = nullptr;

void ChooseBackend() {
    // An unset, unknown or failing name falls through to the choice by priority.
    if (const char* wanted = std::getenv("QUORVIN_BACKEND"); wanted != nullptr && *wanted != '\0')
        if (PlatformUseBackend(wanted)) return;
    std::vector<const PlatformBackend*> candidates = Registered();
    while (!candidates.empty()) {
        std::size_t best = 0;
        // The strict comparison lets the earlier registration win a tie.
        for (std::size_t i = 1; i < candidates.size(); ++i)
            if (candidates[i]->priority > candidates[best]->priority) best = i;
        const PlatformBackend* b = candidates[best];
        if (b->Start()) {
            gCurrent = b;
            return;
        }
        // The failed backend leaves the local copy only, and the next best is tried.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(best));
    }
    gCurrent = &kNullBackend;
}

}  // namespace

const PlatformBackend& Backend() {
    if (gCurrent == nullptr) ChooseBackend();
    return *gCurrent;
}

}  // namespace qplat

void PlatformRegisterBackend(const PlatformBackend* backend) {
    if (backend != nullptr) qplat::Registered().push_back(backend);
}

bool PlatformUseBackend(const char* name) {
    for (const PlatformBackend* b : qplat::Registered())
        if (std::strcmp(b->name, name) == 0) {
            // The current backend is not started a second time.
            if (qplat::gCurrent == b) return true;
            if (!b->Start()) return false;
            qplat::gCurrent = b;
            return true;
        }
    return false;
}

const PlatformBackend* PlatformCurrentBackend() { return &qplat::Backend(); }

DWORD BackendNow() { return qplat::Backend().Now(); }
bool BackendWait(DWORD timeoutMs) { return qplat::Backend().Wait(timeoutMs); }
void BackendPoll() { qplat::Backend().Poll(); }
void BackendWindowCreated(HWND hwnd) { qplat::Backend().WindowCreated(hwnd); }
void BackendWindowDestroyed(HWND hwnd) { qplat::Backend().WindowDestroyed(hwnd); }
RECT BackendWorkArea() { return qplat::Backend().WorkArea(); }
RECT BackendScreenArea() {
    const PlatformBackend& b = qplat::Backend();
    return b.ScreenArea != nullptr ? b.ScreenArea() : b.WorkArea();
}
