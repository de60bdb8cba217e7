// The colour scheme of the desktop and tablet sets, its textures, the label
// strip rule, the fixed objects and the fonts.
#include "display/bitmap_helpers.h"
#include "files/settings_keys.h"
#include "resources/card_deck_graphics.h"
#include "resources/card_bitmaps_faces.h"
#include "resources/number_helpers.h"
#include "resources/text_drawing.h"
#include "shell/gdi_resources.h"

#include "card_bitmaps_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace card_bitmaps_test;

// The LOGBRUSH starts at zero, so a null handle, for which the call fails, comes back as 0. The
// field holds a plain colour for solid brushes; a texture brush is told apart by its handle
// instead.
COLORREF BrushColour(HBRUSH brush) {
    LOGBRUSH lb{};
    GetObjectW(brush, sizeof lb, &lb);
    return lb.lbColor;
}

COLORREF PenColour(HPEN pen) {
    LOGPEN lp{};
    GetObjectW(pen, sizeof lp, &lp);
    return lp.lopnColor;
}

// Width and height differ from each other and from the width of 8 that stands when no picture is
// loaded, so a swapped or unread size shows in the checks. The path is widened character by
// character, which suits plain ASCII folders.
std::wstring WriteTexture() {
    auto dib = MakeDib(5, 7, 24, {}, [](int x, int y) { return static_cast<std::uint32_t>(0x203040 + x + y); });
    std::vector<std::uint8_t> file(14, 0);
    file[0] = 'B';
    file[1] = 'M';
    // The pixel data offset: 14 bytes of file header plus 40 of info header, as a 24-bit picture
    // needs no colour table.
    file[10] = 54;
    file.insert(file.end(), dib.begin(), dib.end());
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    std::string path = std::string(QUORVIN_TEST_OUTPUT_DIR) + "/scheme_texture.bmp";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller loads the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return std::wstring(path.begin(), path.end());
}

// Distinct colours for every setting of both sets: mode m, setting k gives
// 0x0m0k00 + 1.
class SchemeTest : public ::testing::Test {
protected:
    // Setting 4 of mode 1 gives 0x010401. The trailing 1 keeps even Colour(0, 0) away from 0, the
    // value a failed brush or pen query returns.
    static COLORREF Colour(int m, int k) { return static_cast<COLORREF>(0x010000 * m + 0x000100 * k + 1); }
    void SetUp() override {
        savedTablet = gTabletMode;
        savedEdge = gBarBackgroundOnTableEdge;
        // The position in this list is the k that the tests pass to Colour. TearDown repeats the
        // list and must keep its order, and the loop bound 13 has to follow its length.
        COLORREF* settings[] = {gTableColourByMode,   gTableTextColourByMode,  gBorderColourByMode,
                                gBorderTextColourByMode, gBarColourByMode,     gBarTextColourByMode,
                                gEditorColourByMode,  gEditorTextColourByMode, gSelectionColourByMode,
                                gSelectionTextColourByMode, gTouchTooltipColourByMode, gScorePanelColourByMode,
                                gGameWonColourByMode};
        for (int k = 0; k < 13; ++k)
            for (int m = 0; m < 2; ++m) {
                // Stored setting by setting with both modes side by side: settings[2][1] lands in
                // saved[5]. TearDown walks in the same order with one running index.
                saved.push_back(settings[k][m]);
                settings[k][m] = Colour(m, k);
            }
        for (int m = 0; m < 2; ++m) {
            gUseTableBackgroundByMode[m] = gUseBorderBackgroundByMode[m] = gUseBarBackgroundByMode[m] = false;
        }
    }
    void TearDown() override {
        // Releases the brushes of a test's last rebuild. After the test that calls
        // DestroyGdiResources, this runs when gTableBrush is already null.
        DeleteSchemeBrushes();
        COLORREF* settings[] = {gTableColourByMode,   gTableTextColourByMode,  gBorderColourByMode,
                                gBorderTextColourByMode, gBarColourByMode,     gBarTextColourByMode,
                                gEditorColourByMode,  gEditorTextColourByMode, gSelectionColourByMode,
                                gSelectionTextColourByMode, gTouchTooltipColourByMode, gScorePanelColourByMode,
                                gGameWonColourByMode};
        std::size_t i = 0;
        for (int k = 0; k < 13; ++k)
            for (int m = 0; m < 2; ++m) settings[k][m] = saved[i++];
        // The background settings are reset to off and empty, not to earlier values; the border's
        // file name is cleared by the test that sets it.
        for (int m = 0; m < 2; ++m) {
            gUseTableBackgroundByMode[m] = gUseBorderBackgroundByMode[m] = gUseBarBackgroundByMode[m] = false;
            gTableBackgroundFileByMode[m].clear();
            gBarBackgroundFileByMode[m].clear();
        }
        gTabletMode = savedTablet;
        gBarBackgroundOnTableEdge = savedEdge;
    }
    bool savedTablet = false, savedEdge = false;
    std::vector<COLORREF> saved;
};

