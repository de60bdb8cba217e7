// Invalidation, erasing and painting. Each top-level window keeps a retained
// surface: WM_PAINT, GetDC outside it, and the backend's presenting all work
// on those pixels. Painting goes parent first, then children.
#pragma once

#include "platform/core/types.h"

#include <cairo.h>

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);  // null rect: the whole client area
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Sends WM_PAINT at once to hwnd and then to its children that need it.
BOOL UpdateWindow(HWND hwnd);
enum : UINT { RDW_INVALIDATE = 0x0001, RDW_INTERNALPAINT = 0x0002, RDW_ERASE = 0x0004, RDW_VALIDATE = 0x0008,
              RDW_NOERASE = 0x0020, RDW_NOCHILDREN = 0x0040, RDW_ALLCHILDREN = 0x0080, RDW_UPDATENOW = 0x0100,
              RDW_ERASENOW = 0x0200, RDW_FRAME = 0x0400 };
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

namespace qplat {
// The next window with something to paint (parents before children), or null.
HWND NextWindowToPaint(HWND within);
// Hands changed top-level surfaces to the backend.
void PresentDirtySurfaces();
}  // namespace qplat

// Pixels of a top-level window's retained surface (tests, screenshots). The
// surface belongs to the window; it stays valid until the window is resized or destroyed.
cairo_surface_t* PlatformWindowSurface(HWND topLevel);
