// Writes the faces as the table gets them (upright, lying both ways, with the
// corner indices of lying cards) and the backs into one PNG, to look at.
#include "resources/card_bitmaps_faces.h"
#include "resources/card_deck_graphics.h"
#include "resources/card_decks.h"
#include "files/settings_keys.h"

#include "card_bitmaps_test_support.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace card_bitmaps_test;

// Card pictures are copied from GDI bitmaps into one 32-bit pixel buffer, which cairo then saves
// as a PNG. The test loads the deck once for each setting of gCardNamesVertical, copies the faces
// row by row, frees them, and adds the nine standard backs at the bottom. Only the writing of the
// file is checked; the pictures are there for a person to judge.
struct Sheet {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Sheet(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0xFF1E5A32) {}
    // Copies a bitmap at (x, y); returns its width.
    int Put(HBITMAP bitmap, int x, int y) {
        SIZE s = SizeOf(bitmap);
        // A missing bitmap has size 0 x 0 and is skipped, so the caller moves on by its gap alone.
        if (s.cx <= 0) return 0;
        BITMAPINFO info{};
        // The negative height asks for rows from the top down, matching the order of the sheet's
        // own buffer.
        info.bmiHeader = {40, s.cx, -s.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<std::uint32_t> rows(static_cast<std::size_t>(s.cx) * s.cy);
        HDC screen = GetDC(nullptr);
        GetDIBits(screen, bitmap, 0, static_cast<UINT>(s.cy), rows.data(), &info, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        // Clips at the right and bottom edges only, so x and y must not be negative.
        for (int j = 0; j < s.cy && y + j < height; ++j)
            for (int i = 0; i < s.cx && x + i < width; ++i)
                pixels[static_cast<std::size_t>(y + j) * width + x + i] = 0xFF000000u | rows[static_cast<std::size_t>(j) * s.cx + i];
        return s.cx;
    }
    bool Write(const std::string& path) {
        // Cairo draws on the vector's memory without copying it, so the pixels must stay in place
        // until the surface is destroyed.
        cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                       CAIRO_FORMAT_ARGB32, width, height, width * 4);
        bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        return ok;
    }
};

TEST(CardBitmapsSheet, FacesInEveryOrientationAndTheBacks) {
    const bool savedVertical = gCardNamesVertical;
    const int savedSource = gCardFaceSource, savedBack = gStandardBackNumber;
    const bool savedCustomBack = gUseCustomBack;
    gCardFaceSource = 0;
    gUseCustomBack = false;
    // Each pass takes two rows of 103 and four of 77, 514 pixels in all. The backs therefore start
    // at 4 + 2 * 514 = 1032 and have 40 pixels left; Put cuts off the rest.
    Sheet sheet(8 * 77 + 8, 4 + 2 * (2 * 103 + 4 * 77) + 40);
    int y = 4;
    for (int vertical = 0; vertical < 2; ++vertical) {
        gCardNamesVertical = vertical != 0;
        // Loading comes after the setting is changed, so that each pass gets faces made under its
        // own value.
        LoadDeckGraphics();
        for (int suit : {3, 2}) {
            int x = 4;
            for (int slot = 0; slot < 8; ++slot) x += sheet.Put(gCardFaces[0][suit][slot], x, y) + 4;
            y += 99 + 4;
        }
        for (int o : {1, 3})
            for (int row = 0; row < 2; ++row) {
                int x = 4;
                for (int slot = 4 * row; slot < 4 * row + 4; ++slot) x += sheet.Put(gCardFaces[o][0][slot], x, y) + 4;
                y += 73 + 4;
            }
        FreeDeckGraphics();
    }
    int x = 4;
    for (int n = 1; n <= 9; ++n) {
        gStandardBackNumber = n;
        LoadCardBack(nullptr);
        x += sheet.Put(gCardBackBitmaps[0], x, y) + 6;
        // Each back is freed once it is copied, before the next number is loaded.
        FreeCardBack();
    }
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    EXPECT_TRUE(sheet.Write(std::string(QUORVIN_TEST_OUTPUT_DIR) + "/card_faces_orientations.png"));
    gCardNamesVertical = savedVertical;
    gCardFaceSource = savedSource;
    gStandardBackNumber = savedBack;
    gUseCustomBack = savedCustomBack;
}

}  // namespace
