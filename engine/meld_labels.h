// Each player's melds beside his hand during the first two tricks: the
// declared types (and their heights once compared) at the first trick, the
// revealed cards as small boxes at the second.
#pragma once

#include "platform/platform.h"

// Paints the four bid labels for the card play from the resolved melds.
void DrawMeldLabels(HDC dc);
// Fills the four bid-label rectangles with the table brush.
void EraseMeldLabels(HDC dc);
// The same on the main window at once, when the deal leaves its card play.
void EraseMeldLabelsNow();
