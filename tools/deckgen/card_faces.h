// The faces of the deck: pips, corner indices and the court cards' frames.
#pragma once

#include "tools/deckgen/raster.h"

// Ranks in the program's order: Seven, Eight, Nine, Jack, Queen, King, Ten, Ace.
enum RankIndex { kSeven = 0, kEight, kNine, kJack, kQueen, kKing, kTen, kAce };

const char* RankLetter(int rank);   // "7", "8", "9", "V", "D", "R", "10", "A"
bool IsCourtRank(int rank);

// The whole face at the canvas size (73 x 99 or a larger deck of the same shape).
void DrawCardFace(Canvas& canvas, int suit, int rank);
// The corner pictures the program itself places on decorated faces.
void DrawCornerRankPicture(Canvas& canvas, int suit, int rank);
void DrawCornerSuitPicture(Canvas& canvas, int suit);
