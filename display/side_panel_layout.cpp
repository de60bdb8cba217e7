// The side panel's contents and the table's decorations, placed within one
// layout pass after the hands.
#include "display/side_panel_layout.h"

#include "display/bitmap_helpers.h"
#include "display/table_layout.h"
#include "files/settings_keys.h"
#include "resources/card_deck_graphics.h"
#include "resources/number_helpers.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cwchar>

// Turns text sizes, bitmap sizes and the table's areas into positions for the bidding box, score
// panel, result boxes, award pictures and badges. The results are kept in the globals below, which
// later steps read, so order matters. Texts are measured first, then the box geometry is derived
// and the box placed. ComputeBiddingBoxSize comes last because it overwrites part of both results
// when the box is enlarged. The trick square, hand areas, side panel and score panel size must
// already be known.
BiddingBoxGeometry gBiddingBox;
ScorePanelArea gScorePanelArea;
std::int32_t gScorePanelOffsets[4];
ResultBoxSize gResultBoxSize;
AwardBadgeArea gAwardBadgeArea;
std::int32_t gBadgeMargin;
BadgeSizes gBadgeSizes;
std::int32_t gBidBubblePadding;
std::int32_t gDealScrollBarWidth;
std::uint8_t gDealFileModeForLayout;

// The tables here are indexed by size class, 0 to 4, and are read without a range check.
const int kScoreColumnWidthBySize[5] = {65, 76, 104, 122, 159};
const int kScorePanelInnerMarginBySize[5] = {4, 5, 10, 14, 21};
// The two rectangles of a row are the left and right badge of equal size, 28 by 14 in class 0.
// ComputeScorePanelOffsets moves them down to fit the panel's real height.
const RECT kResultBadgeRects[5][2] = {
    {{1, 162, 29, 176}, {33, 162, 61, 176}},   {{1, 207, 33, 223}, {39, 207, 71, 223}},
    {{1, 265, 42, 284}, {53, 265, 94, 284}},   {{1, 303, 49, 326}, {60, 303, 108, 326}},
    {{3, 394, 65, 424}, {76, 394, 138, 424}},
};

namespace {

// Leaves both outputs untouched when the bitmap is missing or empty, so callers must set default
// values first.
void BitmapSize(HBITMAP bitmap, int* width, int* height) {
    BITMAP info{};
    if (bitmap && GetObjectW(bitmap, sizeof info, &info) && info.bmWidth > 0 && info.bmHeight > 0) {
        *width = info.bmWidth;
        *height = info.bmHeight;
    }
}

// The spaces around the word are measured with it and serve as the button's side padding. The
// built-in word stands in while the name table is empty.
int PassTextWidth(int fontClass) {
    wchar_t text[40];
    std::swprintf(text, 40, L" %ls ", gBidNames[0][0] ? gBidNames[0] : L"Passe");
    int w = 0, h = 0;
    MeasureTableText(fontClass, 0, text, &w, &h);
    return w;
}

int PanelBudgetHeight() {
    // The area below the score panel, where the deal scroll bar stands.
    const ScorePanelArea& s = gScorePanelArea;
    // With a panel 600 high, a score panel of 400 and margins of 4, 192 remain. The lower limit of
    // 1 keeps the later divisions of this height from starting below zero.
    return std::max(1, gSidePanelArea.height - (2 * s.margin + s.height));
}

}  // namespace

void MeasureBiddingBoxTexts(int c) {
    BiddingBoxGeometry& b = gBiddingBox;
    MeasureTableText(c, 0, L"   270   ", &b.cellTextWidth, &b.cellTextHeight);
    b.passTextWidth = PassTextWidth(c);
    // Three quarters of the line height is only the default, 15 for a line of 20. The first suit's
    // bitmap replaces it and stands for all four suits.
    b.suitWidth = b.suitHeight = kTextLineHeightBySize[c] * 3 / 4;
    BitmapSize(gSuitImages[c][0], &b.suitWidth, &b.suitHeight);
}

