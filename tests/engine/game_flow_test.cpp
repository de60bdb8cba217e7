// Whole games through the command ids and the soft delays.
#include <gtest/gtest.h>

#include "dialogs/message_boxes.h"
#include "tests/engine/game_driver.h"

namespace {

void UseVariant(int variant)
{
    ResetRuleOptionsToDefaults();
    gRuleBeloteType.current = gRuleBeloteType.preference = variant;
}

TEST(GameFlow, PlaysWholeGamesInEveryVariant)
{
    for (int variant = 0; variant < 4; ++variant) {
        SCOPED_TRACE(variant);
        UseVariant(variant);
        game_driver::Options o;
        o.seed = 100 + variant;
        game_driver::Driver driver(o);
        ASSERT_TRUE(driver.PlayGames(2));
        EXPECT_EQ(driver.stats().games, 2);
        EXPECT_GT(driver.stats().deals, driver.stats().voidDeals);
    }
}

}  // namespace

namespace {

// The first bid turn of a computer seat in a new game at normal speed.
void StartGameAtNormalSpeed(game_driver::Driver& driver)
{
    PostMainCommand(ID_NEW_GAME);
    for (int i = 0; i < 200 && !(gBiddingPhase && IsDelayArmed(kSlotComputerBid)); ++i) {
        driver.Step();
        if (gBiddingPhase && IsDelayArmed(kSlotComputerBid)) break;
        driver.Tick();
    }
}

TEST(GameFlow, AComputerBidWaitsForItsDelay)
{
    UseVariant(kClassique);
    game_driver::Options o;
    o.veryFast = false;
    o.delayTenths = 10;  // one second
    o.southByUser = true;
    game_driver::Driver driver(o);
    StartGameAtNormalSpeed(driver);
    ASSERT_TRUE(gBiddingPhase);
    ASSERT_TRUE(IsDelayArmed(kSlotComputerBid));
    const int position = gBidPosition;
    ASSERT_TRUE(IsComputerPlayer(gCurrentPlayer));
    for (int i = 0; i < 18; ++i) driver.Tick();  // 900 ms
    EXPECT_EQ(gBidPosition, position);
    for (int i = 0; i < 4; ++i) driver.Tick();
    EXPECT_EQ(gBidPosition, position + 1);
    InterruptGame();
}

TEST(GameFlow, AUserBidIsNotPostedByItself)
{
    UseVariant(kClassique);
    game_driver::Options o;
    o.veryFast = false;
    o.delayTenths = 1;
    o.southByUser = true;
    game_driver::Driver driver(o);
    PostMainCommand(ID_NEW_GAME);
    // Tick until South is to bid; the engine then waits however long time runs.
    for (int i = 0; i < 400 && !(gBiddingPhase && gCurrentPlayer == kSouth); ++i) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        if (gBiddingPhase && gCurrentPlayer == kSouth) break;
        driver.Tick();
    }
    ASSERT_EQ(gCurrentPlayer, kSouth);
    const int position = gBidPosition;
    for (int i = 0; i < 100; ++i) driver.Tick();
    EXPECT_EQ(gBidPosition, position);
    EXPECT_FALSE(IsDelayArmed(kSlotComputerBid));
    // The bid box's choice arrives as ID_BID_CHOSEN.
    gChosenBid = {kBidPass, kNone};
    PostMainCommand(ID_BID_CHOSEN);
    driver.Tick();
    EXPECT_EQ(gBidPosition, position + 1);
    InterruptGame();
}

TEST(GameFlow, AnIllegalCardIsRefusedAndTheTurnStays)
{
    UseVariant(kClassique);
    game_driver::Options o;
    o.southByUser = true;
    game_driver::Driver driver(o);
    PostMainCommand(ID_NEW_GAME);
    // Play on until South must follow a suit he holds while holding another.
    for (int i = 0; i < 20000; ++i) {
        driver.Step();
        if (gCardPlayPhase && gCurrentPlayer == kSouth && gPlayPosition % 5 != 0 && gPlayPosition % 5 != 4 &&
            gRequiredSuit != -1 && gHandSuitsHeld[kSouth] > 1)
            break;
        if (!gDealInProgress && gReviewMode) PostMainCommand(ID_MAIN_ACTION);
        driver.Tick();
    }
    ASSERT_TRUE(gCardPlayPhase && gCurrentPlayer == kSouth && gRequiredSuit != -1);
    int offSuit = -1, offSlot = -1;
    for (int suit = 0; suit < 4 && offSuit < 0; ++suit)
        for (int slot = 0; slot <= 9; ++slot)
            if (gTrueDeal[suit][slot] == kSouth && !IsCardAllowed(suit, slot)) {
                offSuit = suit;
                offSlot = slot;
                break;
            }
    ASSERT_GE(offSuit, 0);
    const int position = gPlayPosition;
    gChosenCard = {offSuit, offSlot, 0};
    PostMainCommand(ID_CARD_CHOSEN);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    EXPECT_EQ(gPlayPosition, position);
    EXPECT_GE(gStatusTextId, 30120);
    EXPECT_LE(gStatusTextId, 30128);
    EXPECT_EQ(gCurrentPlayer, kSouth);
    EXPECT_EQ(gTrueDeal[offSuit][offSlot], kSouth);
    InterruptGame();
}

}  // namespace

