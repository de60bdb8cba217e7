// The layout pass: the largest size class that fits the client area, then
// every rectangle of the table for it.
#include "display/table_layout.h"
#include "shell/full_screen.h"

#include "display/action_panel.h"
#include "display/big_buttons.h"
#include "display/bitmap_helpers.h"
#include "display/card_painting.h"
#include "display/hand_layout_variants.h"
#include "display/main_window_placement.h"
#include "display/side_panel_layout.h"
#include "display/tablet_bar.h"
#include "files/settings_keys.h"
#include "platform/platform.h"
#include "resources/card_bitmaps_faces.h"
#include "resources/card_decks.h"
#include "resources/number_helpers.h"
#include "resources/text_lookup.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cwchar>

// Turns the client size, the table size setting and the measures of the loaded deck into the
// shared geometry globals that the painters read. RelayoutMainWindow picks a starting size class
// and calls ComputeLayoutForClass, stepping down a class while gLayoutFits comes back zero. Inside
// one attempt the order matters: text and panel sizes give the table area, that gives the trick
// square, the square gives the card size, and the strips, hands, trick cards and bid labels are
// then placed from these. The helpers pass their results on through the globals, so a step moved
// before its source would read values of the previous layout.
const int kBidLabelWidthBySize[kSizeClassCount] = {80, 99, 125, 139, 191};
const int kPanelMarginBySize[kSizeClassCount] = {4, 5, 10, 14, 18};
const int kScorePanelWidthBySize[kSizeClassCount] = {234, 275, 364, 420, 590};
const int kScorePanelHeightBySize[kSizeClassCount] = {162, 208, 269, 306, 406};

MeldCardMetrics gBidLabelMetrics;
std::int32_t gTableSizeClass;
// Set to 1 at the start of an attempt and cleared when the side panel is too low, the trick square
// too small or the cards too small for the panel. It can stay 0 after a relayout, because class 0
// is laid out whether it fits or not.
std::uint8_t gLayoutFits;
std::int32_t gStatusBarHeight;
AreaRect gTableArea, gSidePanelArea;
// The natural size is the side before it is capped at four card heights and raised to at least 1,
// so it can be larger than the area size, or negative in a tiny window.
std::int32_t gTrickAreaSize, gTrickAreaNaturalSize;
std::int32_t gTrickAreaOrigin[2];
TrickSquare gTrickInnerArea;
std::int32_t gSeatLabelThickness;
SeatRects gSeatLabelRects;
std::int32_t gSeatLabelFontAngles[4];
SeatSquares gTurnMarkers;
SeatSquares gSeatInitialRects;
// Holds the zones that PlaceBeloteZones puts beside the labels, at the end away from the turn
// markers; the markers themselves are in gTurnMarkers.
SeatRects gSeatMarkers;
CardSize gCardSize;
CardBitmapSize gCardBitmapSize;
SeatSizes gSeatCardSizes, gSeatCardVisibleSize;
HandCardStep gHandCardStep;
HandFreeSpace gHandFreeSpace;
HandAreas gHandAreas;
HandCardOrigins gHandCardOrigins;
std::int32_t gSouthBottomLine;
RulesIndicatorArea gRulesIndicatorArea;
SeatPoints gTrickCardOffsets, gBeloteLabelPositions, gCardOrderMarkPositions;
std::int32_t gCardOrderMarkSize[2];
SeatPoints gTrickCardPositions[3];
SeatPoints gBidHistoryPositions[3];
BidLabelSize gBidLabelSize;
SeatPoints gSeatBidLabelPositions;
// At most one of the two is set, and both stay 0 unless South's hand is enlarged. PlaceHands
// decides, PlaceBidLabels obeys.
std::uint8_t gSideBidLabelsBeside, gSideBidLabelsAtEdges;

