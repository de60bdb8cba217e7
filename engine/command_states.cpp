// Play modes, the changed-choice stack and the command states.
#include "engine/command_states.h"

#include "display/action_panel.h"
#include "display/big_buttons.h"
#include "display/hand_layout.h"
#include "display/table_painters.h"
#include "engine/auction.h"
#include "engine/belote.h"
#include "engine/bidding_box.h"
#include "engine/card_rules.h"
#include "engine/card_play.h"
#include "engine/command_ids.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/hand_selection.h"
#include "engine/meld_buttons.h"
#include "engine/meld_types.h"
#include "engine/play_navigation.h"
#include "engine/rule_predicates.h"
#include "files/view_options.h"
#include "shell/delay_slots.h"
#include "shell/main_window.h"

// Remembers the user's choices by play step and keeps the menu commands matched to the game's
// phase, speed and position. UpdateCommandStates is the full refresh, while the Disable functions
// shut whole ranges of commands and rely on their ids being consecutive. Changing the speed or
// erasing the later moves alters the shared state first, then sets the game going again by a
// posted command or a direct step.
UserChoice gUserChoices[kUserChoiceCapacity];
int gUserChoiceCount = 0;
std::uint8_t gSavedMeldButtons[7];
bool gSpaceDown = false;

void PushUserChoice(const UserChoice& choice)
{
    // Choosing again at the same step replaces the top entry, so it takes no extra room and works
    // even when the stack is full.
    if (gUserChoiceCount > 0 && gUserChoices[gUserChoiceCount - 1].step == choice.step) {
        gUserChoices[gUserChoiceCount - 1] = choice;
        return;
    }
    // A full stack keeps what it holds: the new entry is not remembered.
    if (gUserChoiceCount < 0) gUserChoiceCount = 0;
    if (gUserChoiceCount >= kUserChoiceCapacity) return;
    gUserChoices[gUserChoiceCount++] = choice;
}

// Removes the top entry only if it belongs to the current position; at any other step the stack is
// unchanged.
void PopUserChoice()
{
    if (gUserChoiceCount > 0 && gUserChoices[gUserChoiceCount - 1].step == gPlayPosition) --gUserChoiceCount;
}

// Searches from the top so the latest entry for a step wins. The pointer leads into the stack
// itself, so a later push may overwrite what it shows.
const UserChoice* FindUserChoice(int step)
{
    for (int i = gUserChoiceCount - 1; i >= 0; --i)
        if (gUserChoices[i].step == step) return &gUserChoices[i];
    return nullptr;
}

void RememberUserChoice()
{
    if (gReviewMode || !gCardPlayPhase || IsTrickEndStep() || gCurrentPlayer != kSouth) return;
    // The belote choice is kept even with no card selected; suit and slot then stay kNone.
    UserChoice choice{gPlayPosition, gAnnounceBelote, kNone, kNone};
    if (gSelectedCardCount > 0) {
        choice.suit = gChosenCard.suit;
        choice.slot = gChosenCard.slot;
    }
    PushUserChoice(choice);
    // There is one set of saved buttons, not one per step: each save replaces the last.
    if (IsFirstTrickWithMelds()) SaveMeldButtonStates();
}

void SaveMeldButtonStates()
{
    for (int b = 0; b < kMeldButtonCount; ++b) gSavedMeldButtons[b] = gMeldButtons[b].pressed;
}

int IsVeryFastRefused()
{
    // A live auction keeps the very fast speed given to the deal or chosen by
    // the speed cycle: its menu item stays unavailable there all the same.
    return gReviewMode && IsVeryFastUnavailable() ? 1 : 0;
}

void UpdateSpeedCommands()
{
    EnableCommand(kCommandStepByStep, true);
    EnableCommand(kCommandNormalSpeed, true);
    if (IsVeryFastUnavailable()) {
        EnableCommand(kCommandVeryFast, false);
        // In review the speed drops to 0 when very fast is unavailable. This must precede the
        // radio check below, which reads gPlaySpeed.
        if (gPlaySpeed == 2 && IsVeryFastRefused()) {
            gPlaySpeed = 0;
            LeaveStepSpeed(true);
        }
    } else {
        EnableCommand(kCommandVeryFast, true);
    }
    // Speeds 0, 1 and 2 follow the order of the ids, so speed 1 checks 1033.
    CheckCommandRadio(kCommandStepByStep + gPlaySpeed, kCommandStepByStep, kCommandVeryFast);
    // Pause is offered only while the game advances by itself: not step by step, nor when the user
    // is to play or bid. gPaused is kept; only its check mark goes.
    const bool pauseOn = gPlaySpeed != 0 && !(gCardPlayPhase && IsUserCardTurn()) && !(gBiddingPhase && IsUserBidTurn());
    EnableCommand(kCommandTogglePause, pauseOn);
    CheckCommand(kCommandTogglePause, pauseOn && gPaused);
}

namespace {

int HasMovesAfterPosition()
{
    if (gCardPlayPhase) return gPlayStepsRecorded > gPlayPosition ? 1 : 0;
    // At the auction's end marker, recorded cards count as later moves even if no bid follows. The
    // range test must come before the array is read.
    const bool atEnd = gBidPosition >= 0 && gBidPosition < kBidRecordCount &&
                       gBidRecords[gBidPosition].code == kBidEndMarker;
    return gBidsRecorded > gBidPosition || (atEnd && gPlayStepsRecorded > 0) ? 1 : 0;
}

}  // namespace

