// East and West hands laid horizontally, and right-to-left mirroring.
#include "display/hand_layout_variants.h"

#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "files/settings_keys.h"
#include "resources/number_helpers.h"

#include <algorithm>
#include <utility>

// Replaces the East and West part of a computed layout, either by laying those hands horizontally
// or by exchanging sides for right-to-left languages. TestAlternateHandLayout decides whether the
// horizontal form fits and stores its width and step; ApplyAlternateHandLayout relies on those
// values, so it may run only after a successful test. Both read North's or South's finished
// measures, which means that the ordinary layout has to be computed first.
std::uint8_t gAlternateHandLayout;
AlternateHandLayout gAlternateHandMetrics;

int TestAlternateHandLayout() {
    gAlternateHandLayout = 0;
    if (!gSideHandsHorizontal) return 0;
    const int cw = gCardSize.width;
    int a = gHandFreeSpace.horizontal - 2 * PercentOf(3, gTrickAreaSize);
    // Eight cards take seven steps plus one full card, hence the division by 7. With a width of
    // 240 and cards 71 wide this allows a step of 24; the other two limits can only make it
    // smaller.
    const int step2 = std::min({(a - cw) / 7, cw - GetCornerIndexInset(), gHandCardOrigins.stepDx[kNorth]});
    // Trims a hand area that is much wider than its cards: at a step of 20 and cards 71 wide the
    // area may be 211 to 282, so 400 becomes 282.
    if (step2 >= 16) a = std::clamp(a, 7 * step2 + cw, 7 * step2 + 2 * cw);
    // A tighter step would hide the corner marks of the overlapped cards, unless the ordinary step
    // is already that tight. On failure the flag stays 0 and the stored metrics are left as they
    // were.
    const int needed = std::min(gHandCardStep.step, GetCornerIndexInset() + GetCornerMarkWidth());
    if (step2 < needed || step2 < 1) return 0;
    gAlternateHandMetrics.handWidth = a;
    gAlternateHandMetrics.step = step2;
    gAlternateHandLayout = 1;
    return 1;
}

void ApplyAlternateHandLayout() {
    const int a = gAlternateHandMetrics.handWidth, step2 = gAlternateHandMetrics.step;
    const int cw = gCardSize.width, ch = gCardSize.height;
    const int V = gHandCardStep.visibleHeight, R = gHandCardStep.raise;
    // Common baseline of both side hands: their visible areas end here and the labels start just
    // below it.
    const int yb = gTableArea.y + (gTableArea.height + cw) / 2;
    const int gx = (gHandFreeSpace.horizontal - a) / 2;
    const int t = gSeatLabelThickness, s = gTurnMarkers.side, m = gBidLabelSize.margin;
    const int L = PercentOf(60, gTrickAreaSize), k = std::max(1, t - 3);
    gAlternateHandMetrics.labelBaseline = yb;
    HandAreas& h = gHandAreas;
    HandCardOrigins& o = gHandCardOrigins;
    for (int seat : {kEast, kWest}) {
        gSeatCardSizes.widths[seat] = cw, gSeatCardSizes.heights[seat] = ch;
        h.widths[seat] = a, h.heights[seat] = V;
        // The bitmap is R taller than the card, and firstY starts the cards at R, so a card raised
        // by R still fits at the top.
        h.bitmapWidths[seat] = a, h.bitmapHeights[seat] = ch + R;
        h.x[seat] = seat == kEast ? gTableArea.x + gTableArea.width - a - gx : gTableArea.x + gx;
        h.y[seat] = yb - V;
        h.sourceX[seat] = 0;
        // Place of a lone card, from which LayoutHandCards steps back half the spread. For a width
        // of 240, cards 71 wide and a step of 24, that is 84 - 84 = 0, and the eighth card ends at
        // 168 + 71 = 239.
        o.firstX[seat] = (a - cw) / 2, o.firstY[seat] = R;
        o.raiseDx[seat] = 0, o.raiseDy[seat] = -R;
        o.stepDx[seat] = step2, o.stepDy[seat] = 0;
        gSeatCardVisibleSize.widths[seat] = cw;
        gSeatCardVisibleSize.heights[seat] = std::max(1, V - R);
        const int width = std::max(1, std::min(L, a + 2 - (2 * s + gSeatMarkers.widths[kSouth] + 2 * s + 10)));
        gSeatLabelRects.widths[seat] = width, gSeatLabelRects.heights[seat] = k;
        gSeatLabelRects.x[seat] = h.x[seat] + (a - width) / 2;
        gSeatLabelRects.y[seat] = yb + 2;
        gSeatLabelFontAngles[seat] = 0;
    }
    const SeatRects& l = gSeatLabelRects;
    const int markerY = l.y[kEast] + (t - 2 - s) / 2;
    // Turn markers stand on the side of the label that faces the table's middle, one marker width
    // away from it. The initials are placed from these positions, so this must come first.
    gTurnMarkers.x[kEast] = l.x[kEast] - 2 * s, gTurnMarkers.y[kEast] = markerY;
    gTurnMarkers.x[kWest] = l.x[kWest] + l.widths[kWest] + s, gTurnMarkers.y[kWest] = markerY;
    const int initialY = yb + (t - 2 * s) / 2;
    gSeatInitialRects.x[kEast] = gTurnMarkers.x[kEast] - 2 * s, gSeatInitialRects.y[kEast] = initialY;
    gSeatInitialRects.x[kWest] = gTurnMarkers.x[kWest] + s, gSeatInitialRects.y[kWest] = initialY;
    const int q = gSeatMarkers.heights[kSouth];
    for (int seat : {kEast, kWest}) {
        // The seat marker gets the room between the label and the outer end of the hand, but no
        // more than South's length. The label is centred on the hand, so the room measured on its
        // right also holds for West's left side.
        const int length = std::max(1, std::min(h.x[seat] + a - (l.x[seat] + l.widths[seat]) - (s + m),
                                                gSeatMarkers.widths[kSouth]));
        gSeatMarkers.widths[seat] = length, gSeatMarkers.heights[seat] = q;
        gSeatMarkers.y[seat] = l.y[seat] + (t - 2 - q) / 2;
        gSeatMarkers.x[seat] = seat == kEast ? l.x[seat] + l.widths[seat] + s : l.x[seat] - s - length + 1;
    }
    AwardBadgeArea& aw = gAwardBadgeArea;
    const int dw = aw.drawnWidth, dh = aw.drawnHeight, free = gHandFreeSpace.horizontal;
    aw.x[kEast] = gTableArea.x + gTableArea.width - dw - (free - dw) / 2;
    aw.x[kWest] = gTableArea.x + (free - dw) / 2;
    aw.y[kEast] = aw.y[kWest] = yb - dh - 4 * m;
    gSeatBidLabelPositions.x[kEast] = h.x[kEast] + a - gBidLabelSize.width;
    gSeatBidLabelPositions.x[kWest] = h.x[kWest];
    gSeatBidLabelPositions.y[kEast] = gSeatBidLabelPositions.y[kWest] = yb + t + 4 * m;
}

