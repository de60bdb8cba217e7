// The GDI object table: brushes, pens, regions, palettes, stock objects,
// SelectObject and DeleteObject.
#include "platform/core/system_metrics.h"
#include "platform/gdi/gdi_internal.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <pango/pango.h>
#include <unordered_map>

namespace qplat {
namespace {

// Keeps one table that maps numeric handles to the records it owns; creators put a record in
// through AddObject, and typed lookups get it back through FindObject plus a check of its kind.
// Stock objects and system colour brushes are built on first use and live in the same table with a
// stock mark, which is how DeleteObject knows to refuse them. A record's destructor releases its
// cairo or pango data, so erasing the table entry frees everything. Pointers from the lookups are
// borrowed and last until that entry is deleted.
std::unordered_map<std::uintptr_t, std::unique_ptr<GdiObject>>& Objects() {
    static std::unordered_map<std::uintptr_t, std::unique_ptr<GdiObject>> objects;
    return objects;
}
// Handles start above the range of (HBRUSH)(COLOR_x + 1) class brushes.
std::uintptr_t gNextObject = 0x10000;

// The kind test is what makes the static_cast valid, so T and kind must be a matching pair. A pen
// handle passed to FindBrush gives null, not a misread record.
template <typename T>
T* FindKind(HGDIOBJ handle, ObjectKind kind) {
    GdiObject* o = FindObject(handle);
    return (o != nullptr && o->kind == kind) ? static_cast<T*>(o) : nullptr;
}

// The mark goes on before the table takes ownership, so the handle can't be deleted at any point
// after it is handed out.
HGDIOBJ MakeStock(std::unique_ptr<GdiObject> o) {
    o->stock = true;
    return AddObject(std::move(o));
}

// Built once, on the first call, so a stock handle stays the same for the whole run and can be
// compared by value. Slots that nothing fills stay null, among them the two fonts that
// GetStockObject answers itself.
std::array<HGDIOBJ, 20>& StockTable() {
    static std::array<HGDIOBJ, 20> table = [] {
        std::array<HGDIOBJ, 20> t{};
        auto solid = [](COLORREF c, UINT style = BS_SOLID) {
            auto b = std::make_unique<BrushObject>();
            b->colour = c;
            b->style = style;
            return MakeStock(std::move(b));
        };
        auto pen = [](COLORREF c, int style = PS_SOLID) {
            auto p = std::make_unique<PenObject>();
            p->colour = c;
            p->style = style;
            return MakeStock(std::move(p));
        };
        t[WHITE_BRUSH] = solid(RGB(255, 255, 255));
        t[LTGRAY_BRUSH] = solid(RGB(192, 192, 192));
        t[GRAY_BRUSH] = solid(RGB(128, 128, 128));
        t[DKGRAY_BRUSH] = solid(RGB(64, 64, 64));
        t[BLACK_BRUSH] = solid(RGB(0, 0, 0));
        t[NULL_BRUSH] = solid(0, BS_NULL);
        t[WHITE_PEN] = pen(RGB(255, 255, 255));
        t[BLACK_PEN] = pen(RGB(0, 0, 0));
        t[NULL_PEN] = pen(0, PS_NULL);
        // The colours given here to DC_BRUSH and DC_PEN are placeholders for drawing:
        // FillDeviceRect and UsePen recognise the handle and take the colour from the device
        // context.
        t[DC_BRUSH] = solid(RGB(255, 255, 255));
        t[DC_PEN] = pen(0);
        auto palette = std::make_unique<PaletteObject>();
        palette->entries = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        t[DEFAULT_PALETTE] = MakeStock(std::move(palette));
        return t;
    }();
    return table;
}

// The array index is the system colour index, which FindBrush and GetSysColorBrush rely on. The
// brushes hold only that index; BrushColour asks GetSysColor at each use, so a changed system
// colour shows without rebuilding them.
std::array<HBRUSH, kSystemColourCount>& SystemBrushes() {
    static std::array<HBRUSH, kSystemColourCount> brushes = [] {
        std::array<HBRUSH, kSystemColourCount> b{};
        for (int i = 0; i < kSystemColourCount; ++i) {
            auto brush = std::make_unique<BrushObject>();
            brush->systemColour = i;
            b[static_cast<std::size_t>(i)] = static_cast<HBRUSH>(MakeStock(std::move(brush)));
        }
        return b;
    }();
    return brushes;
}

}  // namespace

BitmapObject::~BitmapObject() {
    if (surface != nullptr) cairo_surface_destroy(surface);
}
// The pattern is the brush's own copy, so releasing it does not touch the bitmap it was made from.
BrushObject::~BrushObject() {
    if (pattern != nullptr) cairo_surface_destroy(pattern);
}
// A region record starts with an empty cairo region, never null, and the functions that replace it
// put a new one in at once. Callers can therefore use it without a null test.
RegionObject::RegionObject() : GdiObject(ObjectKind::Region), region(cairo_region_create()) {}
RegionObject::~RegionObject() { cairo_region_destroy(region); }
FontObject::~FontObject() {
    if (description != nullptr) pango_font_description_free(static_cast<PangoFontDescription*>(description));
}

// Numbers go up by 0x10 (0x10000, 0x10010 and so on) and are not reused after a deletion, so a
// stale handle finds nothing instead of a newer object.
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object) {
    HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(gNextObject);
    gNextObject += 0x10;
    Objects().emplace(reinterpret_cast<std::uintptr_t>(handle), std::move(object));
    return handle;
}

