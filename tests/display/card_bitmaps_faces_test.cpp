// The 32 faces in their four orientations, fitted and decorated with corner
// indices, and the backs, on the built-in deck and on small decks written by
// our module writer.
#include "resources/card_bitmaps.h"
#include "resources/card_bitmaps_faces.h"
#include "resources/card_decks.h"
#include "files/settings_keys.h"
#include "shell/main_window.h"
#include "tools/cardmodule/resource_module_writer.h"

#include "card_bitmaps_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace rm = resource_module;
using namespace card_bitmaps_test;

// In the order PixelAt returns, red in the high byte. A COLORREF has red in the low byte, so
// SolidBitmap(4, 1, 0x0000FF) further down reads back as kRed.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
// Parts of the resource names, such as v_h10. The order is also that of the suit and rank numbers:
// rank 3 is the jack, 6 the ten and 7 the ace.
const wchar_t* const kSuits[] = {L"c", L"d", L"h", L"s"};
const wchar_t* const kRanks[] = {L"7", L"8", L"9", L"j", L"q", L"k", L"10", L"a"};

// Settings the builders read, restored after each test.
class CardFacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The values are taken in the order of the members of saved, so a new setting goes to the
        // same place in both lists and into TearDown.
        saved = {gApplyZoom, gZoomFactor, gCardNamesVertical, gFigureStyle, gUseCustomBack, gBackNumber, gStandardBackNumber, gBackFile};
        std::memcpy(savedFace, gFaceCorrection, sizeof savedFace);
        std::memcpy(savedBack, gBackCorrection, sizeof savedBack);
        std::memcpy(savedColours, gSuitColours, sizeof savedColours);
        gApplyZoom = false;
        gCardNamesVertical = false;
        gFigureStyle = 0;
        // At 100 the plain test colours come through unchanged, so the tests can compare exact
        // pixels.
        for (int i = 0; i < 3; ++i) gFaceCorrection[i] = gBackCorrection[i] = 100;
        for (auto& c : gSuitColours) c = 0;
    }
    // Frees the pictures, closes the decks the test opened, then puts the settings back. Tests may
    // therefore stop at a failed ASSERT without cleaning up. The metrics are read again last, with
    // no deck, since the module they came from is closed.
    void TearDown() override {
        FreeCardFaces();
        FreeCardBack();
        for (HMODULE m : opened) CloseDeckModule(m);
        gApplyZoom = saved.zoom;
        gZoomFactor = saved.factor;
        gCardNamesVertical = saved.vertical;
        gFigureStyle = saved.style;
        gUseCustomBack = saved.customBack;
        gBackNumber = saved.backNumber;
        gStandardBackNumber = saved.standardBack;
        gBackFile = saved.backFile;
        std::memcpy(gFaceCorrection, savedFace, sizeof savedFace);
        std::memcpy(gBackCorrection, savedBack, sizeof savedBack);
        std::memcpy(gSuitColours, savedColours, sizeof savedColours);
        ReadDeckMetrics(nullptr);
    }

    // A deck whose faces are plain red, with the extra resources given.
    HMODULE OpenDeck(const std::string& name, std::vector<rm::Resource> extra) {
        std::vector<rm::Resource> res;
        for (auto s : kSuits)
            for (auto r : kRanks) res.push_back(rm::BitmapResource(std::wstring(L"v_") + s + r, SolidDib(73, 99, kRed)));
        res.push_back(rm::TextResource(L"FileVersion", L"105"));
        res.insert(res.end(), extra.begin(), extra.end());
        std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
        std::string path = std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name;
        // ASSERT needs a function that returns void, so failures here are only recorded and each
        // caller asserts that the deck is not null.
        EXPECT_TRUE(rm::WriteWholeFile(path, rm::WriteModule(res)));
        HMODULE deck = OpenDeckModule(std::wstring(path.begin(), path.end()).c_str());
        EXPECT_NE(deck, nullptr);
        // Only real handles are listed, as TearDown closes each entry.
        if (deck) opened.push_back(deck);
        // Done here so that the sizes and margins are those of this deck before a test calls
        // BuildCardFaces.
        ReadDeckMetrics(deck);
        return deck;
    }

    struct {
        bool zoom; int factor; bool vertical; int style; bool customBack; int backNumber, standardBack; std::wstring backFile;
    } saved;
    int savedFace[3], savedBack[3];
    COLORREF savedColours[4];
    std::vector<HMODULE> opened;
};

