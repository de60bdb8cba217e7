// Bitmaps: compatible bitmaps, DIB sections, and decoding of DIB data (1, 4, 8,
// 24 and 32 bits, with colour tables). Every size and offset in outside data is
// checked before it is read; damaged data gives null, never a crash.
#include "platform/gdi/gdi_internal.h"

#include <cstring>
#include <limits>

namespace qplat {

// Every bitmap made in this file comes from here. The surface has 32 bits per pixel whatever
// bitsPerPixel says; that number is only recorded in the object. A side outside 1 to 32767 gives
// null.
HBITMAP NewBitmap(int width, int height, int bitsPerPixel) {
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // Cairo reports failure through the surface's status, not by a null pointer, and the failed
    // surface still has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    auto* data = cairo_image_surface_get_data(surface);
    // A new bitmap starts white. The product is taken in size_t because 32767 rows of 131068 bytes
    // are about 4.29 billion, more than an int holds.
    std::memset(data, 0xFF, static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) * static_cast<std::size_t>(height));
    // Cairo must be told when its pixel memory was written directly, or it may go on using what it
    // had cached.
    cairo_surface_mark_dirty(surface);
    auto b = std::make_unique<BitmapObject>();
    b->surface = surface;
    b->width = width;
    b->height = height;
    b->bitsPerPixel = bitsPerPixel;
    return static_cast<HBITMAP>(AddObject(std::move(b)));
}

namespace {

// Row y counted from the top, as 32-bit pixels of the form 0x00RRGGBB. Callers flush the surface
// before touching the row and mark it dirty after writing.
std::uint32_t* Row(BitmapObject* b, int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(b->surface) +
                                            static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(b->surface));
}

// DIB rows are padded to whole 4-byte units. Five pixels at 24 bits are 120 bits; (120 + 31) / 32
// is 4 units, so the row takes 16 bytes.
std::size_t DibStride(std::int64_t width, int bits) { return static_cast<std::size_t>(((width * bits + 31) / 32) * 4); }

struct DibLayout {
    int width = 0;
    int height = 0;       // absolute
    bool bottomUp = true;
    int bits = 0;
    // Entries in the colour table; 0 at 24 and 32 bits, where pixels hold their colours directly.
    std::size_t colours = 0;
    std::size_t stride = 0;
    std::size_t imageBytes = 0;
};

// Checks a header; false when it is not one we read.
bool ReadLayout(const BITMAPINFOHEADER& h, DibLayout& out) {
    // A biSize above the basic header's is accepted, so longer header versions pass; the colour
    // table is then looked for after biSize bytes.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1) return false;
    // The lower bound on the height also keeps the negation below from overflowing.
    if (h.biWidth > 32767 || h.biHeight > 32767 || h.biHeight < -32767) return false;
    if (h.biCompression != BI_RGB) return false;
    if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 24 && h.biBitCount != 32) return false;
    out.width = h.biWidth;
    out.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    out.bottomUp = h.biHeight > 0;
    out.bits = h.biBitCount;
    if (h.biBitCount <= 8) {
        std::size_t most = std::size_t{1} << h.biBitCount;
        // A count of 0 means a full table, for example 16 entries at 4 bits. A shorter table is
        // allowed and Decode copes with indexes past its end; a longer one is refused.
        out.colours = h.biClrUsed == 0 ? most : h.biClrUsed;
        if (out.colours > most) return false;
    } else {
        out.colours = 0;
    }
    out.stride = DibStride(out.width, out.bits);
    out.imageBytes = out.stride * static_cast<std::size_t>(out.height);
    return true;
}

