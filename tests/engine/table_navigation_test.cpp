// Walking back and forth through the card play of a finished deal, and the
// refusals of taking a card back in a live deal.
#include <gtest/gtest.h>

#include <memory>

#include "engine/auction.h"
#include "engine/command_states.h"
#include "engine/play_modes.h"
#include "engine/play_navigation.h"
#include "engine/meld_buttons.h"
#include "engine/rule_predicates.h"
#include "files/deal_file_state.h"
#include "files/settings_keys.h"
#include "shell/command_state.h"
#include "tests/engine/game_driver.h"

namespace {

// Plays one deal to its end, then moves the review through the recorded bids and cards and checks
// that the hands, the record and the command states follow. The fixture drives the game until a
// deal with a taker is finished; the tests then set a position with posted commands or
// ReplayCardsTo and compare gTrueDeal, which holds each card's holder, with gPlayHistory. The
// state is global, so tests that overwrite it directly put values back before they end. Commands
// sent through Post are pumped at once, so their effect can be checked on the next line.
int CardsHeld(int player)
{
    int n = 0;
    for (auto& suit : gTrueDeal)
        for (int holder : suit)
            if (holder == player) ++n;
    return n;
}

// The history takes five steps a trick: four cards, then a closing step that must not count as a
// card. Before position 7 lie steps 0 to 3, 5 and 6, so six cards in all, shared among the
// players.
int CardsPlayedBefore(int position, int player)
{
    int n = 0;
    for (int i = 0; i < position; ++i)
        if (i % 5 != 4 && gPlayHistory[i].player == player) ++n;
    return n;
}

class CardNavigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRuleOptionsToDefaults();
        gRuleBeloteType.current = gRuleBeloteType.preference = kClassique;
        // One deal cannot come near 5000 points, so the game is not won when the fixture's deal
        // ends.
        gRuleTargetClassic.current = 5000;
        driver_ = std::make_unique<game_driver::Driver>(options_);
        PostMainCommand(ID_NEW_GAME);
        // A passed-out deal has no card play to walk through, so the main action goes on to the
        // next one, for at most twenty deals.
        for (int deal = 0; deal < 20; ++deal) {
            PlayUntilDealEnds();
            if (gTaker != kAllPassed) break;
            PostMainCommand(ID_MAIN_ACTION);
        }
    }
    void TearDown() override { InterruptGame(); }
    void PlayUntilDealEnds()
    {
        // The bound ends the loop if a deal never finishes. Step runs before the check because,
        // after a passed-out deal, both flags can still describe that old deal.
        for (int i = 0; i < 5000; ++i) {
            driver_->Step();
            if (!gDealInProgress && gReviewMode) return;
            driver_->Tick();
        }
    }
    void Post(int id)
    {
        PostMainCommand(id);
        driver_->Pump();
    }
    // Compares numbers of cards, not which cards they are. At position 4 each player has played
    // once and must hold 7; at position 40 nobody holds any.
    void ExpectHandsMatchPosition()
    {
        for (int p = 0; p < 4; ++p) EXPECT_EQ(CardsHeld(p), 8 - CardsPlayedBefore(gPlayPosition, p)) << p;
    }
    // Declared before driver_, which is built from it, so it is also destroyed after it.
    game_driver::Options options_;
    std::unique_ptr<game_driver::Driver> driver_;
};