namespace {

// A size of at least one pixel: no rectangle or bitmap of the table may be
// empty or negative, whatever the client size.
int AtLeast1(int v) { return std::max(1, v); }

int ClientWidth() { return gClientSize[0]; }

const MeldCardMetrics kMeldCardMetrics[kSizeClassCount] = {
    {17, 27, 1, 0, 1}, {17, 27, 1, 0, 1}, {17, 27, 1, 0, 1}, {24, 36, 2, 1, -1}, {27, 44, 3, 3, -1}};

void MeasureCardBitmap() {
    int w = 0, h = 0;
    GetReferenceCardBitmapSize(&w, &h);
    gCardBitmapSize = {w, h, RatioPercent(w, h), RatioPercent(h, w), h - 4, h * 4};
}

// A bid label holds three text lines and one margin but is at least 53 pixels high. With a line of
// 16 and a margin of 4 the text needs 52, so the height is 53; with 20 and 5 it is 65.
// heightWithMargin keeps the value before that minimum.
void ComputeBidLabelSize(int c) {
    const int line = kTextLineHeightBySize[c];
    const int m = PercentOf(25, line);
    gBidLabelSize.width = kBidLabelWidthBySize[c];
    gBidLabelSize.fontHeights[0] = gBidLabelSize.fontHeights[1] = line;
    gBidLabelSize.margin = m;
    gBidLabelSize.lineHeight = line + m;
    gBidLabelSize.heightWithMargin = 3 * line + m;
    gBidLabelSize.height = std::max(53, gBidLabelSize.heightWithMargin);
}

// Finds the largest square that leaves a bid label with a margin on both sides of it in each
// direction, then limits it to 55 percent of the table and to four card bitmap heights.
void ComputeTrickSquareSide() {
    const int m = gBidLabelSize.margin;
    // The division by 122 makes room for the label strips: the square counts as 100 and the strip
    // on either side as 11, the same 11 percent used for gSeatLabelThickness. A table 800 wide
    // with label width 125 and margin 5 leaves 800 - 270 = 530, which gives a side of 434.
    const int s0 = std::min(gTableArea.width - 2 * (2 * m + gBidLabelSize.width),
                            gTableArea.height - 2 * (2 * m + gBidLabelSize.height)) * 100 / 122;
    int side = std::min({s0, PercentOf(55, gTableArea.width), PercentOf(55, gTableArea.height)});
    gTrickAreaNaturalSize = side;
    side = std::min(side, 4 * gCardBitmapSize.height);
    // Tested before the side is raised to 1, so a negative side also counts as not fitting.
    if (side < 143) gLayoutFits = 0;
    gTrickAreaSize = AtLeast1(side);
    gSeatLabelThickness = PercentOf(11, gTrickAreaSize);
}

void ComputeCardSize() {
    int cw = 0, ch = 0;
    FitCardSize(gTrickAreaSize, gCardBitmapSize.width, gCardBitmapSize.height, &cw, &ch);
    gCardSize = {cw, ch, 4, 4};
    // A reduced card is refused when a third of the side panel is wider than two cards. With a
    // panel of 384 a third is 128, so a reduced card of width 64 passes and one of 63 does not; a
    // card at full bitmap height passes in either case.
    if (ch < gCardBitmapSize.height && gSidePanelArea.width / 3 > 2 * cw) gLayoutFits = 0;
}

// Needs both widths to be set. The second area starts one pixel after the first, and
// DrawTableBackground fills that gap with the border brush.
void PlaceTableAndPanel() {
    if (IsSidePanelOnLeft()) {
        gSidePanelArea.x = 0;
        gTableArea.x = gSidePanelArea.width + 1;
    } else {
        gTableArea.x = 0;
        gSidePanelArea.x = gTableArea.width + 1;
    }
    gTableArea.y = gSidePanelArea.y = gToolbarBandHeight;
}

void PlaceTrickSquare() {
    const int side = gTrickAreaSize;
    gTrickAreaOrigin[0] = gTableArea.x + (gTableArea.width - side) / 2;
    gTrickAreaOrigin[1] = gTableArea.y + (gTableArea.height - side) / 2;
    // Two pixels on each side keep the cards off the sunken frame drawn along the square. The
    // trick card, pack and bid history positions are measured inside this inner square, without
    // its origin added.
    gTrickInnerArea = {AtLeast1(side - 4), gTrickAreaOrigin[0] + 2, gTrickAreaOrigin[1] + 2};
}

// Centres a label on each side of the square, 60 percent of the side long. With side 400 and
// thickness 44 South's label covers rows Y + 402 to Y + 442, between the frame lines at Y + 400
// and Y + 444, with one free row on either side. North's covers Y - 42 to Y - 2 in the same way.
void PlaceSeatLabels() {
    const int side = gTrickAreaSize, t = gSeatLabelThickness, X = gTrickAreaOrigin[0], Y = gTrickAreaOrigin[1];
    const int L = PercentOf(60, side), k = AtLeast1(t - 3);
    SeatRects& r = gSeatLabelRects;
    r.widths[kSouth] = r.widths[kNorth] = L;
    r.heights[kSouth] = r.heights[kNorth] = k;
    r.widths[kEast] = r.widths[kWest] = k;
    r.heights[kEast] = r.heights[kWest] = L;
    r.x[kSouth] = r.x[kNorth] = X + (side - L) / 2;
    r.y[kSouth] = Y + side + 2;
    r.y[kNorth] = Y - t + 2;
    r.x[kEast] = X + side + 2;
    r.x[kWest] = X - t + 2;
    r.y[kEast] = r.y[kWest] = Y + (side - L) / 2;
    gSeatLabelFontAngles[kSouth] = gSeatLabelFontAngles[kNorth] = 0;
    // Angles are in tenths of a degree, counter-clockwise as in GDI fonts: East's text runs
    // downwards and West's upwards.
    gSeatLabelFontAngles[kEast] = 2700;
    gSeatLabelFontAngles[kWest] = 900;
}

// Puts the turn marker at the end of the label on the player's own left hand: left of South's
// label, below East's, right of North's and above West's. A gap of one marker side separates the
// two. The initial, twice as large, touches the far side of the marker.
void PlaceMarkersAndInitials() {
    const int t = gSeatLabelThickness;
    // Centres the marker across the strip, less two pixels for the frame lines. With thickness 44
    // and marker side 17 the offset is 12.
    const int s = PercentOf(40, t), o = (t - 2 - s) / 2;
    const SeatRects& l = gSeatLabelRects;
    SeatSquares& m = gTurnMarkers;
    m.side = s;
    m.x[kSouth] = l.x[kSouth] - 2 * s, m.y[kSouth] = l.y[kSouth] + o;
    m.x[kEast] = l.x[kEast] + o, m.y[kEast] = l.y[kEast] + l.heights[kEast] + s;
    m.x[kNorth] = l.x[kNorth] + l.widths[kNorth] + s, m.y[kNorth] = l.y[kNorth] + o;
    m.x[kWest] = l.x[kWest] + o, m.y[kWest] = l.y[kWest] - 2 * s;
    SeatSquares& i = gSeatInitialRects;
    // Half the difference between the two sides, which centres the larger initial on the axis of
    // the marker.
    const int half = (2 * s - s) / 2;
    i.side = 2 * s;
    i.x[kSouth] = m.x[kSouth] - 2 * s, i.y[kSouth] = m.y[kSouth] - half;
    i.x[kEast] = m.x[kEast] - half, i.y[kEast] = m.y[kEast] + s;
    i.x[kNorth] = m.x[kNorth] + s, i.y[kNorth] = m.y[kNorth] - half;
    i.x[kWest] = m.x[kWest] - half, i.y[kWest] = m.y[kWest] - 2 * s;
}

// Fills the other end of each label, on the player's right, up to the corner of the strips. Reads
// the labels and the marker side, so it must follow both placements.
void PlaceBeloteZones() {
    const int t = gSeatLabelThickness, s = gTurnMarkers.side;
    const SeatRects& l = gSeatLabelRects;
    const int q = PercentOf(84, t);
    // Measured once, from South's label to East's column, and reused for all four seats because
    // the square and its labels are symmetric. The minimum of 1 keeps a very small table from
    // giving an empty zone.
    const int z = AtLeast1(l.x[kEast] - (l.x[kSouth] + l.widths[kSouth] + s + 1));
    const int o2 = (t - 2 - q) / 2;
    SeatRects& b = gSeatMarkers;
    b.widths[kSouth] = b.widths[kNorth] = z;
    b.heights[kSouth] = b.heights[kNorth] = q;
    b.widths[kEast] = b.widths[kWest] = q;
    b.heights[kEast] = b.heights[kWest] = z;
    b.x[kSouth] = l.x[kSouth] + l.widths[kSouth] + s, b.y[kSouth] = l.y[kSouth] + o2;
    b.x[kEast] = l.x[kEast] + o2, b.y[kEast] = l.y[kEast] - s - z + 1;
    b.x[kNorth] = l.x[kNorth] - s - z + 1, b.y[kNorth] = l.y[kNorth] + o2;
    b.x[kWest] = l.x[kWest] + o2, b.y[kWest] = l.y[kWest] + l.heights[kWest] + s;
}

// Leaves the shown flag alone; DrawRulesIndicator sets it when it paints.
void PlaceRulesIndicator(int c) {
    const int side = kTextLineHeightBySize[c];
    gRulesIndicatorArea.side = side;
    gRulesIndicatorArea.x = gTableArea.x + PercentOf(40, side) - 1;
    gRulesIndicatorArea.y = gTableArea.y + PercentOf(40, side) - 1;
}

// Clears the lowest bit, so 23 becomes 22. An even step makes 7 * step / 2 whole, which the
// centring of the cards in the hand relies on. A step of 1 becomes 0, hence the AtLeast1 around
// the calls.
int EvenStep(int step) { return step - (step & 1); }

void ComputeHandStep() {
    const int side = gTrickAreaSize, t = gSeatLabelThickness, cw = gCardSize.width, ch = gCardSize.height;
    const int wb = gCardBitmapSize.width;
    // Eight cards have seven steps between them, so the hand is fitted to 90 percent of the
    // square's side. With side 400 and card width 71 that is (360 - 71) / 7 = 41, before the
    // corner limits of ClampCardStep.
    int step = std::max(16, (PercentOf(90, side) - cw) / 7);
    step = AtLeast1(EvenStep(ClampCardStep(cw, step)));
    // The space from the outer strip frame to the table edge on one side, less two pixels.
    gHandFreeSpace.horizontal = (gTableArea.width - side - 2 * t - 4) / 2;
    gHandFreeSpace.vertical = (gTableArea.height - side - 2 * t - 4) / 2;
    // The tighter of the two directions decides for all four hands, so they show the same depth of
    // card. A card 96 high with 70 pixels free hides 26 and shows 70; with 97 free it still hides
    // 4 and shows 92.
    const int hidden = std::max(4, ch - std::min(gHandFreeSpace.horizontal, gHandFreeSpace.vertical));
    const int visible = AtLeast1(ch - hidden);
    const int margin = gDeckCardMargin;
    gHandCardStep = {step, hidden, visible, PercentOf(21, visible),
                     cw > wb && wb > 0 ? std::max(3, margin * cw / wb) : std::max(3, margin)};
}

void ComputeSouthBottomLine() {
    const int b = gTrickAreaOrigin[1] + gTrickAreaSize + gSeatLabelThickness + std::max(59, gHandCardStep.visibleHeight + 2);
    const int tableBottom = gTableArea.y + gTableArea.height - 1;
    // Snaps the line to the last row of the table when fewer than 15 pixels would remain below it,
    // or when it would fall outside. With the table ending at 700, a line at 690 moves to 700 and
    // one at 685 stays.
    gSouthBottomLine = tableBottom - b < 15 ? tableBottom : b;
}

// Handles all four seats, the upright ones included. The hand bitmap is a whole card plus the
// raise deep, while the rectangle on the table shows just the visible depth V of it. Card origins
// and steps are coordinates inside that bitmap; a.x and a.y are on the window.
void SetVerticalHand(int seat, int handWidth) {
    const int cw = gCardSize.width, ch = gCardSize.height;
    const int V = gHandCardStep.visibleHeight, R = gHandCardStep.raise, D = gHandCardStep.hidden;
    const int side = gTrickAreaSize, t = gSeatLabelThickness, X = gTrickAreaOrigin[0], Y = gTrickAreaOrigin[1];
    HandAreas& a = gHandAreas;
    HandCardOrigins& o = gHandCardOrigins;
    const int step = gHandCardStep.step;
    const bool horizontal = seat == kSouth || seat == kNorth;
    a.widths[seat] = horizontal ? handWidth : V;
    a.heights[seat] = horizontal ? V : handWidth;
    a.bitmapWidths[seat] = horizontal ? handWidth : ch + R;
    a.bitmapHeights[seat] = horizontal ? ch + R : handWidth;
    // East's cards show their outer end, so the copy starts at D + R and takes the last V columns
    // of the bitmap, which is ch + R wide. The other seats copy from column 0.
    a.sourceX[seat] = seat == kEast ? D + R : 0;
    gSeatCardSizes.widths[seat] = horizontal ? cw : ch;
    gSeatCardSizes.heights[seat] = horizontal ? ch : cw;
    // R pixels of the visible depth are kept free for a raised card, so a card at rest shows V -
    // R.
    gSeatCardVisibleSize.widths[seat] = horizontal ? cw : AtLeast1(V - R);
    gSeatCardVisibleSize.heights[seat] = horizontal ? AtLeast1(V - R) : cw;
    switch (seat) {
    case kSouth:
        a.anchors[seat] = gSouthBottomLine;
        a.x[seat] = gTableArea.x + (gTableArea.width - handWidth) / 2;
        a.y[seat] = gSouthBottomLine - V;
        // The place where a single card would stand, in the middle of the hand. The first row is R
        // so that raising by -R ends at row 0 and stays in the bitmap.
        o.firstX[seat] = (handWidth - cw) / 2, o.firstY[seat] = R;
        o.raiseDx[seat] = 0, o.raiseDy[seat] = -R;
        o.stepDx[seat] = step, o.stepDy[seat] = 0;
        break;
    case kEast:
        a.anchors[seat] = X + side + t;
        a.x[seat] = a.anchors[seat] + 1;
        a.y[seat] = gTableArea.y + (gTableArea.height - handWidth) / 2;
        // East's raise goes towards higher x, so its cards rest at column 0 and the free R columns
        // lie at the far side.
        o.firstX[seat] = 0, o.firstY[seat] = (handWidth - cw) / 2;
        o.raiseDx[seat] = R, o.raiseDy[seat] = 0;
        o.stepDx[seat] = 0, o.stepDy[seat] = step;
        break;
    case kNorth:
        a.anchors[seat] = Y - t;
        a.x[seat] = gTableArea.x + (gTableArea.width - handWidth) / 2;
        a.y[seat] = a.anchors[seat] - V;
        o.firstX[seat] = (handWidth - cw) / 2, o.firstY[seat] = R;
        o.raiseDx[seat] = 0, o.raiseDy[seat] = -R;
        o.stepDx[seat] = step, o.stepDy[seat] = 0;
        break;
    default:
        a.anchors[seat] = X - t;
        a.x[seat] = a.anchors[seat] - V;
        a.y[seat] = gTableArea.y + (gTableArea.height - handWidth) / 2;
        o.firstX[seat] = R, o.firstY[seat] = (handWidth - cw) / 2;
        o.raiseDx[seat] = -R, o.raiseDy[seat] = 0;
        // West's cards run upwards, against East's, which is why this step is negative.
        o.stepDx[seat] = 0, o.stepDy[seat] = -step;
        break;
    }
}

void PlaceHands() {
    // The length of eight cards: with step 40 and card width 71 it is 351.
    const int H = 7 * gHandCardStep.step + gCardSize.width;
    // Must come before the loop, since South's hand is placed from gSouthBottomLine.
    ComputeSouthBottomLine();
    for (int seat = 0; seat < kSeatCount; ++seat) SetVerticalHand(seat, H);
    gSideBidLabelsBeside = gSideBidLabelsAtEdges = 0;
    if (!gEnlargeSouthHand) return;
    const int m = gBidLabelSize.margin, cw = gCardSize.width;
    // What remains between a bid label with its margins at the left edge of the table and another
    // at the right edge.
    const int wide = gTableArea.width - 2 * (2 * m + gBidLabelSize.width);
    if (wide > H) {
        // Asks for at most cw - 4, so that neighbouring cards still overlap when the table is very
        // wide.
        int step = std::min((wide - cw) / 7, cw - 4);
        step = AtLeast1(EvenStep(ClampCardStep(cw, step)));
        const int southWidth = 7 * step + cw;
        // Rewrites just the values that depend on the length of the hand. The depth, the raise and
        // the bottom line set by SetVerticalHand stay valid.
        gHandAreas.widths[kSouth] = gHandAreas.bitmapWidths[kSouth] = southWidth;
        gHandAreas.x[kSouth] = gTableArea.x + (gTableArea.width - southWidth) / 2;
        gHandCardOrigins.firstX[kSouth] = (southWidth - cw) / 2;
        gHandCardOrigins.stepDx[kSouth] = step;
    }
    // A label below West's hand would run into the wider South hand when this test holds. Both
    // side labels then move: beside the hands if a label with two margins fits outside West's
    // hand, else to the table edges.
    const int westBottom = gHandAreas.y[kWest] + gHandAreas.heights[kWest];
    if (westBottom + gBidLabelSize.height + 2 * m >= gHandAreas.y[kSouth]) {
        if (gHandAreas.x[kWest] - gTableArea.x >= 2 * m + gBidLabelSize.width) gSideBidLabelsBeside = 1;
        else gSideBidLabelsAtEdges = 1;
    }
}

// Each card stands two pixels from its player's side of the inner square, centred along it. The
// belote label and the card order mark take different corners of the card: for South the label is
// on the right and the mark on the left, for North the reverse, and for East and West the label is
// at the top and the mark at the bottom.
void PlaceTrickCards() {
    const int I = gTrickInnerArea.side, cw = gCardSize.width, ch = gCardSize.height;
    SeatPoints& t = gTrickCardOffsets;
    t.x[kSouth] = (I - cw) / 2, t.y[kSouth] = I - ch - 2;
    t.x[kEast] = I - cw - 2, t.y[kEast] = (I - ch) / 2;
    t.x[kNorth] = (I - cw) / 2, t.y[kNorth] = 2;
    t.x[kWest] = 2, t.y[kWest] = (I - ch) / 2;
    SeatPoints& b = gBeloteLabelPositions;
    b.x[kSouth] = t.x[kSouth] + cw + 2, b.y[kSouth] = t.y[kSouth] + ch;
    b.x[kEast] = t.x[kEast], b.y[kEast] = t.y[kEast];
    b.x[kNorth] = t.x[kNorth] - 2, b.y[kNorth] = 2;
    b.x[kWest] = 2, b.y[kWest] = t.y[kEast];
    SeatPoints& o = gCardOrderMarkPositions;
    o.x[kSouth] = t.x[kSouth] - 2, o.y[kSouth] = t.y[kSouth] + ch;
    o.x[kEast] = t.x[kEast], o.y[kEast] = t.y[kEast] + ch;
    o.x[kNorth] = t.x[kNorth] + cw + 2, o.y[kNorth] = 2;
    o.x[kWest] = 2, o.y[kWest] = t.y[kEast] + ch;
}

// The pack lies from the middle of the square towards the dealer, lengthwise, so for East and West
// its width on screen is ch and its height cw. The turned card is upright for all four dealers,
// centred in one direction and moved a quarter card width along the pack in the other.
void PlacePackAndTurnedCard() {
    const int I = gTrickInnerArea.side, cw = gCardSize.width, ch = gCardSize.height, q4 = cw / 4;
    SeatPoints& p = gTrickCardPositions[0];
    p.x[kSouth] = (I - cw) / 2, p.y[kSouth] = I / 2;
    p.x[kEast] = I / 2, p.y[kEast] = (I - cw) / 2;
    p.x[kNorth] = (I - cw) / 2, p.y[kNorth] = I / 2 - ch;
    p.x[kWest] = I / 2 - ch, p.y[kWest] = (I - cw) / 2;
    SeatPoints& ccw = gTrickCardPositions[1];
    ccw.x[kSouth] = p.x[kSouth] + q4, ccw.y[kSouth] = (I - ch) / 2;
    // Aligns the lower edge of the turned card a quarter width above that of the pack. With p.y
    // 100, cw 71, ch 96 and q4 17, y is 58 and the card ends at 154, against 171 for the pack.
    ccw.x[kEast] = (I - cw) / 2, ccw.y[kEast] = p.y[kEast] + cw - ch - q4;
    ccw.x[kNorth] = p.x[kNorth] - q4, ccw.y[kNorth] = (I - ch) / 2;
    ccw.x[kWest] = (I - cw) / 2, ccw.y[kWest] = p.y[kWest] + q4;
    SeatPoints& cw2 = gTrickCardPositions[2];
    // The centred coordinates are the same for both directions; the four lines after the copy
    // replace the shifted ones.
    cw2 = ccw;
    cw2.x[kSouth] = p.x[kSouth] - q4;
    cw2.y[kEast] = p.y[kEast] + q4;
    cw2.x[kNorth] = p.x[kNorth] + q4;
    cw2.y[kWest] = p.y[kWest] + cw - ch - q4;
}

// Uses South's card size from SetVerticalHand, so PlaceHands must run first. Sevenths of the card
// give the offsets: 71 x 96 gives a 10 and b 13.
void PlaceBidHistory() {
    const int I = gTrickInnerArea.side, cw = gCardSize.width, ch = gCardSize.height;
    const int a = gSeatCardSizes.widths[kSouth] / 7, b = gSeatCardSizes.heights[kSouth] / 7;
    const int x0 = (I - cw) / 2, y0 = (I - ch) / 2;
    SeatPoints& f = gBidHistoryPositions[0];
    f.x[kSouth] = x0, f.y[kSouth] = y0 + b;
    f.x[kEast] = x0 + a, f.y[kEast] = y0;
    f.x[kNorth] = x0, f.y[kNorth] = y0 - b;
    f.x[kWest] = x0 - a, f.y[kWest] = y0;
    // The offsets bring all twelve positions onto four points around the centre. South's first
    // card is at (x0, y0 + b), its second at (x0 + a, y0), which is East's first place, and its
    // third at (x0 - a, y0), which is West's.
    const int second[4][2] = {{a, -b}, {-a, -b}, {-a, b}, {a, b}};
    const int third[4][2] = {{-a, -b}, {-a, b}, {a, b}, {a, -b}};
    for (int seat = 0; seat < kSeatCount; ++seat) {
        gBidHistoryPositions[1].x[seat] = f.x[seat] + second[seat][0];
        gBidHistoryPositions[1].y[seat] = f.y[seat] + second[seat][1];
        gBidHistoryPositions[2].x[seat] = f.x[seat] + third[seat][0];
        gBidHistoryPositions[2].y[seat] = f.y[seat] + third[seat][1];
    }
}

// By default a label stands at one end of its hand: right of South's, above East's, left of
// North's and below West's. The two flags from PlaceHands then move the East and West labels.
void PlaceBidLabels() {
    const int w = gBidLabelSize.width, h = gBidLabelSize.height, m = gBidLabelSize.margin;
    const HandAreas& a = gHandAreas;
    SeatPoints& p = gSeatBidLabelPositions;
    p.x[kSouth] = a.x[kSouth] + a.widths[kSouth] + m, p.y[kSouth] = gSouthBottomLine - h - m;
    p.x[kEast] = a.anchors[kEast] + m, p.y[kEast] = a.y[kEast] - h - m;
    p.x[kNorth] = a.x[kNorth] - w - m, p.y[kNorth] = a.anchors[kNorth] - h - m;
    p.x[kWest] = a.anchors[kWest] - w - m, p.y[kWest] = a.y[kWest] + a.heights[kWest] + m;
    if (gSideBidLabelsBeside) {
        p.x[kWest] = a.x[kWest] - w - m;
        p.y[kWest] = a.y[kWest] + a.heights[kWest] / 2 - h / 2;
        p.x[kEast] = a.x[kEast] + a.widths[kEast] + m;
        p.y[kEast] = p.y[kWest];
    }
    // Moves the labels sideways only; their heights stay above East's hand and below West's.
    if (gSideBidLabelsAtEdges) {
        p.x[kEast] = gTableArea.x + gTableArea.width - w - m;
        p.x[kWest] = gTableArea.x + m;
    }
}

}  // namespace

