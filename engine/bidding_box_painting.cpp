// Layout and painting of the bidding box's buttons, inside the frame and grid
// the display paints.
#include <algorithm>
#include <cwchar>

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/user_move_warnings.h"
#include "display/bitmap_helpers.h"
#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "display/table_painters.h"
#include "display/table_tooltips.h"
#include "engine/accessibility.h"
#include "engine/bidding_box.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/deal_file_state.h"
#include "files/settings_keys.h"
#include "resources/card_deck_graphics.h"
#include "resources/card_decks.h"
#include "resources/short_texts.h"
#include "resources/text_drawing.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

namespace {

HFONT BoxFont(int variant)
{
    return gTableFonts[std::clamp(static_cast<int>(gBiddingBox.fontClass), 0, 4)][std::clamp(variant, 0, 2)];
}

int TextButtonWidth(HDC dc, int code)
{
    const BiddingBoxGeometry& g = gBiddingBox;
    wchar_t text[32];
    std::swprintf(text, 32, L"   %ls   ", code >= 0 && code < 10 ? gBidNames[code] : L"");
    const SIZE size = MeasureTextInFont(dc, BoxFont(0), text);
    const int widest = std::max(1, g.narrowWidth - 2 * g.gap);
    return std::clamp(static_cast<int>(size.cx) + 2, std::min(static_cast<int>(g.smallButtonWidth), widest), widest);
}

// Top of the first row, below the box's header.
int FirstRowTop() { return gBiddingBox.headerHeight + gBiddingBox.gap; }

void LayoutSimpleButtons(HDC dc)
{
    const BiddingBoxGeometry& g = gBiddingBox;
    int x = g.gap, y = FirstRowTop(), previousHeight = 0, previousWidth = 0;
    for (int k = 0; k < gBidButtonCount; ++k) {
        BidButton& b = gBidButtons[k];
        const bool suit = IsSuitBid(b.code);
        b.width = suit ? g.suitWidth : TextButtonWidth(dc, b.code);
        b.height = g.cellHeight;
        if (k > 0 && suit && IsSuitBid(gBidButtons[k - 1].code)) {
            x += previousWidth + g.gap;   // the suits share one row
        } else if (k > 0) {
            x = g.gap;
            y += previousHeight + g.gap;
        }
        b.x = x;
        b.y = y;
        previousWidth = b.width;
        previousHeight = b.height;
    }
}

// The first value of the box whose contract would bring the bidder's team to
// the game's target. Every suit contract scores alike, so the suit in view
// (else clubs) stands for the contract.
void MarkGameWinningValue(int valueCode)
{
    if (!gFlagGameWinningBids || !IsGameInPoints() || gGameWinningBidValue != kNone) return;
    const int suit = IsSuitBid(gChosenBid.code) ? gChosenBid.code : kBidClubs;
    if (WouldContractWinGame(gCurrentPlayer, suit, valueCode)) gGameWinningBidValue = valueCode;
}

void LayoutCoincheButtons()
{
    const BiddingBoxGeometry& g = gBiddingBox;
    const int left = g.gap, top = FirstRowTop();
    const int valueTop = top + g.cellHeight + g.gap;
    for (int k = 0; k < gBidButtonCount; ++k) {
        BidButton& b = gBidButtons[k];
        b.height = g.cellHeight;
        if (b.code == kBidPass) {
            b.x = left, b.y = top, b.width = g.passWidth;
        } else if (IsSuitBid(b.code)) {
            b.width = g.suitWidth;
            b.x = left + g.passWidth + g.gap + (g.suitWidth + g.gap) * (b.code - kBidClubs);
            b.y = top;
        } else if (IsValueBid(b.code)) {
            const int n = b.code - kBidValueFirst;
            b.width = g.cellWidth;
            b.x = left + (n % 4) * (g.cellWidth + g.gap);
            b.y = valueTop + (n / 4) * (g.cellHeight + g.gap);
            MarkGameWinningValue(b.code);
        } else {
            // Double and redouble take the place of 80, which can no longer
            // be bid once there is a bid to double.
            b.width = g.cellWidth;
            b.x = g.gap;
            b.y = valueTop;
        }
    }
}

// Coinchée uses the wide box, the other variants the narrow one, kept against
// the panel's inner edge when the side panel is on the left.
void ChooseBoxWidth(bool wide)
{
    BiddingBoxGeometry& g = gBiddingBox;
    g.width = wide ? g.wideWidth : g.narrowWidth;
    g.innerWidth = wide ? g.wideInnerWidth : g.narrowInnerWidth;
    g.shiftX = !wide && IsSidePanelOnLeft() ? g.wideWidth - g.narrowWidth : 0;
}

void MirrorButtons()
{
    const int width = gBiddingBox.width;
    for (int k = 0; k < gBidButtonCount; ++k) gBidButtons[k].x = width - gBidButtons[k].x - gBidButtons[k].width;
}

// A suit button: its background, framed black only when selected.
void FillSuitButton(HDC dc, const RECT& r, bool selected, bool cursorYellow)
{
    HBRUSH fill = selected && gSelectionBrush  ? gSelectionBrush
                  : cursorYellow && gYellowBrush ? gYellowBrush
                                                 : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &r, fill);
    if (selected) FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void DrawButtonText(HDC dc, RECT r, const wchar_t* text, COLORREF colour, int fontVariant)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    HGDIOBJ old = BoxFont(fontVariant) ? SelectObject(dc, BoxFont(fontVariant)) : nullptr;
    DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (old) SelectObject(dc, old);
}

