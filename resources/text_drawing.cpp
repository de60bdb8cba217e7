/*
 * Draws text in two ways. The fitted helper builds a font of its own from the shared gWorkLogFont
 * and rotates and clips the line, while the other functions use the font already selected in the
 * device context. Helpers that take a point measure the text first and give DrawTextW a rectangle
 * of that size. Wrapped texts all pass through DrawWrapped, and single lines in a box through
 * DrawTextLineEx, which mirrors their alignment when gRightToLeft is set.
 */
#include "resources/text_drawing.h"

#include <algorithm>

#include "resources/string_helpers.h"
#include "resources/text_lookup.h"

LOGFONTW gWorkLogFont = {0, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial"};

namespace {

SIZE MeasureText(HDC dc, const wchar_t* text) {
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text, StringLength(text), &size);
    return size;
}

// Draws one line in the rectangle of the text's measured size at (x, y).
void DrawMeasuredLine(HDC dc, const wchar_t* text, int x, int y, UINT flags) {
    SIZE size = MeasureText(dc, text);
    RECT rect{x, y, x + size.cx, y + size.cy};
    if (gRightToLeft && !IsRtlText(text)) flags |= DT_RTLREADING;
    DrawTextW(dc, text, -1, &rect, flags | DT_SINGLELINE | DT_NOPREFIX);
}

// Centres the wrapped block vertically by drawing twice: DT_CALCRECT only measures, and changes
// its rectangle, so it works on a copy. In a box 100 high, a text 40 high leaves 60 spare, and top
// and bottom each move in by 30. A text taller than the box leaves the box as it is and starts at
// its top.
void DrawWrapped(HDC dc, const wchar_t* text, const RECT* rect, UINT alignment) {
    RECT measure = *rect;
    DrawTextW(dc, text, -1, &measure, alignment | DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    int spare = (rect->bottom - rect->top) - (measure.bottom - measure.top);
    RECT box = *rect;
    if (spare > 0) {
        box.top += spare / 2;
        box.bottom -= spare / 2;
    }
    DrawTextW(dc, text, -1, &box, alignment | DT_WORDBREAK | DT_NOPREFIX);
}

}  // namespace

void DrawTextToFitBoxStyled(HDC dc, const RECT* rect, const wchar_t* text, int margin, int angle, bool emphasis) {
    if (!dc || !rect || !text) return;
    int boxWidth = rect->right - rect->left, boxHeight = rect->bottom - rect->top;
    // The font height comes from the side across the line: the box height for level text, the
    // width for turned text. A box 200 by 30 with margin 4 gives 22 at angle 0. The margins must
    // leave a positive value, since GDI reads zero as its default height and a negative one as a
    // character height.
    int height = (angle == 0 ? boxHeight : boxWidth) - 2 * margin;
    gWorkLogFont.lfHeight = height;
    gWorkLogFont.lfWidth = 0;
    gWorkLogFont.lfEscapement = angle;
    gWorkLogFont.lfOrientation = angle;
    gWorkLogFont.lfWeight = emphasis ? 700 : 0;
    gWorkLogFont.lfUnderline = emphasis ? 1 : 0;
    HFONT font = CreateFontIndirectW(&gWorkLogFont);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size = MeasureText(dc, text);
    int x = 0, y = 0;
    if (angle == 900) {
        x = margin;
        // At 900 (tenths of a degree) the line runs upwards, so y is its lower end. In a box 200
        // high, a text 120 long starts at 40 + 120 = 160; one 300 long would start at 250 and is
        // held at 200, overflowing at the top only.
        y = std::min(boxHeight, (boxHeight - size.cx) / 2 + size.cx);
    } else if (angle == 2700) {
        // At 2700 the line runs downwards with its top facing right, so the starting point lies
        // one font height to the right of the left margin.
        x = height + margin;
        y = std::max(0, (boxHeight - size.cx) / 2);
    } else {
        x = std::max(0, (boxWidth - size.cx) / 2);
        y = margin;
    }
    // The text is not cut: the clipping hides what overflows.
    int saved = SaveDC(dc);
    IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
    TextOutW(dc, rect->left + x, rect->top + y, text, StringLength(text));
    RestoreDC(dc, saved);
    // RestoreDC brings back the state saved with the fitted font selected, so the caller's font
    // needs its own step, and it must come before DeleteObject because GDI does not delete a
    // selected font.
    SelectObject(dc, previous);
    DeleteObject(font);
}

void DrawTextToFitBox(HDC dc, const RECT* rect, const wchar_t* text, int margin, int angle) {
    DrawTextToFitBoxStyled(dc, rect, text, margin, angle, false);
}

void DrawTextCentredAt(HDC dc, const wchar_t* text, int x, int y) {
    SIZE size = MeasureText(dc, text);
    // Only x is a centre; y is the top of the line. With x 100 and a width of 31 the rectangle
    // runs from 85 to 116.
    RECT rect{x - size.cx / 2, y, x - size.cx / 2 + size.cx, y + size.cy};
    DrawTextW(dc, text, -1, &rect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void DrawTextEndingAt(HDC dc, const wchar_t* text, int x, int y) {
    SIZE size = MeasureText(dc, text);
    DrawMeasuredLine(dc, text, x - size.cx, y, DT_RIGHT);
}

void DrawTextStartingAt(HDC dc, const wchar_t* text, int x, int y) { DrawMeasuredLine(dc, text, x, y, DT_LEFT); }

void DrawWrappedTextCentred(HDC dc, const wchar_t* text, const RECT* rect) { DrawWrapped(dc, text, rect, DT_CENTER); }

void DrawWrappedTextVCentred(HDC dc, const wchar_t* text, const RECT* rect) { DrawWrapped(dc, text, rect, DT_LEFT); }

UINT MirrorAlignmentFlags(UINT flags) {
    // DT_LEFT is zero, so toggling the DT_RIGHT bit swaps both ways. A second call would undo the
    // first: flags given to DrawTextLineEx must not be mirrored beforehand.
    if (gRightToLeft && !(flags & DT_CENTER)) flags ^= DT_RIGHT;
    return flags;
}

void DrawTextLineEx(HDC dc, const wchar_t* text, const RECT* rect, UINT flags, bool rtlReading) {
    if (!rect) return;
    RECT box = *rect;
    flags = MirrorAlignmentFlags(flags) | DT_SINGLELINE;
    if (gRightToLeft && rtlReading) flags |= DT_RTLREADING;
    DrawTextW(dc, text, -1, &box, flags);
}

void DrawTextLine(HDC dc, const wchar_t* text, const RECT* rect, UINT flags) {
    DrawTextLineEx(dc, text, rect, flags, false);
}

SIZE MeasureTextInFont(HDC dc, HFONT font, const wchar_t* text) {
    // A null font leaves old null as well, so nothing is selected and nothing is put back.
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    const SIZE size = MeasureText(dc, text);
    if (old) SelectObject(dc, old);
    return size;
}