// Expands the pixels into a new 32-bit surface. It checks no sizes itself: bits must hold
// layout.imageBytes and table must hold layout.colours entries, which CreateDIBitmapChecked makes
// sure of.
bool Decode(const DibLayout& layout, const RGBQUAD* table, const BYTE* bits, HBITMAP& result) {
    result = NewBitmap(layout.width, layout.height, layout.bits);
    BitmapObject* b = FindBitmap(result);
    if (b == nullptr) return false;
    cairo_surface_flush(b->surface);
    for (int y = 0; y < layout.height; ++y) {
        // Bottom-up data stores the lowest row first: with a height of 3, row 0 of the surface is
        // read from stored row 2.
        const BYTE* src = bits + layout.stride * static_cast<std::size_t>(layout.bottomUp ? layout.height - 1 - y : y);
        std::uint32_t* dst = Row(b, y);
        for (int x = 0; x < layout.width; ++x) {
            std::size_t index = 0;
            switch (layout.bits) {
            // The leftmost pixel is in the highest bit: x = 10 reads byte 1 shifted right by 5.
            case 1: index = (src[x / 8] >> (7 - x % 8)) & 1; break;
            // The left pixel of each pair is in the high half of the byte: x = 3 reads the low
            // half of byte 1.
            case 4: index = (src[x / 2] >> ((x % 2) ? 0 : 4)) & 0xF; break;
            case 8: index = src[x]; break;
            // Bytes are stored blue, green, red. The continue belongs to the pixel loop, so it
            // skips the table lookup after the switch.
            case 24: dst[x] = (src[3 * x + 2] << 16) | (src[3 * x + 1] << 8) | src[3 * x]; continue;
            case 32: dst[x] = (src[4 * x + 2] << 16) | (src[4 * x + 1] << 8) | src[4 * x]; continue;
            }
            // An index past the table reads black rather than outside it.
            const RGBQUAD q = index < layout.colours ? table[index] : RGBQUAD{0, 0, 0, 0};
            dst[x] = (static_cast<std::uint32_t>(q.rgbRed) << 16) | (q.rgbGreen << 8) | q.rgbBlue;
        }
    }
    cairo_surface_mark_dirty(b->surface);
    return true;
}

}  // namespace
}  // namespace qplat

using namespace qplat;

// The device context is ignored; the depth is always recorded as 32.
HBITMAP CreateCompatibleBitmap(HDC, int width, int height) { return NewBitmap(width, height, 32); }

// With null bits the bitmap comes back white. The caller vouches for the size of bits, as no
// length is passed.
HBITMAP CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits) {
    HBITMAP result = NewBitmap(width, height, static_cast<int>(bitsPerPixel));
    BitmapObject* b = FindBitmap(result);
    if (b == nullptr || bits == nullptr) return result;
    // Rows are word-aligned, top row first.
    const BYTE* src = static_cast<const BYTE*>(bits);
    // These rows are padded to 2 bytes, not to 4 as in a DIB: three pixels at 24 bits take 10
    // bytes here and 12 there.
    std::size_t stride = static_cast<std::size_t>(((width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2);
    cairo_surface_flush(b->surface);
    for (int y = 0; y < height; ++y) {
        const BYTE* row = src + stride * static_cast<std::size_t>(y);
        std::uint32_t* dst = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(b->surface) +
                                                              static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(b->surface));
        for (int x = 0; x < width; ++x) {
            // There is no colour table, so a set bit is white and a clear one black.
            if (bitsPerPixel == 1) dst[x] = ((row[x / 8] >> (7 - x % 8)) & 1) ? 0xFFFFFF : 0;
            else if (bitsPerPixel == 32) dst[x] = (row[4 * x + 2] << 16) | (row[4 * x + 1] << 8) | row[4 * x];
            else if (bitsPerPixel == 24) dst[x] = (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x];
        }
    }
    cairo_surface_mark_dirty(b->surface);
    return result;
}

// The common gate for DIB data: the other DIB readers end up here, and nothing past infoBytes or
// bitsBytes is read. Null is returned when the header, the table or the pixels do not fit.
HBITMAP CreateDIBitmapChecked(const BITMAPINFO* info, std::size_t infoBytes, const void* bits, std::size_t bitsBytes) {
    if (info == nullptr || infoBytes < sizeof(BITMAPINFOHEADER)) return nullptr;
    BITMAPINFOHEADER header;
    // The header is copied because info may point into file data at an address not aligned for its
    // fields.
    std::memcpy(&header, info, sizeof(header));
    DibLayout layout;
    if (!ReadLayout(header, layout)) return nullptr;
    std::size_t tableBytes = layout.colours * sizeof(RGBQUAD);
    // The first test must come first, since it keeps the subtraction in the second from wrapping
    // to a huge size.
    if (header.biSize > infoBytes || tableBytes > infoBytes - header.biSize) return nullptr;
    if (bits == nullptr || bitsBytes < layout.imageBytes) return nullptr;
    const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + header.biSize);
    HBITMAP result = nullptr;
    if (!Decode(layout, table, static_cast<const BYTE*>(bits), result)) return nullptr;
    return result;
}

