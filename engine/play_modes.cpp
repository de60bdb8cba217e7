/*
 * Turns the user's commands, clicks and keys into changes of speed, pause, view flags and play
 * position, then reruns the current bidding or card step so that the game goes on under the new
 * state. Forward and back moves are posted as commands after a look at which of them are enabled,
 * so the command states decide what a key or click can do. When no back move is enabled, the game
 * is first paused, which can enable one. A space press is followed from key down to key up through
 * flags shared by its three handlers.
 */
#include "engine/play_modes.h"

#include "display/action_panel.h"
#include "display/bitmap_helpers.h"
#include "display/hand_layout.h"
#include "display/table_painters.h"
#include "display/table_tooltips.h"
#include "display/tablet_bar.h"
#include "display/tablet_drop_downs.h"
#include "engine/auction.h"
#include "engine/belote.h"
#include "engine/bidding_box.h"
#include "engine/card_play.h"
#include "engine/card_rules.h"
#include "engine/command_ids.h"
#include "engine/command_states.h"
#include "engine/deal_model.h"
#include "engine/hand_selection.h"
#include "engine/melds.h"
#include "engine/meld_comparison.h"
#include "engine/play_navigation.h"
#include "engine/rule_predicates.h"
#include "engine/sound_queue.h"
#include "dialogs/message_boxes.h"
#include "files/settings_keys.h"
#include "files/view_options.h"
#include "shell/command_state.h"
#include "shell/delay_slots.h"
#include "shell/full_screen.h"
#include "shell/main_window.h"

namespace {

constexpr int kTextQuickPlayQuestion = 30420;
constexpr int kTextQuickPlayCheck = 30421;
constexpr int kTextNoRefusal = 20000;
constexpr int kIdYes = 6;
constexpr DWORD kSpaceHoldMs = 1000;

// Set once a press has done its work by closing a drop-down or taking a move back; further repeats
// are then ignored and the release validates nothing.
bool gSpaceConsumed = false;
bool gSpaceHoldTiming = false;
DWORD gSpacePressTick = 0;

// Steps run in fives, four cards and then a closing step, so 4, 9 and 14 are closing positions
// that hold no card.
bool IsClosingStep() { return gPlayPosition % 5 == 4; }

int IsEndMarkerHere()
{
    return gBidPosition >= 0 && gBidPosition < kBidRecordCount && gBidRecords[gBidPosition].code == kBidEndMarker;
}

void RerunCurrentStep()
{
    if (gBiddingPhase) BiddingStep();
    else if (gCardPlayPhase) CardPlayStep();
}

// The result says whether the command was enabled, which lets callers chain fallbacks with || and
// stop at the first one posted.
bool PostIfEnabled(int id)
{
    if (!IsCommandEnabled(id)) return false;
    PostMainCommand(id);
    return true;
}

bool ConfirmQuickPlay()
{
    if (gSkipQuickPlayConfirm || gReviewMode || gQuickEndOffered) return true;
    std::uint8_t skip = gSkipQuickPlayConfirm ? 1 : 0;
    const int answer = ShowConfirmationBox(kTextQuickPlayQuestion, kTextQuickPlayCheck, &skip);
    // The check box is read back before the answer is looked at, so ticking it and answering No
    // still ends the question for later calls.
    gSkipQuickPlayConfirm = skip != 0;
    if (answer == kIdYes) return true;
    UpdateCommandStates();
    return false;
}

// Very fast play goes on with South's first legal card when nothing valid is proposed.
void ProposeFirstLegalCard()
{
    if (IsClosingStep()) return;
    const bool proposed = IsValidSuitAndSlot(gProposedCard.suit, gProposedCard.slot);
    // An earlier proposal can name a real card that is not legal at this turn, so both tests are
    // needed; a proposal that passes them is kept.
    if (!proposed || !IsCardAllowed(gProposedCard.suit, gProposedCard.slot)) {
        for (int k = 0; k < 8; ++k) {
            // The mask keeps the index within the four hands whatever gCurrentPlayer holds.
            const HandCardView& v = gHandDisplay[gCurrentPlayer & 3][k];
            if (k < gHandSize[gCurrentPlayer & 3] && IsCardAllowed(v.suit, v.slot)) {
                gProposedCard.suit = v.suit;
                gProposedCard.slot = v.slot;
                SelectOnlyCard(gCurrentPlayer, k);
                gSelectionPreset = 1;
                UpdateCommandStates();
                break;
            }
        }
    }
    gProposedCard.beloteCall = 3;
    PresetBeloteAnnouncement();
}

}  // namespace

// Speeds picked in a review or a replayed deal are not stored, so gGamePlaySpeed keeps the choice
// made in ordinary play.
void RememberGameSpeed(int speed)
{
    if (!gReviewMode && !gDealIsReplay) gGamePlaySpeed = speed;
}

