// The computer's reading of each card played (what it says of the hand).
#pragma once

// Interprets the last card played in the common view and stores its meaning.
void InterpretLastPlayedCard();
