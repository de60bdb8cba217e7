// The seven meld buttons of the first trick (one per meld type, in button
// order): their pressed and proposed states. Drawing belongs to the display.
#pragma once

#include <cstdint>

struct MeldButton {
    std::int32_t type;       // equal to the index
    std::uint8_t pressed;
    std::uint8_t proposed;   // framed in review: the computer's own choice
    std::int32_t x, y, width, height;
};

extern MeldButton gMeldButtons[7];

// Pressing a double also presses its single; releasing a single also
// releases its double.
void SetMeldButton(int index, int pressed);
void ReleaseAllMeldButtons();
// type = index, nothing pressed or proposed.
void ResetMeldButtons();
// Keys 0 to 4: 0 releases all; 1-4 cycle Tierce, Cinquante, Cent, Carré.
void CycleMeldButtonsByKey(int key);
// The buttons answer while the user declares for the player at the first
// trick; clicks only while the automatic meld selections are not protected.
int AreMeldButtonsActive();
// Keys 0-4, only while the buttons are active.
void OnMeldKey(int key);

// Painting and pointer input of the meld box, which takes the bidding box's
// place at the first trick. The box origin is the bidding box's.
#include "platform/platform.h"

void LayoutMeldButtons(HDC dc);
// The buttons into the box's own bitmap (box coordinates), which the
// display composes with its frame and header.
void DrawMeldButtons(HDC dc);
// The buttons while the user declares; otherwise the empty area.
void DrawMeldBox(HDC dc);
void RedrawMeldBox();
// The button under the client point, -1 none.
int HitTestMeldButton(POINT point);
int IsClickInMeldBox(POINT point);
// 1 when the click pressed or released a button.
int OnMeldButtonClick(POINT point);
