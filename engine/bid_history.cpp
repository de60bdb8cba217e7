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
#include "resources/card_deck_graphics.h"
#include "files/settings_keys.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

BidHistoryEntry gBidHistory[kBidHistoryCapacity];
int gBidHistoryCount = 0;
int gBidHistoryRows = 2;
int gBidHistoryOverlap = 4;
int gLatestRowOfPlayer[4] = {0, 0, 0, 0};

namespace {

int AreaSide() { return gTrickInnerArea.side; }
int BadgeWidth(int player) { return gBadgeSizes.widths[player & 3]; }
int BadgeHeight(int player) { return gBadgeSizes.heights[player & 3]; }

bool HasUnlimitedRounds() { return IsModernBelote() && !gRuleTwoBiddingRoundsMax.current; }

void PlaceBidHistoryEntry(BidHistoryEntry& e, int lastIndex)
{
    const bool recent = e.bidIndex + 4 > lastIndex;
    e.front = recent || e.row == gBidHistoryRows - 1 ? 1 : 0;
    e.grey = !recent && e.row >= gLatestRowOfPlayer[e.player] ? 1 : 0;
    e.width = BadgeWidth(e.player);
    e.height = BadgeHeight(e.player);
    const bool horizontal = e.player == kSouth || e.player == kNorth;
    const int size = horizontal ? e.width : e.height;
    const int step = size - gBidHistoryOverlap;
    const int span = (gBidHistoryRows - 1) * step + size;
    const int area = AreaSide();
    const int free = area - span;
    // Forward along the edge for South and West at counter-clockwise play,
    // for North and East at clockwise play.
    const bool southWest = e.player == kSouth || e.player == kWest;
    const bool forward = gCounterClockwise ? southWest : !southWest;
    const int along = forward ? free / 2 + e.row * step : area - free / 2 - e.row * step - size;
    const int margin = gBadgeMargin;
    switch (e.player) {
    case kSouth: e.x = along, e.y = area - e.height - margin; break;
    case kNorth: e.x = along, e.y = margin; break;
    case kEast: e.x = area - e.width - margin, e.y = along; break;
    default: e.x = margin, e.y = along; break;
    }
}

void DrawBar(HDC dc, const RECT& r)
{
    const int w = (r.right - r.left) / 2, h = std::max(2, static_cast<int>((r.bottom - r.top) / 6));
    RECT bar{(r.left + r.right - w) / 2, (r.top + r.bottom - h) / 2, 0, 0};
    bar.right = bar.left + w;
    bar.bottom = bar.top + h;
    FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void DrawCentredText(HDC dc, RECT r, const wchar_t* text, COLORREF colour)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    HFONT bold = gTableFonts[std::clamp(static_cast<int>(gTableSizeClass), 0, 4)][2];
    HGDIOBJ old = bold ? SelectObject(dc, bold) : nullptr;
    DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (old) SelectObject(dc, old);
}

// The badge picture (mask, then the white or grey face; one per orientation),
// or a framed box before the pictures exist.
void DrawBadge(HDC dc, const BidHistoryEntry& e, const RECT& r)
{
    const int kind = e.player & 1;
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
    const bool horizontal = e.player == kSouth || e.player == kNorth;
    const bool southWest = e.player == kSouth || e.player == kWest;
    const bool forward = gCounterClockwise ? southWest : !southWest;
    RECT half = r;
    if (horizontal) (forward ? half.right : half.left) = (r.left + r.right) / 2;
    else (forward ? half.bottom : half.top) = (r.top + r.bottom) / 2;
    FillRect(dc, &half, static_cast<HBRUSH>(GetStockObject(e.grey ? LTGRAY_BRUSH : WHITE_BRUSH)));
    FrameRect(dc, &half, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void DrawGameWinningFrame(HDC dc, const RECT& r)
{
    if (!gGameWonBrush) return;
    FrameRect(dc, &r, gGameWonBrush);
    const RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    FrameRect(dc, &inner, gGameWonBrush);
}

void DrawEntry(HDC dc, int entry)
{
    const BidHistoryEntry& e = gBidHistory[entry];
    const RECT r{e.x, e.y, e.x + e.width, e.y + e.height};
    DrawBadge(dc, e, r);
    if (IsCoinchee() && !e.front) CoverOlderHalf(dc, e, r);
    if (IsGameWinningBidMarked(entry)) DrawGameWinningFrame(dc, r);
    RECT content{r.left + gBidBubblePadding, r.top + gBidBubblePadding, r.right - gBidBubblePadding,
                 r.bottom - gBidBubblePadding};
    if (gHelpMode && !e.grey && gTouchTooltipBrush) FillRect(dc, &content, gTouchTooltipBrush);
    switch (e.code) {
    case kBidPass: DrawBar(dc, content); return;
    case kBidDouble: DrawCentredText(dc, content, L"X", RGB(255, 0, 0)); return;
    case kBidRedouble: DrawCentredText(dc, content, L"XX", RGB(0, 0, 255)); return;
    case kBidNoTrump: DrawCentredText(dc, content, L"SA", RGB(0, 0, 0)); return;
    case kBidAllTrump: DrawCentredText(dc, content, L"TA", RGB(0, 0, 0)); return;
    default: break;
    }
    const int suit = e.code == kBidTake ? GetTurnedCardSuit() : e.code - kBidClubs;
    if (IsValueBid(e.value)) {
        wchar_t text[8];
        std::swprintf(text, 8, L"%d", GetContractValueTens(e.value - kBidValueFirst));
        const bool vertical = e.player == kEast || e.player == kWest;
        RECT textRect = content;
        if (vertical) textRect.top = (content.top + content.bottom) / 2;
        else textRect.left = (content.left + content.right) / 2;
        DrawCentredText(dc, textRect, text, RGB(0, 0, 0));
        DrawSuitSymbolCurrentSize(dc, suit, content.left + 1, content.top + 1, nullptr);
        return;
    }
    BITMAP info{};
    const HBITMAP image = suit >= 0 && suit < 4 ? gSuitImages[std::clamp(static_cast<int>(gTableSizeClass), 0, 4)][suit] : nullptr;
    if (!image || !GetObjectW(image, sizeof info, &info)) info.bmWidth = info.bmHeight = 0;
    DrawSuitSymbolCurrentSize(dc, suit, (content.left + content.right - info.bmWidth) / 2,
                              (content.top + content.bottom - info.bmHeight) / 2, nullptr);
}

}  // namespace

void LayoutBidHistory()
{
    gBidHistoryOverlap = IsCoinchee() ? 3 : 4;
    if (!IsCoinchee() && !HasUnlimitedRounds()) {
        gBidHistoryRows = 2;
        return;
    }
    const int side = AreaSide();
    const int size = std::max(BadgeWidth(kSouth), BadgeHeight(kEast));
    const int height = std::max(BadgeHeight(kSouth), 1);
    // A badge not larger than the overlap would give no step: one slot.
    const int stepA = size - gBidHistoryOverlap, stepB = height - gBidHistoryOverlap;
    int rows = 1;
    if (stepA > 0 && stepB > 0) {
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
    const int first = std::max(0, last - (gBidHistoryRows + 1) * 4);
    for (int i = first; i <= last && gBidHistoryCount < kBidHistoryCapacity; ++i) {
        const BidRecord& r = gBidRecords[i];
        if (!IsValidPlayer(r.player)) continue;
        BidHistoryEntry& e = gBidHistory[gBidHistoryCount++];
        e = BidHistoryEntry{};
        e.player = r.player;
        e.code = r.code;
        e.value = r.value;
        e.bidIndex = i;
        e.row = (i / 4) % gBidHistoryRows;
        gLatestRowOfPlayer[r.player] = e.row;
    }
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
    if (!gFlagGameWinningBids || !IsCoinchee() || !IsSuitBid(e.code) || !IsGameInPoints()) return false;
    return WouldBidWinGame(e.bidIndex) != 0;
}

int GetBidHistoryTooltipId(int bidIndex)
{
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
    AddTrickCardHitRect(suit, slot, gTrickInnerArea.x + turned.x[dealer], gTrickInnerArea.y + turned.y[dealer]);
}

void DrawBidHistoryEntries(HDC dc)
{
    const TrickSquare& area = gTrickInnerArea;
    const int side = std::max(1, static_cast<int>(area.side));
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
    for (int k = 0; k < gBidHistoryCount; ++k) DrawEntry(mem, k);
    DrawPackAndTurnedCard(mem);
    BitBlt(dc, area.x, area.y, side, side, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
}

// One tool per bubble: in coinchée its position (the text tells the bid's
// meaning), otherwise the bid's own name.
void AddBidHistoryTooltips()
{
    if (!gTrickAreaTooltip || !gMainWindow) return;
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
