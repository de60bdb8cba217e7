// Device contexts: creation, selection, modes, layout, origins and clipping,
// and how a context reaches its pixels.
#include "platform/core/paint.h"
#include "platform/core/system_metrics.h"
#include "platform/core/window_internal.h"
#include "platform/gdi/gdi_internal.h"

#include <algorithm>
#include <unordered_map>

namespace qplat {

// Keeps device contexts in one table keyed by handle value; calls look theirs up with FindDc and
// return an error value if it isn't there. Setters store state that takes effect when a later call
// resolves or converts coordinates. To draw, code calls ResolveTarget for the surface, origin and
// clip, writes pixels or uses a cairo context made from the target, then calls FinishTarget. The
// program's clip is created only when needed, and null means unrestricted. SaveDC pushes copies of
// the state onto a stack inside the context, and RestoreDC copies one back.
struct SavedDcState {
    DeviceContext copy;
};

namespace {

// The table owns the contexts, and erasing an entry destroys its regions too. Pointers from FindDc
// stay valid while the table grows, until their own entry is erased.
std::unordered_map<std::uintptr_t, std::unique_ptr<DeviceContext>>& Dcs() {
    static std::unordered_map<std::uintptr_t, std::unique_ptr<DeviceContext>> dcs;
    return dcs;
}
// Handles are numbers, not addresses. They rise by 0x10 and aren't handed out again, so a released
// handle finds nothing rather than a newer context.
std::uintptr_t gNextDc = 0x1008;

// One 1 by 1 bitmap is shared by memory contexts that have no other selected. Its stock flag is
// what lets SelectObject put it into several contexts at once.
HBITMAP DefaultBitmap() {
    static HBITMAP stock = [] {
        HBITMAP b = NewBitmap(1, 1, 1);
        FindObject(b)->stock = true;
        return b;
    }();
    return stock;
}

// Sets brush, pen, font and palette to stock objects, replacing anything set before; the bitmap is
// left to the caller.
HDC AddDc(std::unique_ptr<DeviceContext> dc) {
    dc->brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    dc->pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    dc->font = StockFont();
    dc->palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    HDC handle = reinterpret_cast<HDC>(gNextDc);
    gNextDc += 0x10;
    Dcs().emplace(reinterpret_cast<std::uintptr_t>(handle), std::move(dc));
    return handle;
}

cairo_region_t* CopyOrNull(const cairo_region_t* r) { return r == nullptr ? nullptr : cairo_region_copy(r); }

// Copies field by field, so a new field in DeviceContext must be added here or SaveDC and
// RestoreDC will lose it. Regions are duplicated because each context destroys its own, and they
// are copied before the old ones are freed, so nothing is read after its release.
void CopyState(DeviceContext& to, const DeviceContext& from) {
    cairo_region_t* clip = CopyOrNull(from.clip);
    cairo_region_t* paint = CopyOrNull(from.paintClip);
    if (to.clip != nullptr) cairo_region_destroy(to.clip);
    if (to.paintClip != nullptr) cairo_region_destroy(to.paintClip);
    // The target keeps its own stack of saved states; the one in from isn't copied, so snapshots
    // don't nest.
    auto saved = std::move(to.saved);
    to.memory = from.memory; to.hwnd = from.hwnd; to.wholeWindow = from.wholeWindow; to.bitmap = from.bitmap;
    to.brush = from.brush; to.pen = from.pen; to.font = from.font; to.palette = from.palette;
    to.textColour = from.textColour; to.bkColour = from.bkColour; to.bkMode = from.bkMode; to.rop2 = from.rop2;
    to.stretchMode = from.stretchMode; to.textAlign = from.textAlign; to.brushOrigin = from.brushOrigin;
    to.penPosition = from.penPosition; to.viewportOrigin = from.viewportOrigin; to.windowOrigin = from.windowOrigin;
    to.layout = from.layout; to.dcBrushColour = from.dcBrushColour; to.dcPenColour = from.dcPenColour;
    to.clip = clip;
    to.paintClip = paint;
    to.saved = std::move(saved);
}

// The device's size: the bitmap for memory contexts, the client area (or whole window) otherwise.
SIZE DeviceSize(const DeviceContext* dc) {
    if (dc->memory) {
        BitmapObject* b = FindBitmap(dc->bitmap);
        return b == nullptr ? SIZE{0, 0} : SIZE{b->width, b->height};
    }
    // A context without a window has a nominal size of one pixel.
    if (dc->hwnd == nullptr) return SIZE{1, 1};
    Window* w = Find(dc->hwnd);
    if (w == nullptr) return SIZE{0, 0};
    if (dc->wholeWindow) return SIZE{w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    RECT client{};
    GetClientRect(dc->hwnd, &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the size.
    return SIZE{client.right, client.bottom};
}

int RegionKind(const cairo_region_t* r) {
    if (r == nullptr || cairo_region_is_empty(r)) return NULLREGION;
    return cairo_region_num_rectangles(r) == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The program's clip in device coordinates, created as the whole device when absent.
cairo_region_t* EnsureClip(DeviceContext* dc) {
    // Starting from the full device lets intersecting and subtracting work as if no clip had been
    // set; an empty start would leave nothing to cut.
    if (dc->clip == nullptr) {
        SIZE s = DeviceSize(dc);
        cairo_rectangle_int_t box{0, 0, s.cx, s.cy};
        dc->clip = cairo_region_create_rectangle(&box);
    }
    return dc->clip;
}

}  // namespace

DeviceContext::~DeviceContext() {
    if (clip != nullptr) cairo_region_destroy(clip);
    if (paintClip != nullptr) cairo_region_destroy(paintClip);
}

// Only the clip belongs to the target. The surface and pixels are borrowed from the bitmap or the
// root window.
DrawTarget::~DrawTarget() {
    if (clip != nullptr) cairo_region_destroy(clip);
}

// The pointer is borrowed and dies with ReleaseDC or DeleteDC. Unknown handles, null among them,
// give null.
DeviceContext* FindDc(HDC hdc) {
    auto& dcs = Dcs();
    auto it = dcs.find(reinterpret_cast<std::uintptr_t>(hdc));
    return it == dcs.end() ? nullptr : it->second.get();
}

// Looks only at current selections, not at saved states, which is why RestoreDC checks again that
// its objects still exist.
bool IsSelectedAnywhere(HGDIOBJ handle) {
    for (auto& [key, dc] : Dcs())
        if (dc->bitmap == handle || dc->brush == handle || dc->pen == handle || dc->font == handle) return true;
    return false;
}

// The paint clip is duplicated, so the caller keeps ownership of the region it passes.
HDC CreateWindowDc(HWND hwnd, bool wholeWindow, const cairo_region_t* paintClip) {
    auto dc = std::make_unique<DeviceContext>();
    dc->hwnd = hwnd;
    dc->wholeWindow = wholeWindow;
    dc->paintClip = CopyOrNull(paintClip);
    // Windows with a right-to-left style start with a mirrored layout; SetLayout can change it
    // later.
    if (Window* w = Find(hwnd); w != nullptr && (w->exStyle & WS_EX_LAYOUTRTL)) dc->layout = LAYOUT_RTL;
    return AddDc(std::move(dc));
}

// False has two meanings: with nothingVisible set, the context is valid but no pixel can change;
// without it, there is nothing to draw on. Pass a fresh target, since its clip is overwritten
// without being freed. On success the clip isn't empty and lies within the surface, in device
// coordinates.
bool ResolveTarget(HDC hdc, DrawTarget& t) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return false;
    SIZE size = DeviceSize(dc);
    t.width = size.cx;
    t.height = size.cy;
    t.mirrored = (dc->layout & LAYOUT_RTL) != 0;
    cairo_rectangle_int_t box{0, 0, size.cx, size.cy};
    if (dc->memory) {
        BitmapObject* b = FindBitmap(dc->bitmap);
        if (b == nullptr || b->surface == nullptr) return false;
        t.surface = b->surface;
        t.origin = POINT{0, 0};
        t.clip = cairo_region_create_rectangle(&box);
    } else {
        // A context without a window has no surface here, so drawing on it fails, though its state
        // can still be set and read.
        if (dc->hwnd == nullptr || !IsWindow(dc->hwnd)) return false;
        if (!IsReallyVisible(dc->hwnd)) {
            t.nothingVisible = true;
            return false;
        }
        // Windows draw into the surface of their root; origin is where device pixel 0, 0 falls on
        // it.
        HWND root = RootOf(dc->hwnd);
        t.surface = RootSurface(root);
        if (dc->wholeWindow) {
            t.origin = ClientOriginInRoot(dc->hwnd);
            // Row 0 of a whole-window context lies above the client area: with the client origin
            // at row 50 and a menu bar 20 high, it is surface row 30.
            t.origin.y -= MenuBarHeight(Find(dc->hwnd));
            t.clip = cairo_region_create_rectangle(&box);
        } else {
            Window* w = Find(dc->hwnd);
            t.origin = ClientOriginInRoot(dc->hwnd);
            t.clip = VisibleClientRegion(dc->hwnd, (w->style & WS_CLIPCHILDREN) != 0);
        }
        // Each step from here only intersects, so the paint clip and the program's clip can shrink
        // the visible area but not extend it.
        if (dc->paintClip != nullptr) cairo_region_intersect(t.clip, dc->paintClip);
        t.dirtyWindow = dc->hwnd;
    }
    if (dc->clip != nullptr) cairo_region_intersect(t.clip, dc->clip);
    // Never outside the surface.
    cairo_rectangle_int_t surfaceBox{-t.origin.x, -t.origin.y, cairo_image_surface_get_width(t.surface),
                                     cairo_image_surface_get_height(t.surface)};
    // Expressed in device coordinates, the surface starts at minus the origin. With origin 30 and
    // a surface 200 wide, columns -30 to 169 remain. Writers add the origin without a bounds
    // check, so they rely on this.
    cairo_region_intersect_rectangle(t.clip, &surfaceBox);
    if (cairo_region_is_empty(t.clip)) {
        t.nothingVisible = true;
        return false;
    }
    // Pending cairo drawing must reach memory before the pixels are accessed directly.
    // FinishTarget is the matching step after the writes.
    cairo_surface_flush(t.surface);
    t.pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(t.surface));
    // From bytes to 32-bit pixels, the unit in which rows are stepped.
    t.stride = cairo_image_surface_get_stride(t.surface) / 4;
    return t.pixels != nullptr;
}

// Also false for a handle that can't be resolved at all, so a bad handle isn't mistaken for a
// hidden window.
bool DrawsNothing(HDC hdc) {
    DrawTarget t;
    return !ResolveTarget(hdc, t) && t.nothingVisible;
}

// Call it after writing: cairo has to be told that pixels changed behind its back. Memory contexts
// have no dirtyWindow, so for them only the surface is marked.
void FinishTarget(DrawTarget& t) {
    if (t.surface != nullptr) cairo_surface_mark_dirty(t.surface);
    if (t.dirtyWindow != nullptr) MarkRootDirty(t.dirtyWindow);
}

POINT ToDevice(const DeviceContext* dc, const DrawTarget& t, int x, int y) {
    int dx = x + dc->viewportOrigin.x - dc->windowOrigin.x;
    int dy = y + dc->viewportOrigin.y - dc->windowOrigin.y;
    // This maps pixels, hence the 1: in a device 100 wide, column 0 becomes 99 and column 99
    // becomes 0.
    if (t.mirrored) dx = t.width - 1 - dx;
    return POINT{dx, dy};
}

RECT RectToDevice(const DeviceContext* dc, const DrawTarget& t, RECT r) {
    int ox = dc->viewportOrigin.x - dc->windowOrigin.x, oy = dc->viewportOrigin.y - dc->windowOrigin.y;
    RECT d{std::min(r.left, r.right) + ox, std::min(r.top, r.bottom) + oy, std::max(r.left, r.right) + ox,
           std::max(r.top, r.bottom) + oy};
    // This maps edges, with right exclusive, so nothing is subtracted. In a device 100 wide, 10 to
    // 20 becomes 80 to 90, the same columns ToDevice gives for pixels 10 to 19. The two edges swap
    // to keep left below right.
    if (t.mirrored) d = RECT{t.width - d.right, d.top, t.width - d.left, d.bottom};
    return d;
}

// The caller owns the result and must destroy it. Coordinates are device pixels, and the clip is
// the union of the region's rectangles.
cairo_t* DeviceCairo(DrawTarget& t) {
    cairo_t* cr = cairo_create(t.surface);
    cairo_translate(cr, t.origin.x, t.origin.y);
    int n = cairo_region_num_rectangles(t.clip);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(t.clip, i, &r);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    // Gives an empty region a path without area, so that everything is clipped away.
    if (n == 0) cairo_rectangle(cr, 0, 0, 0, 0);
    cairo_clip(cr);
    // Edges cover whole pixels, with no blended colours along them.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    return cr;
}

cairo_t* LogicalCairo(const DeviceContext* dc, DrawTarget& t) {
    cairo_t* cr = DeviceCairo(t);
    if (t.mirrored) {
        // Cairo applies the latest transform first, so points are shifted by the origins, then
        // flipped, then moved to the target's origin. This is the order of RectToDevice: with no
        // offsets and width 100, x = 10 lands at 90.
        cairo_translate(cr, t.width, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_translate(cr, dc->viewportOrigin.x - dc->windowOrigin.x, dc->viewportOrigin.y - dc->windowOrigin.y);
    return cr;
}

// False means there is nothing to paint with, as for a null or unknown brush, and the cairo source
// is left as it was.
bool SetBrushSource(cairo_t* cr, const DeviceContext* dc, const DrawTarget& t, HBRUSH handle) {
    BrushObject* brush = handle == GetStockObject(DC_BRUSH) ? nullptr : FindBrush(handle);
    if (handle == GetStockObject(DC_BRUSH)) {
        COLORREF c = dc->dcBrushColour;
        cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
        return true;
    }
    if (brush == nullptr || brush->style == BS_NULL) return false;
    if (brush->style == BS_PATTERN && brush->pattern != nullptr) {
        // Anchored in device space: set while only the device translation is in effect.
        cairo_matrix_t saved;
        cairo_get_matrix(cr, &saved);
        cairo_identity_matrix(cr);
        cairo_pattern_t* p = cairo_pattern_create_for_surface(brush->pattern);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
        cairo_matrix_t m;
        // A pattern matrix maps surface positions to pattern positions, hence the minus signs.
        // With a target origin of 100 and a brush origin of 2, surface column 102 shows pattern
        // column 0. Cairo fixes the pattern to the matrix in force when the source is set, so
        // restoring the saved matrix afterwards doesn't move it.
        cairo_matrix_init_translate(&m, -(t.origin.x + dc->brushOrigin.x), -(t.origin.y + dc->brushOrigin.y));
        cairo_pattern_set_matrix(p, &m);
        cairo_set_source(cr, p);
        // The cairo context holds its own reference, so this one can be dropped.
        cairo_pattern_destroy(p);
        cairo_set_matrix(cr, &saved);
        return true;
    }
    COLORREF c = BrushColour(brush);
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    return true;
}

}  // namespace qplat

using namespace qplat;

// Each call makes a new context with default state, which the caller must release. A null window
// is accepted and gives a context that can be queried but not drawn on.
HDC GetDC(HWND hwnd) {
    if (hwnd != nullptr && !IsWindow(hwnd)) return nullptr;
    return CreateWindowDc(hwnd, false, nullptr);
}

HDC GetWindowDC(HWND hwnd) {
    if (!IsWindow(hwnd)) return nullptr;
    return CreateWindowDc(hwnd, true, nullptr);
}

int ReleaseDC(HWND, HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    // Memory contexts are refused here and must go through DeleteDC, which accepts both kinds.
    if (dc == nullptr || dc->memory) return 0;
    Dcs().erase(reinterpret_cast<std::uintptr_t>(hdc));
    return 1;
}

// The argument isn't used. The new context draws on the shared one-pixel bitmap until another is
// selected.
HDC CreateCompatibleDC(HDC) {
    auto dc = std::make_unique<DeviceContext>();
    dc->memory = true;
    dc->bitmap = DefaultBitmap();
    return AddDc(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return FALSE;
    Dcs().erase(reinterpret_cast<std::uintptr_t>(hdc));
    return TRUE;
}

int SaveDC(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return 0;
    auto state = std::make_shared<SavedDcState>();
    CopyState(state->copy, *dc);
    dc->saved.push_back(state);
    // The new depth serves as the identifier for RestoreDC: the first save returns 1.
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || dc->saved.empty()) return FALSE;
    int count = static_cast<int>(dc->saved.size());
    // Negative numbers count back from the newest save and positive ones are depths. With three
    // saves, -1 gives index 2 and 2 gives index 1.
    int index = saved < 0 ? count + saved : saved - 1;
    if (index < 0 || index >= count) return FALSE;
    auto state = dc->saved[static_cast<std::size_t>(index)];
    // Drops the restored state and any saved after it. The shared pointer taken above keeps the
    // chosen state alive until it has been copied.
    dc->saved.resize(static_cast<std::size_t>(index));
    // Objects deleted since the save are not brought back.
    DeviceContext& from = state->copy;
    CopyState(*dc, from);
    // Window contexts have no bitmap to replace, so the fallback is for memory contexts only.
    if (FindBitmap(dc->bitmap) == nullptr && dc->memory) dc->bitmap = DefaultBitmap();
    if (FindBrush(dc->brush) == nullptr) dc->brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    if (FindPen(dc->pen) == nullptr) dc->pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    if (FindFont(dc->font) == nullptr) dc->font = StockFont();
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return nullptr;
    // Some brush handles stand for a system colour and have no object behind them: FindBrush knows
    // them but FindObject doesn't. They must be handled first, or the null check below would
    // reject them.
    if (BrushObject* b = FindBrush(static_cast<HBRUSH>(object)); b != nullptr && FindObject(object) == nullptr) {
        (void)b;  // (HBRUSH)(COLOR_x + 1)
        HGDIOBJ old = dc->brush;
        dc->brush = static_cast<HBRUSH>(object);
        return old;
    }
    GdiObject* o = FindObject(object);
    if (o == nullptr) return nullptr;
    HGDIOBJ old = nullptr;
    switch (o->kind) {
    case ObjectKind::Bitmap:
        if (!dc->memory) return nullptr;
        // A bitmap lives in one memory context at a time.
        for (auto& [key, other] : Dcs())
            if (other.get() != dc && other->bitmap == object && !o->stock) return nullptr;
        old = dc->bitmap;
        dc->bitmap = static_cast<HBITMAP>(object);
        // The clip may have been built from the old bitmap's size, so it is dropped and the new
        // bitmap starts unclipped.
        if (dc->clip != nullptr) { cairo_region_destroy(dc->clip); dc->clip = nullptr; }
        return old;
    case ObjectKind::Brush: old = dc->brush; dc->brush = static_cast<HBRUSH>(object); return old;
    case ObjectKind::Pen: old = dc->pen; dc->pen = static_cast<HPEN>(object); return old;
    case ObjectKind::Font: old = dc->font; dc->font = static_cast<HFONT>(object); return old;
    case ObjectKind::Region: {
        // The region is copied into the clip and stays the caller's. The result is the kind of the
        // new clip, not a previous handle.
        int kind = SelectClipRgn(hdc, static_cast<HRGN>(object));
        return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(kind));
    }
    case ObjectKind::Palette: return SelectPalette(hdc, static_cast<HPALETTE>(object), FALSE);
    }
    return nullptr;
}

// The fixed answers are given even for an unknown handle; only the resolution queries look at the
// context.
int GetDeviceCaps(HDC hdc, int index) {
    DeviceContext* dc = FindDc(hdc);
    switch (index) {
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0;
    case SIZEPALETTE: return 0;
    case HORZRES: case VERTRES: {
        if (dc == nullptr) return 0;
        SIZE s = DeviceSize(dc);
        // A window context reports the right and bottom edges of the work area, not the size of
        // the window; a memory context reports its bitmap's size.
        if (!dc->memory) {
            RECT work{};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            return index == HORZRES ? work.right : work.bottom;
        }
        return index == HORZRES ? s.cx : s.cy;
    }
    default: return 0;
    }
}

HWND WindowFromDC(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    return dc == nullptr || dc->memory ? nullptr : dc->hwnd;
}

// Stored as given and read when a target is next resolved. An existing clip isn't converted, as it
// is kept in device coordinates.
DWORD SetLayout(HDC hdc, DWORD layout) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return static_cast<DWORD>(-1);
    DWORD old = dc->layout;
    dc->layout = layout;
    return old;
}

DWORD GetLayout(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    return dc == nullptr ? static_cast<DWORD>(-1) : dc->layout;
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return FALSE;
    if (old != nullptr) *old = dc->viewportOrigin;
    // The device position is the logical one plus this origin minus the window origin, before any
    // mirroring.
    dc->viewportOrigin = POINT{x, y};
    return TRUE;
}
BOOL GetViewportOrgEx(HDC hdc, POINT* out) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || out == nullptr) return FALSE;
    *out = dc->viewportOrigin;
    return TRUE;
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return FALSE;
    // The sums are computed before the call, and old receives the origin from before the shift.
    return SetViewportOrgEx(hdc, dc->viewportOrigin.x + dx, dc->viewportOrigin.y + dy, old);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return FALSE;
    if (old != nullptr) *old = dc->windowOrigin;
    // Subtracted in the mapping: with a window origin of 10 and a viewport origin of 0, logical 10
    // becomes device 0.
    dc->windowOrigin = POINT{x, y};
    return TRUE;
}

