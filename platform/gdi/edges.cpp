// Edges and frame controls in the classic look: two-pixel bevels from the
// system colours, check marks, radio buttons and caption buttons.
#include "platform/core/system_metrics.h"
#include "platform/gdi/gdi_internal.h"

#include <algorithm>

namespace {

// Paints bevels, check boxes, radio buttons and push or caption buttons from solid rectangles; the
// round radio button uses ellipses instead. DrawFrameControl picks the control, lets DrawEdge
// paint the bevel and shrink the rectangle, then puts a glyph on the face that is left. DrawEdge
// in turn builds a bevel from up to two rings, each moving the rectangle inwards for the next.
// Empty or inverted rectangles are dropped before a brush is made, so the callers can pass
// computed spans without checking them.
void Fill(HDC hdc, int l, int t, int r, int b, COLORREF c) {
    if (r <= l || b <= t) return;
    HBRUSH brush = CreateSolidBrush(c);
    RECT rect{l, t, r, b};
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

// One ring of a bevel: light on the top and left, dark on the bottom and right.
void Ring(HDC hdc, RECT& r, COLORREF topLeft, COLORREF bottomRight, UINT flags) {
    // The light top and left lines stop one pixel short, so the top right and bottom left corner
    // pixels belong to the dark sides.
    if (flags & BF_TOP) Fill(hdc, r.left, r.top, r.right - 1, r.top + 1, topLeft);
    if (flags & BF_LEFT) Fill(hdc, r.left, r.top, r.left + 1, r.bottom - 1, topLeft);
    if (flags & BF_BOTTOM) Fill(hdc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
    if (flags & BF_RIGHT) Fill(hdc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
    // Only the sides that were drawn move in, and only after all four are painted, because the
    // fills above need the outer bounds. The caller's rectangle changes, which is how a second
    // ring lands inside the first.
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_BOTTOM) --r.bottom;
    if (flags & BF_RIGHT) --r.right;
}

}  // namespace

// Works on a copy, so the caller's rectangle changes only with BF_ADJUST. A 20 by 20 rectangle
// with EDGE_SUNKEN and BF_RECT comes back as 2 to 18 on both axes, one pixel per ring.
BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags) {
    if (rect == nullptr) return FALSE;
    COLORREF light = GetSysColor(COLOR_3DLIGHT), highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    RECT r = *rect;
    bool soft = (flags & BF_SOFT) != 0;
    // Flat and mono rings use one colour on all sides, so raised and sunken look the same here:
    // 0x03 tests for either outer bit and 0x0C for either inner bit. BF_MONO wins when both flags
    // are set.
    if (flags & (BF_FLAT | BF_MONO)) {
        COLORREF c = (flags & BF_MONO) ? GetSysColor(COLOR_WINDOWFRAME) : shadow;
        if (edge & 0x03) Ring(hdc, r, c, c, flags);
        if (edge & 0x0C) Ring(hdc, r, (flags & BF_MONO) ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE),
                             (flags & BF_MONO) ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE), flags);
    } else {
        // Outer ring, then inner ring; the soft look swaps the outer light colours.
        if (edge & BDR_RAISEDOUTER) Ring(hdc, r, soft ? highlight : light, dark, flags);
        else if (edge & BDR_SUNKENOUTER) Ring(hdc, r, soft ? dark : shadow, highlight, flags);
        if (edge & BDR_RAISEDINNER) Ring(hdc, r, soft ? light : highlight, shadow, flags);
        else if (edge & BDR_SUNKENINNER) Ring(hdc, r, soft ? shadow : dark, light, flags);
    }
    // By now r has lost the sides drawn above, so the fill does not paint over the rings.
    if (flags & BF_MIDDLE) Fill(hdc, r.left, r.top, r.right, r.bottom, GetSysColor(COLOR_BTNFACE));
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}

namespace {

void CheckMark(HDC hdc, const RECT& r, COLORREF c) {
    int size = std::min(r.right - r.left, r.bottom - r.top);
    int x = r.left + (r.right - r.left - size) / 2 + size / 4, y = r.top + (r.bottom - r.top) / 2 - 1;
    // Stroke lengths and thickness are multiples of unit, so the mark grows with the box. A
    // 24-pixel square gives unit 2: six columns stepping down, each six pixels high, then ten
    // stepping up, each four high.
    int unit = std::max(1, size / 12);
    for (int i = 0; i < 3 * unit; ++i) Fill(hdc, x + i, y + i - unit, x + i + 1, y + i + 2 * unit, c);
    for (int i = 0; i < 5 * unit; ++i) Fill(hdc, x + 3 * unit + i, y + 2 * unit - i - unit, x + 3 * unit + i + 1, y + 2 * unit - i + unit, c);
}

void CaptionGlyph(HDC hdc, const RECT& r, UINT state, COLORREF c) {
    int w = r.right - r.left, h = r.bottom - r.top;
    // The glyph reaches s pixels from the centre, a quarter of the shorter side but at least 2: a
    // 16 by 14 face gives s = 3.
    int cx = r.left + w / 2, cy = r.top + h / 2, s = std::max(2, std::min(w, h) / 4);
    switch (state & 0xFF) {
    case DFCS_CAPTIONCLOSE:
        // Each row gets a two-pixel run on both diagonals, which makes the strokes of the cross
        // thicker than one pixel.
        for (int i = -s; i <= s; ++i) {
            Fill(hdc, cx + i, cy + i, cx + i + 2, cy + i + 1, c);
            Fill(hdc, cx + i, cy - i, cx + i + 2, cy - i + 1, c);
        }
        break;
    case DFCS_CAPTIONMIN: Fill(hdc, cx - s, cy + s - 1, cx + s, cy + s + 1, c); break;
    case DFCS_CAPTIONMAX:
        Fill(hdc, cx - s, cy - s, cx + s, cy - s + 2, c);
        Fill(hdc, cx - s, cy - s, cx - s + 1, cy + s, c);
        Fill(hdc, cx + s - 1, cy - s, cx + s, cy + s, c);
        Fill(hdc, cx - s, cy + s - 1, cx + s, cy + s, c);
        break;
    case DFCS_CAPTIONRESTORE:
        // The window behind shows only its top and right edges; the front one starts two pixels
        // further left and three rows lower, with all four edges.
        Fill(hdc, cx - s + 2, cy - s, cx + s, cy - s + 2, c);
        Fill(hdc, cx + s - 1, cy - s, cx + s, cy + s - 2, c);
        Fill(hdc, cx - s, cy - s + 3, cx + s - 2, cy - s + 5, c);
        Fill(hdc, cx - s, cy - s + 3, cx - s + 1, cy + s, c);
        Fill(hdc, cx + s - 3, cy - s + 3, cx + s - 2, cy + s, c);
        Fill(hdc, cx - s, cy + s - 1, cx + s - 2, cy + s, c);
        break;
    default: break;
    }
}

}  // namespace

BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state) {
    if (rect == nullptr) return FALSE;
    RECT r = *rect;
    bool pushed = (state & DFCS_PUSHED) != 0, inactive = (state & DFCS_INACTIVE) != 0, checked = (state & DFCS_CHECKED) != 0;
    COLORREF glyph = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    // The radio style is tested as a single bit before the check box, whose style value is zero
    // and so needs the masked comparison further down.
    if (type == DFC_BUTTON && (state & DFCS_BUTTONRADIO)) {
        // A round sunken box, white inside, a dot when checked.
        int size = std::min(r.right - r.left, r.bottom - r.top);
        // The control is a square of the shorter side, at the left edge and centred vertically: 13
        // wide in a height of 20 starts 3 pixels down.
        RECT box{r.left, r.top + (r.bottom - r.top - size) / 2, r.left + size, r.top + (r.bottom - r.top - size) / 2 + size};
        HBRUSH face = CreateSolidBrush(GetSysColor(pushed || inactive ? COLOR_BTNFACE : COLOR_WINDOW));
        HPEN outline = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HGDIOBJ oldBrush = SelectObject(hdc, face), oldPen = SelectObject(hdc, outline);
        Ellipse(hdc, box.left, box.top, box.right, box.bottom);
        if (checked) {
            HBRUSH dot = CreateSolidBrush(glyph);
            SelectObject(hdc, dot);
            SelectObject(hdc, GetStockObject(NULL_PEN));
            // A size of 13 gives an inset of 4, and with the extra pixel on the right and bottom
            // the dot spans 6 by 6.
            int inset = std::max(2, size * 35 / 100);
            Ellipse(hdc, box.left + inset, box.top + inset, box.right - inset + 1, box.bottom - inset + 1);
            // A GDI object must be out of the context before it is deleted, so face replaces dot
            // here, and the caller's brush and pen go back before face and outline are deleted.
            SelectObject(hdc, face);
            DeleteObject(dot);
        }
        SelectObject(hdc, oldBrush);
        SelectObject(hdc, oldPen);
        DeleteObject(face);
        DeleteObject(outline);
        return TRUE;
    }
    // The mask keeps the style bits and ignores pushed, checked and flat. A push button has 0x10
    // set, fails this test and goes on to the raised face below.
    if (type == DFC_BUTTON && (state & 0x1F) == DFCS_BUTTONCHECK) {
        int size = std::min(r.right - r.left, r.bottom - r.top);
        RECT box{r.left, r.top + (r.bottom - r.top - size) / 2, r.left + size, r.top + (r.bottom - r.top - size) / 2 + size};
        if (state & DFCS_FLAT) {
            Fill(hdc, box.left, box.top, box.right, box.bottom, GetSysColor(COLOR_BTNSHADOW));
            Fill(hdc, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, GetSysColor(COLOR_WINDOW));
        } else {
            // BF_ADJUST leaves box as the inside of the bevel, so the field colour and the check
            // mark stay clear of the two rings.
            DrawEdge(hdc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            Fill(hdc, box.left, box.top, box.right, box.bottom, GetSysColor(pushed || inactive ? COLOR_BTNFACE : COLOR_WINDOW));
        }
        if (checked) CheckMark(hdc, box, glyph);
        return TRUE;
    }
    // Push buttons and caption buttons: a raised (or pushed) face.
    if (state & DFCS_FLAT) {
        Fill(hdc, r.left, r.top, r.right, r.bottom, GetSysColor(COLOR_BTNSHADOW));
        ++r.left; ++r.top; --r.right; --r.bottom;
    } else {
        DrawEdge(hdc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
    Fill(hdc, r.left, r.top, r.right, r.bottom, GetSysColor(COLOR_BTNFACE));
    if (type == DFC_CAPTION) {
        // Shifted after the face is filled, so only the glyph moves one pixel down and right while
        // the button stays in place.
        if (pushed) { ++r.left; ++r.top; ++r.right; ++r.bottom; }
        CaptionGlyph(hdc, r, state, glyph);
    } else if (type == DFC_MENU && (state & 0xFF) == DFCS_MENUCHECK) {
        CheckMark(hdc, r, glyph);
    }
    return TRUE;
}
