// Blits: raster operations over pattern, source and destination, nearest-pixel
// stretching with mirroring by negative extents, and right-to-left layouts.
#include "platform/gdi/gdi_internal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace qplat {
namespace {

// Reduces each public drawing call to an origin, direction and count per axis and passes them to
// Blit, directly or through StretchBlt. Blit resolves the destination, and the source if the
// operation reads one, then fills a table of source columns and one of source rows and walks the
// clip rectangles with them. Rows at equal horizontal scale try CopyRowFast first; other pixels go
// through ApplyRop with the brush colour for that position. The operation travels as one
// truth-table byte, taken from bits 16 to 23 of rop. DIB calls first decode into a temporary
// bitmap and then follow the same path.
constexpr BYTE TruthTable(DWORD rop) { return static_cast<BYTE>((rop >> 16) & 0xFF); }

// Applies a ternary raster operation bitwise to 24-bit colour values.
inline std::uint32_t ApplyRop(BYTE table, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    // Shortcuts for common tables; they give what the loop below would. They don't mask their
    // operands, so a clear top byte in the result depends on the arguments.
    switch (table) {
    case 0xCC: return s;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0xF0: return p;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    default: break;
    }
    std::uint32_t result = 0;
    // Bit number 4p + 2s + d of the table holds the result for that combination of input bits.
    // Each set bit adds one AND term. Table 0x5A has bits 1, 3, 4 and 6 set, the cases where p and
    // d differ, so it yields p ^ d.
    for (int bit = 0; bit < 8; ++bit) {
        if (!((table >> bit) & 1)) continue;
        std::uint32_t pp = (bit & 4) ? p : ~p, ss = (bit & 2) ? s : ~s, dd = (bit & 1) ? d : ~d;
        result |= pp & ss & dd;
    }
    return result & 0xFFFFFF;
}

// The shift lines up the entries for s = 1 with those for s = 0; if they match, the source can't
// affect the result. For 0xF0 both sides are 0x30, so no source is needed; for 0xCC they are 0x33
// and 0.
constexpr bool UsesSource(BYTE t) { return ((t >> 2) & 0x33) != (t & 0x33); }
// The high nibble holds the results for p = 1 and the low one those for p = 0. 0xCC has equal
// nibbles and ignores the brush; 0x5A doesn't.
constexpr bool UsesPattern(BYTE t) { return ((t >> 4) & 0x0F) != (t & 0x0F); }

// Where one axis of the destination takes its source: origin pixel, direction and count.
struct Axis {
    int origin;
    int direction;  // +1 or -1
    int count;
};
// Extents past any surface are refused rather than overflowing.
constexpr int kLargestExtent = 1 << 24;
// The sign of the extent becomes the direction, and the origin pixel belongs to the run: (10, -4)
// gives {10, -1, 4}, which covers 10, 9, 8 and 7. Clamping comes before the negation, so even the
// smallest int can be negated.
Axis MakeAxis(int origin, int extent) {
    extent = std::clamp(extent, -kLargestExtent, kLargestExtent);
    if (extent >= 0) return Axis{origin, 1, extent};
    return Axis{origin, -1, -extent};
}

// Borrows the pixels of the brush's pattern surface, so it must not outlive that brush. Without a
// pattern it yields one solid colour, 0 unless set.
struct BrushSampler {
    const std::uint32_t* pattern = nullptr;
    int width = 0, height = 0, stride = 0;
    std::uint32_t solid = 0;
    POINT origin{};
    std::uint32_t At(int x, int y) const {
        if (pattern == nullptr) return solid;
        // The second modulo keeps the index non-negative left of or above the origin: an offset of
        // -3 in a pattern 8 wide gives -3, then 5. Coordinates are device pixels, so the pattern
        // doesn't move with the viewport.
        int px = ((x - origin.x) % width + width) % width, py = ((y - origin.y) % height + height) % height;
        return pattern[static_cast<std::ptrdiff_t>(py) * stride + px] & 0xFFFFFF;
    }
};

BrushSampler SampleBrush(const DeviceContext* dc) {
    BrushSampler s;
    s.origin = dc->brushOrigin;
    // The colour of DC_BRUSH is kept in the context, not in a brush object, so it is handled
    // before the lookup.
    if (dc->brush == GetStockObject(DC_BRUSH)) {
        s.solid = ToPixel(dc->dcBrushColour);
        return s;
    }
    BrushObject* b = FindBrush(dc->brush);
    if (b == nullptr) return s;
    if (b->style == BS_PATTERN && b->pattern != nullptr) {
        s.pattern = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(b->pattern));
        s.width = cairo_image_surface_get_width(b->pattern);
        s.height = cairo_image_surface_get_height(b->pattern);
        // Cairo counts the stride in bytes; At indexes 32-bit pixels.
        s.stride = cairo_image_surface_get_stride(b->pattern) / 4;
    } else {
        s.solid = ToPixel(BrushColour(b));
    }
    return s;
}

