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
#include "shell/command_dispatcher.h"
#include "shell/command_state.h"
#include "shell/delay_slots.h"
#include "files/settings_keys.h"
#include "files/deal_file_state.h"
#include "table_scene_support.h"
#include "tooltip_tools.h"

namespace {

// Exercises the bidding box from input to result: injected messages reach BidInputProc, which
// hands them to the box's handlers, and the tests then read the global selection, the pixels drawn
// and the command numbers gathered in this vector. Open must run before any button is looked up,
// since it creates the window, lays out the box and builds the buttons. A test that changes the
// bid records afterwards rebuilds the buttons and then redraws, in that order. The box keeps its
// state in globals that outlive a test, so Open resets the selection, while the derived fixtures
// and several tests put back the settings they change.
std::vector<int> gPosted;

// Stands in for the main window's procedure: mouse messages go straight to the box's handlers, and
// commands are recorded instead of carried out. A chosen bid therefore leaves a number in gPosted
// and the auction does not advance under the test.
LRESULT BidInputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_MOUSEMOVE: OnBidBoxHover(point); return 0;
    case WM_LBUTTONDOWN: OnBidBoxClick(point, false); return 0;
    case WM_LBUTTONUP: OnBidBoxButtonUp(point); return 0;
    case WM_COMMAND: gPosted.push_back(LOWORD(wParam)); return 0;
    // A tooltip asks its owner for text through this notification, so the window has to answer it
    // for the meaning of a bid to appear.
    case WM_NOTIFY: OnTooltipGetDispInfo(reinterpret_cast<NMHDR*>(lParam)); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Base fixture. There is no SetUp here: a test calls Open with the variant it wants, and may do so
// several times if it calls TearDown in between.
class BidInputTest : public ::testing::TestWithParam<int> {
protected:
    // Builds the scene in a fixed order: resources, table state, window, layout, selection,
    // buttons, drawing. The layout needs gMainWindow to be the new window, and the drawing needs
    // the buttons built from the records set here.
    void Open(int variant)
    {
        table_scene::PrepareResources();
        WNDCLASSW wc{};
        wc.lpfnWndProc = BidInputProc;
        wc.lpszClassName = L"BidInputWindow";
        // The result is ignored because Open runs many times in one process, and a class name
        // registered earlier is still there to use.
        RegisterClassW(&wc);
        // Must be read before gMainWindow is replaced below. A second Open without a TearDown
        // would save the test's own window here and lose the original.
        savedMain_ = gMainWindow;
        table_scene::SetMoment(table_scene::kBidding, variant);
        // Two passes put South third to speak with no contract yet. They are written after
        // SetMoment so that they replace what the scene holds in these slots.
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
        // -2 means that the suit has not been settled yet: the next redraw turns it into the
        // preselected suit's button, or into -1 for none. Starting from -1 would skip that
        // preselection.
        gSelectedSuitButton = -2;
        // -1 stands for no keyboard cursor, now or remembered, so the first key in coinchée starts
        // at button 0.
        gBidCursor = gPreviousBidCursor = -1;
        BuildBidButtons();
        RedrawBidBox();
        // Comes last so that the tests count just the commands caused by their own input, not
        // those from opening the window.
        gPosted.clear();
    }
    // Also called by hand in tests that open several variants. They set hwnd_ to null afterwards,
    // so the framework's own call at the end does not destroy the same window twice.
    void TearDown() override
    {
        gMainWindow = savedMain_;
        if (hwnd_) DestroyWindow(hwnd_);
    }
    // Turns a bid code into an index of gBidButtons, or -1 when the box does not offer that bid.
    // Indexes change when the buttons are rebuilt, so look them up again instead of keeping them.
    int ButtonOf(int code) const
    {
        for (int k = 0; k < gBidButtonCount; ++k)
            if (gBidButtons[k].code == code) return k;
        return -1;
    }
    // Passes the index on unchecked, so the code must belong to a button of the current box;
    // several tests assert ButtonOf first for that reason. A button from 10 to 50 across gives x =
    // 30.
    POINT Centre(int code) const
    {
        const RECT r = GetBidButtonRect(ButtonOf(code));
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Injects the move and then empties the queue, so the handlers have run by the time it returns
    // and the next line can check their effect.
    void Move(POINT p) { HeadlessMouseMove(hwnd_, p.x, p.y), HeadlessPumpMessages(); }
    void Click(POINT p) { HeadlessClick(hwnd_, p.x, p.y), HeadlessPumpMessages(); }
    // The button goes down without the pointer moving there first.
    void Press(POINT p) { HeadlessMouseButton(hwnd_, WM_LBUTTONDOWN, p.x, p.y), HeadlessPumpMessages(); }
    // Reads back what is really drawn in client coordinates, which lets the tests check bands,
    // badges and frames that have no flag of their own.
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
            // The hit test must agree with the drawn rectangle: the centre of button a has to give
            // back index a, not a neighbour.
            EXPECT_EQ(HitTestBidButton({(ra.left + ra.right) / 2, (ra.top + ra.bottom) / 2}), a) << variant;
            for (int b = a + 1; b < gBidButtonCount; ++b) {
                const RECT rb = GetBidButtonRect(b);
                // Strict comparisons let buttons touch without counting as overlapping. Spans 10
                // to 20 and 20 to 30 fail the test 20 < 20, so they pass as separate.
                const bool overlap = ra.left < rb.right && rb.left < ra.right && ra.top < rb.bottom && rb.top < ra.bottom;
                EXPECT_FALSE(overlap) << variant << ": " << gBidButtons[a].code << " / " << gBidButtons[b].code;
            }
            // Outside coinchée suits share one row; every other button has its own row.
            if (variant != kCoinchee && a > 0 && IsSuitBid(gBidButtons[a].code) && IsSuitBid(gBidButtons[a - 1].code)) {
                EXPECT_EQ(gBidButtons[a].y, gBidButtons[a - 1].y);
            } else if (variant != kCoinchee && a > 0) {
                EXPECT_GT(gBidButtons[a].y, gBidButtons[a - 1].y);
            }
        }
        // Closes this variant's window and restores gMainWindow before the next Open saves it
        // again.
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
    // Exactly one command after both the hover and the click shows that hovering chooses a bid
    // without posting it.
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
    // Unlike a hover, a key marks its button as kept, so when the pointer moves outside the box
    // the second button stays chosen.
    EXPECT_EQ(gChosenBid.code, gBidButtons[1].code);
}

TEST_F(BidInputTest, CoincheeSuitThenValue)
{
    Open(kCoinchee);
    ASSERT_GE(ButtonOf(kBidHearts), 0);
    // Value codes rise by one for each ten points from 80, so kBidValueFirst + 2 is 80 + 20 = 100.
    const int value100 = kBidValueFirst + 2;
    ASSERT_GE(ButtonOf(value100), 0);
    // A value without a suit selects nothing.
    Move(Centre(value100));
    EXPECT_EQ(gChosenBid.code, kNone);
    EXPECT_EQ(gChosenBid.value, kNone);
    Click(Centre(kBidHearts));
    EXPECT_EQ(gSelectedSuitButton, ButtonOf(kBidHearts));
    // A suit is half a coinchée bid: the click selects it, and no command goes out until a value
    // completes it.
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
    // Drops the value left from the completed bid, so the next click starts from the suit alone.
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
    // Open has already redrawn and settled the suit against the old records. Back to -2, the
    // redraw below decides again, this time with the spades of North, South's partner.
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
    // The wheel delta is the signed high word of wParam. Narrowing -120 to a WORD first gives
    // 0xFF88, so the shift yields 0xFF880000 without sign bits spilling into the upper half of a
    // 64-bit value.
    OnBidBoxWheel(static_cast<WPARAM>(static_cast<WORD>(-120)) << 16);
    HeadlessPumpMessages();
    ASSERT_EQ(gPosted.size(), 2u);
    // Turning the wheel does not move the selection itself: it posts the key commands, left for a
    // positive delta and right for a negative one.
    EXPECT_EQ(gPosted[0], kKeyBidLeft);
    EXPECT_EQ(gPosted[1], kKeyBidRight);
    // "P" passes for the user.
    gPosted.clear();
    // Does the work of a hover and a click together: it chooses pass and posts the chosen bid.
    CmdPass();
    HeadlessPumpMessages();
    EXPECT_EQ(gChosenBid.code, kBidPass);
    ASSERT_EQ(gPosted.size(), 1u);
    EXPECT_EQ(gPosted[0], ID_BID_CHOSEN);
}

using table_scene::ToolsOf;

TEST_F(BidInputTest, CoincheeButtonsCarryTheMeaningTooltipOnlyWithTheSetting)
{
    // The tools need both coinchée and the setting; the other two cases each take away one of
    // those conditions.
    struct Case {
        int variant;
        bool setting;
        bool tools;
    } const cases[] = {{kCoinchee, true, true}, {kCoinchee, false, false}, {kClassique, true, false}};
    for (const Case& c : cases) {
        // Set before Open and CreateTableTooltips, so that the window, the buttons and the tools
        // are all made under the same setting.
        gCoincheBidTooltips = c.setting;
        Open(c.variant);
        CreateTableTooltips();
        const int first = gBidButtons[0].code, last = gBidButtons[gBidButtonCount - 1].code;
        // Each redraw that follows the pointer lays the tools out again.
        for (POINT p : {Centre(first), Centre(last), POINT{2, 2}}) {
            Click(p);
            Move(p);
            const std::vector<TOOLINFOW> tools = ToolsOf(gBidBoxTooltip);
            // One tool for each button, or none at all. Repeating the check after each click and
            // move catches tools that pile up instead of being replaced.
            ASSERT_EQ(static_cast<int>(tools.size()), c.tools ? gBidButtonCount : 0) << c.variant << " " << c.setting;
            for (int k = 0; k < static_cast<int>(tools.size()); ++k) {
                const RECT r = GetBidButtonRect(k);
                // All the tools carry the same id and differ by rectangle alone, so the text
                // cannot be found from the id; it comes from the bid chosen at that moment.
                EXPECT_EQ(tools[k].uId, static_cast<UINT_PTR>(kBidButtonTooltipTool));
                EXPECT_TRUE(table_scene::SameRect(tools[k].rect, r)) << "button " << k;
            }
            EXPECT_EQ(gTooltipActive[TooltipIndex(gBidBoxTooltip)], c.tools);
        }
        // The tooltips go before the window they belong to, and before the next case creates its
        // own.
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
    // No suit is selected yet, so this hover chooses nothing and the text must be empty.
    Move(Centre(value100));
    ASSERT_EQ(GetTooltipText(kBidButtonTooltipTool), 1);   // final even when empty
    EXPECT_EQ(gTooltipText[0], 0);
    Click(Centre(kBidHearts));
    Move(Centre(value100));
    ASSERT_EQ(GetTooltipText(kBidButtonTooltipTool), 1);
    // 100 hearts opening the auction: its conventional meaning.
    EXPECT_EQ(std::wstring(gTooltipText),
              L"Enchère d'ouverture\nPromet Vxxx de C\u0153ur (ou 9xxx)\nDemande V ou 9 de C\u0153ur (+10) et as (+10)");
}

// The pointer resting on a value after a suit was chosen: the program's loop
// hands the move to the tooltips before the box redraws its tools, and the
// meaning shows after the initial delay.
TEST_F(BidInputTest, TheMeaningShowsWhenThePointerRestsOnAValue)
{
    Open(kCoinchee);
    CreateTableTooltips();
    Click(Centre(kBidHearts));
    const POINT at = Centre(kBidValueFirst + 2);
    POINT screen = at;
    ClientToScreen(hwnd_, &screen);
    // The injected move uses client coordinates, but the real cursor is placed in screen
    // coordinates. Both must name the same spot, because a tooltip checks where the cursor is
    // before it shows.
    SetCursorPos(screen.x, screen.y);
    HeadlessMouseMove(hwnd_, at.x, at.y);
    MSG msg{};
    // Written out instead of calling HeadlessPumpMessages, because each message has to pass
    // through RelayMouseToTooltips before it is dispatched; that order is what is under test.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        RelayMouseToTooltips(&msg);
        DispatchMessageW(&msg);
    }
    EXPECT_FALSE(IsWindowVisible(gBidBoxTooltip));
    // Moves the headless clock past the initial delay, so the tooltip's timer falls due without
    // the test really waiting.
    HeadlessAdvanceClock(1000);
    HeadlessPumpMessages();
    ASSERT_TRUE(IsWindowVisible(gBidBoxTooltip));
    // Three lines of meaning, not a single word.
    RECT tip{};
    GetWindowRect(gBidBoxTooltip, &tip);
    // A lower bound of 36 pixels, which a tooltip holding one line of text should not reach.
    EXPECT_GT(tip.bottom - tip.top, 3 * 12);
    DestroyTableTooltips();
}

// Adds a known game score to the base fixture: a game played to a target, both totals at zero and
// the marking of winning bids switched on. All three settings are put back at the end.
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
        // Raises the North-South total one point at a time until the contract wins, so the test
        // need not know the target. The global is left at the total found, and the caller relies
        // on that. The bound ends the search with 100000 if no total ever wins.
        int before = 0;
        gGameTotalsBefore[0] = 0;
        while (!WouldContractWinGame(kSouth, kBidClubs, valueCode) && before < 100000) gGameTotalsBefore[0] = ++before;
        return before;
    }
    COLORREF GameWonColour() const
    {
        // Takes the colour from the brush the box paints with, so the pixel checks follow a change
        // of colour by themselves.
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
    // At the lowest total where 100 wins, 90 must still fall short; otherwise 100 would not be the
    // first winning value and the band would belong elsewhere.
    ASSERT_FALSE(WouldContractWinGame(kSouth, kBidClubs, value90));
    RedrawBidBox();
    EXPECT_EQ(gGameWinningBidValue, value100);
    const COLORREF won = GameWonColour();
    const RECT r = GetBidButtonRect(ButtonOf(value100));
    const int gap = gBiddingBox.gap;
    // The band fills the whole gap left of the button. With a left edge at 100 and a gap of 4 it
    // covers pixels 96 to 99, while 95 belongs to the button before.
    EXPECT_EQ(Pixel(r.left - 1, MidY(r)), won);
    EXPECT_EQ(Pixel(r.left - gap, MidY(r)), won);
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    HeadlessWritePng(hwnd_, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/bidding_box_game_winning_value.png");
    EXPECT_NE(Pixel(r.left - gap - 1, MidY(r)), won);   // the button before keeps its frame
    // The colour stays out of the button itself, so its face looks the same as without the mark.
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
    // Here the band is two pixels narrower than the gap. With a left edge at 100 and a gap of 6,
    // pixel 96 is coloured and pixel 95 is not.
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
    // The badge appears if the user's setting shows critical warnings, or if a deal file is in use
    // and its header allows them. The middle case has neither.
    struct Case {
        bool levelShown, dealFileAllows;
        bool badge;
    } const cases[] = {{true, false, true}, {false, false, false}, {false, true, true}};
    for (const Case& c : cases) {
        gShowCriticalWarnings = c.levelShown;
        gDealFileMode = c.dealFileAllows;
        gHeaderAllowWarnings = c.dealFileAllows;
        RedrawBidBox();
        if (c.levelShown) {
            std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
            HeadlessWritePng(hwnd_, std::string(QUORVIN_TEST_OUTPUT_DIR) + "/bidding_box_warned_bid.png");
        }
        // The suit and the value of the warned bid; spades is not it.
        for (int code : {kBidHearts, value100, kBidSpades}) {
            const RECT r = GetBidButtonRect(ButtonOf(code));
            const bool expected = c.badge && code != kBidSpades;
            // Samples a point three pixels in from the top right corner, where the badge sits.
            // Comparing the match with the expected flag checks presence and absence in one line.
            EXPECT_EQ(Pixel(r.right - 3, r.top + 3) == RGB(255, 0, 0), expected)
                << "code " << code << " shown " << c.levelShown << " file " << c.dealFileAllows;
        }
    }
    // Clears the warned bid so that boxes drawn by later tests carry no badge.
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
    // The buttons still reflect the auction as Open left it. They are rebuilt for the new record
    // first, and the redraw then places them.
    BuildBidButtons();
    RedrawBidBox();
    ASSERT_GE(ButtonOf(kBidDouble), 0);
    ASSERT_LT(ButtonOf(kBidValueFirst), 0);
    EXPECT_EQ(gBiddingBox.width, gBiddingBox.wideWidth);
    const RECT d = GetBidButtonRect(ButtonOf(kBidDouble));
    const RECT v110 = GetBidButtonRect(ButtonOf(kBidValueFirst + 3));
    EXPECT_EQ(d.top, v110.top);   // on the first row of values
    // The left edge of the first column: the box's origin, its shift and one gap. That is where 80
    // would otherwise stand.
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
    // Slots 4, 5 and 6 give players 0, 1 and 2: three passes after South's take, which close the
    // auction.
    for (int i = 4; i < 7; ++i) gBidRecords[i] = {i % 4, kBidPass, kNone};
    gBidRecords[7] = {kNone, kBidEndMarker, kNone};
    // Both counters point at the end marker in slot 7, so the pass key finds the auction finished
    // instead of a bid to make.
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
    // Command states and records are global, so they are cleared here to keep a finished auction
    // out of later tests.
    EnableCommand(kCommandNextBid, false);
    EnableCommand(kCommandLastTrick, false);
    gBidRecords[7] = {};
}


// A fresh second round of moderne: pass, the four suits, no-trump, all-trump.
class ModerneKeysTest : public BidInputTest {
protected:
    void SetUp() override
    {
        Open(kModerne);
        // The cases below rely on this layout: pass at index 0, the suits at 1 to 4, then no-trump
        // and all-trump. Stopping here gives a clearer failure than a list of wrong jumps.
        ASSERT_EQ(gBidButtonCount, 7);
        ASSERT_EQ(gBidButtons[4].code, kBidSpades);
    }
    // Clears the kept marks as well as the selected ones, since a kept bid could otherwise come
    // back as the starting point.
    static void ClearBidBoxSelection()
    {
        for (int k = 0; k < gBidButtonCount; ++k) gBidButtons[k].selected = gBidButtons[k].kept = 0;
        gChosenBid = {kNone, kNone};
    }
};

TEST_F(ModerneKeysTest, ArrowsJumpOverTheSuitRowAndWrapAtTheEnds)
{
    struct Case {
        int from;   // code chosen before the key, kNone for nothing
        int key;
        int to;
    } const cases[] = {
        {kBidPass, kKeyBidDown, kBidClubs},     {kBidClubs, kKeyBidDown, kBidNoTrump},
        {kBidHearts, kKeyBidDown, kBidNoTrump}, {kBidHearts, kKeyBidUp, kBidPass},
        {kBidNoTrump, kKeyBidUp, kBidClubs},    // up onto the row lands on its first suit
        {kBidDiamonds, kKeyBidRight, kBidHearts}, {kBidClubs, kKeyBidLeft, kBidPass},
        {kBidAllTrump, kKeyBidDown, kBidPass},  {kBidPass, kKeyBidUp, kBidAllTrump},
        {kNone, kKeyBidDown, kBidPass},         {kNone, kKeyBidUp, kBidAllTrump},
    };
    for (const Case& c : cases) {
        if (c.from == kNone) ClearBidBoxSelection();
        else Move(Centre(c.from));
        // Makes sure the hover, or the clearing, really set the starting bid before the key is
        // judged.
        ASSERT_EQ(gChosenBid.code, c.from);
        MoveBidSelection(c.key);
        EXPECT_EQ(gChosenBid.code, c.to) << "from " << c.from << " key " << c.key;
        // Checks all the buttons, so a key that selects the new one without releasing the old one
        // fails.
        for (int k = 0; k < gBidButtonCount; ++k)
            EXPECT_EQ(gBidButtons[k].selected != 0, gBidButtons[k].code == c.to) << "button " << k;
    }
}

TEST_F(BidInputTest, HoverOffTheButtonsAndOutsideTheBox)
{
    Open(kModerne);
    const RECT hearts = GetBidButtonRect(ButtonOf(kBidHearts));
    // With nothing chosen, down selects the first button, pass. That gives the later moves a kept
    // bid to come back to.
    MoveBidSelection(kKeyBidDown);   // keyed: pass is kept
    Move(Centre(kBidHearts));
    EXPECT_EQ(gChosenBid.code, kBidHearts);
    // Between two buttons inside the box nothing stays chosen outside coinchée.
    Move({hearts.left - 1, (hearts.top + hearts.bottom) / 2});
    ASSERT_LT(HitTestBidButton({hearts.left - 1, (hearts.top + hearts.bottom) / 2}), 0);
    EXPECT_EQ(gChosenBid.code, kNone);
    // Outside the box the kept bid comes back, but a touch there clears it.
    Move(Centre(kBidHearts));
    Move({2, 2});
    EXPECT_EQ(gChosenBid.code, kBidPass);
    Move(Centre(kBidHearts));
    gTouchPress = 1;
    Move({2, 2});
    // Reset at once, because the flag changes how later moves and clicks are handled.
    gTouchPress = 0;
    EXPECT_EQ(gChosenBid.code, kNone);
}

TEST_F(BidInputTest, PassKeyOnlyWhenTheUserMayPass)
{
    Open(kClassique);
    gCurrentPlayer = kEast;   // a computer player's turn
    CmdPass();
    HeadlessPumpMessages();
    EXPECT_TRUE(gPosted.empty());
    EXPECT_EQ(gChosenBid.code, kNone);
    gCurrentPlayer = kSouth;
    // Another bid is hovered first, to show that the pass key replaces a choice and does not
    // merely fill an empty one.
    Move(Centre(kBidTake));
    CmdPass();
    HeadlessPumpMessages();
    EXPECT_EQ(gPosted, std::vector<int>{ID_BID_CHOSEN});
    for (int k = 0; k < gBidButtonCount; ++k) EXPECT_EQ(gBidButtons[k].selected != 0, gBidButtons[k].code == kBidPass);
}

// Coinchée at the start of the auction: pass, the four suits, the twelve values.
class CoincheeKeysTest : public BidInputTest {
protected:
    void SetUp() override
    {
        savedSelection_ = gAccessibilitySelection;
        savedType_ = gAccessibilityType;
        Open(kCoinchee);
        // 1 + 4 + 12 = 17. The grid and scan tests depend on every value being on offer.
        ASSERT_EQ(gBidButtonCount, 17);
    }
    void TearDown() override
    {
        gAccessibilitySelection = savedSelection_;
        gAccessibilityType = savedType_;
        // Disarmed before the window goes, so a scan started here cannot tick during a later test.
        DisarmDelay(kSlotAutoScan);
        BidInputTest::TearDown();
    }
    // Gives the code of a value in points: 100 becomes kBidValueFirst + 2. 250 and 270 do not
    // follow the steps of ten and have codes of their own, 20 and 21. Other arguments should be
    // multiples of ten from 80.
    static constexpr int Value(int points) { return points == 250 ? 20 : points == 270 ? 21 : kBidValueFirst + (points - 80) / 10; }
    // Gives -1 while the cursor is hidden, so a hidden cursor is not mistaken for the button at
    // index 0.
    int CursorCode() const { return gBidCursor >= 0 ? gBidButtons[gBidCursor].code : -1; }
    bool savedSelection_ = false;
    int savedType_ = 0;
};

TEST_F(CoincheeKeysTest, TheCursorFollowsTheGridAndWraps)
{
    struct Case {
        int from, key, to;
    } const cases[] = {
        {kBidClubs, kKeyBidUp, Value(160)},   // from the top line to the bottom of the previous column
        {Value(90), kKeyBidUp, kBidClubs},    // clubs and diamonds share a key: the first one
        {kBidPass, kKeyBidUp, Value(270)},    // nothing above: the largest key
        {Value(160), kKeyBidDown, kBidClubs}, {kBidClubs, kKeyBidDown, Value(90)},
        {Value(270), kKeyBidDown, kBidPass},  // nothing below: the smallest key
        {Value(270), kKeyBidRight, kBidPass}, {kBidPass, kKeyBidLeft, Value(270)},
    };
    for (const Case& c : cases) {
        // The cursor is placed directly because in coinchée the keys start from it, not from the
        // chosen bid as in moderne.
        gBidCursor = ButtonOf(c.from);
        MoveBidSelection(c.key);
        EXPECT_EQ(CursorCode(), c.to) << "from " << c.from << " key " << c.key;
    }
}

TEST_F(CoincheeKeysTest, TheCursorFirstReappearsThenSelectsWhatItMovesTo)
{
    MoveBidSelection(kKeyBidRight);
    EXPECT_EQ(gBidCursor, 0);
    EXPECT_EQ(gChosenBid.code, kNone);   // it only reappeared
    MoveBidSelection(kKeyBidRight);
    EXPECT_EQ(CursorCode(), kBidClubs);
    EXPECT_EQ(gChosenBid.code, kNone);   // a suit is chosen by a click, not by the cursor
    // With true as second argument the click acts on the button under the cursor, so the point
    // given does not matter.
    OnBidBoxClick({0, 0}, true);
    EXPECT_EQ(gSelectedSuitButton, ButtonOf(kBidClubs));
    // Four steps from clubs: diamonds, hearts, spades, then 80. With clubs already selected,
    // arriving on a value completes the bid.
    for (int k = 0; k < 4; ++k) MoveBidSelection(kKeyBidRight);
    EXPECT_EQ(CursorCode(), Value(80));
    EXPECT_EQ(gChosenBid.code, kBidClubs);
    EXPECT_EQ(gChosenBid.value, Value(80));
    OnBidBoxClick({0, 0}, true);
    HeadlessPumpMessages();
    EXPECT_EQ(gPosted, std::vector<int>{ID_BID_CHOSEN});
    // The pointer hides the cursor; the next key shows it again where it was
    // (a button the pointer left unselected), the one after moves it.
    Move(Centre(kBidPass));
    EXPECT_EQ(gBidCursor, -1);
    MoveBidSelection(kKeyBidRight);
    EXPECT_EQ(CursorCode(), Value(80));
    EXPECT_EQ(gChosenBid.code, kBidPass);
    MoveBidSelection(kKeyBidRight);
    EXPECT_EQ(CursorCode(), Value(90));
    EXPECT_EQ(gChosenBid.value, Value(90));
}

// ScanBidButtons takes an index and a direction and returns the next index worth stopping at.
// Without a suit a value cannot be bid, so the scan wraps between spades and pass; with a suit it
// runs through the values up to 270.
TEST_F(CoincheeKeysTest, TheScanPassesOverTheValuesUntilASuitIsSelected)
{
    gAccessibilitySelection = true;
    gAccessibilityType = 0;
    const int spades = ButtonOf(kBidSpades);
    EXPECT_EQ(ScanBidButtons(spades, 1), 0);
    EXPECT_EQ(ScanBidButtons(0, -1), spades);
    EXPECT_EQ(ScanBidButtons(0, 1), ButtonOf(kBidClubs));
    gSelectedSuitButton = ButtonOf(kBidHearts);
    EXPECT_EQ(ScanBidButtons(spades, 1), ButtonOf(Value(80)));
    EXPECT_EQ(ScanBidButtons(0, -1), ButtonOf(Value(270)));
    // The arrow keys scan the same way with the accessibility selection.
    gSelectedSuitButton = -1;
    gBidCursor = spades;
    MoveBidSelection(kKeyBidRight);
    EXPECT_EQ(gBidCursor, 0);
}

TEST_F(CoincheeKeysTest, AClickWhilePointerSelectionIsBlockedActsOnTheCursor)
{
    gAccessibilitySelection = true;
    gAccessibilityType = 0;
    gBidCursor = ButtonOf(kBidHearts);
    // Press is used instead of Click because a pointer move would hide the cursor that this click
    // has to act on.
    Press({2, 2});   // far from any button
    EXPECT_EQ(gSelectedSuitButton, ButtonOf(kBidHearts));
    gAccessibilitySelection = false;
    gBidCursor = ButtonOf(kBidSpades);
    Press({2, 2});
    // The cursor now stands on spades, so a press that still followed it would have changed the
    // selection.
    EXPECT_EQ(gSelectedSuitButton, ButtonOf(kBidHearts));   // a plain click off the buttons does nothing
    EXPECT_TRUE(gPosted.empty());
}

TEST_F(CoincheeKeysTest, ATouchTogglesTheSuitOnceOnRelease)
{
    gTouchPress = 1;
    Press(Centre(kBidHearts));
    EXPECT_EQ(gSelectedSuitButton, -1);   // nothing yet on the press
    HeadlessMouseButton(hwnd_, WM_LBUTTONUP, Centre(kBidHearts).x, Centre(kBidHearts).y);
    HeadlessPumpMessages();
    EXPECT_EQ(gSelectedSuitButton, ButtonOf(kBidHearts));
    // A whole click sends both press and release. If both toggled, hearts would be deselected and
    // selected again, so -1 proves that it toggles once.
    Click(Centre(kBidHearts));
    EXPECT_EQ(gSelectedSuitButton, -1);
    gTouchPress = 0;
    // Without touch the press does the work, and the release that follows must not undo it.
    Click(Centre(kBidSpades));
    EXPECT_EQ(gSelectedSuitButton, ButtonOf(kBidSpades));
}

TEST_F(CoincheeKeysTest, TheAutomaticScanRunsOnlyForSouthWithTheRegularMovement)
{
    gAccessibilitySelection = true;
    gAccessibilityType = 1;
    const int savedFirst = gAccessDelayBidFirst, savedNext = gAccessDelayBidNext;
    // A first delay of zero makes the first tick due at once, while the long second delay cannot
    // run out during the test.
    gAccessDelayBidFirst = 0;
    gAccessDelayBidNext = 100000;
    // The first case meets every condition; the others each break one: the accessibility type, the
    // player, the review mode or the speed.
    struct Case {
        int type, player, speed;
        std::uint8_t review;
        bool armed;
    } const cases[] = {{1, kSouth, 1, 0, true}, {0, kSouth, 1, 0, false}, {1, kNorth, 1, 0, false},
                       {1, kSouth, 1, 1, false}, {1, kSouth, 2, 0, false}};
    for (const Case& c : cases) {
        // Without this, a delay armed by an earlier case would make the next one look armed too.
        DisarmDelay(kSlotAutoScan);
        gAccessibilityType = c.type;
        gCurrentPlayer = c.player;
        gPlaySpeed = c.speed;
        gReviewMode = c.review;
        StartBidAutoScan();
        EXPECT_EQ(IsDelayArmed(kSlotAutoScan) != 0, c.armed) << c.type << c.player << c.speed << int(c.review);
    }
    gCurrentPlayer = kSouth;
    gPlaySpeed = 1;
    gReviewMode = 0;
    gAccessibilityType = 1;
    StartBidAutoScan();
    // Each elapsed tick steps right and waits the following delay.
    OnBidAutoScanTick();
    HeadlessPumpMessages();
    EXPECT_EQ(gPosted, std::vector<int>{kKeyBidRight});
    EXPECT_TRUE(IsDelayArmed(kSlotAutoScan));
    OnBidAutoScanTick();
    HeadlessPumpMessages();
    // The second tick comes before the long delay has elapsed, so it posts nothing and the count
    // stays at one.
    EXPECT_EQ(gPosted.size(), 1u);
    gAccessDelayBidFirst = savedFirst;
    gAccessDelayBidNext = savedNext;
}

TEST_F(CoincheeKeysTest, TheProposalSelectsItsSuitAndValue)
{
    gProposedBid = {kBidHearts, Value(100)};
    SelectProposalInBidBox();
    RedrawBidBox();
    EXPECT_EQ(gSelectedSuitButton, ButtonOf(kBidHearts));
    // The proposed value is remembered as the cursor's last place, though no cursor is shown. The
    // key at the end starts from there.
    EXPECT_EQ(gPreviousBidCursor, ButtonOf(Value(100)));
    EXPECT_EQ(gChosenBid.code, kBidHearts);
    EXPECT_EQ(gChosenBid.value, Value(100));
    for (int k = 0; k < gBidButtonCount; ++k) {
        const bool expected = k == ButtonOf(kBidHearts) || k == ButtonOf(Value(100));
        // Both halves of the proposal must be kept as well as selected; the kept mark is what
        // brings them back after the pointer has wandered.
        EXPECT_EQ(gBidButtons[k].selected != 0 && gBidButtons[k].kept != 0, expected) << "button " << k;
    }
    // The pointer wanders off and comes back to the proposal.
    Move(Centre(kBidPass));
    Move({2, 2});
    EXPECT_EQ(gChosenBid.code, kBidHearts);
    EXPECT_EQ(gChosenBid.value, Value(100));
    // A key starts from the value the proposal chose.
    MoveBidSelection(kKeyBidRight);
    // The first key moves at once, from 100 to 110, because the remembered button is selected
    // again. Had it been left unselected, the key would just have shown the cursor there.
    EXPECT_EQ(CursorCode(), Value(110));
}

TEST_F(CoincheeKeysTest, ThePreselectedSuitIsTheTeamsLastOneUnlessASuitIsProposed)
{
    const bool saved = gAutoSelectCoincheSuit;
    gAutoSelectCoincheSuit = true;
    // North (partner) bid spades, then East hearts: South's team bid spades last.
    gBidRecords[0] = {kNorth, kBidSpades, Value(80)};
    gBidRecords[1] = {kEast, kBidHearts, Value(90)};
    gBidRecords[2] = {kWest, kBidPass, kNone};
    // A proposal wins over the team's last suit. With the setting off, or with the automatic scan
    // of type 1, no suit is preselected.
    struct Case {
        BidChoice proposal;
        bool setting;
        int accessType;
        int selected;   // code, kNone for no suit
    } const cases[] = {{{kNone, kNone}, true, 0, kBidSpades},
                       {{kBidClubs, Value(100)}, true, 0, kBidClubs},
                       {{kNone, kNone}, false, 0, kNone},
                       {{kNone, kNone}, true, 1, kNone}};
    for (const Case& c : cases) {
        gAutoSelectCoincheSuit = c.setting;
        gAccessibilitySelection = c.accessType == 1;
        gAccessibilityType = c.accessType;
        BuildBidButtons();
        gSelectedSuitButton = -2;
        gChosenBid = {kNone, kNone};
        gProposedBid = c.proposal;
        // Comes after the reset to -2, so the proposal's suit is in place when the redraw would
        // otherwise choose one.
        if (c.proposal.code != kNone) SelectProposalInBidBox();
        RedrawBidBox();
        EXPECT_EQ(gSelectedSuitButton, c.selected == kNone ? -1 : ButtonOf(c.selected)) << c.setting << c.accessType;
        EXPECT_EQ(gChosenBid.code, c.selected);
    }
    gAutoSelectCoincheSuit = saved;
}

COLORREF BrushColour(HBRUSH brush)
{
    LOGBRUSH lb{};
    GetObjectW(brush, sizeof lb, &lb);
    return lb.lbColor;
}

TEST_F(CoincheeKeysTest, TheComputersBidInReviewIsFramedUnlessSelected)
{
    // Marks both halves of the bid, the suit and the value, through the hint flag, which is
    // separate from selection.
    MarkComputerBidInReview(kBidHearts, Value(100));
    for (int k = 0; k < gBidButtonCount; ++k)
        EXPECT_EQ(gBidButtons[k].hint != 0, k == ButtonOf(kBidHearts) || k == ButtonOf(Value(100))) << "button " << k;
    Click(Centre(kBidHearts));
    RedrawBidBox();
    const COLORREF selection = BrushColour(gSelectionBrush);
    const RECT value = GetBidButtonRect(ButtonOf(Value(100))), spades = GetBidButtonRect(ButtonOf(kBidSpades));
    const int mid = (value.top + value.bottom) / 2;
    // The frame is two pixels thick: the left edge and the next pixel carry the selection colour,
    // the third does not. It is checked on the value, because hearts has just been selected.
    EXPECT_EQ(Pixel(value.left, mid), selection);
    EXPECT_EQ(Pixel(value.left + 1, mid), selection);
    EXPECT_NE(Pixel(value.left + 2, mid), selection);
    EXPECT_NE(Pixel(spades.left, (spades.top + spades.bottom) / 2), selection);
    // The next turn's buttons carry no mark.
    BuildBidButtons();
    for (int k = 0; k < gBidButtonCount; ++k) EXPECT_FALSE(gBidButtons[k].hint);
}

TEST_F(BidInputTest, AMirroredBoxPlacesItsButtonsFromTheRightEdge)
{
    const bool saved = gBidBoxRightToLeft;
    for (int variant : {kModerne, kCoinchee}) {
        // The plain layout is recorded first, with mirroring off, to serve as the reference for
        // the mirrored one.
        gBidBoxRightToLeft = false;
        Open(variant);
        std::vector<RECT> plain;
        for (int k = 0; k < gBidButtonCount; ++k) plain.push_back(GetBidButtonRect(k));
        gBidBoxRightToLeft = true;
        RedrawBidBox();
        const int left = gBiddingBox.x + gBiddingBox.shiftX, right = left + gBiddingBox.width;
        for (int k = 0; k < gBidButtonCount; ++k) {
            const RECT r = GetBidButtonRect(k);
            // The distance from the right edge must equal the former distance from the left. In a
            // box from 100 to 300, a button that began at 110 must now end at 290: both sides give
            // -10.
            EXPECT_EQ(r.right - right, left - plain[k].left) << variant << " button " << k;
            EXPECT_EQ(r.top, plain[k].top);
        }
        TearDown();
        hwnd_ = nullptr;
    }
    gBidBoxRightToLeft = saved;
}

}  // namespace
