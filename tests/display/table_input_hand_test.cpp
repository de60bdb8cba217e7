// The card of South's hand chosen by injected mouse moves, clicks, arrow keys
// and wheel turns through the headless backend.
#include <gtest/gtest.h>

#include "ai/play/card_choice.h"

#include <utility>
#include <vector>

#include "display/hand_layout.h"
#include "display/hand_layout_variants.h"
#include "display/main_window_placement.h"
#include "engine/belote.h"
#include "engine/card_play.h"
#include "engine/card_rules.h"
#include "engine/command_ids.h"
#include "engine/hand_selection.h"
#include "resources/number_helpers.h"
#include "shell/command_dispatcher.h"
#include "shell/delay_slots.h"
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
        for (int p = 0; p < 4; ++p) LayoutHandCards(p);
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
    // Gives South the card in exchange for one of another suit, and lays the
    // hands out again.
    static void GiveSouth(int suit, int slot)
    {
        int& holder = gTrueDeal[suit][slot];
        if (holder == kSouth) return;
        for (int s = 0; s < 4; ++s)
            for (int k = 0; k < 10; ++k)
                if (s != suit && gTrueDeal[s][k] == kSouth) {
                    gTrueDeal[s][k] = holder;
                    holder = kSouth;
                    for (int p = 0; p < 4; ++p) LayoutHandCards(p);
                    return;
                }
    }
    // West leads the suit of which South holds only the card at index k.
    void WestLeadsTheSuitOfSouthsCard(int k)
    {
        const int suit = gHandDisplay[kSouth][k].suit;
        for (int slot = 0; slot < 10; ++slot) {
            int& holder = gTrueDeal[suit][slot];
            if (holder == kSouth && slot != gHandDisplay[kSouth][k].slot) holder = kWest;
        }
        int led = -1;
        for (int slot = 0; slot < 10 && led < 0; ++slot)
            if (gTrueDeal[suit][slot] == kWest) led = slot;
        ASSERT_GE(led, 0);
        gTrueDeal[suit][led] = 10 + kWest;
        gPlayHistory[0] = {kWest, suit, led, 0};
        gPlayPosition = 1;
        for (int p = 0; p < 4; ++p) gHandSize[p] = HandCardCount(p);
        for (int p = 0; p < 4; ++p) LayoutHandCards(p);
        UpdateTrickState();
        ComputeFollowObligation();
        ClearHandSelection(kSouth);
    }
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

