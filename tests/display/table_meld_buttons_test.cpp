// The meld buttons in the bidding box's place at the first trick, by click
// and key, and the melds drawn in the players' bid labels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "display/hand_layout_variants.h"
#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "engine/meld_buttons.h"
#include "engine/meld_labels.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "resources/short_texts.h"
#include "table_scene_support.h"

namespace {

class MeldButtonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = table_scene::OpenTable(1024, 768);
        table_scene::SetMoment(table_scene::kTrick, kClassique);
        gRuleMeldsAllowed.current = 1;
        gCurrentPlayer = kSouth;
        ResetMeldButtons();
        ClearMeldRecords();
        RelayoutMainWindow();
        table_scene::PaintDirect(window_.hwnd);
    }
    void TearDown() override
    {
        ResetMeldButtons();
        ClearMeldRecords();
        table_scene::CloseTable(window_);
    }
    POINT CentreOf(int k) const
    {
        const MeldButton& b = gMeldButtons[k];
        return POINT{gBiddingBox.x + gBiddingBox.shiftX + b.x + b.width / 2, gBiddingBox.y + b.y + b.height / 2};
    }
    table_scene::Window window_;
};

TEST_F(MeldButtonsTest, ButtonsLieInRowsInsideTheBox)
{
    ASSERT_TRUE(AreMeldButtonsActive());
    // Each double sits beside its single; each single starts a lower row.
    EXPECT_EQ(gMeldButtons[kMeldTierceDouble].y, gMeldButtons[kMeldTierce].y);
    EXPECT_GT(gMeldButtons[kMeldTierceDouble].x, gMeldButtons[kMeldTierce].x);
    EXPECT_GT(gMeldButtons[kMeldCinquante].y, gMeldButtons[kMeldTierce].y);
    EXPECT_GT(gMeldButtons[kMeldCent].y, gMeldButtons[kMeldCinquante].y);
    EXPECT_GT(gMeldButtons[kMeldCarre].y, gMeldButtons[kMeldCent].y);
    for (int k = 0; k < kMeldButtonCount; ++k) {
        const MeldButton& b = gMeldButtons[k];
        EXPECT_GT(b.width, 0);
        EXPECT_LE(b.x + b.width, gBiddingBox.width) << k;
        EXPECT_TRUE(IsClickInMeldBox(CentreOf(k))) << k;
        EXPECT_EQ(HitTestMeldButton(CentreOf(k)), k);
    }
}

TEST_F(MeldButtonsTest, ClicksPressDoublesWithTheirSinglesAndReleaseBoth)
{
    ASSERT_TRUE(OnMeldButtonClick(CentreOf(kMeldCinquanteDouble)));
    EXPECT_TRUE(gMeldButtons[kMeldCinquante].pressed && gMeldButtons[kMeldCinquanteDouble].pressed);
    ASSERT_TRUE(OnMeldButtonClick(CentreOf(kMeldCinquante)));
    EXPECT_FALSE(gMeldButtons[kMeldCinquante].pressed || gMeldButtons[kMeldCinquanteDouble].pressed);
    // Outside the buttons nothing changes.
    EXPECT_FALSE(OnMeldButtonClick(POINT{gBiddingBox.x + gBiddingBox.shiftX + 1, gBiddingBox.y + 1}));
}

TEST_F(MeldButtonsTest, KeysCycleSingleThenDoubleThenNone)
{
    OnMeldKey(2);
    EXPECT_TRUE(gMeldButtons[kMeldCinquante].pressed && !gMeldButtons[kMeldCinquanteDouble].pressed);
    OnMeldKey(2);
    EXPECT_TRUE(gMeldButtons[kMeldCinquante].pressed && gMeldButtons[kMeldCinquanteDouble].pressed);
    OnMeldKey(2);
    EXPECT_FALSE(gMeldButtons[kMeldCinquante].pressed || gMeldButtons[kMeldCinquanteDouble].pressed);
    OnMeldKey(3);
    OnMeldKey(4);
    EXPECT_TRUE(gMeldButtons[kMeldCent].pressed && gMeldButtons[kMeldCarre].pressed);
    OnMeldKey(0);
    for (const MeldButton& b : gMeldButtons) EXPECT_FALSE(b.pressed);
    // After the first trick the keys do nothing.
    gPlayPosition = 5;
    OnMeldKey(1);
    EXPECT_FALSE(gMeldButtons[kMeldTierce].pressed);
}

