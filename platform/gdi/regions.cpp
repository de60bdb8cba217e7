// Regions: sets of rectangles (cairo regions); elliptic and polygonal regions
// are approximated by scanlines.
#include "platform/gdi/gdi_internal.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace qplat;

namespace {

// Creates, combines and queries regions, each a handle to a record that owns one cairo region.
// Rectangles map to it directly, while curved and polygonal shapes are built row by row: each row
// is sampled at its centre, y + 0.5, and the covered stretch goes in through AddSpan. Creation
// functions return a region even when the shape is empty, and changes happen inside the record, so
// the handle stays valid. Right and bottom edges are outside the region throughout.
HRGN NewRegion() { return static_cast<HRGN>(AddObject(std::make_unique<RegionObject>())); }

// Judges by how the area is stored: no rectangles, exactly one, or more. An L shape needs two, so
// it is complex.
int Kind(const cairo_region_t* r) {
    if (cairo_region_is_empty(r)) return NULLREGION;
    return cairo_region_num_rectangles(r) == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Covers left up to but not including right, one pixel high. Rounding can leave a row with no
// width, and such rows are dropped here so callers need not check.
void AddSpan(cairo_region_t* r, int left, int right, int y) {
    if (right <= left) return;
    cairo_rectangle_int_t box{left, y, right - left, 1};
    cairo_region_union_rectangle(r, &box);
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    HRGN h = NewRegion();
    SetRectRgn(h, left, top, right, bottom);
    return h;
}

HRGN CreateRectRgnIndirect(const RECT* r) { return r == nullptr ? nullptr : CreateRectRgn(r->left, r->top, r->right, r->bottom); }

// Replaces the area but keeps the handle. Reversed edges are swapped first, since cairo needs a
// width and height that are not negative.
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    RegionObject* r = FindRegion(region);
    if (r == nullptr) return FALSE;
    cairo_region_destroy(r->region);
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    cairo_rectangle_int_t box{left, top, right - left, bottom - top};
    r->region = cairo_region_create_rectangle(&box);
    return TRUE;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    HRGN h = NewRegion();
    RegionObject* r = FindRegion(h);
    double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0, rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    // A box with no area, or with reversed edges, leaves the region empty and also avoids dividing
    // by zero below.
    if (rx <= 0 || ry <= 0) return h;
    for (int y = top; y < bottom; ++y) {
        double dy = (y + 0.5 - cy) / ry;
        if (std::fabs(dy) > 1) continue;
        // Half the ellipse's width at this row. For a 4 by 4 box at the origin, row 0 has dy =
        // -0.75 and half = 1.32, giving the span 1 to 3; row 1 has half = 1.94 and spans 0 to 4.
        double half = rx * std::sqrt(1 - dy * dy);
        AddSpan(r->region, static_cast<int>(std::lround(cx - half)), static_cast<int>(std::lround(cx + half)), y);
    }
    return h;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ew, int eh) {
    HRGN h = NewRegion();
    RegionObject* r = FindRegion(h);
    // A corner radius can't exceed half the box, so oversized corners meet in the middle instead
    // of crossing.
    double rx = std::min(ew / 2.0, (right - left) / 2.0), ry = std::min(eh / 2.0, (bottom - top) / 2.0);
    for (int y = top; y < bottom; ++y) {
        double inset = 0;
        double fromEdge = std::min(y + 0.5 - top, bottom - (y + 0.5));
        // Only rows within ry of the top or bottom edge are drawn in. With a 10 by 10 box and 4 by
        // 4 corners, row 0 is 0.5 from the edge, so dy = 0.75 and the inset is 0.68, rounded to 1:
        // the span runs from 1 to 9. Row 1 rounds to no inset.
        if (ry > 0 && fromEdge < ry) {
            double dy = (ry - fromEdge) / ry;
            inset = rx - rx * std::sqrt(std::max(0.0, 1 - dy * dy));
        }
        AddSpan(r->region, left + static_cast<int>(std::lround(inset)), right - static_cast<int>(std::lround(inset)), y);
    }
    return h;
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    HRGN h = NewRegion();
    // Fewer than three points enclose nothing, so the result is an empty region, not null.
    if (points == nullptr || count < 3) return h;
    RegionObject* r = FindRegion(h);
    int top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) { top = std::min(top, points[i].y); bottom = std::max(bottom, points[i].y); }
    for (int y = top; y < bottom; ++y) {
        double sy = y + 0.5;
        std::vector<std::pair<double, int>> crossings;
        for (int i = 0; i < count; ++i) {
            POINT a = points[i], b = points[(i + 1) % count];
            // Skips edges that don't cross this row's centre. Horizontal edges are always skipped,
            // so the division below never has a zero divisor. Points have whole coordinates, so
            // none lies exactly on the sampled line and a corner is not counted twice.
            if ((a.y <= sy) == (b.y <= sy)) continue;
            double x = a.x + (sy - a.y) * (b.x - a.x) / double(b.y - a.y);
            crossings.emplace_back(x, b.y > a.y ? 1 : -1);
        }
        // The gaps between neighbouring crossings are judged from left to right, so the order
        // matters to both fill modes.
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].second;
            // With crossing directions 1, 1, -1, -1 the winding sums are 1, 2, 1, so WINDING fills
            // all three gaps. The alternate rule fills only the first and third, leaving the
            // overlap empty.
            bool inside = fillMode == WINDING ? winding != 0 : (i % 2) == 0;
            if (inside) AddSpan(r->region, static_cast<int>(std::lround(crossings[i].first)),
                                static_cast<int>(std::lround(crossings[i + 1].first)), y);
        }
    }
    return h;
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
    RegionObject* d = FindRegion(dst);
    RegionObject* ra = FindRegion(a);
    RegionObject* rb = FindRegion(b);
    if (d == nullptr || ra == nullptr || (mode != RGN_COPY && rb == nullptr)) return RGN_ERROR;
    // Works on a copy, so dst may be the same region as a or b, and an unknown mode leaves dst
    // unchanged. RGN_COPY needs no second region.
    cairo_region_t* result = cairo_region_copy(ra->region);
    switch (mode) {
    case RGN_AND: cairo_region_intersect(result, rb->region); break;
    case RGN_OR: cairo_region_union(result, rb->region); break;
    case RGN_XOR: cairo_region_xor(result, rb->region); break;
    case RGN_DIFF: cairo_region_subtract(result, rb->region); break;
    case RGN_COPY: break;
    default: cairo_region_destroy(result); return RGN_ERROR;
    }
    cairo_region_destroy(d->region);
    d->region = result;
    return Kind(result);
}

