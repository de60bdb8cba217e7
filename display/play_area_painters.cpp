// The hands, the trick square, the seat bid labels, the bidding box and the
// side panel. Each is composed in an off-screen bitmap whose texture brush
// is aligned with the window, then copied in one operation.
#include "ai/bidding/user_move_warnings.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/explanation_panel.h"
#include "ai/vision/vision_panel.h"
#include "ai/vision/vision_table.h"
#include "display/big_buttons.h"
#include "display/bitmap_helpers.h"
#include "display/card_painting.h"
#include "display/hand_layout.h"
#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "display/table_painters.h"
#include "display/table_tooltips.h"
#include "engine/belote_zones.h"
#include "engine/bid_history.h"
#include "engine/bidding_box.h"
#include "engine/deal_model.h"
#include "engine/meld_buttons.h"
#include "engine/meld_labels.h"
#include "engine/rule_predicates.h"
#include "engine/score_panel.h"
#include "engine/score_sheet.h"
#include "files/deal_file_state.h"
#include "files/settings_keys.h"
#include "resources/card_deck_graphics.h"
#include "resources/card_decks.h"
#include "resources/short_texts.h"
#include "resources/text_drawing.h"
#include "resources/text_lookup.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cwchar>

namespace {

// A memory context with a bitmap of the given size; its texture brushes are
// aligned so that (originX, originY) of the window falls on (0, 0).
class OffscreenArea {
public:
    // Width and height are raised to at least 1, so geometry that is still zero or negative gives
    // a tiny bitmap instead of a failed call. The bitmap is made compatible with the target and
    // not with dc_, because a new memory context holds a monochrome bitmap and would yield a
    // monochrome copy.
    OffscreenArea(HDC target, int width, int height) : target_(target), width_(std::max(1, width)), height_(std::max(1, height)) {
        dc_ = CreateCompatibleDC(target);
        bitmap_ = CreateCompatibleBitmap(target, width_, height_);
        if (dc_ && bitmap_) old_ = SelectObject(dc_, bitmap_);
    }
    // The old bitmap goes back into the context first, since a bitmap can't be deleted while it is
    // selected. The target context belongs to the caller and is left alone.
    ~OffscreenArea() {
        if (dc_ && old_) SelectObject(dc_, old_);
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
    }
    // Must be tested before any drawing. The painters skip their area when it is false, which
    // leaves the window's former pixels standing.
    bool ok() const { return dc_ && bitmap_; }
    HDC dc() const { return dc_; }
    // The origin is the window position of the bitmap's left top pixel. Passing the wrong one
    // shows as a seam in the texture where the copied area meets its surroundings.
    void FillWith(HBRUSH brush, int originX, int originY) {
        if (!brush) brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        SetPatternBrushOrigin(dc_, brush, originX, originY, width_);
        RECT r{0, 0, width_, height_};
        FillRect(dc_, &r, brush);
    }
    // Copies from row 0 of the bitmap, starting at column srcX. The size is given separately
    // because a hand's bitmap may be wider than the part that is shown.
    void CopyTo(int x, int y, int width, int height, int srcX = 0) {
        BitBlt(target_, x, y, width, height, dc_, srcX, 0, SRCCOPY);
    }

private:
    HDC target_, dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    int width_, height_;
};

// Falls back to a stock brush, so callers get a usable brush even before the texture exists. They
// must not delete the result.
HBRUSH TableBrush() { return gTableBrush ? gTableBrush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)); }
HBRUSH BorderBrush() { return gBorderBrush ? gBorderBrush : static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)); }

