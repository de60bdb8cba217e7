// Layout and painting of the bidding box's buttons, inside the frame and grid
// the display paints.
#include <algorithm>
#include <cwchar>

#include "display/bitmap_helpers.h"
#include "display/side_panel_layout.h"
#include "display/table_layout.h"
#include "display/table_painters.h"
#include "engine/accessibility.h"
#include "engine/bidding_box.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/settings_keys.h"
#include "resources/card_deck_graphics.h"
#include "resources/short_texts.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

namespace {

constexpr int kValuePoints[12] = {80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 250, 270};

HFONT BoxFont(int variant)
{
    return gTableFonts[std::clamp(static_cast<int>(gBiddingBox.fontClass), 0, 4)][std::clamp(variant, 0, 2)];
}

int TextButtonWidth(HDC dc, int code)
{
    const BiddingBoxGeometry& g = gBiddingBox;
    wchar_t text[32];
    std::swprintf(text, 32, L"   %ls   ", code >= 0 && code < 10 ? gBidNames[code] : L"");
    SIZE size{0, 0};
    HGDIOBJ old = BoxFont(0) ? SelectObject(dc, BoxFont(0)) : nullptr;
    GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size);
    if (old) SelectObject(dc, old);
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

void LayoutCoincheButtons()
{
    const BiddingBoxGeometry& g = gBiddingBox;
    const int left = g.gap, top = FirstRowTop();
    const int rowHeight = g.cellHeight;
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
            b.y = top + rowHeight + g.gap + (n / 4) * (g.cellHeight + g.gap);
        } else {
            // Double and redouble take the row below the values, so that no
            // button covers another.
            b.width = g.cellWidth;
            b.x = left + (b.code - kBidDouble) * (g.cellWidth + g.gap);
            b.y = top + rowHeight + g.gap + 3 * (g.cellHeight + g.gap);
        }
    }
}

void MirrorButtons()
{
    const int width = gBiddingBox.width;
    for (int k = 0; k < gBidButtonCount; ++k) gBidButtons[k].x = width - gBidButtons[k].x - gBidButtons[k].width;
}

void FillButton(HDC dc, const RECT& r, bool selected, bool cursorYellow)
{
    HBRUSH fill = selected && gSelectionBrush ? gSelectionBrush
                  : cursorYellow             ? CreateSolidBrush(RGB(255, 255, 0))
                                             : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &r, fill);
    if (cursorYellow && !selected) DeleteObject(fill);
    HBRUSH frame = static_cast<HBRUSH>(GetStockObject(selected ? BLACK_BRUSH : WHITE_BRUSH));
    FrameRect(dc, &r, frame);
}

void DrawButtonText(HDC dc, RECT r, const wchar_t* text, COLORREF colour, int fontVariant)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    HGDIOBJ old = BoxFont(fontVariant) ? SelectObject(dc, BoxFont(fontVariant)) : nullptr;
    DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (old) SelectObject(dc, old);
}

void DrawSuitButtonImage(HDC dc, const RECT& r, int suit)
{
    // The largest suit image whose size plus 2 fits the button.
    for (int size = 4; size >= 0; --size) {
        HBITMAP image = gSuitImages[size][suit];
        BITMAP info{};
        if (!image || !GetObjectW(image, sizeof info, &info)) continue;
        if (info.bmWidth + 2 > r.right - r.left || info.bmHeight + 2 > r.bottom - r.top) continue;
        DrawSuitSymbol(dc, suit, (r.left + r.right - info.bmWidth) / 2, (r.top + r.bottom - info.bmHeight) / 2, nullptr,
                       size);
        return;
    }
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
}

void DrawOneButton(HDC dc, int index)
{
    const BidButton& b = gBidButtons[index];
    const RECT r = GetBidButtonRect(index);
    const bool coinche = IsCoinchee();
    const bool yellowCursor = coinche && IsAccessibilitySelectionOn() && index == gBidCursor;
    FillButton(dc, r, b.selected != 0, yellowCursor);
    if (IsSuitBid(b.code)) {
        DrawSuitButtonImage(dc, r, b.code - kBidClubs);
    } else if (IsValueBid(b.code)) {
        wchar_t text[8];
        std::swprintf(text, 8, L"%d", kValuePoints[b.code - kBidValueFirst]);
        DrawButtonText(dc, r, text, RGB(0, 0, 0), 0);
    } else if (coinche && b.code == kBidDouble) {
        DrawButtonText(dc, r, L"X", RGB(255, 0, 0), 1);
    } else if (coinche && b.code == kBidRedouble) {
        DrawButtonText(dc, r, L"XX", RGB(0, 0, 255), 1);
    } else if (b.code >= 0 && b.code < 10) {
        DrawButtonText(dc, r, gBidNames[b.code], RGB(0, 0, 0), 0);
    }
    DrawMarks(dc, index, r);
}

// The suit code the team of the player to bid named last, kNone without one.
int LastSuitBidOfTeam(int player)
{
    for (int i = std::min(gBidPosition, kBidRecordCount) - 1; i >= 0; --i) {
        const BidRecord& r = gBidRecords[i];
        if (IsValidPlayer(r.player) && !AreOpponents(r.player, player) && IsSuitBid(r.code)) return r.code;
    }
    return kNone;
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
        const int code = LastSuitBidOfTeam(gCurrentPlayer);
        if (code != kNone) gSelectedSuitButton = FindButtonOfCode(code);
    }
    if (gSelectedSuitButton >= 0 && gChosenBid.code == kNone) {
        gBidButtons[gSelectedSuitButton].selected = gBidButtons[gSelectedSuitButton].kept = 1;
        gChosenBid.code = gBidButtons[gSelectedSuitButton].code;
    }
}

}  // namespace

void LayoutBidButtons(HDC dc)
{
    gGameWinningBidValue = kNone;
    if (IsCoinchee()) {
        AutoSelectCoincheSuit();
        LayoutCoincheButtons();
    } else {
        LayoutSimpleButtons(dc);
    }
    if (IsBiddingBoxMirrored()) MirrorButtons();
}

void DrawBidButtons(HDC dc)
{
    for (int k = 0; k < gBidButtonCount; ++k) DrawOneButton(dc, k);
}

void DrawBidBox(HDC dc, bool withTooltips)
{
    (void)withTooltips;
    const bool endMarker = gBidPosition >= 0 && gBidPosition < kBidRecordCount &&
                           gBidRecords[gBidPosition].code == kBidEndMarker && gBidPosition < gBidsRecorded;
    if (endMarker || !gBiddingPhase || !CanUserBidForPlayer(gCurrentPlayer)) {
        DrawBiddingBoxFrame(dc);
        return;
    }
    LayoutBidButtons(dc);
    DrawBiddingBox(dc, 1);
    DrawBidButtons(dc);
}

void DrawBidBoxWithTooltips(HDC dc) { DrawBidBox(dc, true); }

void RedrawBidBoxEx(bool withTooltips)
{
    if (!gMainWindow) return;
    HDC dc = GetDC(gMainWindow);
    if (!dc) return;
    DrawBidBox(dc, withTooltips);
    ReleaseDC(gMainWindow, dc);
}

void RedrawBidBox() { RedrawBidBoxEx(true); }