// Falls back as a pair: if either measure is missing, both come from the next source, so a width
// is not combined with the height of another picture. The result is positive in both directions.
void GetReferenceCardBitmapSize(int* width, int* height) {
    int w = gCardPictureSize.cx, h = gCardPictureSize.cy;
    if (w <= 0 || h <= 0) w = gFaceNativeSize.cx, h = gFaceNativeSize.cy;
    if (w <= 0 || h <= 0) w = 71, h = 96;   // before a deck is loaded
    *width = w;
    *height = h;
}

int GetCornerIndexInset() {
    // A negative value means that the deck gives no inset, and the margin plus the picture frame
    // serves instead. Zero is a real inset and is kept.
    int inset = gCornerIndexInset >= 0 ? gCornerIndexInset : gDeckCardMargin + gDeckPictureFrame;
    return std::max(0, inset);
}

int GetCornerMarkWidth() { return gCornerMarkWidth > 0 ? gCornerMarkWidth : 10; }

void MeasureTableText(int sizeClass, int variant, const wchar_t* text, int* width, int* height) {
    sizeClass = std::clamp(sizeClass, 0, kSizeClassCount - 1);
    const int line = kTextLineHeightBySize[sizeClass];
    const int length = static_cast<int>(std::wcslen(text));
    *width = length * line * 2 / 5;   // used when no font is made yet
    *height = line;
    HFONT font = gTableFonts[sizeClass][std::clamp(variant, 0, 2)];
    if (!font) return;
    HDC dc = GetDC(nullptr);
    if (!dc) return;
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    if (GetTextExtentPoint32W(dc, text, length, &extent)) {
        *width = extent.cx;
        *height = extent.cy > 0 ? extent.cy : line;
    }
    // The screen DC is shared, so the former font goes back before it is released.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
}