void CmdStepByStepSpeed()
{
    if (gPlaySpeed == 0) return;
    // Disarmed before the speed changes, since a delay still running would move the game on after
    // the user asked to step by hand.
    DisarmAllPlayDelays();
    RememberGameSpeed(0);
    gPlaySpeed = 0;
    UpdateCommandStates();
    if (gBiddingPhase) {
        BiddingStep();
    } else if (gCardPlayPhase) {
        RememberUserChoice();
        RedrawTrickArea();
        CardPlayStep();
    }
}

void CmdNormalSpeed()
{
    RememberGameSpeed(1);
    SetPlaySpeed(1);
}

// Before live card play has started the speed changes without a question. Afterwards it needs the
// confirmation and, during card play, a legal proposed card to go on with.
void CmdVeryFastSpeed()
{
    if (!gLiveCardPlayStarted) {
        gSelectionPreset = 0;
        SetPlaySpeed(2);
        return;
    }
    if (!ConfirmQuickPlay()) return;
    EnableCommand(ID_TERMINATE_QUICKLY, false);
    if (gMainWindow) SetFocus(gMainWindow);
    if (gCardPlayPhase) ProposeFirstLegalCard();
    // Clears the flag that ProposeFirstLegalCard may just have set; the card itself stays in
    // gProposedCard.
    gSelectionPreset = 0;
    SetPlaySpeed(2);
}

void CmdTogglePause()
{
    if (!gPaused) {
        DisarmAllPlayDelays();
        gPaused = 1;
        UpdateCommandStates();
        RedrawTrickArea();
        RerunCurrentStep();
        return;
    }
    SetPlaySpeed(gPlaySpeed);
}

// With very fast play available, 0 and 1 both lead to 2, and 2 leads back to 1, or to 0 in a
// review without a comparison. With it refused, the cycle alternates between 0 and 1.
void CmdCycleSpeed()
{
    if (!gDealInProgress) return;
    if (gPlaySpeed != 2) {
        // Where very fast play would fall back at once the cycle steps to the next speed that holds.
        PostMainCommand(IsVeryFastRefused() ? (gPlaySpeed == 1 ? kCommandStepByStep : kCommandNormalSpeed)
                                            : kCommandVeryFast);
    } else if (gReviewMode && !gComparisonRunning) {
        PostMainCommand(kCommandStepByStep);
    } else {
        PostMainCommand(kCommandNormalSpeed);
    }
}

void CmdSetInfoPanelMode(int id)
{
    // The mode is the id's distance from kCommandScorePanel, so renumbering the panel commands
    // changes what each mode value means.
    gInfoPanelMode = id - kCommandScorePanel;
    UpdateCommandStates();
    StoreViewOptionsForMode();
    RedrawSidePanel();
}

void CmdToggleSouthByComputer()
{
    gSouthByComputer = gSouthByComputer ? 0 : 1;
    StoreViewOptionsForMode();
    // At another player's turn no step is rerun; the new setting matters when South is next to
    // move.
    if (gCurrentPlayer != kSouth) {
        UpdateCommandStates();
        return;
    }
    if (!gSouthByComputer) {
        DisarmAllPlayDelays();
        if (gCardPlayPhase) {
            LayoutHandCards(kSouth, false);
            RedrawHand(kSouth);
        }
    } else {
        // Pausing keeps the computer from moving for South the moment the option is switched on.
        gPaused = 1;
    }
    RerunCurrentStep();
}

void CmdToggleAllHandsVisible()
{
    gAllHandsVisible = gAllHandsVisible ? 0 : 1;
    UpdateCommandStates();
    StoreViewOptionsForMode();
    RedrawAllHands();
    // The step is rerun below, so a delay left over from its first run must not fire as well.
    if (gPlaySpeed != 0) DisarmAllPlayDelays();
    if (gCardPlayPhase) RedrawTrickArea();
    RerunCurrentStep();
}

// A click counts as a forward move first, by whole trick with Ctrl held. It reaches the hand or
// the bid box only when no such move is enabled.
void OnGameAreaClick(UINT keyFlags, POINT point)
{
    if (gCaptionBarShown) return;
    if (OnForwardCommand((keyFlags & MK_CONTROL) != 0)) return;
    if (gCardPlayPhase) OnHandClick(point, false);
    else if (gBiddingPhase) OnBidBoxClick(point, false);
}

