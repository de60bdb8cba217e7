// Geometry of the side panel's contents (bidding box, score panel) and of the
// table's decorations (result boxes, award pictures, contract badges),
// computed inside one layout pass.
#pragma once

#include "platform/platform.h"

#include <cstdint>

struct BiddingBoxGeometry {
    std::int32_t boxHeight, gridHeight;
    std::int32_t narrowWidth, wideWidth, width;                 // width: the one in use
    std::int32_t narrowInnerWidth, wideInnerWidth, innerWidth;
    std::int32_t x, y, margin, gap, cellHeight, fontClass, headerHeight;
    std::int32_t gridOffsetX, gridOffsetY;
    std::int32_t cellWidth, cellTextHeight, passWidth;
    std::int32_t suitWidth, suitHeight, smallButtonWidth, shiftX;
    std::int32_t cellTextWidth, passTextWidth;                  // measured texts
};
struct ScorePanelArea {
    std::int32_t margin, width, height, x, y;
};
struct ResultBoxSize {
    std::int32_t lineHeight, margin, width, height, x, y, stackedY[2];
};
struct AwardBadgeArea {
    std::int32_t pictureWidth, pictureHeight, drawnWidth, drawnHeight;
    std::int32_t x[4], y[4];
};
struct BadgeSizes {
    std::int32_t widths[4], heights[4], paddingX[2], paddingY[2];
};

extern BiddingBoxGeometry gBiddingBox;
extern ScorePanelArea gScorePanelArea;
extern std::int32_t gScorePanelOffsets[4];
extern ResultBoxSize gResultBoxSize;
extern AwardBadgeArea gAwardBadgeArea;
extern std::int32_t gBadgeMargin;
extern BadgeSizes gBadgeSizes;
extern std::int32_t gBidBubblePadding;
// The deal scroll bar's width and the height of the area below the score
// panel, which the enlarged bidding box shares.
extern std::int32_t gDealScrollBarWidth;
extern std::uint8_t gDealFileModeForLayout;

extern const int kScoreColumnWidthBySize[5];
extern const int kScorePanelInnerMarginBySize[5];
extern const RECT kResultBadgeRects[5][2];

void MeasureBiddingBoxTexts(int sizeClass);
void ComputeBiddingBoxGeometry(int sizeClass);
void ComputeBadgeSizes(int sizeClass);
void ComputeScorePanelOffsets(int sizeClass);
void ComputeResultBoxes();
void ComputeAwardPictures();
void PlaceBiddingBox();
void ComputeBiddingBoxSize();
// The six work bitmaps of the contract badges (created once, kept for the run).
void BuildBadgeBitmaps();
