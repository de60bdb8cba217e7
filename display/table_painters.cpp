// The table itself: background and edges, the frames of the trick square,
// the seat labels with their turn markers and initials, the rules indicator,
// the deal counter, the message bar and the window title; and the redraw
// twins that paint straight onto the main window.
#include "display/table_painters.h"

#include "display/action_panel.h"
#include "display/bitmap_helpers.h"
#include "display/hand_layout.h"
#include "display/hand_layout_variants.h"
#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "display/table_tooltips.h"
#include "display/tablet_bar.h"
#include "display/tablet_drop_downs.h"
#include "engine/belote_zones.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/rule_predicates.h"
#include "files/deal_file_state.h"
#include "files/rule_options.h"
#include "files/deal_keys.h"
#include "files/prepared_games.h"
#include "files/special_deal_files.h"
#include "files/settings_keys.h"
#include "resources/path_helpers.h"
#include "resources/short_texts.h"
#include "resources/string_helpers.h"
#include "resources/text_drawing.h"
#include "resources/text_lookup.h"
#include "shell/command_state.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"
#include "shell/startup.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>

// Paints the table from the geometry globals, so a layout must have been computed first. The Draw
// functions take a device context and serve both the full repaint in PaintMainWindow and the
// Redraw functions, which run the same code through PaintOnMainWindow for one part of the window.
// PaintMainWindow works from back to front: tablet bar, table frame, play contents, action panel
// and message bar. The message bar also leaves state behind: the id last shown, which prevents
// needless repainting and selects the tooltip text, and the edges of its parts.
std::int32_t gStatusMessageId;
wchar_t gTitleText[400];
// Tells whether the title last built carried the read-only suffix.
std::uint8_t gDealFileReadOnlyShown;
std::int32_t gStatusTextLeft, gStatusClockLeft;
// The text painted for message ids 20001 and 20002, and the source of the message tooltip.
wchar_t gDealTitleForStatus[256];

