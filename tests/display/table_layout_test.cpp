// The table layout over client sizes, size classes, writing directions,
// colour modes and hand layouts: the numbers the layout fixes, and the
// invariants every layout keeps (inside the client area, nothing of zero
// size, hands, trick square and side panel apart).
#include "display/hand_layout_variants.h"
#include "display/main_window_placement.h"
#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "resources/card_bitmaps_faces.h"
#include "resources/text_lookup.h"
#include "shell/gdi_resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Position and size rather than two corners: the right edge is x + w and is the first column
// outside the box. Overlap and the edge checks of the grid test count this way.
struct Box {
    int x, y, w, h;
};

// The comparisons are strict, so boxes that only share an edge do not overlap. With a = {0, 0, 10,
// 10} and b = {10, 0, 5, 5}, the test b.x < a.x + a.w reads 10 < 10 and fails. Areas laid edge to
// edge therefore pass the invariants.
bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Reads the globals at the moment of the call, so it describes the last Layout. A test that
// compares two layouts must copy the areas before the second one.
Box HandBox(int seat) {
    return {gHandAreas.x[seat], gHandAreas.y[seat], gHandAreas.widths[seat], gHandAreas.heights[seat]};
}

// Each test starts from the same settings: everything optional off, left to right, automatic table
// size and a 71 x 96 card picture. The layout code works on globals, so the fixture saves the
// settings it changes and puts them back for whatever test runs next in the process.
class TableLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessInstall();
        // The fonts outlive a test, so only the first test that finds none creates them. The
        // headless backend is installed before this, as the creation goes through it.
        if (!gTableFonts[0][0]) CreateGdiResources();   // the texts are measured in the table fonts
        // The list fills the struct by position, so it must keep the order of the fields declared
        // at the end of the class. Most of them are bool, and two exchanged entries would compile
        // and restore the wrong settings.
        saved = {gSideHandsHorizontal, gEnlargeSouthHand, gEnlargeBidBox, gScorePanelOnLeft, gTabletMode,
                 gTableSizeSetting, gRightToLeft, gCardPictureSize};
        gSideHandsHorizontal = gEnlargeSouthHand = gEnlargeBidBox = gScorePanelOnLeft = gTabletMode = false;
        gTableSizeSetting = 0;
        gRightToLeft = 0;
        gCardPictureSize = {71, 96};
        gScreenAspectClass = 2;
        // With no toolbar band the table height is simply the client height less the status bar,
        // which the test of the main areas relies on.
        gToolbarBandHeight = 0;
    }
    void TearDown() override {
        gSideHandsHorizontal = saved.sideHands;
        gEnlargeSouthHand = saved.enlargeSouth;
        gEnlargeBidBox = saved.enlargeBox;
        gScorePanelOnLeft = saved.panelLeft;
        gTabletMode = saved.tablet;
        gTableSizeSetting = saved.sizeSetting;
        gRightToLeft = saved.rtl;
        gCardPictureSize = saved.picture;
        // This flag is a result of Layout, not a saved setting. It goes back to 0 so that a test
        // ending on horizontal side hands does not pass them on.
        gAlternateHandLayout = 0;
    }
    // Runs the whole layout for a client size, in an order that matters. The class is asked
    // without force, so it may be too large; smaller ones are tried until one fits, and class 0 is
    // kept even if it does not. The horizontal side hands are applied to the class finally chosen,
    // and mirroring comes last so that it exchanges finished positions, horizontal hands included.
    // Tests must change settings before calling it.
    static void Layout(int w, int h) {
        gClientSize[0] = w;
        gClientSize[1] = h;
        int c = GetLayoutSizeClass(gTableSizeSetting, false);
        ComputeLayoutForClass(c);
        while (!gLayoutFits && c > 0) ComputeLayoutForClass(--c);
        if (TestAlternateHandLayout()) ApplyAlternateHandLayout();
        if (gRightToLeft) MirrorLayoutRightToLeft();
    }
    struct {
        bool sideHands, enlargeSouth, enlargeBox, panelLeft, tablet;
        int sizeSetting;
        BYTE rtl;
        SIZE picture;
    } saved;
};

