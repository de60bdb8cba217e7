// The records behind GDI handles, and how a device context reaches its pixels.
// Internal to platform/.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"

#include <cairo.h>
#include <algorithm>
#include <cwchar>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qplat {

enum class ObjectKind { Bitmap, Brush, Pen, Font, Region, Palette };

struct GdiObject {
    ObjectKind kind;
    bool stock = false;
    explicit GdiObject(ObjectKind k) : kind(k) {}
    virtual ~GdiObject() = default;
};

struct BitmapObject : GdiObject {
    cairo_surface_t* surface = nullptr;  // CAIRO_FORMAT_RGB24
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;                // as created (reported by GetObjectW)
    BitmapObject() : GdiObject(ObjectKind::Bitmap) {}
    ~BitmapObject() override;
};

struct BrushObject : GdiObject {
    UINT style = BS_SOLID;
    COLORREF colour = 0;
    int systemColour = -1;               // follows GetSysColor when >= 0
    cairo_surface_t* pattern = nullptr;  // BS_PATTERN: a private copy
    BrushObject() : GdiObject(ObjectKind::Brush) {}
    ~BrushObject() override;
};

struct PenObject : GdiObject {
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
    PenObject() : GdiObject(ObjectKind::Pen) {}
};

struct RegionObject : GdiObject {
    cairo_region_t* region;
    RegionObject();
    ~RegionObject() override;
};

struct PaletteObject : GdiObject {
    std::vector<PALETTEENTRY> entries;
    PaletteObject() : GdiObject(ObjectKind::Palette) {}
};

struct FontObject : GdiObject {
    LOGFONTW logFont{};
    void* description = nullptr;  // PangoFontDescription*
    // Metrics, measured once (pango's are costly to ask for).
    bool measured = false;
    int ascent = 0, descent = 0, averageWidth = 1;
    double emPixels = 0;
    std::string layoutKey;  // what the shaped-text cache knows this font by; made on first use
    FontObject() : GdiObject(ObjectKind::Font) {}
    ~FontObject() override;
};

HGDIOBJ AddObject(std::unique_ptr<GdiObject> object);
GdiObject* FindObject(HGDIOBJ handle);
BitmapObject* FindBitmap(HBITMAP handle);
BrushObject* FindBrush(HBRUSH handle);   // also (HBRUSH)(COLOR_x + 1)
PenObject* FindPen(HPEN handle);
FontObject* FindFont(HFONT handle);
RegionObject* FindRegion(HRGN handle);
PaletteObject* FindPalette(HPALETTE handle);
HBITMAP NewBitmap(int width, int height, int bitsPerPixel);
HFONT StockFont();
bool IsSelectedAnywhere(HGDIOBJ handle);  // white; null for sizes of 0 or less

// Converts COLORREF (0x00BBGGRR) to and from surface pixels (0x00RRGGBB).
inline std::uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline COLORREF FromPixel(std::uint32_t p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }
COLORREF ResolveColour(HDC hdc, COLORREF c);  // palette indexes and the like
COLORREF BrushColour(const BrushObject* brush);

struct SavedDcState;

struct DeviceContext {
    bool memory = false;
    HWND hwnd = nullptr;
    bool wholeWindow = false;            // GetWindowDC: the menu bar is included
    HBITMAP bitmap = nullptr;
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    COLORREF textColour = 0;
    COLORREF bkColour = 0xFFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    UINT textAlign = 0;
    POINT brushOrigin{};
    POINT penPosition{};
    POINT viewportOrigin{};
    POINT windowOrigin{};
    DWORD layout = 0;
    COLORREF dcBrushColour = 0xFFFFFF;
    COLORREF dcPenColour = 0;
    cairo_region_t* clip = nullptr;      // the program's clip, device coordinates; null: none
    cairo_region_t* paintClip = nullptr; // BeginPaint's update region, device coordinates
    std::vector<std::shared_ptr<SavedDcState>> saved;
    ~DeviceContext();
};

DeviceContext* FindDc(HDC hdc);
HDC CreateWindowDc(HWND hwnd, bool wholeWindow, const cairo_region_t* paintClip);

// Where a context's pixels are, for one drawing call.
struct DrawTarget {
    cairo_surface_t* surface = nullptr;
    std::uint32_t* pixels = nullptr;
    int stride = 0;               // in pixels
    POINT origin{};               // device (0, 0) inside the surface
    int width = 0;                // the device's extent (mirroring axis)
    int height = 0;
    cairo_region_t* clip = nullptr; // device coordinates, owned by the target
    bool mirrored = false;
    HWND dirtyWindow = nullptr;
    // Set when the call fails only because none of the device can be seen (a
    // hidden or minimised window, a child outside its parent, an empty clip):
    // drawing calls then succeed without shaping or rasterising anything.
    bool nothingVisible = false;
    DrawTarget() = default;
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;
    ~DrawTarget();
};
// False when there is nothing to draw on (see nothingVisible). Call Finish after drawing.
bool ResolveTarget(HDC hdc, DrawTarget& target);
// True when nothing drawn on hdc could be seen: measuring calls still answer,
// drawing calls return before any work.
bool DrawsNothing(HDC hdc);
void FinishTarget(DrawTarget& target);

// Logical to device coordinates (viewport origin, then mirroring).
POINT ToDevice(const DeviceContext* dc, const DrawTarget& t, int x, int y);
// A logical rectangle in device coordinates, normalised.
RECT RectToDevice(const DeviceContext* dc, const DrawTarget& t, RECT r);
// A cairo context on the target: clipped, in device coordinates (origin applied).
cairo_t* DeviceCairo(DrawTarget& t);
// Same, with the logical transform (viewport origin, mirroring) applied on top.
cairo_t* LogicalCairo(const DeviceContext* dc, DrawTarget& t);
// Makes brush the source of cr, its pattern anchored to the brush origin in device space.
bool SetBrushSource(cairo_t* cr, const DeviceContext* dc, const DrawTarget& t, HBRUSH brush);

// Fills a device rectangle with a brush, through the clip, pixel by pixel.
void FillDeviceRect(const DeviceContext* dc, DrawTarget& t, RECT r, HBRUSH brush);

// Calls f with each rectangle of clip within r (device coordinates), without
// building a region: the paint path runs this for every fill and blit.
template <typename F>
void ForEachClippedRect(const cairo_region_t* clip, RECT r, F&& f) {
    const int n = cairo_region_num_rectangles(clip);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t c;
        cairo_region_get_rectangle(clip, i, &c);
        const int left = std::max<int>(c.x, r.left), top = std::max<int>(c.y, r.top);
        const int right = std::min<int>(c.x + c.width, r.right), bottom = std::min<int>(c.y + c.height, r.bottom);
        if (left < right && top < bottom) f(cairo_rectangle_int_t{left, top, right - left, bottom - top});
    }
}

// A run of one pixel value: the C library's wide fill is vectorised.
inline void FillPixels(std::uint32_t* row, int count, std::uint32_t value) {
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    if (count > 0) std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(value), static_cast<std::size_t>(count));
}

}  // namespace qplat
