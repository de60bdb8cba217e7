// The advantage test's games: the computer plays every seat game after game
// with the options the test overrides, every bid comes from the bid chooser
// at a computer's turn, and the records add up.
#include <cstdio>
#include <numeric>

#include <gtest/gtest.h>

#include "dialogs/advantage_curve.h"
#include "dialogs/advantage_records.h"
#include "dialogs/advantage_settings.h"
#include "dialogs/advantage_test.h"
#include "tests/dialogs/dialog_steps.h"
#include "tests/engine/game_driver.h"

namespace {

struct BidWatch {
    int bidsSeen = 0;
    int bidsNotFromChooser = 0;
    int userTurns = 0;
    int pendingCode = -1, pendingValue = -1, pendingPosition = -1;
};

// The chooser's bid of the turn a bid command answers, and the turn's place.
void BeforeBidChosen(BidWatch& w)
{
    w.pendingCode = gChosenBidCode;
    w.pendingValue = gChosenBidValue;
    w.pendingPosition = gBidPosition;
}

void AfterBidChosen(BidWatch& w)
{
    if (gBidPosition != w.pendingPosition + 1 && !(gBidsRecorded > w.pendingPosition)) return;
    const BidRecord& r = gBidRecords[w.pendingPosition];
    ++w.bidsSeen;
    const bool valueMatters = IsCoinchee() && IsSuitBid(r.code);
    if (r.code != w.pendingCode || (valueMatters && r.value != w.pendingValue)) ++w.bidsNotFromChooser;
}

// At a tick of the timers a bid turn that waits is a computer's: its delay is armed.
void CheckWaitingBidTurn(BidWatch& w)
{
    if (gBiddingPhase && !IsBiddingEndReached() && !IsDelayArmed(kSlotComputerBid)) ++w.userTurns;
}

BidWatch* gWatch = nullptr;
WNDPROC gDriverProc = nullptr;
int gHandsNotOfEight = 0;
int gGamesSeen = 0;

// The main window's procedure, watching the bids after every message.
LRESULT WatchingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int before = gAdvantageRecords.games;
    if (message == WM_COMMAND && LOWORD(wParam) == ID_CONTINUE_GAME && gAdvantageTestRunning &&
        gGameOutcome != kGameGoesOn) {
        // The game just ended: every hand had its eight cards.
        const AdvantageGameFacts facts = ReadAdvantageGameFacts();
        for (const auto& hand : facts.suitCounts)
            if (hand[0] + hand[1] + hand[2] + hand[3] != 8) ++gHandsNotOfEight;
    }
    const bool bidChosen = message == WM_COMMAND && LOWORD(wParam) == ID_BID_CHOSEN;
    if (gWatch && bidChosen) BeforeBidChosen(*gWatch);
    if (gWatch && message == WM_TIMER) CheckWaitingBidTurn(*gWatch);
    const LRESULT result = CallWindowProcW(gDriverProc, hwnd, message, wParam, lParam);
    if (gWatch && bidChosen) AfterBidChosen(*gWatch);
    gGamesSeen += gAdvantageRecords.games - before;
    return result;
}

// Runs the test's games in the main window until `games` are recorded.
bool RunAdvantageGames(int games, BidWatch* watch, long maxSteps)
{
    gWatch = watch;
    gDriverProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(gMainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchingProc)));
    StartAdvantageTest();
    long steps = 0;
    while (gAdvantageRecords.games < games && ++steps < maxSteps) HeadlessAdvanceClock(50);
    StopAdvantageTest();
    SetWindowLongPtrW(gMainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gDriverProc));
    gWatch = nullptr;
    return gAdvantageRecords.games >= games;
}

class AdvantageGames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRuleOptionsToDefaults();
        game_driver::Options o;
        o.moves = game_driver::MoveSource::kFallbackChoosers;
        o.windowShown = false;
        driver_ = std::make_unique<game_driver::Driver>(o);
        gAdvantageWindowOpen = true;
        ResetAllAdvantageTestRecords();
        gAdvantageCurve = ComputeCurveGeometry(404, 200, 40);
    }
    void TearDown() override
    {
        gAdvantageLevel = 0;
        gAdvantageWindowOpen = false;
    }
    std::unique_ptr<game_driver::Driver> driver_;
};

TEST_F(AdvantageGames, EveryBidOfAWholeGameComesFromTheChooserAtAComputerTurn)
{
    for (int variant : {kClassique, kCoinchee}) {
        SCOPED_TRACE(variant);
        gRuleBeloteType.current = gRuleBeloteType.preference = variant;
        ResetAllAdvantageTestRecords();
        ClearScoreSheet();
        gHandsNotOfEight = 0;
        BidWatch watch;
        ASSERT_TRUE(RunAdvantageGames(6, &watch, 200000));
        EXPECT_GT(watch.bidsSeen, 24);
        EXPECT_EQ(watch.bidsNotFromChooser, 0);
        EXPECT_EQ(watch.userTurns, 0);
        EXPECT_EQ(gHandsNotOfEight, 0);
    }
}

