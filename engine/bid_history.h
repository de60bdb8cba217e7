// The auction so far as bubbles along the edge of the trick area in front of
// each player; a player's successive bids advance along his edge in the
// direction of play, the superseded ones greyed under the newer ones.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct BidHistoryEntry {
    std::int32_t player, code, value;
    std::int32_t bidIndex;
    std::int32_t row;         // the slot along the player's edge
    std::uint8_t grey;        // superseded
    std::uint8_t front;       // whole: no newer bubble covers part of it
    std::int32_t x, y, width, height;   // within the trick area
};

constexpr int kBidHistoryCapacity = 64;
extern BidHistoryEntry gBidHistory[kBidHistoryCapacity];
extern int gBidHistoryCount;
extern int gBidHistoryRows;
extern int gBidHistoryOverlap;
extern int gLatestRowOfPlayer[4];

void LayoutBidHistory();
void BuildBidHistory();
void DrawBidHistory(HDC dc);
int GetBidHistoryEntryBidIndex(int entry);
int GetBidHistoryTooltipId(int bidIndex);
// The inside of a bubble (the badge's rectangle less its padding); vertical
// for East's and West's. Coinchée shows the suit and the value of a bid.
void DrawCoincheeBidBubble(HDC dc, const BidHistoryEntry& entry, const RECT& rect, bool vertical);
void DrawBidBubble(HDC dc, const BidHistoryEntry& entry, const RECT& rect, bool vertical);
// A coinchée suit bid that would win a game played to points, when the user
// asked for such bids to be marked.
bool IsGameWinningBidMarked(int entry);