// Whether any pixel of the player's bid label differs from the table around it.
bool LabelHasDrawing(HWND hwnd, int player)
{
    HDC dc = GetDC(hwnd);
    const int x0 = gSeatBidLabelPositions.x[player], y0 = gSeatBidLabelPositions.y[player];
    bool drawn = false;
    for (int y = y0; y < y0 + gBidLabelSize.height && !drawn; ++y)
        for (int x = x0; x < x0 + gBidLabelSize.width && !drawn; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            drawn = c == RGB(255, 255, 255) || c == RGB(0xC0, 0xC0, 0xC0) || c == RGB(0, 0, 0);
        }
    ReleaseDC(hwnd, dc);
    return drawn;
}

TEST_F(MeldButtonsTest, LabelsShowDeclaredMeldsAndHideWithheldOnes)
{
    // West led the first trick: position 0 is West, 1 South.
    gMeldRecords[0][0] = {kWest, kMeldTierce, 5, kHearts};
    gMeldRecords[1][0] = {kSouth, kMeldCarre, 7, kClubs};
    ResolveMelds();
    HDC dc = GetDC(window_.hwnd);
    EraseMeldLabels(dc);
    DrawMeldLabels(dc);
    ReleaseDC(window_.hwnd, dc);
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    HeadlessWritePng(window_.hwnd, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/meld_labels_first_trick.png");
    ASSERT_LT(gMeldPositionsKnown, 6);
    EXPECT_TRUE(LabelHasDrawing(window_.hwnd, kSouth));
    EXPECT_FALSE(LabelHasDrawing(window_.hwnd, kNorth));   // not yet known
    // A withheld meld of a hidden hand shows nothing.
    if (gMeldStatus[0][0].withheld && !IsHandShown(kWest)) {
        EXPECT_FALSE(LabelHasDrawing(window_.hwnd, kWest));
    }
}

// With the automatic meld selections protected for an accessibility user, a
// click over the box does not change them and goes on to the game; the keys
// are deliberate and still work.
TEST_F(MeldButtonsTest, ProtectedSelectionsLetClicksThroughButNotKeys)
{
    const bool savedOn = gAccessibilitySelection, savedProtect = gProtectAutoMeldSelection;
    gAccessibilitySelection = gProtectAutoMeldSelection = true;
    EXPECT_FALSE(IsClickInMeldBox(CentreOf(kMeldTierce)));
    EXPECT_FALSE(OnMeldButtonClick(CentreOf(kMeldTierce)));
    EXPECT_FALSE(gMeldButtons[kMeldTierce].pressed);
    OnMeldKey(1);
    EXPECT_TRUE(gMeldButtons[kMeldTierce].pressed);
    gProtectAutoMeldSelection = false;
    EXPECT_TRUE(IsClickInMeldBox(CentreOf(kMeldTierce)));
    EXPECT_TRUE(OnMeldButtonClick(CentreOf(kMeldTierce)));
    EXPECT_FALSE(gMeldButtons[kMeldTierce].pressed);
    gAccessibilitySelection = savedOn;
    gProtectAutoMeldSelection = savedProtect;
}

// The computer's own choice in review: a double frame in the selection colour
// while the button is not pressed.
TEST_F(MeldButtonsTest, AProposedButtonIsFramedTwiceUntilPressed)
{
    gMeldButtons[kMeldCent].proposed = 1;
    RedrawMeldBox();
    const MeldButton& b = gMeldButtons[kMeldCent];
    const int x = gBiddingBox.x + gBiddingBox.shiftX + b.x, y = gBiddingBox.y + b.y;
    EXPECT_EQ(HeadlessPixel(window_.hwnd, x, y), gSelectionColour);
    EXPECT_EQ(HeadlessPixel(window_.hwnd, x + 1, y + 1), gSelectionColour);
    EXPECT_NE(HeadlessPixel(window_.hwnd, x + 2, y + 2), gSelectionColour);
    const MeldButton& other = gMeldButtons[kMeldTierce];
    EXPECT_NE(HeadlessPixel(window_.hwnd, gBiddingBox.x + gBiddingBox.shiftX + other.x, gBiddingBox.y + other.y),
              gSelectionColour);
    SetMeldButton(kMeldCent, 1);
    RedrawMeldBox();
    EXPECT_NE(HeadlessPixel(window_.hwnd, x + 1, y + 1), gSelectionColour);
}

// Bid-label scenes: the records and states of each position set by hand, as
// the comparison would leave them.
class MeldLabelsTest : public MeldButtonsTest {
protected:
    // West led: positions 0 West, 1 South, 2 East, 3 North.
    static constexpr int kPlayerOfPosition[4] = {kWest, kSouth, kEast, kNorth};
    static void Declare(int position, int record, int type, int top, int suit)
    {
        gMeldRecords[position][record] = {kPlayerOfPosition[position], type, top, suit};
    }
    void Paint(int known)
    {
        for (int p = 0; p < 4; ++p) gMeldRecords[p][0].player = kPlayerOfPosition[p];
        gMeldPositionsKnown = known;
        HDC dc = GetDC(window_.hwnd);
        EraseMeldLabels(dc);
        DrawMeldLabels(dc);
        ReleaseDC(window_.hwnd, dc);
    }
    // South's declared carré shown in his label at the second trick.
    void ShowSouthCarreAtSecondTrick()
    {
        Declare(1, 0, kMeldCarre, 7, 0);
        gMeldStatus[1][0].toReveal = gMeldStatus[1][0].counts = 1;
        gMeldPositionsKnown = 7;
        HDC dc = GetDC(window_.hwnd);
        EraseMeldLabels(dc);
        DrawMeldLabels(dc);
        ReleaseDC(window_.hwnd, dc);
        ASSERT_EQ(Pixel(kSouth, 1, 1), RGB(255, 255, 255));
    }
    COLORREF Pixel(int player, int x, int y) const
    {
        return HeadlessPixel(window_.hwnd, gSeatBidLabelPositions.x[player] + x, gSeatBidLabelPositions.y[player] + y);
    }
    // The rows of the player's label holding a pixel of the colour.
    std::vector<int> RowsWith(int player, COLORREF colour) const
    {
        std::vector<int> rows;
        for (int y = 0; y < gBidLabelSize.height; ++y)
            for (int x = 0; x < gBidLabelSize.width; ++x)
                if (Pixel(player, x, y) == colour) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    }
    // How far the background of a type line reaches along its top row (the
    // text ends in a blank, so its last pixels are background).
    int LineWidth(int player, int line, COLORREF background) const
    {
        const int y = line * gBidLabelSize.lineHeight;
        for (int x = gBidLabelSize.width - 1; x >= 0; --x)
            if (Pixel(player, x, y) == background) return x + 1;
        return 0;
    }
    static int TextWidth(const wchar_t* text)
    {
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, gTableFonts[gTableSizeClass][0]);
        SIZE size{};
        GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        return std::min(static_cast<int>(size.cx), static_cast<int>(gBidLabelSize.width));
    }
};

