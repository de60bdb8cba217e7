// How the user steers a live deal: the speed cycle and the very fast speed,
// the space bar held or released during the computer's delay, the arrow keys
// at the computer's turn, the pause at the user's own turn and the refusal of
// taking back a card another player has followed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "display/hand_layout.h"
#include "engine/command_states.h"
#include "engine/hand_selection.h"
#include "engine/play_modes.h"
#include "engine/play_navigation.h"
#include "shell/command_state.h"
#include "shell/dialog_toolkit.h"
#include "tests/engine/game_driver.h"

namespace {

bool IsLiveCardTurnAfterFirstTrick()
{
    return gDealInProgress && gCardPlayPhase && !gReviewMode && gPlayPosition >= 5 && gPlayPosition % 5 != 4;
}

// A computer seat waits for its delay right after South's card of a trick
// (past the second trick's lead, which the melds shown may hold).
bool IsComputerDelayAfterSouthsCard()
{
    if (!IsLiveCardTurnAfterFirstTrick() || gCurrentPlayer == kSouth || gPlayPosition <= 6) return false;
    const int previous = gPlayPosition - 1;
    return previous % 5 != 4 && gPlayHistory[previous].player == kSouth && IsDelayArmed(kSlotComputerCard) &&
           !IsDelayElapsed(kSlotComputerCard);
}

// South led the trick, the next player followed, and the third waits for his delay.
bool IsDelayAfterSouthsLeadWasFollowed()
{
    return IsLiveCardTurnAfterFirstTrick() && gPlayPosition % 5 == 2 && gPlayHistory[gPlayPosition - 2].player == kSouth &&
           gCurrentPlayer != kSouth && IsDelayArmed(kSlotComputerCard) && !IsDelayElapsed(kSlotComputerCard);
}

bool IsSouthsOwnCardTurn() { return IsLiveCardTurnAfterFirstTrick() && gCurrentPlayer == kSouth && IsUserCardTurn(); }

class LiveDeal : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRuleOptionsToDefaults();
        gRuleBeloteType.current = gRuleBeloteType.preference = kClassique;
        options_.veryFast = false;
        options_.delayTenths = 5;
        options_.southByUser = true;
        driver_ = std::make_unique<game_driver::Driver>(options_);
        keptSkipConfirm_ = gSkipQuickPlayConfirm;
        gSkipQuickPlayConfirm = false;
    }
    void TearDown() override
    {
        PlatformSetDialogIdleHook(nullptr);
        gSkipQuickPlayConfirm = keptSkipConfirm_;
        InterruptGame();
    }
    // Plays on (the driver supplies the moves of every seat, a new game when
    // none runs) until the state holds before a move is supplied.
    bool PlayUntil(const std::function<bool()>& reached)
    {
        if (!gGameInProgress) PostMainCommand(ID_NEW_GAME);
        for (int i = 0; i < 40000; ++i) {
            driver_->Pump();
            if (reached()) return true;
            driver_->Step();
            if (reached()) return true;
            if (!gDealInProgress && gReviewMode) PostMainCommand(ID_MAIN_ACTION);
            driver_->Tick();
        }
        return false;
    }
    void Run(int id)
    {
        PostMainCommand(id);
        driver_->Pump();
    }
    void ExpectSouthsCardTakenBack(int position, const PlayStep& card)
    {
        EXPECT_TRUE(gPaused);
        EXPECT_EQ(gPlayPosition, position - 1);
        EXPECT_EQ(gPlayStepsRecorded, position - 1) << "the card taken back leaves the record";
        EXPECT_EQ(gCurrentPlayer, kSouth);
        EXPECT_EQ(gTrueDeal[card.suit][card.slot], kSouth);
    }
    game_driver::Options options_;
    std::unique_ptr<game_driver::Driver> driver_;
    bool keptSkipConfirm_ = false;
};

TEST_F(LiveDeal, TheSpaceBarHeldOverASecondTakesSouthsCardBack)
{
    ASSERT_TRUE(PlayUntil(IsComputerDelayAfterSouthsCard));
    const int position = gPlayPosition;
    const PlayStep card = gPlayHistory[position - 1];
    OnSpaceKeyDown(VK_SPACE);
    HeadlessAdvanceClock(600);
    OnSpaceKeyDown(VK_SPACE);   // a repeat within the second does nothing yet
    driver_->Pump();
    EXPECT_EQ(gPlayPosition, position);
    EXPECT_FALSE(gPaused);
    HeadlessAdvanceClock(500);
    OnSpaceKeyDown(VK_SPACE);
    driver_->Pump();
    OnSpaceKeyUp(VK_SPACE);   // the press was used: its release validates nothing
    driver_->Pump();
    ExpectSouthsCardTakenBack(position, card);
    EXPECT_FALSE(gSpaceDown);
}

