#include "ai/bidding/auction_queries.h"

#include <algorithm>

#include "engine/deal_model.h"

int FindLastSuitBidOfTeam(int bidCount, int player)
{
    if (!IsValidPlayer(player)) return -1;
    for (int i = std::min(bidCount, kBidRecordCount) - 1; i >= 0; --i) {
        const BidRecord& r = gBidRecords[i];
        if (IsValidPlayer(r.player) && !AreOpponents(r.player, player) && IsSuitBid(r.code)) return i;
    }
    return -1;
}