namespace {

template <class T> void SwapEastWest(T* values) { std::swap(values[kEast], values[kWest]); }
void SwapSouthNorthEastWest(std::int32_t* x) {
    std::swap(x[kSouth], x[kNorth]);
    std::swap(x[kEast], x[kWest]);
}

}  // namespace

// Exchanges horizontal places and leaves widths alone, so it counts on East and West having equal
// sizes. Run it once for each computed layout, because a second call swaps the sides back.
void MirrorLayoutRightToLeft() {
    HandAreas& h = gHandAreas;
    HandCardOrigins& o = gHandCardOrigins;
    SwapEastWest(h.anchors);
    SwapEastWest(h.x);
    SwapEastWest(h.sourceX);
    SwapEastWest(o.firstX);
    SwapEastWest(o.raiseDx);
    SwapEastWest(o.stepDy);
    SwapEastWest(gTrickCardOffsets.x);
    SwapEastWest(gBeloteLabelPositions.x);
    SwapEastWest(gCardOrderMarkPositions.x);
    // The distance between a mark flush with a card's left edge and one flush with its right edge:
    // 60 for a card 71 wide and a mark 11 wide. The exchanged marks thus change to the other edge
    // of the card.
    const int shift = gCardSize.width - gCardOrderMarkSize[0];
    gCardOrderMarkPositions.x[kEast] -= shift;
    gCardOrderMarkPositions.x[kWest] += shift;
    for (SeatPoints& p : gTrickCardPositions) SwapSouthNorthEastWest(p.x);
    for (SeatPoints& p : gBidHistoryPositions) SwapSouthNorthEastWest(p.x);
    SwapEastWest(gAwardBadgeArea.x);
    SwapEastWest(gSeatLabelRects.x);
    SwapEastWest(gSeatLabelFontAngles);
    SwapSouthNorthEastWest(gSeatInitialRects.x);
    SwapSouthNorthEastWest(gTurnMarkers.x);
    SwapSouthNorthEastWest(gSeatMarkers.x);
    const int w = gBidLabelSize.width, m = gBidLabelSize.margin;
    // South's and North's bid labels are worked out anew from their hands, which did not move:
    // South's goes to the left of its hand and North's to the right.
    gSeatBidLabelPositions.x[kSouth] = h.x[kSouth] - w - m;
    gSeatBidLabelPositions.x[kNorth] = h.x[kNorth] + h.widths[kNorth] + m;
    SwapEastWest(gSeatBidLabelPositions.x);
}
