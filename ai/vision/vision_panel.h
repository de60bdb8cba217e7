// The side panel in vision mode: for one view, one certainty level and one
// player, the cards of each suit the player is known to hold (bold) or known
// not to hold (struck through), and his number of cards in each suit. Nine
// toggles on the panel choose what is shown.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Toggles by group: 0-1 the view (the player to move, everyone), 2-4 the
// level (100, 90, 70 %), 5-8 the player (South, East, North, West). 1 marks
// the selected toggle of each group; the choice lasts for the program's run.
constexpr int kVisionToggleCount = 9;
extern std::uint8_t gVisionPanelToggles[kVisionToggleCount];
// The selection read from the toggles before each painting.
extern int gVisionPanelView, gVisionPanelLevel, gVisionPanelPlayer;

// The toggles' rectangles by table size class, in panel pixels, in toggle order.
extern const RECT kVisionToggleRects[5][kVisionToggleCount];

// The toggle's rectangle on the window at the current size class: shifted by
// the panel's place, and, in a right-to-left language, with the player
// toggles of partners exchanged.
RECT GetVisionToggleRect(int toggle);

void DrawVisionPanel(HDC dc);
void RedrawVisionPanel();
// A left click in the side panel: 0 when it is on no toggle, else 1; a toggle
// not yet selected becomes its group's selection and the panel is redrawn.
int ClickVisionPanel(POINT point);
// The point lies in the side panel, above the bottom of the score panel.
int IsPointInVisionPanel(POINT point);