constexpr COLORREF kWhite = RGB(255, 255, 255), kLightGrey = RGB(0xC0, 0xC0, 0xC0);

// Two records of one type show as two lines of its name; a carré beside a
// double tierce shows the carré and " Tierce x 2 ".
TEST_F(MeldLabelsTest, TypeLinesNameTheSingleTypeAndTheDouble)
{
    Declare(1, 0, kMeldTierce, 5, kHearts);
    Declare(1, 1, kMeldTierceDouble, 7, kClubs);
    Paint(2);
    const std::wstring tierce = std::wstring(L" ") + gMeldTypeNames[kMeldTierce] + L" ";
    EXPECT_EQ(LineWidth(kSouth, 0, kWhite), TextWidth(tierce.c_str()));
    EXPECT_EQ(LineWidth(kSouth, 1, kWhite), TextWidth(tierce.c_str()));

    Declare(1, 0, kMeldCarre, 7, 0);
    Declare(1, 1, kMeldTierce, 5, kHearts);
    Declare(1, 2, kMeldTierceDouble, 7, kClubs);
    Paint(2);
    const std::wstring carre = std::wstring(L" ") + gMeldTypeNames[kMeldCarre] + L" ";
    const std::wstring doubled = std::wstring(L" ") + gMeldTypeNames[kMeldTierce] + L" x 2 ";
    EXPECT_EQ(LineWidth(kSouth, 0, kWhite), TextWidth(carre.c_str()));
    EXPECT_EQ(LineWidth(kSouth, 1, kWhite), TextWidth(doubled.c_str()));
    EXPECT_EQ(LineWidth(kSouth, 2, kWhite), 0);
}