void OnGameAreaMouseMove(UINT keyFlags, POINT point)
{
    // The full-screen caption bar keeps the moves while it shows.
    if (gCaptionBarShown) return;
    if (gDropDownOpen) {
        OnDropDownMouseMove(point.x, point.y);
        return;
    }
    if (IsTabletMode()) OnTabletBarMouseMove(point.x, point.y);
    if (gCardPlayPhase) OnHandHover(point);
    else if (gBiddingPhase) OnBidBoxHover(point);
    UpdateCardHoverTooltip(keyFlags, point);
}

// Where the user may not choose a card or bid, an arrow in whatever direction becomes a back move.
void OnArrowKey(int id)
{
    if (OnActionPanelArrowKey(id)) return;
    if (gCardPlayPhase) {
        if (CanUserPlayForPlayer(gCurrentPlayer)) MoveHandSelection(gCurrentPlayer, id);
        else OnBackOneMove();
    } else if (gBiddingPhase) {
        if (CanUserBidForPlayer(gCurrentPlayer)) MoveBidSelection(id);
        else OnBackOneMove();
    }
}

// The claimants are asked in a fixed order: the action panel, a running delay, a forward move, and
// last the selected card or bid. The first to accept ends the call.
void OnValidate()
{
    ClearSoundQueue();
    if (ActivateActionPanelItem()) return;
    if (SkipCurrentDelay()) return;
    if (OnForwardCommand(false)) return;
    const POINT none{-1, -1};
    if (gCardPlayPhase) OnHandClick(none, true);
    else if (gBiddingPhase) OnBidBoxClick(none, true);
}

bool OnForwardCommand(bool byTrick)
{
    if (byTrick) return PostIfEnabled(kCommandNextTrick);
    if (PostIfEnabled(kCommandNextCard) || PostIfEnabled(kCommandNextTrick)) return true;
    const bool bidReady = gChosenBid.code != kNone || IsEndMarkerHere();
    if (bidReady && PostIfEnabled(kCommandNextBid)) return true;
    // Also reachable from the auction, where CmdLastTrick switches to card play through
    // ReplayCardsTo, but only when a bid is chosen or the end marker is reached.
    if ((bidReady || gCardPlayPhase) && PostIfEnabled(kCommandLastTrick)) return true;
    return false;
}

void OnBackCommand(bool byTrick)
{
    RememberUserChoice();
    if (byTrick) {
        PostIfEnabled(kCommandPreviousTrick);
        return;
    }
    if (PostIfEnabled(kCommandPreviousCard) || PostIfEnabled(kCommandPreviousTrick) ||
        PostIfEnabled(kCommandPreviousBid))
        return;
    if (gCardPlayPhase) PostIfEnabled(kCommandLastBid);
}

int IsAnyBackMoveEnabled()
{
    return IsCommandEnabled(kCommandPreviousCard) || IsCommandEnabled(kCommandPreviousTrick) ||
                   IsCommandEnabled(kCommandPreviousBid) || IsCommandEnabled(kCommandLastBid)
               ? 1
               : 0;
}

void OnBackOneMove()
{
    ClearSoundQueue();
    if (!IsAnyBackMoveEnabled()) {
        PauseThenGoBack();
        return;
    }
    DisarmAllPlayDelays();
    PostMainCommand(ID_BACK);
}

// Not a pure query: during a meld display it may end the display and post the pause itself. It
// then returns 0, as the caller has nothing more to do.
int CanPauseToGoBack()
{
    if (!gDealInProgress || (!gBiddingPhase && !gCardPlayPhase)) return 0;
    if (!gMeldDisplayActive) return 1;
    const bool southsCard = gPlayPosition < kPlayStepCount && gPlayHistory[gPlayPosition].player == kSouth;
    if (southsCard && !WasPreviousMeldCompared()) return 1;
    DisarmDelay(kSlotMeldDisplay);
    PostMainCommand(ID_MELD_DISPLAY_DONE);
    PostMainCommand(kCommandTogglePause);
    return 0;
}

int IsLastMoveSouths()
{
    if (gReviewMode) return 0;
    if (gBiddingPhase) return gBidPosition > 0 && gBidRecords[gBidPosition - 1].player == kSouth ? 1 : 0;
    return gPlayPosition > 0 && gPlayHistory[gPlayPosition - 1].player == kSouth ? 1 : 0;
}

void ShowBackRefusal()
{
    const int text = gCardPlayPhase ? GetCardBackRefusalText() : GetBidBackRefusalText();
    if (text != kTextNoRefusal) SetStatusMessage(text, -1, true);
}

bool PauseThenGoBack()
{
    if (!CanPauseToGoBack()) return false;
    // With the pause already on, toggling would resume the game, so the refusal is explained
    // instead.
    if (!IsCommandEnabled(kCommandTogglePause) || IsCommandChecked(kCommandTogglePause)) {
        if (!gReviewMode) ShowBackRefusal();
        return false;
    }
    // Sent rather than posted, because the next line reads command states that the pause has to
    // have updated.
    SendMainCommand(kCommandTogglePause);
    // If the last move was not South's, the game just stays paused and the user decides whether to
    // go further back.
    if (IsAnyBackMoveEnabled() && IsLastMoveSouths()) PostMainCommand(ID_BACK);
    return true;
}

