// The four suit symbols as cairo paths, and the colours of the deck.
#pragma once

#include "tools/deckgen/raster.h"

enum SuitIndex { kClubs = 0, kDiamonds = 1, kHearts = 2, kSpades = 3 };

// Adds the symbol's path, centred on (cx, cy), `size` pixels high (the
// symbols are about as wide as high). Upside down when `flipped`.
void AddSuitPath(cairo_t* cr, int suit, double cx, double cy, double size, bool flipped = false);
// Fills the symbol in its suit colour.
void FillSuit(cairo_t* cr, int suit, double cx, double cy, double size, bool flipped = false);

Rgb SuitColour(int suit);
bool IsRedSuit(int suit);

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{200, 16, 32};
constexpr Rgb kInk{20, 20, 28};
