// The card of South's hand chosen by injected mouse moves, clicks, arrow keys
// and wheel turns through the headless backend.
#include <gtest/gtest.h>

#include <vector>

#include "display/hand_layout.h"
#include "engine/card_rules.h"
#include "engine/command_ids.h"
#include "engine/hand_selection.h"
#include "table_scene_support.h"

namespace {

std::vector<int> gPostedCommands;

// Routes the pointer of the test window to the hand as the main window does.
LRESULT HandInputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_MOUSEMOVE: OnHandHover(point); return 0;
    case WM_LBUTTONDOWN: OnHandClick(point, false); return 0;
    case WM_MOUSEWHEEL: OnHandWheel(wParam); return 0;
    case WM_COMMAND: gPostedCommands.push_back(LOWORD(wParam)); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

class HandInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table_scene::PrepareResources();
        WNDCLASSW wc{};
        wc.lpfnWndProc = HandInputProc;
        wc.lpszClassName = L"HandInputWindow";
        RegisterClassW(&wc);
        savedMain_ = gMainWindow;
        table_scene::SetMoment(table_scene::kTrick, kClassique);
        // South leads a fresh trick with eight cards.
        gPlayPosition = 0;
        for (auto& suit : gTrueDeal)
            for (int& holder : suit)
                if (holder >= 10) holder -= 10;
        gCurrentPlayer = kSouth;
        gSouthByComputer = 0;
        gPaused = 0;
        gPlaySpeed = 1;
        hwnd_ = CreateWindowExW(0, L"HandInputWindow", L"hand", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr,
                                nullptr, nullptr, nullptr);
        HeadlessPumpMessages();
        gMainWindow = hwnd_;
        RelayoutMainWindow();
        for (int p = 0; p < 4; ++p) gHandSize[p] = HandCardCount(p);
        LayoutHandCards(kSouth);
        UpdateTrickState();
        ComputeFollowObligation();
        ClearHandSelection(kSouth);
        gPostedCommands.clear();
    }
    void TearDown() override
    {
        gMainWindow = savedMain_;
        DestroyWindow(hwnd_);
    }
    // A point on the uncovered left edge of South's card k.
    POINT CardPoint(int k) const
    {
        const HandCardView& v = gHandDisplay[kSouth][k];
        return {gHandAreas.x[kSouth] + v.x + 2, gHandAreas.y[kSouth] + v.y + gSeatCardVisibleSize.heights[kSouth] / 2};
    }
    void Move(POINT p) { HeadlessMouseMove(hwnd_, p.x, p.y), HeadlessPumpMessages(); }
    HWND hwnd_ = nullptr;
    HWND savedMain_ = nullptr;
};

TEST_F(HandInputTest, PointerSelectsTheTopCardAndClickPostsIt)
{
    ASSERT_EQ(gHandSize[kSouth], 8);
    for (int k : {0, 3, 7}) {
        Move(CardPoint(k));
        EXPECT_EQ(GetSelectedCardIndex(kSouth), k);
        EXPECT_EQ(gChosenCard.suit, gHandDisplay[kSouth][k].suit);
        EXPECT_EQ(gChosenCard.slot, gHandDisplay[kSouth][k].slot);
    }
    // The left edge of card 4 lies over card 3: card 4 answers.
    const POINT over = CardPoint(4);
    EXPECT_EQ(HitTestHandCard(kSouth, over), 4);
    HeadlessClick(hwnd_, CardPoint(2).x, CardPoint(2).y);
    HeadlessPumpMessages();
    ASSERT_FALSE(gPostedCommands.empty());
    EXPECT_EQ(gPostedCommands.back(), ID_CARD_CHOSEN);
}

TEST_F(HandInputTest, LeavingTheHandRestoresTheKeptCard)
{
    MoveHandSelection(kSouth, kKeyHandRight);
    const int kept = GetSelectedCardIndex(kSouth);
    ASSERT_GE(kept, 0);
    Move(CardPoint(6));
    EXPECT_EQ(GetSelectedCardIndex(kSouth), 6);
    Move({5, 5});
    EXPECT_EQ(GetSelectedCardIndex(kSouth), kept);
    // A click off the hand posts nothing.
    HeadlessClick(hwnd_, 5, 5);
    HeadlessPumpMessages();
    EXPECT_TRUE(gPostedCommands.empty());
}

TEST_F(HandInputTest, ArrowsWrapAndStartAtTheRequiredSuit)
{
    MoveHandSelection(kSouth, kKeyHandRight);
    EXPECT_EQ(GetSelectedCardIndex(kSouth), 0);
    MoveHandSelection(kSouth, kKeyHandLeft);
    EXPECT_EQ(GetSelectedCardIndex(kSouth), 7);
    MoveHandSelection(kSouth, kKeyHandDown);
    EXPECT_EQ(GetSelectedCardIndex(kSouth), 0);
    // Following a led suit, the first key goes to the lowest card of that suit.
    ClearHandSelection(kSouth);
    const int suit = gHandDisplay[kSouth][5].suit;
    gRequiredSuit = suit;
    gRequiredMinSlot = 0;
    MoveHandSelection(kSouth, kKeyHandRight);
    const int k = GetSelectedCardIndex(kSouth);
    EXPECT_EQ(gHandDisplay[kSouth][k].suit, suit);
    for (int i = 0; i < k; ++i) EXPECT_NE(gHandDisplay[kSouth][i].suit, suit);
}

TEST_F(HandInputTest, WheelStopsOnlyOnAllowedCards)
{
    HeadlessWheel(hwnd_, 100, 100, -120);
    HeadlessPumpMessages();
    const int first = GetSelectedCardIndex(kSouth);
    ASSERT_GE(first, 0);
    HeadlessWheel(hwnd_, 100, 100, -120);
    HeadlessPumpMessages();
    EXPECT_EQ(GetSelectedCardIndex(kSouth), (first + 1) % 8);
    HeadlessWheel(hwnd_, 100, 100, 120);
    HeadlessPumpMessages();
    EXPECT_EQ(GetSelectedCardIndex(kSouth), first);

    // West leads: every stop of the scan is a card South may play.
    table_scene::PlayFirstCardOf(kWest);
    gCurrentPlayer = kSouth;
    UpdateTrickState();
    ComputeFollowObligation();
    ClearHandSelection(kSouth);
    for (int n = 0; n < 16; ++n) {
        ScanToNextAllowedCard(kSouth, n < 8 ? 1 : -1);
        const int s = GetSelectedCardIndex(kSouth);
        ASSERT_GE(s, 0);
        EXPECT_TRUE(IsCardAllowed(gHandDisplay[kSouth][s].suit, gHandDisplay[kSouth][s].slot));
    }
}

}  // namespace