void FitCardSize(int side, int wb, int hb, int* width, int* height) {
    // Three cards must fit side by side and two above each other. For side 143 and a 71 x 96
    // bitmap the limits give width 27 and height 43, and the proportion step below then reduces
    // the height.
    int cw = std::min({wb, side - 116, (side - 12) / 3});
    int ch = std::min({hb, side - 100, (side - 8) / 2});
    // A card is either at bitmap size or clearly smaller.
    if (wb - 16 < cw && cw < wb) cw = wb - 16;
    // With a bitmap height of 96 a computed 80 drops to 64, while 96 and values up to 64 are left
    // as they are.
    if (hb - 32 < ch && ch < hb) ch = hb - 32;
    cw = AtLeast1(cw);
    ch = AtLeast1(ch);
    // Restores the proportions of the bitmap by shrinking the side that is too long, so the limits
    // found above still hold.
    const int widthPercent = RatioPercent(wb, hb), r = RatioPercent(cw, ch);
    if (r > widthPercent) cw = PercentOf(widthPercent, ch);
    else if (r < widthPercent) ch = PercentOf(RatioPercent(hb, wb), cw);
    *width = cw;
    *height = ch;
}

// Keeps the corner index of a covered card readable: the step is at least k, the inset plus the
// mark width, and this minimum wins over the upper limits. With k 14, bitmap width 71 and card
// width 55, a step of 60 is first cut to 57 and then to 48.
int ClampCardStep(int cardWidth, int step) {
    int inset = GetCornerIndexInset(), mark = GetCornerMarkWidth();
    if (gApplyZoom && gZoomFactor >= 101) {
        // Adding 1 makes up for the fraction lost in the percentage.
        inset = PercentOf(gZoomFactor, inset) + 1;
        mark = PercentOf(gZoomFactor, mark) + 1;
    }
    const int k = inset + mark;
    if (k > step) return k;
    if (step > gCardBitmapSize.width - k) step = gCardBitmapSize.width - k;
    return std::min(step, cardWidth - k / 2);
}