namespace {

HBRUSH Stock(int which) { return static_cast<HBRUSH>(GetStockObject(which)); }

// LineTo leaves out the end point, which is why many callers pass an end one pixel further on. The
// old pen is selected back first because GDI does not delete a pen that is still in use.
void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void FillArea(HDC dc, int x, int y, int w, int h, HBRUSH brush) {
    if (w <= 0 || h <= 0) return;
    // With one common origin, patterned areas filled in separate calls join without a visible
    // seam.
    SetPatternBrushOriginAt(dc, brush, 0, 0);
    RECT r{x, y, x + w, y + h};
    FillRect(dc, &r, brush);
}

// Raised: white left and top, black right and bottom; sunken the reverse.
void Frame3d(HDC dc, int left, int top, int right, int bottom, bool raised) {
    const COLORREF light = RGB(255, 255, 255), dark = RGB(0, 0, 0);
    const COLORREF a = raised ? light : dark, b = raised ? dark : light;
    Line(dc, left, bottom, left, top, a);
    Line(dc, left, top, right, top, a);
    Line(dc, right, top, right, bottom, b);
    // Runs to left - 1 so that the bottom left pixel is drawn too. The right and bottom
    // coordinates belong to the frame: it covers left to right inclusive.
    Line(dc, right, bottom, left - 1, bottom, b);
}

void DrawTableBackground(HDC dc) {
    HBRUSH table = OrStock(gTableBrush, WHITE_BRUSH);
    FillArea(dc, gTableArea.x, gTableArea.y, gTableArea.width, gTableArea.height, table);
    // The side panel and the gap between it and the table take the border.
    const int panelLeft = std::min(gSidePanelArea.x, gTableArea.x + gTableArea.width);
    // The fill on the right reaches the client edge or the panel edge, whichever is further, so no
    // strip stays unpainted. On the left it starts at the table's own edge: with a table 900 wide
    // at x 0 and the panel at 901, column 900 is included.
    const int panelRight = std::max(gSidePanelArea.x + gSidePanelArea.width, gTableArea.x);
    if (IsSidePanelOnLeft())
        FillArea(dc, gSidePanelArea.x, gSidePanelArea.y, gTableArea.x - gSidePanelArea.x, gSidePanelArea.height,
                 OrStock(gBorderBrush, LTGRAY_BRUSH));
    else
        FillArea(dc, panelLeft, gSidePanelArea.y, std::max<int>(gClientSize[0], panelRight) - panelLeft, gSidePanelArea.height,
                 OrStock(gBorderBrush, LTGRAY_BRUSH));
    const int l = gTableArea.x, t = gTableArea.y, r = gTableArea.x + gTableArea.width - 1,
              b = gTableArea.y + gTableArea.height - 1;
    const COLORREF grey = RGB(128, 128, 128), white = RGB(255, 255, 255);
    // Outside tablet mode the table looks sunken, with grey at the left and top and white at the
    // right and bottom. The ends at r + 1 and b + 1 close the corners.
    if (!IsTabletMode()) {
        Line(dc, l, b, l, t, grey);
        Line(dc, l, t, r + 1, t, grey);
        Line(dc, r, t, r, b + 1, white);
        Line(dc, l, b, r + 1, b, white);
        // With flat toolbar buttons a grey line over a white one separates the panel from the
        // toolbars above it.
        if (gFlatToolbarButtons) {
            Line(dc, gSidePanelArea.x, t, gSidePanelArea.x + gSidePanelArea.width, t, grey);
            Line(dc, gSidePanelArea.x, t + 1, gSidePanelArea.x + gSidePanelArea.width, t + 1, white);
        }
    } else {
        // In tablet mode white lines run across table and panel together, and one vertical line
        // marks the table edge that faces the panel.
        const int left = std::min<int>(gTableArea.x, gSidePanelArea.x);
        const int right = std::max<int>(gTableArea.x + gTableArea.width, gSidePanelArea.x + gSidePanelArea.width);
        Line(dc, left, t, right, t, white);
        Line(dc, left, b, right, b, white);
        const int edge = IsSidePanelOnLeft() ? l : r;
        Line(dc, edge, t, edge, b, white);
    }
}

// A raised frame outside and a sunken one inside leave a band of thickness t between them, where
// the seat labels lie. South's hand gets a white base line reaching 4 pixels beyond it on both
// sides.
void DrawTrickSquareFrames(HDC dc) {
    const int X = gTrickAreaOrigin[0], Y = gTrickAreaOrigin[1], S = gTrickAreaSize, t = gSeatLabelThickness;
    Frame3d(dc, X - t, Y - t, X + S + t, Y + S + t, true);
    Frame3d(dc, X, Y, X + S, Y + S, false);
    const int B0 = gSouthBottomLine;
    Line(dc, gHandAreas.x[kSouth] - 4, B0, gHandAreas.x[kSouth] + gHandAreas.widths[kSouth] + 4, B0, RGB(255, 255, 255));
    if (gAlternateHandLayout)
        for (int seat : {kEast, kWest}) {
            // In the alternate layout East and West also have a label band of their own, as wide
            // as the hand and starting at labelBaseline.
            const int x = gHandAreas.x[seat], yb = gAlternateHandMetrics.labelBaseline;
            Frame3d(dc, x, yb, x + gHandAreas.widths[seat], yb + t, true);
        }
}

void DrawLabelStrips(HDC dc) {
    // Without the strip background the band keeps the table brush from DrawTableBackground.
    if (!UseLabelStripBackground()) return;
    HBRUSH brush = OrStock(gLabelBrush, LTGRAY_BRUSH);
    const int X = gTrickAreaOrigin[0], Y = gTrickAreaOrigin[1], S = gTrickAreaSize, t = gSeatLabelThickness;
    // The top and bottom strips include the corners and the side strips fill only the rows between
    // them. With S 400 and t 44 the top strip is 487 wide, from X - 43 to X + 443, just inside the
    // frame lines at X - 44 and X + 444.
    FillArea(dc, X - t + 1, Y - t + 1, 2 * t + S - 1, t - 1, brush);
    FillArea(dc, X - t + 1, Y - t + 1 + S + t, 2 * t + S - 1, t - 1, brush);
    FillArea(dc, X - t + 1, Y, t - 1, S + 1, brush);
    FillArea(dc, X - t + 1 + S + t, Y, t - 1, S + 1, brush);
    if (gAlternateHandLayout)
        for (int seat : {kEast, kWest})
            FillArea(dc, gHandAreas.x[seat] + 1, gAlternateHandMetrics.labelBaseline + 1, gHandAreas.widths[seat] - 1, t - 1,
                     brush);
}

bool IsVeryFastUnpaused() { return gPlaySpeed == 2 && !gPaused; }

// gBidPosition is one past the last record, so the range test must come before the index: position
// 0 has no record to look at.
bool BiddingAtEndMarker() {
    return gBiddingPhase && gBidPosition > 0 && gBidPosition <= kBidRecordCount &&
           gBidRecords[gBidPosition - 1].code == kBidEndMarker;
}

// Paints the background and name of one seat. The highlight asked for is a wish, which the next
// two tests can cancel.
void DrawSeatLabel(HDC dc, int seat, bool highlighted) {
    // With player highlighting off, the label is lit during card play just at every fifth play
    // position, where the remainder is 4. At the other positions the turn marker shows whose turn
    // it is.
    if (!gHighlightPlayerToPlay && gCardPlayPhase && gPlayPosition % 5 != 4) highlighted = false;
    if (IsVeryFastUnpaused()) highlighted = false;
    HBRUSH brush = highlighted ? OrStock(gSelectionBrush, GRAY_BRUSH) : OrStock(gLabelBrush, LTGRAY_BRUSH);
    const COLORREF colour = highlighted ? gSelectionTextColour : gLabelTextColour;
    const SeatRects& r = gSeatLabelRects;
    FillArea(dc, r.x[seat], r.y[seat], r.widths[seat], r.heights[seat], brush);
    wchar_t text[64];
    const wchar_t* name = gPlayerNames[seat].empty() ? gSeatNames[seat] : gPlayerNames[seat].c_str();
    // The dealer's name is set between asterisks. During the bidding the player after the dealer
    // gets a raised 1 on both sides. The dealer test comes first, and a seat gets one kind of sign
    // at most.
    if (gDealInProgress && seat == gDealer) std::swprintf(text, 64, L"* %ls *", name);
    else if (gBiddingPhase && IsValidPlayer(gDealer) && seat == GetNextPlayer(gDealer)) std::swprintf(text, 64, L"\u00b9 %ls \u00b9", name);
    else std::swprintf(text, 64, L"%ls", name);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    RECT box{r.x[seat], r.y[seat], r.x[seat] + r.widths[seat], r.y[seat] + r.heights[seat]};
    // The last argument is true for the taker once card play has begun, so that the name can be
    // styled differently.
    DrawTextToFitBoxStyled(dc, &box, text, 0, gSeatLabelFontAngles[seat], gCardPlayPhase && seat == gTaker);
}

// Clears the square first, so a letter from an earlier name disappears even when nothing is drawn.
void DrawSeatInitial(HDC dc, int seat) {
    const SeatSquares& i = gSeatInitialRects;
    FillArea(dc, i.x[seat], i.y[seat], i.side, i.side, OrStock(gLabelBrush, LTGRAY_BRUSH));
    // The letter tells which seat a named player has. It is left out when the label already shows
    // the seat name, or when there is no seat name to take it from.
    if (gPlayerNames[seat].empty() || gPlayerNames[seat] == gSeatNames[seat] || !gSeatNames[seat][0]) return;
    wchar_t letter[2] = {gSeatNames[seat][0], 0};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, gLabelTextColour);
    RECT box{i.x[seat], i.y[seat], i.x[seat] + i.side, i.y[seat] + i.side};
    DrawTextToFitBox(dc, &box, letter, 0, gSeatLabelFontAngles[seat]);
}

