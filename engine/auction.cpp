// Auction controller.
#include "engine/auction.h"

#include "ai/bidding/bid_choice.h"
#include "ai/bidding/user_move_warnings.h"
#include "ai/rules/explanation_list.h"
#include "ai/vision/vision_rebuild.h"
#include "display/bitmap_helpers.h"
#include "display/table_painters.h"
#include "engine/accessibility.h"
#include "engine/belote_zones.h"
#include "engine/bidding_box.h"
#include "engine/bidding_rules.h"
#include "engine/card_play.h"
#include "engine/command_ids.h"
#include "engine/command_states.h"
#include "engine/dealing.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/meld_labels.h"
#include "engine/rule_predicates.h"
#include "engine/score_panel.h"
#include "engine/scoring.h"
#include "engine/sound_queue.h"
#include "files/settings_keys.h"
#include "files/view_options.h"
#include "shell/delay_slots.h"
#include "shell/main_window.h"

namespace {

// Stops one short of the array, so a bid stored here can advance gBidPosition and still leave it
// on a valid index.
bool PositionInRecords() { return gBidPosition >= 0 && gBidPosition < kBidRecordCount - 1; }

bool ProposalDiffersFromComputer()
{
    return gProposedBid.code != gChosenBidCode || gProposedBid.value != gChosenBidValue;
}

// A preset is a suggestion that waits for the user: RunBidTurn arms the computer's delay only when
// gSelectionPreset is 0.
void Propose(int code, int value, bool preset)
{
    gProposedBid = {code, value};
    gSelectionPreset = preset ? 1 : 0;
}

}  // namespace

void StartBidding()
{
    gBiddingPhase = 1;
    gBidPosition = 0;
    gDealStarting = 0;
    gReturnedFromWarning = 0;
    RedrawTrickArea();
    BiddingStep();
}

// Derives the turn from the records and the position, and stamps the bidder into the record now;
// RecordChosenBid later writes just the code and value.
void PrepareBidTurn()
{
    DetermineContract();
    SetCurrentBidder();
    if (gBidPosition >= 0 && gBidPosition < kBidRecordCount) gBidRecords[gBidPosition].player = gCurrentPlayer;
    ComputeDealResult();
}

// Common step after a new bid or a navigation move. The contract and bidder are settled first,
// because the painting and the end test work on the current turn.
void BiddingStep()
{
    DisableMainActionCommands();
    PrepareBidTurn();
    RecomputeVision();
    BuildBidButtons();
    RedrawAllSeatLabelsAndMarkers();
    RedrawSidePanel();
    if (IsBiddingEndReached()) EnterEndOfBidding();
    else RunBidTurn();
}

void RunBidTurn()
{
    // The slot is started before the bid is computed but armed only once one is ready to go; until
    // then OnComputerBidTimerTick ignores it.
    StartDelay(kSlotComputerBid);
    ChooseComputerBid();
    if (gReviewMode && IsComputerPlayer(gCurrentPlayer)) MarkComputerBidInReview(gChosenBidCode, gChosenBidValue);
    PrepareBidProposal();
    // The user's own turn explains nothing; a proposal that is not the
    // computer's own bid says so.
    if (!IsComputerPlayer(gCurrentPlayer)) ClearExplanations();
    else if (ProposalDiffersFromComputer()) AddBidHighlightNote();
    RedrawBidBox();
    UpdateCommandStates();
    if (IsExplanationPanelShown()) RedrawSidePanel();
    ShowBidTurnStatus();
    // A settled bid goes out by itself through the timer. A preset, a missing bid or a pause
    // leaves the turn waiting for input instead.
    if (!IsPausedOrStepping() && IsBidChosen() && !gSelectionPreset) {
        ArmDelay(kSlotComputerBid);
        return;
    }
    NudgeCursor();
    StartBidAutoScan();
}

void PrepareBidProposal()
{
    gChosenBid = {kNone, kNone};
    gProposedBid = {kNone, kNone};
    gSelectionPreset = 0;
    gBidBoxSelectedSuit = -2;
    gBidBoxCursor = -1;
    gBidBoxPreviousCursor = -1;
    ForgetWarnedBidOfTurn();
    // A recorded bid wins over the one just computed, so replaying an auction repeats what was bid
    // even where the computer would now choose otherwise.
    if (IsBidAlreadyRecorded() && PositionInRecords()) {
        Propose(gBidRecords[gBidPosition].code, gBidRecords[gBidPosition].value, false);
    } else if (IsAutoBidTurn() || IsComputerPlayer(gCurrentPlayer)) {
        Propose(gChosenBidCode, gChosenBidValue, false);
    }
    // With no bid to play yet, what follows is offered as a preset. After a bid is taken back
    // outside review, gBidReplayLimit still covers the old record: with a limit of 3 and the
    // position back at 2, record 2 can be suggested again.
    if (gProposedBid.code == kNone) {
        if (gBidPosition < gBidReplayLimit && PositionInRecords())
            Propose(gBidRecords[gBidPosition].code, gBidRecords[gBidPosition].value, true);
        else if ((gAutoSelectSingleChoice && gPossibleBidCount == 1) || IsAccessibilitySelectionOn() ||
                 gAutoSelectValidChoice)
            Propose(GetFirstCandidateBidCode(), GetFirstCandidateBidValue(), true);
    }
    if (gProposedBid.code != kNone) SelectProposalInBidBox();
}

