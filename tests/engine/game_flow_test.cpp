// Whole games through the command ids and the soft delays.
#include <gtest/gtest.h>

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
