// Pictures turned into bitmaps: colour correction, the single-colour tint,
// quarter turns, half turns and mirrors, ".bmp" files and damaged pictures.
#include "resources/card_bitmaps.h"
#include "files/settings_keys.h"
#include "resources/card_decks.h"
#include "tools/cardmodule/resource_module_writer.h"

#include "deck_art_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// Pixels of a bitmap as 0xRRGGBB, top row first.
std::vector<std::uint32_t> PixelsOf(HBITMAP bitmap, int* width = nullptr, int* height = nullptr) {
    BITMAP bm{};
    // A null or invalid handle gives no pixels and leaves width and height as they were, so
    // callers that need them check the bitmap or start from 0.
    if (!bitmap || GetObjectW(bitmap, sizeof bm, &bm) == 0) return {};
    BITMAPINFO request{};
    request.bmiHeader.biSize = 40;
    request.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks for rows from the top down; a positive one would give the bottom row
    // first.
    request.bmiHeader.biHeight = -bm.bmHeight;
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(bm.bmWidth * bm.bmHeight));
    GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &request, DIB_RGB_COLORS);
    // The fourth byte of a 32-bit pixel carries no colour and may differ between bitmaps, so it is
    // cleared before pixels are compared.
    for (auto& p : pixels) p &= 0xFFFFFF;
    if (width) *width = bm.bmWidth;
    if (height) *height = bm.bmHeight;
    return pixels;
}

// A packed picture W x H at the given depth whose pixel (x, y) on screen has
// the colour index or value Value(x, y).
struct TestDib {
    std::vector<std::uint8_t> bytes;
    // A picture of 3 by 2 gets 1 2 3 over 4 5 6. The six values differ, so a wrong turn or mirror
    // cannot pass unnoticed. Wider pictures repeat values.
    static std::uint32_t Value(int x, int y) { return static_cast<std::uint32_t>(1 + x + 3 * y); }
    // Red, green and blue all change with v, so mixed-up channels show as well: v = 1 gives 20,
    // 10, 250. The parts fit their bytes up to v = 12, which gives 240, 120, 195.
    static std::uint32_t Colour(std::uint32_t v) { return (v * 20) << 16 | (v * 10) << 8 | (255 - v * 5); }

    TestDib(int w, int h, int bits) {
        // Pictures of up to 8 bits carry a full colour table, such as 16 entries at 4 bits; deeper
        // ones hold their colours in the pixels.
        int colours = bits <= 8 ? (1 << bits) : 0;
        // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, which take
        // 12 bytes.
        size_t row = static_cast<size_t>((w * bits + 31) / 32 * 4);
        bytes.assign(40 + 4 * static_cast<size_t>(colours) + row * static_cast<size_t>(h), 0);
        // Header fields and colour entries are stored with the low byte first.
        auto put32 = [&](size_t at, std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i)); };
        put32(0, 40);
        put32(4, static_cast<std::uint32_t>(w));
        put32(8, static_cast<std::uint32_t>(h));
        bytes[12] = 1;
        bytes[14] = static_cast<std::uint8_t>(bits);
        for (int i = 0; i < colours; ++i) put32(40 + 4 * static_cast<size_t>(i), Colour(static_cast<std::uint32_t>(i)));
        std::uint8_t* pixels = bytes.data() + 40 + 4 * colours;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A positive height means that the bottom row is stored first, so screen row 0
                // goes to stored row h - 1.
                std::uint8_t* r = pixels + row * static_cast<size_t>(h - 1 - y);
                // One bit can hold just 0 or 1, so there the picture becomes a pattern of odd and
                // even values.
                std::uint32_t v = Value(x, y) % (bits == 1 ? 2 : 16);
                if (bits <= 8) {
                    int bit = x * bits;
                    // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 is shifted by
                    // 4 and x = 1 by 0, both into byte 0. The OR keeps the neighbours already
                    // written, which works because the bytes start at zero.
                    r[bit / 8] |= static_cast<std::uint8_t>(v << (8 - bits - bit % 8));
                } else {
                    std::uint32_t c = Colour(v);
                    // Blue comes first in memory, then green and red. At 32 bits the fourth byte
                    // stays zero.
                    for (int k = 0; k < bits / 8 && k < 3; ++k) r[x * (bits / 8) + k] = static_cast<std::uint8_t>(c >> (8 * k));
                }
            }
    }
    const BITMAPINFOHEADER* Header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data()); }
    // The pixels follow the 40-byte header and the colour table: offset 40 at 24 bits, 104 at 4
    // bits. The count comes from the program's own function, so these tests rely on it too.
    size_t BitsOffset() const { return 40 + 4 * GetDibColourCount(*Header()); }
};

