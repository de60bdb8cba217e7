// Bids chosen in the bidding box of each variant by injected pointer moves,
// clicks and keys through the headless backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ai/bidding/user_move_warnings.h"
#include "display/side_panel_layout.h"
#include "display/table_tooltips.h"
#include "engine/bidding_box.h"
#include "engine/command_ids.h"
#include "engine/scoring.h"
#include "shell/command_state.h"
#include "files/deal_file_state.h"
#include "table_scene_support.h"

namespace {

std::vector<int> gPosted;

LRESULT BidInputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_MOUSEMOVE: OnBidBoxHover(point); return 0;
    case WM_LBUTTONDOWN: OnBidBoxClick(point, false); return 0;
    case WM_LBUTTONUP: OnBidBoxButtonUp(point); return 0;
    case WM_COMMAND: gPosted.push_back(LOWORD(wParam)); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

class BidInputTest : public ::testing::TestWithParam<int> {
protected:
    void Open(int variant)
    {
        table_scene::PrepareResources();
        WNDCLASSW wc{};
        wc.lpfnWndProc = BidInputProc;
        wc.lpszClassName = L"BidInputWindow";
        RegisterClassW(&wc);
        savedMain_ = gMainWindow;
        table_scene::SetMoment(table_scene::kBidding, variant);
        gBidRecords[0] = {kNorth, kBidPass, kNone};
        gBidRecords[1] = {kEast, kBidPass, kNone};
        gCurrentPlayer = kSouth;
        gSouthByComputer = 0;
        gPaused = 0;
        gPlaySpeed = 1;
        hwnd_ = CreateWindowExW(0, L"BidInputWindow", L"bids", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr,
                                nullptr, nullptr, nullptr);
        HeadlessPumpMessages();
        gMainWindow = hwnd_;
        RelayoutMainWindow();
        gChosenBid = gProposedBid = {kNone, kNone};
        gSelectedSuitButton = -2;
        gBidCursor = gPreviousBidCursor = -1;
        BuildBidButtons();
        RedrawBidBox();
        gPosted.clear();
    }
    void TearDown() override
    {
        gMainWindow = savedMain_;
        if (hwnd_) DestroyWindow(hwnd_);
    }
    int ButtonOf(int code) const
    {
        for (int k = 0; k < gBidButtonCount; ++k)
            if (gBidButtons[k].code == code) return k;
        return -1;
    }
    POINT Centre(int code) const
    {
        const RECT r = GetBidButtonRect(ButtonOf(code));
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Move(POINT p) { HeadlessMouseMove(hwnd_, p.x, p.y), HeadlessPumpMessages(); }
    void Click(POINT p) { HeadlessClick(hwnd_, p.x, p.y), HeadlessPumpMessages(); }
    COLORREF Pixel(int x, int y) const
    {
        HDC dc = GetDC(hwnd_);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(hwnd_, dc);
        return c;
    }
    HWND hwnd_ = nullptr;
    HWND savedMain_ = nullptr;
};

TEST_F(BidInputTest, ButtonsDoNotOverlapInAnyVariant)
{
    for (int variant : {kClassique, kTournoi, kModerne, kCoinchee}) {
        Open(variant);
        ASSERT_GT(gBidButtonCount, 1) << variant;
        for (int a = 0; a < gBidButtonCount; ++a) {
            const RECT ra = GetBidButtonRect(a);
            EXPECT_GT(ra.right, ra.left);
            EXPECT_EQ(HitTestBidButton({(ra.left + ra.right) / 2, (ra.top + ra.bottom) / 2}), a) << variant;
            for (int b = a + 1; b < gBidButtonCount; ++b) {
                const RECT rb = GetBidButtonRect(b);
                const bool overlap = ra.left < rb.right && rb.left < ra.right && ra.top < rb.bottom && rb.top < ra.bottom;
                EXPECT_FALSE(overlap) << variant << ": " << gBidButtons[a].code << " / " << gBidButtons[b].code;
            }
            // Outside coinchée suits share one row; every other button has its own row.
            if (variant != kCoinchee && a > 0 && IsSuitBid(gBidButtons[a].code) && IsSuitBid(gBidButtons[a - 1].code))
                EXPECT_EQ(gBidButtons[a].y, gBidButtons[a - 1].y);
            else if (variant != kCoinchee && a > 0)
                EXPECT_GT(gBidButtons[a].y, gBidButtons[a - 1].y);
        }
        TearDown();
        hwnd_ = nullptr;
    }
}

TEST_F(BidInputTest, ClassiqueHoverAndClickBid)
{
    Open(kClassique);
    ASSERT_GE(ButtonOf(kBidTake), 0);
    Move(Centre(kBidTake));
    EXPECT_EQ(gChosenBid.code, kBidTake);
    Click(Centre(kBidTake));
    ASSERT_EQ(gPosted.size(), 1u);
    EXPECT_EQ(gPosted[0], ID_BID_CHOSEN);
    // Leaving the box brings back the kept selection (nothing kept here: none).
    Move({2, 2});
    EXPECT_EQ(gChosenBid.code, kNone);
    // The keys: forward with nothing chosen selects the first button.
    MoveBidSelection(kKeyBidRight);
    EXPECT_EQ(gChosenBid.code, gBidButtons[0].code);
    MoveBidSelection(kKeyBidRight);
    EXPECT_EQ(gChosenBid.code, gBidButtons[1].code);
    Move({2, 2});
    EXPECT_EQ(gChosenBid.code, gBidButtons[1].code);
}

TEST_F(BidInputTest, CoincheeSuitThenValue)
{
    Open(kCoinchee);
    ASSERT_GE(ButtonOf(kBidHearts), 0);
    const int value100 = kBidValueFirst + 2;
    ASSERT_GE(ButtonOf(value100), 0);
    // A value without a suit selects nothing.
    Move(Centre(value100));
    EXPECT_EQ(gChosenBid.code, kNone);
    EXPECT_EQ(gChosenBid.value, kNone);
    Click(Centre(kBidHearts));
    EXPECT_EQ(gSelectedSuitButton, ButtonOf(kBidHearts));
    EXPECT_TRUE(gPosted.empty());
    Move(Centre(value100));
    EXPECT_EQ(gChosenBid.code, kBidHearts);
    EXPECT_EQ(gChosenBid.value, value100);
    EXPECT_TRUE(gBidButtons[ButtonOf(kBidHearts)].selected);
    Click(Centre(value100));
    ASSERT_EQ(gPosted.size(), 1u);
    EXPECT_EQ(gPosted[0], ID_BID_CHOSEN);
    // Clicking hearts again deselects it.
    Move(Centre(kBidHearts));
    gPosted.clear();
    gChosenBid.value = kNone;
    Click(Centre(kBidHearts));
    EXPECT_EQ(gSelectedSuitButton, -1);
    // Pass stands alone.
    Move(Centre(kBidPass));
    EXPECT_EQ(gChosenBid.code, kBidPass);
}

TEST_F(BidInputTest, CoincheePresetSuitOfPartner)
{
    gAutoSelectCoincheSuit = true;
    table_scene::PrepareResources();
    Open(kCoinchee);
    gBidRecords[0] = {kNorth, kBidSpades, kBidValueFirst};
    gBidRecords[1] = {kEast, kBidPass, kNone};
    BuildBidButtons();
    gSelectedSuitButton = -2;
    gChosenBid = {kNone, kNone};
    RedrawBidBox();
    EXPECT_EQ(gSelectedSuitButton, ButtonOf(kBidSpades));
    gAutoSelectCoincheSuit = false;
}

TEST_F(BidInputTest, WheelAndPassKey)
{
    Open(kClassique);
    ASSERT_GE(gBidButtonCount, 2);
    OnBidBoxWheel(static_cast<WPARAM>(120) << 16);
    OnBidBoxWheel(static_cast<WPARAM>(static_cast<WORD>(-120)) << 16);
    HeadlessPumpMessages();
    ASSERT_EQ(gPosted.size(), 2u);
    EXPECT_EQ(gPosted[0], kKeyBidLeft);
    EXPECT_EQ(gPosted[1], kKeyBidRight);
    // "P" passes for the user.
    gPosted.clear();
    CmdPass();
    HeadlessPumpMessages();
    EXPECT_EQ(gChosenBid.code, kBidPass);
    ASSERT_EQ(gPosted.size(), 1u);
    EXPECT_EQ(gPosted[0], ID_BID_CHOSEN);
}

// The tools of a tooltip control, in their order.
std::vector<TOOLINFOW> ToolsOf(HWND tooltip)
{
    std::vector<TOOLINFOW> tools;
    const LRESULT count = SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        TOOLINFOW ti{};
        ti.cbSize = sizeof ti;
        if (SendMessageW(tooltip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&ti))) tools.push_back(ti);
    }
    return tools;
}

