// The 32 card faces in four orientations, fitted to the card size and
// decorated with corner indices, and the card back, built from the deck in
// force. The corner pictures live only while the faces are built.
#pragma once

#include "platform/platform.h"

// Orientations: 0 upright; 1 lying, a quarter turn clockwise; 2 the same
// handles as 0; 3 lying the other way. Slots 8 and 9 share the handles of
// slots 2 and 3; only slots 0-7 of orientations 0, 1 and 3 own bitmaps.
extern HBITMAP gCardFaces[4][4][10];
extern SIZE gCardPictureSize;          // upright face after zoom; lying faces are height x width

// Corner pictures by orientation (0 upright, 1 lying, 2 upright turned by
// half, 3 lying turned by half); masks white where the picture is opaque.
extern HBITMAP gCornerSuitPictures[4][4];
extern HBITMAP gCornerRankPictures[4][4][8];
extern HBITMAP gCornerSuitMasks[4][4];
extern HBITMAP gCornerRankMasks[4][4][8];

// Corner geometry of the deck in force, measured on the jack of spades.
extern int gCornerIndexInset;          // CardMargin + PictureFrame; -1 until measured
extern SIZE gFaceNativeSize;
extern int gCornerMarkWidth;
extern int gCornerMarkHeight;

// The back upright and turned a quarter turn clockwise.
extern HBITMAP gCardBackBitmaps[2];
extern HBITMAP gCurrentCardBack[2];

int IsFaceCardSlot(int slot);          // jack, queen, king and the trump jack
int GetBitmapWidthScaled(HBITMAP bitmap, bool scaled, int percent);
int GetBitmapHeightScaled(HBITMAP bitmap, bool scaled, int percent);
void MeasureCardPictureSize(HMODULE module);

// Names of corner characters ("char_" + suit code + letter or rank code) and
// of their masks ("mchar_" + letter or rank code); capacities in characters.
void BuildCornerCharacterName(int suit, int rank, wchar_t* name, int nameChars, int charNumber, int colorNumber,
                              int figureStyle);
void GetCornerCharacterMaskName(int rank, wchar_t* name, int nameChars, int figureStyle);

// The box of a corner (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right).
RECT CornerBox(const RECT& rect, int corner, int width, int height);
// Copies the picture where its mask is white (opaque without a mask).
void DrawMaskedPicture(HDC dc, int x, int y, HBITMAP picture, HBITMAP mask, int width, int height);
// Two pictures in the box of width x height at a corner: stacked when the box
// is taller than wide, else side by side.
void PlaceCornerPicture(HDC dc, const RECT& rect, HBITMAP first, HBITMAP second, HBITMAP firstMask, HBITMAP secondMask,
                        int width, int height, int corner);

void BuildCardFaces(HMODULE module);
void FreeCardFaces();
// The back number found in the module (stepping down from the chosen one), 0 when none.
int FindBackNumber(HMODULE module);
void LoadCardBack(HMODULE module);
void FreeCardBack();