// A row at the same scale for the raster operations the painters use most
// (copy, the two mask steps, xor, a transparent colour): straight loops the
// compiler vectorises. False for any other operation.
bool CopyRowFast(BYTE table, bool transparent, std::uint32_t key, std::uint32_t* out, const std::uint32_t* in, int n) {
    constexpr std::uint32_t kRgb = 0xFFFFFF;
    // A transparent colour takes precedence over the table. The key is compared with masked
    // pixels, so it must have a clear top byte to match.
    if (transparent) {
        for (int i = 0; i < n; ++i) {
            const std::uint32_t sp = in[i] & kRgb;
            out[i] = sp != key ? sp : out[i];
        }
        return true;
    }
    switch (table) {
    // memcpy needs separate buffers. Blit ensures that by reading from a copy when source and
    // destination share a surface.
    case 0xCC: std::memcpy(out, in, sizeof(std::uint32_t) * static_cast<std::size_t>(n)); return true;
    case 0x88: for (int i = 0; i < n; ++i) out[i] = in[i] & out[i] & kRgb; return true;
    case 0xEE: for (int i = 0; i < n; ++i) out[i] = (in[i] | out[i]) & kRgb; return true;
    case 0x66: for (int i = 0; i < n; ++i) out[i] = (in[i] ^ out[i]) & kRgb; return true;
    default: return false;
    }
}