// Upright faces are 73 by 99 and lying ones 99 by 73. Orientation 2 holds the same handles as
// orientation 0, and slots 8 and 9 the same as slots 2 and 3, so one bitmap may stand in several
// places of the table and must be deleted once.
TEST_F(CardFacesTest, BuiltInFacesInFourOrientationsWithSharedSlots) {
    ReadDeckMetrics(gInstance);
    BuildCardFaces(gInstance);
    EXPECT_EQ(gCardPictureSize.cx, 73);
    EXPECT_EQ(gCardPictureSize.cy, 99);
    EXPECT_EQ(gCornerIndexInset, 4);   // CardMargin 3 + PictureFrame 1
    EXPECT_EQ(gCornerMarkWidth, 11);
    EXPECT_EQ(gCornerMarkHeight, 14);
    for (int suit = 0; suit < 4; ++suit) {
        for (int slot = 0; slot < 8; ++slot) {
            ASSERT_NE(gCardFaces[0][suit][slot], nullptr);
            EXPECT_EQ(SizeOf(gCardFaces[0][suit][slot]).cx, 73);
            EXPECT_EQ(SizeOf(gCardFaces[1][suit][slot]).cx, 99);
            EXPECT_EQ(SizeOf(gCardFaces[3][suit][slot]).cy, 73);
            EXPECT_EQ(gCardFaces[2][suit][slot], gCardFaces[0][suit][slot]);
        }
        for (int o = 0; o < 4; ++o) {
            EXPECT_EQ(gCardFaces[o][suit][8], gCardFaces[o][suit][2]);
            EXPECT_EQ(gCardFaces[o][suit][9], gCardFaces[o][suit][3]);
        }
    }
    // Orientation 3 is orientation 1 turned by half.
    HBITMAP a = gCardFaces[1][2][7], b = gCardFaces[3][2][7];
    // In a picture of 99 by 73 a half turn takes (x, y) to (98 - x, 72 - y). For i = 1, (23, 18)
    // is compared with (75, 54).
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PixelAt(a, 10 + 13 * i, 7 + 11 * i), PixelAt(b, 98 - 10 - 13 * i, 72 - 7 - 11 * i));
    FreeCardFaces();
    EXPECT_EQ(gCardFaces[0][0][0], nullptr);
    // The shared entries are cleared too, so no handle to a deleted bitmap stays behind in
    // orientation 2.
    EXPECT_EQ(gCardFaces[2][0][0], nullptr);
}

// At factor 10 the lower bounds decide the size, 20 by 43. The lying faces swap the two sides, so
// their width is 43.
TEST_F(CardFacesTest, ZoomFitsTheFacesWithItsLowerBounds) {
    gApplyZoom = true;
    gZoomFactor = 10;
    BuildCardFaces(gInstance);
    EXPECT_EQ(gCardPictureSize.cx, 20);
    EXPECT_EQ(gCardPictureSize.cy, 43);
    EXPECT_EQ(SizeOf(gCardFaces[0][1][1]).cy, 43);
    EXPECT_EQ(SizeOf(gCardFaces[1][1][1]).cx, 43);
    EXPECT_EQ(gFaceNativeSize.cx, 73);   // measured before fitting
}