// Width and height must both reach a threshold. A client of 1300 x 760 fails the first two tests
// on height and gets class 2, or 1 with horizontal side hands on a screen of aspect class 1 when
// force is off.
int SizeClass(int h, bool force) {
    const int w = ClientWidth();
    if (w >= 1281 && h >= 1025) return 4;
    if (w >= 1025 && h >= 769) return 3;
    if (w >= 801 && h >= 601) return !force && gSideHandsHorizontal && gScreenAspectClass == 1 ? 1 : 2;
    if (w >= 641 && h >= 481) return 1;
    return 0;
}

// Allows more than SizeClass picks by itself: a wide client of 1920 x 950 gets class 3
// automatically but may be asked for class 4.
int GetSizeClassUpperLimit(int h) {
    const int w = ClientWidth();
    if ((w >= 1800 && h >= 900) || (w >= 1281 && h >= 1025)) return 4;
    if (w >= 1025 && h >= 769) return 3;
    if (w >= 801 && h >= 601) return 2;
    if (w >= 641 && h >= 481) return 1;
    return 0;
}

// Settings 1 to 5 stand for classes 0 to 4, and other values mean automatic. Without force a
// requested class is returned unchecked and RelayoutMainWindow steps down if it does not fit. With
// force a class over the upper limit is dropped: setting 5 at 1400 x 900 gives the automatic class
// 3.
int GetLayoutSizeClass(int requestedSetting, bool force) {
    int h = gClientSize[1];
    if (IsHostWithFixedScreenLayout()) h = std::min(h, gScreenHeight - 2 * gCaptionHeight);
    const int automatic = SizeClass(h, force);
    if (requestedSetting <= 0 || requestedSetting > kSizeClassCount) return automatic;
    const int requested = requestedSetting - 1;
    if (!force || GetSizeClassUpperLimit(h) >= requested) return requested;
    return automatic;
}

