// Colour correction, suit tints, quarter and half turns, mirrored copies and
// ".bmp" files, on pictures of a few pixels.
#include "resources/card_bitmaps.h"
#include "resources/card_decks.h"
#include "files/settings_keys.h"

#include "card_bitmaps_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace card_bitmaps_test;

// Small pictures and tables with known values go through the colour, turning and file functions,
// and the results are compared exactly, pixel by pixel or byte by byte. Corrections are arrays of
// three amounts where 100 means no change, and the index picks the kind of correction. The tint
// tests share global colour settings, which their fixture sets before each test and puts back
// afterwards. The turn and file tests build packed DIBs with the support header, and the file
// tests write them to disk first.
TEST(CardBitmapsCorrection, NeutralLeavesEveryByteAndEachStepHasItsValues) {
    const int neutral[3] = {100, 100, 100};
    std::vector<BYTE> bytes(256);
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<BYTE>(i);
    std::vector<BYTE> copy = bytes;
    AdjustPixelBytes(copy.data(), copy.size(), neutral);
    EXPECT_EQ(copy, bytes);
    RGBQUAD table[3] = {{1, 2, 3, 4}, {128, 64, 200, 9}, {255, 0, 17, 0}};
    RGBQUAD before[3];
    std::memcpy(before, table, sizeof table);
    AdjustColourTable(table, 3, neutral);
    EXPECT_EQ(std::memcmp(table, before, sizeof table), 0);

    struct Case { int which, amount, value, expected; };
    // The rows agree with these sums. Kind 0 at 200 takes a square root: 255 * sqrt(64 / 255) is
    // 127.7, cut to 127. Kind 1 at 200 adds 255 and at 0 subtracts 255, held within 0 to 255. Kind
    // 2 scales the distance from 128: at 200, 100 becomes 128 - 2 * 28 = 72, and 200 would become
    // 272, so it stops at 255; at 0 everything lands on 128.
    const Case cases[] = {
        {0, 200, 64, 127}, {0, 100, 64, 64}, {1, 200, 0, 255}, {1, 200, 130, 255}, {1, 0, 200, 0},
        {2, 200, 200, 255}, {2, 200, 100, 72}, {2, 0, 0, 128},  {2, 0, 255, 128}, {2, 0, 77, 128}};
    for (const Case& c : cases)
        EXPECT_EQ(AdjustComponent(c.value, c.which, c.amount), c.expected) << c.which << " " << c.amount << " " << c.value;
    EXPECT_EQ(ApplyGamma(64, 0), ApplyGamma(64, 1));   // below 1 counts as 1
}

TEST(CardBitmapsCorrection, ColourTableKeepsTheFourthByte) {
    const int brighter[3] = {100, 200, 100};
    // The fourth byte is neither 0 nor 255, so clearing it or brightening it along with the
    // colours would show.
    RGBQUAD table[1] = {{10, 20, 30, 77}};
    AdjustColourTable(table, 1, brighter);
    EXPECT_EQ(table[0].rgbBlue, 255);
    EXPECT_EQ(table[0].rgbRed, 255);
    EXPECT_EQ(table[0].rgbReserved, 77);
}