// Derives the normal box from the measured texts. A text height of 16 gives a header of 20, cells
// of 18 and a gap of 9; four rows with five gaps and 2 pixels for the edge make a grid of 119 and
// a box of 139.
void ComputeBiddingBoxGeometry(int c) {
    BiddingBoxGeometry& b = gBiddingBox;
    const int text = b.cellTextHeight;
    b.headerHeight = text + 4;
    b.cellHeight = text + 2;
    b.fontClass = c;
    b.gap = PercentOf(50, b.cellHeight);
    b.margin = PercentOf(30, b.cellHeight);
    // A cell must hold either the widest number or two suit symbols with a gap between them.
    b.cellWidth = std::max(b.cellTextWidth, 2 * b.suitWidth + b.gap);
    // The pass button is at least one cell wide and at most one and a half: with cells of 40, a
    // text of 70 is limited to 60.
    b.passWidth = std::min(std::max(b.passTextWidth, b.cellWidth), b.cellWidth * 3 / 2);
    b.gridHeight = 4 * b.cellHeight + 5 * b.gap + 2;
    b.boxHeight = b.gridHeight + b.headerHeight;
    b.wideWidth = b.wideInnerWidth = 4 * b.cellWidth + 5 * b.gap;
    // Pass and four small buttons share one row, hence six gaps. With a width of 205, a pass
    // button of 60 and gaps of 9, each small one gets 22.
    b.smallButtonWidth = std::max(1, (b.wideWidth - b.passWidth - 6 * b.gap) / 4);
    b.narrowWidth = b.narrowInnerWidth = std::max(b.cellWidth + 2 * b.gap, 4 * b.smallButtonWidth + 5 * b.gap);
    b.width = b.narrowWidth;
    b.innerWidth = b.narrowInnerWidth;
    b.shiftX = 0;
}

// Entries 0 and 2 are sized for a number with the suit below it, entries 1 and 3 for the suit
// beside it. This needs the suit size from MeasureBiddingBoxTexts and the side of the trick
// square.
void ComputeBadgeSizes(int c) {
    gBadgeMargin = PercentOf(2, gTrickInnerArea.side);
    gBadgeSizes.paddingX[0] = 4, gBadgeSizes.paddingX[1] = 2;
    gBadgeSizes.paddingY[0] = 1, gBadgeSizes.paddingY[1] = 4;
    gBidBubblePadding = 2;
    int w = 0, h = 0;
    MeasureTableText(c, 0, L"270", &w, &h);
    const BiddingBoxGeometry& b = gBiddingBox;
    int w0 = w + 8, h0 = h + b.suitHeight, w1 = w + 4 + b.suitWidth, h1 = h + 8;
    if (gEnlargeTableBids) {
        // Enlarging stretches each shape only in its shorter allowance: a width of 40 becomes 48
        // for the stacked one, while the other grows in height.
        w0 += PercentOf(20, w0);
        h1 += PercentOf(30, h1);
    }
    gBadgeSizes.widths[0] = gBadgeSizes.widths[2] = w0;
    gBadgeSizes.heights[0] = gBadgeSizes.heights[2] = h0;
    gBadgeSizes.widths[1] = gBadgeSizes.widths[3] = w1;
    gBadgeSizes.heights[1] = gBadgeSizes.heights[3] = h1;
}

void ComputeScorePanelOffsets(int c) {
    ScorePanelArea& s = gScorePanelArea;
    s.x = gSidePanelArea.x + s.margin;
    s.y = gSidePanelArea.y + s.margin;
    gScorePanelOffsets[0] = gScorePanelOffsets[1] = 0;
    if (IsSidePanelOnLeft()) {
        // With the panel on the left the columns change sides. In class 0 with a panel width of
        // 200 the offsets are -65 and 138.
        gScorePanelOffsets[0] = -kScoreColumnWidthBySize[c];
        gScorePanelOffsets[1] = (s.width - kScoreColumnWidthBySize[c]) + kScorePanelInnerMarginBySize[c] - 1;
    }
    // Brings the badges to the panel's foot. In class 0 a height of 200 gives 22, so their lower
    // edge moves from 176 to 198.
    gScorePanelOffsets[2] = s.height - kResultBadgeRects[c][0].bottom - 2;
    gScorePanelOffsets[3] = s.margin;
}

