// Faces: a card-size frame with rounded corners (AND mask, OR image, four
// strips each) and a window of the deck's face picture. Backs: the same
// mask strips and a window of the card-size back image.
#include "display/card_painting.h"

#include "display/bitmap_helpers.h"
#include "display/hand_layout_variants.h"
#include "display/table_layout.h"
#include "engine/deal_model.h"
#include "files/settings_keys.h"
#include "resources/card_bitmaps_faces.h"
#include "resources/card_deck_graphics.h"
#include "resources/card_decks.h"
#include "resources/number_helpers.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

// Both are kNone while no card is hovered. The value is a picture slot, not a rank;
// GetCardTooltipText converts it.
int gHoverCardSuit = kNone, gHoverCardValue = kNone;

namespace {

struct CardFrame {
    int w, h;        // the seat's card size
    int vw, vh;      // visible extent
};

// Orientations 1 and 3 are cards on their side, so their bitmaps have width and height swapped.
bool IsLying(int o) { return o == 1 || o == 3; }

// Copies only a ring c pixels thick; the middle is left for the face or the back. For a 70 x 100
// card and c = 5, that is two strips of 70 x 5 and two of 5 x 90. The limit of half a side keeps
// opposite strips from overlapping on tiny cards.
void BlitStrips(HDC dc, HBITMAP source, int x, int y, int w, int h, int c, DWORD rop) {
    if (!source || w <= 0 || h <= 0) return;
    c = std::min({c, w / 2, h / 2});
    if (c <= 0) return;
    BlitBitmapPart(dc, source, x, y, w, c, 0, 0, rop);
    BlitBitmapPart(dc, source, x, y + h - c, w, c, 0, h - c, rop);
    BlitBitmapPart(dc, source, x, y + c, c, h - 2 * c, 0, c, rop);
    BlitBitmapPart(dc, source, x + w - c, y + c, c, h - 2 * c, w - c, c, rop);
}

int SouthStepX() { return std::abs(gHandCardOrigins.stepDx[kSouth]); }
int SeatStepY(int seat) { return std::abs(gHandCardOrigins.stepDy[seat]); }

// Works out how much of a card its neighbour leaves uncovered, never more than the card itself. An
// upright card 70 wide with a step of 15 shows 15 + 4 = 19 columns, or 15 + inset in reversed
// order, where the exposed border is on the other side. Lying cards overlap vertically, so there
// the step limits the height.
CardFrame VisibleExtent(int seat, int o, bool whole, int inset) {
    CardFrame f{gSeatCardSizes.widths[seat], gSeatCardSizes.heights[seat], 0, 0};
    f.vw = f.w, f.vh = f.h;
    if (whole) return f;
    if (!IsLying(o)) {
        const int step = gAlternateHandLayout && (seat == kEast || seat == kWest)
                             ? std::abs(gHandCardOrigins.stepDx[seat]) : SouthStepX();
        f.vw = std::min(f.w, step + (IsCardOrderReversed() ? inset : 4));
        f.vh = std::min(f.h, gSeatCardVisibleSize.heights[kSouth]);
    } else {
        f.vw = std::min(f.w, gSeatCardVisibleSize.widths[seat]);
        f.vh = std::min(f.h, SeatStepY(seat) + inset);
    }
    return f;
}

// An index out of range gives null, and DrawCardFace then leaves just the frame. The orientation
// is not checked.
HBITMAP FaceBitmap(int o, int suit, int slot) {
    if (suit < 0 || suit > 3 || slot < 0 || slot > 9) return nullptr;
    return gCardFaces[o][suit][slot];
}

}  // namespace

int CardOrientationOfSeat(int seat) {
    if (seat == kSouth || seat == kNorth) return 0;
    if (gAlternateHandLayout) return 0;
    // Right-to-left reading mirrors the table, so East and West swap orientations: West then gets
    // 1 and East 3.
    const bool east = (seat == kEast) != (gRightToLeft != 0);
    return east ? 1 : 3;
}

// Gives the distance from the card's edge at which the picture starts, at least 3. With base 4 and
// extra 2 it is 6 for a slot that IsFaceCardSlot accepts, leaving room for the rings drawn by
// BuildFrames, and 4 for others.
int GetCornerIndexWidth(int slot, int base, int extra) {
    if (IsFaceCardSlot(slot) && extra != 0 && base >= 3) return base + extra;
    return std::max(base, 3);
}

int GetCornerIndexHeight(int slot, int base, int extra) { return GetCornerIndexWidth(slot, base, extra); }

