// Raster operations, stretching and mirroring, pattern-brush origins, BMP decoding.
#include "platform/backend/headless/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A memory context with its own bitmap, released at the end of the test.
struct MemoryBitmap {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    // The bitmap the context was created with, kept so that the destructor can put it back.
    HGDIOBJ old = nullptr;
    MemoryBitmap(int w, int h) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, w, h);
        old = SelectObject(dc, bitmap);
    }
    ~MemoryBitmap() {
        // The order matters: a bitmap cannot be deleted while it is selected into a context, so
        // the first one goes back in before the context and then the bitmap are released.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Draws through dc, so a clip region or layout set on the context affects the fill too. Tests
    // that need the whole bitmap filled call it with neither in force.
    void Fill(COLORREF c) {
        BITMAP bm;
        GetObjectW(bitmap, sizeof(bm), &bm);
        RECT r{0, 0, bm.bmWidth, bm.bmHeight};
        HBRUSH b = CreateSolidBrush(c);
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
};

constexpr COLORREF Grey(int v) { return RGB(v, v, v); }

// With pattern 0xF0, source 0xCC and destination 0xAA in every channel, the
// result of a raster operation is its own truth table.
TEST(RasterOperations, EveryTruthTableOnOnePixel) {
    // Two pixels wide, so that the one at x 1 shows whether a blit of one pixel writes too far.
    MemoryBitmap dst(2, 1), src(2, 1);
    HBRUSH pattern = CreateSolidBrush(Grey(0xF0));
    // The brush stands for the pattern operand of the operation and stays selected for the whole
    // loop.
    SelectObject(dst.dc, pattern);
    for (int table = 0; table < 256; ++table) {
        // Refilled each time because the previous operation has overwritten the destination.
        dst.Fill(Grey(0xAA));
        src.Fill(Grey(0xCC));
        ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, MakeRasterOperation(static_cast<BYTE>(table))));
        // Bit n of the pattern, source and destination together spells n in binary: bit 5 is 1 in
        // 0xF0, 0 in 0xCC and 1 in 0xAA, which is 101. Each result bit is thus the table entry of
        // the same number, and the resulting byte equals the table; 0xCC, for instance, is a plain
        // copy of the source.
        EXPECT_EQ(GetPixel(dst.dc, 0, 0), Grey(table)) << "table " << table;
        EXPECT_EQ(GetPixel(dst.dc, 1, 0), Grey(0xAA)) << "outside the blit";
    }
    // The pattern must leave the context before it can be deleted, and dst lives on until the end
    // of the test.
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pattern);
}

TEST(RasterOperations, NamedOperationsOnColours) {
    // The expected values are worked out for a destination of 0x55 in each channel. MERGEPAINT
    // joins the inverted source with the destination: 0x0F inverts to 0xF0, and with 0x55 that
    // makes 0xF5. SRCERASE joins the source by AND with the inverted destination, 0xAA.
    struct Case {
        DWORD rop;
        COLORREF expected;
    } cases[] = {
        {SRCCOPY, RGB(0x0F, 0xF0, 0x33)},      {SRCAND, RGB(0x0F & 0x55, 0xF0 & 0x55, 0x33 & 0x55)},
        {SRCPAINT, RGB(0x5F, 0xF5, 0x77)},     {SRCINVERT, RGB(0x0F ^ 0x55, 0xF0 ^ 0x55, 0x33 ^ 0x55)},
        {MERGEPAINT, RGB(0xF5, 0x5F, 0xDD)},   {NOTSRCCOPY, RGB(0xF0, 0x0F, 0xCC)},
        {DSTINVERT, RGB(0xAA, 0xAA, 0xAA)},    {BLACKNESS, 0},
        {WHITENESS, RGB(255, 255, 255)},       {SRCERASE, RGB(0x0F & 0xAA, 0xF0 & 0xAA, 0x33 & 0xAA)},
    };
    MemoryBitmap dst(1, 1), src(1, 1);
    for (const Case& c : cases) {
        dst.Fill(RGB(0x55, 0x55, 0x55));
        src.Fill(RGB(0x0F, 0xF0, 0x33));
        BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop);
        EXPECT_EQ(GetPixel(dst.dc, 0, 0), c.expected) << std::hex << c.rop;
    }
}