// QUORVIN_ADVANTAGE_LEVEL and QUORVIN_ADVANTAGE_GAMES play other runs.
TEST_F(AdvantageGames, AThousandGamesAreRecordedAndAddUp)
{
    gAdvantageLevel = game_driver::NumberFromEnvironment("QUORVIN_ADVANTAGE_LEVEL", 3);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer build checks memory on a tenth of the games; the normal build plays them all.
    constexpr int kDefaultGames = 100;
#else
    constexpr int kDefaultGames = 1000;
#endif
    const int kGames = game_driver::NumberFromEnvironment("QUORVIN_ADVANTAGE_GAMES", kDefaultGames);
    ASSERT_TRUE(RunAdvantageGames(kGames, nullptr, 5000000));
    const AdvantageTestRecords& r = gAdvantageRecords;
    ASSERT_EQ(r.games, kGames);
    // The test stopped: its options and score sheet are as before.
    EXPECT_EQ(gRuleDealsPerGame.current, gRuleDealsPerGame.preference);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(std::accumulate(std::begin(r.handShapes[p]), std::end(r.handShapes[p]), 0), kGames) << p;
    EXPECT_EQ(std::accumulate(std::begin(kHandShapeNorms), std::end(kHandShapeNorms), 0), 100000);
    EXPECT_EQ(r.dealsWithMelds + r.dealsWithoutMelds, kGames);
    EXPECT_EQ(r.takes[0] + r.takes[1], kGames);  // a recorded game has a taker and a winner
    EXPECT_EQ(r.made[0] + r.dedans[0] + r.litiges[0], r.takes[0]);
    EXPECT_EQ(r.aces[0] + r.aces[1], 4 * kGames);
    const int last = (gAdvantageCurveEnd + gAdvantageCurve.columns - 1) % gAdvantageCurve.columns;
    const int difference = gAdvantageDifferenceRing[last], share = gAdvantageWinPercentRing[last];
    EXPECT_LE(std::abs(difference), kGames);
    // A full curve keeps its newer half and draws on from there.
    if (kGames < gAdvantageCurve.columns) {
        EXPECT_EQ(CountShownCurveEntries(), kGames);
    } else {
        EXPECT_GE(CountShownCurveEntries(), gAdvantageCurve.columns / 2);
        EXPECT_LT(CountShownCurveEntries(), gAdvantageCurve.columns);
    }
    std::printf("advantage test, level %d, %d games: NS won %d,%02d%% (difference %d), takes NS %d EW %d, "
                "capots NS %d EW %d, South's 3221 hands %d (expected %d)\n",
                gAdvantageLevel, kGames, share / 100, share % 100, difference, r.takes[0], r.takes[1], r.capots[0], r.capots[1],
                r.handShapes[0][1], (kHandShapeNorms[1] * kGames + 50000) / 100000);
}

// Pause, then a deal that starts before the games stop (its command was
// posted), with South to bid first: Reprise goes on with it.
TEST_F(AdvantageGames, ResumeGoesOnWithADealThatBeganDuringThePause)
{
    gRuleBeloteType.current = gRuleBeloteType.preference = kClassique;
    gInstantDeal = true;
    gDealer = GetPreviousPlayer(GetPreviousPlayer(kSouth));  // the next dealer has South bid first
    StartAdvantageTest();
    PauseAdvantageTest();
    for (int i = 0; i < 100; ++i) HeadlessAdvanceClock(50);
    ASSERT_TRUE(gBiddingPhase);
    ASSERT_EQ(gCurrentPlayer, kSouth);
    EXPECT_EQ(gBidsRecorded, 0);  // South's turn waits for the user meanwhile
    ResumeAdvantageTest();
    for (int i = 0; i < 20000 && gAdvantageRecords.games < 2; ++i) HeadlessAdvanceClock(50);
    EXPECT_EQ(gAdvantageRecords.games, 2);
    StopAdvantageTest();
}

}  // namespace

namespace {

int gWestDealsAtSouthsFirstBid = 0;

void CountWestDeals(void*)
{
    static int lastDeal = -1;
    const int deal = gDealNumber * 4 + gDealer;
    if (gBiddingPhase && gBidPosition == 0 && gDealer == kWest && gCurrentPlayer == kSouth && deal != lastDeal) {
        lastDeal = deal;
        ++gWestDealsAtSouthsFirstBid;
    }
}

// Driven games with South played by the computer at very fast speed: the
// first bid of a deal that West deals starts inside the command that starts
// the deal, when South is the user's again; it is bid as the computer's turn.
TEST(AutomaticGames, EveryBidComesFromTheChooserAtAComputersTurn)
{
    for (int variant : {kClassique, kCoinchee}) {
        SCOPED_TRACE(variant);
        ResetRuleOptionsToDefaults();
        gRuleBeloteType.current = gRuleBeloteType.preference = variant;
        game_driver::Options o;
        o.moves = game_driver::MoveSource::kFallbackChoosers;
        o.seed = 31 + variant;
        game_driver::Driver driver(o);
        gWestDealsAtSouthsFirstBid = 0;
        ASSERT_TRUE(driver.PlayGames(3, CountWestDeals, nullptr)) << driver.failure();
        EXPECT_GT(gWestDealsAtSouthsFirstBid, 0);
        EXPECT_EQ(driver.stats().suppliedBids, 0);
    }
}

}  // namespace

