// The backend interface: what the platform layer needs from the outside world.
//
// The core (windows, messages, painting into retained surfaces) is the same for
// every backend. A backend only
//   - tells the time (a millisecond clock: real for the desktop, virtual for tests),
//   - waits for input and turns it into calls of the Input* functions of
//     platform/core/input_events.h (mouse, wheel, keys, text, activation, close),
//   - presents a top-level window's retained surface when it changed (the core
//     calls Present when the queue runs dry, before waiting, and after
//     UpdateWindow; also when the window is shown, hidden, moved, resized or
//     retitled, so the backend reads GetWindowTextW and the rectangle there),
//   - follows top-level windows as they are created, moved, shown and destroyed,
//   - gives the work area of the screen.
//
// Backends register themselves with PlatformRegisterBackend (from a static
// initialiser; the library's link options keep that object in the program). At
// start-up, the first call that needs a backend picks one: the one named by
// the environment variable QUORVIN_BACKEND when it is registered, else the
// registered one with the highest priority (the desktop backend above the
// headless one). PlatformUseBackend forces a choice.
#pragma once

#include "platform/core/types.h"

#include <cairo.h>

struct PlatformBackend {
    const char* name;
    int priority;
    // Called once when the backend is chosen; false when it cannot start (no display).
    bool (*Start)();
    // Milliseconds on the backend's clock.
    DWORD (*Now)();
    // Waits until input arrives or timeoutMs passes (timeoutMs ~0u: no time limit),
    // feeding input through the Input* functions. Returns false when nothing can
    // ever arrive (the headless backend with nothing scheduled).
    bool (*Wait)(DWORD timeoutMs);
    // Feeds pending input without waiting.
    void (*Poll)();
    // Lets time pass (Sleep).
    void (*Sleep)(DWORD ms);
    // A top-level window's surface changed (or the window was shown, moved, resized).
    void (*Present)(HWND topLevel, cairo_surface_t* surface, const RECT& screenRect, bool visible);
    void (*WindowCreated)(HWND topLevel);
    void (*WindowDestroyed)(HWND topLevel);
    RECT (*WorkArea)();
    // Makes a Wait in progress return (PostMessageW calls it, possibly from
    // another thread); may be null.
    void (*Wake)();
    // The whole screen (the work area less nothing); may be null, then the work area stands for it.
    RECT (*ScreenArea)();
    // Moves the real pointer to a screen point; may be null.
    void (*WarpCursor)(int x, int y);
    // Brings a top-level window to the front of the desktop; may be null.
    void (*Raise)(HWND topLevel);
};

void PlatformRegisterBackend(const PlatformBackend* backend);
// Chooses a registered backend by name; false when none has that name or it fails to start.
bool PlatformUseBackend(const char* name);
const PlatformBackend* PlatformCurrentBackend();