void DrawCardFace(HDC dc, int seat, int suit, int slot, int x, int y, bool whole) {
    const int o = CardOrientationOfSeat(seat);
    const int B = gHandCardStep.cornerIndexBase, F = std::max(0, gDeckPictureFrame), M = std::max(0, gDeckCardMargin);
    // i is the inset on the drawn card and j the inset inside the face bitmap. They differ when
    // the deck's own margin is not the corner base, which is why the source formulas below correct
    // by j - i.
    const int i = GetCornerIndexWidth(slot, B, F), j = GetCornerIndexHeight(slot, M, F);
    const CardFrame f = VisibleExtent(seat, o, whole, i);
    const int W = f.w, H = f.h, vw = f.vw, vh = f.vh;
    // The strips have to be thick enough to include the rings that BuildFrames draws from B to B +
    // F - 1: with B = 4 and F = 2 they reach pixel 5, so c is 6.
    const int c = std::max(4, B + F);
    BlitStrips(dc, gCardFrameMasks[o % 2], x, y, W, H, c, SRCAND);
    BlitStrips(dc, gCardFrameImages[o % 2], x, y, W, H, c, SRCPAINT);
    HBITMAP face = FaceBitmap(o, suit, slot);
    if (!face) return;
    const int Wb = gCardBitmapSize.width, Hb = gCardBitmapSize.height;
    const bool reversed = IsCardOrderReversed();
    // The plain case: the card is uncovered at its left and top. With W = 70, i = 4 and 19 visible
    // columns, pw is min(15, 62) = 15; for a whole card it is 62, which keeps the right border
    // free.
    int px = x + i, py = y + i, pw = std::min(vw - i, W - 2 * i), ph = std::min(vh - i, H - 2 * i), sx = j, sy = j;
    if (o == 0 && reversed) {
        // In reversed order the right side shows, and the source window ends j pixels before the
        // bitmap's right edge. With W = Wb = 70, vw = 20 and i = j = 4, it copies 12 columns from
        // 54 to x + 54.
        if (vw < Wb) px = x + W - vw + i, sx = j + Wb - vw - 2 * (j - i);
        pw = vw - 2 * i;
    } else if (o == 3 && !reversed) {
        // Here the lower end of a lying card shows. Its bitmap is turned, so Wb is the bitmap's
        // height, and the window ends j rows before its bottom.
        if (vh < Hb) py = y + H - vh + i, sy = j + Wb - vh - 2 * (j - i);
        ph = vh - 2 * i;
    } else if (o == 1) {
        // This orientation shows its right part, and Hb is the width of the turned bitmap. The
        // extra 1 moves target and source together, so the picture stays in register.
        px = x + W - vw + 1, pw = vw - i, ph = vh - 2 * i, sx = Hb - vw + i - j + 1;
        if (reversed && vh < Hb) py = y + H - vh + i, sy = j + Wb - vh - 2 * (j - i);
    }
    if (pw > 0 && ph > 0) BlitBitmapPart(dc, face, px, py, pw, ph, std::max(0, sx), std::max(0, sy), SRCCOPY);
}

void DrawCardBack(HDC dc, int seat, int x, int y, bool whole) {
    const int o = CardOrientationOfSeat(seat);
    const CardFrame f = VisibleExtent(seat, o, whole, 4);
    const int W = f.w, H = f.h, vw = f.vw, vh = f.vh;
    BlitStrips(dc, gCardFrameMasks[o % 2], x, y, W, H, 4, SRCAND);
    // The area under the back has to be black, because the back is added with OR and other colours
    // would mix into it. The inset of 4 continues where the mask strips stop.
    RECT inner{x + 4, y + 4, x + W - 4, y + H - 4};
    if (inner.right > inner.left && inner.bottom > inner.top) FillRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBITMAP back = gCardBackImages[o == 2 ? 0 : o];
    if (!back) return;
    const int Wb = gCardBitmapSize.width, Hb = gCardBitmapSize.height;
    const bool reversed = IsCardOrderReversed();
    int px = x, py = y, sx = 0, sy = 0;
    // The back images have the size of the card, so the same offset serves target and source: with
    // W = 70 and vw = 20, column 50 goes to x + 50.
    if (o == 0 && reversed && vw < Wb) px = x + W - vw, sx = W - vw;
    if (o == 3 && !reversed && vh < Hb) py = y + H - vh, sy = H - vh;
    if (o == 1) {
        px = x + W - vw, sx = W - vw;
        if (reversed && vh < Hb) py = y + H - vh, sy = H - vh;
    }
    BlitBitmapPart(dc, back, px, py, vw, vh, sx, sy, SRCPAINT);
}

namespace {

// Uses a context of its own, so the bitmap must not be selected elsewhere. Outside the bitmap
// GetPixel returns CLR_INVALID, which IsLight counts as light.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, bitmap);
    const COLORREF c = GetPixel(mem, x, y);
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return c;
}