void UpdateViewCommands()
{
    if (gReviewMode) {
        EnableCommand(kCommandEraseAfterPosition, HasMovesAfterPosition() != 0);
        EnableCommand(kCommandSouthByComputer, true);
        CheckCommand(kCommandSouthByComputer, gSouthByComputer != 0);
        CheckCommand(kCommandAllHandsVisible, gAllHandsVisible != 0);
        for (int id = kCommandAllHandsVisible; id <= kCommandExplanationPanel; ++id) EnableCommand(id, true);
        CheckCommandRadio(kCommandScorePanel + gInfoPanelMode, kCommandScorePanel, kCommandExplanationPanel);
        return;
    }
    EnableCommand(kCommandEraseAfterPosition, false);
    for (int id = kCommandSouthByComputer; id <= kCommandExplanationPanel; ++id) {
        EnableCommand(id, false);
        CheckCommand(id, false);
    }
}

// Speed comes before the view and navigation states because it may change gPlaySpeed. Navigation
// is refreshed only for the phase in progress.
void UpdateCommandStates()
{
    UpdateGameMenuStates(false);
    UpdateSpeedCommands();
    UpdateViewCommands();
    if (gCardPlayPhase) UpdateCardNavigationStates();
    else if (gBiddingPhase) UpdateBidNavigationStates();
}

// The range 1031 to 1039 takes in the three speed items as well as pause and the views.
void DisableViewCommands()
{
    for (int id = kCommandTogglePause; id <= kCommandExplanationPanel; ++id) {
        CheckCommand(id, false);
        EnableCommand(id, false);
    }
    CheckCommand(kCommandEraseAfterPosition, false);
    EnableCommand(kCommandEraseAfterPosition, false);
}

void DisableNavigationCommands()
{
    for (int id = kCommandFirstBid; id <= kCommandLastTrick; ++id) EnableCommand(id, false);
    EnableCommand(kCommandPass, false);
}

void DisableMainActionCommands()
{
    for (int id = ID_NEW_GAME; id <= ID_COMPARE_DEAL; ++id) EnableCommand(id, false);
    EnableCommand(ID_STUDY_FILE_DEAL, false);
    // Skipped by the loop above, which ends at 2004, because this command must stay available once
    // live card play has started.
    if (!gLiveCardPlayStarted) EnableCommand(ID_TERMINATE_QUICKLY, false);
    // The keys go on reaching the table unless the terminate-quickly button may take them.
    HWND terminate = gBigButtonWindows[ID_TERMINATE_QUICKLY - ID_NEW_GAME];
    if (gMainWindow && (terminate == nullptr || !IsWindowVisible(terminate))) SetFocus(gMainWindow);
    RedrawActionPanel();
}

void SetPlaySpeed(int speed)
{
    // Choosing the current speed again still acts while paused: it lifts the pause and resumes
    // play.
    if (speed == gPlaySpeed && !gPaused) return;
    // Read before UpdateCommandStates, which may change these states; they tell which move was
    // open when the speed was chosen.
    const bool nextCard = IsCommandEnabled(kCommandNextCard);
    const bool nextTrick = IsCommandEnabled(kCommandNextTrick);
    const bool lastTrick = IsCommandEnabled(kCommandLastTrick);
    const bool nextBid = IsCommandEnabled(kCommandNextBid);
    gPaused = 0;
    gPlaySpeed = speed;
    UpdateCommandStates();
    if (gSelectionPreset) return;
    // At most one move is posted. The next trick is taken only if no next card is open; with both
    // enabled, the next card goes.
    if (nextTrick && !nextCard) PostMainCommand(kCommandNextTrick);
    else if (nextCard) PostMainCommand(kCommandNextCard);
    else if (nextBid) PostMainCommand(kCommandNextBid);
    else if (lastTrick) PostMainCommand(kCommandLastTrick);
}

void CmdEraseAfterPosition()
{
    DisarmAllPlayDelays();
    gCountingDealSaved = 1;
    if (gComparisonDone && !gComparisonRunning) gComparisonDealSaved = 1;
    // Going back into the auction voids the whole card play, remembered choices included. The bids
    // are cut at the position before BiddingStep runs, so it finds nothing recorded beyond it.
    if (!gCardPlayPhase) {
        gPlayStepsRecorded = 0;
        gPlayReplayLimit = 0;
        gUserChoiceCount = 0;
        gBiddingOver = 0;
        if (gBiddingPhase) {
            gBidsRecorded = gBidPosition;
            gBidReplayLimit = gBidPosition;
            BiddingStep();
        }
        return;
    }
    gPlayStepsRecorded = gPlayPosition;
    gPlayReplayLimit = gPlayPosition;
    // A trick's closing step has no card to choose, so no hand needs laying out again.
    if (!IsTrickEndStep()) {
        LayoutHandCards(gCurrentPlayer);
        RedrawHand(gCurrentPlayer);
    }
    CardPlayStep();
}
