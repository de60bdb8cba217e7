// Touch input: WM_TOUCH for windows registered for it, followed (as a desktop
// does) by the mouse messages of the primary contact.
#pragma once

#include "platform/core/types.h"

enum : DWORD { TOUCHEVENTF_MOVE = 0x01, TOUCHEVENTF_DOWN = 0x02, TOUCHEVENTF_UP = 0x04, TOUCHEVENTF_INRANGE = 0x08,
               TOUCHEVENTF_PRIMARY = 0x10 };
// SM_DIGITIZER flags.
enum : int { NID_INTEGRATED_TOUCH = 0x01, NID_EXTERNAL_TOUCH = 0x02, NID_MULTI_INPUT = 0x40, NID_READY = 0x80 };

// One contact. x and y are in hundredths of a screen pixel.
struct TOUCHINPUT {
    LONG x;
    LONG y;
    DWORD hSource;
    DWORD dwID;
    DWORD dwFlags;
    DWORD dwMask;
    DWORD dwTime;
    DWORD dwExtraInfo;
    DWORD cxContact;
    DWORD cyContact;
};
static_assert(sizeof(TOUCHINPUT) == 40);

BOOL RegisterTouchWindow(HWND hwnd, ULONG flags);
BOOL UnregisterTouchWindow(HWND hwnd);
BOOL IsTouchWindow(HWND hwnd, ULONG* flags);
// Copies up to count records of a WM_TOUCH (lParam) into inputs; size is sizeof(TOUCHINPUT).
BOOL GetTouchInputInfo(HTOUCHINPUT handle, UINT count, TOUCHINPUT* inputs, int size);
BOOL CloseTouchInputHandle(HTOUCHINPUT handle);

// What a backend reports: contacts in the top-level window's pixels, each one
// a finger that went down, moved or went up (a backend may pass one at a time).
struct TouchContact {
    DWORD id;
    int x;
    int y;
    DWORD flags;  // TOUCHEVENTF_DOWN, _MOVE or _UP
};
// The layer keeps the fingers that are down. Each call posts one WM_TOUCH to the
// registered window under the first finger of the press, holding every finger
// down (the primary one, the first to touch, comes first). While fingers rest,
// the same records are repeated every kTouchRepeatMs on the backend's clock.
//
// The primary finger also drives the mouse. Over a registered window the mouse
// waits until the gesture is known: a lift before kTouchHoldMs is a left click
// at the finger, a move beyond kTouchHoldSlop before then is a left drag, and a
// finger that rested kTouchHoldMs gives a right click at its point when it
// lifts. Over other windows the finger is a plain left button.
void InputTouch(HWND topLevel, const TouchContact* contacts, int count);
constexpr DWORD kTouchHoldMs = 1000;
constexpr int kTouchHoldSlop = 8;  // pixels
constexpr DWORD kTouchRepeatMs = 100;

struct CURSORINFO {
    DWORD cbSize;
    DWORD flags;
    HCURSOR hCursor;
    POINT ptScreenPos;
};
enum : DWORD { CURSOR_SHOWING = 0x01, CURSOR_SUPPRESSED = 0x02 };
BOOL GetCursorInfo(CURSORINFO* info);
// A backend on a touch-only device hides the pointer (GetCursorInfo answers CURSOR_SUPPRESSED).
void PlatformSetCursorSuppressed(bool suppressed);
