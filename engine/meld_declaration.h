// Locating the melds a player declares with his first card: the pressed
// meld buttons name the types, the hand decides which melds they are.
#pragma once

#include <cstdint>

// Rewrites the three records of the first-trick position for the player from
// the pressed states of the seven buttons (indexed by meld type). Returns 1
// when the recorded types changed.
int CollectMeldsOfPosition(int position, int player, const std::uint8_t pressed[7]);