// Generates setters that return the previous value, or fail for an unknown handle. Values are
// stored unchecked.
#define DC_FIELD_SETTER(Name, Type, field, fail)      \
    Type Name(HDC hdc, Type value) {                  \
        DeviceContext* dc = FindDc(hdc);              \
        if (dc == nullptr) return fail;               \
        Type old = dc->field;                         \
        dc->field = value;                            \
        return old;                                   \
    }
// Colours fail with CLR_INVALID because 0 is a real colour, black.
DC_FIELD_SETTER(SetTextColor, COLORREF, textColour, CLR_INVALID)
DC_FIELD_SETTER(SetBkColor, COLORREF, bkColour, CLR_INVALID)
DC_FIELD_SETTER(SetBkMode, int, bkMode, 0)
DC_FIELD_SETTER(SetROP2, int, rop2, 0)
DC_FIELD_SETTER(SetStretchBltMode, int, stretchMode, 0)
DC_FIELD_SETTER(SetTextAlign, UINT, textAlign, 0)
DC_FIELD_SETTER(SetDCBrushColor, COLORREF, dcBrushColour, CLR_INVALID)
DC_FIELD_SETTER(SetDCPenColor, COLORREF, dcPenColour, CLR_INVALID)
#undef DC_FIELD_SETTER