// Without CBM_INIT only the header's size is used and the bitmap is white. With it, info describes
// the pixels, and the caller must supply the full table and all rows, as both sizes are worked out
// from that header.
HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info, UINT) {
    if (header == nullptr) return nullptr;
    DibLayout layout;
    if (!(init & CBM_INIT)) return NewBitmap(header->biWidth, header->biHeight < 0 ? -header->biHeight : header->biHeight, 32);
    if (info == nullptr || !ReadLayout(info->bmiHeader, layout)) return nullptr;
    // Without sizes from the caller, the header's own layout is trusted for the reading.
    std::size_t infoBytes = info->bmiHeader.biSize + layout.colours * sizeof(RGBQUAD);
    return CreateDIBitmapChecked(info, infoBytes, bits, layout.imageBytes);
}

// A packed DIB is header, colour table and pixels in one block. With a 40-byte header, 8 bits and
// biClrUsed 0, the pixels start at 40 + 256 * 4 = 1064.
HBITMAP CreateBitmapFromPackedDib(const void* dib, std::size_t bytes) {
    if (dib == nullptr || bytes < sizeof(BITMAPINFOHEADER)) return nullptr;
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib, sizeof(header));
    DibLayout layout;
    if (!ReadLayout(header, layout)) return nullptr;
    std::size_t pixelsAt = header.biSize + layout.colours * sizeof(RGBQUAD);
    // Past this test bytes - pixelsAt cannot wrap.
    if (header.biSize > bytes || pixelsAt > bytes) return nullptr;
    return CreateDIBitmapChecked(static_cast<const BITMAPINFO*>(dib), pixelsAt,
                                 static_cast<const BYTE*>(dib) + pixelsAt, bytes - pixelsAt);
}

HBITMAP LoadBmpFromMemory(const void* data, std::size_t bytes) {
    constexpr std::size_t kFileHeader = sizeof(BITMAPFILEHEADER);
    if (data == nullptr || bytes < kFileHeader + sizeof(BITMAPINFOHEADER)) return nullptr;
    const BYTE* p = static_cast<const BYTE*>(data);
    if (p[0] != 'B' || p[1] != 'M') return nullptr;
    BITMAPFILEHEADER file;
    std::memcpy(&file, p, kFileHeader);
    // The lower bound leaves room for a whole header before the pixels, and the upper one keeps
    // the pixel length from wrapping. An offset of 54 leaves 40 bytes for the header and no table.
    if (file.bfOffBits < kFileHeader + sizeof(BITMAPINFOHEADER) || file.bfOffBits > bytes) return nullptr;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(p + kFileHeader);
    // The header and colour table must end before the pixels start.
    return CreateDIBitmapChecked(info, file.bfOffBits - kFileHeader, p + file.bfOffBits, bytes - file.bfOffBits);
}

// The caller draws straight into the surface's memory, so only the layout that memory already has
// is accepted: 32 bits, uncompressed, top row first, which a negative height denotes.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
    // Cleared first, so that each failure below leaves null in the caller's pointer.
    if (bits != nullptr) *bits = nullptr;
    if (info == nullptr || info->bmiHeader.biBitCount != 32 || info->bmiHeader.biHeight >= 0 ||
        info->bmiHeader.biCompression != BI_RGB)
        return nullptr;
    HBITMAP result = NewBitmap(info->bmiHeader.biWidth, -info->bmiHeader.biHeight, 32);
    BitmapObject* b = FindBitmap(result);
    if (b == nullptr) return nullptr;
    // This is the surface's own memory, not a copy: it belongs to the bitmap and must not be used
    // once the bitmap is gone.
    if (bits != nullptr) *bits = cairo_image_surface_get_data(b->surface);
    return result;
}

