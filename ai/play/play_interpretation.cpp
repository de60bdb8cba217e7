#include "ai/play/play_interpretation.h"

// The reading of played cards comes with the deduction rules.
void InterpretLastPlayedCard() {}
