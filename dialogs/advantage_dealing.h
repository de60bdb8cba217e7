// The North-South advantage: the biased dealing and its test run.
#pragma once

#include <cstdint>

extern std::uint8_t gAdvantageTestRunning;    // the test plays automatic games
extern std::uint8_t gAdvantageDealingActive;  // an auction is being simulated by the biased dealing

void DealWithAdvantage();
void OnAdvantageTestGameOver();