// Each pair of neighbouring cases sits on both sides of a threshold, which must be exceeded, not
// just reached: 1280 x 1024 is still class 3 and 1281 x 1025 is class 4. Width alone is not
// enough, as 1920 x 700 stays in class 2 by its height. Horizontal side hands cost one class only
// with aspect class 1.
TEST_F(TableLayoutTest, SizeClassFollowsTheClientThresholds) {
    struct Case {
        int w, h;
        bool sideHands;
        int aspect, expected;
    } cases[] = {
        {1280, 1024, false, 2, 3}, {1281, 1025, false, 2, 4}, {1024, 768, false, 2, 2}, {1025, 769, false, 2, 3},
        {801, 601, false, 1, 2},   {801, 601, true, 1, 1},    {801, 601, true, 2, 2},   {800, 600, false, 2, 1},
        {641, 481, false, 2, 1},   {640, 480, false, 2, 0},   {1920, 700, false, 2, 2},
    };
    for (const Case& c : cases) {
        // The width is read from the global while the height is passed as an argument, so only the
        // first entry of the client size matters here.
        gClientSize[0] = c.w;
        gSideHandsHorizontal = c.sideHands;
        gScreenAspectClass = c.aspect;
        EXPECT_EQ(SizeClass(c.h, false), c.expected) << c.w << "x" << c.h;
    }
    gClientSize[0] = 801;
    gSideHandsHorizontal = true;
    gScreenAspectClass = 1;
    EXPECT_EQ(SizeClass(601, true), 2);   // forced: the 16:10 exception does not apply
}

TEST_F(TableLayoutTest, RequestedClassHoldsUnlessForcedBeyondTheUpperLimit) {
    gClientSize[0] = 1800, gClientSize[1] = 900;
    EXPECT_EQ(GetSizeClassUpperLimit(900), 4);
    // Setting 5 asks for class 4, which equals the limit, so force leaves it as asked.
    EXPECT_EQ(GetLayoutSizeClass(5, true), 4);
    gClientSize[0] = 1024, gClientSize[1] = 768;
    // Setting 0 means automatic and a setting n above it asks for class n - 1. This client gives
    // class 2 by the thresholds, as in the test before.
    EXPECT_EQ(GetLayoutSizeClass(0, false), 2);
    EXPECT_EQ(GetLayoutSizeClass(5, false), 4);   // asked, not forced
    EXPECT_EQ(GetLayoutSizeClass(5, true), 2);    // forced beyond the limit: the automatic class
    EXPECT_EQ(GetLayoutSizeClass(2, true), 1);
}

