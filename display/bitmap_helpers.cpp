/*
 * Copies bitmaps by selecting the source into a temporary memory context, SelectedBitmap, and
 * blitting from there; the plain, masked, mirrored and palettised copies all build on it. A
 * palettised picture goes through LoadPaletteDib, then DrawPaletteDib as often as needed, then
 * FreePaletteDib. SetPatternBrushOrigin has to be called on a context before the texture is filled
 * in, since it only sets the origin that the next fill uses. The layout predicates and the texture
 * alignment read the shared settings and gRightToLeft at each call, so they follow a change of
 * language at once.
 */
#include "display/bitmap_helpers.h"

#include "display/table_layout.h"
#include "files/settings_keys.h"
#include "resources/string_helpers.h"
#include "resources/text_lookup.h"
#include "shell/gdi_resources.h"
#include "shell/main_window.h"

#include <cstring>
#include <vector>

namespace {

// A memory device context holding one bitmap for the length of a copy.
struct SelectedBitmap {
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
    // GDI lets a bitmap be selected into one device context at a time, so the bitmap passed here
    // must not be selected elsewhere. Callers test dc, which is null when the context could not be
    // made.
    SelectedBitmap(HDC target, HBITMAP bitmap) {
        dc = CreateCompatibleDC(target);
        if (dc) old = SelectObject(dc, bitmap);
    }
    // The former bitmap goes back first, which releases ours; only then can the caller delete it
    // or select it into another context.
    ~SelectedBitmap() {
        if (!dc) return;
        SelectObject(dc, old);
        DeleteDC(dc);
    }
};

// On failure the outputs are left untouched, so callers set them beforehand.
bool BitmapSize(HBITMAP bitmap, int* width, int* height) {
    BITMAP bm{};
    if (!bitmap || GetObjectW(bitmap, sizeof bm, &bm) == 0) return false;
    *width = bm.bmWidth;
    *height = bm.bmHeight;
    return true;
}

// Draws the L shape of a top-left corner picture at one corner of the
// rectangle, mirrored by the signs of the extents. x0 and y0 are the
// rectangle's outer column and row at that corner.
void DrawCornerShape(HDC dc, HDC corner, int cw, int ch, int x0, int y0, int sx, int sy, DWORD rop) {
    // The lower right quarter is left out, so what lies inside the rounding stays as it was. A 16
    // x 16 corner is drawn as 16 x 8 and, below it, 8 x 8 on the outer side.
    const int hw = cw / 2, hh = ch / 2;
    // Upper half: cw x hh; left half of the lower half: hw x hh.
    StretchBlt(dc, x0, y0, sx * cw, sy * hh, corner, 0, 0, cw, hh, rop);
    StretchBlt(dc, x0, y0 + sy * hh, sx * hw, sy * hh, corner, 0, hh, hw, hh, rop);
}

void DrawQuadrants(HDC dc, HBITMAP corner, int width, int height, DWORD rop, bool rtl) {
    int cw = 0, ch = 0;
    if (!BitmapSize(corner, &cw, &ch) || cw <= 0 || ch <= 0) return;
    SelectedBitmap source(dc, corner);
    if (!source.dc) return;
    // In a right-to-left context the logical columns run from the right, so
    // the left and right corners swap their mirroring and the picture reads
    // the same on screen.
    const int left = rtl ? width - 1 : 0, right = rtl ? 0 : width - 1;
    const int leftSign = rtl ? -1 : 1;
    // A sign of -1 makes StretchBlt run backwards from the outer column or row: in a rectangle 100
    // wide, a 16-pixel corner on the right fills columns 99 down to 84.
    DrawCornerShape(dc, source.dc, cw, ch, left, 0, leftSign, 1, rop);
    DrawCornerShape(dc, source.dc, cw, ch, right, 0, -leftSign, 1, rop);
    DrawCornerShape(dc, source.dc, cw, ch, left, height - 1, leftSign, -1, rop);
    DrawCornerShape(dc, source.dc, cw, ch, right, height - 1, -leftSign, -1, rop);
}

int ClientWidth() {
    RECT r{};
    if (!gMainWindow || !GetClientRect(gMainWindow, &r)) return 0;
    return r.right - r.left;
}

// Pattern size of a brush: one of the three texture brushes, else 8 x 8.
void PatternSizeOf(HBRUSH brush, int* pw, int* ph) {
    *pw = 8;
    *ph = 8;
    // The order has to match gTextureSizes, which is read with the same index.
    const HBRUSH textures[3] = {gTableBrush, gBorderBrush, gBarBrush};
    for (int i = 0; i < 3; ++i)
        if (brush && brush == textures[i] && gTextureSizes[i].cx > 0 && gTextureSizes[i].cy > 0) {
            *pw = gTextureSizes[i].cx;
            *ph = gTextureSizes[i].cy;
            return;
        }
}

// The % operator keeps the sign of a negative value: -3 % 8 is -3, and adding 8 before the second
// % gives 5. The divisor has to be positive.
int PositiveMod(int v, int m) { return ((v % m) + m) % m; }

// Right-to-left reading reverses what a setting means: a setting that is off yields 1 there, and
// one that is on yields 0.
int Xor(bool setting) { return (setting ? 1 : 0) ^ (gRightToLeft ? 1 : 0); }

}  // namespace

void BlitBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height, DWORD rop) {
    BlitBitmapPart(dc, bitmap, x, y, width, height, 0, 0, rop);
}

void BlitBitmapPart(HDC dc, HBITMAP bitmap, int x, int y, int width, int height, int srcX, int srcY, DWORD rop) {
    if (!dc || !bitmap) return;
    SelectedBitmap source(dc, bitmap);
    if (source.dc) BitBlt(dc, x, y, width, height, source.dc, srcX, srcY, rop);
}

void StretchBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                   int srcHeight, DWORD rop) {
    if (!dc || !bitmap) return;
    SelectedBitmap source(dc, bitmap);
    if (!source.dc) return;
    // COLORONCOLOR drops or repeats whole pixels instead of combining them, so masks stay pure
    // black and white. The old mode is restored because the context belongs to the caller.
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, width, height, source.dc, srcX, srcY, srcWidth, srcHeight, rop);
    SetStretchBltMode(dc, oldMode);
}

// Takes over the bitmap passed in: the caller has to store the result in place of its old handle,
// which is deleted after a resize. The bitmap must not be selected into a context during the call.
HBITMAP ResizeBitmap(HBITMAP bitmap, int width, int height) {
    int w = 0, h = 0;
    if (!BitmapSize(bitmap, &w, &h)) return bitmap;
    if (w == width && h == height) return bitmap;
    if (width <= 0 || height <= 0) return bitmap;
    HDC screen = GetDC(gMainWindow);
    HBITMAP resized = CreateCompatibleBitmap(screen, width, height);
    if (resized) {
        SelectedBitmap target(screen, resized);
        StretchBitmap(target.dc, bitmap, 0, 0, width, height, 0, 0, w, h, SRCCOPY);
    }
    ReleaseDC(gMainWindow, screen);
    if (!resized) return bitmap;   // keep the picture at its old size rather than lose it
    DeleteObject(bitmap);
    return resized;
}

// In normal order, a black mask pixel clears the target so that the image's colour c comes through
// (d AND 0, OR c), while a white one with a black image pixel keeps d. The two steps cannot be
// swapped.
void BlitMasked(HDC dc, HBITMAP image, HBITMAP mask, int x, int y, int width, int height, bool inverted) {
    BlitBitmap(dc, mask, x, y, width, height, inverted ? SRCPAINT : SRCAND);
    BlitBitmap(dc, image, x, y, width, height, inverted ? SRCAND : SRCPAINT);
}

void DrawMirroredQuadrants(HDC dc, HBITMAP corner, int width, int height, DWORD rop) {
    DrawQuadrants(dc, corner, width, height, rop, false);
}