TEST_F(CardNavigation, TricksAndCardsOfAFinishedDeal)
{
    ASSERT_TRUE(gReviewMode);
    ASSERT_EQ(gPlayPosition, kPlayStepCount);
    Post(kCommandFirstTrick);
    EXPECT_TRUE(gCardPlayPhase);
    EXPECT_EQ(gPlayPosition, 0);
    ExpectHandsMatchPosition();
    Post(kCommandNextTrick);
    EXPECT_EQ(gPlayPosition, 4);   // the closing step: the whole trick shown
    ExpectHandsMatchPosition();
    Post(kCommandNextTrick);
    EXPECT_EQ(gPlayPosition, 9);
    // Step 5 opens trick 2, so at position 7 two of its cards lie on the table.
    ReplayCardsTo(7);
    ExpectHandsMatchPosition();
    Post(kCommandPreviousTrick);   // from the third card of trick 2
    EXPECT_EQ(gPlayPosition, 4);
    Post(kCommandPreviousTrick);
    EXPECT_EQ(gPlayPosition, 0);
    // Every position in either direction keeps the hands in step with it.
    for (int step : {13, 2, 27, 39, 5, 0, 22}) {
        // The targets mix long jumps both ways with the edges of a trick. Position 39 is the
        // closing step of the last trick: all 32 cards are played and the hands are empty.
        ReplayCardsTo(step);
        EXPECT_EQ(gPlayPosition, step);
        ExpectHandsMatchPosition();
    }
    Post(kCommandLastTrick);
    EXPECT_EQ(gPlayPosition, kPlayStepCount);
    EXPECT_TRUE(gReviewMode);
    // Walking back must leave the record whole, or the later tricks could not be reached again.
    EXPECT_EQ(gPlayStepsRecorded, kPlayStepCount);
}

TEST_F(CardNavigation, AWrongRecordStopsTheWalkAndShortensIt)
{
    // Back at the start the hands are full again, so the search below can find cards held by the
    // other players.
    ReplayCardsTo(0);
    // Trick 3's second card claims a card its player does not hold.
    PlayStep& damaged = gPlayHistory[11];
    for (int suit = 0; suit < 4; ++suit)
        for (int slot = 0; slot < 10; ++slot)
            if (gTrueDeal[suit][slot] >= 0 && gTrueDeal[suit][slot] < 4 && gTrueDeal[suit][slot] != damaged.player &&
                gPlayHistory[11].suit != suit) {
                // damaged refers to gPlayHistory[11] itself, so once the suit is written the rest
                // of that suit no longer matches. A later suit can still replace the choice.
                damaged.suit = suit;
                damaged.slot = slot;
            }
    ASSERT_NE(gTrueDeal[damaged.suit][damaged.slot], damaged.player);
    // Steps 0 to 10 replay; step 11 (2 * 5 + 1) cannot, so the walk stops in front of it and the
    // record is cut there.
    ReplayCardsTo(30);
    EXPECT_EQ(gPlayPosition, 11);
    EXPECT_EQ(gPlayStepsRecorded, 11);
    ExpectHandsMatchPosition();
}

TEST_F(CardNavigation, RefusalTextsOfTakingACardBack)
{
    ReplayCardsTo(0);
    // The refusals concern a live deal, so the review is switched off by hand while the history is
    // faked.
    gReviewMode = 0;
    // South's own card, nobody after it: it can be taken back.
    gPlayHistory[0].player = kSouth;
    gPlayHistory[1].player = kWest;
    gPlayStepsRecorded = 1;
    gPlayPosition = 1;
    // 20000 is the result that goes with permission; a refusal gives the id of its text, as 30184
    // below.
    EXPECT_EQ(GetCardBackRefusalText(), 20000);
    EXPECT_TRUE(CanTakeBackCard());
    // West played after it: refused.
    gPlayStepsRecorded = 2;
    gPlayPosition = 2;
    EXPECT_EQ(GetCardBackRefusalText(), 30184);
    EXPECT_FALSE(CanTakeBackCard());
    // South had not played in the trick that began: the trick can be replayed.
    gPlayPosition = 6;
    // Position 6 is one card into trick 2, and that card, step 5, is made East's.
    gPlayHistory[5].player = kEast;
    EXPECT_TRUE(HasSouthNotPlayedInTrick());
    gReviewMode = 1;
    gPlayPosition = 40;
}

