// Bids chosen in the bidding box of each variant by injected pointer moves,
// clicks and keys through the headless backend.
#include <gtest/gtest.h>

#include <vector>

#include "engine/bidding_box.h"
#include "engine/command_ids.h"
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

}  // namespace