// Where a selected card rises, its hit rectangle grows, so that the card
// keeps the pointer it rose away from; the raise side follows the layout, as
// it does when a right-to-left language exchanges East and West.
TEST_F(HandInputTest, ARaisedCardAnswersOnTheSideItRoseTo)
{
    auto check = [](int seat) {
        HandCardView& v = gHandDisplay[seat][3];
        const RECT place = HandCardHitRect(seat, v);
        const int dx = gHandCardOrigins.raiseDx[seat], dy = gHandCardOrigins.raiseDy[seat];
        POINT p{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        if (dx != 0) p.x = (dx < 0 ? place.left : place.right - 1) + dx / 2;
        if (dy != 0) p.y = (dy < 0 ? place.top : place.bottom - 1) + dy / 2;
        EXPECT_EQ(HitTestHandCard(seat, p), -1) << "seat " << seat;
        v.selected = 1;
        EXPECT_EQ(HitTestHandCard(seat, p), 3) << "seat " << seat;
        v.selected = 0;
    };
    for (int seat = 0; seat < 4; ++seat) check(seat);
    std::swap(gHandCardOrigins.raiseDx[kEast], gHandCardOrigins.raiseDx[kWest]);
    check(kEast);
    check(kWest);
    std::swap(gHandCardOrigins.raiseDx[kEast], gHandCardOrigins.raiseDx[kWest]);
}

// A finger beside a card of a side hand in columns still finds it, up to
// 20 mm away and never outside the table.
TEST_F(HandInputTest, TouchWidensTheSideHandsWithinTheTable)
{
    const int savedScreenWidth = gScreenWidth;
    gScreenWidth = 1730;   // 346 mm of 5 pixels each
    const int room = ScaleToScreen(20);
    ASSERT_EQ(room, 100);
    const int tableRight = gTableArea.x + gTableArea.width;
    for (int seat : {kEast, kWest}) {
        const RECT card = HandCardHitRect(seat, gHandDisplay[seat][3]);
        const int y = (card.top + card.bottom) / 2;
        const int expected = HitTestHandCard(seat, POINT{(card.left + card.right) / 2, y});
        ASSERT_GE(expected, 0);
        const std::vector<std::pair<POINT, bool>> cases = {
            {{card.left - room + 1, y}, card.left - room + 1 >= gTableArea.x},
            {{card.right + room - 2, y}, card.right + room - 2 < tableRight},
            {{card.left - room - 1, y}, false},
            {{card.right + room + 1, y}, false},
            {{gTableArea.x - 1, y}, false},
            {{tableRight, y}, false}};
        for (const auto& [point, inside] : cases) {
            EXPECT_EQ(HitTestHandCard(seat, point), -1) << "mouse, seat " << seat << " x " << point.x;
            gTouchPress = 1;
            EXPECT_EQ(HitTestHandCard(seat, point), inside ? expected : -1) << "seat " << seat << " x " << point.x;
            gAlternateHandLayout = 1;   // the side hands lie flat: no extra room
            EXPECT_EQ(HitTestHandCard(seat, point), -1) << "seat " << seat << " x " << point.x;
            gAlternateHandLayout = 0;
            gTouchPress = 0;
        }
    }
    // South's hand gets no extra room.
    gTouchPress = 1;
    const POINT left{gHandAreas.x[kSouth] + gHandDisplay[kSouth][0].x - 5, CardPoint(0).y};
    EXPECT_EQ(HitTestHandCard(kSouth, left), -1);
    gTouchPress = 0;
    gScreenWidth = savedScreenWidth;
}

TEST_F(HandInputTest, LeavingTheHandAfterATouchClearsTheSelection)
{
    MoveHandSelection(kSouth, kKeyHandRight);
    gTouchPress = 1;
    Move(CardPoint(5));
    EXPECT_EQ(GetSelectedCardIndex(kSouth), 5);
    Move({5, 5});
    gTouchPress = 0;
    EXPECT_EQ(GetSelectedCardIndex(kSouth), -1);
    EXPECT_EQ(gSelectedCardCount, 0);
    // The kept mark went too: nothing comes back.
    RestoreKeptSelection(kSouth);
    EXPECT_EQ(GetSelectedCardIndex(kSouth), -1);
}

// After an interruption the kept card is selected again, but only once no
// drop-down is open; until then the request stands.
TEST_F(HandInputTest, TheKeptCardComesBackOnceTheDropDownCloses)
{
    MoveHandSelection(kSouth, kKeyHandRight);
    const int kept = GetSelectedCardIndex(kSouth);
    Move(CardPoint(6));
    ASSERT_EQ(GetSelectedCardIndex(kSouth), 6);
    gReselectMarkedCard = 1;
    gDropDownOpen = true;
    RestoreMarkedCardSelection();
    EXPECT_EQ(GetSelectedCardIndex(kSouth), 6);
    gDropDownOpen = false;
    RestoreMarkedCardSelection();
    EXPECT_EQ(GetSelectedCardIndex(kSouth), kept);
    EXPECT_EQ(gReselectMarkedCard, 0);
}

TEST_F(HandInputTest, TheScanStaysOnTheOnlyCardThatMayBePlayed)
{
    WestLeadsTheSuitOfSouthsCard(2);
    int allowed = 0;
    for (int k = 0; k < gHandSize[kSouth]; ++k)
        allowed += IsCardAllowed(gHandDisplay[kSouth][k].suit, gHandDisplay[kSouth][k].slot);
    ASSERT_EQ(allowed, 1);
    int only = -1;
    for (int k = 0; k < gHandSize[kSouth]; ++k)
        if (IsCardAllowed(gHandDisplay[kSouth][k].suit, gHandDisplay[kSouth][k].slot)) only = k;
    for (int step : {1, 1, -1, 1, -1, -1}) {
        ScanToNextAllowedCard(kSouth, step);
        EXPECT_EQ(GetSelectedCardIndex(kSouth), only);
        EXPECT_TRUE(gHandDisplay[kSouth][only].kept);
    }
    // The wheel needs two cards to choose from.
    ClearHandSelection(kSouth);
    HeadlessWheel(hwnd_, 100, 100, -120);
    HeadlessPumpMessages();
    EXPECT_EQ(GetSelectedCardIndex(kSouth), -1);
}

// With belote announced by the King, the trump Queen just after its King is
// not offered: the King must go first.
TEST_F(HandInputTest, TheScanSkipsTheQueenThatFollowsItsKingUnderBeloteByTheKing)
{
    GiveSouth(gTrump, kKing);
    GiveSouth(gTrump, kQueen);
    int queen = -1;
    for (int k = 0; k < gHandSize[kSouth]; ++k)
        if (gHandDisplay[kSouth][k].suit == gTrump && gHandDisplay[kSouth][k].slot == kQueen) queen = k;
    ASSERT_GT(queen, 0);
    ASSERT_EQ(gHandDisplay[kSouth][queen - 1].slot, kKing);
    const auto savedAllowed = gRuleBeloteAllowed.current, savedByKing = gRuleBeloteByKing.current;
    gRuleBeloteAllowed.current = gRuleBeloteByKing.current = 1;
    for (int announce : {1, 0}) {
        gAnnounceBelote = announce;
        ClearHandSelection(kSouth);
        bool reached = false;
        for (int n = 0; n < 16; ++n) {
            ScanToNextAllowedCard(kSouth, n < 8 ? 1 : -1);
            reached = reached || GetSelectedCardIndex(kSouth) == queen;
        }
        EXPECT_EQ(reached, announce == 0) << "announce " << announce;
    }
    gAnnounceBelote = 0;
    gRuleBeloteAllowed.current = savedAllowed;
    gRuleBeloteByKing.current = savedByKing;
}

// The accessibility scan of regular movement: armed for South's turn, each
// elapse moves to the next card (forward when South leads) and re-arms.
TEST_F(HandInputTest, TheAutomaticScanStepsOnEachElapse)
{
    const bool savedOn = gAccessibilitySelection;
    const int savedType = gAccessibilityType;
    gAccessibilitySelection = true;
    gAccessibilityType = 1;
    DisarmAllDelays();
    StartCardAutoScan();
    ASSERT_TRUE(IsDelayArmed(kSlotAutoScan));
    EXPECT_EQ(GetScanDirection(), 1);
    for (int expected : {0, 1, 2}) {
        ExpireDelay(kSlotAutoScan);
        OnCardAutoScanTick();
        EXPECT_EQ(GetSelectedCardIndex(kSouth), expected);
        EXPECT_TRUE(IsDelayArmed(kSlotAutoScan));
    }
    // The wheel as the selection type moves nothing by itself.
    DisarmAllDelays();
    gAccessibilityType = 0;
    StartCardAutoScan();
    EXPECT_FALSE(IsDelayArmed(kSlotAutoScan));
    gAccessibilitySelection = savedOn;
    gAccessibilityType = savedType;
}

// South's card turn ends by starting the scan when South is to choose.
TEST_F(HandInputTest, SouthsCardTurnStartsTheAutomaticScan)
{
    const bool savedOn = gAccessibilitySelection;
    const int savedType = gAccessibilityType;
    gAccessibilitySelection = true;
    for (int type : {1, 0}) {
        gAccessibilityType = type;
        DisarmAllDelays();
        RunCardTurn();
        EXPECT_EQ(IsDelayArmed(kSlotAutoScan), type == 1) << "type " << type;
        EXPECT_FALSE(IsDelayArmed(kSlotComputerCard));
    }
    DisarmAllDelays();
    gAccessibilitySelection = savedOn;
    gAccessibilityType = savedType;
}

// In review, the card the computer chooses for a computer seat carries the
// hint mark, and only that card; the user's own turn marks nothing.
TEST_F(HandInputTest, InReviewTheComputersCardIsHinted)
{
    const bool savedReview = gReviewMode;
    const bool savedSouth = gSouthByComputer;
    for (bool review : {true, false}) {
        SCOPED_TRACE(review);
        gReviewMode = review ? 1 : 0;
        gSouthByComputer = 1;
        for (HandCardView& v : gHandDisplay[kSouth]) v.hint = 0;
        DisarmAllDelays();
        RunCardTurn();
        int hinted = 0;
        for (int k = 0; k < gHandSize[kSouth]; ++k) {
            const HandCardView& v = gHandDisplay[kSouth][k];
            if (!v.hint) continue;
            ++hinted;
            EXPECT_EQ(v.suit, gChosenCardSuit);
            EXPECT_EQ(v.slot, gChosenCardSlot);
        }
        EXPECT_EQ(hinted, review ? 1 : 0);
    }
    DisarmAllDelays();
    gReviewMode = savedReview;
    gSouthByComputer = savedSouth;
}

}  // namespace
