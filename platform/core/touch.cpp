// Touch input and its mouse emulation.
#include "platform/core/touch.h"

#include "platform/core/backend_internal.h"
#include "platform/core/input.h"
#include "platform/core/input_events.h"
#include "platform/core/messages.h"
#include "platform/core/resources.h"
#include "platform/core/window_internal.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

std::map<HWND, ULONG> gTouchWindows;
std::map<std::uintptr_t, std::vector<TOUCHINPUT>> gOpenInputs;
std::uintptr_t gNextInput = 0x100;
bool gCursorSuppressed = false;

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

}  // namespace

using qplat::Window;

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
    Window* top = qplat::Find(topLevel);
    if (top == nullptr || contacts == nullptr || count <= 0) return;
    for (auto it = gTouchWindows.begin(); it != gTouchWindows.end();)
        it = IsWindow(it->first) ? std::next(it) : gTouchWindows.erase(it);
    const TouchContact& primary = contacts[0];
    if (HWND target = TouchTarget(topLevel, primary.x, primary.y)) {
        std::vector<TOUCHINPUT> records;
        for (int i = 0; i < count; ++i) {
            const TouchContact& c = contacts[i];
            TOUCHINPUT t{};
            t.x = (top->rect.left + c.x) * 100;
            t.y = (top->rect.top + c.y) * 100;
            t.dwID = c.id;
            t.dwFlags = c.flags | (i == 0 ? static_cast<DWORD>(TOUCHEVENTF_PRIMARY) : 0u);
            t.dwTime = BackendNow();
            records.push_back(t);
        }
        std::uintptr_t handle = gNextInput++;
        gOpenInputs.emplace(handle, std::move(records));
        PostMessageW(target, WM_TOUCH, static_cast<WPARAM>(count), static_cast<LPARAM>(handle));
    }
    // The primary contact also drives the mouse, as the program expects.
    if (primary.flags & TOUCHEVENTF_DOWN) {
        InputMouseMove(topLevel, primary.x, primary.y);
        InputMouseButton(topLevel, WM_LBUTTONDOWN, primary.x, primary.y);
    } else if (primary.flags & TOUCHEVENTF_UP) {
        InputMouseButton(topLevel, WM_LBUTTONUP, primary.x, primary.y);
    } else {
        InputMouseMove(topLevel, primary.x, primary.y);
    }
}

BOOL GetCursorInfo(CURSORINFO* info) {
    if (info == nullptr || info->cbSize != sizeof(CURSORINFO)) return FALSE;
    info->flags = gCursorSuppressed ? CURSOR_SUPPRESSED : CURSOR_SHOWING;
    info->hCursor = GetCursor();
    GetCursorPos(&info->ptScreenPos);
    return TRUE;
}

void PlatformSetCursorSuppressed(bool suppressed) { gCursorSuppressed = suppressed; }
