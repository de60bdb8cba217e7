// The meld buttons in the bidding box's place at the first trick, by click
// and key, and the melds drawn in the players' bid labels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "engine/meld_buttons.h"
#include "engine/meld_labels.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"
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
    if (gMeldStatus[0][0].withheld && !IsHandShown(kWest)) EXPECT_FALSE(LabelHasDrawing(window_.hwnd, kWest));
}

}  // namespace
