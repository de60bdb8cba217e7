// Program pictures drawn with light grey transparent and black recoloured,
// checked pixel by pixel against the picture itself.
#include "resources/card_bitmaps_drawing.h"
#include "shell/main_window.h"

#include "card_bitmaps_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace card_bitmaps_test;

// The first toolbar pictures that the program holds.
HBITMAP FirstProgramPicture(int* id) {
    // The loop variable is the caller's id, so on success it holds the number of the picture
    // returned, and numbers without a picture are passed over. The caller owns the bitmap and
    // deletes it.
    for (*id = 1; *id <= 61; ++*id)
        if (HBITMAP b = LoadBitmapW(gInstance, MAKEINTRESOURCEW(*id))) return b;
    return nullptr;
}

// The source picture says what each pixel of the mask and of the drawn target must be: grey leaves
// the target's blue, black turns red, and other colours come through as they are.
TEST(CardBitmapsDrawing, MappedImageKeepsTheBackgroundUnderGreyAndRecoloursBlack) {
    int id = 0;
    HBITMAP source = FirstProgramPicture(&id);
    if (!source) GTEST_SKIP() << "no toolbar pictures built in";
    const SIZE s = SizeOf(source);
    HBITMAP mask = BuildTransparencyMask(MAKEINTRESOURCEW(id));
    ASSERT_NE(mask, nullptr);
    HBITMAP target = SolidBitmap(s.cx, s.cy, RGB(0, 0, 255));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    DrawMappedImage(dc, id, 0, 0, s.cx, s.cy, RGB(255, 0, 0));
    // A bitmap cannot be selected into two device contexts at once, so the target is let go before
    // its pixels are read.
    SelectObject(dc, old);
    DeleteDC(dc);
    int grey = 0, black = 0;
    for (int y = 0; y < s.cy; ++y)
        for (int x = 0; x < s.cx; ++x) {
            const std::uint32_t p = PixelAt(source, x, y);
            EXPECT_EQ(PixelAt(mask, x, y), p == 0xC0C0C0 ? 0xFFFFFFu : 0u);
            const std::uint32_t drawn = PixelAt(target, x, y);
            if (p == 0xC0C0C0) {
                ++grey;
                EXPECT_EQ(drawn, 0x0000FFu);
            } else if (p == 0) {
                ++black;
                EXPECT_EQ(drawn, 0xFF0000u);
            } else {
                EXPECT_EQ(drawn, p);
            }
        }
    // Without a grey pixel in the picture the transparent branch would pass untested.
    EXPECT_GT(grey, 0);
    for (HBITMAP b : {source, mask, target}) DeleteObject(b);
}

TEST(CardBitmapsDrawing, MappedBitmapReplacesExactColoursOnly) {
    int id = 0;
    HBITMAP source = FirstProgramPicture(&id);
    if (!source) GTEST_SKIP() << "no toolbar pictures built in";
    // Grey has the same value in either byte order. RGB(1, 2, 3) is stored as 0x030201 but PixelAt
    // gives red first, hence 0x010203 below.
    const COLORREF from[1] = {0xC0C0C0}, to[1] = {RGB(1, 2, 3)};
    HBITMAP mapped = CreateMappedBitmapResource(MAKEINTRESOURCEW(id), from, to, 1);
    ASSERT_NE(mapped, nullptr);
    const SIZE s = SizeOf(source);
    for (int y = 0; y < s.cy; ++y)
        for (int x = 0; x < s.cx; ++x) {
            const std::uint32_t p = PixelAt(source, x, y);
            EXPECT_EQ(PixelAt(mapped, x, y), p == 0xC0C0C0 ? 0x010203u : p);
        }
    EXPECT_EQ(CreateMappedBitmapResource(L"no_such_picture", from, to, 1), nullptr);
    DeleteObject(source);
    DeleteObject(mapped);
}

}  // namespace