std::string OutputFile(const char* name) {
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    return std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name;
}

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

TEST(CardBitmaps, ColourCorrectionSteps) {
    for (int v = 0; v < 256; ++v) {
        // 100 is the neutral setting of the three steps, which are numbered as in the arrays
        // below: 0 gamma, 1 brightness, 2 contrast.
        EXPECT_EQ(AdjustComponent(v, 0, 100), v);
        EXPECT_EQ(AdjustComponent(v, 1, 100), v);
        EXPECT_EQ(AdjustComponent(v, 2, 100), v);
        // Even 0 becomes 255, so brightness adds to the value; a factor would leave 0 at 0.
        EXPECT_EQ(ApplyBrightness(v, 200), 255);
        EXPECT_EQ(ApplyContrast(v, 0), 128);
    }
    // A gamma of 200 takes the square root: 255 * sqrt(64 / 255) is 127.7, cut to 127.
    EXPECT_EQ(ApplyGamma(64, 200), 127);
    EXPECT_EQ(ApplyGamma(64, 0), ApplyGamma(64, 1));   // below 1 counts as 1
    EXPECT_EQ(ApplyBrightness(200, 0), 0);
    // Contrast stretches the distance from 128. At 200 it doubles: 200 would become 272 and is
    // held at 255, while 100 becomes 128 - 56 = 72.
    EXPECT_EQ(ApplyContrast(200, 200), 255);
    EXPECT_EQ(ApplyContrast(100, 200), 72);

    std::vector<BYTE> bytes = {0, 64, 128, 200, 255};
    const int neutral[3] = {100, 100, 100};
    AdjustPixelBytes(bytes.data(), bytes.size(), neutral);
    EXPECT_EQ(bytes, (std::vector<BYTE>{0, 64, 128, 200, 255}));
    const int darker[3] = {100, 0, 100};
    AdjustPixelBytes(bytes.data(), bytes.size(), darker);
    EXPECT_EQ(bytes, (std::vector<BYTE>{0, 0, 0, 0, 0}));
    // The fields run blue, green, red, reserved, so the second entry has red 0, which gamma leaves
    // at 0.
    RGBQUAD table[2] = {{64, 64, 64, 7}, {200, 100, 0, 9}};
    const int gamma[3] = {200, 100, 100};
    AdjustColourTable(table, 2, gamma);
    EXPECT_EQ(table[0].rgbBlue, 127);
    EXPECT_EQ(table[0].rgbReserved, 7);   // the fourth byte is left
    EXPECT_EQ(table[1].rgbRed, 0);
}

