// The bubbles of the auction along the edges of the trick area.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/bid_history.h"
#include "engine/scoring.h"
#include "display/side_panel_layout.h"
#include "display/table_tooltips.h"
#include "resources/text_lookup.h"
#include "table_scene_support.h"
#include "tooltip_tools.h"

namespace {

// Opens a table window in the bidding moment and lays the history out from made-up bid records.
// Tests that go through several variants call TearDown by hand before the next Open, since window_
// holds just one window.
class BidHistoryTest : public ::testing::Test {
protected:
    // Order matters: the records and the two counters come first, LayoutBidHistory then sets the
    // number of rows, and BuildBidHistory fills gBidHistory from both.
    void Open(int variant, int bids)
    {
        window_ = table_scene::OpenTable(1024, 768);
        table_scene::SetMoment(table_scene::kBidding, variant);
        // Seats take turns from South, and every third bid names a suit: with eight bids, 0, 3 and
        // 6 are suits and the rest passes. Bid 6 belongs to seat 2 and has code kBidClubs + 2.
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
    // Null when the bid has no entry, as happens when the list can't hold the whole auction. The
    // pointer leads into gBidHistory, which the next BuildBidHistory refills.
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
        // Rows are reused round after round. With four rows, for example, bid 39 of round 9 would
        // take row 1, over bid 23 of round 5.
        EXPECT_EQ(e.row, (e.bidIndex / 4) % gBidHistoryRows);
        if (e.bidIndex + 4 > last) {
            EXPECT_TRUE(e.front && !e.grey);
        }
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
    // These are client coordinates of the window, while entries are relative to the trick area, so
    // callers add the origin of gTrickInnerArea first.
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
    // The middle of the card: area origin, plus the dealer's offset, plus half the card. The check
    // shows that something covers the table colour there, not which card it is.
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
    // The search raises the North-South total point by point and stops at the first one where bid
    // 6 wins. Bid 0 is worth 60 less and so still falls short there. East-West stay at 0 to keep
    // bid 3 from winning. The limit ends the loop if no total is found.
    gGameTotalsBefore[1] = 0;
    // North-South totals at which North's 140 wins the game and South's 80 does not.
    gGameTotalsBefore[0] = 0;
    while (!WouldBidWinGame(6) && gGameTotalsBefore[0] < 100000) ++gGameTotalsBefore[0];
    ASSERT_FALSE(WouldBidWinGame(0));
    ASSERT_FALSE(WouldBidWinGame(3));
    LOGBRUSH won{};
    GetObjectW(gGameWonBrush, sizeof won, &won);
    for (bool setting : {true, false}) {
        // The setting takes effect at the next paint, so switching it needs no rebuild of the
        // history.
        gFlagGameWinningBids = setting;
        table_scene::PaintDirect(window_.hwnd);
        for (int k = 0; k < gBidHistoryCount; ++k) {
            const BidHistoryEntry& e = gBidHistory[k];
            const bool marked = setting && e.bidIndex == 6;
            // IsGameWinningBidMarked takes the position in gBidHistory, WouldBidWinGame the bid
            // index. The two must not be mixed, as they differ once older bids drop out of the
            // list.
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


// Every entry's placement with the table in one direction, by bid index.
std::vector<BidHistoryEntry> Entries()
{
    // A copy, so that one table's placements can still be compared after the next Open has
    // refilled gBidHistory.
    return std::vector<BidHistoryEntry>(gBidHistory, gBidHistory + gBidHistoryCount);
}

TEST_F(BidHistoryTest, ClassiqueSharesOneBadgeCoincheeHasOnePerOrientation)
{
    for (int variant : {kClassique, kCoinchee}) {
        Open(variant, 8);
        for (const BidHistoryEntry& e : Entries()) {
            // In coinchée seats 0 and 2, South and North, use kind 0, and East and West kind 1;
            // classique uses kind 0 throughout.
            const int kind = variant == kCoinchee ? e.player & 1 : 0;
            EXPECT_EQ(e.width, gBadgeSizes.widths[kind]) << variant << " bid " << e.bidIndex;
            EXPECT_EQ(e.height, gBadgeSizes.heights[kind]) << variant << " bid " << e.bidIndex;
        }
        TearDown();
    }
}

TEST_F(BidHistoryTest, AMirroredTableGivesEachBubbleItsPartnersHorizontalPlace)
{
    const BYTE saved = gRightToLeft;
    for (int variant : {kClassique, kCoinchee}) {
        gRightToLeft = 0;
        Open(variant, 8);
        const std::vector<BidHistoryEntry> plain = Entries();
        TearDown();
        gRightToLeft = 1;
        Open(variant, 8);
        const std::vector<BidHistoryEntry> mirrored = Entries();
        TearDown();
        ASSERT_EQ(plain.size(), mirrored.size());
        for (const BidHistoryEntry& e : mirrored) {
            // The partner bid in the same round two places away.
            const int partnerBid = e.bidIndex % 4 < 2 ? e.bidIndex + 2 : e.bidIndex - 2;
            // Partners are bids 0 and 2, 1 and 3, 4 and 6, 5 and 7: mirrored bid 5 takes its x
            // from plain bid 7 and keeps the y of plain bid 5. Indexing plain by bid relies on the
            // eight bids being listed in order from 0.
            EXPECT_EQ(e.x, plain[partnerBid].x) << variant << " bid " << e.bidIndex;
            EXPECT_EQ(e.y, plain[e.bidIndex].y) << variant << " bid " << e.bidIndex;
        }
    }
    gRightToLeft = saved;
}

// The slots a player's edge holds: two per player where the auction has at
// most two rounds, else as many as fit (at most five in moderne).
TEST_F(BidHistoryTest, SlotsPerPlayerFitTheTrickArea)
{
    struct Case {
        int variant;
        bool twoRounds;
        int fixedRows;   // 0 when they fill the area
        int maxRows;
    } const cases[] = {{kClassique, true, 2, 2}, {kTournoi, false, 2, 2}, {kModerne, true, 2, 2},
                       {kModerne, false, 0, 5}, {kCoinchee, false, 0, 1000}};
    const bool saved = gRuleTwoBiddingRoundsMax.current;
    for (const Case& c : cases) {
        gRuleTwoBiddingRoundsMax.current = c.twoRounds;
        // Four bids make one round, so entries 0 and 1 are South's and East's. The rows count
        // slots, not bids made: two come out where two are fixed.
        Open(c.variant, 4);
        const int rows = gBidHistoryRows;
        if (c.fixedRows) {
            EXPECT_EQ(rows, c.fixedRows) << c.variant;
        } else {
            // South's bubbles keep within three quarters of the bottom edge and
            // East's stay clear of South's and North's; one more slot would not.
            const int overlap = gBidHistoryOverlap, side = gTrickInnerArea.side;
            // Length of n badges in a line, where all but the last give up the overlap: three
            // badges of 40 with an overlap of 4 take 2 * 36 + 40 = 112.
            auto span = [&](int n, int size) { return (n - 1) * (size - overlap) + size; };
            const int southWidth = gBidHistory[0].width, southHeight = gBidHistory[0].height;
            const int eastHeight = gBidHistory[1].height;
            // With a side of 400, a badge height of 40 and a margin of 2, the bottom allows 300
            // and the right edge 400 - 8 - 80 = 312.
            const int alongBottom = side * 3 / 4, alongRight = side - 4 * gBadgeMargin - 2 * southHeight;
            EXPECT_GE(rows, 1) << c.variant;
            EXPECT_LE(rows, c.maxRows) << c.variant;
            EXPECT_LE(span(rows, southWidth), alongBottom) << c.variant;
            EXPECT_LE(span(rows, eastHeight), alongRight) << c.variant;
            // Below the cap the count must be the largest that fits, so one more row has to
            // overrun at least one of the edges. At the cap there may be room left.
            if (rows < c.maxRows) {
                EXPECT_TRUE(span(rows + 1, southWidth) > alongBottom || span(rows + 1, eastHeight) > alongRight) << c.variant;
            }
        }
        TearDown();
    }
    gRuleTwoBiddingRoundsMax.current = saved;
}

TEST_F(BidHistoryTest, BadgesNoLargerThanTheOverlapGiveOneSlot)
{
    Open(kCoinchee, 12);
    // A further slot adds the badge size less the overlap, which is zero or negative for badges
    // this small, so slots can't be counted by that step. The sizes go in after Open, and
    // LayoutBidHistory is run again to use them.
    for (int k = 0; k < 4; ++k) gBadgeSizes.widths[k] = gBadgeSizes.heights[k] = 3;
    LayoutBidHistory();
    EXPECT_EQ(gBidHistoryRows, 1);
    BuildBidHistory();
    EXPECT_EQ(gBidHistory[gBidHistoryCount - 1].bidIndex, 11);
    RelayoutMainWindow();
}

TEST_F(BidHistoryTest, WithMoreSlotsThanTheListHoldsTheNewestBidsAreShown)
{
    Open(kCoinchee, kBidRecordCount);
    for (int k = 0; k < 4; ++k) gBadgeSizes.widths[k] = gBadgeSizes.heights[k] = 5;
    LayoutBidHistory();
    // Makes sure the case arises at all: without more slots than the list can hold, the checks
    // below would prove nothing about dropping old bids.
    ASSERT_GT((gBidHistoryRows + 1) * 4, kBidHistoryCapacity);
    BuildBidHistory();
    ASSERT_EQ(gBidHistoryCount, kBidHistoryCapacity);
    // The oldest bids are dropped and the order is kept. With 40 records and a capacity of 32, for
    // example, the list would run from bid 8 to bid 39.
    EXPECT_EQ(gBidHistory[0].bidIndex, kBidRecordCount - kBidHistoryCapacity);
    EXPECT_EQ(gBidHistory[gBidHistoryCount - 1].bidIndex, kBidRecordCount - 1);
    RelayoutMainWindow();
}

TEST_F(BidHistoryTest, EachBubbleHasATooltipOverItsRectangle)
{
    for (int variant : {kClassique, kCoinchee}) {
        Open(variant, 8);
        gShowBidsOnTable = true;
        CreateTableTooltips();
        table_scene::PaintDirect(window_.hwnd);
        const std::vector<TOOLINFOW> tools = table_scene::ToolsOf(gTrickAreaTooltip);
        ASSERT_EQ(static_cast<int>(tools.size()), gBidHistoryCount) << variant;
        for (int k = 0; k < gBidHistoryCount; ++k) {
            const BidHistoryEntry& e = gBidHistory[k];
            const int x = gTrickInnerArea.x + e.x, y = gTrickInnerArea.y + e.y;
            EXPECT_TRUE(table_scene::SameRect(tools[k].rect, RECT{x, y, x + e.width, y + e.height})) << k;
            // Coinchée numbers the tools by entry; classique derives the id from the bid code, so
            // bids 1 and 2, both passes, share one.
            const UINT_PTR id = variant == kCoinchee ? 6200 + k : 6030 + e.code;
            EXPECT_EQ(tools[k].uId, id) << variant << " entry " << k;
            EXPECT_EQ(GetBidHistoryTooltipId(e.bidIndex), 6200 + k);
        }
        EXPECT_TRUE(gTooltipActive[TooltipIndex(gTrickAreaTooltip)]);
        DestroyTableTooltips();
        TearDown();
    }
    gShowBidsOnTable = false;
}

// The limits of the two tests leave a gap for blended edge pixels: RGB(200, 60, 60) is red,
// RGB(40, 40, 40) black and RGB(120, 120, 120) neither. No colour is both.
bool IsRed(COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 110 && GetBValue(c) < 110; }
bool IsBlack(COLORREF c) { return GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90; }

TEST_F(BidHistoryTest, CoincheeSuitBidsShowTheSymbolAboveOrBesideTheValue)
{
    Open(kCoinchee, 0);
    // Red suits only, so that the symbol and the black value tell apart.
    const int bids[4][2] = {{kBidHearts, 10}, {kBidDiamonds, 11}, {kBidHearts, 12}, {kBidDiamonds, 13}};
    for (int i = 0; i < 4; ++i) gBidRecords[i] = {i, bids[i][0], bids[i][1]};
    // BuildBidHistory isn't called after these records are written; the paint has to bring the
    // list up to four entries.
    gBidPosition = gBidsRecorded = 4;
    table_scene::PaintDirect(window_.hwnd);
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    HeadlessWritePng(window_.hwnd, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/bid_history_coinchee_suits.png");
    ASSERT_EQ(gBidHistoryCount, 4);
    for (const BidHistoryEntry& e : Entries()) {
        // The ink inside the frame: the red symbol's and the black value's extents.
        RECT red{10000, 10000, -1, -1}, black{10000, 10000, -1, -1};
        // Two pixels are left out on each side so that the frame doesn't count as ink. Both
        // rectangles start inside out, so the first pixel found sets all four sides.
        for (int y = e.y + 2; y < e.y + e.height - 2; ++y)
            for (int x = e.x + 2; x < e.x + e.width - 2; ++x) {
                const COLORREF c = PixelAt(window_.hwnd, gTrickInnerArea.x + x, gTrickInnerArea.y + y);
                RECT* ink = IsRed(c) ? &red : IsBlack(c) ? &black : nullptr;
                if (!ink) continue;
                ink->left = std::min<LONG>(ink->left, x), ink->right = std::max<LONG>(ink->right, x);
                ink->top = std::min<LONG>(ink->top, y), ink->bottom = std::max<LONG>(ink->bottom, y);
            }
        // Still -1 when no pixel of that colour was found, which would make the comparisons below
        // meaningless.
        ASSERT_GE(red.right, 0) << "bid " << e.bidIndex;
        ASSERT_GE(black.right, 0) << "bid " << e.bidIndex;
        // The extents must not even overlap: the symbol ends before the value begins, to the left
        // of it for East and West, above it for South and North.
        if (e.player == kEast || e.player == kWest) EXPECT_LT(red.right, black.left) << "bid " << e.bidIndex;
        else EXPECT_LT(red.bottom, black.top) << "bid " << e.bidIndex;
    }
}

}  // namespace