class CardBitmapsTint : public ::testing::Test {
protected:
    // The tint reads global settings, so they are saved here and restored in TearDown; otherwise
    // later tests in the same process would see these colours.
    void SetUp() override {
        std::memcpy(savedColours, gSuitColours, sizeof savedColours);
        savedColorNumber = gDeckColorNumber;
        gDeckColorNumber = 1;
        // A COLORREF keeps red in its lowest byte, the reverse of the 0xRRGGBB values used for the
        // DIBs.
        gSuitColours[2] = 0x0000FF;   // hearts in red
        gSuitColours[3] = 0x000000;   // spades in black
    }
    void TearDown() override {
        std::memcpy(gSuitColours, savedColours, sizeof savedColours);
        gDeckColorNumber = savedColorNumber;
    }
    // Sets up a grey ramp from 0 to 15, so an entry that was tinted differs clearly from one left
    // alone.
    static void Fill(RGBQUAD* t) {
        for (int i = 0; i < 16; ++i) t[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    }
    COLORREF savedColours[4];
    int savedColorNumber = 0;
};

TEST_F(CardBitmapsTint, SingleColourPaletteRunsFromTheSuitColourToWhite) {
    RGBQUAD t[16];
    Fill(t);
    ASSERT_TRUE(TintColourTable(t, 16, 0, 2, 0));
    EXPECT_EQ(t[0].rgbRed, 255);
    EXPECT_EQ(t[0].rgbGreen, 0);
    EXPECT_EQ(t[0].rgbBlue, 0);
    EXPECT_EQ(t[1].rgbRed, 255);
    // The first step is 16, not the 17 that dividing 255 evenly by 15 would give, so the exact
    // rounding is pinned here while the last entry must still be pure white.
    EXPECT_EQ(t[1].rgbGreen, 16);
    EXPECT_EQ(t[1].rgbBlue, 16);
    EXPECT_EQ(t[15].rgbRed, 255);
    EXPECT_EQ(t[15].rgbGreen, 255);
    EXPECT_EQ(t[15].rgbBlue, 255);
}

TEST_F(CardBitmapsTint, CourtCardsBlackSuitsAndOtherDecksKeepTheirPalette) {
    RGBQUAD reference[16], t[16];
    Fill(reference);
    for (int slot : {-1, 3, 4, 5, 9}) {
        // The table is refilled for each slot, so a change made for one slot can't hide or cause a
        // failure at the next.
        Fill(t);
        EXPECT_FALSE(TintColourTable(t, 16, slot, 2, 0)) << slot;
        EXPECT_EQ(std::memcmp(t, reference, sizeof t), 0) << slot;
    }
    Fill(t);
    EXPECT_FALSE(TintColourTable(t, 16, 0, 3, 0));   // black suit colour
    gDeckColorNumber = 2;
    EXPECT_FALSE(TintColourTable(t, 16, 0, 2, 0));
    // One comparison covers both refusals above, since the table was last filled before the first
    // of them.
    EXPECT_EQ(std::memcmp(t, reference, sizeof t), 0);
    // The preview contexts read their own colours and colour number.
    gPreviewDeckColorNumber = 1;
    gSuitColoursPageCopy[1] = 0x00FF00;
    // gDeckColorNumber is still 2 here, which made context 0 refuse, so success shows that context
    // 1 doesn't depend on it.
    ASSERT_TRUE(TintColourTable(t, 16, 7, 1, 1));
    EXPECT_EQ(t[0].rgbGreen, 255);
    EXPECT_EQ(t[0].rgbRed, 0);
    gPreviewDeckColorNumber = 0;
}

// 3 x 2 pictures whose pixels all differ, at every depth the turn supports.
std::vector<std::uint8_t> Distinct(int bits) {
    const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};
    // One bit has only two colours, so this is a checkerboard. It still tells the directions
    // apart: a clockwise turn brings (0, 1), index 1, to the top left, an anticlockwise one brings
    // (2, 0), index 0.
    if (bits == 1) return MakeDib(3, 2, 1, {0x000000, 0xFFFFFF}, [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 2); });
    // The indices run from 1 to 6, inside the seven palette entries.
    if (bits <= 8) return MakeDib(3, 2, bits, palette, [](int x, int y) { return static_cast<std::uint32_t>(1 + x + 3 * y); });
    // The largest value, 6 * 0x102030 = 0x60C120, still fits in 24 bits, so the six colours stay
    // distinct.
    return MakeDib(3, 2, bits, {}, [](int x, int y) { return static_cast<std::uint32_t>(0x102030 * (1 + x + 3 * y)); });
}

TEST(CardBitmapsTurns, QuarterTurnIsClockwiseAtEveryDepth) {
    for (int bits : {1, 4, 8, 24, 32}) {
        std::vector<std::uint8_t> dib = Distinct(bits);
        HBITMAP original = CreateBitmapFromPackedDib(dib.data(), dib.size());
        ASSERT_NE(original, nullptr) << bits;
        auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
        std::size_t table = 4 * GetDibColourCount(*header);
        // The pixels follow the 40-byte header and the colour table, and the length passed covers
        // only what is left after both.
        HBITMAP turned = CreateQuarterTurnDib(nullptr, header, dib.data() + 40 + table, dib.size() - 40 - table);
        ASSERT_NE(turned, nullptr) << bits;
        SIZE s = SizeOf(turned);
        EXPECT_EQ(s.cx, 2);
        EXPECT_EQ(s.cy, 3);
        // Screen pixel (x, y) of the original lands on (height - 1 - y, x).
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(turned, 1 - y, x), PixelAt(original, x, y)) << bits << " " << x << "," << y;
        DeleteObject(turned);
        DeleteObject(original);
    }
}

TEST(CardBitmapsTurns, QuarterTurnRefusesPixelsShorterThanTheHeaderSays) {
    std::vector<std::uint8_t> dib = Distinct(24);
    auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    // Rows of three 24-bit pixels are padded to 12 bytes, so the picture needs 24 bytes; the call
    // offers 23 and must be refused.
    EXPECT_EQ(CreateQuarterTurnDib(nullptr, header, dib.data() + 40, dib.size() - 41), nullptr);
}

TEST(CardBitmapsTurns, HalfTurnAndMirror) {
    std::vector<std::uint8_t> dib = Distinct(24);
    HBITMAP original = CreateBitmapFromPackedDib(dib.data(), dib.size());
    HBITMAP half = CreateRotated180Bitmap(original);
    HBITMAP mirror = CreateMirroredBitmap(original);
    ASSERT_NE(half, nullptr);
    ASSERT_NE(mirror, nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // With a width of 3 and a height of 2, the half turn sends (x, y) to (2 - x, 1 - y),
            // while the mirror below changes x alone.
            EXPECT_EQ(PixelAt(half, 2 - x, 1 - y), PixelAt(original, x, y));
            EXPECT_EQ(PixelAt(mirror, 2 - x, y), PixelAt(original, x, y));
        }
    // Two half turns must restore the picture, which also shows that the result of one turn is
    // valid input for the next.
    HBITMAP twice = CreateRotated180Bitmap(half);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(twice, x, y), PixelAt(original, x, y));
    for (HBITMAP b : {original, half, mirror, twice}) DeleteObject(b);
}