void FillSolid(HDC dc, int x, int y, int w, int h, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT r{x, y, x + w, y + h};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Both indexes are clamped, so a size class of 7 gives the fonts of class 4. The entry itself may
// be null, which is why callers test it before selecting it.
HFONT TableFont(int sizeClass, int variant) {
    return gTableFonts[std::clamp(sizeClass, 0, 4)][std::clamp(variant, 0, 2)];
}

// Marks a card in two parts: thin pen lines one pixel inside the edge, then nested brush frames
// that start two pixels inside. The lines stop three pixels short of the corners, which leaves the
// corners of the card uncovered. Either part is left out when its pen or brush is null.
void DrawCardHighlightFrame(HDC dc, int x, int y, int seat, HPEN pen, HBRUSH brush) {
    const int w = gSeatCardSizes.widths[seat], h = gSeatCardSizes.heights[seat];
    if (pen) {
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, x + 3, y + 1, nullptr), LineTo(dc, x + w - 3, y + 1);
        MoveToEx(dc, x + 1, y + 3, nullptr), LineTo(dc, x + 1, y + h - 3);
        MoveToEx(dc, x + w - 2, y + 3, nullptr), LineTo(dc, x + w - 2, y + h - 3);
        MoveToEx(dc, x + 3, y + h - 2, nullptr), LineTo(dc, x + w - 3, y + h - 2);
        SelectObject(dc, old);
    }
    // The frames fill the card's margin less the two outer pixels. With a margin of 6 and no zoom
    // that is 4 frames. At zoom 250 the margin becomes 15, the remainder 50 adds one, and 14
    // frames remain. At zoom 150 the margin stays 6, gains one and gives 5.
    int frames = gDeckCardMargin - 2;
    if (gApplyZoom) {
        frames = gZoomFactor >= 200 ? gDeckCardMargin * gZoomFactor / 100 : gDeckCardMargin;
        if (gZoomFactor % 100 >= 40) ++frames;
        frames -= 2;
    }
    if (!brush) return;
    for (int k = 0; k < frames; ++k) {
        RECT r{x + 2 + k, y + 2 + k, x + w - 2 - k, y + h - 2 - k};
        // On a very small card the inner rectangles would turn inside out, so those are skipped.
        if (r.right > r.left && r.bottom > r.top) FrameRect(dc, &r, brush);
    }
}

namespace {

// South's card a warning was shown for in this turn, while he is to play again.
bool IsWarnedHandCard(int seat, const HandCardView& v) {
    // The warned card is known by suit and slot, not by its place in the hand, so the mark follows
    // the card when the hand is laid out again. It disappears as soon as the turn leaves South.
    if (seat != kSouth || gCurrentPlayer != kSouth || gWarnedCardSuit == kNone) return false;
    if (v.suit != gWarnedCardSuit || v.slot != gWarnedCardSlot) return false;
    // A deal file whose header allows warnings shows the mark even if the user has disabled this
    // level.
    return IsWarningLevelEnabled(gWarnedCardGravity) || (gDealFileMode && gHeaderAllowWarnings);
}

}  // namespace

// A hidden card returns before the raise and the frames, so its back gives away neither a
// selection nor a hint. A raised card is drawn whole because it no longer lies in line with its
// neighbours. The hint frame wins over the warning frame when both apply.
void DrawHandCard(HDC dc, int seat, const HandCardView& v, bool whole, bool shown) {
    int x = v.x, y = v.y;
    if (!shown) {
        DrawCardBack(dc, seat, x, y, whole);
        return;
    }
    if (v.selected) {
        x += gHandCardOrigins.raiseDx[seat];
        y += gHandCardOrigins.raiseDy[seat];
        whole = true;
    }
    DrawCardFace(dc, seat, v.suit, v.slot, x, y, whole);
    if (v.hint) DrawCardHighlightFrame(dc, x, y, seat, gSelectionPen, gSelectionBrush);
    else if (IsWarnedHandCard(seat, v))
        DrawCardHighlightFrame(dc, x, y, seat, GetWarningLevelPen(gWarnedCardGravity),
                               GetWarningLevelBrush(gWarnedCardGravity));
}