// One strong channel is enough: pure red counts as light, while a grey of 200 does not.
bool IsLight(COLORREF c) { return GetRValue(c) >= 220 || GetGValue(c) >= 220 || GetBValue(c) >= 220; }

void Corners(HDC dc, HBITMAP corner, int w, int h) {
    if (!corner) return;
    if (gRightToLeft) DrawMirroredQuadrantsRtl(dc, corner, w, h, SRCCOPY);
    else DrawMirroredQuadrants(dc, corner, w, h, SRCCOPY);
}

void FrameBlack(HDC dc, int w, int h, int inset = 0) {
    RECT r{inset, inset, w - inset, h - inset};
    if (r.right > r.left && r.bottom > r.top) FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// Index 0 is the upright frame and 1 the lying one, shared by orientations 1 and 3 through o % 2.
// The caller passes the sides already swapped for the lying frame.
void BuildFrames(HDC mem, int o, int w, int h) {
    if (gCardFrameMasks[o]) {
        HGDIOBJ old = SelectObject(mem, gCardFrameMasks[o]);
        RECT r{0, 0, w, h};
        FillRect(mem, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        Corners(mem, gCornerBitmaps[0], w, h);
        SelectObject(mem, old);
    }
    if (gCardFrameImages[o]) {
        COLORREF background = RGB(255, 255, 255);
        // The rings take the deck's own background, sampled from one face at the deck margin, so
        // that they blend with the picture; without that face they are white.
        if (HBITMAP reference = gCardFaces[0][3][3]) background = PixelOf(reference, gDeckCardMargin, gDeckCardMargin);
        HGDIOBJ old = SelectObject(mem, gCardFrameImages[o]);
        RECT r{0, 0, w, h};
        FillRect(mem, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        FrameBlack(mem, w, h);
        Corners(mem, gCornerBitmaps[1], w, h);
        if (gDeckPictureFrame > 0) {
            HBRUSH brush = CreateSolidBrush(background);
            const int B = gHandCardStep.cornerIndexBase;
            for (int k = 0; k < gDeckPictureFrame; ++k) {
                RECT f{B + k, B + k, w - B - k, h - B - k};
                if (f.right > f.left && f.bottom > f.top) FrameRect(mem, &f, brush);
            }
            DeleteObject(brush);
        }
        SelectObject(mem, old);
    }
}

// Where a back picture larger than the card is cropped: the corner that the
// orientation, the card order and the reading direction show first.
POINT BackCropOrigin(int o, int pw, int ph, int w, int h, bool reversed) {
    // Requires a picture at least as large as the card, or the offsets would be negative. An
    // upright card 70 wide in reversed order takes a 120-wide picture from column 50.
    const bool lying = IsLying(o);
    if (gRightToLeft) {
        if (!lying) return reversed ? POINT{0, 0} : POINT{pw - w, 0};
        return reversed ? POINT{0, ph - h} : POINT{0, 0};
    }
    if (!lying) return reversed ? POINT{pw - w, 0} : POINT{0, 0};
    return reversed ? POINT{pw - w, ph - h} : POINT{pw - w, 0};
}

// The pixel near a corner whose lightness chooses the corner pictures of a fitted back.
POINT BackLightnessProbe(int o, int w, int h) {
    if (gRightToLeft) return o == 0 || o == 2 ? POINT{2, 2} : o == 1 ? POINT{w - 3, 2} : POINT{2, h - 3};
    return o == 0 || o == 2 ? POINT{w - 3, 2} : o == 1 ? POINT{w - 3, h - 3} : POINT{2, 2};
}

void BuildBackImage(HDC mem, int index, int w, int h) {
    // The back in use takes precedence over the standard bitmap. Both lying images, 1 and 3, are
    // built from the same picture.
    HBITMAP picture = gCurrentCardBack[index == 0 ? 0 : 1] ? gCurrentCardBack[index == 0 ? 0 : 1]
                                                           : gCardBackBitmaps[index == 0 ? 0 : 1];
    BuildCardBackImage(mem, gCardBackImages[index], picture, index, w, h, !gCropBack, IsCardOrderReversed() != 0);
}

}  // namespace

// Fills the target by one of three routes: a small picture is tiled, a larger one is cropped or
// stretched, and a missing one gives a plain colour. Frame and corners follow, and last the half
// turn, so that they turn with the picture. The target must not be selected into another context.
void BuildCardBackImage(HDC mem, HBITMAP target, HBITMAP picture, int o, int w, int h, bool stretch, bool reversed) {
    if (!target) return;
    HGDIOBJ old = SelectObject(mem, target);
    RECT r{0, 0, w, h};
    int pw = 0, ph = 0;
    BITMAP info{};
    if (picture && GetObjectW(picture, sizeof info, &info)) pw = info.bmWidth, ph = info.bmHeight;
    bool light = true;
    if (pw > 0 && ph > 0 && (pw < 51 && ph < 51)) {
        // A small picture is a pattern: its colours give the fill and an inner frame.
        const COLORREF fill = PixelOf(picture, 0, 0), innerColour = PixelOf(picture, 1, 1);
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(mem, &r, brush);
        DeleteObject(brush);
        light = IsLight(fill);
        const int d = std::max(3, PercentOf(6, std::min(w, h)));
        HBRUSH innerBrush = CreateSolidBrush(innerColour);
        RECT f{d, d, w - d, h - d};
        if (f.right > f.left && f.bottom > f.top) FrameRect(mem, &f, innerBrush);
        DeleteObject(innerBrush);
        // The outer two pixels on each side supplied the colours and are not tiled, so a 16 x 16
        // picture repeats as 12 x 12. The minimum of 1 keeps the loops moving for tiny pictures.
        const int tw = std::max(1, pw - 4), th = std::max(1, ph - 4);
        // The last tile in each direction is cut at the inner frame: with w = 100 and d = 6, tiles
        // of 12 start at 7, and the one at 91 is only 2 wide.
        for (int ty = d + 1; ty < h - d - 1; ty += th)
            for (int tx = d + 1; tx < w - d - 1; tx += tw)
                BlitBitmapPart(mem, picture, tx, ty, std::min(tw, w - d - 1 - tx), std::min(th, h - d - 1 - ty), 2, 2, SRCCOPY);
    } else if (pw > 0 && ph > 0) {
        // Cropping needs a picture that covers the card both ways; otherwise it is stretched even
        // when cropping is wanted.
        if (!stretch && pw >= w && ph >= h) {
            const POINT from = BackCropOrigin(o, pw, ph, w, h, reversed);
            BlitBitmapPart(mem, picture, 0, 0, w, h, from.x, from.y, SRCCOPY);
        } else {
            StretchBitmap(mem, picture, 0, 0, w, h, 0, 0, pw, ph, SRCCOPY);
        }
        // Read before the frame and corners are drawn, so that the test sees the picture itself.
        const POINT probe = BackLightnessProbe(o, w, h);
        light = IsLight(GetPixel(mem, probe.x, probe.y));
    } else {
        HBRUSH brush = CreateSolidBrush(RGB(40, 60, 150));
        FillRect(mem, &r, brush);
        DeleteObject(brush);
        light = false;
    }
    FrameBlack(mem, w, h);
    Corners(mem, gCornerBitmaps[light ? 1 : 3], w, h);
    SelectObject(mem, old);
    // One of the two lying backs is turned so that they face opposite ways; right-to-left reading
    // swaps which one.
    const bool turn = gRightToLeft ? o == 1 : o == 3;
    if (turn) {
        // RotateDcArea180 works on the bitmap selected into the context, so the target has to go
        // back in.
        HGDIOBJ again = SelectObject(mem, target);
        RotateDcArea180(mem, w, h);
        SelectObject(mem, again);
    }
}

void BuildCardWorkBitmaps() {
    const int cw = gCardSize.width, ch = gCardSize.height;
    if (cw <= 0 || ch <= 0) return;   // never a bitmap of no size
    // Bitmaps that already exist are repainted, not made again, so they have to match the current
    // card size.
    if (!gCardFrameMasks[0]) CreateCardWorkBitmaps();
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BuildFrames(mem, 0, cw, ch);
    BuildFrames(mem, 1, ch, cw);
    BuildBackImage(mem, 0, cw, ch);
    BuildBackImage(mem, 1, ch, cw);
    // There is no image 2: DrawCardBack uses image 0 for that orientation.
    BuildBackImage(mem, 3, ch, cw);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

void GetCardTooltipText(wchar_t* dst, int dstChars) {
    if (!dst || dstChars <= 0) return;
    dst[0] = 0;
    if (gHoverCardSuit == kNone || gHoverCardValue == kNone) return;
    const int slot = gHoverCardValue;
    // Slots 0 to 7 are ranks already; slots 8 and 9 are second pictures of ranks 2 and 3 (8 - 6 =
    // 2).
    const int rank = slot < 8 ? slot : slot - 6;
    if (gHoverCardSuit < 0 || gHoverCardSuit > 3 || rank < 0 || rank > 7) return;
    // The text is cut to the caller's buffer, terminator included.
    FormatCardText(dst, dstChars, rank, gHoverCardSuit, gTextJackOfSpades[0] ? gTextJackOfSpades : L"Valet de Pique");
    dst[dstChars - 1] = 0;
}
