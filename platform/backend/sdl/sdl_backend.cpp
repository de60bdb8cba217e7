#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_audio.h"
#include "platform/backend/sdl/sdl_clipboard.h"
#include "platform/backend/sdl/sdl_keys.h"
#include "platform/backend/sdl/sdl_window_trace.h"
#include "platform/controls/controls.h"
#include "platform/core/backend.h"
#include "platform/core/input_events.h"
#include "platform/core/touch.h"
#include "platform/core/window_frame.h"

namespace {

struct DesktopWindow {
    SDL_Window* window = nullptr;
    RECT placed{};      // where we last put it, to tell our moves from the user's
    std::wstring title; // the caption last given to the desktop
    bool shown = false;
    // The frame we draw around the window's inside when no window manager
    // does (else empty), and its pixels, painted again when the window's
    // size or title changes.
    WindowFrame frame;
    HBITMAP frameBitmap = nullptr;
    void* frameBits = nullptr;
    int frameWidth = 0, frameHeight = 0;
    std::wstring frameTitle;
};

std::map<HWND, DesktopWindow> gWindows;
std::map<Uint32, HWND> gWindowIds;
int gButtonsDown = 0;

// The frame the window manager puts around a framed window: top, left,
// bottom, right, as it reported them for the last one shown. A window is
// placed by its frame's top-left corner and sized by its inside, so the
// work area a window's inside can fill is the screen's less the frame.
struct Frame {
    int top = 0, left = 0, bottom = 0, right = 0;
};
Frame gFrame;

HWND WindowOfId(Uint32 id)
{
    auto it = gWindowIds.find(id);
    return it == gWindowIds.end() ? nullptr : it->second;
}

// SDL falls back to drivers without a screen; they count as a display only
// when asked for by name.
bool HasRealDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return wanted != nullptr && name == wanted;
}

void ReportTouchScreens();

// Xlib's own handler ends the process on any protocol error. A request about
// a window the server has just destroyed (a tooltip or a dialog closing
// while an event to it is on its way) is harmless: it is reported and the
// program goes on.
int OnXError(Display* display, XErrorEvent* error)
{
    char text[160] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error ignored: %s (request %d, resource 0x%lx)\n", text, error->request_code,
                 static_cast<unsigned long>(error->resourceid));
    return 0;
}

// The start-up benchmark asks, through QUORVIN_TRACE_FIRST_FRAME, when the
// first picture reached the desktop: the monotonic clock in milliseconds.
void ReportFirstFrame()
{
    static bool reported = false;
    if (reported || SDL_getenv("QUORVIN_TRACE_FIRST_FRAME") == nullptr) return;
    reported = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "first frame %.3f\n", now.tv_sec * 1000.0 + now.tv_nsec / 1e6);
}

bool Start()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (!HasRealDisplay()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (std::string(SDL_GetCurrentVideoDriver()) == "x11") XSetErrorHandler(OnXError);
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Our surfaces are drawn in memory: SDL's own framebuffer presents them.
    // Without this, SDL builds a test OpenGL context on the first update to
    // choose a renderer, which maps a software GL driver (tens of megabytes
    // and most of the start-up time) to copy the same pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_StartTextInput();
    ReportTouchScreens();
    SetClipboardDevice(SdlClipboardDevice());
    if (GetSoundDevice() == nullptr) SetSoundDevice(SdlSoundDevice());
    return true;
}

DWORD Now() { return static_cast<DWORD>(SDL_GetTicks64()); }

UINT ButtonMessage(Uint8 button, bool down)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case SDL_BUTTON_RIGHT: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case SDL_BUTTON_MIDDLE: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return 0;
    }
}

void TypeCharacter(wchar_t c)
{
    InputKey(VK_PACKET, true, c);
    InputKey(VK_PACKET, false, 0);
}

