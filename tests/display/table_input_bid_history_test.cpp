// The bubbles of the auction along the edges of the trick area.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/bid_history.h"
#include "engine/scoring.h"
#include "table_scene_support.h"

namespace {

class BidHistoryTest : public ::testing::Test {
protected:
    void Open(int variant, int bids)
    {
        window_ = table_scene::OpenTable(1024, 768);
        table_scene::SetMoment(table_scene::kBidding, variant);
        for (int i = 0; i < bids; ++i) gBidRecords[i] = {i % 4, i % 3 == 0 ? kBidClubs + i % 4 : kBidPass, kNone};
        if (variant == kCoinchee)
            for (int i = 0; i < bids; ++i)
                if (IsSuitBid(gBidRecords[i].code)) gBidRecords[i].value = kBidValueFirst + i % 12;
        gBidPosition = gBidsRecorded = bids;
        RelayoutMainWindow();
        LayoutBidHistory();
        BuildBidHistory();
    }
    void TearDown() override { table_scene::CloseTable(window_); }
    const BidHistoryEntry* Find(int bidIndex) const
    {
        for (int k = 0; k < gBidHistoryCount; ++k)
            if (gBidHistory[k].bidIndex == bidIndex) return &gBidHistory[k];
        return nullptr;
    }
    table_scene::Window window_;
};

TEST_F(BidHistoryTest, NothingBeforeTheFirstBid)
{
    Open(kClassique, 0);
    EXPECT_EQ(gBidHistoryCount, 0);
}

TEST_F(BidHistoryTest, TwoRoundsSideBySideAlongEachEdge)
{
    gCounterClockwise = true;
    Open(kClassique, 8);
    EXPECT_EQ(gBidHistoryRows, 2);
    ASSERT_EQ(gBidHistoryCount, 8);
    const int side = gTrickInnerArea.side;
    for (int player = 0; player < 4; ++player) {
        const BidHistoryEntry* first = Find(player);
        const BidHistoryEntry* second = Find(player + 4);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->row, 0);
        EXPECT_EQ(second->row, 1);
        EXPECT_FALSE(second->grey);
        if (player == kSouth || player == kNorth) EXPECT_EQ(first->y, second->y);
        else EXPECT_EQ(first->x, second->x);
        EXPECT_GE(first->x, 0);
        EXPECT_LE(first->x + first->width, side);
    }
    EXPECT_LT(Find(0)->x, Find(4)->x);   // South goes left to right
    EXPECT_GT(Find(2)->x, Find(6)->x);   // North right to left
    EXPECT_GT(Find(0)->y, Find(2)->y);   // South at the bottom, North at the top
}

TEST_F(BidHistoryTest, ClockwisePlayReversesTheEdges)
{
    gCounterClockwise = false;
    Open(kClassique, 8);
    EXPECT_GT(Find(0)->x, Find(4)->x);
    EXPECT_LT(Find(2)->x, Find(6)->x);
    gCounterClockwise = true;
}

TEST_F(BidHistoryTest, CoincheeOlderRoundsGreyUnderNewerOnes)
{
    Open(kCoinchee, 40);
    ASSERT_GE(gBidHistoryRows, 1);
    const int last = 39;
    for (int k = 0; k < gBidHistoryCount; ++k) {
        const BidHistoryEntry& e = gBidHistory[k];
        EXPECT_EQ(e.row, (e.bidIndex / 4) % gBidHistoryRows);
        if (e.bidIndex + 4 > last) EXPECT_TRUE(e.front && !e.grey);
    }
    // More rounds than slots: some older bubbles lie greyed under newer ones.
    int grey = 0;
    for (int k = 0; k < gBidHistoryCount; ++k) grey += gBidHistory[k].grey;
    EXPECT_GT(grey, 0);
    EXPECT_EQ(GetBidHistoryTooltipId(gBidHistory[0].bidIndex), 6200);
    table_scene::PaintDirect(window_.hwnd);
}