TEST_F(BidInputTest, CoincheeButtonsCarryTheMeaningTooltipOnlyWithTheSetting)
{
    struct Case {
        int variant;
        bool setting;
        bool tools;
    } const cases[] = {{kCoinchee, true, true}, {kCoinchee, false, false}, {kClassique, true, false}};
    for (const Case& c : cases) {
        gCoincheBidTooltips = c.setting;
        Open(c.variant);
        CreateTableTooltips();
        const int first = gBidButtons[0].code, last = gBidButtons[gBidButtonCount - 1].code;
        // Each redraw that follows the pointer lays the tools out again.
        for (POINT p : {Centre(first), Centre(last), POINT{2, 2}}) {
            Click(p);
            Move(p);
            const std::vector<TOOLINFOW> tools = ToolsOf(gBidBoxTooltip);
            ASSERT_EQ(static_cast<int>(tools.size()), c.tools ? gBidButtonCount : 0) << c.variant << " " << c.setting;
            for (int k = 0; k < static_cast<int>(tools.size()); ++k) {
                const RECT r = GetBidButtonRect(k);
                EXPECT_EQ(tools[k].uId, static_cast<UINT_PTR>(kBidButtonTooltipTool));
                EXPECT_TRUE(tools[k].rect.left == r.left && tools[k].rect.top == r.top && tools[k].rect.right == r.right &&
                            tools[k].rect.bottom == r.bottom)
                    << "button " << k;
            }
            EXPECT_EQ(gTooltipActive[TooltipIndex(gBidBoxTooltip)], c.tools);
        }
        DestroyTableTooltips();
        TearDown();
        hwnd_ = nullptr;
    }
    gCoincheBidTooltips = true;
}

