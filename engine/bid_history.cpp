/*
 * Paints the newest bids of the auction as bubbles along the edges of the trick area and registers
 * a tooltip for each. DrawBidHistory runs the steps in a fixed order: the layout sets the overlap
 * and the number of slots, the build copies bid records into gBidHistory and gives them slot,
 * greyness and position, and only then come painting and tooltips. The list stays filled
 * afterwards, so lookups by entry or bid index answer for the last build. Positions are relative
 * to the trick area; tooltips and hit rectangles add its origin.
 */
#include "engine/bid_history.h"

#include <algorithm>
#include <cwchar>

#include "display/bitmap_helpers.h"
#include "display/card_painting.h"
#include "display/hand_layout.h"
#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "display/table_painters.h"
#include "display/table_tooltips.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "resources/card_deck_graphics.h"
#include "resources/text_drawing.h"
#include "resources/text_lookup.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

BidHistoryEntry gBidHistory[kBidHistoryCapacity];
int gBidHistoryCount = 0;
// Starts at 2 and is never set below 1 by the layout, because AddBidHistoryEntry takes a remainder
// by it.
int gBidHistoryRows = 2;
int gBidHistoryOverlap = 4;
// Overwritten in bid order during a build, so at its end it holds the slot of each player's newest
// listed bid; a player without one keeps 0.
int gLatestRowOfPlayer[4] = {0, 0, 0, 0};

namespace {

int AreaSide() { return gTrickInnerArea.side; }
bool IsVerticalSeat(int player) { return player == kEast || player == kWest; }
// Coinchée has a badge per orientation; the other variants share South's.
int BadgeKind(int player) { return IsCoinchee() ? (player & 1) : 0; }
int BadgeWidth(int player) { return gBadgeSizes.widths[BadgeKind(player)]; }
int BadgeHeight(int player) { return gBadgeSizes.heights[BadgeKind(player)]; }

bool HasUnlimitedRounds() { return IsModernBelote() && !gRuleTwoBiddingRoundsMax.current; }

// A seat's bubbles advance rightwards or downwards: South's and West's at
// counter-clockwise play, North's and East's at clockwise play.
bool SeatAdvancesForward(int seat)
{
    const bool southWest = seat == kSouth || seat == kWest;
    return gCounterClockwise ? southWest : !southWest;
}

// The seat whose horizontal place a player's bubbles take: on a mirrored
// table the partner's.
int HorizontalPlaceSeat(int player) { return gRightToLeft ? player ^ 2 : player; }

// Whether the player's bubbles run forward on the screen.
bool AdvancesForward(int player)
{
    // Mirroring exchanges only horizontal places, so East and West keep their own vertical
    // direction while South and North take the partner's.
    return SeatAdvancesForward(IsVerticalSeat(player) ? player : HorizontalPlaceSeat(player));
}

// The top-left corner of a bubble of the seat in that slot.
POINT EdgePlace(int seat, int row, int width, int height)
{
    // The slots of an edge form one centred run whose neighbours share gBidHistoryOverlap pixels.
    // With an area of 200, bubbles of 40, an overlap of 4 and 2 rows, the step is 36, the run 76
    // and the free space 124: forward slots start at 62 and 98, backward ones at 98 and 62.
    const int size = IsVerticalSeat(seat) ? height : width;
    const int step = size - gBidHistoryOverlap;
    const int span = (gBidHistoryRows - 1) * step + size;
    const int area = AreaSide();
    const int free = area - span;
    const int along = SeatAdvancesForward(seat) ? free / 2 + row * step : area - free / 2 - row * step - size;
    const int margin = gBadgeMargin;
    switch (seat) {
    case kSouth: return {along, area - height - margin};
    case kNorth: return {along, margin};
    case kEast: return {area - width - margin, along};
    default: return {margin, along};
    }
}

void AddBidHistoryEntry(int bidIndex)
{
    const BidRecord& r = gBidRecords[bidIndex];
    // Records without a valid player are skipped, so an entry's number says nothing about its bid;
    // bidIndex keeps the link.
    if (!IsValidPlayer(r.player) || gBidHistoryCount >= kBidHistoryCapacity) return;
    BidHistoryEntry& e = gBidHistory[gBidHistoryCount++];
    e = BidHistoryEntry{};
    e.player = r.player;
    e.code = r.code;
    e.value = r.value;
    e.bidIndex = bidIndex;
    // Every four bids move on by one slot, and the slots wrap: with 2 rows, bid 5 falls in slot 1
    // and bid 9 in slot 0 again, where bid 1 was.
    e.row = (bidIndex / 4) % gBidHistoryRows;
    gLatestRowOfPlayer[r.player] = e.row;
}

void PlaceBidHistoryEntry(BidHistoryEntry& e, int lastIndex)
{
    // The last four bids count as recent: with lastIndex 9 these are bids 6 to 9.
    const bool recent = e.bidIndex + 4 > lastIndex;
    e.front = recent || e.row == gBidHistoryRows - 1 ? 1 : 0;
    // An older bid is grey only if its slot is at or beyond the player's newest one, so it remains
    // from an earlier pass through the slots. With 2 rows and lastIndex 9, bid 5 in slot 1 is grey
    // if its player also made bid 9, now in slot 0. Bid 2 in slot 0 stays white if its player made
    // bid 6 in slot 1.
    e.grey = !recent && e.row >= gLatestRowOfPlayer[e.player] ? 1 : 0;
    e.width = BadgeWidth(e.player);
    e.height = BadgeHeight(e.player);
    const POINT own = EdgePlace(e.player, e.row, e.width, e.height);
    // Only x comes from the other seat. On a mirrored table East's bubbles therefore stand at the
    // left margin, at the heights East would have anyway.
    e.x = EdgePlace(HorizontalPlaceSeat(e.player), e.row, e.width, e.height).x;
    e.y = own.y;
}

HFONT TableFont(int variant) { return gTableFonts[std::clamp(static_cast<int>(gTableSizeClass), 0, 4)][variant]; }

void DrawTextIn(HDC dc, RECT r, const wchar_t* text, COLORREF colour, int fontVariant)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    HFONT font = TableFont(fontVariant);
    // With no font for this size class the text is drawn in whatever font the DC holds. The
    // previous font goes back afterwards, so the shared table font does not stay selected in the
    // DC.
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (old) SelectObject(dc, old);
}

