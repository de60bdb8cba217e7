// The melds in each player's bid label during the first two tricks.
#include "engine/meld_labels.h"

#include <algorithm>
#include <cwchar>

#include "display/bitmap_helpers.h"
#include "display/hand_layout_variants.h"
#include "display/table_layout.h"
#include "display/table_painters.h"
#include "engine/deal_model.h"
#include "engine/meld_types.h"
#include "engine/melds.h"
#include "resources/format_sanitise.h"
#include "resources/card_deck_graphics.h"
#include "resources/card_decks.h"
#include "resources/short_texts.h"
#include "shell/gdi_resources.h"

namespace {

// Paints the melds of the four players into the bid-label rectangles beside their hands.
// DrawMeldLabels chooses the view from gMeldPositionsKnown: text lines below 6, revealed cards
// from 6 to 9, and bare table from 10. DrawLabelOfPosition composes a label in a memory bitmap
// over the table brush and copies it whole, so whatever stood there before is replaced without a
// separate erase. The painting only reads gMeldRecords and gMeldStatus, which therefore have to be
// resolved beforehand. Both are indexed by position in the first trick, and the seat comes from
// the player stored in the record.
constexpr COLORREF kLightGrey = RGB(0xC0, 0xC0, 0xC0), kGrey = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);
constexpr int kNoBackground = -1;

// The stock white brush stands in while there is no table brush. The result is borrowed, so
// callers must not delete it.
HBRUSH TableBrush() { return gTableBrush ? gTableBrush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)); }

// The range test also rejects kMeldNone, which is 25, and so protects the lookups in
// gMeldTypeNames.
bool HoldsMeld(int p, int k) { return gMeldRecords[p][k].type >= 0 && gMeldRecords[p][k].type < kMeldButtonCount; }

int SingleType(int type) { return IsDoubleMeld(type) ? type - 1 : type; }

// A withheld meld shows only where its player's hand is shown.
bool IsHidden(int p, int k)
{
    return gMeldStatus[p][k].withheld && !IsHandShown(gMeldRecords[p][k].player);
}

// Lines go upwards from the label's bottom for North and East.
struct LineCursor {
    int top, step;
};