void DrawTurnMarker(HDC dc, int seat, bool highlighted) {
    // The markers and the highlighted labels are alternatives: with player highlighting on, the
    // labels show the turn.
    if (gHighlightPlayerToPlay) return;
    const SeatSquares& m = gTurnMarkers;
    COLORREF colour = RGB(255, 0, 0);
    // Red means not to play. The highlighted seat is green, or yellow at the fifth play position
    // of a group, but stays red when the bidding has reached its end marker.
    if (highlighted) colour = BiddingAtEndMarker() ? RGB(255, 0, 0) : gCardPlayPhase && gPlayPosition % 5 == 4 ? RGB(255, 255, 0) : RGB(0, 255, 0);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT r{m.x[seat], m.y[seat], m.x[seat] + m.side, m.y[seat] + m.side};
    FillRect(dc, &r, brush);
    FrameRect(dc, &r, Stock(BLACK_BRUSH));
    DeleteObject(brush);
}

bool SeatIsHighlighted(int seat) { return gDealInProgress && seat == gCurrentPlayer && !BiddingAtEndMarker(); }

// Sizes the box for a fixed text of 11 characters, so it does not change its width as the numbers
// grow. The return value is 1 in every case.
int DealCounterBox(HDC dc, RECT* box) {
    SIZE extent{};
    HGDIOBJ old = gTableFonts[gTableSizeClass][2] ? SelectObject(dc, gTableFonts[gTableSizeClass][2]) : nullptr;
    GetTextExtentPoint32W(dc, L" 100 / 100 ", 11, &extent);
    if (old) SelectObject(dc, old);
    const int w = extent.cx + 8, h = extent.cy + 8;
    const int top = gScorePanelArea.y;
    // The distance to the right table edge is the distance from the table top plus 8. A score
    // panel starting 10 pixels below the table top puts the box 18 pixels from the right.
    const int right = gTableArea.x + gTableArea.width - (top - gTableArea.y) - 8;
    *box = {right - w, top, right, top + h};
    return 1;
}

