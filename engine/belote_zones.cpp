// Painting of the belote zones and of their tooltip.
#include "engine/belote_zones.h"

#include <string>

#include "ai/play/card_choice.h"
#include "display/bitmap_helpers.h"
#include "display/table_layout.h"
#include "display/table_tooltips.h"
#include "engine/belote.h"
#include "engine/card_play.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "resources/text_drawing.h"
#include "resources/text_lookup.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

namespace {

constexpr int kBeloteWordId = 31620;

// Converts from position and size; right and bottom are exclusive, as the click test in
// ToggleBeloteAnnouncement expects.
RECT ZoneRect(int seat)
{
    const SeatRects& m = gSeatMarkers;
    return {m.x[seat], m.y[seat], m.x[seat] + m.widths[seat], m.y[seat] + m.heights[seat]};
}

// The click test reads gBeloteZones: it must see the rectangles painted.
void TakeZonesFromLayout()
{
    for (int seat = 0; seat < 4; ++seat) {
        const RECT r = ZoneRect(seat);
        gBeloteZones[seat] = {r.left, r.top, r.right, r.bottom};
    }
}

void EraseZone(HDC dc, int seat)
{
    const RECT r = ZoneRect(seat);
    FillRect(dc, &r, OrStock(gLabelBrush, LTGRAY_BRUSH));
}

// In review, the computer's own call is shown where the switch differs from it.
void FrameComputerCall(HDC dc, RECT r)
{
    if (!gReviewMode || !IsComputerPlayer(gCurrentPlayer)) return;
    const bool call = gChosenCardBeloteCall > 0, on = gAnnounceBelote != 0;
    if (call == on) return;
    // r is a copy, so the caller's rectangle is unchanged. Moving in by one pixel leaves the outer
    // edge to the black frame drawn before.
    InflateRect(&r, -1, -1);
    // White means the switch is on though the computer would not call, the selection colour that
    // it is off though it would.
    FrameInColour(dc, r, on ? RGB(255, 255, 255) : gSelectionColour, true);
}

void AddZoneTooltip(const RECT& r)
{
    if (!gScreenTooltips || !gBeloteZoneTooltip || !gMainWindow) return;
    // Old tools go first, or each repaint would add another. The id given next tells a suit
    // contract from all-trump.
    RemoveAllTooltipTools(gBeloteZoneTooltip);
    AddTooltipRect(gMainWindow, gBeloteZoneTooltip, gTrump == kAllTrump ? kBeloteTooltipAllTrump : kBeloteTooltipSuit,
                   r);
    ActivateTooltip(gBeloteZoneTooltip, true);
}

void DrawCurrentZone(HDC dc)
{
    const int seat = gCurrentPlayer;
    const RECT r = ZoneRect(seat);
    const bool on = gAnnounceBelote != 0;
    HBRUSH face = on ? OrStock(gSelectionBrush, GRAY_BRUSH)
                     : gHelpMode ? OrStock(gTouchTooltipBrush, WHITE_BRUSH) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &r, face);
    const std::wstring letter = TextOf(kBeloteWordId).substr(0, 1);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, on ? gSelectionTextColour : RGB(0, 0, 0));
    DrawTextToFitBox(dc, &r, letter.c_str(), 0, gSeatLabelFontAngles[seat]);
    // The device context belongs to the caller, so its colour and mode are put back.
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    if (on) FrameInColour(dc, r, RGB(0, 0, 0), false);
    FrameComputerCall(dc, r);
    AddZoneTooltip(r);
}

}  // namespace

// Matches the conditions of ToggleBeloteAnnouncement except the protection of automatic
// selections, so a zone can be shown while a click on it is refused.
int IsBeloteZoneShown()
{
    return gCardPlayPhase && gRuleBeloteAllowed.current && gTrump != kNoTrump && IsValidPlayer(gCurrentPlayer) &&
                   !IsTrickEndStep() && CanUserPlayForPlayer(gCurrentPlayer)
               ? 1
               : 0;
}

void DrawBeloteZones(HDC dc)
{
    // Done before the test of dc, so the click areas follow the layout even when nothing can be
    // painted.
    TakeZonesFromLayout();
    // Turned off at each repaint; AddZoneTooltip turns it on again only when a zone is drawn.
    ActivateTooltip(gBeloteZoneTooltip, false);
    if (!dc) return;
    const bool shown = IsBeloteZoneShown() != 0;
    for (int seat = 0; seat < 4; ++seat) {
        if (shown && seat == gCurrentPlayer) DrawCurrentZone(dc);
        else EraseZone(dc, seat);
    }
}

void EraseBeloteZones(HDC dc)
{
    // The rectangles are refilled, not emptied, so erasing does not by itself stop clicks; that is
    // left to the state tests in ToggleBeloteAnnouncement.
    TakeZonesFromLayout();
    ActivateTooltip(gBeloteZoneTooltip, false);
    if (!dc) return;
    for (int seat = 0; seat < 4; ++seat) EraseZone(dc, seat);
}

void RedrawBeloteZones() { PaintOnMainWindow([](HDC dc) { DrawBeloteZones(dc); }); }
void EraseBeloteZonesNow() { PaintOnMainWindow([](HDC dc) { EraseBeloteZones(dc); }); }