// A 3 x 2 picture with every pixel different.
void FillNumbered(MemoryBitmap& m, int w, int h) {
    // The added 1 and the fixed 7 keep every channel above zero, so a pixel that was never drawn,
    // being black, cannot pass for one of these. The pixel at 2, 1 becomes RGB(21, 11, 7).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixel(m.dc, x, y, RGB(10 * x + 1, 10 * y + 1, 7));
}

TEST(Stretching, NegativeExtentsMirrorAndHalfTurn) {
    MemoryBitmap src(3, 2), dst(3, 2);
    FillNumbered(src, 3, 2);
    // Pixels are then taken over or dropped whole, never blended, so exact colours can be
    // compared.
    SetStretchBltMode(dst.dc, COLORONCOLOR);
    // Mirror: to (width - 1, 0) with extents (-width, height).
    ASSERT_TRUE(StretchBlt(dst.dc, 2, 0, -3, 2, src.dc, 0, 0, 3, 2, SRCCOPY));
    // A negative width runs leftwards from the start and includes it: start 2 with width -3 covers
    // 2, 1 and 0. Source column 0 lands on 2, so target column 0 has to show source column 2.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(dst.dc, x, y), GetPixel(src.dc, 2 - x, y)) << x << "," << y;
    // Half turn: to (width - 1, height - 1) with extents (-width, -height).
    ASSERT_TRUE(StretchBlt(dst.dc, 2, 1, -3, -2, src.dc, 0, 0, 3, 2, SRCCOPY));
    // Both axes are reversed now, so the target at 0, 0 shows the source at 2, 1.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(dst.dc, x, y), GetPixel(src.dc, 2 - x, 1 - y)) << x << "," << y;
}

TEST(Stretching, NearestPixelUpAndDown) {
    MemoryBitmap src(3, 2), big(6, 4), small(1, 1);
    FillNumbered(src, 3, 2);
    StretchBlt(big.dc, 0, 0, 6, 4, src.dc, 0, 0, 3, 2, SRCCOPY);
    // Every source pixel becomes a block of 2 by 2; target column 5 reads source column 2.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(GetPixel(big.dc, x, y), GetPixel(src.dc, x / 2, y / 2));
    StretchBlt(small.dc, 0, 0, 1, 1, src.dc, 0, 0, 3, 2, SRCCOPY);
    // The expected pixel fits sampling at the centre of the target pixel: half of 3 is 1.5 and
    // half of 2 is 1, both cut to 1. Sampling at the corner would give 0, 0 instead.
    EXPECT_EQ(GetPixel(small.dc, 0, 0), GetPixel(src.dc, 1, 1));
}