COLORREF GetTextColor(HDC hdc) { DeviceContext* dc = FindDc(hdc); return dc ? dc->textColour : CLR_INVALID; }
COLORREF GetBkColor(HDC hdc) { DeviceContext* dc = FindDc(hdc); return dc ? dc->bkColour : CLR_INVALID; }
int GetBkMode(HDC hdc) { DeviceContext* dc = FindDc(hdc); return dc ? dc->bkMode : 0; }
int GetStretchBltMode(HDC hdc) { DeviceContext* dc = FindDc(hdc); return dc ? dc->stretchMode : 0; }
UINT GetTextAlign(HDC hdc) { DeviceContext* dc = FindDc(hdc); return dc ? dc->textAlign : 0; }

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return FALSE;
    if (old != nullptr) *old = dc->brushOrigin;
    // Counted in device pixels: both the blits and SetBrushSource anchor patterns here, whatever
    // the viewport and window origins are.
    dc->brushOrigin = POINT{x, y};
    return TRUE;
}
BOOL GetBrushOrgEx(HDC hdc, POINT* out) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || out == nullptr) return FALSE;
    *out = dc->brushOrigin;
    return TRUE;
}

// Both handles must be valid before anything changes. The last argument has no effect.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || FindPalette(palette) == nullptr) return nullptr;
    HPALETTE old = dc->palette;
    dc->palette = palette;
    return old;
}