// Null and the small class brush values lie below the first number given out, so they are not
// found here. The map holds pointers, so a record stays at its address when the map grows.
GdiObject* FindObject(HGDIOBJ handle) {
    auto& objects = Objects();
    auto it = objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == objects.end() ? nullptr : it->second.get();
}

BitmapObject* FindBitmap(HBITMAP h) { return FindKind<BitmapObject>(h, ObjectKind::Bitmap); }
// Values 1 to kSystemColourCount are colour indexes plus one, not table keys: 1 means system
// colour 0. They have to be tested before the ordinary lookup, which would miss them.
BrushObject* FindBrush(HBRUSH h) {
    auto value = reinterpret_cast<std::uintptr_t>(h);
    if (value >= 1 && value <= static_cast<std::uintptr_t>(kSystemColourCount))
        return FindKind<BrushObject>(SystemBrushes()[value - 1], ObjectKind::Brush);
    return FindKind<BrushObject>(h, ObjectKind::Brush);
}
PenObject* FindPen(HPEN h) { return FindKind<PenObject>(h, ObjectKind::Pen); }
FontObject* FindFont(HFONT h) { return FindKind<FontObject>(h, ObjectKind::Font); }
RegionObject* FindRegion(HRGN h) { return FindKind<RegionObject>(h, ObjectKind::Region); }
PaletteObject* FindPalette(HPALETTE h) { return FindKind<PaletteObject>(h, ObjectKind::Palette); }

// The brush must not be null. A system colour index of 0 or more wins over the stored colour.
COLORREF BrushColour(const BrushObject* brush) {
    return brush->systemColour >= 0 ? GetSysColor(brush->systemColour) : brush->colour;
}

}  // namespace qplat

using namespace qplat;

// Fonts must be tested first, because their table slots are null. An index outside the table gives
// null.
HGDIOBJ GetStockObject(int which) {
    if (which == SYSTEM_FONT || which == DEFAULT_GUI_FONT) return StockFont();
    if (which < 0 || which >= static_cast<int>(StockTable().size())) return nullptr;
    return StockTable()[static_cast<std::size_t>(which)];
}

// Fails for unknown handles and for stock objects, whose handles are shared by all callers.
BOOL DeleteObject(HGDIOBJ handle) {
    GdiObject* o = FindObject(handle);
    if (o == nullptr || o->stock) return FALSE;
    // Deleting an object still selected would leave contexts pointing at nothing:
    // refuse, as the object stays usable.
    if (IsSelectedAnywhere(handle)) return FALSE;
    // Destroys the record and its drawing data; pointers got earlier from the Find functions are
    // dead after this.
    Objects().erase(reinterpret_cast<std::uintptr_t>(handle));
    return TRUE;
}

// Device contexts are kept apart from the object table, so they are looked up first. An unknown
// handle gives 0.
DWORD GetObjectType(HGDIOBJ handle) {
    if (FindDc(static_cast<HDC>(handle)) != nullptr) return FindDc(static_cast<HDC>(handle))->memory ? OBJ_MEMDC : OBJ_DC;
    GdiObject* o = FindObject(handle);
    if (o == nullptr) return 0;
    switch (o->kind) {
    case ObjectKind::Bitmap: return OBJ_BITMAP;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Pen: return OBJ_PEN;
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Region: return OBJ_REGION;
    case ObjectKind::Palette: return OBJ_PAL;
    }
    return 0;
}

