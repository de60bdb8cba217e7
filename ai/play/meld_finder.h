// The melds a computer player can announce at the first trick: up to three,
// best first, from the true deal or from the bidding hypothesis of the vision.
#pragma once

#include <cstdint>

struct FoundMeld {
    int type;  // MeldType; 1, 3 and 6 mark the first of two melds of one type; 25 empty
    int top;   // order index of the highest card
    int suit;  // suit of a sequence (0 for a carré)
};

extern FoundMeld gFoundMelds[3];
extern int gFoundMeldCount;
extern int gFoundMeldTypes[3];

// Fills gFoundMelds, gFoundMeldCount and gFoundMeldTypes for gCurrentPlayer
// under the trump. With useBiddingHolders the cards are those the vision
// gives him at 90% (bid evaluation), else those of the true deal.
void FindMelds(std::uint8_t useBiddingHolders, int trump);
