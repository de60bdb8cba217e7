// Painting of the table: off-screen composition matches direct painting,
// texture brushes stay aligned across the off-screen parts, hit tests find
// the painted cards and the bidding box's grid, and a few scenes match their
// reference pictures within a small tolerance.
#include "display/card_painting.h"
#include "display/hand_layout.h"
#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "display/table_painters.h"

#include "table_scene_support.h"

#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace table_scene;

// The folder is made on each call, so a test run alone can write its picture; creating one that
// exists already is no error.
std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    return std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name;
}

// Share of pixels whose channels differ by more than 40, and whether the sizes match.
double DifferingShare(const std::string& a, const std::string& b, bool* sameSize) {
    cairo_surface_t* sa = cairo_image_surface_create_from_png(a.c_str());
    cairo_surface_t* sb = cairo_image_surface_create_from_png(b.c_str());
    // Unreadable files or unequal sizes keep this 1.0, so a caller that checks only the share
    // still fails.
    double share = 1.0;
    *sameSize = cairo_surface_status(sa) == CAIRO_STATUS_SUCCESS && cairo_surface_status(sb) == CAIRO_STATUS_SUCCESS &&
                cairo_image_surface_get_width(sa) == cairo_image_surface_get_width(sb) &&
                cairo_image_surface_get_height(sa) == cairo_image_surface_get_height(sb);
    if (*sameSize) {
        // Cairo asks for a flush before the pixels are read straight from the surface's memory.
        cairo_surface_flush(sa);
        cairo_surface_flush(sb);
        const int w = cairo_image_surface_get_width(sa), h = cairo_image_surface_get_height(sa);
        long differing = 0;
        for (int y = 0; y < h; ++y) {
            // Rows lie a stride apart, counted in bytes and possibly longer than the visible
            // pixels, so each row's address is worked out in bytes before the cast to 32-bit
            // pixels.
            const auto* ra = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(sa) + y * cairo_image_surface_get_stride(sa));
            const auto* rb = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(sb) + y * cairo_image_surface_get_stride(sb));
            // The shifts take blue, green and red from the low 24 bits; the top byte is ignored.
            // Channels of 100 and 140 still count as equal, 100 and 141 do not.
            for (int x = 0; x < w; ++x)
                for (int shift : {0, 8, 16})
                    if (std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) - static_cast<int>((rb[x] >> shift) & 0xFF)) > 40) {
                        ++differing;
                        // This leaves only the loop over the channels: a pixel that is off in all
                        // three is counted once, so the share cannot pass 1.
                        break;
                    }
        }
        share = static_cast<double>(differing) / (static_cast<double>(w) * h);
    }
    cairo_surface_destroy(sa);
    cairo_surface_destroy(sb);
    return share;
}

// SetMoment overwrites the variant rule and the scenes test the game type, so both are saved
// before each test and put back after it. The deal is cleared as well, since it lives in globals
// that later tests share.
class TablePaintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedVariant = gRuleBeloteType.current;
        savedDealsRule = gRuleGameType.current;
    }
    void TearDown() override {
        // This also holds when a test ended before opening its table: the handle is then null and
        // CloseTable returns at once.
        CloseTable(window);
        ResetDeal();
        gRuleBeloteType.current = savedVariant;
        gRuleGameType.current = savedDealsRule;
    }
    Window window;
    int savedVariant = 0, savedDealsRule = 0;
};

TEST_F(TablePaintingTest, OffscreenAndDirectPaintingGiveTheSamePixels) {
    window = OpenTable(800, 600);
    SetMoment(kTrick, kClassique);
    PaintDirect(window.hwnd);
    const std::string direct = OutputPath("table_direct.png");
    ASSERT_TRUE(HeadlessWritePng(window.hwnd, direct));
    // The whole window composed in a memory bitmap, then copied in one go.
    HDC dc = GetDC(window.hwnd);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, gClientSize[0], gClientSize[1]);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT all{0, 0, gClientSize[0], gClientSize[1]};
    // A pixel that the painters leave out stays black here and is copied so, instead of showing
    // whatever the new bitmap held.
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    PaintMainWindow(mem);
    // White wipes the direct painting from the window; without it, a copy that did nothing would
    // leave the first picture there and the comparison would pass.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    BitBlt(dc, 0, 0, gClientSize[0], gClientSize[1], mem, 0, 0, SRCCOPY);
    // The bitmap must be out of the context before it is deleted.
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(window.hwnd, dc);
    const std::string composed = OutputPath("table_composed.png");
    ASSERT_TRUE(HeadlessWritePng(window.hwnd, composed));
    bool sameSize = false;
    EXPECT_EQ(DifferingShare(direct, composed, &sameSize), 0.0);
    EXPECT_TRUE(sameSize);
}