// Twelve percent of the bar height, at least 1, plus 1. A bar of 30 gives 4 and a bar of 5 gives
// 2.
int MessageBarInset() { return std::max(1, gStatusBarHeight * 12 / 100) + 1; }

// Each part of the bar gets a sunken frame unless the bar background is used.
void FrameMessageBarPart(HDC dc, const RECT& part) {
    Line(dc, part.left, part.bottom, part.left, part.top, RGB(128, 128, 128));
    Line(dc, part.left, part.top, part.right, part.top, RGB(128, 128, 128));
    Line(dc, part.right, part.top, part.right, part.bottom, RGB(255, 255, 255));
    // The end at right + 1 paints the corner pixel that the line above leaves out.
    Line(dc, part.left, part.bottom, part.right + 1, part.bottom, RGB(255, 255, 255));
}

// Passes no font, so the table font must already be selected into the DC by the caller.
int TextWidth(HDC dc, const wchar_t* text) { return MeasureTextInFont(dc, nullptr, text).cx; }

// In deal-file mode the left part holds the deal position; the message
// starts after it. Its text comes with the deal file's navigation.
void LayOutDealPositionPart(HDC dc, RECT& message, int inset, bool barBackground) {
    if (!gDealFileMode) return;
    // The loaded text goes between two spaces. The limit of 60 characters leaves room in the
    // buffer for the second one.
    wchar_t empty[64] = L" ";
    LoadText(empty + 1, 60, 30518);
    std::wcsncat(empty, L" ", 2);
    // Wide enough for either the largest position or the text shown without one, so the message
    // does not shift when one replaces the other.
    const int width = std::max(TextWidth(dc, L" 999/999 "), TextWidth(dc, empty));
    const RECT position{message.left, message.top, message.left + width, message.bottom};
    if (!barBackground) FrameMessageBarPart(dc, position);
    // Narrows the caller's rectangle: what follows sees only the space to the right of this part.
    message.left = position.right + inset + 3;
}

// The clock part's box at the right of the bar's inner rectangle.
RECT ClockPartRect(HDC dc, const RECT& bar) {
    // Measured with the widest time, so the box stays put as the minutes change and RedrawClock
    // finds the same rectangle.
    const int width = TextWidth(dc, gFullScreen ? L" » 99:99 " : L"  «  ");
    return RECT{bar.right - width, bar.top, bar.right, bar.bottom};
}

