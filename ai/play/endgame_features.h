// Trump and endgame facts: hands of trumps only, the seats that can take all
// the remaining tricks, locked endgames ([level] arrays: 0 = 70%, 1 = 90%,
// 2 = 100%).
#pragma once

#include <cstdint>

extern std::uint8_t gEndgameLocked[3];
extern std::uint8_t gOthersHoldOnlyTrumps[3];
extern std::uint8_t gTrumpEndgame[3];
extern std::uint8_t gPartnerTrumpsOnly[3];
extern std::uint8_t gSelfIsOnlyWinner[3];
extern std::uint8_t gSomeWinnerStuck[3];
extern std::uint8_t gSingleWinnerIsPartner[3];
extern std::uint8_t gSingleWinnerIsNext[3];
// Seats other than the player that can take all the remaining tricks.
extern int gStuckWinnerCount;
extern int gStuckWinners[4];
extern std::uint8_t gWinnersHoldOneSuit;
extern int gWinnerSuitCount;
extern int gWinnerSuitList[4];
extern std::uint8_t gNextNoOtherLivePlain[3][4];

extern std::uint8_t gPartnerCanRunAll;

// Whether the opponents of seat w, who may win the trick, can ruff his winner
// at the level (at 90% for the player when the next player may hold the led
// suit there).
int OpponentsCanRuffWinner(int level, int w);

void BuildEndgameFeatures();
// In every suit the seat may hold, at most one card is not a sure top card,
// and that one only in the led suit of a trick he has still to play to.
std::uint8_t HoldsOnlyWinners(int level, int seat);
