// The painters' bitmap helpers: masked copies, corners mirrored into four
// quadrants, half turns of an area, resizing, brush origins and the
// direction predicates.
#include "display/bitmap_helpers.h"
#include "display/table_layout.h"
#include "files/settings_keys.h"
#include "resources/text_lookup.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include "card_bitmaps_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace card_bitmaps_test;

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0;

struct Target {
    HBITMAP bitmap;
    HDC dc;
    HGDIOBJ old;
    Target(int w, int h, COLORREF fill) : bitmap(SolidBitmap(w, h, fill)), dc(CreateCompatibleDC(nullptr)) {
        old = SelectObject(dc, bitmap);
    }
    ~Target() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    std::uint32_t At(int x, int y) const {
        COLORREF c = GetPixel(dc, x, y);
        return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
};

TEST(BitmapHelpers, MaskedCopyNormalAndInverted) {
    // Mask black where the image is opaque: AND keeps the background where
    // the mask is white, then the image (black around its shape) is ORed.
    auto maskDib = MakeDib(2, 1, 24, {}, [](int x, int) { return x == 0 ? 0u : 0xFFFFFFu; });
    auto imageDib = MakeDib(2, 1, 24, {}, [](int x, int) { return x == 0 ? 0x00FF00u : 0u; });
    HBITMAP mask = CreateBitmapFromPackedDib(maskDib.data(), maskDib.size());
    HBITMAP image = CreateBitmapFromPackedDib(imageDib.data(), imageDib.size());
    {
        Target t(2, 1, RGB(0, 0, 255));
        BlitMasked(t.dc, image, mask, 0, 0, 2, 1, false);
        EXPECT_EQ(t.At(0, 0), kGreen);
        EXPECT_EQ(t.At(1, 0), kBlue);
    }
    {
        // Inverted: the mask is ORed (white where transparent... here x = 1)
        // and the image ANDed.
        Target t(2, 1, RGB(0, 0, 255));
        BlitMasked(t.dc, image, mask, 0, 0, 2, 1, true);
        EXPECT_EQ(t.At(0, 0), kBlack);   // blue | black = blue, then & green = black
        EXPECT_EQ(t.At(1, 0), kBlack);   // blue | white = white, then & black = black
    }
    DeleteObject(mask);
    DeleteObject(image);
}

// A 4 x 4 corner: the L shape (top two rows, then two columns of the lower
// half) in distinct colours, the opposite quarter in a colour never drawn.
HBITMAP CornerPicture() {
    auto dib = MakeDib(4, 4, 24, {}, [](int x, int y) {
        if (y < 2) return x < 2 ? 0xFF0000u : 0x00FF00u;
        return x < 2 ? 0x0000FFu : 0xFFFF00u;
    });
    return CreateBitmapFromPackedDib(dib.data(), dib.size());
}

TEST(BitmapHelpers, MirroredQuadrantsDrawTheLShapeIntoEachCornerAndLeaveTheMiddle) {
    HBITMAP corner = CornerPicture();
    Target t(7, 6, RGB(255, 255, 255));
    DrawMirroredQuadrants(t.dc, corner, 7, 6, SRCCOPY);
    EXPECT_EQ(t.At(0, 0), kRed);
    EXPECT_EQ(t.At(3, 0), kGreen);
    EXPECT_EQ(t.At(0, 2), kBlue);
    EXPECT_EQ(t.At(6, 0), kRed);     // mirrored left-right
    EXPECT_EQ(t.At(3, 1), kGreen);
    EXPECT_EQ(t.At(6, 2), kBlue);
    EXPECT_EQ(t.At(0, 5), kRed);     // mirrored top-bottom
    EXPECT_EQ(t.At(0, 3), kBlue);
    EXPECT_EQ(t.At(6, 5), kRed);     // both ways
    EXPECT_EQ(t.At(5, 3), kBlue);
    // The quarter opposite each corner is never drawn.
    EXPECT_EQ(t.At(2, 2), kWhite);
    EXPECT_EQ(t.At(4, 3), kWhite);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 6; ++y) EXPECT_NE(t.At(x, y), 0xFFFF00u) << x << "," << y;
    DeleteObject(corner);
}

