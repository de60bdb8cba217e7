// The small window helpers: the sunken frame's two colours, the work area
// test, and the shared fonts of the size class in force.
#include <gtest/gtest.h>

#include "display/table_layout.h"
#include "platform/backend/headless/headless.h"
#include "resources/window_helpers.h"
#include "shell/dialog_toolkit.h"
#include "shell/gdi_resources.h"

namespace {

// Checks the helpers in one pass against headless Win32 objects. The frame is drawn on a black
// memory bitmap and read back pixel by pixel, the work area test runs against a temporary desktop
// rectangle, and the font lookups are compared with the shared font tables once the size classes
// are set.
TEST(WindowHelpers, SunkenFrameWorkAreaAndFonts)
{
    HeadlessInstall();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT fill{0, 0, 20, 20};
    FillRect(dc, &fill, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const RECT r{2, 2, 12, 12};
    DrawSunkenFrame(dc, &r);
    EXPECT_EQ(GetPixel(dc, 2, 6), RGB(128, 128, 128));    // left
    EXPECT_EQ(GetPixel(dc, 6, 2), RGB(128, 128, 128));    // top
    // The right and bottom edges lie on coordinate 12 itself, so the frame covers 2 to 12
    // inclusive.
    EXPECT_EQ(GetPixel(dc, 12, 6), RGB(255, 255, 255));   // right
    EXPECT_EQ(GetPixel(dc, 6, 12), RGB(255, 255, 255));   // bottom
    EXPECT_EQ(GetPixel(dc, 6, 6), RGB(0, 0, 0));          // inside untouched
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);

    HeadlessSetWorkArea(RECT{0, 40, 800, 600});
    // Left and top belong to the area, right and bottom do not: x 799 is inside, 800 is outside.
    const struct { int x, y, inside; } points[] = {{0, 40, 1}, {799, 599, 1}, {800, 100, 0}, {10, 39, 0}, {-1, 50, 0}};
    for (const auto& p : points) EXPECT_EQ(IsPointInWorkArea(p.x, p.y), p.inside) << p.x << "," << p.y;
    HeadlessSetWorkArea(RECT{0, 0, 1600, 900});

    CreateGdiResources();
    gTableSizeClass = 3;
    EXPECT_EQ(GetTableFont(1), gTableFonts[3][1]);
    // An index of 9 yields the font at index 2 of the same class.
    EXPECT_EQ(GetTableFont(9), gTableFonts[3][2]);
    gDialogSizeClass = 4;
    EXPECT_EQ(GetDialogFont(0), gDialogFonts[3][0]);
    DestroyGdiResources();
    gTableSizeClass = 0;
    gDialogSizeClass = 0;
}

}  // namespace