void ShowBidTurnStatus()
{
    int text;
    const bool oneBid = gPossibleBidCount == 1;
    if (IsVeryFastPlay()) {
        text = 30106;
    } else if (IsComputerPlayer(gCurrentPlayer)) {
        const bool userMay = CanUserBidForPlayer(gCurrentPlayer);
        if (userMay && oneBid) text = 30145;
        else if (userMay && ProposalDiffersFromComputer()) text = 30148;
        else if (userMay) text = 30149;
        else if (IsPausedOrStepping()) text = 30141;
        else if (!IsHandShown(gCurrentPlayer)) text = 30142;
        else if (oneBid) text = 30140;
        else if (ProposalDiffersFromComputer()) text = 30143;
        else text = 30144;
    } else if (!CanUserBidForPlayer(gCurrentPlayer)) {
        text = IsAutoBidTurn() ? 30140 : 30143;
    } else if (IsBidChosen() && !gSelectionPreset) {
        text = IsAutoBidTurn() ? 30145 : 30148;
    } else {
        text = IsCoinchee() ? 30147 : 30146;
    }
    SetStatusMessage(text, -1, false);
}

void OnComputerBidTimerTick()
{
    if (!IsDelayArmed(kSlotComputerBid)) return;
    if (!(IsDelayElapsed(kSlotComputerBid) || IsVeryFastPlay())) return;
    // While the sounds are not ready the slot stays armed, so a later tick tries again. Very fast
    // play skips the delay but not this test.
    if (!IsSoundQueueReadyFor(gCurrentPlayer)) return;
    // Disarmed before posting, so further ticks do not post the same bid twice.
    DisarmDelay(kSlotComputerBid);
    PostMainCommand(ID_BID_CHOSEN);
}

int IsBidChosen()
{
    if (gChosenBid.code == kNone) return 0;
    // In coinchée a suit alone is half a bid: it counts as chosen only once a value goes with it,
    // while a pass or double needs none.
    if (!IsCoinchee()) return 1;
    if (IsPassOrDouble(gChosenBid.code)) return 1;
    return IsValueBid(gChosenBid.value);
}

int IsBidRecordValid(int code, int value)
{
    if (code < 0 || code > kBidValueLast) return 0;
    if (!IsCoinchee()) return 1;
    if (IsPassOrDouble(code)) return 1;
    return IsValueBid(value);
}

// The range is half open: from 2 to 5 checks records 2, 3 and 4. An empty or backward range within
// the bounds passes.
bool ValidateBidRecordRange(int from, int to)
{
    if (from < 0 || to > kBidRecordCount - 1) return false;
    for (int i = from; i < to; ++i)
        if (!IsValidPlayer(gBidRecords[i].player) || !IsBidRecordValid(gBidRecords[i].code, gBidRecords[i].value))
            return false;
    return true;
}

void TruncateRecordedMoves()
{
    if (HasBidsAfterPosition()) {
        gCountingDealSaved = 1;
        if (gComparisonDone && !gComparisonRunning) gComparisonDealSaved = 1;
    }
    gBidsRecorded = 0;
    gPlayStepsRecorded = 0;
    gPlayReplayLimit = 0;
    gUserChoiceCount = 0;
    gBiddingOver = 0;
}

void RecordChosenBid()
{
    if (!PositionInRecords()) return;
    BidRecord& record = gBidRecords[gBidPosition];
    // A different bid makes the rest of the deal obsolete. With five bids recorded and a change at
    // position 2, the count drops to 0, the position becomes 3, and the test below sets count and
    // replay limit to 3. Repeating the recorded bid leaves the later ones in place.
    if (record.code != gChosenBid.code || record.value != gChosenBid.value) TruncateRecordedMoves();
    record.code = gChosenBid.code;
    record.value = gChosenBid.value;
    ++gBidPosition;
    if (gBidPosition > gBidsRecorded) {
        gBidsRecorded = gBidPosition;
        gBidReplayLimit = gBidPosition;
        MarkDealRecordExtended();
    }
}