// The box must fit the text in both languages, so the wider of the two decides, padded with
// spaces. The height comes from the last measurement, which is enough because both use the same
// font.
void ComputeResultBoxes() {
    wchar_t own[64] = L"GAGNE LA PARTIE", language[64] = L"";
    if (gInstance) LoadStringW(gInstance, 32000, own, 64);
    LoadText(language, 64, 32000);
    wchar_t text[96];
    int e = 0, w = 0, h = 0;
    for (const wchar_t* t : {static_cast<const wchar_t*>(own), static_cast<const wchar_t*>(language)}) {
        std::swprintf(text, 96, L"      %ls      ", t);
        MeasureTableText(gTableSizeClass, 2, text, &w, &h);
        e = std::max(e, w);
    }
    const int I = gTrickInnerArea.side, g = h / 4;
    ResultBoxSize& r = gResultBoxSize;
    // A text height of 20 gives a quarter of 5, lines of 25 and a box of 80 for three lines.
    r.lineHeight = h + g;
    r.margin = g;
    r.height = 3 * r.lineHeight + g;
    r.width = std::max(1, std::min(e, I - 2 * g));
    r.x = gTrickInnerArea.x + (I - r.width) / 2;
    r.y = gTrickInnerArea.y + (I - r.height) / 2;
    // Two boxes share the square with equal gaps above, between and below. In a square of 400,
    // boxes of 80 stand at 80 and 240.
    const int gap = (I - 2 * r.height) / 3;
    r.stackedY[0] = gTrickInnerArea.y + gap;
    r.stackedY[1] = r.stackedY[0] + r.height + gap;
}

// Fits the picture into the free space beside East and below South, then uses the same size for
// all four seats. The hand areas and the trick area must be placed before.
void ComputeAwardPictures() {
    AwardBadgeArea& a = gAwardBadgeArea;
    int pw = 64, ph = 64;
    BitmapSize(gAwardBitmaps[0], &pw, &ph);
    a.pictureWidth = pw, a.pictureHeight = ph;
    const int X = gTrickAreaOrigin[0], Y = gTrickAreaOrigin[1], side = gTrickAreaSize, t = gSeatLabelThickness;
    const int aw = std::max(1, gTableArea.x + gTableArea.width - gHandAreas.anchors[kEast]);
    const int ah = std::max(1, gSouthBottomLine - (Y + side + t));
    // The picture keeps its own size where it fits but fills at least two thirds of the space. The
    // larger side is then cut back to keep the proportions: a picture of 100 by 50 in a space of
    // 90 by 90 starts as 90 by 60 and ends as 90 by 45.
    int dw = std::max(std::min(pw, aw), aw * 2 / 3), dh = std::max(std::min(ph, ah), ah * 2 / 3);
    const int hp = ph * 100 / pw, wp = pw * 100 / ph;
    if (PercentOf(hp, dw) >= dh && PercentOf(wp, dh) < dw) dw = dh == ph ? pw : PercentOf(wp, dh);
    else if (PercentOf(hp, dw) < dh) dh = dw == pw ? ph : PercentOf(hp, dw);
    a.drawnWidth = dw, a.drawnHeight = dh;
    // The sideways gap is limited by the vertical one, so that in a wide space the picture stays
    // near the hand.
    const int gv = (ah - dh) / 2, gh = std::min((aw - dw) / 2, gv + 4);
    const HandAreas& h = gHandAreas;
    a.x[kSouth] = h.x[kSouth] + (h.widths[kSouth] - dw) / 2, a.y[kSouth] = Y + side + t + gv;
    a.x[kEast] = h.anchors[kEast] + gh, a.y[kEast] = h.y[kEast] + (h.heights[kEast] - dh) / 2;
    a.x[kNorth] = a.x[kSouth], a.y[kNorth] = h.anchors[kNorth] - gv - dh;
    a.x[kWest] = h.anchors[kWest] - gh - dw, a.y[kWest] = a.y[kEast];
    (void)X;
}

void PlaceBiddingBox() {
    BiddingBoxGeometry& b = gBiddingBox;
    // On the left the box is set from the panel's right edge using the wide width, whichever width
    // is in use.
    b.x = IsSidePanelOnLeft() ? gSidePanelArea.x + gSidePanelArea.width - b.margin - b.wideWidth
                              : gSidePanelArea.x + b.margin;
    b.y = gSidePanelArea.y + gSidePanelArea.height - b.boxHeight - 2;
    b.gridOffsetX = b.gap;
    b.gridOffsetY = b.headerHeight + b.gap;
}

