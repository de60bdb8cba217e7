// Filling, lines and shapes, pixels, focus rectangles.
#include "platform/core/system_metrics.h"
#include "platform/gdi/gdi_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace qplat {

// Draws fills, lines, outlines and single pixels on a device context. The usual path is to find
// the context, resolve it to a surface and clip, draw, then finish the target; rectangles and
// pixels are written straight to memory, while most lines and closed shapes go through cairo. If
// resolving fails only because nothing is visible, the fill, line and shape calls report success
// without drawing, but the pixel calls return CLR_INVALID. The pen position in the context is the
// state that carries over from one call to the next.
void FillDeviceRect(const DeviceContext* dc, DrawTarget& t, RECT r, HBRUSH handle) {
    BrushObject* brush = FindBrush(handle);
    // The DC brush is known by its handle, because its colour belongs to the context and not to
    // the brush record.
    bool dcBrush = handle == GetStockObject(DC_BRUSH);
    if (!dcBrush && (brush == nullptr || brush->style == BS_NULL)) return;
    const std::uint32_t* pattern = nullptr;
    int pw = 0, ph = 0, pstride = 0;
    std::uint32_t solid = ToPixel(dcBrush ? dc->dcBrushColour : BrushColour(brush));
    if (!dcBrush && brush->style == BS_PATTERN && brush->pattern != nullptr) {
        pattern = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(brush->pattern));
        pw = cairo_image_surface_get_width(brush->pattern);
        ph = cairo_image_surface_get_height(brush->pattern);
        // cairo gives the stride in bytes; the pointer arithmetic here counts 4-byte pixels.
        pstride = cairo_image_surface_get_stride(brush->pattern) / 4;
    }
    ForEachClippedRect(t.clip, r, [&](const cairo_rectangle_int_t& c) {
        for (int y = c.y; y < c.y + c.height; ++y) {
            // Points at device x = 0 of this row, so device coordinates can be added to it
            // directly. Nothing checks bounds here: the writes rely on the target's clip lying
            // within the surface. The cast makes the multiplication wide enough for large
            // surfaces.
            std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y + t.origin.y) * t.stride + t.origin.x;
            if (pattern == nullptr) {
                FillPixels(row + c.x, c.width, solid);
                continue;
            }
            // The pattern is anchored at the brush origin, in the device's own pixels.
            int py = ((y - dc->brushOrigin.y) % ph + ph) % ph;
            const std::uint32_t* prow = pattern + static_cast<std::ptrdiff_t>(py) * pstride;
            // The remainder of a negative number is negative in C++, hence adding pw and taking it
            // again. With c.x = 3, origin 5 and pw = 8, -2 becomes 6, the right column of the
            // tile.
            int px = ((c.x - dc->brushOrigin.x) % pw + pw) % pw;
            for (int x = c.x; x < c.x + c.width;) {
                // Copies up to the tile's right edge or the end of the span, whichever is nearer.
                // Starting at column 6 of an 8-wide tile, a 12-pixel span is copied as 2, 8 and 2.
                int run = std::min(pw - px, c.x + c.width - x);
                std::memcpy(row + x, prow + px, sizeof(std::uint32_t) * static_cast<std::size_t>(run));
                x += run;
                // Only the first run can start inside the tile; later ones start at its left edge.
                px = 0;
            }
        }
    });
}

}  // namespace qplat

using namespace qplat;