// Ranks are green, suits blue and the faces red, so the colour of one pixel tells which layer was
// drawn there.
TEST_F(CardFacesTest, VerticalNamesCoverTheLyingIndexWithWhiteBoxesAndUprightCorners) {
    std::vector<rm::Resource> extra;
    for (auto s : kSuits) {
        extra.push_back(rm::BitmapResource(std::wstring(L"cn_") + s, SolidDib(11, 14, kBlue)));
        for (auto r : kRanks) extra.push_back(rm::BitmapResource(std::wstring(L"cn_") + s + r, SolidDib(11, 14, kGreen)));
    }
    HMODULE deck = OpenDeck("faces_vertical.card", extra);
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(gDeckCardNameWidth, 26);   // the program's own box
    gCardNamesVertical = true;
    BuildCardFaces(deck);
    HBITMAP lying = gCardFaces[1][0][0];
    // Inner rectangle (3, 3, 96, 70): rank and suit side by side at each
    // corner over a white box of 26 x 18.
    EXPECT_EQ(PixelAt(lying, 4, 4), kGreen);
    EXPECT_EQ(PixelAt(lying, 15, 4), kBlue);
    // The box covers x 3 to 28 and y 3 to 20, while the two marks together are only 22 by 14. This
    // point lies past the marks but still inside the box, so it must be white.
    EXPECT_EQ(PixelAt(lying, 27, 19), kWhite);
    EXPECT_EQ(PixelAt(lying, 95, 69), kBlue);
    // The same check at the opposite corner, whose box covers x 70 to 95 and y 52 to 69.
    EXPECT_EQ(PixelAt(lying, 72, 54), kWhite);
    EXPECT_EQ(PixelAt(lying, 50, 36), kRed);
    EXPECT_EQ(PixelAt(gCardFaces[3][0][0], 27, 19), kWhite);
    EXPECT_EQ(PixelAt(gCardFaces[0][0][0], 4, 4), kRed);   // upright faces keep their own index
    // The setting is read when the faces are built, so they are freed and built again. The point
    // that was white in the box now shows the face.
    FreeCardFaces();
    gCardNamesVertical = false;
    BuildCardFaces(deck);
    EXPECT_EQ(PixelAt(gCardFaces[1][0][0], 27, 19), kRed);
}

TEST_F(CardFacesTest, CornerCharactersAreDrawnThroughTheirMasks) {
    std::vector<rm::Resource> extra = {rm::IntResource(L"CharNumber", 1)};
    // Masks: the left half of each character opaque; suit masks wholly opaque.
    auto halfMask = MakeDib(11, 14, 4, {0x000000, 0xFFFFFF}, [](int x, int) { return x < 5 ? 1u : 0u; });
    for (const wchar_t* code : {L"7", L"8", L"9", L"10", L"1", L"R", L"D", L"V"})
        extra.push_back(rm::BitmapResource(std::wstring(L"mchar_") + code, halfMask));
    for (auto s : kSuits) {
        extra.push_back(rm::BitmapResource(std::wstring(L"cn_") + s, SolidDib(11, 14, kBlue)));
        extra.push_back(rm::BitmapResource(std::wstring(L"mcn_") + s, SolidDib(11, 14, kWhite)));
        for (const wchar_t* code : {L"7", L"8", L"9", L"10", L"1", L"R", L"D", L"V"})
            extra.push_back(rm::BitmapResource(std::wstring(L"char_") + s + code, SolidDib(11, 14, kGreen)));
    }
    HMODULE deck = OpenDeck("faces_characters.card", extra);
    ASSERT_NE(deck, nullptr);
    BuildCardFaces(deck);
    HBITMAP upright = gCardFaces[0][2][3];
    // Inner rectangle (3, 3, 70, 96): rank above suit at the top corners.
    EXPECT_EQ(PixelAt(upright, 4, 4), kGreen);
    EXPECT_EQ(PixelAt(upright, 12, 4), kRed);   // the mask's black half shows the face
    // The rank takes y 3 to 16 and the suit the 14 rows below it, 17 to 30.
    EXPECT_EQ(PixelAt(upright, 5, 20), kBlue);
    EXPECT_EQ(PixelAt(upright, 60, 4), kGreen);
    // The right-hand box begins at 70 - 11 = 59. So x = 60 is column 1, opaque, and x = 65 is
    // column 6, clear.
    EXPECT_EQ(PixelAt(upright, 65, 4), kRed);
    EXPECT_EQ(PixelAt(upright, 36, 50), kRed);
    // Bottom corners: the suit above the rank, both turned by half.
    EXPECT_EQ(PixelAt(upright, 5, 70), kBlue);
    EXPECT_EQ(PixelAt(upright, 68, 94), kGreen);
    // Turned by half, the opaque columns lie on the right of the mark: in the box from 59 to 69, x
    // = 68 is drawn and x = 60 shows the face. The rank fills y 82 to 95, under the suit.
    EXPECT_EQ(PixelAt(upright, 60, 94), kRed);
    // Lying faces get their corners too, with the masks turned like the pictures.
    EXPECT_EQ(PixelAt(gCardFaces[1][2][3], 4, 9), kGreen);
    // The quarter turn brings the left half of the mask to the bottom. In a mark starting at y =
    // 3, rows 6 to 10 are opaque, so y = 9 is drawn and y = 4 is not.
    EXPECT_EQ(PixelAt(gCardFaces[1][2][3], 4, 4), kRed);
}