// Does nothing unless the enlarged box is chosen. Otherwise it fits the cells to the panel, so it
// must run after PlaceBiddingBox, whose position it corrects.
void ComputeBiddingBoxSize() {
    if (!gEnlargeBidBox) return;
    BiddingBoxGeometry& b = gBiddingBox;
    const int scrollBar = gDealFileModeForLayout ? gDealScrollBarWidth : 0;
    const int available = gSidePanelArea.width - 2 * b.margin - scrollBar;
    // The width is shared by four cells and five gaps: 209 with gaps of 9 gives cells of 41.
    b.cellWidth = std::max(1, (available - 5 * b.gap) / 4);
    b.wideWidth = b.wideInnerWidth = 4 * b.cellWidth + 5 * b.gap;
    if (IsSidePanelOnLeft()) b.x = gSidePanelArea.x + b.margin + scrollBar;
    const int budget = PanelBudgetHeight();
    // The height is limited by the space below the score panel and by two thirds of the width. A
    // budget of 192 with a header of 20 would allow 31, but cells 41 wide allow only 27.
    b.cellHeight = std::max(1, std::min((budget - b.headerHeight - 5 * b.gap - 2) / 4, b.cellWidth * 2 / 3));
    const int c = gTableSizeClass;
    // Takes the next larger font only if its line fits the cell. Class 4 is tested first, because
    // c + 1 would read past the table.
    b.fontClass = c == 4 || kTextLineHeightBySize[c + 1] > b.cellHeight ? c : c + 1;
    b.cellTextHeight = kTextLineHeightBySize[b.fontClass];
    b.gridHeight = 4 * b.cellHeight + 5 * b.gap;
    b.boxHeight = b.gridHeight + b.headerHeight;
    b.y = gSidePanelArea.y + gSidePanelArea.height - b.boxHeight - 2;
    b.cellWidth = std::max(1, (b.wideWidth - 5 * b.gap) / 4);
    // The pass text is measured again, since the earlier width belongs to the smaller font.
    b.passWidth = std::min(std::max(PassTextWidth(b.fontClass) + 2, b.cellWidth), b.cellWidth * 3 / 2);
    b.smallButtonWidth = std::max(1, (b.wideWidth - b.passWidth - 6 * b.gap) / 4);
    b.narrowWidth = b.narrowInnerWidth = b.wideWidth;
    b.width = b.wideWidth;
    b.innerWidth = b.wideInnerWidth;
}

// Creates missing bitmaps once and repaints all of them on each call, so it can be repeated after
// the badge sizes change. Two shapes are enough because sizes 2 and 3 repeat 0 and 1.
void BuildBadgeBitmaps() {
    HDC windowDc = GetDC(gMainWindow);
    if (!windowDc) return;
    for (int i = 0; i < 2; ++i) {
        HBITMAP* sets[3] = {&gBadgeMaskBitmaps[i], &gBadgeWhiteBitmaps[i], &gBadgeGreyBitmaps[i]};
        for (HBITMAP* b : sets)
            if (!*b) *b = CreateCompatibleBitmap(windowDc, 100, 100);
    }
    HDC dc = CreateCompatibleDC(windowDc);
    const COLORREF fills[3] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(192, 192, 192)};
    const int corners[3] = {0, 1, 3};   // "coinv_hg", "coinp_hg", "coing_hg"
    for (int i = 0; i < 2; ++i) {
        // The bitmaps are fixed at 100 by 100, so larger badges are drawn at that limit.
        const int w = std::clamp<int>(gBadgeSizes.widths[i], 1, 100), h = std::clamp<int>(gBadgeSizes.heights[i], 1, 100);
        HBITMAP sets[3] = {gBadgeMaskBitmaps[i], gBadgeWhiteBitmaps[i], gBadgeGreyBitmaps[i]};
        for (int k = 0; k < 3; ++k) {
            if (!sets[k]) continue;
            HGDIOBJ old = SelectObject(dc, sets[k]);
            HBRUSH fill = CreateSolidBrush(fills[k]);
            RECT r{0, 0, w, h};
            FillRect(dc, &r, fill);
            DeleteObject(fill);
            // The mask gets no frame. The corner picture follows the frame so that it replaces the
            // frame's square corners.
            if (k > 0) FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            if (HBITMAP corner = gCornerBitmaps[corners[k]]) {
                if (gRightToLeft) DrawMirroredQuadrantsRtl(dc, corner, w, h, SRCCOPY);
                else DrawMirroredQuadrants(dc, corner, w, h, SRCCOPY);
            }
            // Frees the bitmap from the context, so that it can be selected elsewhere later.
            SelectObject(dc, old);
        }
    }
    DeleteDC(dc);
    ReleaseDC(gMainWindow, windowDc);
}