// The general blit. Destination pixel k along an axis is origin + k * direction
// (logical), taking source pixel floor((k + 0.5) * sourceCount / count).
bool Blit(HDC dstHdc, Axis dx, Axis dy, HDC srcHdc, Axis sx, Axis sy, DWORD rop, const COLORREF* transparent) {
    DeviceContext* dst = FindDc(dstHdc);
    // An empty extent succeeds without drawing, provided the destination handle is known.
    if (dst == nullptr || dx.count == 0 || dy.count == 0) return dst != nullptr;
    BYTE table = TruthTable(rop);
    bool needSource = UsesSource(table) || transparent != nullptr;
    DeviceContext* src = needSource ? FindDc(srcHdc) : nullptr;
    if (needSource && src == nullptr) return false;
    if (needSource && (sx.count == 0 || sy.count == 0)) return true;

    DrawTarget t;
    // A hidden or fully clipped destination counts as success; other failures to resolve it don't.
    if (!ResolveTarget(dstHdc, t)) return t.nothingVisible;
    DrawTarget s;
    static thread_local std::vector<std::uint32_t> sourceCopy;
    const std::uint32_t* sourcePixels = nullptr;
    int sourceStride = 0;
    if (needSource) {
        // A source with nothing visible is a failure, unlike such a destination, as there are no
        // pixels to read.
        if (!ResolveTarget(srcHdc, s)) return false;
        sourcePixels = s.pixels;
        sourceStride = s.stride;
        if (s.surface == t.surface) {
            // Overlapping copies read the pixels as they were before the call.
            std::size_t total = static_cast<std::size_t>(s.stride) * static_cast<std::size_t>(cairo_image_surface_get_height(s.surface));
            sourceCopy.assign(s.pixels, s.pixels + total);
            sourcePixels = sourceCopy.data();
        }
    }
    bool keepOrientation = (dst->layout & LAYOUT_BITMAPORIENTATIONPRESERVED) != 0;
    int dstOffsetX = dst->viewportOrigin.x - dst->windowOrigin.x, dstOffsetY = dst->viewportOrigin.y - dst->windowOrigin.y;

    // Map each device column and row of the destination's box to a source device column and row.
    int firstLogicalX = std::min(dx.origin, dx.origin + dx.direction * (dx.count - 1));
    // The lower end of the run is its left or top edge in either direction: origin 10, direction
    // -1 and count 4 end at 7, so the box runs from 7 to 11.
    int firstLogicalY = std::min(dy.origin, dy.origin + dy.direction * (dy.count - 1));
    RECT box = RectToDevice(dst, t, RECT{firstLogicalX, firstLogicalY, firstLogicalX + dx.count, firstLogicalY + dy.count});
    // Only the part that can change is mapped.
    cairo_rectangle_int_t reach;
    cairo_region_get_extents(t.clip, &reach);
    box = RECT{std::max(box.left, static_cast<LONG>(reach.x)), std::max(box.top, static_cast<LONG>(reach.y)),
               std::min(box.right, static_cast<LONG>(reach.x + reach.width)), std::min(box.bottom, static_cast<LONG>(reach.y + reach.height))};
    if (box.right <= box.left || box.bottom <= box.top) return true;
    // Reused from call to call: the paint path allocates nothing once warm.
    static thread_local std::vector<int> columns, rows;
    // -1 marks a column or row to leave untouched. Operations without a source store 0 instead,
    // just to mark it as drawable.
    columns.assign(static_cast<std::size_t>(box.right - box.left), -1);
    rows.assign(static_cast<std::size_t>(box.bottom - box.top), -1);
    for (int devX = box.left; devX < box.right; ++devX) {
        // Undoes ToDevice: the mirror is removed first, then the origins. In a mirrored target 100
        // wide, device column 0 is logical column 99 before the offset.
        int logicalX = (t.mirrored ? t.width - 1 - devX : devX) - dstOffsetX;
        int k = (logicalX - dx.origin) * dx.direction;
        if (t.mirrored && keepOrientation) k = dx.direction > 0 ? devX - box.left : box.right - 1 - devX;
        if (k < 0 || k >= dx.count) continue;
        if (!needSource) { columns[static_cast<std::size_t>(devX - box.left)] = 0; continue; }
        // Samples at pixel centres in whole numbers. Stretching 2 source pixels over 4 gives 0, 0,
        // 1, 1; shrinking 4 to 2 picks 1 and 3. As k is below the count, ks stays below the source
        // count; the 64-bit product has room for the largest extents.
        int ks = static_cast<int>((2LL * k + 1) * sx.count / (2LL * dx.count));
        POINT p = ToDevice(src, s, sx.origin + ks * sx.direction, 0);
        // A source position outside the device leaves -1, so the destination keeps its pixel
        // there.
        if (p.x >= 0 && p.x < s.width) columns[static_cast<std::size_t>(devX - box.left)] = p.x;
    }
    for (int devY = box.top; devY < box.bottom; ++devY) {
        // Rows need no mirror step, since a right-to-left layout flips x only.
        int k = (devY - dstOffsetY - dy.origin) * dy.direction;
        if (k < 0 || k >= dy.count) continue;
        if (!needSource) { rows[static_cast<std::size_t>(devY - box.top)] = 0; continue; }
        int ks = static_cast<int>((2LL * k + 1) * sy.count / (2LL * dy.count));
        POINT p = ToDevice(src, s, 0, sy.origin + ks * sy.direction);
        if (p.y >= 0 && p.y < s.height) rows[static_cast<std::size_t>(devY - box.top)] = p.y;
    }

    BrushSampler brush = UsesPattern(table) ? SampleBrush(dst) : BrushSampler{};
    std::uint32_t transparentPixel = transparent != nullptr ? ToPixel(*transparent) : 0;
    // Only the horizontal scale matters here: each row is looked up on its own, so vertical
    // stretching or flipping can still use the fast path.
    const bool sameScale = dx.count == sx.count && dx.direction == 1 && sx.direction == 1 && !t.mirrored && !s.mirrored;
    ForEachClippedRect(t.clip, box, [&](const cairo_rectangle_int_t& c) {
        for (int y = c.y; y < c.y + c.height; ++y) {
            int sourceRow = rows[static_cast<std::size_t>(y - box.top)];
            if (sourceRow < 0) continue;
            // The origin is added once here, so out can be indexed by device column.
            std::uint32_t* out = t.pixels + static_cast<std::ptrdiff_t>(y + t.origin.y) * t.stride + t.origin.x;
            const std::uint32_t* in = needSource
                ? sourcePixels + static_cast<std::ptrdiff_t>(sourceRow + s.origin.y) * sourceStride + s.origin.x : nullptr;
            if (sameScale && needSource) {
                // Checking both ends is enough at equal scale, because columns rise by one. With
                // first 5 and width 10, last must be 14. If an end fell outside the source it is
                // -1, and the slower loop skips those pixels singly.
                int first = columns[static_cast<std::size_t>(c.x - box.left)];
                int last = columns[static_cast<std::size_t>(c.x + c.width - 1 - box.left)];
                if (first >= 0 && last == first + c.width - 1 &&
                    CopyRowFast(table, transparent != nullptr, transparentPixel, out + c.x, in + first, c.width))
                    continue;
            }
            for (int x = c.x; x < c.x + c.width; ++x) {
                int sourceColumn = columns[static_cast<std::size_t>(x - box.left)];
                if (sourceColumn < 0) continue;
                std::uint32_t sp = needSource ? (in[sourceColumn] & 0xFFFFFF) : 0;
                if (transparent != nullptr) {
                    if (sp != transparentPixel) out[x] = sp;
                    continue;
                }
                std::uint32_t pp = brush.At(x, y);
                out[x] = ApplyRop(table, pp, sp, out[x] & 0xFFFFFF);
            }
        }
    });
    FinishTarget(t);
    return true;
}

}  // namespace
}  // namespace qplat