TEST_F(CardNavigation, PauseAndSpeedCommands)
{
    ReplayCardsTo(10);
    ASSERT_TRUE(gReviewMode);
    // Stepping: the pause has nothing to stop.
    EXPECT_EQ(gPlaySpeed, 0);
    UpdateCommandStates();
    EXPECT_FALSE(IsCommandEnabled(kCommandTogglePause));
    EXPECT_TRUE(IsCommandChecked(kCommandStepByStep));
    gPlaySpeed = 1;
    gPaused = 0;
    UpdateCommandStates();
    EXPECT_TRUE(IsCommandEnabled(kCommandTogglePause));
    // No UpdateCommandStates follows: the toggle itself must refresh the check mark.
    CmdTogglePause();
    EXPECT_TRUE(gPaused);
    EXPECT_TRUE(IsCommandChecked(kCommandTogglePause));
    CmdTogglePause();
    EXPECT_FALSE(gPaused);
    // In review the speed cycle goes from very fast to step by step.
    gPlaySpeed = 2;
    gDealInProgress = 1;
    // Empties the queue first, so that a step command found below can only come from
    // CmdCycleSpeed.
    driver_->Pump();
    CmdCycleSpeed();
    MSG m{};
    bool postedStep = false;
    // Messages are removed without being dispatched, so the command is seen but not carried out.
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        if (m.message == WM_COMMAND && LOWORD(m.wParam) == kCommandStepByStep) postedStep = true;
    EXPECT_TRUE(postedStep);
    gDealInProgress = 0;
    gPlaySpeed = 0;
}

TEST_F(CardNavigation, TheNextTrickStopsAtTheRecordsEnd)
{
    // Position 12 is two cards into trick 3, so erasing from there leaves a trick without its
    // closing step.
    ReplayCardsTo(12);
    Post(kCommandEraseAfterPosition);
    ASSERT_EQ(gPlayStepsRecorded, 12);
    ReplayCardsTo(10);
    Post(kCommandNextTrick);
    EXPECT_EQ(gPlayPosition, 12) << "not the closing step 14, which is no longer recorded";
    ExpectHandsMatchPosition();
    UpdateCommandStates();
    EXPECT_FALSE(IsCommandEnabled(kCommandNextTrick));
    EXPECT_FALSE(IsCommandEnabled(kCommandLastTrick));
    EXPECT_FALSE(IsCommandEnabled(kCommandEraseAfterPosition)) << "nothing recorded after the position";
}

TEST_F(CardNavigation, BackFromTheFirstCardReturnsToTheAuctionsEnd)
{
    ReplayCardsTo(1);
    Post(kCommandPreviousCard);
    ASSERT_TRUE(gCardPlayPhase);
    EXPECT_EQ(gPlayPosition, 0);
    Post(kCommandPreviousCard);
    EXPECT_TRUE(gBiddingPhase);
    EXPECT_FALSE(gCardPlayPhase);
    EXPECT_EQ(gPlayStepsRecorded, kPlayStepCount) << "the review keeps its record";
}

TEST_F(CardNavigation, ViewCommandsKeepTheirOptionsForTheMode)
{
    // These options outlive the fixture, so they are kept here and put back at the end.
    const bool keptFileMode = gDealFileMode, keptSouth = gStudySouthComputer, keptHands = gStudyAllHandsVisible;
    const int keptStudyPanel = gStudyInfoPanelMode, keptGamePanel = gGameInfoPanelMode;
    ReplayCardsTo(12);
    Post(kCommandVisionPanel);
    EXPECT_EQ(gInfoPanelMode, kInfoPanelVision);
    EXPECT_EQ(gGameInfoPanelMode, kInfoPanelVision);
    EXPECT_TRUE(IsCommandChecked(kCommandVisionPanel));
    EXPECT_FALSE(IsCommandChecked(kCommandScorePanel));
    // Studying a deal file, all three options go to the study settings.
    gDealFileMode = true;
    // Both start equal, so a command that changed the live option alone would make the next check
    // fail.
    gStudyAllHandsVisible = gAllHandsVisible != 0;
    Post(kCommandAllHandsVisible);
    EXPECT_EQ(gStudyAllHandsVisible, gAllHandsVisible != 0);
    EXPECT_EQ(IsCommandChecked(kCommandAllHandsVisible) != 0, gAllHandsVisible != 0);
    gStudySouthComputer = gSouthByComputer != 0;
    Post(kCommandSouthByComputer);
    EXPECT_EQ(gStudySouthComputer, gSouthByComputer != 0);
    Post(kCommandExplanationPanel);
    EXPECT_EQ(gStudyInfoPanelMode, kInfoPanelExplanation);
    EXPECT_EQ(gGameInfoPanelMode, kInfoPanelVision) << "the game's panel mode is not the study's";
    gDealFileMode = keptFileMode;
    gStudySouthComputer = keptSouth;
    gStudyAllHandsVisible = keptHands;
    gStudyInfoPanelMode = keptStudyPanel;
    gGameInfoPanelMode = keptGamePanel;
}