void DrawBoldText(HDC dc, const RECT& r, const wchar_t* text, COLORREF colour) { DrawTextIn(dc, r, text, colour, 2); }

// A pass: a black bar of half the inner width, centred.
void DrawPassBar(HDC dc, const RECT& r)
{
    // The minimum of 2 keeps the bar visible in very low bubbles; an inside of 60 by 30 gives a
    // bar of 30 by 5.
    const int w = (r.right - r.left) / 2, h = std::max(2, static_cast<int>((r.bottom - r.top) / 6));
    RECT bar{(r.left + r.right - w) / 2, (r.top + r.bottom - h) / 2, 0, 0};
    bar.right = bar.left + w;
    bar.bottom = bar.top + h;
    FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// Pass, double and redouble look alike in every variant; false for any other bid.
bool DrawPassOrDoubleBubble(HDC dc, int code, const RECT& r)
{
    switch (code) {
    case kBidPass: DrawPassBar(dc, r); return true;
    case kBidDouble: DrawBoldText(dc, r, L"X", RGB(255, 0, 0)); return true;
    case kBidRedouble: DrawBoldText(dc, r, L"XX", RGB(0, 0, 255)); return true;
    default: return false;
    }
}

// The badge picture (mask, then the white or grey face), or a framed box
// before the pictures exist.
void DrawBadge(HDC dc, const BidHistoryEntry& e, const RECT& r)
{
    const int kind = BadgeKind(e.player);
    HBITMAP face = e.grey ? gBadgeGreyBitmaps[kind] : gBadgeWhiteBitmaps[kind];
    if (face && gBadgeMaskBitmaps[kind]) {
        BlitMasked(dc, face, gBadgeMaskBitmaps[kind], r.left, r.top, e.width, e.height, false);
        return;
    }
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(e.grey ? LTGRAY_BRUSH : WHITE_BRUSH)));
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// A coinchée bubble partly under a newer one: the half away from the newer
// bubbles is covered, framed in black.
void CoverOlderHalf(HDC dc, const BidHistoryEntry& e, const RECT& r)
{
    const bool forward = AdvancesForward(e.player);
    RECT half = r;
    // Newer bubbles lie to the right or below when the run goes forward, so the left or upper half
    // is painted: a bubble from 0 to 40 gets 0 to 20, or 20 to 40 when it runs backward.
    if (!IsVerticalSeat(e.player)) (forward ? half.right : half.left) = (r.left + r.right) / 2;
    else (forward ? half.bottom : half.top) = (r.top + r.bottom) / 2;
    FillRect(dc, &half, static_cast<HBRUSH>(GetStockObject(e.grey ? LTGRAY_BRUSH : WHITE_BRUSH)));
    FrameRect(dc, &half, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void DrawGameWinningFrame(HDC dc, const RECT& r)
{
    if (!gGameWonBrush) return;
    FrameRect(dc, &r, gGameWonBrush);
    // FrameRect draws a border one unit wide; a second frame one unit further in doubles the
    // thickness.
    const RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    FrameRect(dc, &inner, gGameWonBrush);
}

void DrawBidHistoryEntry(HDC dc, int entry)
{
    const BidHistoryEntry& e = gBidHistory[entry];
    const RECT r{e.x, e.y, e.x + e.width, e.y + e.height};
    DrawBadge(dc, e, r);
    // The painting order matters: the cover goes over the badge, the winning frame over the cover,
    // and the help colour fills only the padded inside so that the borders survive. The bid comes
    // last, or the fill would hide it.
    if (IsCoinchee() && !e.front) CoverOlderHalf(dc, e, r);
    if (IsGameWinningBidMarked(entry)) DrawGameWinningFrame(dc, r);
    RECT content{r.left + gBidBubblePadding, r.top + gBidBubblePadding, r.right - gBidBubblePadding,
                 r.bottom - gBidBubblePadding};
    if (gHelpMode && !e.grey && gTouchTooltipBrush) FillRect(dc, &content, gTouchTooltipBrush);
    const bool vertical = IsVerticalSeat(e.player);
    if (IsCoinchee()) DrawCoincheeBidBubble(dc, e, content, vertical);
    else DrawBidBubble(dc, e, content, vertical);
}

}  // namespace

void DrawCoincheeBidBubble(HDC dc, const BidHistoryEntry& entry, const RECT& rect, bool vertical)
{
    if (DrawPassOrDoubleBubble(dc, entry.code, rect) || !IsSuitBid(entry.code)) return;
    const int suit = entry.code - kBidClubs;
    wchar_t text[8] = L"";
    if (IsValueBid(entry.value)) std::swprintf(text, 8, L"%d", GetContractValueTens(entry.value - kBidValueFirst));
    const SIZE symbol = SuitSymbolSize(suit, gTableSizeClass), value = MeasureTextInFont(dc, TableFont(0), text);
    // The East and West badges are wide enough for the symbol beside the
    // value, the South and North ones high enough for it above the value.
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    RECT textRect = rect;
    if (vertical) {
        // Symbol and value are centred as one block. With the centre at 50, a symbol 20 wide and a
        // value 30 wide, the symbol starts at 25 and the text runs from 45 to 75.
        const int left = cx - (symbol.cx + value.cx) / 2;
        DrawSuitSymbolCurrentSize(dc, suit, left, cy - symbol.cy / 2, nullptr);
        textRect.left = left + symbol.cx;
        textRect.right = textRect.left + value.cx;
    } else {
        const int top = cy - (symbol.cy + value.cy) / 2;
        DrawSuitSymbolCurrentSize(dc, suit, cx - symbol.cx / 2, top, nullptr);
        textRect.top = top + symbol.cy;
        textRect.bottom = textRect.top + value.cy;
    }
    DrawTextIn(dc, textRect, text, RGB(0, 0, 0), 0);
}

void DrawBidBubble(HDC dc, const BidHistoryEntry& entry, const RECT& rect, bool /*vertical*/)
{
    if (DrawPassOrDoubleBubble(dc, entry.code, rect)) return;
    if (entry.code == kBidNoTrump) return DrawBoldText(dc, rect, L"SA", RGB(0, 0, 0));
    if (entry.code == kBidAllTrump) return DrawBoldText(dc, rect, L"TA", RGB(0, 0, 0));
    // A take names no suit itself, so the turned card supplies it; the suit bids give theirs as
    // the distance from kBidClubs.
    const int suit = entry.code == kBidTake ? GetTurnedCardSuit() : entry.code - kBidClubs;
    if (entry.code != kBidTake && !IsSuitBid(entry.code)) return;
    const SIZE symbol = SuitSymbolSize(suit, gTableSizeClass);
    DrawSuitSymbolCurrentSize(dc, suit, (rect.left + rect.right - symbol.cx) / 2, (rect.top + rect.bottom - symbol.cy) / 2,
                              nullptr);
}

void LayoutBidHistory()
{
    gBidHistoryOverlap = IsCoinchee() ? 3 : 4;
    // Two slots are enough unless the game is coinchée or has unlimited rounds; only those fit the
    // number of slots to the space.
    if (!IsCoinchee() && !HasUnlimitedRounds()) {
        gBidHistoryRows = 2;
        return;
    }
    // South's and North's bubbles stay within three quarters of their edge;
    // East's and West's stay clear of them, margins on both sides.
    const int side = AreaSide();
    const int width = BadgeWidth(kSouth), height = BadgeHeight(kSouth), sideStep = BadgeHeight(kEast);
    // A badge not larger than the overlap would give no step: one slot.
    const int stepA = width - gBidHistoryOverlap, stepB = sideStep - gBidHistoryOverlap;
    int rows = 1;
    if (stepA > 0 && stepB > 0) {
        // A run of n slots needs n steps plus one overlap, hence the overlap is taken off before
        // dividing. With a side of 400, a badge width of 60 and an overlap of 3, three quarters
        // are 300 and 297 / 57 gives 5 slots, 288 pixels long.
        const int alongEdge = (side * 3 / 4 - gBidHistoryOverlap) / stepA;
        const int across = (side - 4 * gBadgeMargin - 2 * height - gBidHistoryOverlap) / stepB;
        rows = std::min(alongEdge, across);
    }
    rows = std::max(rows, 1);
    if (HasUnlimitedRounds()) rows = std::min(rows, 5);
    gBidHistoryRows = rows;
}

void BuildBidHistory()
{
    gBidHistoryCount = 0;
    for (int& row : gLatestRowOfPlayer) row = 0;
    const int position = std::min(gBidPosition, kBidRecordCount);
    if (position <= 0) return;
    const int last = position - 1;
    // Never more bids than the list holds: the newest ones.
    const int first = std::max({0, last - (gBidHistoryRows + 1) * 4, position - kBidHistoryCapacity});
    // Oldest first, so that gLatestRowOfPlayer ends on the newest bid and later bubbles are
    // painted over earlier ones. One round more than the slots is listed: with 2 slots and last
    // bid 20, bids 8 to 20.
    for (int i = first; i <= last; ++i) AddBidHistoryEntry(i);
    // A second pass is needed because greyness compares each bid with its player's final
    // gLatestRowOfPlayer, known only once all entries are in.
    for (int k = 0; k < gBidHistoryCount; ++k) PlaceBidHistoryEntry(gBidHistory[k], last);
}

int GetBidHistoryEntryBidIndex(int entry)
{
    return entry >= 0 && entry < gBidHistoryCount ? gBidHistory[entry].bidIndex : -1;
}

bool IsGameWinningBidMarked(int entry)
{
    if (entry < 0 || entry >= gBidHistoryCount) return false;
    const BidHistoryEntry& e = gBidHistory[entry];
    // The cheap conditions come first, so WouldBidWinGame is asked only about suit bids in a
    // coinchée game played to points with the option on.
    if (!gFlagGameWinningBids || !IsCoinchee() || !IsSuitBid(e.code) || !IsGameInPoints()) return false;
    return WouldBidWinGame(e.bidIndex) != 0;
}

int GetBidHistoryTooltipId(int bidIndex)
{
    // The number matches the tool that AddBidHistoryTooltips registers in coinchée, 6200 plus the
    // place in the list. 0 means that the bid is not listed.
    for (int k = 0; k < gBidHistoryCount; ++k)
        if (gBidHistory[k].bidIndex == bidIndex) return 6200 + k;
    return 0;
}

namespace {

HBRUSH TableBrush() { return gTableBrush ? gTableBrush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)); }

