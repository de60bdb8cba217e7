// What a backend calls to hand input to the layer. Coordinates are in the
// top-level window's own pixels (0, 0 at its top-left corner). The layer finds
// the target window (capture, then the deepest enabled child under the point),
// handles click activation, double clicks, focus and key state, and posts the
// same messages whichever backend the input came from.
#pragma once

#include "platform/core/types.h"

// message: WM_MOUSEMOVE, WM_LBUTTONDOWN/UP, WM_RBUTTONDOWN/UP, WM_MBUTTONDOWN/UP.
void InputMouseButton(HWND topLevel, UINT message, int x, int y);
void InputMouseMove(HWND topLevel, int x, int y);
// delta in WHEEL_DELTA units (120 per notch), positive away from the user.
void InputMouseWheel(HWND topLevel, int x, int y, int delta);
// A key went down (or repeats) or up. character is the text the key produces
// (0 for none); TranslateMessage turns it into WM_CHAR.
void InputKey(int virtualKey, bool down, wchar_t character);
// The desktop activated or deactivated a top-level window.
void InputActivate(HWND topLevel, bool active);
// The user asked to close a top-level window (its close box).
void InputClose(HWND topLevel);
// The desktop moved or resized a top-level window (screen coordinates).
void InputWindowRect(HWND topLevel, const RECT& screenRect);
