// Invalidation and the painting order over retained top-level surfaces.
#include "platform/core/paint.h"

#include "platform/core/backend_internal.h"
#include "platform/core/messages.h"
#include "platform/core/window_internal.h"
#include "platform/gdi/gdi_internal.h"

#include <algorithm>

namespace qplat {
namespace {

// Tracks which parts of which windows need painting, picks the next window to paint and passes
// finished top-level pixels to the backend. An invalidation is clipped to the client area and
// spreads to the visible children it overlaps; BeginPaint later takes the collected region away
// and creates a device context for it. The pixels live in one surface per top-level window, and
// its surfaceDirty flag tells PresentDirtySurfaces what to show.
cairo_rectangle_int_t ToCairo(const RECT& r) {
    return cairo_rectangle_int_t{r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top)};
}

// Adds area (hwnd's client coordinates) to hwnd's update region, and the
// overlapping parts to its visible children, so that they paint over their parent.
void AddToUpdate(HWND hwnd, const cairo_region_t* area, bool erase) {
    Window* w = Find(hwnd);
    // A hidden window collects no update region, and neither do its children, because the walk
    // stops here.
    if (w == nullptr || !(w->style & WS_VISIBLE)) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    // Clips a copy, because area still belongs to the caller and may be the region behind a
    // program's own HRGN.
    cairo_region_t* add = cairo_region_copy(area);
    cairo_rectangle_int_t box = ToCairo(client);
    cairo_region_intersect_rectangle(add, &box);
    if (!cairo_region_is_empty(add)) {
        if (w->update == nullptr) w->update = cairo_region_create();
        cairo_region_union(w->update, add);
        // One request to erase is enough: later calls that pass false do not cancel it while the
        // region is pending.
        w->erase = w->erase || erase;
        for (HWND child : w->children) {
            Window* c = Find(child);
            if (c == nullptr) continue;
            cairo_region_t* part = cairo_region_copy(add);
            // The part is cut to the child's rectangle and then moved to the child's origin. For a
            // 50 by 50 child at (20, 10), an area from (15, 5) to (40, 30) becomes (0, 0) to (20,
            // 20).
            RECT physical = PhysicalRect(c);
            cairo_rectangle_int_t cbox = ToCairo(physical);
            cairo_region_intersect_rectangle(part, &cbox);
            cairo_region_translate(part, -physical.left, -physical.top);
            if (!cairo_region_is_empty(part)) AddToUpdate(child, part, erase);
            cairo_region_destroy(part);
        }
    }
    cairo_region_destroy(add);
}

// A region that becomes empty is freed and set to null, so a non-null update means there is
// something to paint. FirstToPaint and GetUpdateRect rely on that. Children keep their own
// regions.
void RemoveFromUpdate(HWND hwnd, const RECT* rect) {
    Window* w = Find(hwnd);
    if (w == nullptr || w->update == nullptr) return;
    if (rect == nullptr) {
        cairo_region_destroy(w->update);
        w->update = nullptr;
        w->erase = false;
        return;
    }
    cairo_rectangle_int_t box = ToCairo(MirrorRect(hwnd, *rect));
    cairo_region_subtract_rectangle(w->update, &box);
    if (cairo_region_is_empty(w->update)) {
        cairo_region_destroy(w->update);
        w->update = nullptr;
        w->erase = false;
    }
}

// Depth-first search in which a window comes before its children. A hidden or minimized window
// takes its whole subtree out of the search.
HWND FirstToPaint(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr || !(w->style & WS_VISIBLE) || w->minimized) return nullptr;
    if (w->update != nullptr) return hwnd;
    // Bottom of the z-order first, so that the top sibling paints last.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        if (HWND found = FirstToPaint(*it)) return found;
    return nullptr;
}

void UpdateTree(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr || !IsReallyVisible(hwnd)) return;
    if (w->update != nullptr) SendMessageW(hwnd, WM_PAINT, 0, 0);
    // The WM_PAINT handler may have destroyed hwnd, which would leave w dangling, so it is looked
    // up again.
    w = Find(hwnd);
    if (w == nullptr) return;
    // Walks a copy of the list, since painting a child can create or destroy siblings. Find in the
    // recursive call skips those that are gone.
    for (HWND child : std::vector<HWND>(w->children.rbegin(), w->children.rend())) UpdateTree(child);
}

}  // namespace

HWND NextWindowToPaint(HWND within) {
    if (within != nullptr) return FirstToPaint(within);
    for (HWND top : TopLevels())
        if (HWND found = FirstToPaint(top)) return found;
    return nullptr;
}