// Rebuilds the whole trick square from the play history, so it can be called at any position.
// Cards are drawn in the order of play, a later one over an earlier one.
void DrawCurrentTrick(HDC dc) {
    const TrickSquare& inner = gTrickInnerArea;
    OffscreenArea area(dc, inner.side, inner.side);
    if (!area.ok()) return;
    area.FillWith(TableBrush(), inner.x, inner.y);
    HDC mem = area.dc();
    // Each trick takes five history entries, of which the first four are drawn as cards. At
    // position 13 the trick starts at entry 10 and entries 10 to 12 are drawn. At position 15
    // nothing is drawn and the number shown is already that of trick 4.
    const int first = gPlayPosition - gPlayPosition % 5;
    const int count = std::min(gPlayPosition % 5, 4);
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, gTableTextColour);
    HGDIOBJ oldFont = TableFont(gTableSizeClass, 0) ? SelectObject(mem, TableFont(gTableSizeClass, 0)) : nullptr;
    for (int n = 0; n < count; ++n) {
        const PlayStep& step = gPlayHistory[first + n];
        // The player is used as an index into the position tables, so an entry without a valid one
        // is passed over.
        if (!IsValidPlayer(step.player)) continue;
        const int seat = step.player;
        const int x = gTrickCardOffsets.x[seat], y = gTrickCardOffsets.y[seat];
        // South is passed for every card, whoever played it, so that all cards of the trick are
        // drawn alike. The player's seat decides only the position.
        DrawCardFace(mem, kSouth, step.suit, step.slot, x, y, true);
        // Drawing uses bitmap coordinates, but the mouse is tested in the window, hence the added
        // origin of the square.
        AddTrickCardHitRect(step.suit, step.slot, inner.x + x, inner.y + y);
        if (step.flags & (kFlagBelote | kFlagRebelote)) {
            const wchar_t* word = step.flags & kFlagBelote ? gTextBelote : gTextRebelote;
            DrawTextStartingAt(mem, word, gBeloteLabelPositions.x[seat], gBeloteLabelPositions.y[seat] - kTextLineHeightBySize[gTableSizeClass]);
        }
    }
    if (gShowTrickNumber) {
        wchar_t text[24];
        // The short text is checked to be safe as a format for one integer.
        std::swprintf(text, 24, gTextTrickNumber[0] ? gTextTrickNumber : L"Pli %d", gPlayPosition / 5 + 1);
        DrawTextStartingAt(mem, text, 4, inner.side - kTextLineHeightBySize[gTableSizeClass] - 4);
    }
    if (oldFont) SelectObject(mem, oldFont);
    area.CopyTo(inner.x, inner.y, inner.side, inner.side);
}

// The square is copied even when there is no card to show, and this is what erases an earlier
// trick. An invalid dealer is replaced by South because the dealer indexes the position tables.
void DrawPackAndTurnedCard(HDC dc) {
    const TrickSquare& inner = gTrickInnerArea;
    OffscreenArea area(dc, inner.side, inner.side);
    if (!area.ok()) return;
    area.FillWith(TableBrush(), inner.x, inner.y);
    const int dealer = IsValidPlayer(gDealer) ? gDealer : kSouth;
    if (gDealInProgress && HasTurnedCard() && GetTurnedCardSuit() != kNone) {
        DrawCardBack(area.dc(), dealer, gTrickCardPositions[0].x[dealer], gTrickCardPositions[0].y[dealer], true);
        // The turned card lies on one side of the pack or the other, depending on the direction of
        // play.
        const SeatPoints& turned = gTrickCardPositions[gCounterClockwise ? 1 : 2];
        const int suit = GetTurnedCardSuit(), slot = GetTurnedCardSlot();
        DrawCardFace(area.dc(), kSouth, suit, slot, turned.x[dealer], turned.y[dealer], true);
        AddTrickCardHitRect(suit, slot, inner.x + turned.x[dealer], inner.y + turned.y[dealer]);
    }
    area.CopyTo(inner.x, inner.y, inner.side, inner.side);
}

bool BidsShownOnTable() { return IsCoinchee() || gShowBidsOnTable; }