// The time last seen by the timer in full screen, else the sign that full
// screen can be asked for.
void DrawClockText(HDC dc, const RECT& clock, bool barBackground) {
    if (!barBackground) FrameMessageBarPart(dc, clock);
    wchar_t text[16] = L"«";
    if (gFullScreen) {
        // Values outside a day's range are shown as zero: hour 24 becomes 00 and minute 60 becomes
        // 00.
        const int hour = gClockHourMinute[0] < 24 ? gClockHourMinute[0] : 0;
        const int minute = gClockHourMinute[1] < 60 ? gClockHourMinute[1] : 0;
        std::swprintf(text, 16, L"» %02d:%02d", hour, minute);
    }
    RECT inner{clock.left + 1, clock.top + 1, clock.right - 1, clock.bottom - 1};
    DrawTextLine(dc, text, &inner, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

// With full screen allowed (or on) the right part holds the clock.
void DrawClockPart(HDC dc, RECT& message, int inset, bool barBackground) {
    if (!IsMessageBarClockShown()) {
        // Without a clock part its tooltip would still answer over the message, so it is switched
        // off. The message keeps the full width.
        if (gClockTooltip) ActivateTooltip(gClockTooltip, false);
        return;
    }
    const RECT clock = ClockPartRect(dc, message);
    DrawClockText(dc, clock, barBackground);
    if (gClockTooltip && gMainWindow) {
        // The box can move with the window and the text width, so the old tool area is removed
        // before the new one is added.
        RemoveAllTooltipTools(gClockTooltip);
        if (gScreenTooltips) AddTooltipRect(gMainWindow, gClockTooltip, 6063, clock);
        ActivateTooltip(gClockTooltip, gScreenTooltips);
    }
    message.right = clock.left - inset - 3;
}

// The inner rectangle of the bar, its brush and text colour selected.
struct MessageBarFrame {
    RECT inner{};
    HBRUSH brush = nullptr;
    bool barBackground = false;
    int inset = 0;
};

// Gives RedrawClock the inner rectangle, brush and colours that DrawMessageBar uses. The two must
// agree, or a clock redrawn alone would land beside the painted one. The brush is returned, not
// selected.
MessageBarFrame PrepareMessageBar(HDC dc) {
    MessageBarFrame f;
    const int top = gTableArea.y + gTableArea.height, bottom = gClientSize[1], width = gClientSize[0];
    f.barBackground = UseBarBackgroundOnMessageBar();
    f.brush = f.barBackground ? OrStock(gBarBrush, LTGRAY_BRUSH) : OrStock(gBorderBrush, LTGRAY_BRUSH);
    f.inset = MessageBarInset();
    f.inner = RECT{f.inset, top + f.inset, width - f.inset, bottom - f.inset};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, f.barBackground ? gBarTextColour : gBorderTextColour);
    return f;
}

// Paints the message in the space left by the other two parts and sets up its tooltip. Ids 20001
// and 20002 show the deal title, other positive ids a loaded text, and zero or less leaves the
// part blank.
void DrawMessageText(HDC dc, int id, const RECT& part, bool barBackground) {
    if (!barBackground) FrameMessageBarPart(dc, part);
    wchar_t text[600] = L" ";
    if (id == 20001 || id == 20002) {
        // One leading space, 598 characters and the terminator exactly fill the buffer; a longer
        // title is cut.
        std::wcsncat(text, gDealTitleForStatus, 598);
    } else if (id > 0) {
        LoadText(text + 1, 599, id);
    }
    // The text is painted as a single line, so tabs and line breaks become spaces.
    for (wchar_t* c = text; *c; ++c)
        if (*c == L'\t' || *c == L'\r' || *c == L'\n') *c = L' ';
    if (id == 20002) {
        HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 192));
        // Starts one pixel inside and ends before the right and bottom coordinates, which leaves
        // the frame lines visible under the yellow.
        RECT fill{part.left + 1, part.top + 1, part.right, part.bottom};
        FillRect(dc, &fill, yellow);
        DeleteObject(yellow);
        SetTextColor(dc, RGB(0, 0, 0));
    }
    RECT inner{part.left + 1, part.top + 1, part.right - 1, part.bottom - 1};
    DrawTextLine(dc, text, &inner, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    // A deal text cut by the bar can be read whole in the message tooltip.
    if (!gStatusTextTooltip || !gMainWindow) return;
    // The area and the text may both have changed since the last painting, so the old tool goes
    // first even if no new one follows.
    RemoveAllTooltipTools(gStatusTextTooltip);
    const bool dealText = gDealFileMode || id == 20002;
    // Compared with the inner width, the one the text is drawn into. The tooltip stays off if the
    // text fits, if tooltips are disabled or if the message is not a deal text.
    const bool fits = TextWidth(dc, text) <= inner.right - inner.left;
    if (fits || !gScreenTooltips || !dealText) {
        ActivateTooltip(gStatusTextTooltip, false);
        return;
    }
    AddTooltipRect(gMainWindow, gStatusTextTooltip, 6062, part);
    ActivateTooltip(gStatusTextTooltip, true);
    NudgeCursor();
}

// The bar below the table: deal position, message and clock, left to right.
// The painter records the edges of the message and the clock for the hit
// tests of the clicks on the bar.
void DrawMessageBar(HDC dc, int id) {
    const int top = gTableArea.y + gTableArea.height, bottom = gClientSize[1], width = gClientSize[0];
    // When the table reaches the bottom of the client area there is no bar, and the recorded edges
    // keep their former values.
    if (bottom <= top) return;
    const bool barBackground = UseBarBackgroundOnMessageBar();
    HBRUSH brush = barBackground ? OrStock(gBarBrush, LTGRAY_BRUSH) : OrStock(gBorderBrush, LTGRAY_BRUSH);
    FillArea(dc, 0, top, width, bottom - top, brush);
    const int e = MessageBarInset();
    RECT part{e, top + e, width - e, bottom - e};
    if (part.right <= part.left || part.bottom <= part.top) return;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, barBackground ? gBarTextColour : gBorderTextColour);
    // Selected before the parts are laid out, because their widths are measured in this font.
    HGDIOBJ old = gTableFonts[gTableSizeClass][0] ? SelectObject(dc, gTableFonts[gTableSizeClass][0]) : nullptr;
    // The two calls take their share from the left and the right of the same rectangle, and the
    // message gets the remainder. They may use it up, hence the width test before the message is
    // drawn.
    LayOutDealPositionPart(dc, part, e, barBackground);
    DrawClockPart(dc, part, e, barBackground);
    gStatusTextLeft = part.left;
    // With a clock this is its left edge less the inset: a clock at 700 and inset 4 give a message
    // end of 693 and an edge of 696. Without one it lies 3 pixels past the inner edge of the bar.
    gStatusClockLeft = part.right + 3;
    if (part.right > part.left) DrawMessageText(dc, id, part, barBackground);
    if (old) SelectObject(dc, old);
}

}  // namespace