namespace {

void SetSourceColour(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Prepares the pen on cr; false for the null pen.
bool UsePen(cairo_t* cr, HDC hdc, const DeviceContext* dc) {
    PenObject* pen = FindPen(dc->pen);
    if (pen == nullptr || pen->style == PS_NULL) return false;
    // As with the DC brush, the stock DC pen takes its colour from the context.
    COLORREF colour = dc->pen == GetStockObject(DC_PEN) ? dc->dcPenColour : pen->colour;
    SetSourceColour(cr, ResolveColour(hdc, colour));
    cairo_set_line_width(cr, pen->width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    if (pen->style == PS_DASH) {
        // Six units drawn, two left out. Styles other than dash and dot are drawn unbroken.
        const double dashes[] = {6, 2};
        cairo_set_dash(cr, dashes, 2, 0);
    } else if (pen->style == PS_DOT) {
        const double dashes[] = {1, 1};
        cairo_set_dash(cr, dashes, 2, 0);
    }
    return true;
}

// Zero means no outline, and DrawShape uses it to skip the stroke.
int PenWidth(const DeviceContext* dc) {
    PenObject* pen = FindPen(dc->pen);
    return (pen == nullptr || pen->style == PS_NULL) ? 0 : pen->width;
}

// A closed shape: filled with the brush, outlined with the pen, both inside the
// shape's rectangle as the classic renderer does.
template <typename PathFn>
BOOL DrawShape(HDC hdc, PathFn path) {
    DeviceContext* dc = FindDc(hdc);
    DrawTarget t;
    // A hidden target counts as success, so programs don't see an error for drawing that nobody
    // could see.
    if (!ResolveTarget(hdc, t)) return t.nothingVisible ? TRUE : FALSE;
    cairo_t* cr = LogicalCairo(dc, t);
    int penWidth = PenWidth(dc);
    cairo_save(cr);
    // The path function is called twice: with no inset for the fill, and later with half the pen
    // width for the outline.
    path(cr, 0.0);
    if (SetBrushSource(cr, dc, t, dc->brush)) cairo_fill_preserve(cr);
    // The path is not part of what cairo_save keeps, and it is still there after the fill, or if
    // the brush gave no source. Without this it would be joined to the outline's path.
    cairo_new_path(cr);
    cairo_restore(cr);
    if (penWidth > 0 && UsePen(cr, hdc, dc)) {
        // A stroke spreads half its width to each side of the path. For a box from 0 to 10 and a
        // 1-wide pen the path runs from 0.5 to 9.5, so the ink covers exactly 0 to 1 and 9 to 10.
        path(cr, penWidth / 2.0);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    FinishTarget(t);
    return TRUE;
}

}  // namespace

// Takes logical coordinates and converts them once the target is known, since mirroring depends on
// the device's width. Returns 1 even if the brush is null and paints nothing.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr || rect == nullptr) return 0;
    DrawTarget t;
    if (!ResolveTarget(hdc, t)) return t.nothingVisible ? 1 : 0;
    FillDeviceRect(dc, t, RectToDevice(dc, t, *rect), brush);
    FinishTarget(t);
    return 1;
}

// Four one-pixel strips inside the rectangle, each a separate FillRect. Corners are painted twice,
// which makes no difference to a plain fill. An empty or reversed rectangle returns 0.
int FrameRect(HDC hdc, const RECT* r, HBRUSH brush) {
    if (r == nullptr || r->right <= r->left || r->bottom <= r->top) return 0;
    RECT sides[4] = {{r->left, r->top, r->right, r->top + 1}, {r->left, r->bottom - 1, r->right, r->bottom},
                     {r->left, r->top, r->left + 1, r->bottom}, {r->right - 1, r->top, r->right, r->bottom}};
    for (const RECT& s : sides) FillRect(hdc, &s, brush);
    return 1;
}

// DSTINVERT works on the destination pixels alone, so the selected brush has no effect.
BOOL InvertRect(HDC hdc, const RECT* rect) {
    if (rect == nullptr) return FALSE;
    return PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

// Region rectangles are passed to FillRect as logical coordinates, so the context's origin and
// mirroring apply to them.
BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
    DeviceContext* dc = FindDc(hdc);
    RegionObject* r = FindRegion(region);
    if (dc == nullptr || r == nullptr) return FALSE;
    int n = cairo_region_num_rectangles(r->region);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t c;
        cairo_region_get_rectangle(r->region, i, &c);
        RECT rect{c.x, c.y, c.x + c.width, c.y + c.height};
        FillRect(hdc, &rect, brush);
    }
    return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
    RegionObject* r = FindRegion(region);
    if (r == nullptr) return FALSE;
    // The frame is the region less itself shrunk by width and height.
    cairo_region_t* inner = cairo_region_copy(r->region);
    // Tries the offsets -width, 0 and width against -height, 0 and height, and keeps only pixels
    // covered in every shifted copy. A 10 by 10 square with width and height 1 keeps an 8 by 8
    // middle, leaving a one-pixel ring. The step is at least 1 so that a width or height of 0
    // still ends the loop.
    for (int dx = -width; dx <= width; dx += std::max(1, width))
        for (int dy = -height; dy <= height; dy += std::max(1, height)) {
            cairo_region_t* moved = cairo_region_copy(r->region);
            cairo_region_translate(moved, dx, dy);
            cairo_region_intersect(inner, moved);
            cairo_region_destroy(moved);
        }
    cairo_region_t* frame = cairo_region_copy(r->region);
    cairo_region_subtract(frame, inner);
    int n = cairo_region_num_rectangles(frame);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t c;
        cairo_region_get_rectangle(frame, i, &c);
        RECT rect{c.x, c.y, c.x + c.width, c.y + c.height};
        FillRect(hdc, &rect, brush);
    }
    cairo_region_destroy(frame);
    cairo_region_destroy(inner);
    return TRUE;
}

