// The trick outlook of each card and who could still win the trick, per level
// ([level] arrays: 0 = 70%, 1 = 90%, 2 = 100%).
#pragma once

#include <cstdint>

extern std::uint8_t gWinnerIsTeam[3][2];   // a seat of the team is among the possible winners
// Per level: the suit each possible winner would win with, in the order the
// winners were found (25 none), and whether a seat is a possible winner while
// only its team can win.
extern int gWinnerSuits[3][4];
extern std::uint8_t gOnlyTeamWinner[3][4];
