// Card backs. The small ones are tiles: their outer ring gives the card's
// margin colour and the next ring its inner frame colour; the painters repeat
// what lies inside those two rings. The large ones are whole card backs.
#pragma once

#include "tools/deckgen/raster.h"

// Built-in back number n (1 ... 9) at its own size.
void DrawTileBack(Canvas& canvas, int number);
int TileBackWidth(int number);
int TileBackHeight(int number);
// A whole back for the deck files, design 1 ... 4, at the canvas size.
void DrawFullBack(Canvas& canvas, int design);
constexpr int kFullBackDesigns = 4;