namespace {

// Runs the driver's steps until the deal in progress has ended.
void PlayUntilDealEnds(game_driver::Driver& driver)
{
    for (int i = 0; i < 5000; ++i) {
        driver.Step();
        if (!gDealInProgress && gReviewMode) return;
        driver.Tick();
    }
}

TEST(GameFlow, AReplayedDealDoesNotCountAndTheCountingDealComesBack)
{
    UseVariant(kClassique);
    gRuleTargetClassic.current = 5000;  // the game goes on after one deal
    game_driver::Options o;
    game_driver::Driver driver(o);
    PostMainCommand(ID_NEW_GAME);
    PlayUntilDealEnds(driver);
    while (gTaker == kAllPassed) {  // a void deal: the next one
        PostMainCommand(ID_MAIN_ACTION);
        PlayUntilDealEnds(driver);
    }
    ASSERT_TRUE(gReviewMode);
    const int totals[2] = {gGameTotals[0], gGameTotals[1]};
    const int scores[2] = {gDealScores[0], gDealScores[1]};
    const int counted = gDealsPlayedInGame;
    PostMainCommand(kCommandReplayDeal);
    driver.Pump();
    EXPECT_TRUE(gDealIsReplay);
    EXPECT_TRUE(gBiddingPhase);
    PlayUntilDealEnds(driver);
    ASSERT_TRUE(gReviewMode);
    EXPECT_EQ(gPlayPosition, kPlayStepCount);
    EXPECT_EQ(gGameTotals[0], totals[0]);
    EXPECT_EQ(gGameTotals[1], totals[1]);
    EXPECT_EQ(gDealsPlayedInGame, counted);
    EXPECT_TRUE(gScoreSheet[gScoreSheetCount - 1].replayed);
    // The deal that counted can be restored.
    ASSERT_TRUE(IsCommandEnabled(1017));
    PostMainCommand(1017);
    driver.Pump();
    EXPECT_EQ(gDealScores[0], scores[0]);
    EXPECT_EQ(gDealScores[1], scores[1]);
    // The game goes on from the counting deal.
    ASSERT_TRUE(IsCommandEnabled(ID_CONTINUE_GAME));
    PostMainCommand(ID_MAIN_ACTION);
    driver.Pump();
    EXPECT_FALSE(gDealIsReplay);
    EXPECT_EQ(gGameTotalsBefore[0], totals[0]);
    EXPECT_EQ(gGameTotalsBefore[1], totals[1]);
    InterruptGame();
}

}  // namespace

namespace {

TEST(GameFlow, GoingBackInTheAuctionKeepsOrDropsTheRecord)
{
    UseVariant(kClassique);
    gRuleTargetClassic.current = 5000;
    game_driver::Options o;
    game_driver::Driver driver(o);
    PostMainCommand(ID_NEW_GAME);
    PlayUntilDealEnds(driver);
    for (int deal = 0; deal < 50 && (gTaker == kAllPassed || gBidsRecorded < 3); ++deal) {
        PostMainCommand(ID_MAIN_ACTION);
        PlayUntilDealEnds(driver);
    }
    ASSERT_GE(gBidsRecorded, 3);
    const int recorded = gBidsRecorded;
    const BidRecord first = gBidRecords[0];
    PostMainCommand(kCommandFirstBid);
    driver.Pump();
    ASSERT_TRUE(gBiddingPhase);
    EXPECT_EQ(gBidPosition, 0);
    EXPECT_EQ(gTrump, kNone);  // no trump of the old contract while the auction is open
    EXPECT_EQ(gPlaySpeed, 0);  // step by step through the record
    // The recorded bid, chosen again, keeps the record after it.
    EXPECT_EQ(gChosenBid.code, first.code);
    PostMainCommand(ID_BID_CHOSEN);
    driver.Pump();
    EXPECT_EQ(gBidPosition, 1);
    EXPECT_EQ(gBidsRecorded, recorded);
    EXPECT_EQ(gPlayStepsRecorded, kPlayStepCount);
    // Another bid drops the rest of the auction and the card play.
    int other = -1;
    for (int code = 0; code <= kBidRedouble && other < 0; ++code)
        if (IsBidValid(code) && code != gBidRecords[1].code) other = code;
    ASSERT_GE(other, 0);
    gChosenBid = {other, kNone};
    PostMainCommand(ID_BID_CHOSEN);
    driver.Pump();
    EXPECT_EQ(gBidsRecorded, 2);
    EXPECT_EQ(gPlayStepsRecorded, 0);
    EXPECT_TRUE(gCountingDealSaved);
    InterruptGame();
}

}  // namespace