// The colour at a client point of the window.
COLORREF PixelAt(HWND hwnd, int x, int y)
{
    HDC dc = GetDC(hwnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
}

TEST_F(BidHistoryTest, PaintedBubblesAndTheTurnedCardBeforeAnyBid)
{
    Open(kClassique, 0);
    gShowBidsOnTable = true;
    table_scene::PaintDirect(window_.hwnd);
    // No bubble yet, but the turned card lies at the dealer's place.
    const SeatPoints& turned = gTrickCardPositions[gCounterClockwise ? 1 : 2];
    const int cx = gTrickInnerArea.x + turned.x[gDealer] + gCardSize.width / 2;
    const int cy = gTrickInnerArea.y + turned.y[gDealer] + gCardSize.height / 2;
    EXPECT_NE(PixelAt(window_.hwnd, cx, cy), gTableColour);
    Open(kClassique, 8);
    gShowBidsOnTable = true;
    table_scene::PaintDirect(window_.hwnd);
    // A bubble's inside is the badge's white face.
    for (int k = 0; k < gBidHistoryCount; ++k) {
        const BidHistoryEntry& e = gBidHistory[k];
        const COLORREF c = PixelAt(window_.hwnd, gTrickInnerArea.x + e.x + 2, gTrickInnerArea.y + e.y + e.height / 2);
        EXPECT_EQ(c, RGB(255, 255, 255)) << "bid " << e.bidIndex;
    }
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    HeadlessWritePng(window_.hwnd, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/bid_history_classique.png");
    gShowBidsOnTable = false;
}

TEST_F(BidHistoryTest, GameWinningCoincheeBidsGetADoubleFrame)
{
    const int savedGameType = gRuleGameType.current;
    const bool savedFlag = gFlagGameWinningBids;
    const int savedBefore[2] = {gGameTotalsBefore[0], gGameTotalsBefore[1]};
    gRuleGameType.current = 0;
    // Bids 0 (South, 80) and 6 (North, 140) are North-South's, 3 (West, 110) East-West's.
    Open(kCoinchee, 8);
    ASSERT_TRUE(Find(0) && Find(3) && Find(6));
    gGameTotalsBefore[1] = 0;
    // North-South totals at which North's 140 wins the game and South's 80 does not.
    gGameTotalsBefore[0] = 0;
    while (!WouldBidWinGame(6) && gGameTotalsBefore[0] < 100000) ++gGameTotalsBefore[0];
    ASSERT_FALSE(WouldBidWinGame(0));
    ASSERT_FALSE(WouldBidWinGame(3));
    LOGBRUSH won{};
    GetObjectW(gGameWonBrush, sizeof won, &won);
    for (bool setting : {true, false}) {
        gFlagGameWinningBids = setting;
        table_scene::PaintDirect(window_.hwnd);
        for (int k = 0; k < gBidHistoryCount; ++k) {
            const BidHistoryEntry& e = gBidHistory[k];
            const bool marked = setting && e.bidIndex == 6;
            EXPECT_EQ(IsGameWinningBidMarked(k), marked) << "bid " << e.bidIndex;
            // Both lines of the frame, on the middle of the left edge (of
            // the bubbles whose left edge no newer bubble covers).
            if (e.bidIndex != 0 && e.bidIndex != 3 && e.bidIndex != 6) continue;
            const int x = gTrickInnerArea.x + e.x, y = gTrickInnerArea.y + e.y + e.height / 2;
            EXPECT_EQ(PixelAt(window_.hwnd, x, y) == won.lbColor, marked) << "bid " << e.bidIndex;
            EXPECT_EQ(PixelAt(window_.hwnd, x + 1, y) == won.lbColor, marked) << "bid " << e.bidIndex;
        }
    }
    // Outside coinchée no bid is marked.
    gFlagGameWinningBids = true;
    gRuleBeloteType.current = kClassique;
    for (int k = 0; k < gBidHistoryCount; ++k) EXPECT_FALSE(IsGameWinningBidMarked(k));
    gRuleGameType.current = savedGameType;
    gFlagGameWinningBids = savedFlag;
    gGameTotalsBefore[0] = savedBefore[0], gGameTotalsBefore[1] = savedBefore[1];
}

}  // namespace