int OffsetRgn(HRGN region, int dx, int dy) {
    RegionObject* r = FindRegion(region);
    if (r == nullptr) return RGN_ERROR;
    cairo_region_translate(r->region, dx, dy);
    return Kind(r->region);
}

BOOL PtInRegion(HRGN region, int x, int y) {
    RegionObject* r = FindRegion(region);
    return r != nullptr && cairo_region_contains_point(r->region, x, y) ? TRUE : FALSE;
}

// True for any overlap, partial or complete.
BOOL RectInRegion(HRGN region, const RECT* rect) {
    RegionObject* r = FindRegion(region);
    if (r == nullptr || rect == nullptr) return FALSE;
    cairo_rectangle_int_t box{rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top};
    return cairo_region_contains_rectangle(r->region, &box) != CAIRO_REGION_OVERLAP_OUT ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, RECT* out) {
    RegionObject* r = FindRegion(region);
    if (r == nullptr || out == nullptr) return RGN_ERROR;
    cairo_rectangle_int_t box;
    cairo_region_get_extents(r->region, &box);
    *out = RECT{box.x, box.y, box.x + box.width, box.y + box.height};
    return Kind(r->region);
}

// Compares the areas covered, not the handles. An unknown handle is never equal, even to itself.
BOOL EqualRgn(HRGN a, HRGN b) {
    RegionObject* ra = FindRegion(a);
    RegionObject* rb = FindRegion(b);
    return ra != nullptr && rb != nullptr && cairo_region_equal(ra->region, rb->region) ? TRUE : FALSE;
}