TEST_F(TableLayoutTest, MainAreasAndFixedMeasuresOfEachClass) {
    // Client sizes that choose each class and fit it with the default card.
    struct Case {
        int w, h, sizeClass, statusBar, sidePanelWidth;
    } cases[] = {
        {620, 400, 0, 23, 242}, {800, 590, 1, 27, 285}, {1000, 700, 2, 32, 384}, {1200, 900, 3, 37, 448}, {1600, 1200, 4, 51, 626},
    };
    for (const Case& c : cases) {
        Layout(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(gTableSizeClass, c.sizeClass);
        EXPECT_EQ(gStatusBarHeight, c.statusBar);
        EXPECT_EQ(gSidePanelArea.width, c.sidePanelWidth);
        // Panel and table share the client width. At 1200 x 900 the panel takes 448, which leaves
        // a table 752 wide and 900 - 37 = 863 high.
        EXPECT_EQ(gTableArea.width, c.w - c.sidePanelWidth);
        EXPECT_EQ(gTableArea.height, c.h - c.statusBar);
        // One column separates the two areas, so at 1200 the panel starts at 753 and ends at 753 +
        // 448 = 1201, one beyond the client width. The grid test allows for that extra pixel.
        EXPECT_EQ(gSidePanelArea.x, gTableArea.width + 1);
        EXPECT_EQ(gTrickInnerArea.side, gTrickAreaSize - 4);
        // Eleven per cent, rounded down: a square of 200 gives 22. Below a size of 10 the division
        // would give 0, and the lower bound of 1 keeps the label visible.
        EXPECT_EQ(gSeatLabelThickness, std::max(1, gTrickAreaSize * 11 / 100));
        EXPECT_EQ(gBidLabelSize.width, kBidLabelWidthBySize[c.sizeClass]);
        EXPECT_GE(gBidLabelSize.height, 53);
    }
}

TEST_F(TableLayoutTest, CardSizeIsTheBitmapSizeOrClearlySmaller) {
    int cw = 0, ch = 0;
    // Room for a card 90 wide with a picture 100 wide: 84, then the aspect ratio.
    // Width 90 becomes 84 and height 137 becomes 108; the aspect ratio then
    // takes the width to 71 % of 108.
    FitCardSize(282, 100, 140, &cw, &ch);
    EXPECT_EQ(ch, 108);
    // 71 % of 108 is 76.68, and the fraction is dropped.
    EXPECT_EQ(cw, 76);
    FitCardSize(282, 100, 100, &cw, &ch);   // a square picture keeps 84 x 84
    EXPECT_EQ(cw, 84);
    EXPECT_EQ(ch, 84);
    // With ample room the card takes the size of its picture and is not enlarged beyond it.
    FitCardSize(1000, 71, 96, &cw, &ch);
    EXPECT_EQ(cw, 71);
    EXPECT_EQ(ch, 96);
}

TEST_F(TableLayoutTest, ARequestedClassThatDoesNotFitFallsBackClassByClass) {
    gTableSizeSetting = 5;   // class 4 asked
    // The request is for class 4, yet only a smaller class is expected, not a particular one: the
    // fallback stops at the first that fits. The setting itself is untouched, so the next Layout
    // starts from class 4 again.
    Layout(700, 500);
    EXPECT_LT(gTableSizeClass, 4);
    EXPECT_TRUE(gLayoutFits || gTableSizeClass == 0);
    Layout(300, 200);
    EXPECT_EQ(gTableSizeClass, 0);   // class 0 is laid out whatever its size
}

// Every combination over a grid of client sizes.
TEST_F(TableLayoutTest, InvariantsOverAGridOfSizesAndVariants) {
    // The grid holds 589 x 343, the minimum client size checked in the placement test, and also
    // goes below it, down to 300 x 200, where only the checks for sizes above zero are sure to
    // apply.
    const int widths[] = {300, 589, 640, 800, 1024, 1280, 1366, 1600, 1920, 2560};
    const int heights[] = {200, 343, 480, 600, 768, 900, 1024, 1080, 1440};
    int checked = 0;
    // The four bits of the number switch one variant each, the last one enlarging both South's
    // hand and the bid box. Variant 5, binary 0101, is right to left with horizontal side hands.
    // This gives 16 x 10 x 9 = 1440 layouts.
    for (int variant = 0; variant < 16; ++variant) {
        gRightToLeft = variant & 1;
        gTabletMode = (variant & 2) != 0;
        gSideHandsHorizontal = (variant & 4) != 0;
        gEnlargeSouthHand = gEnlargeBidBox = (variant & 8) != 0;
        for (int w : widths)
            for (int h : heights) {
                Layout(w, h);
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " variant " + std::to_string(variant));
                // No size ever reaches zero, whatever the client size.
                for (int seat = 0; seat < 4; ++seat) {
                    ASSERT_GT(gHandAreas.widths[seat], 0);
                    ASSERT_GT(gHandAreas.heights[seat], 0);
                    ASSERT_GT(gHandAreas.bitmapWidths[seat], 0);
                    ASSERT_GT(gHandAreas.bitmapHeights[seat], 0);
                    ASSERT_GT(gSeatLabelRects.widths[seat], 0);
                    ASSERT_GT(gSeatLabelRects.heights[seat], 0);
                    ASSERT_GT(gSeatCardVisibleSize.widths[seat], 0);
                    ASSERT_GT(gSeatCardVisibleSize.heights[seat], 0);
                }
                ASSERT_GT(gCardSize.width, 0);
                ASSERT_GT(gCardSize.height, 0);
                ASSERT_GT(gTrickInnerArea.side, 0);
                ASSERT_GT(gBiddingBox.width, 0);
                ASSERT_GT(gBiddingBox.boxHeight, 0);
                EXPECT_TRUE(gHandCardStep.step % 2 == 0 || gHandCardStep.step == 1);
                // A class 0 layout kept without fitting may overlap or leave the client area, so
                // the checks of place below are only for layouts that fit.
                if (!gLayoutFits) continue;
                ++checked;
                const Box client{0, 0, w, h};
                const Box trick{gTrickAreaOrigin[0], gTrickAreaOrigin[1], gTrickAreaSize, gTrickAreaSize};
                const Box panel{gSidePanelArea.x, gSidePanelArea.y, gSidePanelArea.width, gSidePanelArea.height};
                const Box table{gTableArea.x, gTableArea.y, gTableArea.width, gTableArea.height};
                EXPECT_FALSE(Overlap(table, panel));
                for (const Box& b : {trick, panel, table}) {
                    EXPECT_GE(b.x, client.x);
                    EXPECT_GE(b.y, client.y);
                    // The extra pixel is the column between table and side panel, which is not
                    // taken from either width.
                    EXPECT_LE(b.x + b.w, client.w + 1);
                    EXPECT_LE(b.y + b.h, client.h);
                }
                const Box box{gBiddingBox.x, gBiddingBox.y, gBiddingBox.width, gBiddingBox.boxHeight};
                EXPECT_GE(box.x, panel.x);
                EXPECT_LE(box.x + box.w, panel.x + panel.w);
                EXPECT_GE(box.y, gScorePanelArea.y + gScorePanelArea.height);
                for (int seat = 0; seat < 4; ++seat) {
                    const Box hand = HandBox(seat);
                    EXPECT_GE(hand.x, table.x) << "seat " << seat;
                    EXPECT_GE(hand.y, table.y) << "seat " << seat;
                    EXPECT_LE(hand.x + hand.w, table.x + table.w) << "seat " << seat;
                    EXPECT_LE(hand.y + hand.h, table.y + table.h) << "seat " << seat;
                    EXPECT_FALSE(Overlap(hand, trick)) << "seat " << seat;
                    EXPECT_FALSE(Overlap(hand, panel)) << "seat " << seat;
                    // Starting after the current seat compares each pair of hands once.
                    for (int other = seat + 1; other < 4; ++other)
                        EXPECT_FALSE(Overlap(hand, HandBox(other))) << seat << " and " << other;
                }
            }
    }
    // Guards against a test that passes because nearly every layout was skipped as not fitting.
    EXPECT_GT(checked, 100);
}

