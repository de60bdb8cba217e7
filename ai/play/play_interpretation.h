// The computer's reading of each card played (what it says of the hand).
#pragma once

#include "ai/play/play_meanings.h"

// The annotation of each play step: 12 small codes per step, 25 for none.
constexpr int kPlayMeaningFields = kPlayMeaningFieldCount;

// Interprets the last card played in the common view and stores its meaning.
void InterpretLastPlayedCard();
// The certainty level a card step is read at: 90% for a card that does not
// lead a trick of the first six, else 70%.
int GetInterpretationLevel(int step);
// A defender's discard that the anti-squeeze reading looks at, for the step of
// gPlayStepContext with its record m.
int IsAntiSqueezeSignalDiscard(const PlayStepMeaning& m);