// The text that goes with a key press arrives as its own event right behind it.
wchar_t TextOfKeyPress(const SDL_Keysym& key)
{
    SDL_Event text;
    SDL_PumpEvents();
    if (SDL_PeepEvents(&text, 1, SDL_PEEKEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) {
        SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        const std::wstring wide = Utf8ToWide(text.text.text);
        if (!wide.empty()) return wide[0];
    }
    return ControlCharacterFromSdl(key);
}

Uint32 NonActivatingFlags(HWND hwnd);

// The desktop may still hand the keyboard focus to a tooltip as it shows
// (without a window manager nothing stops it). Such a window never becomes
// the active one: the window it came from stays active, so that its next
// click is not eaten as an activating click and its keys still reach it.
bool IsFocusPassingToNonActivating()
{
    SDL_Event pending[8];
    SDL_PumpEvents();
    const int n = SDL_PeepEvents(pending, 8, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i) {
        if (pending[i].window.event != SDL_WINDOWEVENT_FOCUS_GAINED) continue;
        HWND next = WindowOfId(pending[i].window.windowID);
        return next != nullptr && NonActivatingFlags(next) != 0;
    }
    return false;
}

void GiveFocusBackToOwner(HWND hwnd)
{
    HWND owner = GetWindow(hwnd, GW_OWNER);
    if (owner == nullptr) owner = GetParent(hwnd);
    if (owner == nullptr || !IsWindow(owner)) return;
    owner = GetAncestor(owner, GA_ROOT);
    auto it = gWindows.find(owner);
    if (it != gWindows.end() && it->second.window != nullptr && it->second.shown)
        SDL_SetWindowInputFocus(it->second.window);
    if (GetActiveWindow() == nullptr) InputActivate(owner, true);
}

void OnFocusGained(HWND hwnd)
{
    if (NonActivatingFlags(hwnd) != 0) GiveFocusBackToOwner(hwnd);
    else InputActivate(hwnd, true);
}

void OnFocusLost(HWND hwnd)
{
    if (NonActivatingFlags(hwnd) != 0 || IsFocusPassingToNonActivating()) return;
    InputActivate(hwnd, false);
}
void FollowFrame(SDL_Window* window);

// Tooltips and menus are mapped and unmapped by this backend alone, and SDL
// reads each unmap it did not make itself as the desktop minimising the
// window (and the next map as restoring it). Taken as such, the tooltip was
// minimised in the layer and never showed again.
bool IsOwnMapChange(HWND hwnd, Uint8 event)
{
    const bool minMax = event == SDL_WINDOWEVENT_MINIMIZED || event == SDL_WINDOWEVENT_MAXIMIZED ||
                        event == SDL_WINDOWEVENT_RESTORED;
    return minMax && NonActivatingFlags(hwnd) != 0;
}

void HandleWindowEvent(const SDL_WindowEvent& e)
{
    HWND hwnd = WindowOfId(e.windowID);
    if (hwnd == nullptr) return;
    FollowFrame(SDL_GetWindowFromID(e.windowID));
    if (!IsWindow(hwnd) || IsOwnMapChange(hwnd, e.event)) return;
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: OnFocusGained(hwnd); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: OnFocusLost(hwnd); break;
    case SDL_WINDOWEVENT_CLOSE: InputClose(hwnd); break;
    // The desktop's own minimise, maximise and restore reach the window as
    // they would from its system menu.
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!IsIconic(hwnd)) ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (!IsZoomed(hwnd)) ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (IsIconic(hwnd) || IsZoomed(hwnd)) ShowWindow(hwnd, SW_RESTORE);
        break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        DesktopWindow& d = gWindows[hwnd];
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(d.window, &x, &y);
        SDL_GetWindowSize(d.window, &w, &h);
        const RECT now{x + d.frame.left, y + d.frame.top, x + w - d.frame.right, y + h - d.frame.bottom};
        if (now.left != d.placed.left || now.top != d.placed.top || now.right != d.placed.right ||
            now.bottom != d.placed.bottom) {
            d.placed = now;
            InputWindowRect(hwnd, now);
        }
        break;
    }
    case SDL_WINDOWEVENT_EXPOSED: {
        // The desktop lost the pixels: show the retained surface again.
        DesktopWindow& d = gWindows[hwnd];
        if (d.window) SDL_UpdateWindowSurface(d.window);
        break;
    }
    default: break;
    }
}

// A finger on the screen is handed to the layer in the window's pixels; the
// layer makes the touch records, their repeats and the mouse input at the
// finger, so SDL's own mouse copies of it are dropped. Touchpads move the
// pointer instead and are left out.
void HandleFinger(const SDL_TouchFingerEvent& f)
{
    if (SDL_GetTouchDeviceType(f.touchId) == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) return;
    HWND hwnd = WindowOfId(f.windowID);
    if (hwnd == nullptr) hwnd = WindowOfId(SDL_GetWindowID(SDL_GetMouseFocus()));
    if (hwnd == nullptr) return;
    SDL_Window* window = gWindows[hwnd].window;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    TouchContact contact{};
    // Finger ids are unique only per device.
    contact.id = static_cast<DWORD>((static_cast<Uint64>(f.fingerId) ^ (static_cast<Uint64>(f.touchId) << 16)) & 0xFFFFFFFF);
    const float x = std::clamp(f.x, 0.0f, 1.0f) * static_cast<float>(width);
    const float y = std::clamp(f.y, 0.0f, 1.0f) * static_cast<float>(height);
    const WindowFrame& frame = gWindows[hwnd].frame;
    contact.x = std::min(static_cast<int>(x), std::max(0, width - 1)) - frame.left;
    contact.y = std::min(static_cast<int>(y), std::max(0, height - 1)) - frame.top;
    contact.flags = f.type == SDL_FINGERDOWN ? TOUCHEVENTF_DOWN : f.type == SDL_FINGERUP ? TOUCHEVENTF_UP
                                                                                        : TOUCHEVENTF_MOVE;
    InputTouch(hwnd, &contact, 1);
}