TEST(BitmapHelpers, RightToLeftQuadrantsLookTheSameOnAMirroredContext) {
    HBITMAP corner = CornerPicture();
    Target plain(7, 6, RGB(255, 255, 255)), mirrored(7, 6, RGB(255, 255, 255));
    DrawMirroredQuadrants(plain.dc, corner, 7, 6, SRCCOPY);
    SetLayout(mirrored.dc, LAYOUT_RTL);
    DrawMirroredQuadrantsRtl(mirrored.dc, corner, 7, 6, SRCCOPY);
    SetLayout(mirrored.dc, 0);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 6; ++y) EXPECT_EQ(mirrored.At(x, y), plain.At(x, y)) << x << "," << y;
    DeleteObject(corner);
}

TEST(BitmapHelpers, AreaTurnedByHalfAndResizing) {
    Target t(3, 2, RGB(255, 255, 255));
    SetPixel(t.dc, 0, 0, RGB(255, 0, 0));
    SetPixel(t.dc, 1, 0, RGB(0, 255, 0));
    RotateDcArea180(t.dc, 3, 2);
    EXPECT_EQ(t.At(2, 1), kRed);
    EXPECT_EQ(t.At(1, 1), kGreen);
    EXPECT_EQ(t.At(0, 0), kWhite);

    HBITMAP b = SolidBitmap(4, 4, RGB(0, 0, 255));
    EXPECT_EQ(ResizeBitmap(b, 4, 4), b);   // same size: same handle, nothing deleted
    EXPECT_EQ(SizeOf(b).cx, 4);
    HBITMAP resized = ResizeBitmap(b, 8, 2);
    EXPECT_NE(resized, b);
    EXPECT_EQ(SizeOf(resized).cx, 8);
    EXPECT_EQ(PixelAt(resized, 7, 1), kBlue);
    DeleteObject(resized);
}

class BrushOriginTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedBrush = gTableBrush;
        savedSize = gTextureSizes[0];
        savedRtl = gRightToLeft;
        // No main window: a right-to-left area counts from a client area 0 wide.
        savedMain = gMainWindow;
        gMainWindow = nullptr;
        gTableBrush = CreateSolidBrush(0);
        gTextureSizes[0] = {5, 7};
    }
    void TearDown() override {
        DeleteObject(gTableBrush);
        gTableBrush = savedBrush;
        gTextureSizes[0] = savedSize;
        gRightToLeft = savedRtl;
        gMainWindow = savedMain;
    }
    HBRUSH savedBrush;
    HWND savedMain;
    SIZE savedSize;
    BYTE savedRtl;
};

TEST_F(BrushOriginTest, OriginAlignsTheTextureWithTableCoordinates) {
    HDC dc = CreateCompatibleDC(nullptr);
    POINT p{};
    SetPatternBrushOriginAt(dc, gTableBrush, 12, 3);
    GetBrushOrgEx(dc, &p);
    EXPECT_EQ(p.x, 3);   // 5 - 12 mod 5
    EXPECT_EQ(p.y, 4);   // 7 - 3 mod 7
    HBRUSH other = CreateSolidBrush(0);
    SetPatternBrushOriginAt(dc, other, 12, 3);   // not a texture: 8 x 8
    GetBrushOrgEx(dc, &p);
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.y, 5);
    // Right to left: without a width nothing is mirrored; with one the area
    // counts from the right edge of the client area (0 wide here).
    gRightToLeft = 1;
    SetPatternBrushOrigin(dc, gTableBrush, 12, 3, 0);
    GetBrushOrgEx(dc, &p);
    EXPECT_EQ(p.x, 3);
    SetPatternBrushOrigin(dc, gTableBrush, 12, 3, 10);
    GetBrushOrgEx(dc, &p);
    EXPECT_EQ(p.x, 2);   // x = 0 - 22, 5 - (-22 mod 5 = 3)
    DeleteObject(other);
    DeleteDC(dc);
}