// Returns the number of rows copied, or 0 on failure. With null bits it only fills in the header
// and returns 1.
int GetDIBits(HDC, HBITMAP bitmap, UINT startScan, UINT lines, void* bits, BITMAPINFO* info, UINT) {
    BitmapObject* b = FindBitmap(bitmap);
    if (b == nullptr || info == nullptr) return 0;
    if (bits == nullptr) {
        info->bmiHeader.biWidth = b->width;
        // The positive height describes a bottom-up image, so a caller that passes this header
        // back receives the lowest row first. biSize stays as the caller set it, and the copying
        // call needs it to be at least the header's size.
        info->bmiHeader.biHeight = b->height;
        info->bmiHeader.biPlanes = 1;
        info->bmiHeader.biBitCount = 32;
        info->bmiHeader.biCompression = BI_RGB;
        info->bmiHeader.biSizeImage = static_cast<DWORD>(b->width * b->height * 4);
        return 1;
    }
    DibLayout layout;
    // The width must match exactly, while a different height only limits the rows copied.
    if (!ReadLayout(info->bmiHeader, layout) || (layout.bits != 24 && layout.bits != 32) || layout.width != b->width) return 0;
    cairo_surface_flush(b->surface);
    UINT done = 0;
    for (UINT i = 0; i < lines && startScan + i < static_cast<UINT>(layout.height) && startScan + i < static_cast<UINT>(b->height); ++i) {
        int stored = static_cast<int>(startScan + i);
        // Bottom-up rows are counted from the bitmap's last row: at a height of 10, stored row 0
        // is y = 9.
        int y = layout.bottomUp ? b->height - 1 - stored : stored;
        // The buffer begins with row startScan, so the offset uses i and not the stored row
        // number.
        BYTE* dst = static_cast<BYTE*>(bits) + layout.stride * i;
        const std::uint32_t* src = Row(b, y);
        for (int x = 0; x < b->width; ++x) {
            int bpp = layout.bits / 8;
            dst[bpp * x] = src[x] & 0xFF;
            dst[bpp * x + 1] = (src[x] >> 8) & 0xFF;
            dst[bpp * x + 2] = (src[x] >> 16) & 0xFF;
            if (bpp == 4) dst[bpp * x + 3] = 0;
        }
        ++done;
    }
    return static_cast<int>(done);
}

// Decodes the DIB into a temporary bitmap, then copies rows across. bits must hold the whole image
// the header describes, even when fewer lines are asked for.
int SetDIBits(HDC, HBITMAP bitmap, UINT startScan, UINT lines, const void* bits, const BITMAPINFO* info, UINT) {
    BitmapObject* b = FindBitmap(bitmap);
    if (b == nullptr || info == nullptr || bits == nullptr) return 0;
    // Decoding brings each accepted depth to the same 32-bit pixels, which lets the rows be copied
    // whole.
    HBITMAP decoded = CreateDIBitmap(nullptr, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
    BitmapObject* d = FindBitmap(decoded);
    if (d == nullptr) return 0;
    cairo_surface_flush(b->surface);
    int copied = 0;
    for (UINT i = 0; i < lines; ++i) {
        int stored = static_cast<int>(startScan + i);
        if (stored >= d->height || stored >= b->height) break;
        // Each bitmap counts from its own bottom: with 10 rows here and 4 in the DIB, stored row 0
        // goes from row 3 to row 9.
        int y = info->bmiHeader.biHeight > 0 ? b->height - 1 - stored : stored;
        int dy = info->bmiHeader.biHeight > 0 ? d->height - 1 - stored : stored;
        if (y < 0 || dy < 0) break;
        // Only the narrower width is copied; pixels further right keep their values.
        std::memcpy(Row(b, y), Row(d, dy), sizeof(std::uint32_t) * static_cast<std::size_t>(std::min(b->width, d->width)));
        ++copied;
    }
    cairo_surface_mark_dirty(b->surface);
    // The temporary bitmap goes here, and d must not be used afterwards.
    DeleteObject(decoded);
    return copied;
}

// Does nothing but report success; GetDIBits and SetDIBits flush the surface they work on
// themselves.
BOOL GdiFlush() { return TRUE; }