// A touch screen makes the program register its windows for touch.
void ReportTouchScreens()
{
    int screens = 0;
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) ++screens;
    // SDL does not say how many fingers a screen follows; ten is the common figure.
    if (screens > 0) PlatformSetDigitizer(NID_INTEGRATED_TOUCH | NID_MULTI_INPUT | NID_READY, 10);
}

// The frame we draw takes the clicks on it: its caption moves the window as
// it is dragged, its close box closes the window as the system menu's Close
// does. The window's own mouse input is given in its inside's pixels.
struct FrameGrab {
    HWND hwnd = nullptr;
    FramePart part = FramePart::Inside;
    int grabX = 0, grabY = 0; // the pointer on the screen when pressed
    RECT start{};             // the window's inside then
};
FrameGrab gFrameGrab;

FramePart FramePartAt(HWND hwnd, int x, int y)
{
    const DesktopWindow& d = gWindows[hwnd];
    if (d.frame.empty() || d.window == nullptr) return FramePart::Inside;
    int w = 0, h = 0;
    SDL_GetWindowSize(d.window, &w, &h);
    return HitWindowFrame(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), w, h, x, y);
}

// True when the frame took the press or release.
bool FrameButton(HWND hwnd, const SDL_MouseButtonEvent& b, bool down)
{
    if (!down && gFrameGrab.hwnd != nullptr) {
        const FrameGrab grab = gFrameGrab;
        gFrameGrab = FrameGrab{};
        if (b.button == SDL_BUTTON_LEFT && grab.part == FramePart::CloseBox && grab.hwnd == hwnd &&
            FramePartAt(hwnd, b.x, b.y) == FramePart::CloseBox)
            InputClose(hwnd);
        return true;
    }
    const FramePart part = FramePartAt(hwnd, b.x, b.y);
    if (part == FramePart::Inside) return false;
    if (down && b.button == SDL_BUTTON_LEFT && (part == FramePart::Caption || part == FramePart::CloseBox)) {
        gFrameGrab.hwnd = hwnd;
        gFrameGrab.part = part;
        SDL_GetGlobalMouseState(&gFrameGrab.grabX, &gFrameGrab.grabY);
        GetWindowRect(hwnd, &gFrameGrab.start);
    }
    return true;
}

// True when the motion drags a caption.
bool FrameMotion()
{
    if (gFrameGrab.hwnd == nullptr) return false;
    if (gFrameGrab.part == FramePart::Caption && IsWindow(gFrameGrab.hwnd)) {
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        SetWindowPos(gFrameGrab.hwnd, nullptr, gFrameGrab.start.left + x - gFrameGrab.grabX,
                     gFrameGrab.start.top + y - gFrameGrab.grabY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return true;
}

const WindowFrame& FrameOf(HWND hwnd) { return gWindows[hwnd].frame; }

void Handle(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(e.tfinger); break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (FrameMotion()) break;
        if (HWND hwnd = WindowOfId(e.motion.windowID))
            InputMouseMove(hwnd, e.motion.x - FrameOf(hwnd).left, e.motion.y - FrameOf(hwnd).top);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        HWND hwnd = WindowOfId(e.button.windowID);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const UINT message = ButtonMessage(e.button.button, down);
        if (hwnd == nullptr || message == 0) break;
        // Buttons held keep the mouse, so a drag that leaves the window ends in it.
        gButtonsDown += down ? 1 : -1;
        if (gButtonsDown < 0) gButtonsDown = 0;
        SDL_CaptureMouse(gButtonsDown > 0 ? SDL_TRUE : SDL_FALSE);
        if (FrameButton(hwnd, e.button, down)) break;
        InputMouseButton(hwnd, message, e.button.x - FrameOf(hwnd).left, e.button.y - FrameOf(hwnd).top);
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        HWND hwnd = WindowOfId(e.wheel.windowID);
        if (hwnd == nullptr) break;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (notches != 0) InputMouseWheel(hwnd, x - FrameOf(hwnd).left, y - FrameOf(hwnd).top, notches * WHEEL_DELTA);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int vk = VirtualKeyFromSdl(e.key.keysym);
        const bool down = e.type == SDL_KEYDOWN;
        if (vk != 0) {
            InputKey(vk, down, down ? TextOfKeyPress(e.key.keysym) : 0);
            break;
        }
        // A key the program knows no virtual key for ('/', ';', '[' ...)
        // still writes its character.
        if (down)
            if (const wchar_t c = TextOfKeyPress(e.key.keysym); c != 0) TypeCharacter(c);
        break;
    }
    case SDL_TEXTINPUT:
        // Text that came without a key press of its own (an input method).
        for (wchar_t c : Utf8ToWide(e.text.text)) TypeCharacter(c);
        break;
    case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
    default: break;
    }
}