// The largest of the five suit images whose size plus 2 fits the button.
void SetSuitButtonImage(BidButton& b)
{
    b.image = b.mask = nullptr;
    b.imageWidth = b.imageHeight = 0;
    const int suit = b.code - kBidClubs;
    for (int size = 4; size >= 0; --size) {
        BITMAP info{};
        HBITMAP image = gSuitImages[size][suit];
        if (!image || !GetObjectW(image, sizeof info, &info)) continue;
        if (info.bmWidth + 2 > b.width || info.bmHeight + 2 > b.height) continue;
        b.image = image;
        b.mask = gSuitMasks[size][suit];
        b.imageWidth = info.bmWidth;
        b.imageHeight = info.bmHeight;
        return;
    }
}

void DrawSuitButtonImage(HDC dc, const BidButton& b, const RECT& r)
{
    if (!b.image) return;
    const int x = (r.left + r.right - b.imageWidth) / 2, y = (r.top + r.bottom - b.imageHeight) / 2;
    if (b.mask) BlitMasked(dc, b.image, b.mask, x, y, b.imageWidth, b.imageHeight, gDeckColorNumber == 1);
    else BlitBitmap(dc, b.image, x, y, b.imageWidth, b.imageHeight, SRCCOPY);
}

// The band fills the gap on the inner side of the game-winning value; on the
// first column the grid's sunken edge keeps 2 pixels of that gap.
void DrawGameWinningBand(HDC dc, const BidButton& b, const RECT& r)
{
    if (b.code != gGameWinningBidValue || !IsValueBid(b.code) || !gGameWonBrush) return;
    const int width = (b.code - kBidValueFirst) % 4 == 0 ? gBiddingBox.gap - 2 : gBiddingBox.gap;
    if (width <= 0) return;
    RECT band = r;
    if (IsBiddingBoxMirrored()) band.left = r.right, band.right = r.right + width;
    else band.left = r.left - width, band.right = r.left;
    FillRect(dc, &band, gGameWonBrush);
}

bool IsWarnedBidButton(const BidButton& b)
{
    if (gCurrentPlayer != kSouth || gWarnedBidCode == kNone) return false;
    if (!IsWarningLevelEnabled(gWarnedBidGravity) && !(gDealFileMode && gHeaderAllowWarnings)) return false;
    return IsValueBid(b.code) ? b.code == gWarnedBidLevel : b.code == gWarnedBidCode;
}