TEST_F(BrushOriginTest, OffScreenTexturePaintingMatchesDirectPainting) {
    // A 5 x 7 texture painted on a 20 x 14 "window", and the area at (7, 4)
    // painted off-screen at the origin with the aligned brush.
    auto dib = MakeDib(5, 7, 24, {}, [](int x, int y) { return static_cast<std::uint32_t>(0x0F1F2F * (x + 5 * y)); });
    HBITMAP pattern = CreateBitmapFromPackedDib(dib.data(), dib.size());
    DeleteObject(gTableBrush);
    gTableBrush = CreatePatternBrush(pattern);
    Target window(20, 14, 0), area(6, 5, 0);
    RECT whole{0, 0, 20, 14}, part{0, 0, 6, 5};
    FillRect(window.dc, &whole, gTableBrush);
    SetPatternBrushOriginAt(area.dc, gTableBrush, 7, 4);
    FillRect(area.dc, &part, gTableBrush);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 5; ++y) EXPECT_EQ(area.At(x, y), window.At(7 + x, 4 + y)) << x << "," << y;
    DeleteObject(pattern);
}

TEST(BitmapHelpers, DirectionPredicatesCombineTheSettingWithTheLanguage) {
    const BYTE savedRtl = gRightToLeft;
    const bool saved[5] = {gScorePanelOnLeft, gSortCardsRightToLeft, gToolbarsRightToLeft, gBidBoxRightToLeft,
                           gDialogButtonsRightToLeft};
    for (int rtl = 0; rtl < 2; ++rtl)
        for (int setting = 0; setting < 2; ++setting) {
            gRightToLeft = static_cast<BYTE>(rtl);
            gScorePanelOnLeft = gSortCardsRightToLeft = gToolbarsRightToLeft = gBidBoxRightToLeft =
                gDialogButtonsRightToLeft = setting != 0;
            const int expected = rtl ^ setting;
            EXPECT_EQ(IsSidePanelOnLeft(), expected);
            EXPECT_EQ(IsCardOrderReversed(), expected);
            EXPECT_EQ(IsToolbarOrderMirrored(), expected);
            EXPECT_EQ(IsBiddingBoxMirrored(), expected);
            EXPECT_EQ(IsDialogButtonOrderMirrored(), expected);
        }
    gRightToLeft = savedRtl;
    gScorePanelOnLeft = saved[0];
    gSortCardsRightToLeft = saved[1];
    gToolbarsRightToLeft = saved[2];
    gBidBoxRightToLeft = saved[3];
    gDialogButtonsRightToLeft = saved[4];
    EXPECT_EQ(IsSmallBackPicture(50, 50), 1);
    EXPECT_EQ(IsSmallBackPicture(51, 10), 0);
}

TEST(BitmapHelpers, TurnMarkerIsAnOutlinedSquareAtTheSeatsPlace) {
    const SeatSquares saved = gTurnMarkers;
    gTurnMarkers.side = 4;
    gTurnMarkers.x[1] = 2;
    gTurnMarkers.y[1] = 1;
    Target t(8, 8, RGB(255, 255, 255));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    DrawTurnMarker(t.dc, 1, red);
    EXPECT_EQ(t.At(2, 1), kBlack);
    EXPECT_EQ(t.At(5, 4), kBlack);
    EXPECT_EQ(t.At(3, 2), kRed);
    EXPECT_EQ(t.At(6, 5), kWhite);
    EXPECT_EQ(t.At(1, 1), kWhite);
    DeleteObject(red);
    gTurnMarkers = saved;
}

TEST(BitmapHelpers, PaletteDibOfAProgramPicture) {
    PaletteDib picture{};
    std::wcsncpy(picture.name, L"v_hq", 15);   // a 16-colour face of the built-in deck
    ASSERT_TRUE(LoadPaletteDib(&picture));
    EXPECT_EQ(picture.colourCount, 16);
    EXPECT_NE(picture.palette, nullptr);
    Target t(80, 110, RGB(0, 0, 255));
    DrawPaletteDib(t.dc, &picture, 2, 3, true);
    EXPECT_EQ(t.At(1, 2), kBlack);   // the frame
    EXPECT_NE(t.At(30, 40), kBlue);
    FreePaletteDib(&picture);
    EXPECT_EQ(picture.palette, nullptr);
    PaletteDib missing{};
    std::wcsncpy(missing.name, L"no_such", 15);
    EXPECT_FALSE(LoadPaletteDib(&missing));
}

}  // namespace