TEST(CardBitmaps, SingleColourTintRunsFromTheSuitColourToWhite) {
    const int savedColorNumber = gDeckColorNumber;
    const COLORREF savedColour = gSuitColours[2];
    gDeckColorNumber = 1;
    // A COLORREF keeps red in its low byte, the reverse of the 0xRRGGBB form that PixelsOf
    // returns.
    gSuitColours[2] = 0x0000FF;   // red
    RGBQUAD table[16] = {};
    // The table starts out black, so the expected values come from the entry's position and the
    // suit colour, not from what it held. Red is already full in the suit colour and stays 255
    // while green and blue climb from 0 to 255.
    ASSERT_TRUE(TintColourTable(table, 16, 0, 2, 0));
    EXPECT_EQ(table[0].rgbRed, 255);
    EXPECT_EQ(table[0].rgbGreen, 0);
    EXPECT_EQ(table[0].rgbBlue, 0);
    EXPECT_EQ(table[1].rgbRed, 255);
    EXPECT_EQ(table[1].rgbGreen, 16);
    EXPECT_EQ(table[1].rgbBlue, 16);
    EXPECT_EQ(table[15].rgbRed, 255);
    EXPECT_EQ(table[15].rgbGreen, 255);
    EXPECT_EQ(table[15].rgbBlue, 255);
    // The same call with 0 in this place was tinted above, so this argument alone causes the
    // refusal.
    for (int court : {3, 4, 5, 9, -1}) EXPECT_FALSE(TintColourTable(table, 16, court, 2, 0)) << court;
    gSuitColours[2] = 0;   // black leaves the palette as it is
    EXPECT_FALSE(TintColourTable(table, 16, 0, 2, 0));
    gDeckColorNumber = 0;   // not a single-colour deck
    // Red is put back so that the deck's colour number is the only reason left to refuse.
    gSuitColours[2] = 0x0000FF;
    EXPECT_FALSE(TintColourTable(table, 16, 0, 2, 0));
    gDeckColorNumber = savedColorNumber;
    gSuitColours[2] = savedColour;
}

TEST(CardBitmaps, QuarterTurnIsClockwiseAtEveryDepth) {
    // The depths cover pixels packed several to a byte, one byte each, and three or four bytes
    // each, which have to be moved in different ways.
    for (int bits : {1, 4, 8, 24, 32}) {
        TestDib dib(3, 2, bits);
        // The upright bitmap is made from the same bytes and read back in the same way, so both
        // sides of the comparison went through the same colour conversion.
        HBITMAP upright = CreateDIBitmapChecked(reinterpret_cast<const BITMAPINFO*>(dib.bytes.data()), dib.BitsOffset(),
                                                dib.bytes.data() + dib.BitsOffset(), dib.bytes.size() - dib.BitsOffset());
        HBITMAP lying = CreateQuarterTurnDib(nullptr, dib.Header(), dib.bytes.data() + dib.BitsOffset(),
                                             dib.bytes.size() - dib.BitsOffset());
        ASSERT_NE(upright, nullptr) << bits;
        ASSERT_NE(lying, nullptr) << bits;
        int w = 0, h = 0;
        std::vector<std::uint32_t> before = PixelsOf(upright), after = PixelsOf(lying, &w, &h);
        // The source is not square, so swapped sides show here, before the pixels are indexed with
        // the new width.
        ASSERT_EQ(w, 2);
        ASSERT_EQ(h, 3);
        // On screen, new (x, y) is old (y, old height - 1 - x).
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x) EXPECT_EQ(after[static_cast<size_t>(y * 2 + x)], before[static_cast<size_t>((1 - x) * 3 + y)]) << bits;
        DeleteObject(upright);
        DeleteObject(lying);
    }
}