void Poll()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

bool Wait(DWORD timeoutMs)
{
    SDL_Event e;
    const int limit = timeoutMs == ~0u ? -1 : static_cast<int>(std::min<DWORD>(timeoutMs, 0x7FFFFFFF));
    if (SDL_WaitEventTimeout(&e, limit)) Handle(e);
    Poll();
    return true;
}

void SleepFor(DWORD ms) { SDL_Delay(ms); }

// Safe from any thread: SDL's queue takes the event and ends the wait.
void Wake()
{
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

// Tooltips and pop-up menus never take the keyboard (a menu reads the keys
// of the window it opened from). Shown as ordinary windows, the window
// manager would give them the focus and take it from the window the user
// works in, and leave it nowhere once they close: that window's keys and
// timers would wait for a click. They stay outside the window manager's care.
Uint32 NonActivatingFlags(HWND hwnd)
{
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (std::wcscmp(name, TOOLTIPS_CLASSW) == 0) return SDL_WINDOW_TOOLTIP;
    if (std::wcscmp(name, POPUP_MENU_CLASSW) == 0) return SDL_WINDOW_POPUP_MENU;
    return 0;
}

// The X display of an SDL window, or null on another video driver.
Display* X11DisplayOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

// A key held down repeats as presses alone, without the releases X puts
// between them: a release in between would read as the key let go (Shift
// held over a card would hide its tooltip at each repeat).
void AskDetectableAutoRepeat(SDL_Window* window)
{
    static bool asked = false;
    if (asked) return;
    asked = true;
    if (Display* display = X11DisplayOf(window)) XkbSetDetectableAutoRepeat(display, True, nullptr);
}

// Without a window manager SDL gives the X focus to every window it shows:
// a tooltip or a menu shown that way took the keys from the window the user
// works in (SDL then lets go of the keys held, so that Shift held over a card
// read as released), and once closed left them nowhere. Those windows are
// mapped and unmapped directly on the X server, which gives them no focus.
::Window X11WindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

void MapWithoutFocus(SDL_Window* window, bool shown)
{
    Display* display = X11DisplayOf(window);
    const ::Window xwindow = X11WindowOf(window);
    if (display == nullptr || xwindow == 0) {
        if (shown) SDL_ShowWindow(window);
        else SDL_HideWindow(window);
        return;
    }
    if (shown) XMapRaised(display, xwindow);
    else XUnmapWindow(display, xwindow);
    XFlush(display);
}

// Whether a window manager frames the windows: one that follows the desktop
// conventions names itself on the root window. On another video driver the
// desktop is taken to frame them.
bool WindowManagerRuns(SDL_Window* window)
{
    Display* display = X11DisplayOf(window);
    if (display == nullptr) return true;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       count == 1;
    if (data != nullptr) XFree(data);
    return named;
}

// Without a window manager nothing frames a dialog: one opened over another
// would blend into it. The frame its style asks for is then drawn here,
// around its inside, which keeps the place and size the program gave it.
// The main window and the pop-ups without a caption (tooltips, menus) are
// left as they are.
void TakeFrameIfUnmanaged(HWND hwnd, DesktopWindow& d, LONG style, const RECT& inside)
{
    if (!(style & WS_POPUP) || NonActivatingFlags(hwnd) != 0 || WindowManagerRuns(d.window)) return;
    d.frame = WindowFrameOf(static_cast<DWORD>(style));
    if (d.frame.empty()) return;
    SDL_SetWindowBordered(d.window, SDL_FALSE);
    SDL_SetWindowPosition(d.window, inside.left - d.frame.left, inside.top - d.frame.top);
}

// The frame's pixels, painted by the layer, for the whole window.
void PaintFrame(HWND hwnd, DesktopWindow& d, int width, int height)
{
    if (d.frameBits != nullptr && d.frameWidth == width && d.frameHeight == height && d.frameTitle == d.title) return;
    if (d.frameBitmap != nullptr) DeleteObject(d.frameBitmap);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    d.frameBits = nullptr;
    d.frameBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &d.frameBits, nullptr, 0);
    if (d.frameBitmap == nullptr || d.frameBits == nullptr) return;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, d.frameBitmap);
    PaintWindowFrame(dc, hwnd, width, height);
    SelectObject(dc, old);
    DeleteDC(dc);
    GdiFlush();
    d.frameWidth = width;
    d.frameHeight = height;
    d.frameTitle = d.title;
}

