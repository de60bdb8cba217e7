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
// The buttons answer while the user declares for the player at the first trick.
int AreMeldButtonsActive();
// Keys 0-4, only while the buttons are active.
void OnMeldKey(int key);