int GetObjectW(HGDIOBJ handle, int size, void* out) {
    GdiObject* o = FindObject(handle);
    if (o == nullptr) {
        // Class brush values are not table keys, so a failed lookup is tried again through
        // FindBrush before giving up.
        if (BrushObject* b = FindBrush(static_cast<HBRUSH>(handle)); b != nullptr) o = b;
        else return 0;
    }
    // A null buffer asks for the size needed. A buffer that is too small gets nothing written and
    // the result is 0, so the caller never sees half a structure.
    auto give = [&](const auto& value) {
        int bytes = static_cast<int>(sizeof(value));
        if (out == nullptr) return bytes;
        if (size < bytes) return 0;
        std::memcpy(out, &value, sizeof(value));
        return bytes;
    };
    switch (o->kind) {
    case ObjectKind::Bitmap: {
        auto* b = static_cast<BitmapObject*>(o);
        BITMAP bm{0, b->width, b->height, b->width * 4, 1, static_cast<WORD>(b->bitsPerPixel), nullptr};
        // The surface holds 32-bit pixels whatever depth was asked for, so its memory is shown
        // only when the reported depth matches. The pointer is to the live pixels and is good only
        // while the bitmap exists.
        if (b->bitsPerPixel == 32 && b->surface != nullptr) bm.bmBits = cairo_image_surface_get_data(b->surface);
        // Rows are rounded up to 16 bits. A 1-bit bitmap 17 wide gives (17 + 15) / 16 = 2 words,
        // so 4 bytes; a 32-bit one 3 wide gives 6 words, so 12 bytes.
        bm.bmWidthBytes = ((b->width * b->bitsPerPixel + 15) / 16) * 2;
        return give(bm);
    }
    case ObjectKind::Brush: {
        auto* b = static_cast<BrushObject*>(o);
        // A system brush reports its colour as it is now, and a pattern brush reports no bitmap
        // handle.
        LOGBRUSH lb{b->style, BrushColour(b), 0};
        return give(lb);
    }
    case ObjectKind::Pen: {
        auto* p = static_cast<PenObject*>(o);
        LOGPEN lp{static_cast<UINT>(p->style), POINT{p->width, 0}, p->colour};
        return give(lp);
    }
    case ObjectKind::Font: return give(static_cast<FontObject*>(o)->logFont);
    default: return 0;
    }
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto b = std::make_unique<BrushObject>();
    b->colour = colour & 0xFFFFFF;
    return static_cast<HBRUSH>(AddObject(std::move(b)));
}

// Copies the bitmap's pixels, so the bitmap can be changed or deleted afterwards without affecting
// the brush.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    BitmapObject* source = FindBitmap(bitmap);
    if (source == nullptr || source->surface == nullptr) return nullptr;
    auto b = std::make_unique<BrushObject>();
    b->style = BS_PATTERN;
    b->pattern = cairo_image_surface_create(CAIRO_FORMAT_RGB24, source->width, source->height);
    cairo_t* cr = cairo_create(b->pattern);
    cairo_set_source_surface(cr, source->surface, 0, 0);
    // SOURCE replaces the destination pixels instead of blending with them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // FillDeviceRect reads the pattern straight from memory, so cairo's pending drawing has to be
    // finished first.
    cairo_surface_flush(b->pattern);
    return static_cast<HBRUSH>(AddObject(std::move(b)));
}

// The null style returns the shared stock brush, which DeleteObject refuses. For a pattern,
// lbHatch carries the bitmap handle. Every other style becomes a solid brush of lbColor.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    if (lb == nullptr) return nullptr;
    if (lb->lbStyle == BS_NULL) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    if (lb->lbStyle == BS_PATTERN) return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    return CreateSolidBrush(lb->lbColor);
}

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= kSystemColourCount) return nullptr;
    return SystemBrushes()[static_cast<std::size_t>(index)];
}

// Widths of 0 or less become 1, so only the style can make a pen draw nothing.
HPEN CreatePen(int style, int width, COLORREF colour) {
    auto p = std::make_unique<PenObject>();
    p->style = style;
    p->width = std::max(1, width);
    p->colour = colour & 0xFFFFFF;
    return static_cast<HPEN>(AddObject(std::move(p)));
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (palette == nullptr || palette->palNumEntries == 0) return nullptr;
    auto p = std::make_unique<PaletteObject>();
    p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return static_cast<HPALETTE>(AddObject(std::move(p)));
}

// With no buffer the result is the total number of entries. Otherwise copying stops at the
// palette's end: with 16 entries, start 14 and count 4 copy 2.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* out) {
    PaletteObject* p = FindPalette(palette);
    if (p == nullptr) return 0;
    if (out == nullptr) return static_cast<UINT>(p->entries.size());
    UINT n = 0;
    for (UINT i = start; i < p->entries.size() && n < count; ++i) out[n++] = p->entries[i];
    return n;
}

// Picks the smallest squared distance in red, green and blue. Against black and white, (250, 250,
// 250) scores 187500 and 75, so white wins. The strict comparison keeps the lowest index on a tie,
// and -1 marks that nothing has been measured yet.
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF c) {
    PaletteObject* p = FindPalette(palette);
    if (p == nullptr || p->entries.empty()) return CLR_INVALID;
    UINT best = 0;
    long bestDistance = -1;
    for (UINT i = 0; i < p->entries.size(); ++i) {
        const PALETTEENTRY& e = p->entries[i];
        long dr = e.peRed - GetRValue(c), dg = e.peGreen - GetGValue(c), db = e.peBlue - GetBValue(c);
        long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) { bestDistance = d; best = i; }
    }
    return best;
}
