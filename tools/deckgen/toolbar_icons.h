// The pictures of the toolbar and tablet-bar commands 1000-1060, drawn at the
// four button sizes on the light grey that the toolbars make transparent.
// Commands whose picture the tablet bar tints are drawn in black only.
#pragma once

#include "tools/deckgen/raster.h"

constexpr int kToolbarIconCount = 61;          // commands 1000 ... 1060
constexpr Rgb kToolbarTransparent{192, 192, 192};
int ToolbarIconWidth(int sizeIndex);            // 16, 32, 38, 48
int ToolbarIconHeight(int sizeIndex);           // 16, 32, 37, 45
void DrawToolbarIcon(Canvas& canvas, int command);
