// Samples of card graphics for the card pages: a deck's example face, a
// back (from a deck or a ".bmp" picture), both fitted into the preview size
// and drawn as a card, or the box that says why nothing can be shown.
#pragma once

#include "platform/platform.h"

#include <string>

struct PreviewCardLimit {
    int width = 100, height = 140;
};
extern PreviewCardLimit gPreviewCardLimit;
extern bool gPreviewReversed;   // cards shown right to left: the other corner shows

// What the last previewed deck says of its faces.
struct PreviewDeckInfo {
    int cardMargin = 3;      // at least 3
    int pictureFrame = 0;    // at least 0
    int scaledMargin = 3;    // the card margin at the preview's size, at least 3
    int charNumber = 0;
    int colorNumber = 0;
    int nameMargin = 0;
    wchar_t exampleName[10] = {};
    int exampleSuit = 3, exampleRank = 3;   // the jack of spades unless the deck names another
    bool hasCaptions = false;
};
extern PreviewDeckInfo gPreviewDeckInfo;
// The author line of the last previewed deck file (up to 99 characters), empty when none.
extern std::wstring gPreviewAuthorLine;
// The size class of the badge's and the error box's text in a file chooser.
extern int gPreviewFileDialogFontClass;

// The example face of a deck (the program's own when builtIn), tinted for its
// suit in the colour context, with the deck's own corner characters in the
// letters of figureStyle, or null; readAuthor keeps the deck's author line.
HBITMAP LoadPreviewFace(const wchar_t* path, bool builtIn, bool readAuthor, const int* correction, int figureStyle,
                        int colourContext);
// Parses an example name "v_" + suit code + rank code (exact codes; the jack
// of spades otherwise).
void ParsePreviewExampleName(const wchar_t* name, int& suit, int& rank);
// A back of a deck, or the ".bmp" picture, or null.
HBITMAP LoadPreviewBack(const wchar_t* path, bool builtIn, int number, const int* correction);
// Into the control: true when a card was drawn, else the error box is.
// scaled: the sample of the graphics page, zoomed when the copy asks; inFileDialog:
// the badge's text in the file chooser's size class.
bool DrawFacePreview(HWND window, const wchar_t* path, bool builtIn, bool scaled, bool reversed, const int* correction,
                     int figureStyle, int colourContext, bool inFileDialog = false);
bool DrawBackPreview(HWND window, const wchar_t* path, bool builtIn, int number, bool hint, bool reversed, bool noCrop,
                     const int* correction);
// The box drawn in place of a card, with the text of gDeckError.
void DrawCardFileError(HDC dc, int width, int height, bool hint);
// The author line into a text control; the About button shows beside a line that is not empty.
void ShowAuthorLine(HWND dialog, int textId, int aboutButtonId, bool allowButton);
inline void ShowAuthorLineWithButton(HWND dialog, int textId, int aboutButtonId) {
    ShowAuthorLine(dialog, textId, aboutButtonId, true);
}
