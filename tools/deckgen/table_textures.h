// Tileable background pictures for the table, its border and the bars: a
// green felt, an ochre cloth and a brown marble, drawn from seeded noise so
// that every build gives the same pictures.
#pragma once

#include "tools/deckgen/raster.h"

enum class TableTexture { kGreenFelt, kOchre, kBrownMarble };
constexpr int kTableTextureSize = 128;
void DrawTableTexture(Canvas& canvas, TableTexture which);
