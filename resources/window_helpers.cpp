/*
 * Wraps window, cursor, drawing, font and clipboard calls for the rest of the program. The two
 * functions with "Corrected" in their names apply the shared gWindowYOffset with opposite signs,
 * so callers pass uncorrected positions. The screen size class is derived from the work area,
 * while the fonts are looked up by size classes held elsewhere.
 */
#include "resources/window_helpers.h"

#include <algorithm>
#include <cstring>

#include "display/main_window_placement.h"
#include "display/table_layout.h"
#include "platform/system/system.h"
#include "resources/host_kind.h"
#include "resources/string_helpers.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

void FillShadowedRect(HDC dc, const RECT* rect, int offset, HBRUSH brush, HBRUSH shadowBrush) {
    if (!rect) return;
    RECT shadow = *rect;
    OffsetRect(&shadow, offset, offset);
    // The shadow is filled first so that the main rectangle covers the overlap. With offset 3 a
    // strip 3 wide stays visible on the right and at the bottom.
    FillRect(dc, &shadow, shadowBrush);
    FillRect(dc, rect, brush);
}

void GetChildRect(HWND child, RECT* rect) {
    GetWindowRect(child, rect);
    HWND parent = GetParent(child);
    // The window rectangle is in screen coordinates, so both corners are converted to the parent's
    // client area, one point at a time.
    POINT topLeft{rect->left, rect->top}, bottomRight{rect->right, rect->bottom};
    ScreenToClient(parent, &topLeft);
    ScreenToClient(parent, &bottomRight);
    *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

int IsPointInRect(int x, int y, int left, int top, int right, int bottom) {
    RECT rect{left, top, right, bottom};
    // PtInRect counts the left and top edges but not the right and bottom ones: from 10 to 20, the
    // points 10 to 19 are inside.
    return PtInRect(&rect, POINT{x, y}) ? 1 : 0;
}

void ScreenToClientXY(HWND window, int* x, int* y) {
    POINT point{*x, *y};
    ScreenToClient(window, &point);
    *x = point.x;
    *y = point.y;
}

void MoveWindowCorrected(HWND window, int x, int y, int width, int height) {
    // The offset is the real position less the one asked for. If windows land 20 too low, a
    // request for 100 is sent as 80 and arrives at 100.
    MoveWindow(window, x, y - gWindowYOffset, width, height, TRUE);
}

void SetCursorPosCorrected(int x, int y) { SetCursorPos(x, y + gWindowYOffset); }

// The top bit makes the value negative while the button is down; the low bit, which records an
// earlier press, does not count.
int IsLeftButtonDown() { return GetAsyncKeyState(VK_LBUTTON) < 0 ? 1 : 0; }

void SetDcLayout(HDC dc, DWORD layout) { SetLayout(dc, layout); }

// Both sides must reach a step, and the largest step is tried first. 1920 by 1080 misses 1200 in
// height and falls to class 3.
int ScreenSizeClassOf(int width, int height) {
    if (width >= 1600 && height >= 1200) return 4;
    if (width >= 1280 && height >= 1024) return 3;
    if (width >= 1024 && height >= 768) return 2;
    if (width >= 800 && height >= 600) return 1;
    return 0;
}

void CopyTextToClipboard(const wchar_t* text) {
    if (!text || !OpenClipboard(gMainWindow)) return;
    if (EmptyClipboard()) {
        // The terminator is counted in, because CF_UNICODETEXT data must end with a zero
        // character.
        std::size_t bytes = (static_cast<std::size_t>(StringLength(text)) + 1) * sizeof(wchar_t);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
        if (void* chars = block ? GlobalLock(block) : nullptr) {
            std::memcpy(chars, text, bytes);
            GlobalUnlock(block);
            // After a successful call the system owns the block and it must not be freed here;
            // only on failure does it still belong to this function.
            if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
        } else if (block) {
            GlobalFree(block);
        }
    }
    CloseClipboard();
}

RECT GetScreenWorkArea() {
    RECT area{0, 0, 0, 0};
    // If the query fails, the full screen stands in for the work area.
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return area;
}

int GetScreenSizeClass() {
    RECT area = GetScreenWorkArea();
    return ScreenSizeClassOf(area.right - area.left, area.bottom - area.top);
}

bool IsCursorShowing() {
    CURSORINFO info{};
    // GetCursorInfo fails unless the structure's size is filled in first.
    info.cbSize = sizeof info;
    // Without an answer the cursor counts as shown: only a touch-only
    // device says it is not.
    if (!GetCursorInfo(&info)) return true;
    return info.flags == CURSOR_SHOWING;
}

void DrawSunkenFrame(HDC dc, const RECT* rect) {
    if (!dc || !rect) return;
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(dc, grey);
    MoveToEx(dc, rect->left, rect->bottom - 1, nullptr);
    LineTo(dc, rect->left, rect->top);
    LineTo(dc, rect->right, rect->top);
    // White starts at the top right corner, which the grey line leaves out because LineTo does not
    // draw its end point.
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveToEx(dc, rect->right, rect->top, nullptr);
    LineTo(dc, rect->right, rect->bottom);
    // The end point lies one pixel further left so that the bottom left corner is still drawn.
    LineTo(dc, rect->left - 1, rect->bottom);
    SelectObject(dc, old);
    DeleteObject(grey);
}

int IsPointInWorkArea(int x, int y) {
    RECT work{};
    GetWorkArea(&work);
    return x >= work.left && x < work.right && y >= work.top && y < work.bottom ? 1 : 0;
}

int IsClientAtLeftEdge(HWND window) {
    POINT origin{0, 0};
    if (!window || !ClientToScreen(window, &origin)) return 0;
    // A client area beyond the left edge of the screen has a negative x and counts too.
    return origin.x <= gFrameWidth ? 1 : 0;
}

HFONT GetTableFont(int variant) {
    // Both indexes are clamped to the table, so a variant of 7 gives the font of variant 2 instead
    // of reading outside the array.
    return gTableFonts[std::clamp(static_cast<int>(gTableSizeClass), 0, 4)][std::clamp(variant, 0, 2)];
}

HFONT GetDialogFont(int variant) {
    return gDialogFonts[std::clamp(gDialogSizeClass, 0, 3)][std::clamp(variant, 0, 2)];
}