TEST_F(LiveDeal, TheSpaceBarReleasedWithinTheSecondValidates)
{
    ASSERT_TRUE(PlayUntil(IsComputerDelayAfterSouthsCard));
    const int position = gPlayPosition;
    OnSpaceKeyDown(VK_SPACE);
    HeadlessAdvanceClock(400);
    OnSpaceKeyDown(VK_SPACE);
    OnSpaceKeyUp(VK_SPACE);
    EXPECT_TRUE(IsDelayElapsed(kSlotComputerCard)) << "the computer's wait ends at once";
    EXPECT_FALSE(gPaused);
    driver_->Tick();
    driver_->Pump();
    EXPECT_EQ(gPlayPosition, position + 1);
}

TEST_F(LiveDeal, AnArrowKeyAtTheComputersTurnTakesSouthsCardBack)
{
    ASSERT_TRUE(PlayUntil(IsComputerDelayAfterSouthsCard));
    const int position = gPlayPosition;
    const PlayStep card = gPlayHistory[position - 1];
    Run(ID_KEY_RIGHT);
    ExpectSouthsCardTakenBack(position, card);
}

TEST_F(LiveDeal, ACardAnotherPlayerFollowedIsNotTakenBack)
{
    ASSERT_TRUE(PlayUntil(IsDelayAfterSouthsLeadWasFollowed));
    const int position = gPlayPosition;
    EXPECT_EQ(GetCardBackRefusalText(), 30184);
    gStatusTextId = 0;
    Run(ID_BACK_ONE_MOVE);   // the first press pauses
    EXPECT_TRUE(gPaused);
    EXPECT_FALSE(IsCommandEnabled(kCommandPreviousCard));
    EXPECT_FALSE(IsCommandEnabled(kCommandPreviousTrick));
    Run(ID_BACK_ONE_MOVE);   // paused already: the status bar tells why
    EXPECT_EQ(gStatusTextId, 30184);
    EXPECT_EQ(gPlayPosition, position);
    EXPECT_EQ(gPlayStepsRecorded, position);
}

TEST_F(LiveDeal, ThePauseIsOffDuringTheUsersOwnTurnAndWhenStepping)
{
    ASSERT_TRUE(PlayUntil(IsSouthsOwnCardTurn));
    ASSERT_EQ(gPlaySpeed, 1);
    UpdateCommandStates();
    EXPECT_FALSE(IsCommandEnabled(kCommandTogglePause));
    ASSERT_TRUE(PlayUntil(IsComputerDelayAfterSouthsCard));
    UpdateCommandStates();
    EXPECT_TRUE(IsCommandEnabled(kCommandTogglePause));
    EXPECT_FALSE(IsCommandChecked(kCommandTogglePause));
    Run(kCommandStepByStep);
    EXPECT_EQ(gPlaySpeed, 0);
    EXPECT_FALSE(IsCommandEnabled(kCommandTogglePause));
}

TEST_F(LiveDeal, F12CyclesNormalAndVeryFastWithTheConfirmationInTheCardPlay)
{
    int boxes = 0;
    int boxText = 0;
    RegisterCustomControls(nullptr);
    PlatformSetDialogIdleHook([&](HWND dialog) {
        ++boxes;
        boxText = gLastMessageBoxTextId;
        EndDialog(dialog, IDYES);
    });
    ASSERT_TRUE(PlayUntil([] { return gBiddingPhase && IsDelayArmed(kSlotComputerBid) != 0; }));
    ASSERT_EQ(gPlaySpeed, 1);
    Run(ID_CYCLE_SPEED);
    EXPECT_EQ(gPlaySpeed, 2) << "the auction goes very fast without a question";
    EXPECT_EQ(boxes, 0);
    Run(ID_CYCLE_SPEED);
    EXPECT_EQ(gPlaySpeed, 1);
    ASSERT_TRUE(PlayUntil(IsComputerDelayAfterSouthsCard));
    ASSERT_EQ(gPlaySpeed, 1);
    Run(ID_CYCLE_SPEED);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(boxText, 30420);
    EXPECT_EQ(gPlaySpeed, 2);
    Run(ID_CYCLE_SPEED);
    EXPECT_EQ(gPlaySpeed, 1);
}

TEST_F(LiveDeal, VeryFastWithoutAProposalPlaysSouthsFirstLegalCard)
{
    gSkipQuickPlayConfirm = true;
    ASSERT_TRUE(PlayUntil(IsSouthsOwnCardTurn));
    const int position = gPlayPosition;
    int expectedSuit = kNone, expectedSlot = kNone;
    for (int k = gHandSize[kSouth] - 1; k >= 0; --k) {
        const HandCardView& v = gHandDisplay[kSouth][k];
        if (IsCardAllowed(v.suit, v.slot)) {
            expectedSuit = v.suit;
            expectedSlot = v.slot;
        }
    }
    ASSERT_NE(expectedSuit, kNone);
    gProposedCard.suit = kNone;
    gProposedCard.slot = kNone;
    gSelectionPreset = 0;
    Run(kCommandVeryFast);
    driver_->Pump();
    ASSERT_GT(gPlayPosition, position);
    const PlayStep& played = gPlayHistory[position];
    EXPECT_EQ(played.player, kSouth);
    EXPECT_EQ(played.suit, expectedSuit);
    EXPECT_EQ(played.slot, expectedSlot);
    EXPECT_EQ(gPlaySpeed, 2);
}

}  // namespace
