/*
 * Walks gPlayPosition along the recorded steps, marking cards as played on the way forward and
 * dealing them back on the way back, then redraws and lets card play continue from there. The
 * navigation commands work out a target step and pass it to ReplayCardsTo, which leaves the
 * auction if necessary and chooses the direction. The same position, the recorded length and the
 * pause state then decide which navigation commands are enabled. Every fifth step closes a trick
 * and moves no card.
 */
#include "engine/play_navigation.h"

#include <algorithm>

#include "display/hand_layout.h"
#include "display/table_painters.h"
#include "engine/bidding_box.h"
#include "engine/card_play.h"
#include "engine/card_rules.h"
#include "engine/command_ids.h"
#include "engine/command_states.h"
#include "engine/deal_model.h"
#include "engine/dealing.h"
#include "engine/game_lifecycle.h"
#include "engine/hand_selection.h"
#include "engine/meld_comparison.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"
#include "files/view_options.h"
#include "shell/command_state.h"
#include "shell/main_window.h"

namespace {

constexpr int kTextCanTakeBack = 20000;
constexpr int kTextMeldsRevealed = 30183;
constexpr int kTextOtherPlayersCard = 30184;

bool IsClosingStepAt(int position) { return position % 5 == 4; }

// A single step changes one hand at most, so only that player's is redrawn. Two or more steps can
// touch several hands, and a closing step touches none.
void RedrawHandsAfterWalk(bool rebuilt, int walked, int player, bool skipHand)
{
    if (rebuilt || walked >= 2) {
        for (int p = 0; p < 4; ++p) LayoutHandCards(p, true);
        RedrawAllHandsWithMarkers(true);
    } else if (!skipHand && IsValidPlayer(player)) {
        LayoutHandCards(player, true);
        RedrawHand(player);
    }
}

void ContinueOrFinish()
{
    if (gPlayPosition >= kPlayStepCount) {
        FinishDealNow(false);
        return;
    }
    if (gMeldDisplayActive) EndMeldDisplay();
    RedrawTrickArea();
    CardPlayStep();
}

}  // namespace

// The record is checked against the true deal before the hand or position changes, so a false
// result leaves the position on the faulty step.
bool ReplayNextStep()
{
    if (gPlayPosition < 0 || gPlayPosition >= kPlayStepCount) return false;
    const PlayStep& step = gPlayHistory[gPlayPosition];
    if (!IsValidPlayer(step.player)) return false;
    if (!IsClosingStepAt(gPlayPosition)) {
        if (gPlayPosition < 4 && !AreMeldRecordsValid(gPlayPosition, step.player)) return false;
        if (!IsValidSuitAndSlot(step.suit, step.slot) || gTrueDeal[step.suit][step.slot] != step.player) return false;
        MarkCardPlayed(step.player, step.suit, step.slot);
    }
    ++gPlayPosition;
    return true;
}

// The position moves back even over a closing or invalid step; only the return of a card is
// skipped.
void UnplayStep()
{
    if (gPlayPosition <= 0) return;
    --gPlayPosition;
    const PlayStep& step = gPlayHistory[gPlayPosition];
    if (IsClosingStepAt(gPlayPosition) || !IsValidPlayer(step.player) || !IsValidSuitAndSlot(step.suit, step.slot))
        return;
    // The deal array is indexed by strength slot, which the step records.
    DealCardToPlayer(step.player, step.suit, step.slot);
}

void StepForward(int count, bool handsRebuilt)
{
    // Read before the walk, because afterwards gPlayPosition no longer points at the step whose
    // hand changes.
    const int player = gPlayPosition < kPlayStepCount ? gPlayHistory[gPlayPosition].player : kNone;
    const bool fromClosing = IsClosingStepAt(gPlayPosition);
    int walked = 0;
    for (; walked < count; ++walked) {
        if (!ReplayNextStep()) {
            // A damaged record ends where it stops making sense.
            gPlayStepsRecorded = gPlayPosition;
            // Both limits are cut to the reached position, so later forward moves stop there too.
            gPlayReplayLimit = gPlayPosition;
            break;
        }
    }
    RedrawHandsAfterWalk(handsRebuilt, walked, player, fromClosing);
    ContinueOrFinish();
}

