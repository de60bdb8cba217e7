// The painters of the main window and their redraw twins. A painter draws
// into the device context it is given; its twin takes the main window's
// context, paints and releases it. Every position comes from the layout.
#pragma once

#include "platform/platform.h"

#include <cstdint>

extern std::int32_t gStatusMessageId;
extern wchar_t gTitleText[400];
extern std::uint8_t gDealFileReadOnlyShown;
extern std::int32_t gStatusTextLeft, gStatusClockLeft;
// The deal text shown for the messages 20001 and 20002.
extern wchar_t gDealTitleForStatus[256];

void PaintMainWindow(HDC dc);
void DrawTableFrame(HDC dc);
void DrawPlayContents(HDC dc);

void DrawAllSeatLabels(HDC dc);
void DrawAllSeatLabelsAndMarkers(HDC dc);
void DrawSeatLabelAndMarker(HDC dc, int seat, bool highlighted);
void DrawAllSeatLabelsPlain(HDC dc);
void DrawRulesIndicator(HDC dc);
void DrawDealCounter(HDC dc);
void DrawPlayArea(HDC dc);
void DrawStatusMessage(HDC dc, int messageId, int beepType, bool force);
// The message bar shows its clock part (full screen allowed or on).
bool IsMessageBarClockShown();

void DrawHand(HDC dc, int seat);
void DrawAllHands(HDC dc);
void DrawAllHandsWithMarkers(HDC dc, bool withMarkers);
void DrawTrickArea(HDC dc);
void ClearTrickArea(HDC dc);
// The box's frame, header and grid composed off-screen with the engine's bid
// buttons (kBiddingBoxBids) or meld buttons (kBiddingBoxMelds) drawn into it.
constexpr int kBiddingBoxBids = 0, kBiddingBoxMelds = 1;
void DrawBiddingBox(HDC dc, int mode);
void DrawBiddingBoxFrame(HDC dc);
void DrawSidePanel(HDC dc);
// Whether the client point is inside the box's button grid.
int HitTestBiddingBox(POINT point);
void DrawSuitSymbol(HDC dc, int suit, int x, int y, HBRUSH background, int sizeClass);
void DrawSuitSymbolCurrentSize(HDC dc, int suit, int x, int y, HBRUSH background);
// The size of the suit's symbol picture of that size class; 0 x 0 when there is none.
SIZE SuitSymbolSize(int suit, int sizeClass);

// Redraw twins.
void RedrawAllSeatLabels();
void RedrawAllSeatLabelsAndMarkers();
void RedrawSeatLabelAndMarker(int seat, bool highlighted);
void RedrawAllSeatLabelsPlain();
void RedrawRulesIndicator();
void RedrawDealCounter();
void DrawPlayArea();
void RedrawPlayArea();
// The message bar's twin; the shell's SetStatusMessage records the id.
void RedrawStatusMessage(int messageId, int beepType, bool force);
void RedrawClock();
// The whole deal text of the message bar (tool 6062), wrapped as the host asks.
void GetStatusTooltipText(wchar_t* dst, int dstChars);
void UpdateWindowTitle();
void RedrawTrickArea();
void ClearTrickArea();
void ClearTrickAreaNow();
void RedrawHand(int player);
void RedrawAllHands();
void RedrawAllHandsWithMarkers();
void RedrawAllHandsWithMarkers(bool withMarkers);
void RedrawBiddingBoxFrame();
void RedrawSidePanel();