TEST(CardBitmaps, HalfTurnAndMirror) {
    TestDib dib(3, 2, 24);
    // A 24-bit picture has no colour table, so its pixels start right after the 40 header bytes.
    HBITMAP source = CreateDIBitmapChecked(reinterpret_cast<const BITMAPINFO*>(dib.bytes.data()), 40, dib.bytes.data() + 40,
                                           dib.bytes.size() - 40);
    HBITMAP turned = CreateRotated180Bitmap(source), mirrored = CreateMirroredBitmap(source);
    std::vector<std::uint32_t> s = PixelsOf(source), t = PixelsOf(turned), m = PixelsOf(mirrored);
    ASSERT_EQ(s.size(), 6u);
    ASSERT_EQ(t.size(), 6u);
    ASSERT_EQ(m.size(), 6u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // New (0, 0) is old (2, 1), index 5, after the half turn, and old (2, 0), index 2, in
            // the mirror, which keeps its rows.
            EXPECT_EQ(t[static_cast<size_t>(y * 3 + x)], s[static_cast<size_t>((1 - y) * 3 + (2 - x))]);
            EXPECT_EQ(m[static_cast<size_t>(y * 3 + x)], s[static_cast<size_t>(y * 3 + (2 - x))]);
        }
    DeleteObject(source);
    DeleteObject(turned);
    DeleteObject(mirrored);
}

TEST(CardBitmaps, BmpFilesAndBackgroundBrushes) {
    std::string background = std::string(QUORVIN_BACKGROUNDS_DIR) + "/fond_vert.bmp";
    std::wstring path = Wide(background);
    EXPECT_TRUE(IsBmpFile(path.c_str()));
    int w = 0, h = 0;
    HBITMAP picture = LoadBmpFile(nullptr, path.c_str(), nullptr);
    std::vector<std::uint32_t> pixels = PixelsOf(picture, &w, &h);
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 128);
    DeleteObject(picture);
    // The middle value is brightness. At 200 it turns any colour white, so one expected value
    // serves for the whole picture.
    const int whiter[3] = {100, 200, 100};
    HBITMAP upright = nullptr, lying = nullptr;
    LoadBmpFileWithLying(nullptr, path.c_str(), whiter, &upright, &lying);
    for (std::uint32_t p : PixelsOf(upright)) ASSERT_EQ(p, 0xFFFFFFu);
    // The picture is square, so turning it leaves the size alone; the pixel count shows just that
    // a lying bitmap was made.
    EXPECT_EQ(PixelsOf(lying).size(), 128u * 128u);
    DeleteObject(upright);
    DeleteObject(lying);
    HBRUSH brush = CreatePatternBrushFromFile(path.c_str(), &w, &h);
    EXPECT_NE(brush, nullptr);
    EXPECT_EQ(w, 128);
    DeleteObject(brush);

    // A file of 40 bytes is not a picture, whatever it starts with.
    std::vector<std::uint8_t> small(40, 0);
    small[0] = 'B';
    small[1] = 'M';
    std::string tiny = OutputFile("bmp_40_bytes.bmp");
    ASSERT_TRUE(resource_module::WriteWholeFile(tiny, small));
    // IsBmpFile accepts this file by its start, so a true answer does not promise a picture, and
    // callers still have to handle a null bitmap.
    EXPECT_TRUE(IsBmpFile(Wide(tiny).c_str()));
    EXPECT_EQ(LoadBmpFile(nullptr, Wide(tiny).c_str(), nullptr), nullptr);
    EXPECT_EQ(CreatePatternBrushFromFile(Wide(tiny).c_str(), nullptr, nullptr), nullptr);
    EXPECT_FALSE(IsBmpFile(Wide(OutputFile("no_such_picture.bmp")).c_str()));
}