TEST_F(TableLayoutTest, RightToLeftExchangesEastAndWest) {
    // The side panel changes sides with the language: compare from the table's left.
    Layout(1280, 800);
    // Copies, since the next Layout overwrites the globals.
    const HandAreas ltr = gHandAreas;
    const SeatSquares markers = gTurnMarkers;
    const SeatPoints pack = gTrickCardPositions[1];
    const int ltrTable = gTableArea.x;
    gRightToLeft = 1;
    Layout(1280, 800);
    // The table moves when the panel changes sides, and every position on it moves by the same
    // amount. Taking this shift out leaves only the exchange of the seats.
    const int shift = gTableArea.x - ltrTable;
    EXPECT_EQ(gSidePanelArea.x, 0);
    EXPECT_EQ(gHandAreas.x[kEast], ltr.x[kWest] + shift);
    EXPECT_EQ(gHandAreas.x[kWest], ltr.x[kEast] + shift);
    EXPECT_EQ(gTurnMarkers.x[kEast], markers.x[kWest] + shift);
    EXPECT_EQ(gTurnMarkers.x[kSouth], markers.x[kNorth] + shift);
    // Compared without the shift: these positions do not move with the table.
    EXPECT_EQ(gTrickCardPositions[1].x[kSouth], pack.x[kNorth]);
    EXPECT_EQ(gTrickCardPositions[1].x[kEast], pack.x[kWest]);
    // "Bordure à gauche" in a right-to-left language keeps the panel on the right.
    gScorePanelOnLeft = true;
    Layout(1280, 800);
    EXPECT_EQ(gSidePanelArea.x, gTableArea.width + 1);
    // Together the cases show that the panel is on the left when exactly one of the two settings
    // is on: right to left, or the panel setting. Both together cancel out.
    gRightToLeft = 0;
    Layout(1280, 800);
    EXPECT_EQ(gSidePanelArea.x, 0);
    EXPECT_EQ(gTableArea.x, gSidePanelArea.width + 1);
}