void DrawMirroredQuadrantsRtl(HDC dc, HBITMAP corner, int width, int height, DWORD rop) {
    DrawQuadrants(dc, corner, width, height, rop, true);
}

void RotateDcArea180(HDC dc, int width, int height) {
    if (!dc || width <= 0 || height <= 0) return;
    // Source and target overlap, so the turn reads from a copy. The copy takes the format of the
    // bitmap selected into dc, which therefore has to be selected before the call.
    HBITMAP copy = CreateCompatibleBitmap(dc, width, height);
    if (!copy) return;
    {
        // This scope ends before DeleteObject, so that the copy is no longer selected when it is
        // deleted.
        SelectedBitmap work(dc, copy);
        BitBlt(work.dc, 0, 0, width, height, dc, 0, 0, SRCCOPY);
        int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, width - 1, height - 1, -width, -height, work.dc, 0, 0, width, height, SRCCOPY);
        SetStretchBltMode(dc, oldMode);
    }
    DeleteObject(copy);
}

// The fields are cleared first, so a failed load leaves a picture that DrawPaletteDib skips. A
// palette from an earlier load is not deleted here: call FreePaletteDib before loading again.
bool LoadPaletteDib(PaletteDib* picture) {
    if (!picture) return false;
    picture->colourCount = 0;
    picture->palette = nullptr;
    picture->header = nullptr;
    picture->resourceBytes = 0;
    const void* data = nullptr;
    DWORD size = 0;
    if (!FindProgramResource(gInstance, RT_BITMAP, picture->name, &data, &size) || size < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER h;
    std::memcpy(&h, data, sizeof h);
    std::uint32_t count = h.biClrUsed;
    // A count of 0 in the header means the full table for the depth: 16 colours for 4 bits, 256
    // for 8. Deeper pictures get no table.
    if (count == 0) count = h.biBitCount == 1 ? 2 : h.biBitCount == 4 ? 16 : h.biBitCount == 8 ? 256 : 0;
    // A colour table that runs past the resource is not trusted.
    if (count > 256 || sizeof(BITMAPINFOHEADER) + 4ull * count > size) return false;
    // Points into the resource itself, not to a copy, so it is not freed with the palette.
    picture->header = static_cast<const BITMAPINFOHEADER*>(data);
    picture->resourceBytes = size;
    picture->colourCount = static_cast<std::uint16_t>(count);
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (count ? count : 1));
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(count);
    const BYTE* table = static_cast<const BYTE*>(data) + sizeof(BITMAPINFOHEADER);
    // The bitmap's table stores blue, green, red and a spare byte, while a palette entry starts
    // with red; hence the copy field by field.
    for (std::uint32_t i = 0; i < count; ++i) {
        logical->palPalEntry[i].peBlue = table[4 * i];
        logical->palPalEntry[i].peGreen = table[4 * i + 1];
        logical->palPalEntry[i].peRed = table[4 * i + 2];
        logical->palPalEntry[i].peFlags = 0;
    }
    picture->palette = CreatePalette(logical);
    return true;
}

void FreePaletteDib(PaletteDib* picture) {
    if (!picture) return;
    if (picture->palette) DeleteObject(picture->palette);
    picture->palette = nullptr;
}

