#include "ai/play/endgame_features.h"

std::uint8_t gEndgameLocked[3];
std::uint8_t gOthersHoldOnlyTrumps[3];
std::uint8_t gTrumpEndgame[3];
std::uint8_t gPartnerTrumpsOnly[3];
std::uint8_t gSelfIsOnlyWinner[3];
std::uint8_t gSomeWinnerStuck[3];
std::uint8_t gSingleWinnerIsPartner[3];
std::uint8_t gSingleWinnerIsNext[3];
int gStuckWinnerCount;
int gStuckWinners[4];
std::uint8_t gWinnersHoldOneSuit;

std::uint8_t gPartnerCanRunAll;
