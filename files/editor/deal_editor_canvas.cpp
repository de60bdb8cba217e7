// The deal editor's drawing area: geometry, painting and the mouse.
#include "files/editor/deal_editor_canvas.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "display/bitmap_helpers.h"
#include "display/card_painting.h"
#include "display/hand_layout.h"
#include "display/table_layout.h"
#include "display/table_tooltips.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/editor/deal_editor_dialog.h"
#include "files/editor/deal_editor_model.h"
#include "files/settings_keys.h"
#include "resources/number_helpers.h"
#include "resources/text_drawing.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/gdi_resources.h"

// The pool cards now on show, row by row, with their canvas positions. The list is rebuilt from
// gEditorCardHolder by RebuildEditorViews, so an index into it does not survive a change of cards.
EditorCardPlace gEditorPool[32];
int gEditorPoolListCount = 0;
// Each hand's cards in display order, with unraised canvas positions; the raise is added when
// painting and hit testing. A hand can hold more cards than are listed here, since the bidding
// view leaves some out.
EditorCardPlace gEditorHandView[4][8];
int gEditorHandViewCount[4];

namespace {

// Pixels the pointer must pass on either axis before a press becomes a drag: 10 is still a click,
// 11 starts the drag.
constexpr int kDragThreshold = 10;
constexpr int kColumnGap = 2;

// Measures shared by painting and hit testing, in canvas coordinates as seen on screen.
// LayoutDealEditor fills them in stages, and each stage uses results of the one before.
struct Geometry {
    int width, height;           // canvas
    int square, x0, y0, band;    // pool square and the bands around it
    // step is the distance between neighbouring cards of a hand, depth the part of a card's height
    // that shows, and length the room for eight cards, 7 * step + cardWidth.
    int cardWidth, cardHeight, step, raise, depth, length;
    int columnStep, rowStep, gridX, gridY;
    RECT hands[4];               // the visible part of each hand
} g{};

// One press of the left button, from OnButtonDown to the drop. It is pending until the pointer
// passes the threshold, then active. While active the card belongs to kEditorNowhere and is in
// neither a hand nor the pool, so each way out has to go through DropCard.
struct Drag {
    bool pending, active, cancelled, ignoreNextUp;
    int source;   // a seat, or kEditorHitPool
    int suit, slot;
    // down is the press point the threshold is measured from, offset the pointer's place within
    // the dragged card, and at the latest pointer position, limited to the canvas.
    POINT down, offset, at;
    int entry;              // the dealing entry the card left, -1 from the pool
    EditorDealtCard dealt;
} gDrag{};

// Whether the pool was empty at the end of the previous AdvanceEditorSeat, which decides if the
// next call moves on from a hand that still has room.
bool gPoolWasEmpty = false;
int HitTestCanvas(POINT p);
HWND gEditorTooltip = nullptr;
HHOOK gEditorHook = nullptr;
// Where the bidding view last painted the turned card, for the tooltip; empty when none was drawn.
RECT gTurnedCardRect{};

// Ranks left to right as the table orders them.
void SlotOrder(int order[8])
{
    // The natural order differs by one card: slot 6 moves from second place to fifth, between
    // slots 3 and 2. Reversal is applied afterwards, so it mirrors whichever order was chosen.
    static const int kByStrength[8] = {7, 6, 5, 4, 3, 2, 1, 0};
    static const int kNatural[8] = {7, 5, 4, 3, 6, 2, 1, 0};
    std::copy_n(gSortCardsNaturalOrder ? kNatural : kByStrength, 8, order);
    if (IsCardOrderReversed()) std::reverse(order, order + 8);
}

void SuitOrder(int seat, int order[4])
{
    // A special row is used for a hand of exactly three suits when colours are kept apart. Holding
    // suits 3 and 0 picks row 2; otherwise one of those two is the missing suit and row 3 is used.
    // A missing suit in the row adds no card to the hand.
    const bool threeSuits = gSeparateRedAndBlack && gEditorSuitsHeld[seat] == 3;
    const bool spadesAndClubs = gEditorSuitCount[seat][3] > 0 && gEditorSuitCount[seat][0] > 0;
    const int row = threeSuits ? (spadesAndClubs ? 2 : 3) : 0;
    std::copy_n(kHandSuitOrders[row], 4, order);
}

bool Lying(int seat) { return seat == kEast || seat == kWest; }
// East on the right, West on the left; the other way round right to left.
bool OnRight(int seat) { return (seat == kEast) != (gRightToLeft != 0); }

// Side hands show their cards lying down, so width and height change places.
int CardW(int seat) { return Lying(seat) ? g.cardHeight : g.cardWidth; }
int CardH(int seat) { return Lying(seat) ? g.cardWidth : g.cardHeight; }

bool ShownInView(const EditorDealtCard& e)
{
    // The bidding view leaves out cards of the second dealing; the other views show the whole
    // hand.
    return gEditorView != kEditorViewBidding || !e.secondDealing;
}

bool IsRaised(int seat, int suit, int slot)
{
    const int entry = FindDealOrderEntry(seat, suit, slot);
    return entry >= 0 && gEditorView == kEditorViewEdition && gEditorDealOrder[seat][entry].secondDealing;
}

// Second-dealing cards rise towards the pool, as selected cards do at the table.
void RaiseOffset(int seat, int* dx, int* dy)
{
    *dx = *dy = 0;
    if (!Lying(seat)) *dy = -g.raise;
    else *dx = OnRight(seat) ? g.raise : -g.raise;
}

// The hand's bitmap: the hand's length, and the card's height plus the
// raise; like the table, each hand shows the part of the bitmap on the side
// of the corner indexes, and its cards lie the raise away from the edge.
SIZE HandBitmapSize(int seat)
{
    const int deep = g.cardHeight + g.raise;
    return Lying(seat) ? SIZE{deep, g.length} : SIZE{g.length, deep};
}

// The bitmap column shown at the hand's left edge.
int HandSourceX(int seat)
{
    // The right-hand seat shows the last depth columns of its bitmap: with a width of 108 and a
    // depth of 50, copying starts at column 58. The other hands start at column 0.
    return Lying(seat) && OnRight(seat) ? HandBitmapSize(seat).cx - g.depth : 0;
}

// Canvas position of a hand card's top-left corner, unraised.
POINT HandCardOrigin(int seat, int index, int count)
{
    // Centres the cards along the hand. With step 20 and card width 70, length is 210 and first is
    // 70; three cards have a spread of 20 and start at 50, 70 and 90, while eight have a spread of
    // 70 and start at 0. The left-hand seat counts from the other end, so its first card is the
    // lowest.
    const int first = (g.length - g.cardWidth) / 2, spread = (count - 1) * g.step / 2;
    const RECT& h = g.hands[seat];
    if (!Lying(seat)) return {h.left + first - spread + index * g.step, h.top + g.raise};
    const int along = OnRight(seat) ? first - spread + index * g.step : first + spread - index * g.step;
    const int across = OnRight(seat) ? 0 : g.raise;
    return {h.left - HandSourceX(seat) + across, h.top + along};
}

void BuildHandView(int seat)
{
    // Works in two passes, because a card's position depends on how many are shown. The first
    // collects the cards in suit and rank order, the second places them.
    int suits[4], slots[8];
    SuitOrder(seat, suits);
    SlotOrder(slots);
    int n = 0;
    for (int suit : suits)
        for (int slot : slots) {
            if (gEditorCardHolder[suit][slot] != seat) continue;
            const int entry = FindDealOrderEntry(seat, suit, slot);
            // A card without a dealing entry is skipped too, so the holder table and the dealing
            // order must agree for a card to appear.
            if (entry < 0 || !ShownInView(gEditorDealOrder[seat][entry])) continue;
            gEditorHandView[seat][n++] = {suit, slot, 0, 0};
        }
    gEditorHandViewCount[seat] = n;
    for (int i = 0; i < n; ++i) {
        const POINT p = HandCardOrigin(seat, i, n);
        gEditorHandView[seat][i].x = p.x;
        gEditorHandView[seat][i].y = p.y;
    }
}

void BuildPoolList()
{
    // Suit 3 has the top row and suit 0 the bottom one. Columns are fixed by rank, so a card that
    // leaves the pool leaves a gap and the others stay put. Cards of one suit are neighbours in
    // the list, which PoolPaintIndex relies on.
    int slots[8];
    SlotOrder(slots);
    gEditorPoolListCount = 0;
    for (int row = 0; row < 4; ++row) {
        const int suit = 3 - row;
        for (int col = 0; col < 8; ++col) {
            const int slot = slots[col];
            if (gEditorCardHolder[suit][slot] != kEditorPool) continue;
            gEditorPool[gEditorPoolListCount++] = {suit, slot, g.gridX + col * g.columnStep, g.gridY + row * g.rowStep};
        }
    }
}

// A right-to-left dialog mirrors its client coordinates; the canvas is
// drawn as it is seen, so points and rectangles of the dialog are turned
// into the canvas's own here.
bool IsDialogMirrored()
{
    return gDealEditorDialog != nullptr && (GetWindowLongW(gDealEditorDialog, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

POINT ToCanvas(POINT p)
{
    // Pixels are mirrored with width - 1: in a canvas 600 wide, x = 0 becomes 599. ToDialog uses
    // the plain width because a rectangle's right edge is exclusive, so 10 to 20 becomes 580 to
    // 590.
    if (IsDialogMirrored()) p.x = g.width - 1 - p.x;
    return p;
}

RECT ToDialog(RECT r)
{
    if (IsDialogMirrored()) r = {g.width - r.right, r.top, g.width - r.left, r.bottom};
    return r;
}

bool Inside(POINT p, int x, int y, int w, int h) { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
bool Inside(POINT p, const RECT& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The cards of a pool row overlap towards the table's card order: from the
// left by default, from the right when the order is reversed. This is the
// painting order; hit tests search it backwards.
int PoolPaintIndex(int k)
{
    // Reversal maps each index to the one at the same distance from the row's other end. For a row
    // at indexes 4 to 9, k = 4 gives 9 and k = 5 gives 8.
    if (!IsCardOrderReversed()) return k;
    // Rows stay top to bottom; within a row the cards are taken right to left.
    int rowStart = k;
    while (rowStart > 0 && gEditorPool[rowStart - 1].suit == gEditorPool[k].suit) --rowStart;
    int rowEnd = k;
    while (rowEnd + 1 < gEditorPoolListCount && gEditorPool[rowEnd + 1].suit == gEditorPool[k].suit) ++rowEnd;
    return rowEnd - (k - rowStart);
}

int PoolCardAt(POINT p)
{
    // Going backwards through the painting order, the first card that contains the point is the
    // one on top. Returns -1 when the point is on no card.
    for (int k = gEditorPoolListCount - 1; k >= 0; --k) {
        const int i = PoolPaintIndex(k);
        if (Inside(p, gEditorPool[i].x, gEditorPool[i].y, g.cardWidth, g.cardHeight)) return i;
    }
    return -1;
}

// Hands paint their cards first to last, or last to first when the order is reversed.
int HandPaintIndex(int seat, int k) { return IsCardOrderReversed() ? gEditorHandViewCount[seat] - 1 - k : k; }

// The part of a hand card that the pointer can take: the card within the
// hand's visible part, its raise included.
RECT HandCardRect(int seat, const EditorCardPlace& c)
{
    // For a raised card the rectangle covers both the raised and the flat position, so the strip
    // it has left still belongs to it. Clipping to the hand's visible part gives an empty
    // rectangle, which no point hits, when nothing shows.
    RECT r{c.x, c.y, c.x + CardW(seat), c.y + CardH(seat)};
    if (IsRaised(seat, c.suit, c.slot)) {
        int dx = 0, dy = 0;
        RaiseOffset(seat, &dx, &dy);
        (dx < 0 ? r.left : r.right) += dx;
        (dy < 0 ? r.top : r.bottom) += dy;
    }
    RECT shown{};
    IntersectRect(&shown, &r, &g.hands[seat]);
    return shown;
}

// The seat and display index of the hand card under the point.
bool HandCardAt(POINT p, int* seat, int* index)
{
    // Searches from the topmost card down, against the painting order. seat and index are written
    // only on a hit, so callers must test the result first.
    for (int s = 0; s < 4; ++s)
        for (int k = gEditorHandViewCount[s] - 1; k >= 0; --k) {
            const int i = HandPaintIndex(s, k);
            if (Inside(p, HandCardRect(s, gEditorHandView[s][i]))) {
                *seat = s;
                *index = i;
                return true;
            }
        }
    return false;
}

void FillRectWith(HDC dc, int x, int y, int w, int h, HBRUSH brush)
{
    RECT r{x, y, x + w, y + h};
    FillRect(dc, &r, brush);
}

void DrawEdge3d(HDC dc, int x, int y, int w, int h, bool sunken)
{
    // The first pen draws the left and top edges, the second the right and bottom ones, so
    // swapping them turns a raised edge into a sunken one. The created pen is deleted after the
    // old one is back, as a pen still selected cannot be deleted.
    HPEN light = static_cast<HPEN>(GetStockObject(WHITE_PEN));
    HPEN dark = CreatePen(PS_SOLID, 1, sunken ? RGB(128, 128, 128) : RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, sunken ? dark : light);
    MoveToEx(dc, x, y + h - 1, nullptr);
    LineTo(dc, x, y);
    LineTo(dc, x + w - 1, y);
    SelectObject(dc, sunken ? light : dark);
    LineTo(dc, x + w - 1, y + h - 1);
    LineTo(dc, x, y + h - 1);
    SelectObject(dc, old);
    DeleteObject(dark);
}

// A box of the band beside the square: `from` and `to` along the band
// (from the band's start, left or top), centred across it.
RECT BandBox(int seat, int from, int to, int thick)
{
    // Centres the box across the band: a band of 30 and a box of 27 leave an inset of 1. On the
    // side bands, from and to count downwards from the top of the square.
    const int inset = (g.band - thick) / 2;
    if (seat == kSouth) return {g.x0 + from, g.y0 + g.square + inset, g.x0 + to, g.y0 + g.square + inset + thick};
    if (seat == kNorth) return {g.x0 + from, g.y0 - g.band + inset, g.x0 + to, g.y0 - g.band + inset + thick};
    if (OnRight(seat)) return {g.x0 + g.square + inset, g.y0 + from, g.x0 + g.square + inset + thick, g.y0 + to};
    return {g.x0 - g.band + inset, g.y0 + from, g.x0 - g.band + inset + thick, g.y0 + to};
}

int LabelThickness() { return std::max(1, g.band - 3); }

RECT LabelRect(int seat)
{
    const int len = PercentOf(60, g.square);
    return BandBox(seat, (g.square - len) / 2, (g.square + len) / 2, LabelThickness());
}

// The count box sits at the end of the band where the seat's name ends.
RECT CountRect(int seat)
{
    // The length is limited so that the box stays clear of the name. With a square of 300 and a
    // thickness of 27, the name takes 60 to 240, and the box gets min(58, 56) = 56 pixels and runs
    // from 242 to 298.
    const int thick = LabelThickness(), len = std::min(2 * thick + 4, (g.square - PercentOf(60, g.square)) / 2 - 4);
    const bool atStart = Lying(seat) && !OnRight(seat);   // the left seat's name reads upwards
    return atStart ? BandBox(seat, 2, 2 + len, thick) : BandBox(seat, g.square - 2 - len, g.square - 2, thick);
}

// The dealer marker lies before the name of the first seat to bid.
RECT DealerMarkerRect(int seat)
{
    // The marker goes where the name begins to be read: left of an upright label, above the
    // right-hand one, which reads downwards, and below the left-hand one, which reads upwards.
    const int side = std::max(3, PercentOf(40, g.band));
    const RECT label = LabelRect(seat);
    const int gap = 3;
    if (!Lying(seat)) {
        const int y = label.top + (label.bottom - label.top - side) / 2;
        return {label.left - gap - side, y, label.left - gap, y + side};
    }
    const int x = label.left + (label.right - label.left - side) / 2;
    if (OnRight(seat)) return {x, label.top - gap - side, x + side, label.top - gap};
    return {x, label.bottom + gap, x + side, label.bottom + gap + side};
}

// Angles are in tenths of a degree, counted anticlockwise: 2700 makes the text read downwards and
// 900 upwards.
int LabelAngle(int seat) { return !Lying(seat) ? 0 : OnRight(seat) ? 2700 : 900; }

void PaintLabels(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    for (int seat = 0; seat < 4; ++seat) {
        RECT r = LabelRect(seat);
        // The current seat is shown in swapped colours while it can take a card in the edition
        // view. A full hand loses the highlight even if it is still the current seat.
        const bool current = seat == gEditorCurrentSeat && gEditorView == kEditorViewEdition && gEditorHandCount[seat] < 8;
        FillRect(dc, &r, current ? gEditorTextBrush : gEditorBrush);
        SetTextColor(dc, current ? gEditorColour : gEditorTextColour);
        wchar_t text[48];
        if (seat == gEditorDealer) std::swprintf(text, 48, L"* %ls *", gSeatNames[seat]);
        else std::swprintf(text, 48, L"%ls", gSeatNames[seat]);
        DrawTextToFitBox(dc, &r, text, 1, LabelAngle(seat));
    }
}

void PaintCountBoxes(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    for (int seat = 0; seat < 4; ++seat) {
        RECT r = CountRect(seat);
        // Swapped colours mark a hand with room left. The number is that of the whole hand, so in
        // the bidding view it can exceed the cards on show.
        const bool room = gEditorHandCount[seat] < 8;
        FillRect(dc, &r, room ? gEditorTextBrush : gEditorBrush);
        SetTextColor(dc, room ? gEditorColour : gEditorTextColour);
        wchar_t count[8];
        std::swprintf(count, 8, L" %d ", gEditorHandCount[seat]);
        DrawTextToFitBox(dc, &r, count, 0, LabelAngle(seat));
    }
}

void PaintDealerMarker(HDC dc)
{
    if (gEditorView == kEditorViewEdition) return;
    RECT r = DealerMarkerRect(GetNextPlayer(gEditorDealer));
    HGDIOBJ oldBrush = SelectObject(dc, gLimeBrush != nullptr ? gLimeBrush : GetStockObject(WHITE_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

void FrameTurnedCard(HDC dc, int x, int y, int w, int h, bool taker)
{
    // Cyan marks the taker's card and yellow another seat's. The outline with cut corners lies one
    // pixel in, the rectangular frame two, and larger tables get a second frame three pixels in.
    HPEN pen = CreatePen(PS_SOLID, 1, taker ? RGB(0, 255, 255) : RGB(255, 255, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    // Lines a pixel inside the edges, with cut corners.
    const int l = x + 1, t = y + 1, r = x + w - 2, b = y + h - 2, c = 3;
    MoveToEx(dc, l + c, t, nullptr);
    LineTo(dc, r - c, t);
    LineTo(dc, r, t + c);
    LineTo(dc, r, b - c);
    LineTo(dc, r - c, b);
    LineTo(dc, l + c, b);
    LineTo(dc, l, b - c);
    LineTo(dc, l, t + c);
    LineTo(dc, l + c, t);
    SelectObject(dc, old);
    DeleteObject(pen);
    HBRUSH brush = CreateSolidBrush(taker ? RGB(0, 255, 255) : RGB(255, 255, 0));
    RECT frame{x + 2, y + 2, x + w - 2, y + h - 2};
    FrameRect(dc, &frame, brush);
    if (gTableSizeClass >= 3) {
        RECT inner{x + 3, y + 3, x + w - 3, y + h - 3};
        FrameRect(dc, &inner, brush);
    }
    DeleteObject(brush);
}

void PaintHand(HDC dc, int seat)
{
    const RECT& h = g.hands[seat];
    const SIZE size = HandBitmapSize(seat);
    // Whole cards are drawn in a bitmap of the hand's full size, and only the visible part is
    // copied to the canvas. The copy does the clipping, so cards cannot spill over the bands.
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, size.cx, size.cy);
    HGDIOBJ old = SelectObject(memory, bitmap);
    FillRectWith(memory, 0, 0, size.cx, size.cy, gEditorBrush);
    // Bitmap coordinates: the hand's visible part starts at column sourceX.
    const int bx = h.left - HandSourceX(seat), by = h.top;
    for (int k = 0; k < gEditorHandViewCount[seat]; ++k) {
        const EditorCardPlace& c = gEditorHandView[seat][HandPaintIndex(seat, k)];
        int dx = 0, dy = 0;
        if (IsRaised(seat, c.suit, c.slot)) RaiseOffset(seat, &dx, &dy);
        const int x = c.x + dx - bx, y = c.y + dy - by;
        DrawCardFace(memory, seat, c.suit, c.slot, x, y, true);
        const int entry = FindDealOrderEntry(seat, c.suit, c.slot);
        // The mark depends on the dealing entry and is left out in Coinche. The edition view
        // frames it in any hand, the play view in the taker's hand alone, and the bidding view in
        // none.
        const bool marked = entry >= 0 && gEditorDealOrder[seat][entry].turnedCardPlace && !IsCoinchee();
        const bool framed = gEditorView == kEditorViewEdition || (gEditorView == kEditorViewPlay && seat == gEditorTaker);
        if (marked && framed) FrameTurnedCard(memory, x, y, CardW(seat), CardH(seat), seat == gEditorTaker);
    }
    BitBlt(dc, h.left, h.top, h.right - h.left, h.bottom - h.top, memory, HandSourceX(seat), 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// In the bidding view: the rest of the pack before the dealer and the
// turned card beside it, placed as on the table's trick square.
void PaintPackAndTurnedCard(HDC dc)
{
    // Cleared first, so that leaving early cannot keep an old rectangle alive for the tooltip.
    gTurnedCardRect = {};
    if (!HasTurnedCard()) return;
    const int dealer = gEditorDealer, half = gTrickInnerArea.side / 2;
    const int cx = g.x0 + g.square / 2, cy = g.y0 + g.square / 2;
    // The table's places are relative to its trick square; the pool's centre stands for the square's.
    const SeatPoints& pack = gTrickCardPositions[0];
    // The turned card's side of the pack follows the direction of play: the second set of
    // positions when counter-clockwise, the third otherwise.
    const SeatPoints& turned = gTrickCardPositions[gCounterClockwise ? 1 : 2];
    DrawCardBack(dc, dealer, cx + pack.x[dealer] - half, cy + pack.y[dealer] - half, true);
    const int card = gEditorDeck[20];
    // A deck entry outside 0 to 31 draws no card. A valid one splits into suit and slot, so 29 is
    // suit 3, slot 5.
    if (card < 0 || card >= 32) return;
    const int x = cx + turned.x[dealer] - half, y = cy + turned.y[dealer] - half;
    DrawCardFace(dc, kSouth, card / 8, card % 8, x, y, true);
    gTurnedCardRect = {x, y, x + g.cardWidth, y + g.cardHeight};
}

void PaintPool(HDC dc)
{
    HDC memory = CreateCompatibleDC(dc);
    // The bitmap is as large as the canvas so that the cards' canvas coordinates can be used
    // unchanged. The copy keeps one pixel inside the square, which saves the sunken edge already
    // drawn around it.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, g.width, g.height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    FillRectWith(memory, g.x0 + 1, g.y0 + 1, g.square - 2, g.square - 2, gEditorBrush);
    if (gEditorView == kEditorViewBidding) {
        PaintPackAndTurnedCard(memory);
    } else {
        gTurnedCardRect = {};
        for (int k = 0; k < gEditorPoolListCount; ++k) {
            const EditorCardPlace& c = gEditorPool[PoolPaintIndex(k)];
            DrawCardFace(memory, kSouth, c.suit, c.slot, c.x, c.y, true);
        }
    }
    BitBlt(dc, g.x0 + 1, g.y0 + 1, g.square - 2, g.square - 2, memory, g.x0 + 1, g.y0 + 1, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

void PaintCanvas(HDC dc)
{
    // Later items cover earlier ones. The dragged card comes last, because it must stay on top of
    // hands, pool and labels wherever the pointer takes it.
    FillRectWith(dc, 0, 0, g.width, g.height, gEditorBrush);
    DrawEdge3d(dc, 0, 0, g.width, g.height, true);
    DrawEdge3d(dc, g.x0 - g.band, g.y0 - g.band, g.square + 2 * g.band, g.square + 2 * g.band, false);
    DrawEdge3d(dc, g.x0, g.y0, g.square, g.square, true);
    PaintDealerMarker(dc);
    for (int seat = 0; seat < 4; ++seat) PaintHand(dc, seat);
    PaintCountBoxes(dc);
    PaintPool(dc);
    PaintLabels(dc);
    if (gDrag.active)
        DrawCardFace(dc, kSouth, gDrag.suit, gDrag.slot, gDrag.at.x - gDrag.offset.x, gDrag.at.y - gDrag.offset.y, true);
}

void RefreshAfterChange(HWND dialog)
{
    UpdateDealEditorControls(dialog);
    RepaintDealEditor(dialog);
}

// A card dropped back on the seat it came from keeps its dealing entry.
void ReturnToSource()
{
    const int seat = gDrag.source;
    AddCardToSeat(seat, gDrag.suit, gDrag.slot);
    // AddCardToSeat picks an entry of its own, so that entry is freed and the saved one goes back
    // to its old index, with its second-dealing and turned-card marks. Freeing has to come first:
    // when both indexes are the same, the reverse order would wipe the restored entry.
    const int entry = FindDealOrderEntry(seat, gDrag.suit, gDrag.slot);
    if (entry < 0 || gDrag.entry < 0) return;
    gEditorDealOrder[seat][entry] = {kEditorFree, kEditorFree, 0, 0};
    gEditorDealOrder[seat][gDrag.entry] = gDrag.dealt;
}

void BeginCardDrag(HWND dialog)
{
    gDrag.active = true;
    gDrag.pending = false;
    if (gDrag.source == kEditorHitPool) {
        gEditorCardHolder[gDrag.suit][gDrag.slot] = kEditorNowhere;
        --gEditorPoolCount;
    } else {
        // The dealing entry is saved before RemoveCardFromSeat, because afterwards it can no
        // longer be looked up. A drop back on the same seat needs it.
        gDrag.entry = FindDealOrderEntry(gDrag.source, gDrag.suit, gDrag.slot);
        if (gDrag.entry >= 0) gDrag.dealt = gEditorDealOrder[gDrag.source][gDrag.entry];
        RemoveCardFromSeat(gDrag.source, gDrag.suit, gDrag.slot);
        gEditorCardHolder[gDrag.suit][gDrag.slot] = kEditorNowhere;
        // Removing the card from a seat has put it in the pool, so it is taken out of the count
        // again. DropCard does the reverse and returns the card to the pool before giving it to a
        // seat.
        --gEditorPoolCount;
    }
    SetCapture(dialog);
    // The pointer stays over the canvas until the card is dropped.
    POINT a{0, 0}, b{g.width, g.height};
    // In a mirrored dialog the left client edge lies to the right on screen, so the horizontal
    // limits are sorted. ClipCursor needs left below right.
    ClientToScreen(dialog, &a);
    ClientToScreen(dialog, &b);
    const RECT clip{std::min(a.x, b.x), a.y, std::max(a.x, b.x), b.y};
    ClipCursor(&clip);
    RefreshAfterChange(dialog);
}

void DropCard(HWND dialog, POINT p)
{
    // The pointer is freed before anything else, so whichever way the drop ends, it is no longer
    // confined to the canvas.
    ClipCursor(nullptr);
    ReleaseCapture();
    gDrag.active = false;
    const int suit = gDrag.suit, slot = gDrag.slot;
    const int hit = HitTestCanvas(p);
    // A cancelled drag and a drop on the seat the card came from both end in the last branch,
    // which restores the dealing entry. A pool card dropped on the pool needs no such care and
    // takes the first branch.
    const bool backToSource = gDrag.cancelled || (hit == gDrag.source && hit < 4);
    const int target = backToSource ? kEditorHitNothing : hit;
    if (target == kEditorHitPool) {
        gEditorCardHolder[suit][slot] = kEditorPool;
        ++gEditorPoolCount;
        if (gDrag.source < 4) gEditorCurrentSeat = gDrag.source;
    } else if (target >= 0 && target < 4 && gEditorHandCount[target] < 8) {
        // The card is a pool card again before AddCardToSeat is called. A target that already
        // holds eight cards does not get here: the card goes back where it came from.
        gEditorCardHolder[suit][slot] = kEditorPool;
        ++gEditorPoolCount;
        AddCardToSeat(target, suit, slot);
        // Dropping on another seat makes that seat current while it has room; otherwise the usual
        // advance decides. A third card dropped on East while South is current therefore moves the
        // current seat to East.
        if (target != gEditorCurrentSeat && gEditorHandCount[target] < 8) gEditorCurrentSeat = target;
        else AdvanceEditorSeat();
    } else {
        gEditorCardHolder[suit][slot] = kEditorPool;
        ++gEditorPoolCount;
        if (gDrag.source < 4) ReturnToSource();
    }
    RefreshAfterChange(dialog);
}

void OnEditorClick(HWND dialog, POINT p)
{
    for (int seat = 0; seat < 4; ++seat) {
        RECT r = LabelRect(seat);
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) {
            // A seat with eight cards cannot become current by a click on its name, as it could
            // take no pool card.
            if (seat != gEditorCurrentSeat && gEditorHandCount[seat] < 8) gEditorCurrentSeat = seat;
            RepaintDealEditor(dialog);
            return;
        }
    }
    const int pool = PoolCardAt(p);
    if (pool >= 0) {
        // With the current hand full, a click on a pool card does nothing.
        if (gEditorHandCount[gEditorCurrentSeat] >= 8) return;
        AddCardToSeat(gEditorCurrentSeat, gEditorPool[pool].suit, gEditorPool[pool].slot);
        AdvanceEditorSeat();
        RefreshAfterChange(dialog);
        return;
    }
    int seat = 0, index = 0;
    if (HandCardAt(p, &seat, &index)) {
        // A click on a hand card sends it back to the pool and makes its seat current, so the next
        // pool card clicked fills the gap.
        RemoveCardFromSeat(seat, gEditorHandView[seat][index].suit, gEditorHandView[seat][index].slot);
        gEditorCurrentSeat = seat;
        RefreshAfterChange(dialog);
    }
}

void OnButtonDown(POINT p)
{
    // A press only prepares a drag; no card moves until the threshold is passed or the button is
    // released. ignoreNextUp is carried over, since a release may still have to be swallowed.
    if (gEditorView != kEditorViewEdition) return;
    const int pool = PoolCardAt(p);
    int seat = 0, index = 0;
    if (pool >= 0) {
        gDrag = {true, false, false, gDrag.ignoreNextUp, kEditorHitPool, gEditorPool[pool].suit, gEditorPool[pool].slot,
                 p, {p.x - gEditorPool[pool].x, p.y - gEditorPool[pool].y}, p, -1, {}};
    } else if (HandCardAt(p, &seat, &index)) {
        const EditorCardPlace& c = gEditorHandView[seat][index];
        // The card is held by its middle instead of the point pressed, because a side hand's card
        // lies down while the dragged one is drawn upright.
        gDrag = {true, false, false, gDrag.ignoreNextUp, seat, c.suit, c.slot, p, {g.cardWidth / 2, g.cardHeight / 2}, p, -1, {}};
    }
}

void OnButtonUp(HWND dialog, POINT p, WPARAM keys)
{
    // The right button has already ended this drag. Without this test the left button's release
    // would count as a click on whatever lies under the pointer.
    if (gDrag.ignoreNextUp) {
        gDrag.ignoreNextUp = false;
        gDrag.pending = false;
        return;
    }
    // In the other views a click edits nothing and only leads back to the edition view.
    if (gEditorView != kEditorViewEdition) {
        gDrag.pending = false;
        SelectEditorView(dialog, kEditorViewEdition);
        return;
    }
    if (gDrag.active) {
        DropCard(dialog, p);
        return;
    }
    gDrag.pending = false;
    const bool shift = (keys & MK_SHIFT) != 0, ctrl = (keys & MK_CONTROL) != 0;
    if ((shift || ctrl) && !IsCoinchee()) {
        if (HitTestCanvas(p) == kEditorHitPool) return;
        int seat = 0, index = 0;
        if (HandCardAt(p, &seat, &index)) {
            // Changing how a card was dealt can change the taker, so the taker list is brought
            // into line when it has. The modified click ends here even when it hits no card.
            const int before = gEditorTaker;
            ToggleCardDealingOf(seat, gEditorHandView[seat][index].suit, gEditorHandView[seat][index].slot, shift, ctrl);
            if (before != gEditorTaker) SendDlgItemMessageW(dialog, kEditorTakerList, CB_SETCURSEL, static_cast<WPARAM>(gEditorTaker), 0);
            RepaintDealEditor(dialog);
        }
        return;
    }
    OnEditorClick(dialog, p);
}

}  // namespace

namespace {

// The smaller span of the table's hands, horizontal and vertical; 0 when
// the table has not been laid out.
void TableHandSpans(int* across, int* down)
{
    // West and East may have changed sides, so the outer edges are found by comparison instead of
    // by seat.
    const HandAreas& a = gHandAreas;
    const int left = std::min(a.x[kWest], a.x[kEast]);
    const int right = std::max(a.x[kWest] + a.widths[kWest], a.x[kEast] + a.widths[kEast]);
    *across = std::max(0, right - left);
    *down = std::max(0, a.y[kSouth] + a.heights[kSouth] - a.y[kNorth]);
}

// A control's rectangle in the dialog's client coordinates, mirrored or not.
RECT ClientRectOf(HWND dialog, HWND control)
{
    RECT r{};
    GetWindowRect(control, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(dialog, &a);
    ScreenToClient(dialog, &b);
    return {std::min(a.x, b.x), a.y, std::max(a.x, b.x), b.y};
}

// The template's controls, right and bottom edges.
RECT ControlColumn(HWND dialog)
{
    // Must run before the controls are moved: right is then the width they need beside the canvas,
    // measured from the client's left edge. The canvas control is left out, as its size is not
    // settled yet.
    RECT column{0, 0, 0, 0};
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(c) == kEditorCanvasId) continue;
        const RECT r = ClientRectOf(dialog, c);
        column.right = std::max(column.right, r.right);
        column.bottom = std::max(column.bottom, r.bottom);
    }
    return column;
}

void SizeCanvas(int firstSide, const RECT& column)
{
    int across = 0, down = 0;
    TableHandSpans(&across, &down);
    // The height grows in steps but stays within the table's hands when they are known, unless it
    // was larger already. With firstSide 500, column bottom 400 and spans of 900 by 700, it goes
    // from 500 to 630 and then 693, and the width is about 762. Without a table, 500 becomes 550
    // high and 605 wide.
    int h = std::max(firstSide, static_cast<int>(column.bottom));
    if (across > 0 && down > 0) h = std::max(h, PercentOf(90, std::min(across, down)));
    const int taller = PercentOf(110, h);
    h = std::max(h, down > 0 ? std::min(taller, down) : taller);
    const int wider = PercentOf(110, h);
    g.height = h;
    g.width = std::max(firstSide, across > 0 ? std::min(wider, across) : wider);
}

// The pool square, its bands and the hands, from the canvas size.
void PlaceSquareAndHands(int s0)
{
    const int visible = gHandCardStep.visibleHeight > 0 ? gHandCardStep.visibleHeight : g.cardHeight;
    const int smaller = std::min(g.width, g.height);
    int square = std::max(PercentOf(55, g.height), s0);
    int band = PercentOf(11, square);
    // When the hands would not fit on both sides, the square shrinks and the band with it. For a
    // smaller side of 500, 80 visible and a square of 330 with a band of 36, the square becomes
    // 500 - 2 * 118 = 264 and the band 29. It does not go below cardHeight + 8, even if the hands
    // then have less room.
    if (square > smaller - 2 * (visible + band + 2)) {
        square = std::max(g.cardHeight + 8, smaller - 2 * (visible + band + 2));
        band = PercentOf(11, square);
    }
    g.square = square;
    g.band = band;
    g.x0 = (g.width - square) / 2;
    g.y0 = (g.height - square) / 2;
    // Eight columns need seven steps and four rows need three, inside a margin of 2 pixels. A
    // square of 304 with cards 70 wide gives steps of 230 / 7 = 32; the grid takes 294 of the 300
    // pixels, and gridX centres it by adding 3.
    g.columnStep = std::max(1, (square - 4 - g.cardWidth) / 7);
    g.rowStep = std::max(1, (square - 4 - g.cardHeight) / 3);
    g.gridX = g.x0 + 2 + (square - 4 - (7 * g.columnStep + g.cardWidth)) / 2;
    g.gridY = g.y0 + 2 + (square - 4 - (3 * g.rowStep + g.cardHeight)) / 2;
    // Depth is what the margins allow, up to the visible height, and never less than 1. The
    // narrower margin decides for all four hands, so they show equally deep.
    const int roomDown = PercentOf(95, std::max(1, (g.height - square - 2 * band) / 2));
    const int roomAcross = PercentOf(95, std::max(1, (g.width - square - 2 * band) / 2));
    g.depth = std::max(1, std::min({visible, roomDown, roomAcross}));
    g.length = 7 * g.step + g.cardWidth;
    const int left = (g.width - g.length) / 2, top = (g.height - g.length) / 2, d = g.depth, l = g.length;
    g.hands[kSouth] = {left, g.height - d, left + l, g.height};
    g.hands[kNorth] = {left, g.y0 - band - d, left + l, g.y0 - band};
    const RECT right{g.x0 + square + band, top, g.x0 + square + band + d, top + l};
    const RECT leftHand{g.x0 - band - d, top, g.x0 - band, top + l};
    g.hands[kEast] = gRightToLeft ? leftHand : right;
    g.hands[kWest] = gRightToLeft ? right : leftHand;
}

// The controls move right of the canvas; the window, at the owner's top-left
// corner, grows to hold both, and the canvas takes the client's height.
void PlaceWindowAndControls(HWND dialog, const RECT& column)
{
    RECT window{}, client{};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    // MoveWindow takes outer sizes, so the frame is measured first as the difference between
    // window and client.
    const int frameW = (window.right - window.left) - (client.right - client.left);
    const int frameH = (window.bottom - window.top) - (client.bottom - client.top);
    POINT corner{window.left, window.top};
    if (HWND owner = GetWindow(dialog, GW_OWNER)) {
        RECT o{};
        GetWindowRect(owner, &o);
        corner = {o.left, o.top};
    }
    MoveWindow(dialog, corner.x, corner.y, frameW + g.width + column.right,
               frameH + std::max(g.height, static_cast<int>(column.bottom)), FALSE);
    GetClientRect(dialog, &client);
    // The client can turn out taller than asked for, and the canvas then takes up the extra
    // height. This is why the square and the hands are placed after this function and not before.
    g.height = std::max(g.height, static_cast<int>(client.bottom));
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        const RECT r = ClientRectOf(dialog, c);
        const POINT tl{r.left, r.top};
        if (GetDlgCtrlID(c) == kEditorCanvasId) {
            MoveWindow(c, 0, 0, g.width, g.height, FALSE);
            ShowWindow(c, SW_HIDE);   // painted by the dialog, which also takes its mouse
            continue;
        }
        MoveWindow(c, tl.x + g.width + kColumnGap, tl.y, r.right - r.left, r.bottom - r.top, FALSE);
    }
}

}  // namespace

void LayoutDealEditor(HWND dialog)
{
    // The lower limits and fallback values keep the layout usable when the table has not set its
    // card sizes or steps. They must be known before the sides below are worked out from them.
    g.cardWidth = std::max(8, static_cast<int>(gCardSize.width));
    g.cardHeight = std::max(12, static_cast<int>(gCardSize.height));
    g.step = gHandCardStep.step > 0 ? gHandCardStep.step : std::max(4, g.cardWidth / 4);
    g.raise = gHandCardStep.raise > 0 ? gHandCardStep.raise : std::max(2, g.cardHeight / 6);
    const int a = std::max(g.cardWidth + 116, g.cardHeight + 96);
    const int m0 = PercentOf(11, a);
    // The square has to be large enough for the cards, for a full hand spread over the square and
    // its bands, and for the table's trick area. With cards of 70 by 96 and a step of 18, a is
    // 192, m0 is 21 and the hand needs 158, so s0 is 192 unless the trick area is larger.
    const int s0 = std::max({a, 7 * g.step + g.cardWidth + 4 - 2 * m0, static_cast<int>(gTrickAreaSize)});
    const RECT column = ControlColumn(dialog);
    SizeCanvas(2 * (m0 + 41) + s0, column);
    PlaceWindowAndControls(dialog, column);
    PlaceSquareAndHands(s0);
    RebuildEditorViews();
}

void RebuildEditorViews()
{
    for (int seat = 0; seat < 4; ++seat) BuildHandView(seat);
    BuildPoolList();
}

namespace {

int HitTestCanvas(POINT p)
{
    // Zones, not cards, decide where a drop lands, so an empty hand can be a target. The square is
    // tested first, then South and North, which therefore win the corners where their zones
    // overlap those of the side seats.
    if (Inside(p, g.x0, g.y0, g.square, g.square)) return kEditorHitPool;
    const int outer = g.band;
    if (p.y >= g.y0 + g.square && p.y < g.height && p.x >= g.x0 - outer && p.x < g.x0 + g.square + outer) return kSouth;
    if (p.y < g.y0 && p.y >= 0 && p.x >= g.x0 - outer && p.x < g.x0 + g.square + outer) return kNorth;
    if (p.y >= g.y0 - outer && p.y < g.y0 + g.square + outer) {
        if (p.x >= g.x0 + g.square && p.x < g.width) return gRightToLeft ? kWest : kEast;
        if (p.x < g.x0 && p.x >= 0) return gRightToLeft ? kEast : kWest;
    }
    return kEditorHitNothing;
}

}  // namespace

int HitTestEditor(POINT point) { return HitTestCanvas(ToCanvas(point)); }

void PaintDealEditor(HWND dialog)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(dialog, &ps);
    // The lists are rebuilt from the holders before painting, so hit tests that follow match what
    // is on screen.
    RebuildEditorViews();
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, g.width, g.height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    PaintCanvas(memory);
    const DWORD layout = GetLayout(dc);
    // A mirrored device context would flip the bitmap during the copy. The canvas is already drawn
    // as it should be seen, so its orientation is kept for the copy and the old layout is put
    // back.
    if (layout & LAYOUT_RTL) SetLayout(dc, layout | LAYOUT_BITMAPORIENTATIONPRESERVED);
    BitBlt(dc, 0, 0, g.width, g.height, memory, 0, 0, SRCCOPY);
    SetLayout(dc, layout);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(dialog, &ps);
}

void RepaintDealEditor(HWND dialog)
{
    RebuildEditorViews();
    RECT r{0, 0, g.width, g.height};
    // The background is not erased, since painting covers the whole canvas; erasing would only add
    // flicker. The controls beside the canvas are not in the rectangle.
    InvalidateRect(dialog, &r, FALSE);
}

namespace {
void UpdateEditorCardTooltip(HWND dialog, WPARAM keys, POINT p);
}

void OnEditorMouse(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep the sign: while the mouse is captured, a point left of or above the
    // client area has negative coordinates.
    const POINT p = ToCanvas({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    if (message != WM_MOUSEMOVE) HideEditorTooltip();
    switch (message) {
    case WM_LBUTTONDOWN: OnButtonDown(p); break;
    case WM_MOUSEMOVE:
        if (gDrag.pending && !gDrag.active &&
            (std::abs(p.x - gDrag.down.x) > kDragThreshold || std::abs(p.y - gDrag.down.y) > kDragThreshold))
            BeginCardDrag(dialog);
        if (gDrag.active) {
            // Limits the pointer so that the whole card stays on the canvas. For a width of 600, a
            // card of 70 and an offset of 10, x runs from 10 to 540, which puts the card's left
            // edge between 0 and 530.
            gDrag.at = {std::clamp(p.x, gDrag.offset.x, g.width - g.cardWidth + gDrag.offset.x),
                        std::clamp(p.y, gDrag.offset.y, g.height - g.cardHeight + gDrag.offset.y)};
            RepaintDealEditor(dialog);
        } else if (!gDrag.pending) {
            UpdateEditorCardTooltip(dialog, wParam, p);
        }
        break;
    case WM_LBUTTONUP:
        OnButtonUp(dialog, p, wParam);
        break;
    case WM_RBUTTONUP:
        if (gDrag.active) {
            // The right button cancels while the left one is still down, so the left button's
            // coming release is marked to be ignored. The mark is set after the drop has finished.
            gDrag.cancelled = true;
            DropCard(dialog, p);
            gDrag.ignoreNextUp = true;
        }
        break;
    default: break;
    }
}

bool IsEditorDragging() { return gDrag.active; }

void EndEditorDrag(HWND dialog, bool cancelled)
{
    // A press that has not become a drag is simply forgotten. An active drag ends at its last
    // limited position, so the card always leaves kEditorNowhere.
    gDrag.pending = false;
    if (!gDrag.active) return;
    gDrag.cancelled = cancelled;
    DropCard(dialog, gDrag.at);
}

void ResetEditorPoolEmptyStep() { gPoolWasEmpty = false; }

void AdvanceEditorSeat()
{
    // The seat changes when its hand is full, or when the pool was already empty after the
    // previous call. The card that empties the pool thus leaves the seat where it is if the hand
    // has room, and the call after it moves on.
    if (gEditorHandCount[gEditorCurrentSeat] >= 8 || gPoolWasEmpty) gEditorCurrentSeat = NextSeatWithRoom(gEditorCurrentSeat);
    gPoolWasEmpty = gEditorPoolCount == 0;
}

namespace {

// The card under the point, with the rectangle it shows: a hand card, a
// pool card or the turned card of the bidding view.
bool CardUnderPoint(POINT p, int* suit, int* slot, RECT* rect)
{
    int seat = 0, index = 0;
    // Hand cards are tried first. The pool is not searched in the bidding view, where the square
    // shows the pack and the turned card instead.
    if (HandCardAt(p, &seat, &index)) {
        const EditorCardPlace& c = gEditorHandView[seat][index];
        *suit = c.suit, *slot = c.slot, *rect = HandCardRect(seat, c);
        return true;
    }
    if (gEditorView != kEditorViewBidding) {
        const int i = PoolCardAt(p);
        if (i < 0) return false;
        const EditorCardPlace& c = gEditorPool[i];
        *suit = c.suit, *slot = c.slot, *rect = {c.x, c.y, c.x + g.cardWidth, c.y + g.cardHeight};
        return true;
    }
    const int turned = gEditorDeck[20];
    if (!Inside(p, gTurnedCardRect) || turned < 0 || turned >= 32) return false;
    *suit = turned / 8, *slot = turned % 8, *rect = gTurnedCardRect;
    return true;
}

// With Shift held, the tooltip names the card under the pointer.
void UpdateEditorCardTooltip(HWND dialog, WPARAM keys, POINT p)
{
    int suit = 0, slot = 0;
    RECT rect{};
    if (!(keys & MK_SHIFT) || !CardUnderPoint(p, &suit, &slot, &rect)) {
        HideEditorTooltip();
        return;
    }
    // While the pointer stays on one card the tooltip is left alone; setting it up again at each
    // mouse move would make it flicker.
    if (gHoverCardSuit == suit && gHoverCardValue == slot) return;
    gHoverCardSuit = suit;
    gHoverCardValue = slot;
    ActivateTooltip(gEditorTooltip, false);
    RemoveAllTooltipTools(gEditorTooltip);
    // The tooltip works in the dialog's own coordinates, so the canvas rectangle is mirrored back
    // when the dialog is.
    AddTooltipRect(dialog, gEditorTooltip, kCardTooltipTool, ToDialog(rect));
    ActivateTooltip(gEditorTooltip, true);
}

// Every message of the thread while the editor is open: the Shift key
// shows and hides the card tooltip, and the mouse reaches the tooltip as if
// the dialog had it, wherever the pointer is.
LRESULT EditorMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* m = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && m != nullptr && gDealEditorDialog != nullptr) {
        if (m->message == WM_KEYDOWN) OnShiftKeyDown(static_cast<int>(m->wParam), m->lParam);
        else if (m->message == WM_KEYUP) OnShiftKeyUp(gEditorTooltip, static_cast<int>(m->wParam));
        else if (m->message == WM_MOUSEMOVE && gEditorTooltip != nullptr) {
            // The tooltip gets a copy of the message with the dialog as its window and the point
            // converted to match; the message itself goes on unchanged to the window it was meant
            // for.
            MSG relayed = *m;
            POINT p{static_cast<short>(LOWORD(m->lParam)), static_cast<short>(HIWORD(m->lParam))};
            if (m->hwnd != gDealEditorDialog) MapWindowPoints(m->hwnd, gDealEditorDialog, &p, 1);
            relayed.hwnd = gDealEditorDialog;
            relayed.lParam = MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
            SendMessageW(gEditorTooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
        }
    }
    // The call is passed on in every case, as other hooks of the thread depend on it.
    return CallNextHookEx(gEditorHook, code, wParam, lParam);
}

}  // namespace

void CreateEditorTooltip(HWND dialog)
{
    // Taking down an earlier tooltip first means that a second call cannot leave two hooks
    // installed.
    DestroyEditorTooltip();
    gEditorTooltip = CreateToolbarTooltip(dialog, kEditorTooltipHost);
    // 25 is neither a suit nor a slot, so the first card pointed at always counts as a new one.
    gHoverCardSuit = gHoverCardValue = 25;
    gEditorHook = SetWindowsHookExW(WH_GETMESSAGE, EditorMessageHook, nullptr, GetCurrentThreadId());
}

void DestroyEditorTooltip()
{
    // The hook goes first, so it can no longer reach the tooltip while that is being put away.
    // Hiding still needs the handle, which is why it is cleared last.
    if (gEditorHook != nullptr) UnhookWindowsHookEx(gEditorHook);
    gEditorHook = nullptr;
    HideEditorTooltip();
    gEditorTooltip = nullptr;   // destroyed with the dialog
}

void HideEditorTooltip()
{
    if (gEditorTooltip != nullptr) HideCardHoverTooltip(gEditorTooltip);
}

HWND EditorTooltip() { return gEditorTooltip; }

bool FindEditorCardPlace(int suit, int slot, POINT* centre)
{
    RebuildEditorViews();
    // The middle of the part of the card that no other card covers.
    auto middleOfShown = [&](const RECT& r, auto isThisCard) {
        // Averages the pixels for which the hit test returns this very card, so the result follows
        // the overlaps as painted. A card with no pixel showing gives false and leaves centre
        // unwritten.
        long sx = 0, sy = 0, n = 0;
        POINT first{};
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (isThisCard(POINT{x, y})) {
                    if (n++ == 0) first = {x, y};
                    sx += x, sy += y;
                }
        if (n == 0) return false;
        *centre = {static_cast<int>(sx / n), static_cast<int>(sy / n)};
        // The average of an irregular shape can fall on a neighbouring card; the first pixel found
        // is then used, as it surely belongs to the card.
        if (!isThisCard(*centre)) *centre = first;
        // The point is mirrored as a rectangle one pixel wide, which keeps it exact: in a canvas
        // 600 wide, x = 100 becomes 499.
        const RECT seen = ToDialog(RECT{centre->x, centre->y, centre->x + 1, centre->y + 1});
        *centre = {seen.left, seen.top};
        return true;
    };
    for (int i = 0; i < gEditorPoolListCount; ++i) {
        if (gEditorPool[i].suit != suit || gEditorPool[i].slot != slot) continue;
        const RECT r{gEditorPool[i].x, gEditorPool[i].y, gEditorPool[i].x + g.cardWidth, gEditorPool[i].y + g.cardHeight};
        return middleOfShown(r, [&](POINT p) { return PoolCardAt(p) == i; });
    }
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < gEditorHandViewCount[s]; ++k) {
            const EditorCardPlace& c = gEditorHandView[s][k];
            if (c.suit != suit || c.slot != slot) continue;
            return middleOfShown(HandCardRect(s, c), [&](POINT p) {
                int seat = 0, index = 0;
                return HandCardAt(p, &seat, &index) && seat == s && index == k;
            });
        }
    return false;
}