using namespace qplat;

// Negative extents are refused here, not mirrored. Source and destination share the same counts,
// so the scale is always 1.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    if (width < 0 || height < 0 || width > kLargestExtent || height > kLargestExtent) return FALSE;
    return Blit(dst, Axis{x, 1, width}, Axis{y, 1, height}, src, Axis{srcX, 1, width}, Axis{srcY, 1, height}, rop, nullptr)
               ? TRUE : FALSE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    // Negative extents run left or up from (x, y), as rectangles do.
    width = std::clamp(width, -kLargestExtent, kLargestExtent);
    height = std::clamp(height, -kLargestExtent, kLargestExtent);
    // The clamp above makes the negation fit. With x = 10 and width -4 the run covers 6 to 9, not
    // 10 itself.
    if (width < 0) { x += width; width = -width; }
    if (height < 0) { y += height; height = -height; }
    // The one-pixel source axes are placeholders. An operation that does read a source fails on
    // the null handle, unless the area is empty.
    return Blit(hdc, Axis{x, 1, width}, Axis{y, 1, height}, nullptr, Axis{0, 1, 1}, Axis{0, 1, 1}, rop, nullptr) ? TRUE : FALSE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
                DWORD rop) {
    return Blit(dst, MakeAxis(x, width), MakeAxis(y, height), src, MakeAxis(srcX, srcWidth), MakeAxis(srcY, srcHeight), rop,
                nullptr) ? TRUE : FALSE;
}

BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                    int srcHeight, UINT transparent) {
    // Drops the top byte, since source pixels are compared without theirs.
    COLORREF key = transparent & 0xFFFFFF;
    return Blit(dst, MakeAxis(x, width), MakeAxis(y, height), src, MakeAxis(srcX, srcWidth), MakeAxis(srcY, srcHeight),
                SRCCOPY, &key) ? TRUE : FALSE;
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    if (info == nullptr || bits == nullptr) return 0;
    HBITMAP decoded = CreateDIBitmap(hdc, &info->bmiHeader, CBM_INIT, bits, info, usage);
    if (decoded == nullptr) return 0;
    // For a bitmap 100 rows high, srcY 10 and srcHeight 20 in bottom-up order give top = 70, so
    // rows 70 to 89 counted from the top are read.
    BitmapObject* b = FindBitmap(decoded);
    // Source coordinates of a bottom-up DIB count from its bottom row.
    int top = info->bmiHeader.biHeight > 0 ? b->height - srcY - srcHeight : srcY;
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(memory, decoded);
    BOOL ok = StretchBlt(hdc, x, y, width, height, memory, srcX, top, srcWidth, srcHeight, rop);
    // Putting the old bitmap back and deleting the context first means decoded is no longer
    // selected when it is deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(decoded);
    return ok ? std::abs(height) : 0;
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int srcX, int srcY, UINT, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage) {
    int done = StretchDIBits(hdc, x, y, static_cast<int>(width), static_cast<int>(height), srcX, srcY,
                             static_cast<int>(width), static_cast<int>(height), bits, info, usage, SRCCOPY);
    // StretchDIBits returns a height in destination rows; any non-zero result is turned into the
    // caller's line count.
    return done == 0 ? 0 : static_cast<int>(lines);
}
