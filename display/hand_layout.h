// The hands in display order. The layout keeps its model side (which card
// stands where in each hand) even when nothing is painted.
#pragma once

#include <cstdint>

struct HandCardView {
    std::int32_t slot;
    std::int32_t suit;
    std::uint8_t selected;
    std::uint8_t kept;
    std::uint8_t hint;
    std::int32_t x;
    std::int32_t y;
};

extern HandCardView gHandDisplay[4][8];

// Orders the cards of the player's hand (suit by suit, strongest first).
void LayoutHandCards(int player);