int GetAutomaticDeckNumber() {
    const int w = gClientSize[0], h = gClientSize[1];
    // While the window is not shown or is below its minimum size, the measures say nothing useful
    // and the present deck number is kept.
    if (!IsMainWindowShownForLayout() || w < gMinClientSize[0] || h < gMinClientSize[1]) return gAutoDeckNumber;
    if (h > w || w < 1025) return 0;
    return h - gToolbarBandHeight > 661 ? 1 : 0;
}

// One attempt at a class. If it does not fit and a smaller class exists, it returns early and
// leaves the later rectangles as they were, so the caller must try again. Class 0 runs to the end
// in any case, which guarantees a complete layout.
void ComputeLayoutForClass(int c) {
    c = std::clamp(c, 0, kSizeClassCount - 1);
    gTableSizeClass = c;
    gLayoutFits = 1;
    gBidLabelMetrics = kMeldCardMetrics[c];
    const int line = kTextLineHeightBySize[c];
    gStatusBarHeight = PercentOf(171, line);
    const int reserved = gToolbarBandHeight + gStatusBarHeight;
    ComputeBidLabelSize(c);
    MeasureBiddingBoxTexts(c);
    int markW = 0, markH = 0;
    MeasureTableText(c, 0, gShowCardOrderOnTable ? L"(3)" : L"*", &markW, &markH);
    gCardOrderMarkSize[0] = markW;
    gCardOrderMarkSize[1] = markH;
    const int margin = kPanelMarginBySize[c];
    gScorePanelArea.margin = margin;
    gScorePanelArea.width = kScorePanelWidthBySize[c];
    gScorePanelArea.height = kScorePanelHeightBySize[c];
    ComputeBiddingBoxGeometry(c);

    gSidePanelArea.width = 2 * margin + gScorePanelArea.width;
    gSidePanelArea.height = AtLeast1(gClientSize[1] - reserved);
    gTableArea.width = AtLeast1(gClientSize[0] - gSidePanelArea.width);
    gTableArea.height = gSidePanelArea.height;
    // The score panel and the bidding box share the height of the side panel, so gBiddingBox must
    // have been computed for this class before the test.
    if (2 * margin + gScorePanelArea.height + gBiddingBox.boxHeight + gBiddingBox.margin > gSidePanelArea.height)
        gLayoutFits = 0;
    if (!gLayoutFits && c > 0) return;
    MeasureCardBitmap();
    ComputeTrickSquareSide();
    ComputeCardSize();
    if (!gLayoutFits && c > 0) return;

    PlaceTableAndPanel();
    PlaceTrickSquare();
    PlaceSeatLabels();
    PlaceMarkersAndInitials();
    PlaceBeloteZones();
    PlaceRulesIndicator(c);
    ComputeHandStep();
    BuildCardWorkBitmaps();
    PlaceHands();
    PlaceTrickCards();
    PlacePackAndTurnedCard();
    PlaceBidHistory();
    ComputeBadgeSizes(c);
    PlaceBidLabels();
    ComputeScorePanelOffsets(c);
    ComputeResultBoxes();
    ComputeAwardPictures();
    PlaceBiddingBox();
    ComputeBiddingBoxSize();
}