TEST_F(BidInputTest, TheButtonTooltipTellsTheMeaningOfTheChosenBidOnly)
{
    Open(kCoinchee);
    const int value100 = kBidValueFirst + 2;
    Move(Centre(value100));
    ASSERT_EQ(GetTooltipText(kBidButtonTooltipTool), 1);   // final even when empty
    EXPECT_EQ(gTooltipText[0], 0);
    Click(Centre(kBidHearts));
    Move(Centre(value100));
    ASSERT_EQ(GetTooltipText(kBidButtonTooltipTool), 1);
    EXPECT_EQ(std::wstring(gTooltipText), L"????");   // no bid has a known meaning yet
}

class GameWinningValueTest : public BidInputTest {
protected:
    void SetUp() override
    {
        savedGameType_ = gRuleGameType.current;
        savedFlag_ = gFlagGameWinningBids;
        savedBefore_[0] = gGameTotalsBefore[0], savedBefore_[1] = gGameTotalsBefore[1];
        gRuleGameType.current = 0;
        gFlagGameWinningBids = true;
        gGameTotalsBefore[0] = gGameTotalsBefore[1] = 0;
    }
    void TearDown() override
    {
        gRuleGameType.current = savedGameType_;
        gFlagGameWinningBids = savedFlag_;
        gGameTotalsBefore[0] = savedBefore_[0], gGameTotalsBefore[1] = savedBefore_[1];
        BidInputTest::TearDown();
    }
    // The lowest totals of North-South before the deal at which South's
    // contract of that value reaches the target.
    static int TotalsWhereValueWins(int valueCode)
    {
        int before = 0;
        gGameTotalsBefore[0] = 0;
        while (!WouldContractWinGame(kSouth, kBidClubs, valueCode) && before < 100000) gGameTotalsBefore[0] = ++before;
        return before;
    }
    COLORREF GameWonColour() const
    {
        LOGBRUSH lb{};
        GetObjectW(gGameWonBrush, sizeof lb, &lb);
        return lb.lbColor;
    }
    int MidY(const RECT& r) const { return (r.top + r.bottom) / 2; }
    int savedGameType_ = 0;
    bool savedFlag_ = false;
    int savedBefore_[2] = {0, 0};
};