TEST_F(CardNavigation, MeldButtonsAreRememberedWithTheChoiceOfTheFirstTrickOnly)
{
    ReplayCardsTo(0);
    gReviewMode = 0;
    gCurrentPlayer = kSouth;
    gUserChoiceCount = 0;
    gRuleMeldsAllowed.current = 1;
    for (auto& saved : gSavedMeldButtons) saved = 0;
    for (int b = 0; b < kMeldButtonCount; ++b) gMeldButtons[b].pressed = b == 2 ? 1 : 0;
    const struct {
        int position;
        bool saved;
    } kCases[] = {{7, false}, {2, true}};
    // The order matters, as the saved buttons are not cleared between cases. With position 2
    // first, its saved 1 would still be there when position 7 expects 0.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.position);
        gPlayPosition = c.position;
        ASSERT_EQ(IsFirstTrickWithMelds() != 0, c.saved);
        RememberUserChoice();
        // The choice itself is remembered in both cases; the melds alone depend on the trick.
        ASSERT_NE(FindUserChoice(c.position), nullptr);
        EXPECT_EQ(gSavedMeldButtons[2], c.saved ? 1 : 0);
    }
    gUserChoiceCount = 0;
    gReviewMode = 1;
    gPlayPosition = 0;
}

TEST_F(CardNavigation, BackAndForwardThroughTheAuction)
{
    ASSERT_GE(gBidsRecorded, 1);
    const int recorded = gBidsRecorded;
    Post(kCommandFirstBid);
    ASSERT_TRUE(gBiddingPhase);
    EXPECT_EQ(gBidPosition, 0);
    // In classique each player gets five cards before the bidding and the rest after it, so five
    // is the least anyone holds here.
    for (int p = 0; p < 4; ++p) EXPECT_GE(CardsHeld(p), 5);
    Post(kCommandLastBid);
    EXPECT_EQ(gBidsRecorded, recorded);
    // Forward from the auction's end goes into the recorded card play.
    ReplayCardsTo(6);
    EXPECT_TRUE(gCardPlayPhase);
    EXPECT_FALSE(gBiddingPhase);
    EXPECT_EQ(gPlayPosition, 6);
    ExpectHandsMatchPosition();
}

// Moving the review to a bid with the hands hidden goes on at normal speed,
// paused, as moving it to a card does.
TEST_F(CardNavigation, AReviewMovedToABidWithTheHandsHiddenLeavesTheStepSpeed)
{
    Post(kCommandFirstBid);
    ASSERT_TRUE(gBiddingPhase);
    ASSERT_TRUE(gReviewMode);
    EXPECT_EQ(gPlaySpeed, 0);  // every hand shown: the review steps
    // Both flags are cleared because either one could keep the hands in view.
    gAllHandsVisible = gSouthByComputer = 0;
    ReplayBidsTo(1);
    EXPECT_EQ(gBidPosition, 1);
    EXPECT_EQ(gPlaySpeed, 1);
    EXPECT_EQ(gPaused, 1);
}

}  // namespace
