// The hands in display order. The layout keeps its model side (which card
// stands where in each hand) even when nothing is painted.
#pragma once

#include <cstdint>

struct HandCardView {
    std::int32_t slot;
    std::int32_t suit;
    std::uint8_t selected;
    std::uint8_t kept;     // marked: the selection to restore after an interruption
    std::uint8_t hint;
    std::int32_t x;        // inside the seat's hand bitmap
    std::int32_t y;
};

extern HandCardView gHandDisplay[4][8];

// One trick-square card remembered for the card tooltip.
struct CardHitRect {
    std::int32_t suit, slot, x, y;
};
extern CardHitRect gTrickCardHits[4];
extern int gTrickCardHitCount;
void AddTrickCardHitRect(int suit, int slot, int x, int y);
void ClearTrickCardHits();

extern const int kHandSuitOrders[6][4];

// Orders the cards of the player's hand and places them in the hand bitmap;
// without resetFlags the selection flags of the cards are kept.
void LayoutHandCards(int player, bool resetFlags = true);
int HandCardCount(int player);
// The entry of the displayed card of the seat under the client point, -1 for
// none: the covered part of each card plus the raise of a selected card,
// searched from the top card down.
int FindDisplayedCardAt(int seat, int x, int y);
// The trick-square card under the client point, -1 for none (last drawn first).
int FindTrickCardAt(int x, int y);
