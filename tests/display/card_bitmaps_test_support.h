// Small pictures for the raster tests: packed DIBs built pixel by pixel, and
// pixels read back from screen bitmaps.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace card_bitmaps_test {

// A packed DIB (header, colour table, rows bottom first) of the given depth.
// For palettised depths pixel(x, y) returns a palette index, else 0xRRGGBB.
template <typename PixelFn>
std::vector<std::uint8_t> MakeDib(int width, int height, int bits, const std::vector<std::uint32_t>& palette, PixelFn pixel) {
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biClrUsed = bits <= 8 ? static_cast<DWORD>(palette.size()) : 0;
    // Rows are padded to whole groups of four bytes: nine pixels of 4 bits are 36 bits, which
    // round up to 64, or 8 bytes.
    const std::size_t row = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    // The zero fill matters: it clears the padding and the fourth byte of palette entries, and
    // pixels below 8 bits are ORed into it.
    std::vector<std::uint8_t> dib(40 + 4 * h.biClrUsed + row * height, 0);
    std::memcpy(dib.data(), &h, 40);
    for (std::size_t i = 0; i < h.biClrUsed; ++i) {
        dib[40 + 4 * i] = palette[i] & 0xFF;
        dib[41 + 4 * i] = (palette[i] >> 8) & 0xFF;
        dib[42 + 4 * i] = (palette[i] >> 16) & 0xFF;
    }
    std::uint8_t* bitsAt = dib.data() + 40 + 4 * h.biClrUsed;
    for (int y = 0; y < height; ++y) {
        // y counts from the top, but the rows are stored bottom first, so y = 0 goes into the last
        // row.
        std::uint8_t* r = bitsAt + row * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t v = pixel(x, y);
            if (bits < 8) {
                int bit = x * bits;
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0. An index too large for the depth would spill into its neighbour.
                r[bit / 8] |= static_cast<std::uint8_t>(v << (8 - bits - bit % 8));
            } else if (bits == 8) {
                r[x] = static_cast<std::uint8_t>(v);
            } else {
                int bpp = bits / 8;
                r[bpp * x] = v & 0xFF;
                r[bpp * x + 1] = (v >> 8) & 0xFF;
                r[bpp * x + 2] = (v >> 16) & 0xFF;
            }
        }
    }
    return dib;
}

inline std::vector<std::uint8_t> SolidDib(int width, int height, std::uint32_t rgb) {
    // Each pixel uses index 0; the white entry is only there to fill the palette.
    return MakeDib(width, height, 4, {rgb, 0xFFFFFF}, [](int, int) { return 0u; });
}

// 0xRRGGBB of a bitmap's pixel.
inline std::uint32_t PixelAt(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF c = GetPixel(dc, x, y);
    // The bitmap must leave the context before that is deleted, so that the caller can select or
    // delete it again.
    SelectObject(dc, old);
    DeleteDC(dc);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

inline SIZE SizeOf(HBITMAP bitmap) {
    BITMAP bm{};
    // A null or unreadable handle gives 0 x 0, which callers can test instead of an error.
    if (!bitmap || GetObjectW(bitmap, sizeof bm, &bm) == 0) return {0, 0};
    return {bm.bmWidth, bm.bmHeight};
}

inline HBITMAP SolidBitmap(int width, int height, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    // The screen context is used because a new memory context starts out monochrome, and a bitmap
    // compatible with it would lose the colour. The caller owns the result.
    HBITMAP b = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT r{0, 0, width, height};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    return b;
}

}  // namespace card_bitmaps_test