void BlitFrame(HWND hwnd, DesktopWindow& d, SDL_Surface* target, int width, int height)
{
    PaintFrame(hwnd, d, width, height);
    if (d.frameBits == nullptr) return;
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(d.frameBits, width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (source == nullptr) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
}

DesktopWindow& Ensure(HWND hwnd, const RECT& rect)
{
    DesktopWindow& d = gWindows[hwnd];
    if (d.window) return d;
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if ((style & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
    flags |= NonActivatingFlags(hwnd);
    if (style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    d.window = SDL_CreateWindow("", rect.left, rect.top, std::max<LONG>(1, rect.right - rect.left),
                                std::max<LONG>(1, rect.bottom - rect.top), flags);
    if (d.window == nullptr) return d;
    gWindowIds[SDL_GetWindowID(d.window)] = hwnd;
    AskDetectableAutoRepeat(d.window);
    TakeFrameIfUnmanaged(hwnd, d, style, rect);
    if (style & WS_THICKFRAME) {
        // The desktop holds the user's resizing within the window's own limits.
        MINMAXINFO limits{};
        limits.ptMinTrackSize = POINT{1, 1};
        limits.ptMaxTrackSize = POINT{32767, 32767};
        SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        SDL_SetWindowMinimumSize(d.window, std::max<LONG>(1, limits.ptMinTrackSize.x),
                                 std::max<LONG>(1, limits.ptMinTrackSize.y));
        SDL_SetWindowMaximumSize(d.window, std::max<LONG>(1, limits.ptMaxTrackSize.x),
                                 std::max<LONG>(1, limits.ptMaxTrackSize.y));
    }
    d.placed = rect;
    return d;
}

void TraceShown()
{
    if (!IsWindowTraceWanted()) return;
    std::vector<HWND> tops;
    for (const auto& [hwnd, d] : gWindows)
        if (d.shown) tops.push_back(hwnd);
    TraceShownWindows(tops);
}

void Present(HWND hwnd, cairo_surface_t* surface, const RECT& rect, bool visible)
{
    DesktopWindow& d = Ensure(hwnd, rect);
    if (d.window == nullptr) return;
    if (!visible) {
        if (IsIconic(hwnd) && IsWindowVisible(hwnd)) {
            if (!(SDL_GetWindowFlags(d.window) & SDL_WINDOW_MINIMIZED)) SDL_MinimizeWindow(d.window);
        } else if (d.shown) {
            if (NonActivatingFlags(hwnd) != 0) MapWithoutFocus(d.window, false);
            else SDL_HideWindow(d.window);
            d.shown = false;
        }
        return;
    }
    // SDL's restore would show a tooltip or a menu its own way, focus and
    // all; those are mapped below, however minimised SDL believes them.
    if ((SDL_GetWindowFlags(d.window) & SDL_WINDOW_MINIMIZED) && NonActivatingFlags(hwnd) == 0)
        SDL_RestoreWindow(d.window);
    wchar_t title[256] = {};
    GetWindowTextW(hwnd, title, 256);
    if (d.title != title) {
        d.title = title;
        SDL_SetWindowTitle(d.window, WideToUtf8(title).c_str());
    }
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // SDL reads a framed window's place at its frame's corner but sets it
    // at its inside's: the frame is added back so that both agree.
    // The frame we draw lies around the inside.
    const bool framed = !(SDL_GetWindowFlags(d.window) & SDL_WINDOW_BORDERLESS);
    const WindowFrame& own = d.frame;
    if (rect.left != d.placed.left || rect.top != d.placed.top)
        SDL_SetWindowPosition(d.window, rect.left - own.left + (framed ? gFrame.left : 0),
                              rect.top - own.top + (framed ? gFrame.top : 0));
    const int outerWidth = width + own.left + own.right, outerHeight = height + own.top + own.bottom;
    int w = 0, h = 0;
    SDL_GetWindowSize(d.window, &w, &h);
    if (w != outerWidth || h != outerHeight) SDL_SetWindowSize(d.window, outerWidth, outerHeight);
    d.placed = RECT{rect.left, rect.top, rect.left + width, rect.top + height};
    if (!d.shown) {
        if (NonActivatingFlags(hwnd) != 0) MapWithoutFocus(d.window, true);
        else SDL_ShowWindow(d.window);
        d.shown = true;
    }
    SDL_Surface* target = SDL_GetWindowSurface(d.window);
    if (target == nullptr) return;
    // cairo's ARGB32 is SDL's ARGB8888 on this machine's byte order.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface), width, height, 32,
                                                             cairo_image_surface_get_stride(surface),
                                                             SDL_PIXELFORMAT_ARGB8888);
    if (!own.empty()) BlitFrame(hwnd, d, target, outerWidth, outerHeight);
    if (source) {
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_Rect inside{own.left, own.top, width, height};
        SDL_BlitSurface(source, nullptr, target, &inside);
        SDL_FreeSurface(source);
    }
    SDL_UpdateWindowSurface(d.window);
    ReportFirstFrame();
    TraceShown();
}

void WindowCreated(HWND) {}

void WindowDestroyed(HWND hwnd)
{
    auto it = gWindows.find(hwnd);
    if (it == gWindows.end()) return;
    if (it->second.window) {
        gWindowIds.erase(SDL_GetWindowID(it->second.window));
        SDL_DestroyWindow(it->second.window);
    }
    if (it->second.frameBitmap != nullptr) DeleteObject(it->second.frameBitmap);
    if (gFrameGrab.hwnd == hwnd) gFrameGrab = FrameGrab{};
    gWindows.erase(it);
}

RECT WorkArea()
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return RECT{0, 0, 1024, 768};
    return RECT{usable.x, usable.y, usable.x + usable.w - gFrame.left - gFrame.right,
                usable.y + usable.h - gFrame.top - gFrame.bottom};
}

// Once the window manager tells the frame of a framed window, the windows
// that fill the work area are fitted to it again, frame included: else the
// bottom of the window (its status bar) lay below the screen by the frame.
void FollowFrame(SDL_Window* window)
{
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS)) return;
    Frame frame;
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return;
    if (frame.top == gFrame.top && frame.left == gFrame.left && frame.bottom == gFrame.bottom && frame.right == gFrame.right)
        return;
    gFrame = frame;
    const RECT work = WorkArea();
    for (auto& [hwnd, d] : gWindows)
        if (IsZoomed(hwnd))
            SetWindowPos(hwnd, nullptr, work.left, work.top, work.right - work.left, work.bottom - work.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT ScreenArea()
{
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return WorkArea();
    return RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

void WarpCursor(int x, int y) { SDL_WarpMouseGlobal(x, y); }

void Raise(HWND topLevel)
{
    auto it = gWindows.find(topLevel);
    if (it != gWindows.end() && it->second.window != nullptr) SDL_RaiseWindow(it->second.window);
}

const PlatformBackend kSdl{"sdl", 10, Start, Now, Wait, Poll, SleepFor, Present, WindowCreated, WindowDestroyed,
                           WorkArea, Wake, ScreenArea, WarpCursor, Raise};

struct Registrar {
    Registrar() { PlatformRegisterBackend(&kSdl); }
};
Registrar gRegistrar;

} // namespace

// Referenced by the link options of a program that links this backend, so
// that the registration above is part of it.
extern "C" {
int QuorvinSdlBackendAnchor = 0;
}

SDL_Window* SdlWindowOf(HWND topLevel)
{
    auto it = gWindows.find(topLevel);
    return it == gWindows.end() ? nullptr : it->second.window;
}

void ShutdownSdlBackend()
{
    for (auto& [hwnd, d] : gWindows)
        if (d.window) SDL_DestroyWindow(d.window);
    gWindows.clear();
    gWindowIds.clear();
    if (GetSoundDevice() == SdlSoundDevice()) SetSoundDevice(nullptr);
    CloseSdlSound();
    SetClipboardDevice(nullptr);
    SDL_Quit();
}