TEST_F(TablePaintingTest, TextureStaysAlignedAcrossTheOffscreenParts) {
    window = OpenTable(800, 600);
    SetMoment(kEndOfDeal, kClassique);   // empty hands and square: only background off-screen
    // A 8 x 8 checker texture: every pixel tells its phase.
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP pattern = CreateCompatibleBitmap(screen, 8, 8);
    HGDIOBJ old = SelectObject(mem, pattern);
    // Red tells the column and green the row, so all 64 pixels differ: column 3, row 5 is RGB(90,
    // 150, 90).
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) SetPixel(mem, x, y, RGB(x * 30, y * 30, 90));
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    HBRUSH texture = CreatePatternBrush(pattern);
    HBRUSH savedTable = gTableBrush;
    // The painters take the table's background from this global; the old brush goes back before
    // the texture is deleted, so the global never holds a dead handle.
    gTableBrush = texture;
    HDC dc = GetDC(window.hwnd);
    for (int seat = 0; seat < 4; ++seat) DrawHand(dc, seat);
    DrawTrickArea(dc);
    ReleaseDC(window.hwnd, dc);
    gTableBrush = savedTable;
    // The pattern is expected to start at the window's corner: point (19, 10) has column 3 and row
    // 2, so RGB(90, 60, 90). A part composed with the pattern starting at its own corner would be
    // off unless that corner lies on multiples of 8.
    auto expectPhase = [&](int x, int y) {
        EXPECT_EQ(HeadlessPixel(window.hwnd, x, y), RGB((x % 8) * 30, (y % 8) * 30, 90)) << x << "," << y;
    };
    // Steps of 7 and 11 share no factor with 8, so the samples move through the columns and rows
    // of the pattern instead of meeting the same one each time.
    for (int seat = 0; seat < 4; ++seat)
        for (int dy = 0; dy < gHandAreas.heights[seat]; dy += 7)
            for (int dx = 0; dx < gHandAreas.widths[seat]; dx += 11) expectPhase(gHandAreas.x[seat] + dx, gHandAreas.y[seat] + dy);
    for (int d = 0; d < gTrickInnerArea.side; d += 5) expectPhase(gTrickInnerArea.x + d, gTrickInnerArea.y + d);
    DeleteObject(texture);
    DeleteObject(pattern);
}

TEST_F(TablePaintingTest, HitTestsFindThePaintedCardsAndTheBoxGrid) {
    window = OpenTable(1280, 800);
    SetMoment(kDealing, kCoinchee);
    // The deal has just been replaced, so the card places read below are laid out again first.
    for (int seat = 0; seat < 4; ++seat) LayoutHandCards(seat);
    // The middle of each card's visible strip finds that card, in every hand.
    for (int seat = 0; seat < 4; ++seat) {
        const int n = HandCardCount(seat);
        ASSERT_EQ(n, 8);
        for (int k = 0; k < n; ++k) {
            const HandCardView& v = gHandDisplay[seat][k];
            // A card's x is counted in the off-screen picture; taking off sourceX and adding the
            // hand's x turns it into a window coordinate.
            const int x = gHandAreas.x[seat] + v.x - gHandAreas.sourceX[seat] + gSeatCardVisibleSize.widths[seat] / 2;
            const int y = gHandAreas.y[seat] + v.y + gSeatCardVisibleSize.heights[seat] / 2;
            EXPECT_EQ(FindDisplayedCardAt(seat, x, y), k) << "seat " << seat;
        }
    }
    // A selected South card answers above its place by the raise.
    HandCardView& third = gHandDisplay[kSouth][2];
    // Half the raise above the card's resting top: with a raise of 20, 10 pixels above it. Only
    // the selected flag changes between the two hit tests, with no new layout.
    const int above = gHandAreas.y[kSouth] + third.y - gHandCardStep.raise / 2;
    const int x = gHandAreas.x[kSouth] + third.x + 2;
    EXPECT_EQ(FindDisplayedCardAt(kSouth, x, above), -1);
    third.selected = 1;
    EXPECT_EQ(FindDisplayedCardAt(kSouth, x, above), 2);
    third.selected = 0;
    // The bidding box answers in its grid, not in its header.
    const BiddingBoxGeometry& b = gBiddingBox;
    EXPECT_TRUE(HitTestBiddingBox(POINT{b.x + b.shiftX + b.gap, b.y + b.headerHeight + b.gap}));
    EXPECT_FALSE(HitTestBiddingBox(POINT{b.x + b.width / 2, b.y + 1}));
}

