/*
 * Storage for per-level winner arrays, zeroed at start, gWinnerSuits included.
 */
#include "ai/play/card_outlook_features.h"

std::uint8_t gWinnerIsTeam[3][2];
int gWinnerSuits[3][4];
std::uint8_t gOnlyTeamWinner[3][4];
