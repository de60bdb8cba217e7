// The deal editor's drawing area: geometry, painting and the mouse.
#include "files/editor/deal_editor_canvas.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "display/bitmap_helpers.h"
#include "display/card_painting.h"
#include "display/hand_layout.h"
#include "display/table_layout.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "files/editor/deal_editor_dialog.h"
#include "files/editor/deal_editor_model.h"
#include "files/settings_keys.h"
#include "resources/number_helpers.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/gdi_resources.h"

EditorCardPlace gEditorPool[32];
int gEditorPoolListCount = 0;
EditorCardPlace gEditorHandView[4][8];
int gEditorHandViewCount[4];

namespace {

constexpr int kDragThreshold = 10;
constexpr int kColumnGap = 2;

struct Geometry {
    int width, height;           // canvas
    int square, x0, y0, band;    // pool square and the bands around it
    int cardWidth, cardHeight, step, raise;
    int columnStep, rowStep, gridX, gridY;
} g{};

struct Drag {
    bool pending, active, cancelled, ignoreNextUp;
    int source;   // a seat, or kEditorHitPool
    int suit, slot;
    POINT down, offset, at;
    int entry;              // the dealing entry the card left, -1 from the pool
    EditorDealtCard dealt;
} gDrag{};

bool gPoolWasEmpty = false;

// Ranks left to right as the table orders them.
void SlotOrder(int order[8])
{
    static const int kByStrength[8] = {7, 6, 5, 4, 3, 2, 1, 0};
    static const int kNatural[8] = {7, 5, 4, 3, 6, 2, 1, 0};
    std::copy_n(gSortCardsNaturalOrder ? kNatural : kByStrength, 8, order);
    if (IsCardOrderReversed()) std::reverse(order, order + 8);
}

void SuitOrder(int seat, int order[4])
{
    const bool threeSuits = gSeparateRedAndBlack && gEditorSuitsHeld[seat] == 3;
    const bool spadesAndClubs = gEditorSuitCount[seat][3] > 0 && gEditorSuitCount[seat][0] > 0;
    const int row = threeSuits ? (spadesAndClubs ? 2 : 3) : 0;
    std::copy_n(kHandSuitOrders[row], 4, order);
}

bool Lying(int seat) { return seat == kEast || seat == kWest; }
// East on the right, West on the left; the other way round right to left.
bool OnRight(int seat) { return (seat == kEast) != (gRightToLeft != 0); }

int CardW(int seat) { return Lying(seat) ? g.cardHeight : g.cardWidth; }
int CardH(int seat) { return Lying(seat) ? g.cardWidth : g.cardHeight; }

bool ShownInView(const EditorDealtCard& e)
{
    return gEditorView != kEditorViewBidding || !e.secondDealing;
}

bool IsRaised(int seat, int suit, int slot)
{
    const int entry = FindDealOrderEntry(seat, suit, slot);
    return entry >= 0 && gEditorView == kEditorViewEdition && gEditorDealOrder[seat][entry].secondDealing;
}

void RaiseOffset(int seat, int* dx, int* dy)
{
    *dx = *dy = 0;
    if (seat == kSouth) *dy = -g.raise;
    else if (seat == kNorth) *dy = g.raise;
    else *dx = OnRight(seat) ? -g.raise : g.raise;
}

void BuildHandView(int seat)
{
    int suits[4], slots[8];
    SuitOrder(seat, suits);
    SlotOrder(slots);
    int n = 0;
    for (int suit : suits)
        for (int slot : slots) {
            if (gEditorCardHolder[suit][slot] != seat) continue;
            const int entry = FindDealOrderEntry(seat, suit, slot);
            if (entry < 0 || !ShownInView(gEditorDealOrder[seat][entry])) continue;
            gEditorHandView[seat][n++] = {suit, slot, 0, 0};
        }
    gEditorHandViewCount[seat] = n;
    const int length = (n > 0 ? n - 1 : 0) * g.step + (Lying(seat) ? g.cardWidth : g.cardWidth);
    const int bandOut = g.band + 2;
    for (int i = 0; i < n; ++i) {
        EditorCardPlace& p = gEditorHandView[seat][i];
        if (!Lying(seat)) {
            p.x = (g.width - length) / 2 + i * g.step;
            p.y = seat == kSouth ? g.y0 + g.square + bandOut + g.raise : g.y0 - bandOut - g.raise - g.cardHeight;
        } else {
            const int top = (g.height - length) / 2;
            p.y = seat == kEast ? top + i * g.step : top + (n - 1 - i) * g.step;
            p.x = OnRight(seat) ? g.x0 + g.square + bandOut + g.raise : g.x0 - bandOut - g.raise - g.cardHeight;
        }
    }
}

void BuildPoolList()
{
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

bool Inside(POINT p, int x, int y, int w, int h) { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }

int PoolCardAt(POINT p)
{
    for (int i = gEditorPoolListCount - 1; i >= 0; --i)
        if (Inside(p, gEditorPool[i].x, gEditorPool[i].y, g.cardWidth, g.cardHeight)) return i;
    return -1;
}

// The seat and entry of the hand card under the point.
bool HandCardAt(POINT p, int* seat, int* index)
{
    for (int s = 0; s < 4; ++s)
        for (int k = gEditorHandViewCount[s] - 1; k >= 0; --k) {
            const EditorCardPlace& c = gEditorHandView[s][k];
            int dx = 0, dy = 0;
            if (IsRaised(s, c.suit, c.slot)) RaiseOffset(s, &dx, &dy);
            if (Inside(p, c.x + dx, c.y + dy, CardW(s), CardH(s))) {
                *seat = s;
                *index = k;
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

// The seat's label band, inside the ring around the square.
RECT LabelRect(int seat)
{
    const int len = PercentOf(60, g.square), thick = std::max(1, g.band - 3);
    const int cx = g.x0 + g.square / 2, cy = g.y0 + g.square / 2;
    if (seat == kSouth) return {cx - len / 2, g.y0 + g.square + 1, cx + len / 2, g.y0 + g.square + 1 + thick};
    if (seat == kNorth) return {cx - len / 2, g.y0 - 1 - thick, cx + len / 2, g.y0 - 1};
    if (OnRight(seat)) return {g.x0 + g.square + 1, cy - len / 2, g.x0 + g.square + 1 + thick, cy + len / 2};
    return {g.x0 - 1 - thick, cy - len / 2, g.x0 - 1, cy + len / 2};
}

void PaintLabels(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    for (int seat = 0; seat < 4; ++seat) {
        RECT r = LabelRect(seat);
        const bool current = seat == gEditorCurrentSeat && gEditorView == kEditorViewEdition && gEditorHandCount[seat] < 8;
        FillRect(dc, &r, current ? gEditorTextBrush : gEditorBrush);
        SetTextColor(dc, current ? gEditorColour : gEditorTextColour);
        wchar_t text[48];
        if (seat == gEditorDealer) std::swprintf(text, 48, L"* %ls *", gSeatNames[seat]);
        else std::swprintf(text, 48, L"%ls", gSeatNames[seat]);
        wchar_t count[8];
        std::swprintf(count, 8, L" %d ", gEditorHandCount[seat]);
        std::wstring line = std::wstring(text) + L" " + count;
        DrawTextW(dc, line.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (gEditorView != kEditorViewEdition && seat == GetNextPlayer(gEditorDealer)) {
            const int side = std::max(3, PercentOf(40, g.band));
            HBRUSH lime = CreateSolidBrush(RGB(0, 255, 0));
            FillRectWith(dc, r.left - side - 2, r.top, side, side, lime);
            DeleteObject(lime);
        }
    }
}

void FrameTurnedCard(HDC dc, int x, int y, int w, int h, bool taker)
{
    HBRUSH brush = CreateSolidBrush(taker ? RGB(0, 255, 255) : RGB(255, 255, 0));
    RECT r{x + 2, y + 2, x + w - 2, y + h - 2};
    FrameRect(dc, &r, brush);
    if (gTableSizeClass >= 3) {
        RECT inner{x + 3, y + 3, x + w - 3, y + h - 3};
        FrameRect(dc, &inner, brush);
    }
    DeleteObject(brush);
}

void PaintHands(HDC dc)
{
    for (int seat = 0; seat < 4; ++seat)
        for (int k = 0; k < gEditorHandViewCount[seat]; ++k) {
            const EditorCardPlace& c = gEditorHandView[seat][k];
            int dx = 0, dy = 0;
            if (IsRaised(seat, c.suit, c.slot)) RaiseOffset(seat, &dx, &dy);
            DrawCardFace(dc, seat, c.suit, c.slot, c.x + dx, c.y + dy, true);
            const int entry = FindDealOrderEntry(seat, c.suit, c.slot);
            const bool marked = entry >= 0 && gEditorDealOrder[seat][entry].turnedCardPlace && !IsCoinchee();
            const bool framed = gEditorView == kEditorViewEdition || (gEditorView == kEditorViewPlay && seat == gEditorTaker);
            if (marked && framed) FrameTurnedCard(dc, c.x + dx, c.y + dy, CardW(seat), CardH(seat), seat == gEditorTaker);
        }
}

void PaintPool(HDC dc)
{
    if (gEditorView == kEditorViewBidding) {
        if (!HasTurnedCard()) return;
        const int x = g.x0 + g.square / 2 - g.cardWidth - 2, y = g.y0 + (g.square - g.cardHeight) / 2;
        DrawCardBack(dc, kSouth, x, y, true);
        const int turned = gEditorDeck[20];
        if (turned >= 0 && turned < 32) DrawCardFace(dc, kSouth, turned / 8, turned % 8, x + g.cardWidth + 4, y, true);
        return;
    }
    for (int i = 0; i < gEditorPoolListCount; ++i)
        DrawCardFace(dc, kSouth, gEditorPool[i].suit, gEditorPool[i].slot, gEditorPool[i].x, gEditorPool[i].y, true);
}

void PaintCanvas(HDC dc)
{
    FillRectWith(dc, 0, 0, g.width, g.height, gEditorBrush);
    DrawEdge3d(dc, 0, 0, g.width, g.height, true);
    DrawEdge3d(dc, g.x0 - g.band, g.y0 - g.band, g.square + 2 * g.band, g.square + 2 * g.band, false);
    DrawEdge3d(dc, g.x0, g.y0, g.square, g.square, true);
    PaintHands(dc);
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
        gDrag.entry = FindDealOrderEntry(gDrag.source, gDrag.suit, gDrag.slot);
        if (gDrag.entry >= 0) gDrag.dealt = gEditorDealOrder[gDrag.source][gDrag.entry];
        RemoveCardFromSeat(gDrag.source, gDrag.suit, gDrag.slot);
        gEditorCardHolder[gDrag.suit][gDrag.slot] = kEditorNowhere;
        --gEditorPoolCount;
    }
    SetCapture(dialog);
    RefreshAfterChange(dialog);
}

void DropCard(HWND dialog, POINT p)
{
    ReleaseCapture();
    gDrag.active = false;
    const int suit = gDrag.suit, slot = gDrag.slot;
    const int hit = HitTestEditor(p);
    const bool backToSource = gDrag.cancelled || (hit == gDrag.source && hit < 4);
    const int target = backToSource ? kEditorHitNothing : hit;
    if (target == kEditorHitPool) {
        gEditorCardHolder[suit][slot] = kEditorPool;
        ++gEditorPoolCount;
        if (gDrag.source < 4) gEditorCurrentSeat = gDrag.source;
    } else if (target >= 0 && target < 4 && gEditorHandCount[target] < 8) {
        gEditorCardHolder[suit][slot] = kEditorPool;
        ++gEditorPoolCount;
        AddCardToSeat(target, suit, slot);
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
            if (seat != gEditorCurrentSeat && gEditorHandCount[seat] < 8) gEditorCurrentSeat = seat;
            RepaintDealEditor(dialog);
            return;
        }
    }
    const int pool = PoolCardAt(p);
    if (pool >= 0) {
        if (gEditorHandCount[gEditorCurrentSeat] >= 8) return;
        AddCardToSeat(gEditorCurrentSeat, gEditorPool[pool].suit, gEditorPool[pool].slot);
        AdvanceEditorSeat();
        RefreshAfterChange(dialog);
        return;
    }
    int seat = 0, index = 0;
    if (HandCardAt(p, &seat, &index)) {
        RemoveCardFromSeat(seat, gEditorHandView[seat][index].suit, gEditorHandView[seat][index].slot);
        gEditorCurrentSeat = seat;
        RefreshAfterChange(dialog);
    }
}

void OnButtonDown(POINT p)
{
    if (gEditorView != kEditorViewEdition) return;
    const int pool = PoolCardAt(p);
    int seat = 0, index = 0;
    if (pool >= 0) {
        gDrag = {true, false, false, gDrag.ignoreNextUp, kEditorHitPool, gEditorPool[pool].suit, gEditorPool[pool].slot,
                 p, {p.x - gEditorPool[pool].x, p.y - gEditorPool[pool].y}, p, -1, {}};
    } else if (HandCardAt(p, &seat, &index)) {
        const EditorCardPlace& c = gEditorHandView[seat][index];
        gDrag = {true, false, false, gDrag.ignoreNextUp, seat, c.suit, c.slot, p, {g.cardWidth / 2, g.cardHeight / 2}, p, -1, {}};
    }
}

void OnButtonUp(HWND dialog, POINT p, WPARAM keys)
{
    if (gDrag.ignoreNextUp) {
        gDrag.ignoreNextUp = false;
        gDrag.pending = false;
        return;
    }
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
        if (HitTestEditor(p) == kEditorHitPool) return;
        int seat = 0, index = 0;
        if (HandCardAt(p, &seat, &index)) {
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

void LayoutDealEditor(HWND dialog)
{
    g.cardWidth = std::max(8, static_cast<int>(gCardSize.width));
    g.cardHeight = std::max(12, static_cast<int>(gCardSize.height));
    g.step = gHandCardStep.step > 0 ? gHandCardStep.step : std::max(4, g.cardWidth / 4);
    g.raise = gHandCardStep.raise > 0 ? gHandCardStep.raise : std::max(2, g.cardHeight / 6);
    const int a = std::max(g.cardWidth + 116, g.cardHeight + 96);
    const int m0 = PercentOf(11, a);
    const int s0 = std::max({a, 7 * g.step + g.cardWidth + 4 - 2 * m0, static_cast<int>(gTrickAreaSize)});
    // The controls' column, as the template lays it out.
    RECT column{0, 0, 0, 0};
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(c) == kEditorCanvasId) continue;
        RECT r{};
        GetWindowRect(c, &r);
        POINT br{r.right, r.bottom};
        ScreenToClient(dialog, &br);
        column.right = std::max(column.right, br.x);
        column.bottom = std::max(column.bottom, br.y);
    }
    const int handDepth = g.cardHeight + g.raise + 4;
    const int side = s0 + 2 * (m0 + 2) + 2 * handDepth;
    g.height = std::max(side, static_cast<int>(column.bottom) + 8);
    g.width = std::max(side, PercentOf(110, g.height) > side ? side : PercentOf(110, g.height));
    g.square = std::min(std::max(PercentOf(55, g.height), s0), std::min(g.width, g.height) - 2 * (handDepth + m0 + 2));
    g.band = PercentOf(11, g.square);
    g.square = std::min(g.square, std::min(g.width, g.height) - 2 * (handDepth + g.band + 2));
    g.x0 = (g.width - g.square) / 2;
    g.y0 = (g.height - g.square) / 2;
    g.columnStep = std::max(1, (g.square - 4 - g.cardWidth) / 7);
    g.rowStep = std::max(1, (g.square - 4 - g.cardHeight) / 3);
    g.gridX = g.x0 + (g.square - (7 * g.columnStep + g.cardWidth)) / 2;
    g.gridY = g.y0 + (g.square - (3 * g.rowStep + g.cardHeight)) / 2;
    // The controls move right of the canvas; the window grows to hold both.
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(c, &r);
        POINT tl{r.left, r.top};
        ScreenToClient(dialog, &tl);
        if (GetDlgCtrlID(c) == kEditorCanvasId) {
            MoveWindow(c, 0, 0, g.width, g.height, FALSE);
            ShowWindow(c, SW_HIDE);   // painted by the dialog, which also takes its mouse
            continue;
        }
        MoveWindow(c, tl.x + g.width + kColumnGap, tl.y, r.right - r.left, r.bottom - r.top, FALSE);
    }
    RECT window{}, client{};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    const int frameW = (window.right - window.left) - (client.right - client.left);
    const int frameH = (window.bottom - window.top) - (client.bottom - client.top);
    MoveWindow(dialog, window.left, window.top, frameW + g.width + kColumnGap + column.right + 4,
               frameH + std::max(g.height, static_cast<int>(column.bottom)), FALSE);
    RebuildEditorViews();
}

void RebuildEditorViews()
{
    for (int seat = 0; seat < 4; ++seat) BuildHandView(seat);
    BuildPoolList();
}

int HitTestEditor(POINT p)
{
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

void PaintDealEditor(HWND dialog)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(dialog, &ps);
    RebuildEditorViews();
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, g.width, g.height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    PaintCanvas(memory);
    BitBlt(dc, 0, 0, g.width, g.height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(dialog, &ps);
}

void RepaintDealEditor(HWND dialog)
{
    RebuildEditorViews();
    RECT r{0, 0, g.width, g.height};
    InvalidateRect(dialog, &r, FALSE);
}

void OnEditorMouse(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
    case WM_LBUTTONDOWN: OnButtonDown(p); break;
    case WM_MOUSEMOVE:
        if (gDrag.pending && !gDrag.active &&
            (std::abs(p.x - gDrag.down.x) > kDragThreshold || std::abs(p.y - gDrag.down.y) > kDragThreshold))
            BeginCardDrag(dialog);
        if (gDrag.active) {
            gDrag.at = {std::clamp(p.x, gDrag.offset.x, g.width - g.cardWidth + gDrag.offset.x),
                        std::clamp(p.y, gDrag.offset.y, g.height - g.cardHeight + gDrag.offset.y)};
            RepaintDealEditor(dialog);
        }
        break;
    case WM_LBUTTONUP:
        OnButtonUp(dialog, p, wParam);
        break;
    case WM_RBUTTONUP:
        if (gDrag.active) {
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
    gDrag.pending = false;
    if (!gDrag.active) return;
    gDrag.cancelled = cancelled;
    DropCard(dialog, gDrag.at);
}

void ResetEditorPoolEmptyStep() { gPoolWasEmpty = false; }

void AdvanceEditorSeat()
{
    if (gEditorHandCount[gEditorCurrentSeat] >= 8 || gPoolWasEmpty) gEditorCurrentSeat = NextSeatWithRoom(gEditorCurrentSeat);
    gPoolWasEmpty = gEditorPoolCount == 0;
}

void CreateEditorTooltip(HWND) {}
void DestroyEditorTooltip() {}
void HideEditorTooltip() {}

bool FindEditorCardPlace(int suit, int slot, POINT* centre)
{
    RebuildEditorViews();
    for (int i = 0; i < gEditorPoolListCount; ++i)
        if (gEditorPool[i].suit == suit && gEditorPool[i].slot == slot) {
            // The corner that the next card of the row and the card below leave uncovered.
            *centre = {gEditorPool[i].x + std::min(g.columnStep, g.cardWidth) / 2,
                       gEditorPool[i].y + std::min(g.rowStep, g.cardHeight) / 2};
            return true;
        }
    for (int s = 0; s < 4; ++s)
        for (int k = gEditorHandViewCount[s] - 1; k >= 0; --k) {
            const EditorCardPlace& c = gEditorHandView[s][k];
            if (c.suit != suit || c.slot != slot) continue;
            int dx = 0, dy = 0;
            if (IsRaised(s, suit, slot)) RaiseOffset(s, &dx, &dy);
            // A point of the card that the next card does not cover.
            const bool lastCard = k == gEditorHandViewCount[s] - 1;
            const int along = lastCard ? (Lying(s) ? CardH(s) : CardW(s)) / 2 : std::max(1, g.step / 2);
            *centre = Lying(s) ? POINT{c.x + dx + CardW(s) / 2, c.y + dy + (s == kEast ? along : CardH(s) - along)}
                               : POINT{c.x + dx + along, c.y + dy + CardH(s) / 2};
            return true;
        }
    return false;
}
