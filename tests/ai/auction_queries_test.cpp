// Searches over the recorded auction.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "ai/bidding/auction_queries.h"
#include "engine/deal_model.h"

namespace {

class AuctionQueriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::copy(std::begin(gBidRecords), std::end(gBidRecords), saved_);
        std::fill(std::begin(gBidRecords), std::end(gBidRecords), BidRecord{kNone, kNone, kNone});
        // South clubs, West passes, North hearts, East spades, South passes, West doubles.
        const BidRecord auction[] = {{kSouth, kBidClubs, 10}, {kWest, kBidPass, kNone}, {kNorth, kBidHearts, 11},
                                     {kEast, kBidSpades, 12}, {kSouth, kBidPass, kNone}, {kWest, kBidDouble, kNone}};
        std::copy(std::begin(auction), std::end(auction), gBidRecords);
    }
    void TearDown() override { std::copy(std::begin(saved_), std::end(saved_), gBidRecords); }
    BidRecord saved_[kBidRecordCount];
};

TEST_F(AuctionQueriesTest, TheLastSuitBidOfATeamLooksOnlyBeforeTheCount)
{
    struct Case {
        int bidCount, player, expected;
    } const cases[] = {
        {6, kSouth, 2}, {6, kNorth, 2},   // the partner's bid counts
        {2, kNorth, 0}, {6, kEast, 3},   {3, kWest, -1},   // East's spades come later
        {0, kSouth, -1}, {-5, kSouth, -1}, {kBidRecordCount + 10, kWest, 3},
        {6, 4, -1},   // no player
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindLastSuitBidOfTeam(c.bidCount, c.player), c.expected) << c.bidCount << " " << c.player;
}

}  // namespace
