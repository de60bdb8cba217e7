// Loading everything the table needs from the deck in force: the built-in
// deck, the supplied automatic decks, and a chosen deck file that is gone.
#include "resources/card_deck_graphics.h"
#include "resources/card_bitmaps_faces.h"
#include "resources/card_decks.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "resources/text_lookup.h"

#include "deck_art_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A null or invalid handle gives 0 by 0, so a picture that failed to load shows up as a wrong size
// in the checks below.
SIZE SizeOf(HBITMAP bitmap) {
    BITMAP bm{};
    if (!bitmap || GetObjectW(bitmap, sizeof bm, &bm) == 0) return {0, 0};
    return {bm.bmWidth, bm.bmHeight};
}

std::wstring SuppliedDeck(int number) {
    std::string path = std::string(QUORVIN_CARD_DECKS_DIR) + "/CartesVelmor32_" + std::to_string(number) + ".card";
    // Each byte becomes one wide character, which holds for ASCII paths.
    return std::wstring(path.begin(), path.end());
}

class DeckGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The values must stand in the order of the fields of the struct below, because they are
        // assigned by position.
        saved = {gCardFaceSource, gAutoDeckNumber, gCardFaceFile, gAutoDeckPathSmall, gAutoDeckPathLarge, gUseCustomBack,
                 gStandardBackNumber, gApplyZoom};
        // Without a language file the names come from the program's own texts, which the checks on
        // "V" and "Cœur" rely on.
        FreeLanguageFile();
        gUseCustomBack = false;
        gStandardBackNumber = 1;
        gApplyZoom = false;
    }
    void TearDown() override {
        // The bitmaps go first, while the settings they were loaded under are still in force.
        FreeDeckGraphics();
        gCardFaceSource = saved.source;
        gAutoDeckNumber = saved.autoNumber;
        gCardFaceFile = saved.file;
        gAutoDeckPathSmall = saved.small;
        gAutoDeckPathLarge = saved.large;
        gUseCustomBack = saved.customBack;
        gStandardBackNumber = saved.standardBack;
        gApplyZoom = saved.zoom;
        // Loading a deck file can change the global metrics, so the built-in deck's values are
        // read back for the next test.
        ReadDeckMetrics(nullptr);
    }
    struct {
        int source, autoNumber;
        std::wstring file, small, large;
        bool customBack;
        int standardBack;
        bool zoom;
    } saved;
};

TEST_F(DeckGraphicsTest, BuiltInDeckGivesFacesBackSymbolsWorkBitmapsAndNames) {
    gCardFaceSource = 0;
    LoadDeckGraphics();
    EXPECT_EQ(SizeOf(gCardFaces[0][0][0]).cx, 73);
    // The first index chooses upright (0) or lying (1), so the 73 by 99 card is 99 wide here.
    EXPECT_EQ(SizeOf(gCardFaces[1][3][7]).cx, 99);
    EXPECT_EQ(SizeOf(gCardBackBitmaps[0]).cx, 24);
    EXPECT_EQ(SizeOf(gCardBackBitmaps[1]).cy, 24);
    // The fourth size is 25 by 24, not square, so width and height are compared separately.
    const SIZE symbolSizes[5] = {{15, 15}, {19, 19}, {21, 21}, {25, 24}, {29, 29}};
    for (int z = 0; z < 5; ++z)
        for (int suit = 0; suit < 4; ++suit) {
            EXPECT_EQ(SizeOf(gSuitImages[z][suit]).cx, symbolSizes[z].cx) << z;
            EXPECT_EQ(SizeOf(gSuitImages[z][suit]).cy, symbolSizes[z].cy) << z;
            EXPECT_EQ(SizeOf(gSuitMasks[z][suit]).cx, symbolSizes[z].cx) << z;
        }
    EXPECT_EQ(SizeOf(gCardFrameMasks[0]).cx, 73);
    EXPECT_EQ(SizeOf(gCardFrameImages[1]).cx, 99);
    EXPECT_EQ(SizeOf(gCardBackImages[0]).cy, 99);
    EXPECT_EQ(SizeOf(gCardBackImages[3]).cy, 73);
    EXPECT_EQ(gCardBackImages[2], nullptr);
    // Short and long names are numbered differently: the jack is 9 here but 3 among the long
    // names, where the ace is 7.
    EXPECT_STREQ(gShortCardNames[9], L"V");
    EXPECT_STREQ(gShortCardNames[8], L"9");
    EXPECT_STREQ(gLongCardNames[7], L"As");
    EXPECT_STREQ(gSuitNamesSingular[2], L"Cœur");
    EXPECT_STREQ(gSuitNamesPluralBare[0], L"");
    EXPECT_STREQ(gOwnSuitNamesPlural[1], L"Carreaux");
    EXPECT_EQ(gDeckCardNameWidth, 26);
    FreeDeckGraphics();
    // TearDown frees the graphics a second time, so the handles have to be null after the first.
    EXPECT_EQ(gCardFaces[0][0][0], nullptr);
    EXPECT_EQ(gSuitImages[0][0], nullptr);
    EXPECT_EQ(gCardFrameMasks[0], nullptr);
    EXPECT_EQ(gCardBackBitmaps[0], nullptr);
}