TEST_F(TableLayoutTest, EastAndWestLieHorizontallyOnlyWithTheSettingAndRoom) {
    Layout(1920, 1080);
    EXPECT_EQ(gAlternateHandLayout, 0);
    EXPECT_GT(gHandAreas.heights[kEast], gHandAreas.widths[kEast]);
    gSideHandsHorizontal = true;
    Layout(1920, 1080);
    // The checks that follow only hold for horizontal hands, so the test stops here if the layout
    // was not applied.
    ASSERT_EQ(gAlternateHandLayout, 1);
    EXPECT_GT(gHandAreas.widths[kEast], gHandAreas.heights[kEast]);
    EXPECT_EQ(gSeatLabelFontAngles[kEast], 0);
    EXPECT_EQ(gSeatCardSizes.widths[kWest], gCardSize.width);
    Layout(700, 540);   // no room beside the trick square
    EXPECT_EQ(gAlternateHandLayout, 0);
}

// Under a horizontal East or West hand the label, the turn marker, the
// initials and the belote zone share one row: none of them covers another,
// and the marker stands beyond the end of the label it belongs to.
TEST_F(TableLayoutTest, HorizontalSideLabelsLeaveRoomForTheirMarkers) {
    gSideHandsHorizontal = true;
    int horizontal = 0;
    for (const auto& size : {std::pair{1920, 1000}, std::pair{1600, 1000}, std::pair{1900, 800}}) {
        Layout(size.first, size.second);
        if (!gAlternateHandLayout) continue;
        ++horizontal;
        for (int seat : {kEast, kWest}) {
            const std::string where = std::to_string(size.first) + "x" + std::to_string(size.second) + " seat " +
                                      std::to_string(seat);
            const Box label{gSeatLabelRects.x[seat], gSeatLabelRects.y[seat], gSeatLabelRects.widths[seat],
                            gSeatLabelRects.heights[seat]};
            const Box marker{gTurnMarkers.x[seat], gTurnMarkers.y[seat], gTurnMarkers.side, gTurnMarkers.side};
            const Box initial{gSeatInitialRects.x[seat], gSeatInitialRects.y[seat], gSeatInitialRects.side,
                              gSeatInitialRects.side};
            const Box zone{gSeatMarkers.x[seat], gSeatMarkers.y[seat], gSeatMarkers.widths[seat],
                           gSeatMarkers.heights[seat]};
            EXPECT_FALSE(Overlap(label, marker)) << where;
            EXPECT_FALSE(Overlap(label, initial)) << where;
            EXPECT_FALSE(Overlap(label, zone)) << where;
            EXPECT_FALSE(Overlap(marker, zone)) << where;
            // The gap is at least one marker side, on the side facing the middle of the table.
            // With a side of 20, a West label ending at 300 puts the marker at 320 or later; an
            // East label starting at 1000 needs the marker at 960 or before, so that it ends by
            // 980.
            if (seat == kWest) EXPECT_GE(marker.x, label.x + label.w + gTurnMarkers.side) << where;
            else EXPECT_LE(marker.x + 2 * gTurnMarkers.side, label.x) << where;
        }
    }
    // A size without horizontal hands is passed over in the loop; this count makes sure none of
    // the three was.
    EXPECT_EQ(horizontal, 3);
}