// Runs after the position has advanced but before the next BiddingStep, so gCurrentPlayer is still
// the one who bid. In coinchée the value is queued ahead of the suit.
void PlayBidVoice()
{
    if (!AreVoicesAudible()) return;
    if (IsCoinchee() && IsSuitBid(gChosenBid.code)) {
        EnqueueVoice(gChosenBid.value + 1, gCurrentPlayer);
        EnqueueVoice(gChosenBid.code + 1, gCurrentPlayer);
    } else {
        EnqueueVoice(gChosenBid.code + 1, gCurrentPlayer);
    }
}

namespace {
// The bidding box posts only the bids it offers; a bid that the rules do not
// allow now (or an incomplete coinchée bid) is not recorded.
bool IsChosenBidAllowed()
{
    if (!IsBidChosen()) return false;
    if (!IsBidValid(gChosenBid.code)) return false;
    if (IsCoinchee() && IsSuitBid(gChosenBid.code)) return IsBidValid(gChosenBid.value) != 0;
    if (!IsCoinchee() && gChosenBid.value != kNone) return false;
    return true;
}
}  // namespace

void ApplyChosenBid()
{
    gPaused = 0;
    RecordChosenBid();
    PlayBidVoice();
    RedrawTrickArea();
    CheckUserMoveWarning();
}

void OnBidChosen()
{
    DisarmDelay(kSlotAutoScan);
    // The command is posted, so the auction may have moved on before it arrives; phase, position
    // and bid are tested again here.
    if (!gBiddingPhase || IsBiddingEndReached() || !PositionInRecords() || !IsChosenBidAllowed()) return;
    ApplyChosenBid();
    // Must follow the advance of the position and precede BiddingStep, which asks
    // IsBiddingEndReached to choose between another turn and the end.
    CheckEndOfBidding();
    BiddingStep();
}

void EnterEndOfBidding()
{
    if (!gPaused) gPaused = WaitsClickAtEndOfBidding() ? 1 : 0;
    gSelectionPreset = 0;
    ClearExplanations();
    RedrawSidePanel();
    if (gTakerTeam == kNoTeam) PlayEndOfDealSound(true);
    RedrawBidBox();
    UpdateCommandStates();
    ShowEndOfBiddingStatus();
    if (!IsPausedOrStepping()) {
        StartDelay(kSlotEndOfBidding);
        ArmDelay(kSlotEndOfBidding);
    }
}

void ShowEndOfBiddingStatus()
{
    int text;
    if (IsVeryFastPlay()) text = 30106;
    else if (!WaitsClickAtEndOfBidding() && !IsPausedOrStepping()) text = 30153;
    else if (!gReviewMode && (gBiddingOver || gReplayFromCardPlay)) text = 30152;
    else if (gTaker == kAllPassed) text = 30151;
    else text = 30150;
    SetStatusMessage(text, -1, false);
}

void OnEndOfBiddingTimerTick()
{
    if (!IsDelayArmed(kSlotEndOfBidding)) return;
    if (!(IsDelayElapsed(kSlotEndOfBidding) || IsVeryFastPlay())) return;
    DisarmDelay(kSlotEndOfBidding);
    PostMainCommand(ID_END_OF_BIDDING);
}

void LeaveBidding()
{
    gBiddingPhase = 0;
    // Outside coinchée, or when everyone passed, DealRemainingCards takes over; a taken coinchée
    // contract goes straight to card play.
    if (!IsCoinchee() || gTaker == kAllPassed) {
        DealRemainingCards();
        return;
    }
    ApplyTrumpSlots();
    gCardPlayPhase = 1;
    RedrawAllHandsWithMarkers();
    StartCardPlay();
}

void OnEndOfBidding()
{
    // Only the end marker at the position closes the auction.
    if (!gBiddingPhase || !IsBiddingEndReached()) return;
    DisarmDelay(kSlotEndOfBidding);
    gPaused = 0;
    UpdateCommandStates();
    ClearTrickAreaNow();
    LeaveBidding();
}

// ---- Navigation ----

void ReplayBidsTo(int index)
{
    MarkDealReplayed();
    if (gReviewMode) {
        gPaused = 0;
        gPlaySpeed = 0;
        LeaveStepSpeed(false);
    }
    // Coming back from card play, the phase flags and play position change before the hands are
    // rebuilt and painted, so those steps see the bidding state.
    if (!gBiddingPhase) {
        gCardPlayPhase = 0;
        gBiddingPhase = 1;
        gPlayPosition = 0;
        RebuildHandsForBidding();
        RedrawAllSeatLabelsAndMarkers();
        RedrawAllHandsWithMarkers();
        EraseBeloteZonesNow();
        // The melds shown beside the hands belong to the card play left.
        EraseMeldLabelsNow();
        RedrawBiddingBoxFrame();
    }
    MoveBidPosition(index - gBidPosition);
}

