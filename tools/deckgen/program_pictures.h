// The program's own small pictures: rounded-corner quarters, award and
// big-button pictures with their masks, suit symbols, and the picture of the
// right-to-left drawing check.
#pragma once

#include "tools/deckgen/raster.h"

// Top-left quarter of a rounded card corner, kCornerSize square.
// 'v': mask (black on the card, white outside); 'p': white card with its black
// outline, black outside; 'g': the same in light grey; 'b': white card without
// outline, black outside.
constexpr int kCornerSize = 8;
void DrawCornerQuarter(Canvas& canvas, char kind);

enum class Award { kMedal, kMedalReplay, kCup, kCupReplay, kNewGame, kCompare, kQuickFinish };
constexpr int kAwardWidth = 32, kAwardHeight = 40;
constexpr int kButtonPictureSize = 32;
// Draws the picture with transparency; the writer turns coverage into the
// mask and paints the uncovered pixels black.
void DrawAwardPicture(Canvas& canvas, Award which);

// Suit symbol at one of the five sizes (0 ... 4), drawn with transparency.
int SuitSymbolWidth(int size);
int SuitSymbolHeight(int size);
void DrawSuitSymbol(Canvas& canvas, int suit);

// 2 x 2: the left column pure green, the right column pure red.
void DrawRtlTestPicture(Canvas& canvas);

// Copies the picture onto black wherever it is less than half covered, and
// makes the covered pixels opaque, for pictures drawn with a mask.
void FlattenOnBlack(Canvas& canvas);

// The pictures of the tip of the day, kTipPictureWidth x kTipPictureHeight:
// 0 a lit bulb, 1 a card with a question mark.
constexpr int kTipPictureWidth = 51, kTipPictureHeight = 71;
void DrawTipPicture(Canvas& canvas, int which);

// The pictures of the help notice, kHelpNoticePictureWidth x
// kHelpNoticePictureHeight: 0 a browser's address field being clicked, 1 the
// address pasted into it and the Enter key.
constexpr int kHelpNoticePictureWidth = 301, kHelpNoticePictureHeight = 31;
void DrawHelpNoticePicture(Canvas& canvas, int which);

// The picture of the About box, one per dialog size class (85 x 108 up to
// 200 x 255): three cards fanned out on the felt and the program's name.
constexpr int kAboutPictureCount = 5;
constexpr int kAboutPictureWidths[kAboutPictureCount] = {85, 106, 138, 149, 200};
constexpr int kAboutPictureHeights[kAboutPictureCount] = {108, 135, 175, 189, 255};
void DrawAboutPicture(Canvas& canvas);
