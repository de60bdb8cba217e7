// The headless backend.
#include "platform/backend/headless/headless.h"

#include "platform/core/backend.h"
#include "platform/core/input_events.h"
#include "platform/core/timers_internal.h"
#include "platform/core/window_internal.h"

#include <algorithm>

namespace {

// Simulated time in milliseconds: it moves only when Wait, SleepFor or HeadlessAdvanceClock moves
// it, so timing does not depend on the speed of the machine.
DWORD gClock = kHeadlessClockStart;
bool gAutoAdvance = true;
bool gQuit = false;
int gQuitCode = 0;
RECT gWorkArea{0, 0, 1600, 900};

bool Start() { return true; }
DWORD Now() { return gClock; }
// A finite wait ends at once, with the clock moved by the whole timeout. An endless one (~0u), or
// any wait with automatic advance off, returns false and leaves the clock alone.
bool Wait(DWORD timeoutMs) {
    if (timeoutMs == ~0u || !gAutoAdvance) return false;
    gClock += timeoutMs;
    return true;
}
void Poll() {}
void SleepFor(DWORD ms) { gClock += ms; }
void Present(HWND, cairo_surface_t*, const RECT&, bool) {}
void WindowCreated(HWND) {}
void WindowDestroyed(HWND) {}
RECT WorkArea() { return gWorkArea; }

const PlatformBackend kHeadless{"headless", 0, Start, Now, Wait, Poll, SleepFor, Present,
                                WindowCreated, WindowDestroyed, WorkArea, nullptr, nullptr, nullptr, nullptr};

// The constructor registers the backend during static initialization, before main runs. kHeadless
// is defined above it in the same file, so it is ready by then.
struct Registrar {
    Registrar() { PlatformRegisterBackend(&kHeadless); }
};
Registrar gRegistrar;

}  // namespace

// Referenced by the library's link options so that this object, and the
// registration above, are always part of a program that links the backend.
extern "C" {
int QuorvinHeadlessBackendAnchor = 0;
}

void HeadlessInstall() { PlatformUseBackend("headless"); }
DWORD HeadlessNow() { return gClock; }
void HeadlessSetAutoAdvance(bool on) { gAutoAdvance = on; }
void HeadlessSetWorkArea(const RECT& area) { gWorkArea = area; }

// Empties the message queue and returns the number of messages dispatched. WM_QUIT is not counted:
// it stops the loop, leaves later messages queued and sets gQuit, which nothing here clears.
int HeadlessPumpMessages() {
    HeadlessInstall();
    int count = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            gQuit = true;
            gQuitCode = static_cast<int>(msg.wParam);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++count;
    }
    return count;
}

// Moves the clock from one timer to the next, so that each handler runs at its due time and not at
// the end of the span. With a 40 ms periodic timer just started and ms = 100, the pumps come at
// +40 and +80; the next 40 exceeds the 20 left, and the clock ends at +100.
void HeadlessAdvanceClock(DWORD ms) {
    HeadlessInstall();
    DWORD end = gClock + ms;
    // Messages already waiting are handled at the old time first, as they may start or stop timers
    // or quit.
    HeadlessPumpMessages();
    while (!gQuit) {
        DWORD next = qplat::MillisecondsToNextTimer();
        if (next == 0) break;  // a timer outside any loop's reach; never spin on it
        DWORD left = end - gClock;
        // ~0u means that no timer is pending. A timer due exactly at the end still passes this
        // test and fires inside the loop.
        if (next == ~0u || next > left) break;
        gClock += next;
        HeadlessPumpMessages();
    }
    gClock = end;
    HeadlessPumpMessages();
}

// The exit code stays 0 until a pump has met WM_QUIT, so the return value must be tested to tell a
// quit with code 0 from none.
bool HeadlessQuitReceived(int* exitCode) {
    if (exitCode != nullptr) *exitCode = gQuitCode;
    return gQuit;
}