void DrawLine(HDC dc, LineCursor& cursor, const wchar_t* text, long background, COLORREF colour)
{
    const BidLabelSize& s = gBidLabelSize;
    const int height = std::max(1, static_cast<int>(s.lineHeight - s.margin / 2));
    RECT line{0, cursor.top, s.width, cursor.top + height};
    // The cursor moves before the fit test, so a line that is dropped still uses up its place.
    cursor.top += cursor.step;
    if (line.top < 0 || line.bottom > s.height) return;
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size);
    // The background covers the width of the text only, cut off at the label's right edge.
    RECT box{line.left, line.top, std::min(line.right, static_cast<LONG>(line.left + size.cx)), line.bottom};
    if (background != kNoBackground) {
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(background));
        FillRect(dc, &box, brush);
        DeleteObject(brush);
    }
    SetTextColor(dc, colour);
    DrawTextW(dc, text, -1, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void DrawTypeLine(HDC dc, LineCursor& cursor, int p, int k, const wchar_t* format)
{
    const MeldStatus& st = gMeldStatus[p][k];
    wchar_t text[48];
    // A double is written with the name of its single, as gMeldTypeNames is indexed by single
    // type. The format must take exactly one wide string.
    std::swprintf(text, 48, format, gMeldTypeNames[SingleType(gMeldRecords[p][k].type)]);
    // Beaten is tested before withheld, so a meld that is both gets the beaten colours.
    if (st.beaten) DrawLine(dc, cursor, text, kLightGrey, kGrey);
    else if (st.withheld) DrawLine(dc, cursor, text, kNoBackground, kLightGrey);
    else DrawLine(dc, cursor, text, kWhite, kBlack);
}

void DrawHeightLine(HDC dc, LineCursor& cursor, int p)
{
    const MeldRecord& r = gMeldRecords[p][0];
    const MeldStatus& st = gMeldStatus[p][0];
    const int rank = r.type == kMeldCarre ? GetMeldCardRankForContract(kMeldCarre, r.topIndex)
                                          : GetMeldCardRank(r.type, r.topIndex, gTrump);
    // GetMeldCardRank answers -1 for an index that forms no meld, which must not reach
    // gLongCardNames.
    if (rank < 0 || rank > 7) return;
    wchar_t height[48], text[56];
    // The trump format is checked to hold one text.
    if (st.trumpAtEqualHeight && r.type != kMeldCarre && gTextTrumpFormat[0])
        std::swprintf(height, 48, L"%ls", FormatWithText(gTextTrumpFormat, gLongCardNames[rank]).c_str());
    else
        std::swprintf(height, 48, L"%ls", gLongCardNames[rank]);
    std::swprintf(text, 56, L" %ls ", height);
    if (st.beaten) DrawLine(dc, cursor, text, kLightGrey, kGrey);
    else DrawLine(dc, cursor, text, kWhite, kRed);
}

void DrawFirstTrickLabel(HDC dc, int p, int player)
{
    if (!HoldsMeld(p, 0) || IsHidden(p, 0)) return;
    const BidLabelSize& s = gBidLabelSize;
    const bool upwards = player == kNorth || (player == kEast && !gAlternateHandLayout);
    // With a label 60 high and lines of 15, the upward cursor starts at 45 and steps by -15, so
    // the height line lands above the type line.
    LineCursor cursor = upwards ? LineCursor{s.height - s.lineHeight, -s.lineHeight} : LineCursor{0, s.lineHeight};
    DrawTypeLine(dc, cursor, p, 0, L" %ls ");
    if (gMeldStatus[p][0].compared) DrawHeightLine(dc, cursor, p);
    // Record 2 gets no line of its own; its presence only adds the "x 2" to the line of record 1.
    if (HoldsMeld(p, 1) && !IsHidden(p, 1)) DrawTypeLine(dc, cursor, p, 1, HoldsMeld(p, 2) ? L" %ls x 2 " : L" %ls ");
}

struct MeldCard {
    int rank, suit;
};

int SequenceLength(int type)
{
    const int single = SingleType(type);
    return single == kMeldTierce ? 3 : single == kMeldCinquante ? 4 : 5;
}

// The cards of record k, the carré's rank left out when asked.
int CollectCards(int p, int k, int skipRank, MeldCard* out, int capacity)
{
    const MeldRecord& r = gMeldRecords[p][k];
    int n = 0;
    if (SingleType(r.type) == kMeldCarre) {
        const int rank = GetMeldCardRankForContract(kMeldCarre, r.topIndex);
        int suits[4] = {kSpades, kHearts, kClubs, kDiamonds};
        // With a third record revealed, the carré's suits are arranged around those of the two
        // other melds. If record 1 has suit 1 and record 2 suit 0, second starts as 0, clashes and
        // becomes 3, giving 1, 3, 2, 0: record 1's suit first and record 2's last. The exclusive
        // ors keep the four suits distinct.
        if (k == 0 && HoldsMeld(p, 2) && gMeldStatus[p][2].toReveal) {
            const int s = gMeldRecords[p][1].suit & 3;
            int second = s ^ 1;
            if (second == (gMeldRecords[p][2].suit & 3)) second ^= 3;
            suits[0] = s, suits[1] = second, suits[2] = s ^ 3, suits[3] = second ^ 3;
        }
        for (int i = 0; i < 4 && n < capacity; ++i) out[n++] = {rank, suits[i]};
    } else {
        for (int i = 0; i < SequenceLength(r.type) && n < capacity; ++i) {
            const int rank = GetMeldCardRank(r.type, r.topIndex - i, gTrump);
            if (rank < 0) break;
            // A skipped card leaves no gap: an ace-high tierce with the king as skipRank yields
            // ace and queen. A skipRank of -1 leaves nothing out, as negative ranks have already
            // ended the loop.
            if (rank != skipRank) out[n++] = {rank, r.suit & 3};
        }
    }
    if (IsCardOrderReversed()) std::reverse(out, out + n);
    return n;
}

void DrawCardBox(HDC dc, int x, int y, const MeldCard& card, bool counts)
{
    const MeldCardMetrics& m = gBidLabelMetrics;
    RECT r{x, y, x + m.width, y + m.height};
    // White marks a meld that counts and light grey one that is shown without counting.
    HBRUSH fill = CreateSolidBrush(counts ? kWhite : kLightGrey);
    FillRect(dc, &r, fill);
    DeleteObject(fill);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HFONT bold = gTableFonts[std::clamp(static_cast<int>(m.boldFontClass), 0, 4)][1];
    HGDIOBJ old = bold ? SelectObject(dc, bold) : nullptr;
    SetTextColor(dc, kBlack);
    RECT name{r.left + 1, r.top + 1, r.right - 1, r.top + m.suitOffset};
    // If the suit offset leaves no room for the name, the box is split in half, name above and
    // suit below.
    if (name.bottom <= name.top) name.bottom = (r.top + r.bottom) / 2;
    DrawTextW(dc, gShortCardNames[card.rank], -1, &name, DT_CENTER | DT_TOP | DT_SINGLELINE);
    if (old) SelectObject(dc, old);
    const int sizeClass = std::clamp(static_cast<int>(m.suitSizeClass), 0, 4);
    const int suitWidth = SuitSymbolSize(card.suit, sizeClass).cx;
    DrawSuitSymbol(dc, card.suit, x + (m.width - suitWidth) / 2, name.bottom, nullptr, sizeClass);
}

void DrawCardRow(HDC dc, int y, const MeldCard* cards, int n, bool counts, int& x)
{
    // The caller's x is advanced, so a second call with the same x continues the row to the right.
    for (int i = 0; i < n; ++i, x += gBidLabelMetrics.width + 1) DrawCardBox(dc, x, y, cards[i], counts);
}

void DrawMeldCards(HDC dc, int p)
{
    MeldCard cards[8];
    const bool thirdRevealed = HoldsMeld(p, 2) && gMeldStatus[p][2].toReveal;
    // CollectMeldsOfPosition locates at most two sequences, so a third record means record 0 is a
    // carré. Its cards already stand in the upper row, and its rank is left out of the lower one.
    const int carreRank = thirdRevealed ? GetMeldCardRankForContract(kMeldCarre, gMeldRecords[p][0].topIndex) : -1;
    if (HoldsMeld(p, 0) && gMeldStatus[p][0].toReveal) {
        int x = 0;
        DrawCardRow(dc, 0, cards, CollectCards(p, 0, -1, cards, 8), gMeldStatus[p][0].counts != 0, x);
    }
    // The lower row starts again at the left edge, and records 1 and 2 share it.
    int x = 0;
    for (int k = 1; k < 3; ++k) {
        if (!HoldsMeld(p, k) || !gMeldStatus[p][k].toReveal) continue;
        DrawCardRow(dc, gBidLabelMetrics.height + 1, cards, CollectCards(p, k, carreRank, cards, 8),
                    gMeldStatus[p][k].counts != 0, x);
    }
}

void DrawLabelOfPosition(HDC dc, int p, bool firstTrick)
{
    const int player = gMeldRecords[p][0].player;
    // The player indexes the seat positions, so a record without a valid one paints nothing.
    if (!IsValidPlayer(player)) return;
    const BidLabelSize& s = gBidLabelSize;
    const int x = gSeatBidLabelPositions.x[player], y = gSeatBidLabelPositions.y[player];
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = mem ? CreateCompatibleBitmap(dc, std::max(1, static_cast<int>(s.width)), std::max(1, static_cast<int>(s.height))) : nullptr;
    // Either creation can fail; what was created is released and the label on screen stays as it
    // was.
    if (!mem || !bitmap) {
        if (bitmap) DeleteObject(bitmap);
        if (mem) DeleteDC(mem);
        return;
    }
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    // Inside the bitmap the label's corner is at 0, 0, so the brush origin is set from its place
    // in the window to keep a table pattern continuous across the edge.
    SetPatternBrushOrigin(mem, TableBrush(), x, y, s.width);
    RECT all{0, 0, s.width, s.height};
    FillRect(mem, &all, TableBrush());
    SetBkMode(mem, TRANSPARENT);
    HFONT font = gTableFonts[std::clamp(static_cast<int>(gTableSizeClass), 0, 4)][0];
    HGDIOBJ oldFont = font ? SelectObject(mem, font) : nullptr;
    if (firstTrick) {
        // A position not yet known still gets its background painted, which clears an older label.
        if (p < gMeldPositionsKnown) DrawFirstTrickLabel(mem, p, player);
    } else {
        DrawMeldCards(mem, p);
    }
    if (oldFont) SelectObject(mem, oldFont);
    BitBlt(dc, x, y, s.width, s.height, mem, 0, 0, SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(mem, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(mem);
}

}  // namespace

void EraseMeldLabels(HDC dc)
{
    SetPatternBrushOriginAt(dc, TableBrush(), 0, 0);
    for (int seat = 0; seat < 4; ++seat) {
        const int x = gSeatBidLabelPositions.x[seat], y = gSeatBidLabelPositions.y[seat];
        RECT r{x, y, x + gBidLabelSize.width, y + gBidLabelSize.height};
        FillRect(dc, &r, TableBrush());
    }
}

void EraseMeldLabelsNow() { PaintOnMainWindow([](HDC dc) { EraseMeldLabels(dc); }); }

void DrawMeldLabels(HDC dc)
{
    // The engine resolves the melds at each step; resolving again from a
    // paint would settle the first trick's comparison out of turn.
    // Past the second trick the labels show nothing: the revealed cards
    // drawn there at the second trick are wiped at every drawing, as a full
    // repaint would leave the table. Wiping only once would leave them on
    // the table for the rest of the deal when that once was a repaint
    // clipped to another part of the window.
    if (gMeldPositionsKnown >= 10) {
        EraseMeldLabels(dc);
        return;
    }
    const bool firstTrick = gMeldPositionsKnown < 6;
    for (int p = 0; p < 4; ++p) DrawLabelOfPosition(dc, p, firstTrick);
}