// The pack's back and the turned card at the dealer's place; the turned card
// answers the card tooltip.
void DrawPackAndTurnedCard(HDC mem)
{
    if (!HasTurnedCard() || GetTurnedCardSuit() == kNone || !IsValidPlayer(gDealer)) return;
    const int dealer = gDealer;
    DrawCardBack(mem, dealer, gTrickCardPositions[0].x[dealer], gTrickCardPositions[0].y[dealer], true);
    const SeatPoints& turned = gTrickCardPositions[gCounterClockwise ? 1 : 2];
    const int suit = GetTurnedCardSuit(), slot = GetTurnedCardSlot();
    DrawCardFace(mem, kSouth, suit, slot, turned.x[dealer], turned.y[dealer], true);
    // The card is painted in bitmap coordinates, but the hit rectangle needs the window's, hence
    // the added origin.
    AddTrickCardHitRect(suit, slot, gTrickInnerArea.x + turned.x[dealer], gTrickInnerArea.y + turned.y[dealer]);
}

void DrawBidHistoryEntries(HDC dc)
{
    const TrickSquare& area = gTrickInnerArea;
    const int side = std::max(1, static_cast<int>(area.side));
    // Everything is composed in a memory bitmap and copied in one go, which avoids flicker. If the
    // DC or the bitmap cannot be created, the area is left as it was.
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = mem ? CreateCompatibleBitmap(dc, side, side) : nullptr;
    if (!mem || !bitmap) {
        if (bitmap) DeleteObject(bitmap);
        if (mem) DeleteDC(mem);
        return;
    }
    HGDIOBJ old = SelectObject(mem, bitmap);
    SetPatternBrushOrigin(mem, TableBrush(), area.x, area.y, side);
    RECT all{0, 0, side, side};
    FillRect(mem, &all, TableBrush());
    for (int k = 0; k < gBidHistoryCount; ++k) DrawBidHistoryEntry(mem, k);
    DrawPackAndTurnedCard(mem);
    BitBlt(dc, area.x, area.y, side, side, mem, 0, 0, SRCCOPY);
    // The bitmap has to be selected out of the DC before it can be deleted.
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
}

// One tool per bubble: in coinchée its position (the text tells the bid's
// meaning), otherwise the bid's own name.
void AddBidHistoryTooltips()
{
    if (!gTrickAreaTooltip || !gMainWindow) return;
    // Old tools go first, since the number and places of the bubbles can change from one drawing
    // to the next.
    RemoveAllTooltipTools(gTrickAreaTooltip);
    for (int k = 0; k < gBidHistoryCount; ++k) {
        const BidHistoryEntry& e = gBidHistory[k];
        const RECT r{gTrickInnerArea.x + e.x, gTrickInnerArea.y + e.y, gTrickInnerArea.x + e.x + e.width,
                     gTrickInnerArea.y + e.y + e.height};
        AddTooltipRect(gMainWindow, gTrickAreaTooltip, IsCoinchee() ? 6200 + k : 6030 + e.code, r);
    }
    ActivateTooltip(gTrickAreaTooltip, true);
}

}  // namespace

void DrawBidHistory(HDC dc)
{
    LayoutBidHistory();
    BuildBidHistory();
    DrawBidHistoryEntries(dc);
    AddBidHistoryTooltips();
}
