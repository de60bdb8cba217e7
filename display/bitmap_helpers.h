// Small drawing services shared by every painter: copying, stretching and
// masking bitmaps through a temporary memory device context, rounded corners
// mirrored into the four corners of a rectangle, palettised pictures of the
// program, texture brushes aligned with table coordinates, cursor nudges,
// and the predicates that combine a layout setting with the language's
// writing direction.
#pragma once

#include "platform/platform.h"

#include <cstdint>

// A palettised picture resource of the program.
struct PaletteDib {
    wchar_t name[16];                     // resource name ("photo_g", "astuce0" ...)
    std::uint16_t colourCount;
    HPALETTE palette;
    const BITMAPINFOHEADER* header;       // the colour table and the pixels follow it
    std::uint32_t resourceBytes;          // bytes of the resource from the header on
};

void BlitBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height, DWORD rop);
void BlitBitmapPart(HDC dc, HBITMAP bitmap, int x, int y, int width, int height, int srcX, int srcY, DWORD rop);
void StretchBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                   int srcHeight, DWORD rop);
// The same bitmap when it is already width x height; else a stretched copy
// (nearest pixel) and the old bitmap is deleted.
HBITMAP ResizeBitmap(HBITMAP bitmap, int width, int height);
// Transparent copy: mask AND then image OR; inverted: mask OR then image AND.
void BlitMasked(HDC dc, HBITMAP image, HBITMAP mask, int x, int y, int width, int height, bool inverted);
// The L-shaped top-left corner of the corner bitmap, drawn into the four
// corners of the width x height rectangle at the origin.
void DrawMirroredQuadrants(HDC dc, HBITMAP corner, int width, int height, DWORD rop);
// The same corners for a device context with a right-to-left layout.
void DrawMirroredQuadrantsRtl(HDC dc, HBITMAP corner, int width, int height, DWORD rop);
// Turns the width x height area at the origin by half a turn.
void RotateDcArea180(HDC dc, int width, int height);

bool LoadPaletteDib(PaletteDib* picture);
void FreePaletteDib(PaletteDib* picture);
void DrawPaletteDib(HDC dc, PaletteDib* picture, int x, int y, bool framed);

// Aligns a texture brush so that the area at (x, y) painted off-screen
// matches the texture painted on the window; with width, the area is
// mirrored in a right-to-left language.
void SetPatternBrushOrigin(HDC dc, HBRUSH brush, int x, int y, int width);
void SetPatternBrushOriginAt(HDC dc, HBRUSH brush, int x, int y);

// The brush, or the stock brush when it was not made.
HBRUSH OrStock(HBRUSH brush, int stockBrush);

// A frame of one pixel in the colour, or of two (the second inside the first).
void FrameInColour(HDC dc, RECT r, COLORREF colour, bool doubled);

// The main window's device context, null when there is no window; give it
// back with ReleaseMainWindowDc.
HDC GetMainWindowDc();
void ReleaseMainWindowDc(HDC dc);
// False when there is no main window or it is hidden or minimised, where a
// context on it would clip everything away.
bool IsMainWindowShowing();
// Paints straight onto the main window, when there is one.
template <class Paint> void PaintOnMainWindow(Paint paint)
{
    // Automatic deals with the window hidden paint at every step: no context
    // is made for a window that shows nothing.
    if (!IsMainWindowShowing()) return;
    HDC dc = GetMainWindowDc();
    if (!dc) return;
    // A hidden or minimised window shows nothing: its painters are not run,
    // and showing it again repaints it whole.
    RECT visible{};
    if (GetClipBox(dc, &visible) != NULLREGION) paint(dc);
    ReleaseMainWindowDc(dc);
}

// Composes a width x height area off-screen with paint(memory context) and
// copies it to (x, y) of dc; nothing is drawn when the memory context or its
// bitmap cannot be made.
template <class Paint> void PaintOffscreenAt(HDC dc, int x, int y, int width, int height, Paint paint)
{
    if (!dc || width < 1 || height < 1) return;
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = mem ? CreateCompatibleBitmap(dc, width, height) : nullptr;
    if (mem && bitmap) {
        HGDIOBJ old = SelectObject(mem, bitmap);
        paint(mem);
        BitBlt(dc, x, y, width, height, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
    }
    if (bitmap) DeleteObject(bitmap);
    if (mem) DeleteDC(mem);
}

// Moves the cursor one pixel down and back, so that tooltips update.
void NudgeCursor();
void MoveCursorToClientPoint(int x, int y);
int IsSmallBackPicture(int width, int height);
// The seat's turn marker square outlined with the black pen and filled with the brush.
void DrawTurnMarker(HDC dc, int seat, HBRUSH brush);

int IsTabletMode();
int UseLabelStripBackground();
int UseBarBackgroundOnMessageBar();
int IsSidePanelOnLeft();
int IsCardOrderReversed();
int IsToolbarOrderMirrored();
int IsBiddingBoxMirrored();
int IsDialogButtonOrderMirrored();