TEST(CardBitmaps, ResourcesOfDecksAndTheProgram) {
    HBITMAP face = LoadBitmapResourceTinted(nullptr, L"v_sj", kCardCorrectionDefault, 3, 3, 0);
    int w = 0, h = 0;
    PixelsOf(face, &w, &h);
    EXPECT_EQ(w, 73);
    EXPECT_EQ(h, 99);
    DeleteObject(face);
    // A name that does not exist gives null, not a substitute picture.
    EXPECT_EQ(LoadBitmapResourceTinted(nullptr, L"v_sx", kCardCorrectionDefault, -1, 0, 0), nullptr);

    // A deck file lacking a corner picture takes the program's, upright and lying.
    std::vector<resource_module::Resource> res;
    // The deck's only picture is 3 by 2, far from the program's sizes, so the size of a result
    // tells which module it came from.
    std::vector<std::uint8_t> dib = TestDib(3, 2, 24).bytes;
    res.push_back(resource_module::BitmapResource(L"v_sj", dib));
    res.push_back(resource_module::TextResource(L"FileVersion", L"105"));
    std::string file = OutputFile("deck_fallback.card");
    ASSERT_TRUE(resource_module::WriteWholeFile(file, resource_module::WriteModule(res)));
    HMODULE deck = OpenDeckModule(Wide(file).c_str());
    ASSERT_NE(deck, nullptr);
    HBITMAP upright = nullptr, lying = nullptr;
    LoadDibWithFallback(deck, L"cn_sV", L"cn_sj", kCardCorrectionDefault, &upright, &lying, 0, 3, 0);
    PixelsOf(upright, &w, &h);
    EXPECT_EQ(w, 11);
    EXPECT_EQ(h, 14);
    PixelsOf(lying, &w, &h);
    EXPECT_EQ(w, 14);
    EXPECT_EQ(h, 11);
    DeleteObject(upright);
    DeleteObject(lying);
    // Here the deck has the picture itself: a width of 3, not the program's 73, shows that the
    // deck comes first. The second name and the lying bitmap may be left out as null.
    LoadDibWithFallback(deck, L"v_sj", nullptr, kCardCorrectionDefault, &upright, nullptr, 3, 3, 0);
    PixelsOf(upright, &w, &h);
    EXPECT_EQ(w, 3);
    DeleteObject(upright);
    CloseDeckModule(deck);
}

// Damaged headers, tables and sizes give no bitmap and read nothing outside the data.
TEST(CardBitmaps, DamagedPicturesGiveNoBitmap) {
    // The fixed seed gives the same damage in each run, so a failure can be repeated.
    std::mt19937 random(4141);
    const TestDib good(5, 4, 8);
    int made = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes = good.bytes;
        int changes = 1 + static_cast<int>(random() % 4);
        // The first 48 bytes are the 40-byte header and two colour entries, where a wrong value
        // changes how the rest is read.
        for (int i = 0; i < changes; ++i) bytes[random() % 48] = static_cast<std::uint8_t>(random());
        // About one picture in four is also cut short, at any length from 0 to one byte less than
        // the whole.
        if (random() % 4 == 0) bytes.resize(random() % bytes.size());
        if (bytes.size() < 40) continue;
        // As a ".bmp" file and as a turned resource picture.
        std::vector<std::uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 14 + 40 + 4 * 256 & 0xFF, (14 + 40 + 4 * 256) >> 8, 0, 0};
        file.insert(file.end(), bytes.begin(), bytes.end());
        std::string path = OutputFile("bmp_damaged.bmp");
        ASSERT_TRUE(resource_module::WriteWholeFile(path, file));
        HBITMAP fromFile = LoadBmpFile(nullptr, Wide(path).c_str(), nullptr);
        made += fromFile != nullptr;
        DeleteObject(fromFile);
        BITMAPINFOHEADER header;
        std::memcpy(&header, bytes.data(), sizeof header);
        std::uint32_t count = GetDibColourCount(header);
        // CreateQuarterTurnDib is handed the pixels, so the colour table must be known to fit
        // first; otherwise the remaining size would wrap to a huge unsigned number. Testing for
        // 256 first also keeps 4 * count from overflowing.
        if (count > 256 || 40 + 4 * count > bytes.size()) continue;
        HBITMAP turned = CreateQuarterTurnDib(nullptr, reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data()),
                                              bytes.data() + 40 + 4 * count, bytes.size() - 40 - 4 * count);
        DeleteObject(turned);
    }
    // Some damaged files must still load; if all were refused, the rounds would not reach the code
    // that reads pixels.
    EXPECT_GT(made, 0);
}