TEST(Mirroring, RightToLeftLayoutMirrorsCoordinatesAndBlits) {
    MemoryBitmap src(2, 1), dst(4, 1);
    SetPixel(src.dc, 0, 0, RGB(255, 0, 0));
    SetPixel(src.dc, 1, 0, RGB(0, 255, 0));
    dst.Fill(RGB(0, 0, 0));
    SetLayout(dst.dc, LAYOUT_RTL);
    // On a width of 4 the logical column x is device column 3 - x, so the two columns land on 3
    // and 2, red on 3.
    BitBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, SRCCOPY);
    // Logical x 0 is the right edge, and the picture is mirrored.
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(255, 0, 0));
    // Reading goes through the layout as well. Back at 0, the checks below see the device columns
    // as they are.
    SetLayout(dst.dc, 0);
    EXPECT_EQ(GetPixel(dst.dc, 3, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dst.dc, 2, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(0, 0, 0));
    // Preserving the orientation: placed on the right, not mirrored.
    dst.Fill(RGB(0, 0, 0));
    SetLayout(dst.dc, LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED);
    BitBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, SRCCOPY);
    SetLayout(dst.dc, 0);
    // The same two device columns are used, but red comes first, as in the source.
    EXPECT_EQ(GetPixel(dst.dc, 2, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dst.dc, 3, 0), RGB(0, 255, 0));
    // Rectangles mirror too.
    dst.Fill(RGB(0, 0, 0));
    SetLayout(dst.dc, LAYOUT_RTL);
    RECT r{0, 0, 1, 1};
    // The logical columns from 0 up to 1 are device column 3 alone.
    FillRect(dst.dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetLayout(dst.dc, 0);
    EXPECT_EQ(GetPixel(dst.dc, 3, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(0, 0, 0));
}

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { return DefWindowProcW(hwnd, message, wParam, lParam); }

// Drawn off-screen with the brush origin moved by the piece's position, a pattern
// continues exactly the one drawn straight on the window.
TEST(PatternBrushes, OriginAlignsAMemoryBitmapWithTheWindow) {
    // Needed here because this test opens a window, while the others in this file draw on memory
    // bitmaps only.
    HeadlessInstall();
    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = L"PatternTestWindow";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, L"PatternTestWindow", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
    // Lets the messages from creating the window run first, so that none of their painting falls
    // on top of what the test draws.
    HeadlessPumpMessages();
    // The sizes are chosen against the offset of 7 and 10: neither 5 divides 7 nor 3 divides 10,
    // so a brush origin that was ignored would shift the pattern and be noticed.
    MemoryBitmap tile(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) SetPixel(tile.dc, x, y, RGB(40 * x, 80 * y, 200));
    HBRUSH brush = CreatePatternBrush(tile.bitmap);
    HDC window = GetDC(hwnd);
    RECT all{0, 0, 64, 48};
    FillRect(window, &all, brush);
    // Kept row by row, 33 pixels to a row, in the order in which the later loops read it back.
    std::vector<COLORREF> direct;
    for (int y = 10; y < 30; ++y)
        for (int x = 7; x < 40; ++x) direct.push_back(GetPixel(window, x, y));
    // Wipes the first drawing, so the comparison cannot succeed on pixels left from it.
    FillRect(window, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The piece at (7, 10), 33 x 20, drawn in a memory bitmap.
    MemoryBitmap piece(33, 20);
    // With the origin at -7, -10 the corner of the piece shows the tile pixel 7 mod 5, 10 mod 3,
    // that is 2, 1, the same as the window shows at 7, 10.
    SetBrushOrgEx(piece.dc, -7, -10, nullptr);
    RECT pr{0, 0, 33, 20};
    FillRect(piece.dc, &pr, brush);
    BitBlt(window, 7, 10, 33, 20, piece.dc, 0, 0, SRCCOPY);
    std::size_t i = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 7; x < 40; ++x, ++i) ASSERT_EQ(GetPixel(window, x, y), direct[i]) << x << "," << y;
    // PatBlt with the pattern follows the same origin.
    SetBrushOrgEx(window, 0, 0, nullptr);
    HGDIOBJ old = SelectObject(window, brush);
    PatBlt(window, 0, 0, 64, 48, PATCOPY);
    // The pixel at 12, 13 is 3 rows down and 5 columns in, which is index 3 * 33 + 5 = 104.
    EXPECT_EQ(GetPixel(window, 12, 13), direct[static_cast<std::size_t>((13 - 10) * 33 + (12 - 7))]);
    // Takes the pattern brush out of the context so that it can be deleted below.
    SelectObject(window, old);
    ReleaseDC(hwnd, window);
    DeleteObject(brush);
    DestroyWindow(hwnd);
}

// --- BMP decoding -------------------------------------------------------------

void Put16(std::vector<BYTE>& v, std::size_t at, int x) { v[at] = static_cast<BYTE>(x); v[at + 1] = static_cast<BYTE>(x >> 8); }
// Writes the lowest byte first, as BMP files store numbers. Negative values come out in two's
// complement, so -2 becomes FE FF FF FF. The vector has to reach at least to at + 3 already.
void Put32(std::vector<BYTE>& v, std::size_t at, long x) {
    for (int i = 0; i < 4; ++i) v[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(x >> (8 * i));
}

// A 3 x 2 file, bottom row first, whose pixels are indexes (or colours) given top row first.
std::vector<BYTE> MakeBmp(int bits, const std::vector<COLORREF>& palette, const int (&indexes)[2][3], bool topDown = false) {
    const int w = 3, h = 2;
    int colours = static_cast<int>(palette.size());
    // Rows are padded to a multiple of 4 bytes. Three pixels of 4 bits are 12 bits and take 4
    // bytes; at 24 bits they are 72 bits and take 12.
    std::size_t stride = static_cast<std::size_t>(((w * bits + 31) / 32) * 4);
    // The file header of 14 bytes, the info header of 40 and 4 bytes for each colour. With 16
    // colours the pixels start at 118, and at 4 bits the file is 126 bytes long.
    std::size_t offset = 14 + 40 + 4 * static_cast<std::size_t>(colours);
    // Starts zeroed, so fields not written below read 0. Among them is the compression at 30,
    // where 0 means uncompressed.
    std::vector<BYTE> file(offset + stride * h, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, static_cast<long>(file.size()));
    Put32(file, 10, static_cast<long>(offset));
    Put32(file, 14, 40);
    Put32(file, 18, w);
    // A negative height marks a file whose rows are stored from the top down.
    Put32(file, 22, topDown ? -h : h);
    Put16(file, 26, 1);
    Put16(file, 28, bits);
    Put32(file, 46, colours);
    for (int i = 0; i < colours; ++i) {
        std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
        // Table entries are stored as blue, green and red; the fourth byte stays 0.
        file[at] = GetBValue(palette[static_cast<std::size_t>(i)]);
        file[at + 1] = GetGValue(palette[static_cast<std::size_t>(i)]);
        file[at + 2] = GetRValue(palette[static_cast<std::size_t>(i)]);
    }
    for (int y = 0; y < h; ++y) {
        // In a file stored from the bottom up the picture row 0 goes to the stored row 1.
        int stored = topDown ? y : h - 1 - y;
        BYTE* row = file.data() + offset + stride * static_cast<std::size_t>(stored);
        for (int x = 0; x < w; ++x) {
            int v = indexes[y][x];
            switch (bits) {
            // The leftmost pixel takes the highest bit, so x 2 is shifted by 5.
            case 1: row[x / 8] |= static_cast<BYTE>((v & 1) << (7 - x % 8)); break;
            // Even columns take the upper half of the byte. The row 15, 0, 7 is stored as F0 70.
            case 4: row[x / 2] |= static_cast<BYTE>((v & 15) << ((x % 2) ? 0 : 4)); break;
            case 8: row[x] = static_cast<BYTE>(v); break;
            case 24: row[3 * x] = GetBValue(static_cast<COLORREF>(v)); row[3 * x + 1] = GetGValue(static_cast<COLORREF>(v));
                     row[3 * x + 2] = GetRValue(static_cast<COLORREF>(v)); break;
            }
        }
    }
    return file;
}

// The bitmap is taken out of the temporary context again before returning, so the caller can go on
// using it and delete it.
COLORREF PixelOf(HBITMAP b, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

TEST(BmpDecoding, EachBitDepthWithItsColourTable) {
    std::vector<COLORREF> two = {RGB(0, 0, 0), RGB(255, 255, 255)};
    std::vector<COLORREF> sixteen, many;
    // No two entries are alike, so a wrong index always shows as a wrong colour.
    for (int i = 0; i < 16; ++i) sixteen.push_back(RGB(i * 16, 255 - i * 16, i));
    for (int i = 0; i < 256; ++i) many.push_back(RGB(i, i / 2, 255 - i));
    const int mono[2][3] = {{1, 0, 1}, {0, 0, 1}};
    const int nibbles[2][3] = {{15, 0, 7}, {1, 2, 3}};
    // Values of 128 and more make sure that the index bytes are read as unsigned.
    const int bytes[2][3] = {{255, 0, 128}, {1, 2, 200}};
    // At 24 bits there is no table, and the same array of integers carries the colours themselves.
    const int colours[2][3] = {{static_cast<int>(RGB(1, 2, 3)), static_cast<int>(RGB(255, 0, 0)), static_cast<int>(RGB(0, 255, 0))},
                               {static_cast<int>(RGB(0, 0, 255)), static_cast<int>(RGB(9, 8, 7)), static_cast<int>(RGB(200, 100, 50))}};
    // The palette is null for 24 bits. The last case stores the same picture from the top down and
    // expects the same pixels, which checks that the loader honours the sign of the height.
    struct Case {
        int bits;
        const std::vector<COLORREF>* palette;
        const int (*values)[2][3];
        bool topDown;
    } cases[] = {{1, &two, &mono, false}, {4, &sixteen, &nibbles, false}, {8, &many, &bytes, false},
                 {24, nullptr, &colours, false}, {8, &many, &bytes, true}};
    static const std::vector<COLORREF> none;
    for (const Case& c : cases) {
        const std::vector<COLORREF>& palette = c.palette != nullptr ? *c.palette : none;
        std::vector<BYTE> file = MakeBmp(c.bits, palette, *c.values, c.topDown);
        HBITMAP b = LoadBmpFromMemory(file.data(), file.size());
        ASSERT_NE(b, nullptr) << c.bits;
        BITMAP bm;
        GetObjectW(b, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, 3);
        EXPECT_EQ(bm.bmHeight, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                int v = (*c.values)[y][x];
                COLORREF want = c.bits == 24 ? static_cast<COLORREF>(v) : palette[static_cast<std::size_t>(v)];
                EXPECT_EQ(PixelOf(b, x, y), want) << c.bits << " bits at " << x << "," << y;
            }
        DeleteObject(b);
    }
}

TEST(BmpDecoding, DamagedFilesAreRefused) {
    std::vector<COLORREF> palette(16, RGB(1, 1, 1));
    const int values[2][3] = {{1, 2, 3}, {4, 5, 6}};
    std::vector<BYTE> good = MakeBmp(4, palette, values);
    // The undamaged file has to load, or the refusals below would prove nothing.
    ASSERT_NE(LoadBmpFromMemory(good.data(), good.size()), nullptr);
    // Every truncation is refused.
    for (std::size_t n = 0; n < good.size(); ++n) {
        HBITMAP b = LoadBmpFromMemory(good.data(), n);
        EXPECT_EQ(b, nullptr) << n;
        if (b != nullptr) DeleteObject(b);
    }
    // Every call damages a fresh copy of the good file, so each check has one fault only.
    auto damaged = [&](auto change) {
        std::vector<BYTE> f = good;
        change(f);
        return LoadBmpFromMemory(f.data(), f.size());
    };
    EXPECT_EQ(damaged([](auto& f) { f[0] = 'X'; }), nullptr);
    EXPECT_EQ(damaged([](auto& f) { Put32(f, 10, 0x7FFFFFF0); }), nullptr);          // pixels past the end
    // The two headers take 54 bytes, so an offset of 20 would read header fields as pixels.
    EXPECT_EQ(damaged([](auto& f) { Put32(f, 10, 20); }), nullptr);                  // pixels inside the header
    EXPECT_EQ(damaged([](auto& f) { Put32(f, 18, 0); }), nullptr);                   // width 0
    EXPECT_EQ(damaged([](auto& f) { Put32(f, 18, -3); }), nullptr);                  // negative width
    EXPECT_EQ(damaged([](auto& f) { Put32(f, 18, 0x40000000); }), nullptr);          // huge width
    EXPECT_EQ(damaged([](auto& f) { Put32(f, 22, 0); }), nullptr);                   // height 0
    EXPECT_EQ(damaged([](auto& f) { Put16(f, 28, 5); }), nullptr);                   // no such depth
    // Four bits can name 16 colours at most, so 17 is the first count to refuse.
    EXPECT_EQ(damaged([](auto& f) { Put32(f, 46, 17); }), nullptr);                  // more colours than 4 bits hold
    EXPECT_EQ(damaged([](auto& f) { Put32(f, 30, BI_RLE4); }), nullptr);             // compressed
    EXPECT_EQ(damaged([](auto& f) { Put32(f, 14, 12); }), nullptr);                  // an older header
    EXPECT_EQ(damaged([](auto& f) { Put32(f, 14, 0x7FFFFFFF); }), nullptr);          // a header past the end
    // Indexes past a short colour table read black, not outside the table.
    std::vector<BYTE> shortTable = MakeBmp(8, {RGB(9, 9, 9), RGB(8, 8, 8)}, values);
    HBITMAP b = LoadBmpFromMemory(shortTable.data(), shortTable.size());
    ASSERT_NE(b, nullptr);
    // The first pixel has index 1, the second of the two table entries. The last has index 6,
    // beyond the table, and is expected to be black.
    EXPECT_EQ(PixelOf(b, 0, 0), RGB(8, 8, 8));
    EXPECT_EQ(PixelOf(b, 2, 1), RGB(0, 0, 0));
    DeleteObject(b);
}

TEST(Bitmaps, SizesOfZeroOrLessFailSafely) {
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {5, -1}, {0, 0}}) {
        EXPECT_EQ(CreateCompatibleBitmap(nullptr, w, h), nullptr);
        EXPECT_EQ(CreateBitmap(w, h, 1, 32, nullptr), nullptr);
    }
    MemoryBitmap m(2, 2);
    EXPECT_FALSE(BitBlt(m.dc, 0, 0, -1, 1, m.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(SelectObject(m.dc, nullptr), nullptr);
    // Absurd extents are cut to what can change, never allocated whole.
    EXPECT_TRUE(StretchBlt(m.dc, 0, 0, 1 << 30, -(1 << 30), m.dc, 0, 0, 2, 2, SRCCOPY));
    // INT32_MIN has no positive counterpart in 32 bits, so turning this extent round by changing
    // its sign would overflow. The call still has to report success.
    EXPECT_TRUE(PatBlt(m.dc, 0, 0, INT32_MIN, INT32_MIN, BLACKNESS));
}

TEST(Clipping, RegionsAndRectanglesLimitDrawing) {
    MemoryBitmap m(10, 10);
    m.Fill(RGB(0, 0, 0));
    // Right and bottom edges are excluded: the region covers the pixels 2 to 4 both ways, and the
    // rectangle cut out next is the single pixel 3, 3.
    HRGN region = CreateRectRgn(2, 2, 5, 5);
    SelectClipRgn(m.dc, region);
    ExcludeClipRect(m.dc, 3, 3, 4, 4);
    RECT all{0, 0, 10, 10};
    FillRect(m.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Clipping is lifted before the pixels are read, because GetPixel gives no colour for a point
    // outside the clip region.
    SelectClipRgn(m.dc, nullptr);
    EXPECT_EQ(GetPixel(m.dc, 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(m.dc, 2, 2), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(m.dc, 3, 3), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(m.dc, 4, 4), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(m.dc, 5, 5), RGB(0, 0, 0));
    // With no region selected, the intersection starts from the whole bitmap and leaves its first
    // column. One rectangle remains, hence SIMPLEREGION.
    IntersectClipRect(m.dc, 0, 0, 1, 10);
    RECT box;
    EXPECT_EQ(GetClipBox(m.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 1);
    // SelectClipRgn works on a copy, so the region remained the property of the test all along and
    // is released here.
    DeleteObject(region);
}

}  // namespace