UINT RealizePalette(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    PaletteObject* p = dc == nullptr ? nullptr : FindPalette(dc->palette);
    // Reports the full number of entries without mapping any; ResolveColour reads the palette
    // directly.
    return p == nullptr ? 0 : static_cast<UINT>(p->entries.size());
}

COLORREF qplat::ResolveColour(HDC hdc, COLORREF c) {
    // A top byte of 1 marks a palette index in the low 16 bits: 0x01000003 means entry 3. An index
    // past the end or a missing palette gives black. Other values just lose their top byte, so
    // 0x02102030 becomes 0x102030.
    if ((c & 0xFF000000u) == 0x01000000u) {
        DeviceContext* dc = FindDc(hdc);
        PaletteObject* p = dc == nullptr ? nullptr : FindPalette(dc->palette);
        std::size_t index = c & 0xFFFF;
        if (p == nullptr || index >= p->entries.size()) return 0;
        const PALETTEENTRY& e = p->entries[index];
        return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    return c & 0xFFFFFF;
}

// --- Clipping ---------------------------------------------------------------------

int SelectClipRgn(HDC hdc, HRGN region) { return ExtSelectClipRgn(hdc, region, RGN_COPY); }

int ExtSelectClipRgn(HDC hdc, HRGN region, int mode) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return RGN_ERROR;
    RegionObject* r = FindRegion(region);
    // Copying a null or unknown region removes the clip altogether; the combining modes need a
    // real region and fail.
    if (r == nullptr) {
        if (mode != RGN_COPY) return RGN_ERROR;
        if (dc->clip != nullptr) cairo_region_destroy(dc->clip);
        dc->clip = nullptr;
        return SIMPLEREGION;
    }
    // Regions are given in device coordinates, as clip regions are.
    cairo_region_t* given = r->region;
    // Without a clip so far, combining starts from the whole device, so RGN_DIFF leaves everything
    // outside the given region.
    cairo_region_t* clip = EnsureClip(dc);
    switch (mode) {
    case RGN_COPY: {
        cairo_region_destroy(clip);
        // The context takes a duplicate, so the caller may change or delete its region afterwards.
        dc->clip = cairo_region_copy(given);
        break;
    }
    case RGN_AND: cairo_region_intersect(clip, given); break;
    case RGN_OR: cairo_region_union(clip, given); break;
    case RGN_XOR: cairo_region_xor(clip, given); break;
    case RGN_DIFF: cairo_region_subtract(clip, given); break;
    default: return RGN_ERROR;
    }
    // Describes the program's clip only, without regard to window visibility or the paint clip.
    return RegionKind(dc->clip);
}

