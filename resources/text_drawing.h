// Texts drawn into boxes and at points. In a right-to-left language the
// left and right alignments swap, and texts that are not right-to-left are
// drawn with left-to-right reading order kept.
#pragma once

#include "platform/platform.h"

// The shared font description (face "Arial") of the fitted-text helpers.
extern LOGFONTW gWorkLogFont;

// One line whose font height fills the box; angle 0, 900 or 2700.
void DrawTextToFitBox(HDC dc, const RECT* rect, const wchar_t* text, int margin, int angle);
void DrawTextToFitBoxStyled(HDC dc, const RECT* rect, const wchar_t* text, int margin, int angle, bool emphasis);
void DrawTextCentredAt(HDC dc, const wchar_t* text, int x, int y);
void DrawTextEndingAt(HDC dc, const wchar_t* text, int x, int y);
void DrawTextStartingAt(HDC dc, const wchar_t* text, int x, int y);
void DrawWrappedTextCentred(HDC dc, const wchar_t* text, const RECT* rect);
void DrawWrappedTextVCentred(HDC dc, const wchar_t* text, const RECT* rect);
void DrawTextLineEx(HDC dc, const wchar_t* text, const RECT* rect, UINT flags, bool rtlReading);
void DrawTextLine(HDC dc, const wchar_t* text, const RECT* rect, UINT flags);
// The extent of a line of text in the font (the device context's own font
// when font is null).
SIZE MeasureTextInFont(HDC dc, HFONT font, const wchar_t* text);
// Swaps the left and right alignment of DrawTextW flags in a right-to-left
// language (centred texts keep theirs).
UINT MirrorAlignmentFlags(UINT flags);