void StepBack(int count, bool handsRebuilt)
{
    // The player who was to move gets a fresh layout first, since the redraw after the walk may
    // cover only the hand that receives a card.
    if (!handsRebuilt && IsValidPlayer(gCurrentPlayer)) {
        LayoutHandCards(gCurrentPlayer, true);
        RedrawHand(gCurrentPlayer);
    }
    int walked = 0;
    for (; walked < count && gPlayPosition > 0; ++walked) UnplayStep();
    // After the walk the position stands on the last step undone, so its player is the one who got
    // a card back. The clamp keeps the index in range when the position is kPlayStepCount.
    const int player = gPlayHistory[std::clamp(gPlayPosition, 0, kPlayStepCount - 1)].player;
    RedrawHandsAfterWalk(handsRebuilt, walked, player, IsClosingStepAt(gPlayPosition));
    ContinueOrFinish();
}

void ReplayCardsTo(int step)
{
    MarkDealReplayed();
    if (gReviewMode) {
        gPaused = 0;
        gPlaySpeed = 0;
        LeaveStepSpeed(false);
    }
    bool rebuilt = false;
    if (!gCardPlayPhase) {
        gBiddingPhase = 0;
        gCardPlayPhase = 1;
        RedrawBiddingBoxFrame();
        RebuildHandsForCardPlay();
        RedrawAllSeatLabels();
        // Forces all four hands to be redrawn even if no step is walked.
        rebuilt = true;
    }
    step = std::clamp(step, 0, kPlayStepCount);
    // An equal target goes through StepForward with a count of 0, which still redraws and runs the
    // current step.
    if (step < gPlayPosition) StepBack(gPlayPosition - step, rebuilt);
    else StepForward(step - gPlayPosition, rebuilt);
}

int GetCardBackRefusalText()
{
    if (gPlayPosition <= 0) return kTextCanTakeBack;
    const int previous = gPlayPosition - 1;
    if (gPlayHistory[previous].player == kSouth && !IsClosingStepAt(previous)) {
        // Positions 1 to 4 follow a first-trick card; position 6 follows the opening card of the
        // second trick.
        if ((gPlayPosition == 6 && WereMeldsRevealedToPlayer(kSouth)) || (gPlayPosition <= 4 && WasPreviousMeldCompared()))
            return kTextMeldsRevealed;
    }
    const int end = std::min(gPlayStepsRecorded, kPlayStepCount);
    // Looks at the step just behind and at recorded steps ahead. With South's card at step 2 and
    // three steps recorded it can be taken back; once another player's card is recorded at step 3
    // it cannot.
    for (int i = previous; i < end; ++i)
        if (!IsClosingStepAt(i) && gPlayHistory[i].player != kSouth) return kTextOtherPlayersCard;
    return kTextCanTakeBack;
}

int CanTakeBackCard()
{
    // At a multiple of five, either nothing is played or the trick behind is closed, so no single
    // card can be taken back.
    return gPlayPosition % 5 != 0 && GetCardBackRefusalText() == kTextCanTakeBack ? 1 : 0;
}

// Searches back to the last closing step. The first trick gives 0, having no earlier trick to
// return to.
int HasSouthNotPlayedInTrick()
{
    if (gPlayPosition < 5) return 0;
    for (int i = gPlayPosition - 1; i >= 0; --i) {
        if (IsClosingStepAt(i)) return 1;
        if (gPlayHistory[i].player == kSouth) return 0;
    }
    return 0;
}

void CmdFirstTrick() { ReplayCardsTo(0); }

void CmdPreviousCard()
{
    RememberUserChoice();
    // Places the position one past the record so that the step back below lands on its end: with
    // 22 steps recorded, 23 becomes 22.
    if (!gDealInProgress && gPlayStepsRecorded < kPlayStepCount) gPlayPosition = gPlayStepsRecorded + 1;
    // In live play the record shrinks with the card taken back, otherwise that turn would still
    // count as already recorded.
    if (!gReviewMode && CanTakeBackCard()) gPlayStepsRecorded = gPlayPosition - 1;
    if (gPlayPosition <= 0) {
        PostMainCommand(kCommandLastBid);
        return;
    }
    ReplayCardsTo(gPlayPosition - 1);
}

void CmdPreviousTrick()
{
    RememberUserChoice();
    // Lands on the closing step of the trick before: 12 gives 9, 9 gives 4, and 3 gives 0 through
    // the max.
    ReplayCardsTo(std::max(0, gPlayPosition - (gPlayPosition % 5) - 1));
}