// Stores logical coordinates, so a later change of origin also moves where the next line starts.
BOOL MoveToEx(HDC hdc, int x, int y, POINT* old) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return FALSE;
    if (old != nullptr) *old = dc->penPosition;
    dc->penPosition = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return FALSE;
    POINT from = dc->penPosition;
    // The position moves before anything can return early, so a null pen or a hidden window still
    // leaves the next line starting in the right place.
    dc->penPosition = POINT{x, y};
    PenObject* pen = FindPen(dc->pen);
    if (pen == nullptr || pen->style == PS_NULL) return TRUE;
    DrawTarget t;
    if (!ResolveTarget(hdc, t)) return t.nothingVisible ? TRUE : FALSE;
    cairo_t* cr = LogicalCairo(dc, t);
    UsePen(cr, hdc, dc);
    if (pen->width <= 1 && (from.x == x || from.y == y)) {
        // Straight one-pixel lines: the end point is left out.
        int left = std::min(from.x, x), right = std::max(from.x, x), top = std::min(from.y, y), bottom = std::max(from.y, y);
        if (from.x == x) {
            // The start pixel is drawn and the end pixel is not, in either direction. From 2 to 6
            // covers 2 to 5; from 6 to 2 covers 3 to 6. Equal points give a height of 0 and draw
            // nothing.
            int y0 = from.y < y ? from.y : y + 1, y1 = from.y < y ? y : from.y + 1;
            cairo_rectangle(cr, x, y0, 1, y1 - y0);
        } else {
            int x0 = from.x < x ? from.x : x + 1, x1 = from.x < x ? x : from.x + 1;
            cairo_rectangle(cr, x0, y, x1 - x0, 1);
        }
        (void)left; (void)right; (void)top; (void)bottom;
        cairo_fill(cr);
    } else {
        // An odd width is centred on the middle of a pixel so that its edges fall on pixel
        // boundaries; an even width already does so on whole coordinates.
        double offset = pen->width % 2 == 1 ? 0.5 : 0.0;
        cairo_move_to(cr, from.x + offset, from.y + offset);
        cairo_line_to(cr, x + offset, y + offset);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    FinishTarget(t);
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    if (points == nullptr || count < 2) return FALSE;
    DeviceContext* dc = FindDc(hdc);
    if (dc == nullptr) return FALSE;
    // LineTo moves the pen position, but a polyline must leave it as it was, so it is saved here
    // and put back at the end.
    POINT saved = dc->penPosition;
    MoveToEx(hdc, points[0].x, points[0].y, nullptr);
    // Each segment starts at the point the previous one left out, so joints have no gaps. The last
    // point of one-pixel straight lines stays undrawn.
    for (int i = 1; i < count; ++i) LineTo(hdc, points[i].x, points[i].y);
    if (FindDc(hdc) != nullptr) FindDc(hdc)->penPosition = saved;
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    // Corners may come in any order; without the swaps the inset would push the outline outwards.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return DrawShape(hdc, [=](cairo_t* cr, double inset) {
        if (inset == 0.0) cairo_rectangle(cr, left, top, right - left, bottom - top);
        else cairo_rectangle(cr, left + inset, top + inset, right - left - 2 * inset, bottom - top - 2 * inset);
    });
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ew, int eh) {
    return DrawShape(hdc, [=](cairo_t* cr, double inset) {
        double l = left + inset, t = top + inset, r = right - inset, b = bottom - inset;
        // Radii are limited after the inset, so the outline's corners still fit in the smaller
        // box. A zero corner size falls back to a plain rectangle.
        double rx = std::min(ew / 2.0, (r - l) / 2), ry = std::min(eh / 2.0, (b - t) / 2);
        if (rx <= 0 || ry <= 0) { cairo_rectangle(cr, l, t, r - l, b - t); return; }
        cairo_new_sub_path(cr);
        // Draws a quarter of a unit circle, stretched to rx by ry. The scale is undone before the
        // stroke, otherwise the pen would be thicker on one axis than on the other.
        auto corner = [&](double cx, double cy, double a0) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
            cairo_restore(cr);
        };
        // The corners go clockwise from the top right. cairo joins each arc to the end of the
        // previous one with a straight line, and those lines are the sides, so the order matters.
        corner(r - rx, t + ry, -M_PI / 2);
        corner(r - rx, b - ry, 0);
        corner(l + rx, b - ry, M_PI / 2);
        corner(l + rx, t + ry, M_PI);
        cairo_close_path(cr);
    });
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    return DrawShape(hdc, [=](cairo_t* cr, double inset) {
        double w = (right - left) - 2 * inset, h = (bottom - top) - 2 * inset;
        // A pen as thick as the shape leaves no room for an outline, and a scale of 0 would put
        // cairo in an error state.
        if (w <= 0 || h <= 0) return;
        cairo_save(cr);
        cairo_translate(cr, left + inset + w / 2, top + inset + h / 2);
        cairo_scale(cr, w / 2, h / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    });
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    if (points == nullptr || count < 2) return FALSE;
    std::vector<POINT> copy(points, points + count);
    return DrawShape(hdc, [copy](cairo_t* cr, double inset) {
        // Here the inset only tells the outline pass from the fill. The outline moves by half a
        // pixel onto pixel centres; it is not drawn in by the pen width.
        double offset = inset > 0 ? 0.5 : 0.0;
        cairo_move_to(cr, copy[0].x + offset, copy[0].y + offset);
        for (std::size_t i = 1; i < copy.size(); ++i) cairo_line_to(cr, copy[i].x + offset, copy[i].y + offset);
        cairo_close_path(cr);
    });
}

