#include "dialogs/advantage_dealing.h"

std::uint8_t gAdvantageTestRunning = 0;
std::uint8_t gAdvantageDealingActive = 0;

// Until the biased dealing exists the pack is dealt as shuffled.
void DealWithAdvantage() {}
void OnAdvantageTestGameOver() {}
