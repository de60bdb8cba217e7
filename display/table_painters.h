// Redraw twins of the table painters that the engine calls after each change.
#pragma once

void DrawPlayArea();
void RedrawAllSeatLabelsAndMarkers();
void RedrawSeatLabelAndMarker(int seat, bool highlighted);
void RedrawAllSeatLabelsPlain();
void RedrawDealCounter();
void UpdateWindowTitle();
void RedrawTrickArea();
void ClearTrickArea();
void ClearTrickAreaNow();
void RedrawHand(int player);
void RedrawAllHands();
void RedrawAllHandsWithMarkers();
void RedrawBiddingBoxFrame();
void RedrawSidePanel();
void HideTabletBarTitle();