TEST_F(SchemeTest, EverySlotTakesTheSetOfTheCurrentMode) {
    for (int m = 0; m < 2; ++m) {
        gTabletMode = m == 1;
        RebuildSchemeBrushes();
        ColourSlots s = CurrentColourSlots();
        EXPECT_EQ(s.tableColour, Colour(m, 0));
        EXPECT_EQ(s.tableTextColour, Colour(m, 1));
        EXPECT_EQ(s.borderColour, Colour(m, 2));
        EXPECT_EQ(s.borderTextColour, Colour(m, 3));
        EXPECT_EQ(s.barColour, Colour(m, 4));
        EXPECT_EQ(s.barTextColour, Colour(m, 5));
        EXPECT_EQ(s.editorColour, Colour(m, 6));
        EXPECT_EQ(s.editorTextColour, Colour(m, 7));
        EXPECT_EQ(s.selectionColour, Colour(m, 8));
        EXPECT_EQ(s.selectionTextColour, Colour(m, 9));
        EXPECT_EQ(BrushColour(s.tableBrush), Colour(m, 0));
        EXPECT_EQ(s.tableBrush, s.tableSolidBrush);   // no texture
        EXPECT_EQ(BrushColour(s.tableTextBrush), Colour(m, 1));
        EXPECT_EQ(BrushColour(s.borderBrush), Colour(m, 2));
        EXPECT_EQ(BrushColour(s.borderTextBrush), Colour(m, 3));
        EXPECT_EQ(BrushColour(s.barBrush), Colour(m, 4));
        EXPECT_EQ(s.barBrush, s.barSolidBrush);
        EXPECT_EQ(BrushColour(s.barTextBrush), Colour(m, 5));
        EXPECT_EQ(BrushColour(s.editorBrush), Colour(m, 6));
        EXPECT_EQ(BrushColour(s.editorTextBrush), Colour(m, 7));
        EXPECT_EQ(BrushColour(s.selectionBrush), Colour(m, 8));
        EXPECT_EQ(BrushColour(s.selectionTextBrush), Colour(m, 9));
        EXPECT_EQ(BrushColour(gTouchTooltipBrush), Colour(m, 10));
        EXPECT_EQ(BrushColour(gScoreBackBrush), Colour(m, 11));
        EXPECT_EQ(BrushColour(s.gameWonBrush), Colour(m, 12));
        EXPECT_EQ(PenColour(s.selectionPen), Colour(m, 8));
        EXPECT_EQ(PenColour(s.borderTextPen), Colour(m, 3));
        EXPECT_EQ(PenColour(s.barTextPen), Colour(m, 5));
        EXPECT_EQ(PenColour(s.gameWonPen), Colour(m, 12));
        for (const SIZE& size : gTextureSizes) EXPECT_EQ(size.cx, 8);
    }
}

TEST_F(SchemeTest, LabelStripsTakeTheBarOnTheDesktopAndTheTableInTabletMode) {
    struct Case { bool tablet, edge, bar; };
    // The edge setting matters in tablet mode, where it moves the labels from the table to the
    // bar. The desktop takes the bar even with the setting off.
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        gTabletMode = c.tablet;
        gBarBackgroundOnTableEdge = c.edge;
        RebuildSchemeBrushes();
        EXPECT_EQ(gLabelColour, c.bar ? gBarColour : gTableColour);
        EXPECT_EQ(gLabelTextColour, c.bar ? gBarTextColour : gTableTextColour);
        // The handles themselves are compared: the label brush is the bar's or the table's own
        // brush, not a second one, so it must not be deleted separately.
        EXPECT_EQ(gLabelBrush, c.bar ? gBarBrush : gTableBrush);
        EXPECT_EQ(gLabelTextBrush, c.bar ? gBarTextBrush : gTableTextBrush);
    }
}