TEST_F(TableLayoutTest, EnlargedBidBoxHasOneWidthAndLeavesRoomForTheScrollBar) {
    gEnlargeBidBox = true;
    Layout(1280, 1024);
    EXPECT_EQ(gBiddingBox.narrowWidth, gBiddingBox.wideWidth);
    const int full = gBiddingBox.wideWidth;
    // In this mode the scroll bar takes its 17 pixels from the bid box, so the same client size
    // must give a narrower one.
    gDealFileModeForLayout = 1;
    gDealScrollBarWidth = 17;
    Layout(1280, 1024);
    EXPECT_LT(gBiddingBox.wideWidth, full);
    gDealFileModeForLayout = 0;
    gEnlargeBidBox = false;
    Layout(1280, 1024);
    // A cell must hold two suit widths and the gap between them. The pass button may be at most
    // half as wide again as a cell: 76 for a cell of 51, rounded down.
    EXPECT_GE(gBiddingBox.cellWidth, 2 * gBiddingBox.suitWidth + gBiddingBox.gap);
    EXPECT_LE(gBiddingBox.passWidth, gBiddingBox.cellWidth * 3 / 2);
}

// The target is a percentage of the work area: 80 % of 1600 is 1280. A stored width 5 away from it
// is kept, while 1250 and 1700 are too far and become 1280. Ten per cent would be 160, which is
// raised to 640. The height goes from 600 to 78 % of 900, or 702.
TEST_F(TableLayoutTest, WindowPlacementKeepsSizesNearTheirTargets) {
    HeadlessSetWorkArea({0, 0, 1600, 900});
    const int savedW = gWindowWidth, savedH = gWindowHeight, savedWp = gWindowWidthPercent, savedHp = gWindowHeightPercent;
    struct Case {
        int stored, percent, expected;
    } cases[] = {{1285, 80, 1285}, {1250, 80, 1280}, {1700, 80, 1280}, {100, 10, 640}};
    for (const Case& c : cases) {
        gWindowWidth = c.stored;
        gWindowWidthPercent = c.percent;
        gWindowHeight = 600, gWindowHeightPercent = 78;
        PresetLayout(0);
        EXPECT_EQ(gWindowWidth, c.expected) << c.stored;
        EXPECT_EQ(gWindowHeight, 702);
    }
    EXPECT_EQ(gMinClientSize[0], 589);
    EXPECT_EQ(gMinClientSize[1], 343);
    gClientSize[0] = 1600, gClientSize[1] = 380;
    gToolbarSizeSetting = 0;
    EXPECT_EQ(ChooseToolbarSize(), 0);   // no room for even the small toolbars
    gClientSize[1] = 1000;
    EXPECT_EQ(ChooseToolbarSize(), 3);
    // The height stays at 1000, so the width alone decides: 27 x 38 = 1026 pixels fit in 1600 but
    // not in 900.
    gClientSize[0] = 900;
    EXPECT_EQ(ChooseToolbarSize(), 0);   // 27 buttons of 38 pixels no longer fit
    gWindowWidth = savedW, gWindowHeight = savedH, gWindowWidthPercent = savedWp, gWindowHeightPercent = savedHp;
}

}  // namespace