void RelayoutMainWindow() {
    if (IsHostWithFixedScreenLayout()) PresetLayoutDefault();
    // In tablet mode the bar takes the toolbars' place above the table.
    MeasureClientSize();
    MeasureTabletBar();
    LayoutToolbars();
    UpdateAutomaticDeck();
    MeasureCardBitmap();
    // The setting is a starting point, not a promise: the loop below goes down one class at a time
    // until the layout fits or class 0 is reached.
    int c = GetLayoutSizeClass(gTableSizeSetting, false);
    ComputeLayoutForClass(c);
    while (!gLayoutFits && c > 0) ComputeLayoutForClass(--c);
    // Both adjustments rewrite finished positions, so they follow the last attempt, and mirroring
    // comes second to include the alternate hands.
    if (TestAlternateHandLayout()) ApplyAlternateHandLayout();
    if (gRightToLeft) MirrorLayoutRightToLeft();
    BuildBadgeBitmaps();
    PlaceBigButtons();
    LayoutActionPanel();
    LayoutTabletBar();
    InitCaptionBar();
    if (IsHostWithFixedScreenLayout() && gMainWindow) {
        // Marks the whole client area without erasing it, and UpdateWindow then has it painted at
        // once rather than when the queue is empty.
        InvalidateRect(gMainWindow, nullptr, FALSE);
        UpdateWindow(gMainWindow);
    }
}