// Reference pictures: a changed one is written beside the test output for a look.
struct Scene {
    // The name makes both file names: "trick" is compared as table_trick.png in the output and
    // fixture folders.
    const char* name;
    Moment moment;
    int variant;
};

TEST_F(TablePaintingTest, ScenesMatchTheirReferencePictures) {
    const Scene scenes[] = {{"dealing", kDealing, kClassique},
                            {"bidding_classique", kBidding, kClassique},
                            {"bidding_coinchee", kBidding, kCoinchee},
                            {"trick", kTrick, kClassique},
                            {"end_of_deal", kEndOfDeal, kClassique}};
    window = OpenTable(800, 600);
    // Fixed so that the pictures do not depend on the rule an earlier test left.
    gRuleGameType.current = 1;
    for (const Scene& scene : scenes) {
        SetMoment(scene.moment, scene.variant);
        PaintDirect(window.hwnd);
        const std::string actual = OutputPath(std::string("table_") + scene.name + ".png");
        ASSERT_TRUE(HeadlessWritePng(window.hwnd, actual));
        const std::string expected = std::string(QUORVIN_FIXTURES_DIR) + "/display/table_" + scene.name + ".png";
        // A missing picture fails the test, but the remaining scenes are still painted and
        // compared.
        if (!std::filesystem::exists(expected)) {
            ADD_FAILURE() << "no reference picture " << expected;
            continue;
        }
        bool sameSize = false;
        const double share = DifferingShare(actual, expected, &sameSize);
        EXPECT_TRUE(sameSize) << scene.name;
        // For a picture of 800 by 600, fewer than 4800 of the 480000 pixels may differ.
        EXPECT_LT(share, 0.01) << scene.name << ": see " << actual;
    }
}

}  // namespace

namespace {

TEST(CardTooltip, NamesTheHoveredCardAndIsCutToItsBuffer) {
    table_scene::PrepareResources();
    gHoverCardSuit = 3;
    gHoverCardValue = kTrumpNineSlot;   // the trump nine is named as a nine
    wchar_t full[200];
    GetCardTooltipText(full, 200);
    std::wstring nine = full;
    gHoverCardValue = 2;
    GetCardTooltipText(full, 200);
    EXPECT_EQ(nine, std::wstring(full));
    // Longer than the three characters kept below, so the short buffer really cuts the name.
    EXPECT_GT(nine.size(), 4u);
    wchar_t small[5] = {L'x', L'x', L'x', L'x', L'x'};
    // Told of four places, the call may write three characters and the closing zero; the fifth
    // element stands guard.
    GetCardTooltipText(small, 4);
    EXPECT_EQ(std::wstring(small), nine.substr(0, 3));
    EXPECT_EQ(small[4], L'x');   // nothing written past the buffer
    // With no card hovered the text is empty, and later tests start without one.
    gHoverCardSuit = gHoverCardValue = kNone;
    GetCardTooltipText(full, 200);
    EXPECT_EQ(full[0], 0);
}

}  // namespace