namespace {

// 2: South's last bid or card can be taken back; 1: a meld display of
// South's card is pending; 0: nothing to take back.
int GetLastMoveKind()
{
    if (gBiddingPhase) return gBidPosition > 0 && gBidRecords[gBidPosition - 1].player == kSouth ? 2 : 0;
    if (!gCardPlayPhase) return 0;
    // During the display the position still stands on South's card, so the step is looked up at
    // gPlayPosition and not one before it.
    if (gMeldDisplayActive && gPlayPosition < kPlayStepCount && gPlayHistory[gPlayPosition].player == kSouth) return 1;
    const int previous = gPlayPosition - 1;
    // A closing step just behind means that the trick is over: at position 5 the previous step is
    // 4, and the result is 0.
    return previous >= 0 && previous % 5 != 4 && gPlayHistory[previous].player == kSouth ? 2 : 0;
}

}  // namespace

bool TakeBackLastSouthMove()
{
    if (gReviewMode || !CanPauseToGoBack()) return false;
    const int kind = GetLastMoveKind();
    if (kind == 0) return false;
    SendMainCommand(kCommandTogglePause);
    // For kind 1 the position has not passed South's card yet, so a back move would undo the step
    // before it; the pause is enough.
    if (kind == 2) SendMainCommand(ID_BACK);
    return true;
}

void OnSpaceKeyDown(int virtualKey)
{
    if (virtualKey != VK_SPACE || gSpaceConsumed) return;
    // A space press that closes a drop-down does nothing else.
    if (CloseDropDownIfOpen()) {
        gSpaceConsumed = true;
        return;
    }
    if (!gSpaceDown) {
        gSpaceDown = true;
        gSpaceHoldTiming = true;
        gSpacePressTick = GetTickCount();
        return;
    }
    CheckSpaceHold();
}

void CheckSpaceHold()
{
    if (!gSpaceHoldTiming || IsPausedOrStepping() || IsVeryFastPlay()) return;
    // Unsigned subtraction stays right when the tick counter wraps: pressed at 0xFFFFFF00 and read
    // at 0x400 gives 0x500, or 1280 ms.
    if (GetTickCount() - gSpacePressTick <= kSpaceHoldMs) return;
    // Cleared before the attempt, so a refused take-back is not tried again at each key repeat;
    // the release then validates as usual.
    gSpaceHoldTiming = false;
    if (TakeBackLastSouthMove()) gSpaceConsumed = true;
}

void OnSpaceKeyUp(int virtualKey)
{
    if (virtualKey != VK_SPACE) return;
    // Validation waits for the release, since at key down a short press cannot yet be told from a
    // hold.
    if (!gSpaceConsumed && !ActivateActionPanelItem()) OnValidate();
    gSpaceDown = false;
    gSpaceConsumed = false;
    gSpaceHoldTiming = false;
}

bool RunTableCommand(int id)
{
    switch (id) {
    case kCommandTogglePause: CmdTogglePause(); return true;
    case ID_VALIDATE: OnValidate(); return true;
    case ID_BACK_ONE_MOVE: OnBackOneMove(); return true;
    case kCommandPass: CmdPass(); return true;
    case ID_CYCLE_SPEED: CmdCycleSpeed(); return true;
    case ID_BACK: OnBackCommand(false); return true;
    // True means that the id belongs here, even when no forward move was possible.
    case ID_FORWARD: OnForwardCommand(false); return true;
    case ID_BACK_BY_TRICK: OnBackCommand(true); return true;
    case ID_KEY_LEFT:
    case ID_KEY_RIGHT:
    case ID_KEY_UP:
    case ID_KEY_DOWN: OnArrowKey(id); return true;
    case kCommandSouthByComputer: CmdToggleSouthByComputer(); return true;
    case kCommandAllHandsVisible: CmdToggleAllHandsVisible(); return true;
    case kCommandScorePanel:
    case kCommandVisionPanel:
    case kCommandExplanationPanel: CmdSetInfoPanelMode(id); return true;
    case kCommandFirstTrick: CmdFirstTrick(); return true;
    case kCommandPreviousTrick: CmdPreviousTrick(); return true;
    case kCommandPreviousCard: CmdPreviousCard(); return true;
    case kCommandNextCard: CmdNextCard(); return true;
    case kCommandNextTrick: CmdNextTrick(); return true;
    case kCommandLastTrick: CmdLastTrick(); return true;
    default: return false;
    }
}