// A small square in the top right corner, in the colour of the gravity.
void DrawWarningBadge(HDC dc, const BidButton& b, const RECT& r)
{
    if (!IsWarnedBidButton(b)) return;
    const int side = std::max(4, static_cast<int>(std::min(r.right - r.left, r.bottom - r.top)) / 3);
    const RECT badge{r.right - side - 1, r.top + 1, r.right - 1, r.top + 1 + side};
    FillRect(dc, &badge, GetWarningLevelBrush(gWarnedBidGravity));
    FrameRect(dc, &badge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void DrawMarks(HDC dc, int index, const RECT& r)
{
    const BidButton& b = gBidButtons[index];
    if (b.hint && !b.selected && gSelectionBrush) {
        FrameRect(dc, &r, gSelectionBrush);
        RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        FrameRect(dc, &inner, gSelectionBrush);
    }
    if (index == gBidCursor) {
        HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        FrameRect(dc, &r, black);
        RECT outer{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2};
        FrameRect(dc, &outer, black);
    }
    DrawGameWinningBand(dc, b, r);
    DrawWarningBadge(dc, b, r);
}

// A button's rectangle in the box's own bitmap.
RECT ButtonRectInBox(const BidButton& b) { return RECT{b.x, b.y, b.x + b.width, b.y + b.height}; }

void DrawOneButton(HDC dc, int index)
{
    const BidButton& b = gBidButtons[index];
    const RECT r = ButtonRectInBox(b);
    const bool coinche = IsCoinchee();
    if (IsSuitBid(b.code)) {
        const bool yellowCursor = coinche && IsAccessibilitySelectionOn() && index == gBidCursor;
        FillSuitButton(dc, r, b.selected != 0, yellowCursor);
        DrawSuitButtonImage(dc, b, r);
    } else {
        FillTextButton(dc, r, b.selected != 0);
        if (IsValueBid(b.code)) {
            wchar_t text[8];
            std::swprintf(text, 8, L"%d", GetContractValueTens(b.code - kBidValueFirst));
            DrawButtonText(dc, r, text, RGB(0, 0, 0), 0);
        } else if (coinche && b.code == kBidDouble) {
            DrawButtonText(dc, r, L"X", RGB(255, 0, 0), 2);
        } else if (coinche && b.code == kBidRedouble) {
            DrawButtonText(dc, r, L"XX", RGB(0, 0, 255), 2);
        } else if (b.code >= 0 && b.code < 10) {
            DrawButtonText(dc, r, gBidNames[b.code], RGB(0, 0, 0), 0);
        }
    }
    DrawMarks(dc, index, r);
}

// In coinchée with the setting on, every button tells the meaning of the bid
// the pointer makes there.
void AddBidButtonTooltips()
{
    if (!gBidBoxTooltip || !gMainWindow) return;
    RemoveAllTooltipTools(gBidBoxTooltip);
    if (!IsCoinchee() || !gCoincheBidTooltips) {
        ActivateTooltip(gBidBoxTooltip, false);
        return;
    }
    for (int k = 0; k < gBidButtonCount; ++k)
        AddTooltipRect(gMainWindow, gBidBoxTooltip, kBidButtonTooltipTool, GetBidButtonRect(k));
    ActivateTooltip(gBidBoxTooltip, true);
}

int FindButtonOfCode(int code)
{
    for (int k = 0; k < gBidButtonCount; ++k)
        if (gBidButtons[k].code == code) return k;
    return -1;
}

// At the start of a turn a suit may be preselected: the proposed one, else
// (when the user asked for it) the one his team bid last.
void AutoSelectCoincheSuit()
{
    if (gSelectedSuitButton != -2) return;
    gSelectedSuitButton = -1;
    if (IsSuitBid(gProposedBid.code)) {
        gSelectedSuitButton = FindButtonOfCode(gProposedBid.code);
    } else if (gAutoSelectCoincheSuit && !IsAccessibilitySelectionType(1)) {
        const int bid = FindLastSuitBidOfTeam(gBidPosition, gCurrentPlayer);
        if (bid >= 0) gSelectedSuitButton = FindButtonOfCode(gBidRecords[bid].code);
    }
    if (gSelectedSuitButton >= 0 && gChosenBid.code == kNone) {
        gBidButtons[gSelectedSuitButton].selected = gBidButtons[gSelectedSuitButton].kept = 1;
        gChosenBid.code = gBidButtons[gSelectedSuitButton].code;
    }
}

}  // namespace

void FillTextButton(HDC dc, const RECT& r, bool selected)
{
    FillRect(dc, &r, selected && gSelectionBrush ? gSelectionBrush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(selected ? BLACK_BRUSH : WHITE_BRUSH)));
}


void LayoutBidButtons(HDC dc)
{
    gGameWinningBidValue = kNone;
    ChooseBoxWidth(IsCoinchee());
    if (IsCoinchee()) {
        AutoSelectCoincheSuit();
        LayoutCoincheButtons();
    } else {
        LayoutSimpleButtons(dc);
    }
    for (int k = 0; k < gBidButtonCount; ++k)
        if (IsSuitBid(gBidButtons[k].code)) SetSuitButtonImage(gBidButtons[k]);
    if (IsBiddingBoxMirrored()) MirrorButtons();
}

void DrawBidButtons(HDC dc)
{
    for (int k = 0; k < gBidButtonCount; ++k) DrawOneButton(dc, k);
}

void DrawBidBox(HDC dc, bool withTooltips)
{
    if (IsBiddingEndReached() || !gBiddingPhase || !CanUserBidForPlayer(gCurrentPlayer)) {
        DrawBiddingBoxFrame(dc);
        return;
    }
    LayoutBidButtons(dc);
    DrawBiddingBox(dc, kBiddingBoxBids);   // the frame, then our buttons inside it
    if (withTooltips) AddBidButtonTooltips();
}

void DrawBidBoxWithTooltips(HDC dc) { DrawBidBox(dc, true); }

void RedrawBidBoxEx(bool withTooltips)
{
    PaintOnMainWindow([withTooltips](HDC dc) { DrawBidBox(dc, withTooltips); });
}

void RedrawBidBox() { RedrawBidBoxEx(true); }