namespace {

TEST(GameFlow, AComparisonIsOfferedBeforeTheGameGoesOn)
{
    UseVariant(kClassique);
    gRuleTargetClassic.current = 5000;
    game_driver::Options o;
    game_driver::Driver driver(o);
    gComparisonMode = 2;  // bidding and card play compared
    PostMainCommand(ID_NEW_GAME);
    PlayUntilDealEnds(driver);
    while (gTaker == kAllPassed) {
        PostMainCommand(ID_MAIN_ACTION);
        PlayUntilDealEnds(driver);
    }
    EXPECT_EQ(GetNextMainAction(), ID_COMPARE_DEAL);
    EXPECT_TRUE(IsCommandEnabled(ID_COMPARE_DEAL));
    EXPECT_FALSE(IsCommandEnabled(ID_CONTINUE_GAME));
    const int totals[2] = {gGameTotals[0], gGameTotals[1]};
    PostMainCommand(ID_MAIN_ACTION);
    driver.Pump();
    EXPECT_TRUE(gComparisonRunning);
    EXPECT_TRUE(gSouthByComputer);
    PlayUntilDealEnds(driver);
    EXPECT_TRUE(gComparisonDone);
    EXPECT_EQ(gPlayPosition, kPlayStepCount);
    EXPECT_TRUE(gScoreSheet[gScoreSheetCount - 1].comparison);
    EXPECT_EQ(gGameTotals[0], totals[0]);
    EXPECT_EQ(gGameTotals[1], totals[1]);
    EXPECT_EQ(GetNextMainAction(), ID_CONTINUE_GAME);
    gComparisonMode = 0;
    InterruptGame();
}

TEST(GameLifecycle, FiveAbandonsInARowBringTheAdvice)
{
    // Games of a prepared game or of the advantage test are not counted.
    gPreparedGame = 0;
    gAdvantageWindowOpen = false;
    gGamesStartedCount = gGamesAbandonedCount = 0;
    gLastMessageBoxTextId = 0;
    for (int i = 0; i < 5; ++i) CountInterruptedGame();
    EXPECT_EQ(gGamesAbandonedCount, 5);
    CountStartedGame();
    EXPECT_EQ(gLastMessageBoxTextId, 30360);
    EXPECT_EQ(gGamesAbandonedCount, 0);
    // Five redeals without five deals between them: the same advice.
    gLastMessageBoxTextId = 0;
    gDealsSinceRedeal = gRedealCount = 0;
    for (int i = 0; i < 5; ++i) CountRedeal();
    CountStartedDeal();
    EXPECT_EQ(gLastMessageBoxTextId, 30360);
    EXPECT_EQ(gRedealCount, 0);
}

TEST(GameLifecycle, ComparisonCode)
{
    // The settings read are put back: the games of later tests use them.
    const auto weak = gShowWeakWarnings;
    const auto byPoints = gStatisticsByPoints;
    const auto computerResults = gShowComputerResults;
    gShowWeakWarnings = true;
    gComparisonMode = 1;
    gCompareEvenIfSystemBroken = true;
    gStatisticsByPoints = true;
    gShowComputerResults = true;
    EXPECT_EQ(GetComparisonCode(), 3321);
    gComparisonMode = 0;
    gCompareEvenIfSystemBroken = false;
    gShowWeakWarnings = weak;
    gStatisticsByPoints = byPoints;
    gShowComputerResults = computerResults;
}

}  // namespace
