/*
 * Tests client-area points against the painters' stored positions, and moves the mouse pointer
 * after converting a client point to screen coordinates.
 */
#include "display/table_widget_hits.h"

#include "display/table_layout.h"
#include "display/table_painters.h"
#include "engine/deal_model.h"
#include "files/deal_file_state.h"
#include "files/settings_keys.h"
#include "shell/main_window.h"

bool IsPointOnRulesIndicator(POINT point)
{
    const RulesIndicatorArea& r = gRulesIndicatorArea;
    return r.shown && point.x >= r.x && point.x < r.x + r.side && point.y >= r.y && point.y < r.y + r.side;
}

MessageBarPart MessageBarPartAt(POINT point)
{
    // The bottom edge still counts as table: with y 30 and height 500, y 530 gives None and 531 is
    // the first bar row.
    if (point.y <= gTableArea.y + gTableArea.height) return MessageBarPart::None;
    // The clock is tested first, so it wins wherever the areas would overlap.
    if (IsMessageBarClockShown() && point.x >= gStatusClockLeft) return MessageBarPart::Clock;
    if (gDealFileMode && point.x < gStatusTextLeft) return MessageBarPart::DealPosition;
    return MessageBarPart::Message;
}

void MoveCursorToSouthLabel()
{
    if (gMainWindow == nullptr) return;
    const SeatRects& r = gSeatLabelRects;
    POINT centre{r.x[kSouth] + r.widths[kSouth] / 2, r.y[kSouth] + r.heights[kSouth] / 2};
    ClientToScreen(gMainWindow, &centre);
    SetCursorPos(centre.x, centre.y);
}
