// The fourth and fifth feature groups of the candidate cards: the features of
// each card itself (points, trump, belote, its place among the player's cards
// and among the cards still in play at each level), then what happens to the
// trick when each legal card is played, and which seats could still win it.
// [level] arrays: 0 = 70%, 1 = 90%, 2 = 100%.
#pragma once

#include <cstdint>

// The cards of the player's own sequence melds shown at the second trick.
extern std::uint8_t gOwnSequenceCardShown[4][10];

// ---- The seats that could still win the trick, per level ----
extern int gWinnerCount[3];
extern int gWinnerPlayers[3][4];
extern int gWinnerSuits[3][4];                // 25 where no seat was found
extern std::uint8_t gWinnerIsPlayer[3][4];
extern std::uint8_t gWinnerIsTeam[3][2];      // a seat of the team is among the possible winners
extern std::uint8_t gOnlyTeamCanWin[3][2];
extern std::uint8_t gOnlyTeamWinner[3][4];

void BuildCardBasics();
void BuildCardOutlooks();