void CmdNextTrick()
{
    if (!gReviewMode) gPaused = 0;
    // Goes to the closing step of the current trick, or from a closing step to the next one: 7
    // gives 9 and 9 gives 14, unless the record ends sooner.
    ReplayCardsTo(std::min(gPlayPosition + 5 - ((gPlayPosition % 5) + 1) % 5, gPlayStepsRecorded));
}

void CmdLastTrick()
{
    if (!gReviewMode) gPaused = 0;
    ReplayCardsTo(std::min(gPlayStepsRecorded, kPlayStepCount));
}

void CmdNextCard() { PostMainCommand(IsClosingStepAt(gPlayPosition) ? ID_COLLECT_TRICK : ID_CARD_CHOSEN); }

namespace {

void UpdateReviewCardStates()
{
    const bool step = IsPausedOrStepping() || IsUserCardTurn();
    const bool closing = IsClosingStepAt(gPlayPosition);
    // A closing step needs no selected card to move on; the other steps do.
    const bool forward = (IsPausedOrStepping() || gSelectionPreset) && (closing || gSelectedCardCount > 0);
    EnableCommand(kCommandPreviousBid, false);
    EnableCommand(kCommandNextBid, false);
    EnableCommand(kCommandPass, false);
    EnableCommand(kCommandFirstBid, step);
    EnableCommand(kCommandLastBid, step);
    EnableCommand(kCommandPreviousCard, step);
    EnableCommand(kCommandNextCard, forward);
    EnableCommand(kCommandPreviousTrick, step && gPlayPosition > 0);
    EnableCommand(kCommandFirstTrick, step && gPlayPosition > 0);
    EnableCommand(kCommandNextTrick, forward && gPlayPosition < gPlayStepsRecorded);
    EnableCommand(kCommandLastTrick, forward && std::min(gPlayStepsRecorded, kPlayStepCount) > gPlayPosition);
}

void UpdateCardBackStates()
{
    const bool able = IsVeryFastPlay() ? false : (IsPausedOrStepping() ? true : IsUserCardTurn() != 0);
    if (CanTakeBackCard()) {
        EnableCommand(kCommandPreviousCard, able);
        EnableCommand(kCommandPreviousTrick, false);
    } else if (HasSouthNotPlayedInTrick()) {
        EnableCommand(kCommandPreviousTrick, able);
        // Once the trick behind is the target, single-card steps back are offered only at
        // step-by-step speed.
        EnableCommand(kCommandPreviousCard, able && gPlaySpeed == 0);
    } else {
        EnableCommand(kCommandPreviousCard, false);
        EnableCommand(kCommandPreviousTrick, false);
    }
}

void UpdateCardForwardStates()
{
    const bool go = IsPausedOrStepping() || gSelectionPreset;
    const bool closing = IsClosingStepAt(gPlayPosition);
    // At the end of the record, going forward means playing a new card, so one must be selected
    // unless the trick is closing.
    if (gPlayPosition >= gPlayStepsRecorded) {
        EnableCommand(kCommandNextCard, go && (closing || gSelectedCardCount > 0));
        EnableCommand(kCommandNextTrick, false);
    } else if (closing) {
        EnableCommand(kCommandNextTrick, go);
        EnableCommand(kCommandNextCard, go && gPlaySpeed == 0);
    } else {
        EnableCommand(kCommandNextCard, go);
        EnableCommand(kCommandNextTrick, false);
    }
}

void UpdateLiveBackToAuctionState()
{
    bool on = IsPausedOrStepping() || IsUserCardTurn();
    if (gPlayPosition >= 4) on = false;
    if (on && gCurrentPlayer != kSouth) on = IsCommandEnabled(kCommandPreviousCard) != 0;
    EnableCommand(kCommandLastBid, on);
}

}  // namespace

void UpdateCardNavigationStates()
{
    if (gReviewMode) {
        UpdateReviewCardStates();
        return;
    }
    for (int id : {kCommandPreviousBid, kCommandNextBid, kCommandFirstBid, kCommandPass, kCommandFirstTrick,
                   kCommandLastTrick})
        EnableCommand(id, false);
    // Must run before UpdateLiveBackToAuctionState, which reads the state of kCommandPreviousCard
    // when South is not to play.
    UpdateCardBackStates();
    UpdateCardForwardStates();
    UpdateLiveBackToAuctionState();
}
