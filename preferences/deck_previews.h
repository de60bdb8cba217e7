// Samples of card graphics for the card pages: a deck's example face, a
// back (from a deck or a ".bmp" picture), both fitted into the preview size
// and drawn as a card, or the box that says why nothing can be shown.
#pragma once

#include "platform/platform.h"

struct PreviewCardLimit {
    int width = 100, height = 140;
};
extern PreviewCardLimit gPreviewCardLimit;
extern bool gPreviewReversed;   // cards shown right to left: the other corner shows

// The example face of a deck (the program's own when builtIn), or null.
HBITMAP LoadPreviewFace(const wchar_t* path, bool builtIn, const int* correction, int colourContext);
// A back of a deck, or the ".bmp" picture, or null.
HBITMAP LoadPreviewBack(const wchar_t* path, bool builtIn, int number, const int* correction);
// Into the control: true when a card was drawn, else the error box is.
bool DrawFacePreview(HWND window, const wchar_t* path, bool builtIn, bool scaled, bool reversed, const int* correction,
                     int figureStyle, int colourContext);
bool DrawBackPreview(HWND window, const wchar_t* path, bool builtIn, int number, bool hint, bool reversed, bool noCrop,
                     const int* correction);
// The box drawn in place of a card, with the text of gDeckError.
void DrawCardFileError(HDC dc, int width, int height, bool hint);