// Converting to a pixel and back keeps the low 24 bits and drops the top byte: 0x02FFCC11 becomes
// 0x00FFCC11.
COLORREF GetNearestColor(HDC hdc, COLORREF colour) {
    if (FindDc(hdc) == nullptr) return CLR_INVALID;
    return FromPixel(ToPixel(colour));
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDc(hdc);
    DrawTarget t;
    if (dc == nullptr || !ResolveTarget(hdc, t)) return CLR_INVALID;
    POINT d = ToDevice(dc, t, x, y);
    if (!cairo_region_contains_point(t.clip, d.x, d.y)) return CLR_INVALID;
    // The top byte of an RGB24 pixel has no defined value, so it is masked off before conversion.
    // Nothing was drawn, so the target is not finished.
    return FromPixel(t.pixels[static_cast<std::ptrdiff_t>(d.y + t.origin.y) * t.stride + d.x + t.origin.x] & 0xFFFFFF);
}

// Returns the colour after palette lookup, which can differ from the one passed in. A point
// outside the clip is left alone and gives CLR_INVALID.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    DeviceContext* dc = FindDc(hdc);
    DrawTarget t;
    if (dc == nullptr || !ResolveTarget(hdc, t)) return CLR_INVALID;
    POINT d = ToDevice(dc, t, x, y);
    if (!cairo_region_contains_point(t.clip, d.x, d.y)) return CLR_INVALID;
    COLORREF c = ResolveColour(hdc, colour);
    t.pixels[static_cast<std::ptrdiff_t>(d.y + t.origin.y) * t.stride + d.x + t.origin.x] = ToPixel(c);
    FinishTarget(t);
    return c;
}

BOOL DrawFocusRect(HDC hdc, const RECT* r) {
    DeviceContext* dc = FindDc(hdc);
    DrawTarget t;
    if (r == nullptr || dc == nullptr) return FALSE;
    if (!ResolveTarget(hdc, t)) return t.nothingVisible ? TRUE : FALSE;
    // A dotted frame, every other pixel inverted.
    RECT d = RectToDevice(dc, t, *r);
    // Inverting twice restores the colour, so drawing the same rectangle again under the same clip
    // removes it.
    auto invert = [&](int x, int y) {
        if (!cairo_region_contains_point(t.clip, x, y)) return;
        std::uint32_t& p = t.pixels[static_cast<std::ptrdiff_t>(y + t.origin.y) * t.stride + x + t.origin.x];
        p = (~p) & 0xFFFFFF;
    };
    for (int x = d.left; x < d.right; x += 2) {
        invert(x, d.top);
        // The added 0 or 1 keeps the dots on one checkerboard around all four sides. In a
        // rectangle 4 high the bottom row is 3 below the top, so its dots shift right by one.
        if (d.bottom - 1 > d.top) invert(x + ((d.bottom - 1 - d.top) % 2), d.bottom - 1);
    }
    // Starts two below the top because the top row has already inverted the corner; doing it again
    // would undo it.
    for (int y = d.top + 2; y < d.bottom - 1; y += 2) {
        invert(d.left, y);
        if (d.right - 1 > d.left) invert(d.right - 1, y + ((d.right - 1 - d.left) % 2));
    }
    FinishTarget(t);
    return TRUE;
}