TEST_F(DeckGraphicsTest, AutomaticDecksFollowTheirNumber) {
    gCardFaceSource = 1;
    gAutoDeckPathSmall = SuppliedDeck(73);
    gAutoDeckPathLarge = SuppliedDeck(93);
    gAutoDeckNumber = 0;
    LoadDeckGraphics();
    const SIZE small = SizeOf(gCardFaces[0][3][3]);
    // A deck that cannot be opened turns the source to 0, so a source still at 1 shows that the
    // sizes come from the supplied file.
    EXPECT_EQ(gCardFaceSource, 1);
    // The small deck's bitmaps are released before the next load overwrites their handles.
    FreeDeckGraphics();
    gAutoDeckNumber = 1;
    LoadDeckGraphics();
    const SIZE large = SizeOf(gCardFaces[0][3][3]);
    EXPECT_EQ(gCardFaceSource, 1);
    EXPECT_GT(large.cx, small.cx);
    EXPECT_GT(large.cy, small.cy);
    // A lying card is as wide as the upright card is high.
    EXPECT_EQ(SizeOf(gCardFaces[1][0][7]).cx, large.cy);
}

TEST_F(DeckGraphicsTest, AFaceFileThatIsGoneFallsBackToTheBuiltInDeckAndSaysSo) {
    gCardFaceSource = 2;
    gCardFaceFile = SuppliedDeck(93) + L".gone";
    LoadDeckGraphics();
    // The fallback changes the setting itself, so later loads also take the built-in deck.
    EXPECT_EQ(gCardFaceSource, 0);
    EXPECT_EQ(SizeOf(gCardFaces[0][0][0]).cx, 73);
    EXPECT_STREQ(gLongCardNames[3], L"Valet");
}

TEST_F(DeckGraphicsTest, ReloadDoesNothingForTheBuiltInDeck) {
    gCardFaceSource = 0;
    LoadDeckGraphics();
    HBITMAP before = gCardFaces[0][0][0];
    ReloadDeckGraphics();
    // The same handle means that nothing was freed and loaded again.
    EXPECT_EQ(gCardFaces[0][0][0], before);
    gCardFaceSource = 1;
    gAutoDeckPathSmall = SuppliedDeck(73);
    gAutoDeckNumber = 0;
    // No free comes before this call although the built-in bitmaps are still loaded: a reload has
    // to replace them under the new source by itself.
    ReloadDeckGraphics();
    EXPECT_NE(gCardFaces[0][0][0], nullptr);
    EXPECT_EQ(gCardFaceSource, 1);
}

}  // namespace
