// Card faces and backs drawn at the layout's card size in the seat's
// orientation, and the card-size frame and back work bitmaps they use.
#pragma once

#include "platform/platform.h"

// 0 upright, 1 lying for East, 3 lying the other way for West.
int CardOrientationOfSeat(int seat);
void DrawCardFace(HDC dc, int seat, int suit, int slot, int x, int y, bool whole);
void DrawCardBack(HDC dc, int seat, int x, int y, bool whole);
// Draws the frame masks, frame images and back images at the card size.
void BuildCardWorkBitmaps();
// Draws a back picture as a w x h card back into target for orientation o:
// a small picture is tiled as a pattern, a larger one cropped (unless
// stretch, or when the card does not fit in it) or stretched; framed, with
// the corner pictures that suit its lightness.
void BuildCardBackImage(HDC mem, HBITMAP target, HBITMAP picture, int o, int w, int h, bool stretch, bool reversed);
int GetCornerIndexWidth(int slot, int base, int extra);
int GetCornerIndexHeight(int slot, int base, int extra);
// The card under the cursor that the card tooltip names; 25 for none.
extern int gHoverCardSuit, gHoverCardValue;
// The tooltip text of the hovered card, cut to dstChars (terminator included).
void GetCardTooltipText(wchar_t* dst, int dstChars);