// The palette has to be selected and realised before the copy to affect its colours, and is taken
// out again afterwards so that FreePaletteDib can delete it.
void DrawPaletteDib(HDC dc, PaletteDib* picture, int x, int y, bool framed) {
    if (!dc || !picture || !picture->header) return;
    HBITMAP bitmap = CreateBitmapFromPackedDib(picture->header, picture->resourceBytes);
    if (!bitmap) return;
    int w = 0, h = 0;
    BitmapSize(bitmap, &w, &h);
    HPALETTE oldPalette = picture->palette ? SelectPalette(dc, picture->palette, FALSE) : nullptr;
    if (picture->palette) RealizePalette(dc);
    BlitBitmap(dc, bitmap, x, y, w, h, SRCCOPY);
    if (picture->palette) SelectPalette(dc, oldPalette, FALSE);
    DeleteObject(bitmap);
    if (framed) {
        // The frame lies just outside the picture: at x = 10 and 100 wide, it covers columns 9 and
        // 110.
        RECT frame{x - 1, y - 1, x + w + 1, y + h + 1};
        FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
}

void SetPatternBrushOrigin(HDC dc, HBRUSH brush, int x, int y, int width) {
    if (!dc) return;
    int pw = 8, ph = 8;
    PatternSizeOf(brush, &pw, &ph);
    if (gRightToLeft && width > 0) x = ClientWidth() - (x + width);
    // Pixel 0 of the area has to show texture column x mod pw. For x = 70 and a 64-pixel texture
    // that is column 6, so the origin is 64 - 6 = 58.
    SetBrushOrgEx(dc, pw - PositiveMod(x, pw), ph - PositiveMod(y, ph), nullptr);
}

void SetPatternBrushOriginAt(HDC dc, HBRUSH brush, int x, int y) { SetPatternBrushOrigin(dc, brush, x, y, 0); }

void NudgeCursor() {
    POINT p{};
    if (!GetCursorPos(&p)) return;
    SetCursorPos(p.x, p.y + 1);
    SetCursorPos(p.x, p.y);
}

void MoveCursorToClientPoint(int x, int y) {
    POINT p{x, y};
    if (gMainWindow) ClientToScreen(gMainWindow, &p);
    SetCursorPos(p.x, p.y);
}

// Both sides have to be under 51: 50 x 50 is small, 51 x 10 is not. BuildCardBackImage applies the
// same limit with its own test, so the two have to change together.
int IsSmallBackPicture(int width, int height) { return width < 51 && height < 51 ? 1 : 0; }

void DrawTurnMarker(HDC dc, int seat, HBRUSH brush) {
    if (!dc || seat < 0 || seat > 3) return;
    const int side = gTurnMarkers.side, x = gTurnMarkers.x[seat], y = gTurnMarkers.y[seat];
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // Without a brush the inside is left as painted. The old objects are put back below so that
    // the caller may delete its brush.
    HGDIOBJ oldBrush = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
    Rectangle(dc, x, y, x + side, y + side);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

int IsTabletMode() { return gTabletMode ? 1 : 0; }
// Outside tablet mode this is 1 whatever the setting says; the next predicate is the opposite case
// and can be 1 only in tablet mode.
int UseLabelStripBackground() { return !IsTabletMode() || gBarBackgroundOnTableEdge ? 1 : 0; }
int UseBarBackgroundOnMessageBar() { return IsTabletMode() && gBarBackgroundOnMessageBar ? 1 : 0; }
int IsSidePanelOnLeft() { return Xor(gScorePanelOnLeft); }
int IsCardOrderReversed() { return Xor(gSortCardsRightToLeft); }
int IsToolbarOrderMirrored() { return Xor(gToolbarsRightToLeft); }
int IsBiddingBoxMirrored() { return Xor(gBidBoxRightToLeft); }
int IsDialogButtonOrderMirrored() { return Xor(gDialogButtonsRightToLeft); }

void FrameInColour(HDC dc, RECT r, COLORREF colour, bool doubled)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &r, brush);
    if (doubled) {
        InflateRect(&r, -1, -1);
        FrameRect(dc, &r, brush);
    }
    DeleteObject(brush);
}

HDC GetMainWindowDc() { return gMainWindow ? GetDC(gMainWindow) : nullptr; }

void ReleaseMainWindowDc(HDC dc) { ReleaseDC(gMainWindow, dc); }

bool IsMainWindowShowing() { return gMainWindow != nullptr && IsWindowVisible(gMainWindow); }

HBRUSH OrStock(HBRUSH brush, int stockBrush) { return brush ? brush : static_cast<HBRUSH>(GetStockObject(stockBrush)); }