// Fills its line completely, so nothing of the table texture shows behind a bid. A suit bid is
// drawn as a symbol and returns early; other bids are written as text on a colour that depends on
// the code.
void DrawBidLine(HDC dc, const BidRecord& bid, const RECT& line) {
    const int code = bid.code;
    if (IsSuitBid(code)) {
        const int suit = code - kBidClubs;
        FillSolid(dc, line.left, line.top, line.right - line.left, line.bottom - line.top, RGB(255, 255, 255));
        const SIZE symbol = SuitSymbolSize(suit, gTableSizeClass);
        // Both sizes depend on cx, so a missing image is centred as a 12 by 12 square. On a line
        // from 0 to 60 its left edge is then 24.
        const int sw = symbol.cx > 0 ? symbol.cx : 12, sh = symbol.cx > 0 ? symbol.cy : 12;
        DrawSuitSymbolCurrentSize(dc, suit, (line.left + line.right - sw) / 2, (line.top + line.bottom - sh) / 2, nullptr);
        return;
    }
    COLORREF back = RGB(255, 255, 255), text = RGB(0, 0, 0);
    if (code == kBidTake || code == kBidNoTrump || code == kBidAllTrump) back = RGB(0, 160, 0);
    if (code == kBidDouble || code == kBidRedouble) back = RGB(200, 0, 0), text = RGB(255, 255, 255);
    FillSolid(dc, line.left, line.top, line.right - line.left, line.bottom - line.top, back);
    wchar_t name[40];
    // The code is checked against the ten entries read here, and one outside them is shown as a
    // question mark.
    std::swprintf(name, 40, L"  %ls  ", code >= 0 && code < 10 ? gBidNames[code] : L"?");
    SetTextColor(dc, text);
    RECT r = line;
    DrawTextW(dc, name, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Paints one label for each seat, beginning with the player of the first record. This start
// matters: it makes record i belong to the i-th seat visited, and every fourth record after it to
// the same seat. With six bids the first seat shows records 0 and 4, the second 1 and 5, the third
// 2 and the fourth 3.
void DrawSeatBidLabels(HDC dc) {
    const int first = gBidsRecorded > 0 && IsValidPlayer(gBidRecords[0].player) ? gBidRecords[0].player : kSouth;
    const BidLabelSize& s = gBidLabelSize;
    int seat = first;
    for (int i = 0; i < 4; ++i, seat = GetNextPlayer(seat)) {
        if (!IsValidPlayer(seat)) break;
        const int x = gSeatBidLabelPositions.x[seat], y = gSeatBidLabelPositions.y[seat];
        OffscreenArea area(dc, s.width, s.height);
        if (!area.ok()) continue;
        area.FillWith(TableBrush(), x, y);
        HDC mem = area.dc();
        SetBkMode(mem, TRANSPARENT);
        HGDIOBJ oldFont = TableFont(gTableSizeClass, 0) ? SelectObject(mem, TableFont(gTableSizeClass, 0)) : nullptr;
        // East and North begin lower in their label. With a height of 60 and a heightWithMargin of
        // 25 the first line starts at 35, and the result never goes above the top.
        int top = seat == kEast || seat == kNorth ? std::max(0, s.height - s.heightWithMargin) : 0;
        // A line that would cross the lower edge ends the list, so when space runs out it is the
        // latest bids that are left out.
        for (int b = i; b < gBidPosition && b < kBidRecordCount && top + s.lineHeight <= s.height; b += 4) {
            if (gBidRecords[b].code == kBidEndMarker) break;
            RECT line{0, top, s.width, top + s.lineHeight - s.margin / 2};
            DrawBidLine(mem, gBidRecords[b], line);
            top += s.lineHeight;
        }
        if (oldFont) SelectObject(mem, oldFont);
        area.CopyTo(x, y, s.width, s.height);
    }
}

}  // namespace

// Returns a zero size for an unknown suit or a missing image. Callers must test for it and supply
// their own size, as DrawBidLine does.
SIZE SuitSymbolSize(int suit, int sizeClass) {
    BITMAP info{};
    const HBITMAP image = suit >= 0 && suit < 4 ? gSuitImages[std::clamp(sizeClass, 0, 4)][suit] : nullptr;
    if (!image || !GetObjectW(image, sizeof info, &info)) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

// A null background keeps what is already under the symbol, which shows through where there is a
// mask. Without a mask the image is copied as a full rectangle.
void DrawSuitSymbol(HDC dc, int suit, int x, int y, HBRUSH background, int sizeClass) {
    if (suit < 0 || suit > 3) return;
    sizeClass = std::clamp(sizeClass, 0, 4);
    HBITMAP image = gSuitImages[sizeClass][suit], mask = gSuitMasks[sizeClass][suit];
    if (!image) return;
    BITMAP info{};
    if (!GetObjectW(image, sizeof info, &info)) return;
    if (background) {
        RECT r{x, y, x + info.bmWidth, y + info.bmHeight};
        FillRect(dc, &r, background);
    }
    if (mask) BlitMasked(dc, image, mask, x, y, info.bmWidth, info.bmHeight, gDeckColorNumber == 1);
    else BlitBitmap(dc, image, x, y, info.bmWidth, info.bmHeight, SRCCOPY);
}

void DrawSuitSymbolCurrentSize(HDC dc, int suit, int x, int y, HBRUSH background) {
    DrawSuitSymbol(dc, suit, x, y, background, gTableSizeClass);
}

// Paints the stored card positions and computes none, so the seat must have been laid out before.
// An unknown seat is ignored.
void DrawHand(HDC dc, int seat) {
    if (seat < 0 || seat > 3) return;
    const HandAreas& a = gHandAreas;
    OffscreenArea area(dc, a.bitmapWidths[seat], a.bitmapHeights[seat]);
    if (!area.ok()) return;
    // The bitmap may start left of the visible hand. With x 10 and sourceX 30 its first column
    // stands for window column -20, and the texture has to be aligned to that column, not to 10.
    area.FillWith(TableBrush(), a.x[seat] - a.sourceX[seat], a.y[seat]);
    const int n = HandCardCount(seat);
    const bool shown = IsHandShown(seat) != 0;
    // In reversed order the cards are painted from the last to the first, so the overlap runs the
    // other way. In both directions the card painted last is the one drawn whole, since nothing
    // covers it.
    if (IsCardOrderReversed()) {
        for (int k = n - 1; k >= 0; --k) DrawHandCard(area.dc(), seat, gHandDisplay[seat][k], k == 0, shown);
    } else {
        for (int k = 0; k < n; ++k) DrawHandCard(area.dc(), seat, gHandDisplay[seat][k], k == n - 1, shown);
    }
    area.CopyTo(a.x[seat], a.y[seat], a.widths[seat], a.heights[seat], a.sourceX[seat]);
}

void DrawAllHands(HDC dc) {
    for (int seat = 0; seat < 4; ++seat) {
        // Layout and drawing go together seat by seat, because DrawHand would otherwise show the
        // positions of an earlier state.
        LayoutHandCards(seat, false);
        DrawHand(dc, seat);
    }
}

void DrawAllHandsWithMarkers(HDC dc, bool withMarkers) {
    (void)withMarkers;   // award spots lie outside the hands in every layout
    for (int seat = 0; seat < 4; ++seat) {
        LayoutHandCards(seat, true);
        DrawHand(dc, seat);
    }
}

// The hit rectangles are cleared first, since the painters below add them again; otherwise cards
// no longer on the table would still answer the mouse. Card play is tested before bidding, and
// outside both the square holds the pack and the turned card, or nothing.
void DrawTrickArea(HDC dc) {
    ClearTrickCardHits();
    if (gCardPlayPhase) {
        DrawCurrentTrick(dc);
        // The labels come after the trick because its copy replaces the whole square and would
        // wipe out anything drawn there earlier.
        if (AreMeldsAllowed()) DrawMeldLabels(dc);
        return;
    }
    if (gBiddingPhase && BidsShownOnTable()) {
        DrawBidHistory(dc);   // the bubbles, the pack and the turned card
        return;
    }
    DrawPackAndTurnedCard(dc);
    if (gBiddingPhase) DrawSeatBidLabels(dc);
}

// Fills the window directly. Aligning the brush with the window's own origin makes the texture
// continue the one in the areas composed off screen.
void ClearTrickArea(HDC dc) {
    ClearTrickCardHits();
    const TrickSquare& inner = gTrickInnerArea;
    SetPatternBrushOriginAt(dc, TableBrush(), 0, 0);
    RECT r{inner.x, inner.y, inner.x + inner.side, inner.y + inner.side};
    FillRect(dc, &r, TableBrush());
}

// Composes header, grid and buttons in box coordinates, where (0, 0) is the box's left top corner.
// The shift is therefore applied only to the texture origin and the final copy, and both must use
// the same value.
void DrawBiddingBox(HDC dc, int mode) {
    const BiddingBoxGeometry& b = gBiddingBox;
    OffscreenArea area(dc, b.width, b.boxHeight);
    if (!area.ok()) return;
    area.FillWith(BorderBrush(), b.x + b.shiftX, b.y);
    HDC mem = area.dc();
    const bool help = gHelpMode && (mode == kBiddingBoxMelds || IsCoinchee());
    RECT grid{0, b.headerHeight, b.innerWidth, b.headerHeight + b.gridHeight};
    // The help colour goes in before the sunken edge, which it would otherwise cover.
    if (help && gTouchTooltipBrush) FillRect(mem, &grid, gTouchTooltipBrush);
    DrawEdge(mem, &grid, EDGE_SUNKEN, BF_RECT);
    wchar_t header[40];
    const int player = IsValidPlayer(gCurrentPlayer) ? gCurrentPlayer : kSouth;
    std::swprintf(header, 40, L"  %ls  ", gSeatNames[player]);
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, gBorderTextColour);
    HGDIOBJ oldFont = TableFont(gTableSizeClass, 2) ? SelectObject(mem, TableFont(gTableSizeClass, 2)) : nullptr;
    RECT headerRect{0, 3, b.width, b.headerHeight};
    DrawTextW(mem, header, -1, &headerRect, DT_CENTER | DT_SINGLELINE);
    // The header uses the table's size class, while the buttons use the box's own, which can be
    // one step larger when the box is enlarged.
    if (TableFont(b.fontClass, 0)) SelectObject(mem, TableFont(b.fontClass, 0));
    // The buttons go into the same bitmap, so that the box reaches the
    // window whole, in one copy.
    if (mode == kBiddingBoxMelds) DrawMeldButtons(mem);
    else DrawBidButtons(mem);
    if (oldFont) SelectObject(mem, oldFont);
    area.CopyTo(b.x + b.shiftX, b.y, b.width, b.boxHeight);
}

// Erases the box when neither bids nor melds are to be chosen. The tooltips are switched off too,
// or they would still appear over buttons that are gone.
void DrawBiddingBoxFrame(HDC dc) {
    // The big button of the central place stands over the box then.
    HWND central = gBigButtonWindows[5];
    if (central && IsWindowVisible(central)) return;
    ActivateTooltip(gMeldBoxTooltip, false);
    ActivateTooltip(gBidBoxTooltip, false);
    const BiddingBoxGeometry& b = gBiddingBox;
    SetPatternBrushOriginAt(dc, BorderBrush(), 0, 0);
    RECT r{b.x, b.y, b.x + b.width, b.y + b.boxHeight};
    // With the panel on the left the box keeps a margin to the panel's right edge, so the fill is
    // extended to cover that strip as well.
    if (IsSidePanelOnLeft()) r.right = gSidePanelArea.x + gSidePanelArea.width;
    FillRect(dc, &r, BorderBrush());
}

// Returns 1 inside the grid and 0 elsewhere, the header included. The outermost pixels belong to
// the sunken edge and don't count: with x 100, no shift and an inner width of 200, columns 101 to
// 299 are accepted.
int HitTestBiddingBox(POINT p) {
    const BiddingBoxGeometry& b = gBiddingBox;
    const int left = b.x + 1 + b.shiftX, top = b.y + b.headerHeight + 1;
    return p.x >= left && p.x < left + b.innerWidth - 1 && p.y >= top && p.y < top + b.gridHeight - 1 ? 1 : 0;
}

// Outside an auction or a card play the score panel stands for every mode.
void DrawSidePanel(HDC dc) {
    if (IsVisionPanelShown()) DrawVisionPanel(dc);
    else if (IsExplanationPanelShown()) DrawExplanationPanel(dc);
    else DrawScorePanel(dc);
}

// Repaints hands, table and side panel from the current state. The choice of box follows the same
// phase flags as DrawTrickArea but tests them in the other order, so the two agree only while at
// most one flag is set.
void DrawPlayContents(HDC dc) {
    DrawAllHands(dc);
    DrawBeloteZones(dc);
    DrawTrickArea(dc);
    if (gBiddingPhase) DrawBidBoxWithTooltips(dc);   // the engine's box with its buttons
    else if (gCardPlayPhase) DrawMeldBox(dc);        // the meld buttons take its place
    else DrawBiddingBoxFrame(dc);
    DrawSidePanel(dc);
}