// Colour number 0 gives each suit its own letter. In the cases here, 1 and 2 take clubs from the
// spade pictures, and 2 takes diamonds from the hearts. The style picks the letter: the ace is 1
// in style 0 and A in style 2. Mask names carry no suit, so one mask serves all four.
TEST(CardFacesNames, CornerCharacterNamesFollowColourNumberAndLetterStyle) {
    struct Case { int suit, rank, colorNumber, style; const wchar_t* name; const wchar_t* mask; };
    const Case cases[] = {
        {2, 3, 0, 0, L"char_hV", L"mchar_V"}, {0, 6, 1, 0, L"char_s10", L"mchar_10"}, {0, 7, 2, 2, L"char_sA", L"mchar_A"},
        {1, 5, 2, 4, L"char_hK", L"mchar_K"}, {1, 4, 0, 3, L"char_dD", L"mchar_D"},   {3, 3, 0, 3, L"char_sF", L"mchar_F"},
        {0, 7, 0, 0, L"char_c1", L"mchar_1"}};
    for (const Case& c : cases) {
        wchar_t name[16], mask[16];
        BuildCornerCharacterName(c.suit, c.rank, name, 16, 1, c.colorNumber, c.style);
        GetCornerCharacterMaskName(c.rank, mask, 16, c.style);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(mask, c.mask);
    }
    // Room for three characters and the closing zero, so char_c10 ends after cha.
    wchar_t small[4];
    BuildCornerCharacterName(0, 6, small, 4, 1, 0, 0);
    EXPECT_STREQ(small, L"cha");   // cut to its buffer
}

TEST(CardFacesNames, CornerBoxesAndMaskedPictures) {
    RECT r{3, 3, 70, 96};
    // Corners run top left, top right, bottom left, bottom right. The far ones are measured back
    // from the edges: 70 - 11 = 59 and 96 - 28 = 68.
    const RECT expected[4] = {{3, 3, 14, 31}, {59, 3, 70, 31}, {3, 68, 14, 96}, {59, 68, 70, 96}};
    for (int corner = 0; corner < 4; ++corner) {
        RECT box = CornerBox(r, corner, 11, 28);
        EXPECT_EQ(box.left, expected[corner].left);
        EXPECT_EQ(box.top, expected[corner].top);
        EXPECT_EQ(box.right, expected[corner].right);
        EXPECT_EQ(box.bottom, expected[corner].bottom);
    }
    HBITMAP face = SolidBitmap(4, 1, 0x0000FF);
    HBITMAP picture = SolidBitmap(4, 1, 0x00FF00);
    // Odd columns are white, so column 0 must keep the face and column 1 take the picture.
    auto maskDib = MakeDib(4, 1, 4, {0x000000, 0xFFFFFF}, [](int x, int) { return x % 2 ? 1u : 0u; });
    HBITMAP mask = CreateBitmapFromPackedDib(maskDib.data(), maskDib.size());
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, face);
    DrawMaskedPicture(dc, 0, 0, picture, mask, 4, 1);
    SelectObject(dc, old);
    EXPECT_EQ(PixelAt(face, 0, 0), kRed);
    EXPECT_EQ(PixelAt(face, 1, 0), kGreen);
    // The same face is drawn on again: column 0, still red after the masked pass, turns green only
    // if the whole picture is copied.
    old = SelectObject(dc, face);
    DrawMaskedPicture(dc, 0, 0, picture, nullptr, 4, 1);   // no mask: opaque
    SelectObject(dc, old);
    EXPECT_EQ(PixelAt(face, 0, 0), kGreen);
    DeleteDC(dc);
    for (HBITMAP b : {face, picture, mask}) DeleteObject(b);
}