// North's lines, and East's while the side hands stand in columns, grow from
// the bottom of the label towards the hand; South's go down from the top.
TEST_F(MeldLabelsTest, LinesGrowFromTheSideOfTheLabelNearTheHand)
{
    const bool savedShown = gAllHandsVisible;
    gAllHandsVisible = 1;
    for (int p = 0; p < 4; ++p) Declare(p, 0, kMeldCinquante, 6, kSpades);
    const int line = gBidLabelSize.lineHeight, height = gBidLabelSize.height;
    ASSERT_GE(height, 2 * line);
    for (int alternate : {0, 1}) {
        gAlternateHandLayout = static_cast<std::uint8_t>(alternate);
        Paint(4);
        for (int player : {kSouth, kEast, kNorth, kWest}) {
            const std::vector<int> rows = RowsWith(player, kWhite);
            ASSERT_FALSE(rows.empty()) << player;
            const bool upwards = player == kNorth || (player == kEast && !alternate);
            if (upwards) EXPECT_GE(rows.front(), height - line) << player << " alternate " << alternate;
            else EXPECT_LT(rows.back(), line) << player << " alternate " << alternate;
        }
    }
    gAlternateHandLayout = 0;
    gAllHandsVisible = savedShown;
}

// An opponent's withheld meld stays hidden unless all hands are shown; then it
// shows without a background, in light grey.
TEST_F(MeldLabelsTest, AWithheldMeldShowsOnlyWithTheHands)
{
    const bool savedShown = gAllHandsVisible;
    Declare(0, 0, kMeldTierce, 4, kDiamonds);
    gMeldStatus[0][0].withheld = 1;
    gAllHandsVisible = 0;
    Paint(2);
    EXPECT_TRUE(RowsWith(kWest, kWhite).empty());
    EXPECT_TRUE(RowsWith(kWest, kLightGrey).empty());
    gAllHandsVisible = 1;
    Paint(2);
    EXPECT_TRUE(RowsWith(kWest, kWhite).empty());
    EXPECT_FALSE(RowsWith(kWest, kLightGrey).empty());
    gAllHandsVisible = savedShown;
}

// At the second trick the revealed melds show as card boxes: white where the
// meld counts, light grey where it does not; the carré on the first row, the
// sequences on the second.
TEST_F(MeldLabelsTest, RevealedMeldsShowTheirCardsAtTheSecondTrick)
{
    Declare(1, 0, kMeldCarre, 7, 0);
    Declare(1, 1, kMeldTierce, 5, kHearts);
    gMeldStatus[1][0].toReveal = gMeldStatus[1][0].counts = 1;
    gMeldStatus[1][1].toReveal = 1;
    Paint(7);
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    HeadlessWritePng(window_.hwnd, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/meld_labels_second_trick.png");
    const MeldCardMetrics& m = gBidLabelMetrics;
    ASSERT_GT(m.width, 2);
    auto boxColour = [&](int row, int i) { return Pixel(kSouth, i * (m.width + 1) + 1, row * (m.height + 1) + 1); };
    for (int i = 0; i < 4; ++i) EXPECT_EQ(boxColour(0, i), kWhite) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(boxColour(1, i), kLightGrey) << i;
    EXPECT_NE(boxColour(1, 3), kLightGrey);
    EXPECT_NE(boxColour(0, 4), kWhite);
    EXPECT_EQ(Pixel(kSouth, 0, 0), RGB(0, 0, 0));   // framed in black
}

// From the third trick on the labels are empty: the second trick's cards do
// not stay on the table.
TEST_F(MeldLabelsTest, RevealedCardsAreWipedAfterTheSecondTrick)
{
    ShowSouthCarreAtSecondTrick();
    const MeldCardMetrics& m = gBidLabelMetrics;
    gMeldPositionsKnown = 10;
    HDC dc = GetDC(window_.hwnd);
    DrawMeldLabels(dc);
    ReleaseDC(window_.hwnd, dc);
    for (int i = 0; i < 4; ++i) EXPECT_NE(Pixel(kSouth, i * (m.width + 1) + 1, 1), kWhite) << i;
    EXPECT_NE(Pixel(kSouth, 0, 0), RGB(0, 0, 0));
}

// The first drawing of the third trick may be a repaint clipped to another
// part of the window (a tooltip going away): the next drawing still wipes
// the second trick's cards.
TEST_F(MeldLabelsTest, RevealedCardsAreWipedAfterAClippedRepaint)
{
    ShowSouthCarreAtSecondTrick();
    gMeldPositionsKnown = 10;
    HDC dc = GetDC(window_.hwnd);
    IntersectClipRect(dc, 0, 0, 2, 2);
    DrawMeldLabels(dc);
    ReleaseDC(window_.hwnd, dc);
    ASSERT_EQ(Pixel(kSouth, 1, 1), kWhite);   // the clipped repaint left them
    dc = GetDC(window_.hwnd);
    DrawMeldLabels(dc);
    ReleaseDC(window_.hwnd, dc);
    EXPECT_NE(Pixel(kSouth, 1, 1), kWhite);
    EXPECT_NE(Pixel(kSouth, 0, 0), RGB(0, 0, 0));
}

}  // namespace
