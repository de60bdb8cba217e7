// The records behind window and class handles. Internal to platform/.
//
// Every record is found again from its handle after a call into a window
// procedure: a procedure may destroy any window, its own included.
#pragma once

#include "platform/core/window.h"

#include <cairo.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qplat {

struct WindowClass {
    WNDCLASSW wc{};
    std::wstring name;
    HBRUSH background = nullptr;
    HCURSOR cursor = nullptr;
    HICON icon = nullptr;
    std::wstring menuName;            // the class's menu, by name
    WORD menuId = 0;                  // or by number
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;            // children only
    HWND owner = nullptr;             // owned pop-ups and top-level windows
    std::vector<HWND> children;       // top of the z-order first
    LONG_PTR id = 0;
    HMENU menu = nullptr;             // menu bar of a top-level window
    HINSTANCE instance = nullptr;
    RECT rect{};                      // children: in the parent's client area; top-level: screen
    std::wstring text;
    LONG_PTR userData = 0;
    std::map<int, LONG_PTR> extra;    // window words by byte offset (below cbWndExtra)
    cairo_region_t* update = nullptr; // client coordinates; null when valid
    bool erase = false;
    bool destroying = false;
    bool maximized = false;
    bool minimized = false;
    RECT normalRect{};                // placement when restored
    cairo_surface_t* surface = nullptr; // top-level windows: the retained pixels
    bool surfaceDirty = false;
    ~Window();
};

Window* Find(HWND hwnd);
// Top-level windows in creation order (the painting and presenting order).
const std::vector<HWND>& TopLevels();
bool IsTopLevel(const Window* w);
HWND RootOf(HWND hwnd);
// Height of the attached menu bar above the client area (0 without one).
int MenuBarHeight(const Window* w);
// A child's rectangle in its parent's client pixels: mirrored when the parent
// lays out right to left (WS_EX_LAYOUTRTL), where x counts from the right edge.
RECT PhysicalRect(const Window* w);
bool IsMirrored(const Window* w);
// Converts a rectangle between a window's logical client coordinates and its pixels.
RECT MirrorRect(HWND hwnd, const RECT& r);
// Offset of the client area's origin inside the root's retained surface.
POINT ClientOriginInRoot(HWND hwnd);
// The client area's visible part, in client coordinates, clipped by every ancestor.
// With excludeChildren, visible children are cut out (WS_CLIPCHILDREN).
cairo_region_t* VisibleClientRegion(HWND hwnd, bool excludeChildren);
bool IsReallyVisible(HWND hwnd);
// Makes sure the root's retained surface has the window's size.
cairo_surface_t* RootSurface(HWND root);
void MarkRootDirty(HWND hwnd);

// Moves activation to hwnd's top-level window (null: none), with WA_ACTIVE or WA_CLICKACTIVE.
void ActivateWindow(HWND hwnd, WORD how);

// Called when a window goes away, so that the other modules forget it.
void ForgetWindowTimers(HWND hwnd);
void ForgetWindowInput(HWND hwnd);
void ForgetWindowMessages(HWND hwnd);

}  // namespace qplat