TEST_F(SchemeTest, TexturesComeFromReadablePicturesOnly) {
    std::wstring texture = WriteTexture();
    gTabletMode = true;
    // Index 1 is the tablet set, the current one here. The table thus has a readable picture, the
    // bar a switched-on but unnamed one, and the border a picture in the desktop set alone.
    gUseTableBackgroundByMode[1] = true;
    gTableBackgroundFileByMode[1] = texture;
    gUseBarBackgroundByMode[1] = true;
    gBarBackgroundFileByMode[1] = L"";   // asked for, but no file: the solid colour
    gUseBorderBackgroundByMode[0] = true;
    gBorderBackgroundFileByMode[0] = texture;   // the other set's picture does not count
    RebuildSchemeBrushes();
    EXPECT_NE(gTableBrush, gTableSolidBrush);
    EXPECT_EQ(BrushColour(gTableSolidBrush), Colour(1, 0));
    EXPECT_EQ(gTextureSizes[0].cx, 5);
    EXPECT_EQ(gTextureSizes[0].cy, 7);
    EXPECT_EQ(gBarBrush, gBarSolidBrush);
    EXPECT_EQ(gTextureSizes[2].cx, 8);
    EXPECT_EQ(BrushColour(gBorderBrush), Colour(1, 2));
    // A picture that cannot be read leaves the solid brush.
    gTableBackgroundFileByMode[1] = texture + L".missing";
    // The second rebuild must drop the texture of the first: the width goes back from 5 to 8 and
    // both names hold one handle again.
    RebuildSchemeBrushes();
    EXPECT_EQ(gTableBrush, gTableSolidBrush);
    EXPECT_EQ(gTextureSizes[0].cx, 8);
    gBorderBackgroundFileByMode[0].clear();
}

TEST_F(SchemeTest, AlertRedIsTheSoftRedWhenTheDisplayShowsItExactly) {
    RebuildSchemeBrushes();
    // COLORREF keeps red in the low byte, so 0x5353FF is a light red and 0x0000FF the full one.
    // Which of them comes out depends on the display the test runs on.
    EXPECT_TRUE(gAlertRedColour == 0x5353FF || gAlertRedColour == 0x0000FF);
    EXPECT_EQ(gAlertRedColour, IsColourExact(0x5353FF) ? 0x5353FFu : 0x0000FFu);
    EXPECT_EQ(BrushColour(gAlertRedBrush), gAlertRedColour);
}

TEST_F(SchemeTest, CreateAndDestroyEveryObjectWithTheDeckLast) {
    const int savedSource = gCardFaceSource;
    const bool savedBack = gUseCustomBack;
    gCardFaceSource = 0;
    gUseCustomBack = false;
    CreateGdiResources();
    // The byte order is blue, green, red: 0xFF0000 is blue, 0xFFFF00 cyan and 0xC0FFFF a light
    // yellow.
    EXPECT_EQ(BrushColour(gBlueBrush), 0xFF0000u);
    EXPECT_EQ(BrushColour(gLightYellowBrush), 0xC0FFFFu);
    EXPECT_EQ(BrushColour(gCyanBrush), 0xFFFF00u);
    EXPECT_EQ(PenColour(gGreyPen), 0x808080u);
    EXPECT_EQ(PenColour(gCyanPen), 0xFFFF00u);
    // The first font index picks the size, the second the style: 0 is regular, 1 italic and 2
    // bold, so gTableFonts[4][2] is 30 high with weight 700. A positive lfHeight is a cell height.
    const int heights[5] = {14, 16, 19, 22, 30};
    for (int c = 0; c < 5; ++c)
        for (int v = 0; v < 3; ++v) {
            LOGFONTW lf{};
            ASSERT_NE(gTableFonts[c][v], nullptr);
            GetObjectW(gTableFonts[c][v], sizeof lf, &lf);
            EXPECT_EQ(lf.lfHeight, heights[c]);
            EXPECT_EQ(lf.lfWeight, v == 2 ? 700 : 400);
            EXPECT_EQ(lf.lfItalic != 0, v == 1);
            EXPECT_STREQ(lf.lfFaceName, L"Arial");
        }
    LOGFONTW dialog{};
    GetObjectW(gDialogFonts[3][2], sizeof dialog, &dialog);
    EXPECT_EQ(dialog.lfHeight, 44);
    EXPECT_STREQ(gWorkLogFont.lfFaceName, L"Arial");
    for (HBITMAP corner : gCornerBitmaps) EXPECT_NE(corner, nullptr);
    for (HBITMAP award : gAwardBitmaps) EXPECT_NE(award, nullptr);
    EXPECT_NE(gCardFaces[0][3][3], nullptr);   // the deck comes last, and comes
    EXPECT_NE(gSuitImages[4][0], nullptr);
    // Destruction must also reset the handles to null, so that later code can't mistake a deleted
    // object for a live one.
    DestroyGdiResources();
    EXPECT_EQ(gBlueBrush, nullptr);
    EXPECT_EQ(gTableFonts[0][0], nullptr);
    EXPECT_EQ(gCornerBitmaps[0], nullptr);
    EXPECT_EQ(gCardFaces[0][3][3], nullptr);
    EXPECT_EQ(gTableBrush, nullptr);
    gCardFaceSource = savedSource;
    gUseCustomBack = savedBack;
}

}  // namespace