namespace {

// The logical rectangle in device pixels, as a cairo box.
cairo_rectangle_int_t DeviceClipBox(DeviceContext* dc, int left, int top, int right, int bottom) {
    // Fills in just the two fields RectToDevice reads. ResolveTarget would fail for a hidden
    // window, whose clip can still be changed this way.
    DrawTarget t;
    t.width = DeviceSize(dc).cx;
    t.mirrored = (dc->layout & LAYOUT_RTL) != 0;
    RECT d = RectToDevice(dc, t, RECT{left, top, right, bottom});
    return cairo_rectangle_int_t{d.left, d.top, d.right - d.left, d.bottom - d.top};
}

}  // namespace

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return RGN_ERROR;
    cairo_rectangle_int_t box = DeviceClipBox(dc, left, top, right, bottom);
    // The rectangle is logical and already converted. The clip can only shrink here, as it can in
    // ExcludeClipRect.
    cairo_region_intersect_rectangle(EnsureClip(dc), &box);
    return RegionKind(dc->clip);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return RGN_ERROR;
    cairo_rectangle_int_t box = DeviceClipBox(dc, left, top, right, bottom);
    cairo_region_subtract_rectangle(EnsureClip(dc), &box);
    return RegionKind(dc->clip);
}

int GetClipBox(HDC hdc, RECT* out) {
    if (out == nullptr) return RGN_ERROR;
    DrawTarget t;
    if (!ResolveTarget(hdc, t)) {
        *out = RECT{0, 0, 0, 0};
        // A context with nothing visible reports an empty region, not an error.
        return t.nothingVisible ? NULLREGION : RGN_ERROR;
    }
    DeviceContext* dc = FindDc(hdc);
    cairo_rectangle_int_t box;
    cairo_region_get_extents(t.clip, &box);
    RECT d{box.x, box.y, box.x + box.width, box.y + box.height};
    // Reverses RectToDevice, so the mirror goes first and the origins last. With width 100 and a
    // viewport origin of 5, device columns 80 to 90 become 10 to 20, then 5 to 15.
    if (t.mirrored) d = RECT{t.width - d.right, d.top, t.width - d.left, d.bottom};
    int ox = dc->viewportOrigin.x - dc->windowOrigin.x, oy = dc->viewportOrigin.y - dc->windowOrigin.y;
    *out = RECT{d.left - ox, d.top - oy, d.right - ox, d.bottom - oy};
    return RegionKind(t.clip);
}

// Returns 1 with a copy of the program's clip, 0 if none is set, leaving out unchanged, and -1 for
// a bad handle. The copy is in device coordinates and, unlike GetClipBox, ignores visibility and
// the paint clip.
int GetClipRgn(HDC hdc, HRGN out) {
    DeviceContext* dc = FindDc(hdc);
    RegionObject* r = FindRegion(out);
    if (dc == nullptr || r == nullptr) return -1;
    if (dc->clip == nullptr) return 0;
    cairo_region_destroy(r->region);
    r->region = cairo_region_copy(dc->clip);
    return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
    DrawTarget t;
    if (!ResolveTarget(hdc, t)) return FALSE;
    // The lookup can't fail here, since ResolveTarget has just found the same handle. The point is
    // tested against the full clip, so one in a covered or clipped part gives FALSE.
    POINT d = ToDevice(FindDc(hdc), t, x, y);
    return cairo_region_contains_point(t.clip, d.x, d.y) ? TRUE : FALSE;
}
