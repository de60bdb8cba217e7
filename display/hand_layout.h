// The hands in display order. The layout keeps its model side (which card
// stands where in each hand) even when nothing is painted.
#pragma once

#include <cstdint>

#include "display/bitmap_helpers.h"
#include "platform/platform.h"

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
// Where the displayed card answers the pointer, in client coordinates: its
// laid-out place at the seat's visible card size, grown towards where a
// selected card rises, so that the raised card still owns the place it left.
RECT HandCardHitRect(int seat, const HandCardView& v);
// The top-most of the seat's first count entries for which onCard(index)
// holds, -1 for none. The cards overlap: each entry lies over the one before
// it, or under it when the cards are drawn right to left.
template <class OnCard> int FindTopMostHandCard(int count, OnCard onCard)
{
    const bool reversed = IsCardOrderReversed() != 0;
    for (int i = 0; i < count; ++i) {
        const int k = reversed ? i : count - 1 - i;
        if (onCard(k)) return k;
    }
    return -1;
}
// The entry of the displayed card of the seat under the client point, -1 for
// none.
int FindDisplayedCardAt(int seat, int x, int y);
// The trick-square card under the client point, -1 for none (last drawn first).
int FindTrickCardAt(int x, int y);