TEST_F(GameWinningValueTest, TheFirstWinningValueGetsABandInTheGapBeforeIt)
{
    Open(kCoinchee);
    const int value90 = kBidValueFirst + 1, value100 = kBidValueFirst + 2;
    const int before = TotalsWhereValueWins(value100);
    ASSERT_FALSE(WouldContractWinGame(kSouth, kBidClubs, value90));
    RedrawBidBox();
    EXPECT_EQ(gGameWinningBidValue, value100);
    const COLORREF won = GameWonColour();
    const RECT r = GetBidButtonRect(ButtonOf(value100));
    const int gap = gBiddingBox.gap;
    EXPECT_EQ(Pixel(r.left - 1, MidY(r)), won);
    EXPECT_EQ(Pixel(r.left - gap, MidY(r)), won);
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    HeadlessWritePng(hwnd_, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/bidding_box_game_winning_value.png");
    EXPECT_NE(Pixel(r.left - gap - 1, MidY(r)), won);   // the button before keeps its frame
    EXPECT_NE(Pixel(r.left + 2, MidY(r)), won);
    const RECT r90 = GetBidButtonRect(ButtonOf(value90));
    EXPECT_NE(Pixel(r90.left - 1, MidY(r90)), won);

    // Nothing is marked without the setting, or in a game played to a number of deals.
    struct Case {
        bool setting;
        int gameType;
    } const unmarked[] = {{false, 0}, {true, 1}};
    for (const Case& c : unmarked) {
        gFlagGameWinningBids = c.setting;
        gRuleGameType.current = c.gameType;
        RedrawBidBox();
        EXPECT_EQ(gGameWinningBidValue, kNone);
        EXPECT_NE(Pixel(r.left - 1, MidY(r)), won);
    }
    gFlagGameWinningBids = true;
    gRuleGameType.current = 0;

    // On the first column the band leaves the grid's sunken edge alone.
    gGameTotalsBefore[0] = before + 1000;
    RedrawBidBox();
    ASSERT_EQ(gGameWinningBidValue, kBidValueFirst);
    const RECT r80 = GetBidButtonRect(ButtonOf(kBidValueFirst));
    EXPECT_EQ(Pixel(r80.left - 1, MidY(r80)), won);
    EXPECT_EQ(Pixel(r80.left - (gap - 2), MidY(r80)), won);
    EXPECT_NE(Pixel(r80.left - gap + 1, MidY(r80)), won);
}

TEST_F(BidInputTest, TheWarnedBidCarriesABadgeOfItsGravityWhenThatGravityIsShown)
{
    const bool savedCritical = gShowCriticalWarnings, savedFileMode = gDealFileMode;
    const std::uint8_t savedHeader = gHeaderAllowWarnings;
    Open(kCoinchee);
    const int value100 = kBidValueFirst + 2;
    gWarnedBidCode = kBidHearts;
    gWarnedBidLevel = value100;
    gWarnedBidGravity = kWarningCritical;
    struct Case {
        bool levelShown, dealFileAllows;
        bool badge;
    } const cases[] = {{true, false, true}, {false, false, false}, {false, true, true}};
    for (const Case& c : cases) {
        gShowCriticalWarnings = c.levelShown;
        gDealFileMode = gHeaderAllowWarnings = c.dealFileAllows;
        RedrawBidBox();
        if (c.levelShown) {
            std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
            HeadlessWritePng(hwnd_, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/bidding_box_warned_bid.png");
        }
        // The suit and the value of the warned bid; spades is not it.
        for (int code : {kBidHearts, value100, kBidSpades}) {
            const RECT r = GetBidButtonRect(ButtonOf(code));
            const bool expected = c.badge && code != kBidSpades;
            EXPECT_EQ(Pixel(r.right - 3, r.top + 3) == RGB(255, 0, 0), expected)
                << "code " << code << " shown " << c.levelShown << " file " << c.dealFileAllows;
        }
    }
    gWarnedBidCode = gWarnedBidLevel = kNone;
    gWarnedBidGravity = kWarningNone;
    gShowCriticalWarnings = savedCritical;
    gDealFileMode = savedFileMode;
    gHeaderAllowWarnings = savedHeader;
}

TEST_F(BidInputTest, CoincheeDoubleTakesThePlaceOf80InsideTheWideBox)
{
    Open(kCoinchee);
    gBidRecords[2] = {kWest, kBidHearts, kBidValueFirst + 2};   // the opponents bid: a double is possible
    BuildBidButtons();
    RedrawBidBox();
    ASSERT_GE(ButtonOf(kBidDouble), 0);
    ASSERT_LT(ButtonOf(kBidValueFirst), 0);
    EXPECT_EQ(gBiddingBox.width, gBiddingBox.wideWidth);
    const RECT d = GetBidButtonRect(ButtonOf(kBidDouble));
    const RECT v110 = GetBidButtonRect(ButtonOf(kBidValueFirst + 3));
    EXPECT_EQ(d.top, v110.top);   // on the first row of values
    EXPECT_EQ(d.left, gBiddingBox.x + gBiddingBox.shiftX + gBiddingBox.gap);
    // Every button lies inside the grid.
    const int gridBottom = gBiddingBox.y + gBiddingBox.headerHeight + gBiddingBox.gridHeight;
    const int gridRight = gBiddingBox.x + gBiddingBox.shiftX + gBiddingBox.innerWidth;
    for (int k = 0; k < gBidButtonCount; ++k) {
        const RECT r = GetBidButtonRect(k);
        EXPECT_LE(r.bottom, gridBottom) << gBidButtons[k].code;
        EXPECT_LE(r.right, gridRight) << gBidButtons[k].code;
    }
}

TEST_F(BidInputTest, PassKeyAtTheEndOfTheAuctionGoesOnToThePlay)
{
    Open(kClassique);
    gBidRecords[3] = {kSouth, kBidTake, kNone};
    for (int i = 4; i < 7; ++i) gBidRecords[i] = {i % 4, kBidPass, kNone};
    gBidRecords[7] = {kNone, kBidEndMarker, kNone};
    gBidPosition = gBidsRecorded = 7;
    // Next bid when it is enabled, else the end of the recorded play.
    struct Case {
        bool nextBid, lastTrick;
        std::vector<int> posted;
    } const cases[] = {{true, true, {ID_END_OF_BIDDING}}, {false, true, {kCommandLastTrick}}, {false, false, {}}};
    for (const Case& c : cases) {
        EnableCommand(kCommandNextBid, c.nextBid);
        EnableCommand(kCommandLastTrick, c.lastTrick);
        gPosted.clear();
        CmdPass();
        HeadlessPumpMessages();
        EXPECT_EQ(gPosted, c.posted) << c.nextBid << c.lastTrick;
    }
    EnableCommand(kCommandNextBid, false);
    EnableCommand(kCommandLastTrick, false);
    gBidRecords[7] = {};
}

}  // namespace
