// The painters draw nothing yet; the engine's calls already stand.
#include "display/table_painters.h"

void DrawPlayArea() {}
void RedrawAllSeatLabelsAndMarkers() {}
void RedrawSeatLabelAndMarker(int seat, bool highlighted)
{
    (void)seat;
    (void)highlighted;
}
void RedrawAllSeatLabelsPlain() {}
void RedrawDealCounter() {}
void UpdateWindowTitle() {}
void RedrawTrickArea() {}
void ClearTrickArea() {}
void ClearTrickAreaNow() {}
void RedrawHand(int player) { (void)player; }
void RedrawAllHands() {}
void RedrawAllHandsWithMarkers() {}
void RedrawBiddingBoxFrame() {}
void RedrawSidePanel() {}
void HideTabletBarTitle() {}