// Back n is 10 + n pixels wide, so the width of the loaded bitmap tells which number was chosen.
// Asking for 9 in a deck with backs 1 to 5 gives 5, 15 pixels wide, and that width becomes the
// height of the turned copy.
TEST_F(CardFacesTest, BacksStepDownToANumberTheDeckHas) {
    std::vector<rm::Resource> extra;
    for (int n = 1; n <= 5; ++n) extra.push_back(rm::BitmapResource(L"v_b" + std::to_wstring(n), SolidDib(10 + n, 8, kBlue)));
    HMODULE deck = OpenDeck("faces_backs.card", extra);
    ASSERT_NE(deck, nullptr);
    gUseCustomBack = true;
    gBackNumber = 9;
    EXPECT_EQ(FindBackNumber(deck), 5);
    LoadCardBack(deck);
    EXPECT_EQ(SizeOf(gCardBackBitmaps[0]).cx, 15);
    EXPECT_EQ(SizeOf(gCardBackBitmaps[1]).cy, 15);
    EXPECT_EQ(gCurrentCardBack[0], gCardBackBitmaps[0]);
    FreeCardBack();
    // Number 0 is not stepped down to a back of the deck: it stays 0, and the 24 pixel width shows
    // that the picture came from the program.
    gBackNumber = 0;
    EXPECT_EQ(FindBackNumber(deck), 0);
    LoadCardBack(deck);   // the program's back 1
    EXPECT_EQ(SizeOf(gCardBackBitmaps[0]).cx, 24);
    FreeCardBack();
    // With the custom back off, the number is taken from gStandardBackNumber, and gBackNumber,
    // still 0, no longer counts.
    gUseCustomBack = false;
    gStandardBackNumber = 9;
    EXPECT_EQ(FindBackNumber(gInstance), 9);
    LoadCardBack(gInstance);
    EXPECT_EQ(SizeOf(gCardBackBitmaps[0]).cx, 16);
    EXPECT_EQ(SizeOf(gCardBackBitmaps[0]).cy, 15);
}

// With a file name set, the back comes from the file although the program's own module is passed
// in. The second picture is the turned one, so the 6 by 4 image is 4 wide there.
TEST_F(CardFacesTest, ABmpBackIsReadWithTheBackCorrection) {
    auto dib = MakeDib(6, 4, 24, {}, [](int, int) { return 0x204060u; });
    std::string path = std::string(QUORVIN_TEST_OUTPUT_DIR) + "/faces_back.bmp";
    std::vector<std::uint8_t> file(14, 0);
    file[0] = 'B';
    file[1] = 'M';
    // The offset of the pixels in the file: 14 bytes of file header and 40 of bitmap header, with
    // no palette at 24 bits.
    file[10] = 54;
    file.insert(file.end(), dib.begin(), dib.end());
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    ASSERT_TRUE(rm::WriteWholeFile(path, file));
    gUseCustomBack = true;
    gBackFile = std::wstring(path.begin(), path.end());
    // Only the second of the three values is raised, and that is enough to turn the dark blue of
    // the file white.
    gBackCorrection[1] = 200;
    LoadCardBack(gInstance);
    ASSERT_NE(gCardBackBitmaps[0], nullptr);
    EXPECT_EQ(PixelAt(gCardBackBitmaps[0], 1, 1), kWhite);
    EXPECT_EQ(SizeOf(gCardBackBitmaps[1]).cx, 4);
}

}  // namespace