// Puts a 14-byte file header in front of a packed DIB and returns the path as a wide string. A
// negative cutTo keeps the whole file. Otherwise the file is cut after its headers are filled in,
// so they still describe the full picture.
std::wstring WriteBmp(const std::string& name, const std::vector<std::uint8_t>& dib, int cutTo = -1) {
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    std::string path = std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name;
    auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    std::uint32_t offset = 14 + 40 + 4 * GetDibColourCount(*header);
    std::vector<std::uint8_t> file(14, 0);
    file[0] = 'B';
    file[1] = 'M';
    std::uint32_t size = static_cast<std::uint32_t>(14 + dib.size());
    std::memcpy(&file[2], &size, 4);
    std::memcpy(&file[10], &offset, 4);
    file.insert(file.end(), dib.begin(), dib.end());
    if (cutTo >= 0) file.resize(static_cast<std::size_t>(cutTo));
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before a test opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return std::wstring(path.begin(), path.end());
}

TEST(CardBitmapsFiles, BmpFilesAreReadCorrectedAndCheckedAgainstTheirSize) {
    std::vector<std::uint8_t> dib = MakeDib(5, 7, 24, {}, [](int x, int y) { return static_cast<std::uint32_t>(0x101010 * (x + y)); });
    std::wstring good = WriteBmp("raster_good.bmp", dib);
    EXPECT_TRUE(IsBmpFile(good.c_str()));
    HBITMAP plain = LoadBmpFile(nullptr, good.c_str(), nullptr);
    ASSERT_NE(plain, nullptr);
    // The pixel at (2, 3) was written as 5 * 0x101010. The sums of x and y reach 10 at most, so no
    // channel carries into the next.
    EXPECT_EQ(PixelAt(plain, 2, 3), 0x505050u);
    const int brightest[3] = {100, 200, 100};
    HBITMAP bright = LoadBmpFile(nullptr, good.c_str(), brightest);
    ASSERT_NE(bright, nullptr);
    // This pixel is black in the file, so white proves that the correction was applied while
    // loading.
    EXPECT_EQ(PixelAt(bright, 0, 0), 0xFFFFFFu);
    HBITMAP upright = nullptr, lying = nullptr;
    LoadBmpFileWithLying(nullptr, good.c_str(), nullptr, &upright, &lying);
    EXPECT_EQ(SizeOf(upright).cx, 5);
    // The lying copy is turned by a quarter, so its width is the original height.
    EXPECT_EQ(SizeOf(lying).cx, 7);
    int w = 0, h = 0;
    HBRUSH brush = CreatePatternBrushFromFile(good.c_str(), &w, &h);
    EXPECT_NE(brush, nullptr);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 7);
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(plain), static_cast<HGDIOBJ>(bright), static_cast<HGDIOBJ>(upright),
                      static_cast<HGDIOBJ>(lying), static_cast<HGDIOBJ>(brush)})
        DeleteObject(o);

    // Refused: 40 bytes, pixels cut short, a pixel offset past the end, not "BM".
    std::wstring tiny = WriteBmp("raster_40_bytes.bmp", dib, 40);
    // IsBmpFile accepts the cut file although its info header is incomplete, so a true result
    // doesn't promise that loading will work.
    EXPECT_TRUE(IsBmpFile(tiny.c_str()));
    EXPECT_EQ(LoadBmpFile(nullptr, tiny.c_str(), nullptr), nullptr);
    // Seven rows of 16 bytes need 112 bytes of pixels, and only 20 are left.
    std::wstring cut = WriteBmp("raster_cut.bmp", dib, 14 + 40 + 20);
    EXPECT_EQ(LoadBmpFile(nullptr, cut.c_str(), nullptr), nullptr);
    EXPECT_EQ(CreatePatternBrushFromFile(cut.c_str(), nullptr, nullptr), nullptr);
    std::vector<std::uint8_t> huge = dib;
    // At 16 bytes a row this height claims about 34 billion bytes, more than 32 bits can hold, so
    // the size check must not be fooled by a wrapped product.
    reinterpret_cast<BITMAPINFOHEADER*>(huge.data())->biHeight = 0x7FFFFFFF;
    EXPECT_EQ(LoadBmpFile(nullptr, WriteBmp("raster_huge.bmp", huge).c_str(), nullptr), nullptr);
    EXPECT_FALSE(IsBmpFile(L"/nonexistent/raster.bmp"));
}

}  // namespace