namespace {

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[256] = {};
    GetWindowTextW(GetDlgItem(dialog, id), text, 256);
    return text;
}

// The test dialog as the user runs it: Démarrer plays games behind it while
// it is the active window, its pages show the records, Terminer ends it.
TEST_F(AdvantageGames, TheDialogPlaysGamesBehindItAndShowsTheirRecords)
{
    gRuleBeloteType.current = gRuleBeloteType.preference = kCoinchee;
    gAdvantageLevel = 4;
    struct Seen {
        std::wstring games, northSouth, eastWest, share, takes, shapesHeader, norm;
        bool litigeShown = false, capotDemandsShown = false, turnedCardShown = true;
        int games_recorded = 0;
        bool runningAfterPause = true, pauseShown = false, resumeShown = false;
    } seen;
    int idle = 0;
    PlatformSetDialogIdleHook([&](HWND d) {
        ++idle;
        if (idle == 1) {
            dialog_steps::Press(d, 7400);  // Démarrer
            seen.pauseShown = IsWindowVisible(GetDlgItem(d, 7401)) != 0;
            return;
        }
        if (gAdvantageRecords.games < 3 && idle < 100000) return;
        dialog_steps::Press(d, 7401);  // Pause
        seen.runningAfterPause = gAdvantageTestRunning != 0;
        seen.resumeShown = IsWindowVisible(GetDlgItem(d, 7402)) != 0;
        seen.games_recorded = gAdvantageRecords.games;
        seen.games = ItemText(d, 7405);
        seen.northSouth = ItemText(d, 7450);
        seen.eastWest = ItemText(d, 7451);
        seen.share = ItemText(d, 7452);
        dialog_steps::Press(d, 7410);  // Résultats
        seen.takes = ItemText(d, 7500);
        seen.litigeShown = IsWindowVisible(GetDlgItem(d, 7503)) != 0;
        seen.capotDemandsShown = IsWindowVisible(GetDlgItem(d, 7509)) != 0;
        seen.turnedCardShown = IsWindowVisible(GetDlgItem(d, 7511)) != 0;
        dialog_steps::Press(d, 7412);  // Mains
        dialog_steps::Press(d, 7755);  // in percent
        seen.shapesHeader = ItemText(d, 7750);
        seen.norm = ItemText(d, 7721);
        dialog_steps::Press(d, 7755);
        dialog_steps::Press(d, 7409);
        dialog_steps::Press(d, IDCANCEL);  // Terminer
    });
    ShowAdvantageTestDialog();
    PlatformSetDialogIdleHook(nullptr);
    EXPECT_TRUE(seen.pauseShown);
    EXPECT_FALSE(seen.runningAfterPause);
    EXPECT_TRUE(seen.resumeShown);
    ASSERT_GE(seen.games_recorded, 3);
    EXPECT_EQ(seen.games, L"Sur " + std::to_wstring(seen.games_recorded) + L" parties");
    EXPECT_EQ(std::stoi(seen.northSouth) + std::stoi(seen.eastWest), seen.games_recorded);
    EXPECT_EQ(seen.share.back(), L'%');
    EXPECT_EQ(seen.takes.rfind(L"Nombre de prises : NS=", 0), 0u) << seen.takes;
    EXPECT_TRUE(seen.capotDemandsShown);   // coinchée
    EXPECT_FALSE(seen.turnedCardShown);    // no turned card in coinchée
    EXPECT_EQ(seen.shapesHeader, L"Sud");
    EXPECT_EQ(seen.norm, L"40,071");
    // Terminer: the options are back and the settings are reopened.
    EXPECT_EQ(gAdvantageTestStarted, 0);
    EXPECT_EQ(gAdvantageTestDialog, nullptr);
    EXPECT_EQ(gRuleDealsPerGame.current, gRuleDealsPerGame.preference);
    EXPECT_FALSE(IsGameUnfinished());
    MSG m;
    bool reopen = false;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        if (m.message == WM_COMMAND && LOWORD(m.wParam) == ID_REOPEN_ADVANTAGE_DIALOG) reopen = true;
    EXPECT_TRUE(reopen);
}

}  // namespace
