// The computer's reading of each card played (what it says of the hand).
#pragma once

// The annotation of each play step: 12 small codes per step, 25 for none.
constexpr int kPlayMeaningFields = 12;
extern int gPlayMeanings[40][kPlayMeaningFields];

// Interprets the last card played in the common view and stores its meaning.
void InterpretLastPlayedCard();
