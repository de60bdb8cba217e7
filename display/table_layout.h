// The geometry of the table: every rectangle that the painters and the hit
// tests use, rewritten whole by RelayoutMainWindow. Nothing else computes a
// position. Seats: 0 South, 1 East, 2 North, 3 West. Client coordinates of
// the main window; integer arithmetic that truncates toward zero.
#pragma once

#include "engine/deal_model.h"
#include "shell/gdi_resources.h"

#include <cstdint>

constexpr int kSizeClassCount = 5;
constexpr int kSeatCount = 4;


// Width, height, x, y.
struct AreaRect {
    std::int32_t width, height, x, y;
};
struct SeatRects {
    std::int32_t widths[4], heights[4], x[4], y[4];
};
struct SeatPoints {
    std::int32_t x[4], y[4];
};
struct SeatSquares {
    std::int32_t side;
    std::int32_t x[4], y[4];
};
struct SeatSizes {
    std::int32_t widths[4], heights[4];
};
struct TrickSquare {
    std::int32_t side, x, y;
};
struct CardSize {
    std::int32_t width, height, minCornerWidth, minCornerHeight;
};
struct CardBitmapSize {
    std::int32_t width, height, widthPercent, heightPercent, heightLess4, heightTimes4;
};
struct HandCardStep {
    std::int32_t step, hidden, visibleHeight, raise, cornerIndexBase;
};
struct HandFreeSpace {
    std::int32_t horizontal, vertical;
};
struct HandAreas {
    std::int32_t widths[4], heights[4];              // visible hand rectangle
    std::int32_t bitmapWidths[4], bitmapHeights[4];  // off-screen hand bitmap
    std::int32_t anchors[4];
    std::int32_t x[4], y[4];
    std::int32_t sourceX[4];                          // bitmap column copied at x
};
struct HandCardOrigins {
    std::int32_t firstX[4], firstY[4];   // middle-of-hand first card, in the bitmap
    std::int32_t raiseDx[4], raiseDy[4];
    std::int32_t stepDx[4], stepDy[4];
};
struct RulesIndicatorArea {
    std::int32_t side, x, y;
    std::uint8_t shown;
};
struct BidLabelSize {
    std::int32_t width, height, heightWithMargin, fontHeights[2], lineHeight, margin;
};

// Tables by size class.
extern const int kBidLabelWidthBySize[kSizeClassCount];
extern const int kPanelMarginBySize[kSizeClassCount];
extern const int kScorePanelWidthBySize[kSizeClassCount];
extern const int kScorePanelHeightBySize[kSizeClassCount];

// The small meld cards beside a player's label.
struct MeldCardMetrics {
    std::int32_t width, height, boldFontClass, suitSizeClass, suitOffset;
};
extern MeldCardMetrics gBidLabelMetrics;

extern std::int32_t gTableSizeClass;
extern std::uint8_t gLayoutFits;
extern std::int32_t gStatusBarHeight;
extern AreaRect gTableArea, gSidePanelArea;
extern std::int32_t gTrickAreaSize, gTrickAreaNaturalSize;
extern std::int32_t gTrickAreaOrigin[2];
extern TrickSquare gTrickInnerArea;
extern std::int32_t gSeatLabelThickness;
extern SeatRects gSeatLabelRects;
extern std::int32_t gSeatLabelFontAngles[4];
extern SeatSquares gTurnMarkers;
extern SeatSquares gSeatInitialRects;
extern SeatRects gSeatMarkers;
extern CardSize gCardSize;
extern CardBitmapSize gCardBitmapSize;
extern SeatSizes gSeatCardSizes, gSeatCardVisibleSize;
extern HandCardStep gHandCardStep;
extern HandFreeSpace gHandFreeSpace;
extern HandAreas gHandAreas;
extern HandCardOrigins gHandCardOrigins;
extern std::int32_t gSouthBottomLine;   // B0: the line South's hand stands on
extern RulesIndicatorArea gRulesIndicatorArea;
extern SeatPoints gTrickCardOffsets, gBeloteLabelPositions, gCardOrderMarkPositions;
extern std::int32_t gCardOrderMarkSize[2];
// [0] the pack in front of the dealer, [1] turned card counter-clockwise, [2] clockwise.
extern SeatPoints gTrickCardPositions[3];
extern SeatPoints gBidHistoryPositions[3];
extern BidLabelSize gBidLabelSize;
extern SeatPoints gSeatBidLabelPositions;
extern std::uint8_t gSideBidLabelsBeside, gSideBidLabelsAtEdges;

// Inputs from the window placement.
extern std::int32_t gClientSize[2];
extern std::int32_t gToolbarBandHeight;
extern std::int32_t gScreenAspectClass;

void RelayoutMainWindow();
int SizeClass(int height, bool force);
int GetLayoutSizeClass(int requestedSetting, bool force);
int GetSizeClassUpperLimit(int height);
void ComputeLayoutForClass(int sizeClass);
int ClampCardStep(int cardWidth, int step);
// The card size for a trick square side and a reference picture of wb x hb.
void FitCardSize(int side, int wb, int hb, int* width, int* height);
int GetAutomaticDeckNumber();

// Measures of the deck that the layout reads (sane defaults before a deck is loaded).
void GetReferenceCardBitmapSize(int* width, int* height);
int GetCornerIndexInset();
int GetCornerMarkWidth();
// Extent of a text in table font `variant` of a size class.
void MeasureTableText(int sizeClass, int variant, const wchar_t* text, int* width, int* height);