// The pointer moves to the spot before the press, as with a real mouse. The queue is not pumped
// here; that is left to the caller.
void HeadlessClick(HWND topLevel, int x, int y, bool right) {
    HeadlessInstall();
    InputMouseMove(topLevel, x, y);
    InputMouseButton(topLevel, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, x, y);
    InputMouseButton(topLevel, right ? WM_RBUTTONUP : WM_LBUTTONUP, x, y);
}
void HeadlessMouseButton(HWND topLevel, UINT message, int x, int y) { HeadlessInstall(); InputMouseButton(topLevel, message, x, y); }
void HeadlessMouseMove(HWND topLevel, int x, int y) { HeadlessInstall(); InputMouseMove(topLevel, x, y); }
void HeadlessWheel(HWND topLevel, int x, int y, int delta) { HeadlessInstall(); InputMouseWheel(topLevel, x, y, delta); }
void HeadlessKey(int vk, bool down, wchar_t character) { HeadlessInstall(); InputKey(vk, down, character); }
void HeadlessPressKey(int vk, wchar_t character) {
    HeadlessKey(vk, true, character);
    HeadlessKey(vk, false, 0);
}

void HeadlessTouch(HWND topLevel, int x, int y, DWORD flags) {
    HeadlessInstall();
    TouchContact contact{1, x, y, flags};
    InputTouch(topLevel, &contact, 1);
}

// x and y are client coordinates of hwnd, shifted to the root surface that the window shares. Only
// the bounds of that surface are tested, so a point outside the client area can return the pixel
// of another window.
COLORREF HeadlessPixel(HWND hwnd, int x, int y) {
    cairo_surface_t* surface = PlatformWindowSurface(hwnd);
    if (surface == nullptr) return CLR_INVALID;
    POINT origin = qplat::ClientOriginInRoot(hwnd);
    int sx = origin.x + x, sy = origin.y + y;
    if (sx < 0 || sy < 0 || sx >= cairo_image_surface_get_width(surface) || sy >= cairo_image_surface_get_height(surface))
        return CLR_INVALID;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride is in bytes and may exceed four times the width, so the row is found on the byte
    // pointer before the cast to 32-bit pixels.
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(sy) * cairo_image_surface_get_stride(surface))[sx];
    // Cairo keeps red in the high byte of the three, COLORREF in the low one: 0x112233 becomes
    // 0x332211.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool HeadlessWritePng(HWND hwnd, const std::string& path) {
    cairo_surface_t* root = PlatformWindowSurface(hwnd);
    if (root == nullptr) return false;
    POINT origin = qplat::ClientOriginInRoot(hwnd);
    RECT client{};
    GetClientRect(hwnd, &client);
    if (client.right <= 0 || client.bottom <= 0) return false;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, client.right, client.bottom);
    cairo_t* cr = cairo_create(out);
    // The negative offset brings the client origin to (0, 0): with an origin of (10, 20), root
    // pixel (10, 20) becomes the first pixel of the image.
    cairo_set_source_surface(cr, root, -origin.x, -origin.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    return ok;
}

// Paints a PNG over the window's surface, only if its size matches exactly; otherwise the surface
// stays untouched and the result is false.
bool HeadlessReadPng(HWND topLevel, const std::string& path) {
    cairo_surface_t* root = PlatformWindowSurface(topLevel);
    if (root == nullptr) return false;
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    bool ok = cairo_surface_status(png) == CAIRO_STATUS_SUCCESS &&
              cairo_image_surface_get_width(png) == cairo_image_surface_get_width(root) &&
              cairo_image_surface_get_height(png) == cairo_image_surface_get_height(root);
    if (ok) {
        cairo_t* cr = cairo_create(root);
        // SOURCE replaces the pixels, where the default operator would blend a translucent image
        // with the old content.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, png, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        qplat::MarkRootDirty(topLevel);
    }
    // Cairo returns an error surface, not null, when loading fails, so this release is right on
    // both paths.
    cairo_surface_destroy(png);
    return ok;
}
