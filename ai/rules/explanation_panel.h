// The side panel in explanation mode: the score panel's contract column and,
// beside it, the reasons of the last card or bid decision in a framed box.
#pragma once

#include "platform/platform.h"

// The framed text box at a table size class, in pixels of the panel, before
// the shift of a panel standing on the left of the table.
RECT GetExplanationBoxRect(int sizeClass);

// Paints the panel at its place on the table into dc. The paragraph is
// composed anew in the card play, and in the auction until its end is
// reached; otherwise the box stays empty.
void DrawExplanationPanel(HDC dc);