void MoveBidPosition(int delta)
{
    // Only a forward move has its records checked: from 2 with a delta of 3, records 2 to 4. One
    // bad record drops the whole auction and restarts at 0; a backward move is just clamped.
    if (delta > 0 && !ValidateBidRecordRange(gBidPosition, gBidPosition + delta)) {
        gBidPosition = 0;
        gBidsRecorded = 0;
        gBidReplayLimit = 0;
        gBiddingOver = 0;
    } else {
        gBidPosition += delta;
        if (gBidPosition < 0) gBidPosition = 0;
        if (gBidPosition > kBidRecordCount - 1) gBidPosition = kBidRecordCount - 1;
    }
    RedrawTrickArea();
    BiddingStep();
}

void CmdFirstBid() { ReplayBidsTo(0); }

void CmdLastBid()
{
    RememberUserChoice();
    ReplayBidsTo(gBidsRecorded);
}

// Posts the commands that the timers post, so stepping by hand and automatic play share one path.
void CmdNextBid() { PostMainCommand(IsBiddingEndReached() ? ID_END_OF_BIDDING : ID_BID_CHOSEN); }

void CmdPreviousBid()
{
    // Here the position is put one past the count, so the subtraction below lands on the count
    // itself: with 5 bids recorded, 6 and then back to 5.
    if (!gDealInProgress && gPlayStepsRecorded < kPlayStepCount) gBidPosition = gBidsRecorded + 1;
    // Outside review, going back gives up the bids from the target onward; in review the count
    // stays and they can be walked again.
    if (!gReviewMode) gBidsRecorded = gBidPosition - 1 > 0 ? gBidPosition - 1 : 0;
    ReplayBidsTo(gBidPosition - 1 > 0 ? gBidPosition - 1 : 0);
}

void UpdateBidNavigationStates()
{
    const bool endAtPosition = IsBiddingEndReached();
    const bool pausedOrStepping = IsPausedOrStepping();
    const bool passAllowed =
        endAtPosition || (gBiddingPhase && IsBidValid(kBidPass) && CanUserBidForPlayer(gCurrentPlayer));
    if (gReviewMode) {
        const bool step = pausedOrStepping || IsUserBidTurn();
        const bool forward = (pausedOrStepping || gSelectionPreset) && (endAtPosition || IsBidChosen());
        EnableCommand(kCommandPreviousBid, step && gBidPosition > 0);
        EnableCommand(kCommandFirstBid, step && gBidPosition > 0);
        EnableCommand(kCommandNextBid, forward);
        EnableCommand(kCommandLastBid, forward && !endAtPosition && gBidPosition < gBidsRecorded);
        EnableCommand(kCommandPass, passAllowed);
        EnableCommand(kCommandFirstTrick, step && gBiddingOver);
        EnableCommand(kCommandLastTrick, step && gBiddingOver);
        // Counts through the ids, so the first and last trick commands must lie outside this
        // range, or the two lines above are undone.
        for (int id = kCommandPreviousTrick; id <= kCommandNextTrick; ++id) EnableCommand(id, false);
        return;
    }
    const bool step = pausedOrStepping || IsUserBidTurn() || gSelectionPreset;
    const bool forward = (pausedOrStepping || gSelectionPreset) && !gBiddingOver && (endAtPosition || IsBidChosen());
    // Outside review the user can take back only a bid of South. The position is tested first,
    // which keeps the index from reaching -1.
    const bool previousWasSouths = gBidPosition >= 1 && gBidRecords[gBidPosition - 1].player == kSouth;
    EnableCommand(kCommandPreviousBid, step && gBidPosition >= 1 && !gBiddingOver && previousWasSouths);
    EnableCommand(kCommandNextBid, forward);
    EnableCommand(kCommandFirstBid, false);
    EnableCommand(kCommandLastBid, forward && !endAtPosition && gBidPosition < gBidsRecorded);
    EnableCommand(kCommandPass, passAllowed);
    EnableCommand(kCommandLastTrick, step && gBiddingOver);
    for (int id = kCommandFirstTrick; id <= kCommandNextTrick; ++id) EnableCommand(id, false);
}

int GetBidBackRefusalText()
{
    if (gBidPosition == 0) return 20000;
    if (gBiddingOver) return 30156;
    if (gCurrentPlayer == kSouth) return 30155;
    return 30154;
}