cairo_surface_t* RootSurface(HWND root) {
    Window* w = Find(root);
    if (w == nullptr) return nullptr;
    // At least 1 by 1, so that a window of zero size still has a surface to draw on.
    int width = std::max(1, static_cast<int>(w->rect.right - w->rect.left));
    int height = std::max(1, static_cast<int>(w->rect.bottom - w->rect.top));
    if (w->surface != nullptr && cairo_image_surface_get_width(w->surface) == width &&
        cairo_image_surface_get_height(w->surface) == height)
        return w->surface;
    // After a size change the new surface starts white and takes over the old pixels at its top
    // left. Growing from 100 by 80 to 120 by 80 leaves 20 white columns at the right until they
    // are painted.
    cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(fresh);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (w->surface != nullptr) {
        cairo_set_source_surface(cr, w->surface, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(w->surface);
    }
    cairo_destroy(cr);
    w->surface = fresh;
    w->surfaceDirty = true;
    return fresh;
}

void MarkRootDirty(HWND hwnd) {
    if (Window* root = Find(RootOf(hwnd))) root->surfaceDirty = true;
}

void PresentDirtySurfaces() {
    // Called at every turn of the message loop, mostly with nothing to show:
    // the copy that guards the walk against windows made or destroyed while
    // presenting is taken only when some window has something to present.
    const auto isDirty = [](HWND top) {
        const Window* w = Find(top);
        return w != nullptr && w->surfaceDirty;
    };
    if (std::none_of(TopLevels().begin(), TopLevels().end(), isDirty)) return;
    for (HWND top : std::vector<HWND>(TopLevels())) {
        Window* w = Find(top);
        if (w == nullptr || !w->surfaceDirty) continue;
        // Cleared before RootSurface and Present run, so that a mark set during them is kept for
        // the next pass.
        w->surfaceDirty = false;
        cairo_surface_t* surface = RootSurface(top);
        cairo_surface_flush(surface);
        Backend().Present(top, surface, w->rect, (w->style & WS_VISIBLE) && !w->minimized);
    }
}

}  // namespace qplat

using namespace qplat;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (hwnd == nullptr) {
        for (HWND top : TopLevels()) InvalidateRect(top, nullptr, erase);
        return TRUE;
    }
    if (Find(hwnd) == nullptr) return FALSE;
    RECT area{};
    if (rect != nullptr) area = MirrorRect(hwnd, *rect);
    else GetClientRect(hwnd, &area);
    cairo_rectangle_int_t box = ToCairo(area);
    cairo_region_t* region = cairo_region_create_rectangle(&box);
    AddToUpdate(hwnd, region, erase != FALSE);
    cairo_region_destroy(region);
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    if (Find(hwnd) == nullptr) return FALSE;
    RegionObject* r = FindRegion(rgn);
    // When no region object is found for rgn, the whole client area is invalidated.
    if (r == nullptr) return InvalidateRect(hwnd, nullptr, erase);
    AddToUpdate(hwnd, r->region, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    if (Find(hwnd) == nullptr) return FALSE;
    RemoveFromUpdate(hwnd, rect);
    return TRUE;
}

// Gives the bounding box of the pending region, which can include pixels outside it. Unlike
// BeginPaint, it leaves the region in place.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
    Window* w = Find(hwnd);
    if (w == nullptr || w->update == nullptr) {
        if (rect != nullptr) *rect = RECT{0, 0, 0, 0};
        return FALSE;
    }
    if (rect != nullptr) {
        cairo_rectangle_int_t box;
        cairo_region_get_extents(w->update, &box);
        *rect = MirrorRect(hwnd, RECT{box.x, box.y, box.x + box.width, box.y + box.height});
    }
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    if (Find(hwnd) == nullptr) return FALSE;
    UpdateTree(hwnd);
    // What was painted shows now, as a program that paints and then computes expects.
    PresentDirtySurfaces();
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    if (hwnd == nullptr || Find(hwnd) == nullptr) return FALSE;
    // Marking comes first, then validating, then painting, so RDW_UPDATENOW in the same call
    // already paints what was just invalidated.
    if (flags & RDW_INVALIDATE) {
        if (region != nullptr) InvalidateRgn(hwnd, region, (flags & RDW_ERASE) != 0);
        else InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
    }
    if (flags & RDW_VALIDATE) ValidateRect(hwnd, rect);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(hwnd);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = Find(hwnd);
    if (w == nullptr || ps == nullptr) return nullptr;
    *ps = PAINTSTRUCT{};
    // The region leaves the window before any drawing. The window then stops counting as one to
    // paint, and an invalidation made during painting starts a new region instead of being lost.
    // With nothing pending, the area and rcPaint are empty.
    cairo_region_t* area = w->update != nullptr ? cairo_region_copy(w->update) : cairo_region_create();
    bool erase = w->erase;
    if (w->update != nullptr) cairo_region_destroy(w->update);
    w->update = nullptr;
    w->erase = false;
    HDC hdc = CreateWindowDc(hwnd, false, area);
    cairo_rectangle_int_t box;
    cairo_region_get_extents(area, &box);
    // Freed while hdc is still in use, so CreateWindowDc must hold its own copy or reference.
    cairo_region_destroy(area);
    ps->hdc = hdc;
    ps->rcPaint = MirrorRect(hwnd, RECT{box.x, box.y, box.x + box.width, box.y + box.height});
    // The window erases its own background before BeginPaint returns. fErase is TRUE when the
    // handler answered 0, which leaves the erasing to the caller.
    if (erase) ps->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps == nullptr) return FALSE;
    ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

cairo_surface_t* PlatformWindowSurface(HWND topLevel) {
    HWND root = RootOf(topLevel);
    if (root == nullptr) return nullptr;
    cairo_surface_t* surface = RootSurface(root);
    // cairo may delay drawing, so the surface is flushed before the caller reads its pixels
    // directly.
    cairo_surface_flush(surface);
    return surface;
}