bool IsMessageBarClockShown() { return gAllowFullScreen || gFullScreen; }

void DrawSeatLabelAndMarker(HDC dc, int seat, bool highlighted) {
    if (seat < 0 || seat > 3) return;
    // The label loses its highlight at the end of the bidding. The marker below receives the flag
    // unfiltered and picks its colour for that case itself.
    DrawSeatLabel(dc, seat, highlighted && gDealInProgress && !BiddingAtEndMarker());
    DrawSeatInitial(dc, seat);
    DrawTurnMarker(dc, seat, highlighted);
}

void DrawAllSeatLabels(HDC dc) {
    for (int seat = 0; seat < 4; ++seat) {
        DrawSeatLabel(dc, seat, SeatIsHighlighted(seat));
        DrawSeatInitial(dc, seat);
    }
}

void DrawAllSeatLabelsAndMarkers(HDC dc) {
    for (int seat = 0; seat < 4; ++seat) DrawSeatLabelAndMarker(dc, seat, gDealInProgress && seat == gCurrentPlayer);
}

// Paints the seats as if nobody were to play; the markers are still drawn, in red, unless player
// highlighting hides them.
void DrawAllSeatLabelsPlain(HDC dc) {
    for (int seat = 0; seat < 4; ++seat) DrawSeatLabelAndMarker(dc, seat, false);
}

// A white square says that the rules differ from those expected for the open deal file or prepared
// game. Otherwise the place is painted over with the table brush, which also removes an earlier
// square. The flag stored at the end records what is on screen.
void DrawRulesIndicator(HDC dc) {
    RulesIndicatorArea& r = gRulesIndicatorArea;
    const bool shown = (gDealFileMode || gPreparedGame) && HaveRuleOptionsChanged();
    RECT box{r.x, r.y, r.x + r.side, r.y + r.side};
    if (shown) {
        FillRect(dc, &box, Stock(WHITE_BRUSH));
        FrameRect(dc, &box, Stock(BLACK_BRUSH));
    } else {
        FillArea(dc, r.x, r.y, r.side, r.side, OrStock(gTableBrush, WHITE_BRUSH));
    }
    r.shown = shown ? 1 : 0;
}

