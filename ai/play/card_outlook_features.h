// The trick outlook of each card and who could still win the trick, per level
// ([level] arrays: 0 = 70%, 1 = 90%, 2 = 100%).
#pragma once

#include <cstdint>

extern std::uint8_t gWinnerIsTeam[3][2];   // a seat of the team is among the possible winners
