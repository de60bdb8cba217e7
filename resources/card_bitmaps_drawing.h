// Program pictures drawn with colours replaced: the toolbar images with the
// system's button colour in place of silver, and the tablet pictures with a
// transparent light grey and black turned into a chosen colour.
#pragma once

#include "platform/platform.h"

// The program's bitmap resource with every pixel of colour from[i] replaced
// by to[i] (exact matches); null when the resource is missing.
HBITMAP CreateMappedBitmapResource(LPCWSTR name, const COLORREF* from, const COLORREF* to, int count);
// White exactly where the picture is light grey 0xC0C0C0, black elsewhere.
HBITMAP BuildTransparencyMask(LPCWSTR name);
// The resource drawn at (x, y) in width x height with light grey transparent
// and black drawn in colour.
void DrawMappedImage(HDC dc, int bitmapId, int x, int y, int width, int height, COLORREF colour);
// One of the program's bitmaps copied at its natural size.
void DrawResourceBitmap(HDC dc, LPCWSTR name, int x, int y);