void DrawDealCounter(HDC dc) {
    RECT box{};
    DealCounterBox(dc, &box);
    // Erases the box and the sunken edge that lies two pixels outside it. This comes before the
    // game type test, so a counter from an earlier game vanishes when the new one has none.
    FillArea(dc, box.left - 2, box.top - 2, box.right - box.left + 4, box.bottom - box.top + 6, OrStock(gTableBrush, WHITE_BRUSH));
    if (gRuleGameType.current != 1) return;   // a game to a points target shows no counter
    // Shows 0 when neither a game nor a deal file is open.
    const int number = gGameInProgress || gDealFileMode ? gDealNumber : 0;
    wchar_t text[32];
    std::swprintf(text, 32, L" %d / %d ", number, gRuleDealsPerGame.current);
    FillRect(dc, &box, Stock(WHITE_BRUSH));
    FrameRect(dc, &box, OrStock(gButtonFaceBrush, LTGRAY_BRUSH));
    // Every class but the smallest gets a second frame inside the first, for a border two pixels
    // thick.
    if (gTableSizeClass >= 1) {
        RECT second{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
        FrameRect(dc, &second, OrStock(gButtonFaceBrush, LTGRAY_BRUSH));
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    HGDIOBJ old = gTableFonts[gTableSizeClass][2] ? SelectObject(dc, gTableFonts[gTableSizeClass][2]) : nullptr;
    DrawTextW(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (old) SelectObject(dc, old);
    RECT edge{box.left - 2, box.top - 2, box.right + 2, box.bottom + 2};
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
}

// The background covers everything beneath it, so it must be first. The strips come after the
// frames and before the labels that lie on them.
void DrawTableFrame(HDC dc) {
    DrawTableBackground(dc);
    DrawTrickSquareFrames(dc);
    DrawLabelStrips(dc);
    DrawAllSeatLabels(dc);
    DrawAllSeatLabelsAndMarkers(dc);
    DrawRulesIndicator(dc);
    DrawDealCounter(dc);
}

void DrawPlayArea(HDC dc) {
    ClearTrickArea(dc);
    DrawAllHandsWithMarkers(dc, true);
    DrawBiddingBoxFrame(dc);
    EraseBeloteZones(dc);
}

// A beep type of -1 means silent, and it also lets the deal title take the place of the id passed
// in. In deal-file mode an empty title gives message 30107 instead.
void DrawStatusMessage(HDC dc, int id, int beepType, bool force) {
    if (beepType == -1) {
        if (gDealFileMode) id = gDealTitleForStatus[0] ? 20001 : 30107;
        else if (gPreparedGame && gReviewMode && gDealTitleForStatus[0]) id = 20002;
    }
    // Compares the id after that replacement. A skipped message makes no sound either. A changed
    // title under the same id is not noticed here, so such a caller needs force.
    if (!force && id == gStatusMessageId) return;
    if (beepType != -1) MessageBeep(static_cast<UINT>(beepType));
    DrawMessageBar(dc, id);
    gStatusMessageId = id;
}

void PaintMainWindow(HDC dc) {
    // The whole window is painted again: an open drop-down would keep pixels
    // of the table as it was, so it closes first.
    CloseDropDown();
    PaintTabletBar(dc);
    DrawTableFrame(dc);
    DrawPlayContents(dc);
    DrawActionPanel(dc);
    // Repeats the last message when no other is set. Force is needed because the id may be
    // unchanged although its pixels are gone.
    DrawStatusMessage(dc, gStatusTextId ? gStatusTextId : gStatusMessageId, -1, true);
}

namespace {

// The open file as the title shows it: its name and extension, or its whole
// path with "Voir chemin fichiers".
std::wstring TitleFileName(const std::wstring& path, bool fullPath) {
    if (fullPath) return path;
    const PathParts parts = SplitPath(path);
    return parts.name + parts.extension;
}

std::wstring TitleUserPart() {
    // An index outside the user table counts as the first user. A user without a name is shown by
    // number counted from 1, so index 2 gives 3.
    const int user = gCurrentUser >= 0 && gCurrentUser < kUserCount ? gCurrentUser : 0;
    if (!gUserNames[user].empty()) return gUserNames[user] + L" - ";
    return std::to_wstring(user + 1) + L" - ";
}

std::wstring TitleVariantPart() {
    static const int kVariantTexts[4] = {40180, 40181, 40182, 40183};
    const int variant = gRuleBeloteType.current;
    wchar_t name[80] = L"";
    LoadText(name, 80, variant >= 0 && variant < 4 ? kVariantTexts[variant] : 40180);
    std::wstring text;
    // Drops the ampersands that mark the access key in Windows menu texts, which a title bar would
    // show as they are.
    for (const wchar_t* c = name; *c; ++c)
        if (*c != L'&') text += *c;
    return text;
}

}  // namespace

// Builds the whole title again from the user, the game variant and the open file. A deal file
// takes precedence over a prepared game.
void UpdateWindowTitle() {
    std::wstring title = L"Quorvin - " + TitleUserPart() + TitleVariantPart();
    // Cleared first, so the flag does not survive from a file that was read-only.
    gDealFileReadOnlyShown = 0;
    if (gDealFileMode) {
        title += L" - " + TitleFileName(gDealFilePath, gShowFullFilePaths);
        if (IsDealFileReadOnly()) {
            title += gTextReadOnlySuffix;
            gDealFileReadOnlyShown = 1;
        }
    } else if (gPreparedGame) {
        wchar_t label[64] = L"";
        LoadText(label, 64, 41143);
        // A prepared game that came from the command line is shown by name alone, even if full
        // paths are switched on.
        title += std::wstring(L" - ") + label + gLabelColon + L" " +
                 TitleFileName(gPreparedGamePath, gShowFullFilePaths && !gPreparedFromCommandLine);
    }
    // Cuts the title to 399 characters, which leaves room for the terminator. The buffer is filled
    // even while there is no window to show it.
    const std::size_t kept = std::min<std::size_t>(title.size(), std::size(gTitleText) - 1);
    title.copy(gTitleText, kept);
    gTitleText[kept] = L'\0';
    if (gMainWindow) SetWindowTextW(gMainWindow, gTitleText);
}

// From here on the functions need no device context from the caller: PaintOnMainWindow supplies
// one to the matching Draw function.
void RedrawAllSeatLabels() { PaintOnMainWindow([](HDC dc) { DrawAllSeatLabels(dc); }); }
void RedrawAllSeatLabelsAndMarkers() { PaintOnMainWindow([](HDC dc) { DrawAllSeatLabelsAndMarkers(dc); }); }
void RedrawSeatLabelAndMarker(int seat, bool highlighted) {
    PaintOnMainWindow([&](HDC dc) { DrawSeatLabelAndMarker(dc, seat, highlighted); });
}
void RedrawAllSeatLabelsPlain() { PaintOnMainWindow([](HDC dc) { DrawAllSeatLabelsPlain(dc); }); }
void RedrawRulesIndicator() { PaintOnMainWindow([](HDC dc) { DrawRulesIndicator(dc); }); }
void RedrawDealCounter() { PaintOnMainWindow([](HDC dc) { DrawDealCounter(dc); }); }
// The call inside passes a device context and so selects the other overload; it does not call
// itself.
void DrawPlayArea() { PaintOnMainWindow([](HDC dc) { DrawPlayArea(dc); }); }
void RedrawPlayArea() { DrawPlayArea(); }
void RedrawStatusMessage(int id, int beepType, bool force) {
    PaintOnMainWindow([&](HDC dc) { DrawStatusMessage(dc, id, beepType, force); });
}
// Gives the full deal title for the tooltip, and an empty string when another message is in the
// bar. The result is ended by a zero and cut to dstChars - 1 characters, so a buffer of one holds
// just the terminator.
void GetStatusTooltipText(wchar_t* dst, int dstChars) {
    if (!dst || dstChars < 1) return;
    dst[0] = L'\0';
    if (gStatusMessageId != 20001 && gStatusMessageId != 20002) return;
    // The title is wrapped only for a line limit of at least 20; with a smaller value it is handed
    // over in one piece.
    const std::wstring text = gOsBugTooltipMaxLine >= 20 ? WrapTextByWidth(gDealTitleForStatus, gOsBugTooltipMaxLine)
                                                         : std::wstring(gDealTitleForStatus);
    const std::size_t kept = std::min<std::size_t>(text.size(), static_cast<std::size_t>(dstChars) - 1);
    text.copy(dst, kept);
    dst[kept] = L'\0';
}

void RedrawClock() {
    // There is nothing to redraw without a clock part or a bar below the table.
    if (!IsMessageBarClockShown() || gClientSize[1] <= gTableArea.y + gTableArea.height) return;
    PaintOnMainWindow([](HDC dc) {
        const MessageBarFrame f = PrepareMessageBar(dc);
        // The same font as in DrawMessageBar, since ClockPartRect derives the position from the
        // measured text.
        HGDIOBJ old = gTableFonts[gTableSizeClass][0] ? SelectObject(dc, gTableFonts[gTableSizeClass][0]) : nullptr;
        const RECT clock = ClockPartRect(dc, f.inner);
        if (clock.right > clock.left && clock.bottom > clock.top) {
            // One pixel more in each direction includes the right and bottom frame lines, which
            // lie on those coordinates. The message and its recorded edges are left untouched.
            FillArea(dc, clock.left, clock.top, clock.right - clock.left + 1, clock.bottom - clock.top + 1, f.brush);
            DrawClockText(dc, clock, f.barBackground);
        }
        if (old) SelectObject(dc, old);
    });
}
void RedrawTrickArea() { PaintOnMainWindow([](HDC dc) { DrawTrickArea(dc); }); }
// Resolves to the overload with a device context, as in DrawPlayArea.
void ClearTrickArea() { PaintOnMainWindow([](HDC dc) { ClearTrickArea(dc); }); }
void ClearTrickAreaNow() { ClearTrickArea(); }
void RedrawHand(int player) { PaintOnMainWindow([&](HDC dc) { DrawHand(dc, player); }); }
void RedrawAllHands() { PaintOnMainWindow([](HDC dc) { DrawAllHands(dc); }); }
void RedrawAllHandsWithMarkers(bool withMarkers) { PaintOnMainWindow([&](HDC dc) { DrawAllHandsWithMarkers(dc, withMarkers); }); }
void RedrawAllHandsWithMarkers() { RedrawAllHandsWithMarkers(true); }
void RedrawBiddingBoxFrame() { PaintOnMainWindow([](HDC dc) { DrawBiddingBoxFrame(dc); }); }
void RedrawSidePanel() { PaintOnMainWindow([](HDC dc) { DrawSidePanel(dc); }); }

