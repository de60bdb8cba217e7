/*
 * Loads the program's bitmap resources, swaps chosen colours in them pixel by pixel and draws them
 * on a device context. CreateMappedBitmapResource does the swapping. BuildTransparencyMask calls
 * it twice on one picture and combines the two results into a mask, and DrawMappedImage uses that
 * mask with a recoloured copy to leave light grey see-through. Nothing is cached: each draw loads
 * its bitmaps again and deletes them before it returns.
 */
#include "resources/card_bitmaps_drawing.h"

#include "shell/main_window.h"

#include <cstdint>
#include <vector>

namespace {

constexpr COLORREF kTransparentGrey = 0xC0C0C0;

// COLORREF (0x00BBGGRR) of a 32-bit DIB pixel (B, G, R, 0 in memory).
COLORREF PixelColour(const BYTE* p) { return RGB(p[2], p[1], p[0]); }

void SetPixelColour(BYTE* p, COLORREF c) {
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
}

bool SizeOf(HBITMAP bitmap, int* w, int* h) {
    BITMAP bm{};
    if (!bitmap || GetObjectW(bitmap, sizeof bm, &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0) return false;
    *w = bm.bmWidth;
    *h = bm.bmHeight;
    return true;
}

// Stretches the whole bitmap into the target box. COLORONCOLOR drops or repeats rows and columns
// instead of mixing them, so a stretched mask stays pure black and white and lines up with its
// picture.
void Blit(HDC dc, HBITMAP bitmap, int x, int y, int width, int height, DWORD rop) {
    int w = 0, h = 0;
    if (!SizeOf(bitmap, &w, &h)) return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    int mode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, width, height, memory, 0, 0, w, h, rop);
    SetStretchBltMode(dc, mode);
    SelectObject(memory, old);
    DeleteDC(memory);
}

}  // namespace

HBITMAP CreateMappedBitmapResource(LPCWSTR name, const COLORREF* from, const COLORREF* to, int count) {
    HBITMAP bitmap = LoadBitmapW(gInstance, name);
    int w = 0, h = 0;
    if (!SizeOf(bitmap, &w, &h)) return bitmap;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<BYTE> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    HDC screen = GetDC(nullptr);
    if (GetDIBits(screen, bitmap, 0, static_cast<UINT>(h), pixels.data(), &info, DIB_RGB_COLORS) == h) {
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            COLORREF c = PixelColour(&pixels[i]);
            // Compares with the colour read from the picture, not with one already replaced: given
            // the pairs black to red and grey to black, a grey pixel ends black, not red. For a
            // colour listed twice the first pair wins.
            for (int k = 0; k < count; ++k)
                if (c == (from[k] & 0xFFFFFF)) {
                    SetPixelColour(&pixels[i], to[k]);
                    break;
                }
        }
        SetDIBits(screen, bitmap, 0, static_cast<UINT>(h), pixels.data(), &info, DIB_RGB_COLORS);
    }
    ReleaseDC(nullptr, screen);
    return bitmap;
}

HBITMAP BuildTransparencyMask(LPCWSTR name) {
    const COLORREF grey[1] = {kTransparentGrey};
    const COLORREF white[1] = {0xFFFFFF}, black[1] = {0x000000};
    HBITMAP greyWhite = CreateMappedBitmapResource(name, grey, white, 1);
    HBITMAP greyBlack = CreateMappedBitmapResource(name, grey, black, 1);
    int w = 0, h = 0;
    if (!SizeOf(greyWhite, &w, &h) || !greyBlack) {
        if (greyWhite) DeleteObject(greyWhite);
        if (greyBlack) DeleteObject(greyBlack);
        return nullptr;
    }
    // Where the picture is grey the two differ (white xor black = white);
    // everywhere else they are equal and cancel to black.
    HDC target = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(target, greyWhite);
    Blit(target, greyBlack, 0, 0, w, h, SRCINVERT);
    SelectObject(target, old);
    DeleteDC(target);
    DeleteObject(greyBlack);
    return greyWhite;
}

void DrawMappedImage(HDC dc, int bitmapId, int x, int y, int width, int height, COLORREF colour) {
    if (!dc) return;
    LPCWSTR name = MAKEINTRESOURCEW(bitmapId);
    HBITMAP mask = BuildTransparencyMask(name);
    const COLORREF from[2] = {0x000000, kTransparentGrey};
    const COLORREF to[2] = {colour, 0x000000};
    HBITMAP image = CreateMappedBitmapResource(name, from, to, 2);
    if (mask && image) {
        // The mask goes first: AND keeps the target under grey pixels and blackens the rest, then
        // OR adds the image, which is black where the picture was grey. A black pixel becomes
        // target & 0 | colour = colour; a grey one target & white | 0 = target.
        Blit(dc, mask, x, y, width, height, SRCAND);
        Blit(dc, image, x, y, width, height, SRCPAINT);
    }
    if (mask) DeleteObject(mask);
    if (image) DeleteObject(image);
}

void DrawResourceBitmap(HDC dc, LPCWSTR name, int x, int y) {
    HBITMAP bitmap = LoadBitmapW(gInstance, name);
    int w = 0, h = 0;
    if (SizeOf(bitmap, &w, &h)) Blit(dc, bitmap, x, y, w, h, SRCCOPY);
    if (bitmap) DeleteObject(bitmap);
}
