// Card-play controller.
#include "engine/card_play.h"

#include <string>

#include "ai/bidding/user_move_warnings.h"
#include "ai/play/card_choice.h"
#include "ai/rules/explanation_list.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "dialogs/advantage_dealing.h"
#include "display/action_panel.h"
#include "display/bitmap_helpers.h"
#include "display/hand_layout.h"
#include "display/table_painters.h"
#include "engine/accessibility.h"
#include "engine/belote.h"
#include "engine/belote_zones.h"
#include "engine/bidding_box.h"
#include "engine/bidding_rules.h"
#include "engine/card_rules.h"
#include "engine/command_ids.h"
#include "engine/command_states.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/hand_selection.h"
#include "engine/meld_buttons.h"
#include "engine/melds.h"
#include "engine/rule_predicates.h"
#include "engine/score_sheet.h"
#include "engine/scoring.h"
#include "engine/sound_queue.h"
#include "files/settings_keys.h"
#include "files/view_options.h"
#include "resources/text_lookup.h"
#include "shell/delay_slots.h"
#include "shell/main_window.h"

// A suit and slot of -1 mean that no card is proposed. PrepareCardProposal resets and refills this
// at each card turn.
ProposedCard gProposedCard = {-1, -1, -1};
// While this is false, AreStepViewsUnread answers no and the views are recomputed at every step.
bool gUnreadViewsLeftToReaders = true;

namespace {

// The player to play holds one legal card and it carries no belote, whose
// announcement the decision would weigh from the views.
bool HoldsSingleLegalCardWithoutBelote()
{
    int legal = 0, suit = kNone, slot = kNone;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 10; ++k)
            if (gTrueDeal[s][k] == gCurrentPlayer && IsCardAllowed(s, k)) {
                // A second legal card settles the answer, so the scan stops there. Having no legal
                // card at all also ends in false.
                if (++legal > 1) return false;
                suit = s;
                slot = k;
            }
    return legal == 1 && GetBeloteStatusOfCard(gCurrentPlayer, suit, slot) == kBeloteNone;
}

// A computer seat's turn whose card nobody chooses from the views: its only
// legal card. South's card at a speed below very fast is checked against the
// views once played, and a review marks the computer's card: both keep them.
bool IsUnreadCardTurn()
{
    if (!IsComputerPlayer(gCurrentPlayer) || gReviewMode) return false;
    if (gCurrentPlayer == kSouth && !IsVeryFastPlay()) return false;
    return HoldsSingleLegalCardWithoutBelote();
}

// The indexes are checked before the deal is read, so the -1 of an empty proposal is simply not a
// card of the player.
bool IsCardOfPlayer(int player, int suit, int slot)
{
    return IsValidSuitAndSlot(suit, slot) && gTrueDeal[suit][slot] == player;
}

// The preset mark decides who plays the card: RunCardTurn arms the timer only for a selection that
// is not preset, so a preset card stays selected until the user confirms or changes it.
void Propose(int suit, int slot, int beloteCall, bool preset)
{
    gProposedCard = {suit, slot, beloteCall};
    gSelectionPreset = preset ? 1 : 0;
}

void ProposeFirstLegalCard(int beloteCall, bool preset)
{
    Propose(GetFirstLegalCardSuit(), GetFirstLegalCardSlot(), beloteCall, preset);
}

// The belote call counts too: the same card with a different announcement is a different decision.
bool ProposalDiffersFromComputer()
{
    return gProposedCard.suit != gChosenCardSuit || gProposedCard.slot != gChosenCardSlot ||
           gProposedCard.beloteCall != gChosenCardBeloteCall;
}

// The first or last card of the hand in display order, when there is one.
void ProposeDisplayedCard(int suit, int slot)
{
    if (IsCardOfPlayer(gCurrentPlayer, suit, slot)) Propose(suit, slot, -1, true);
}
void ProposeFirstDisplayedCard()
{
    ProposeDisplayedCard(GetFirstDisplayedCardSuit(gCurrentPlayer), GetFirstDisplayedCardSlot(gCurrentPlayer));
}
void ProposeLastDisplayedCard()
{
    ProposeDisplayedCard(GetLastDisplayedCardSuit(gCurrentPlayer), GetLastDisplayedCardSlot(gCurrentPlayer));
}

// The sources are tried in order of precedence and the first that yields a card of the hand wins:
// very fast play, the user's stored choice, the recorded play, then the selection settings. If
// none applies, nothing is proposed and the user starts without a selection.
void ProposeFromSettings()
{
    if (IsVeryFastPlay()) {
        // Not preset, so that play can go on without waiting for the user.
        ProposeFirstLegalCard(3, false);
        return;
    }
    if (const UserChoice* choice = FindUserChoice(gPlayPosition)) {
        // The stored announcement is taken over even if its card is no longer in this hand and the
        // search continues below.
        gAnnounceBelote = choice->belote ? 1 : 0;
        if (IsCardOfPlayer(gCurrentPlayer, choice->suit, choice->slot)) {
            Propose(choice->suit, choice->slot, -1, true);
            return;
        }
    }
    // Steps before the replay limit come from play already recorded, so that card is offered again
    // with its flags, but as a preset the user may change.
    if (gPlayPosition < gPlayReplayLimit) {
        const PlayStep& step = gPlayHistory[gPlayPosition];
        if (IsCardOfPlayer(gCurrentPlayer, step.suit, step.slot)) {
            Propose(step.suit, step.slot, static_cast<int>(step.flags), true);
            return;
        }
    }
    if (gAutoSelectSingleChoice && gLegalCardCount == 1) {
        ProposeFirstLegalCard(-1, true);
        return;
    }
    if (IsAccessibilitySelectionOn()) {
        // When leading, the selection starts at the first card shown. When following, it starts at
        // the first legal card if there are fewer than two legal suits, else at the last card
        // shown.
        if (gLedSuit == kNone) {
            ProposeFirstDisplayedCard();
        } else if (gLegalSuitCount < 2) {
            ProposeFirstLegalCard(-1, true);
        } else {
            ProposeLastDisplayedCard();
        }
        return;
    }
    if (gAutoSelectValidChoice) {
        // With no required suit and a choice of suits, no legal card stands out, so the end of the
        // hand is proposed instead.
        if (gRequiredSuit == -1 && gLegalSuitCount >= 2) ProposeLastDisplayedCard();
        else ProposeFirstLegalCard(-1, true);
    }
}

}  // namespace

void StartCardPlay()
{
    // The phase flags and the position are set before the first step, because that step already
    // reads them to decide on the views and on the kind of turn.
    gBiddingOver = 1;
    gCardPlayPhase = 1;
    gPlayPosition = 0;
    CardPlayStep();
}

// The order matters: the contract fixes trump before the trick state is worked out, and that state
// gives the player stored below. Melds come before the deal result.
void UpdateCardPlayState()
{
    DetermineContract();
    UpdateTrickState();
    // At the fifth step of a trick this stores its winner, which OnCollectTrick reads back.
    if (gPlayPosition >= 0 && gPlayPosition < kPlayStepCount) gPlayHistory[gPlayPosition].player = gCurrentPlayer;
    // Which melds count is kept up to date whether or not anything is painted.
    ResolveMelds();
    ComputeDealResult();
}

// No card is chosen at an end-of-trick step, nor from the views when a computer seat has a single
// legal card. A visible vision panel needs fresh views regardless.
bool AreStepViewsUnread()
{
    if (!gUnreadViewsLeftToReaders || IsVisionPanelShown() || !gCardPlayPhase) return false;
    return gPlayPosition % 5 == 4 || IsUnreadCardTurn();
}

// Runs one step of the play and then leaves it to a timer or the user to post the command that
// leads to the next one. Steps go in fives: remainders 0 to 3 are cards and 4 collects the trick,
// so position 7 is the third card of the second trick.
void CardPlayStep()
{
    if (gPlayPosition < 0 || gPlayPosition >= kPlayStepCount) return;
    DisableMainActionCommands();
    // The player of the step just ended (or the last bidder) is still the
    // one lit: the step's own player is found below.
    RedrawSeatLabelAndMarker(gCurrentPlayer, false);
    if (gMeldDisplayActive) {
        EndMeldDisplay();
        RedrawTrickArea();
    }
    UpdateCardPlayState();
    // Views nobody reads at this step are rebuilt only if something reads
    // them before the next step; the card just played is read at once.
    if (AreStepViewsUnread()) RecomputeVisionForLaterReaders();
    else RecomputeVision();
    // Lights the new player only now, since UpdateCardPlayState has just changed gCurrentPlayer.
    RedrawSeatLabelAndMarker(gCurrentPlayer, true);
    if (gInfoPanelMode != 2) RedrawSidePanel();
    UpdateQuickEndOffer();
    if (gPlayPosition % 5 == 4) EnterEndOfTrick();
    else RunCardTurn();
}

void RunCardTurn()
{
    // The delay starts before the computer chooses but is armed only at the end of the turn.
    // OnComputerCardTimerTick ignores it until then, so a tick cannot post the card while the
    // proposal is still being prepared.
    StartDelay(kSlotComputerCard);
    // Must come before PrepareCardProposal, which takes over this card for computer seats and
    // automatic play.
    ChooseComputerCard();
    if (gReviewMode && IsComputerPlayer(gCurrentPlayer)) MarkComputerCardInReview(gChosenCardSuit, gChosenCardSlot);
    if (IsFirstTrickWithMelds()) {
        PrepareMeldButtons();
        RedrawMeldBox();
    }
    PrepareCardProposal();
    // The comparison needs the finished proposal: a recorded card may differ from the one the
    // computer has just chosen.
    if (!IsComputerPlayer(gCurrentPlayer)) ClearExplanations();
    else if (ProposalDiffersFromComputer()) AddCardHighlightNote();
    // Removed only after the proposal, because ProposeFromSettings looks up the stored choice for
    // this position.
    PopUserChoice();
    RedrawBeloteZones();
    if (IsExplanationPanelShown()) RedrawSidePanel();
    UpdateCommandStates();
    ShowCardTurnStatus();
    // The card is played automatically only if it was selected by the program and play is not
    // paused; otherwise the turn waits for the user.
    if (!IsPausedOrStepping() && gSelectedCardCount > 0 && !gSelectionPreset) {
        ArmDelay(kSlotComputerCard);
        return;
    }
    NudgeCursor();
    StartCardAutoScan();
}

void PrepareCardProposal()
{
    // Traces of the previous turn are cleared first, so that a selection or announcement left over
    // from another card cannot carry into this one.
    ClearHandSelection(gCurrentPlayer);
    gProposedCard = {-1, -1, -1};
    gAnnounceBelote = 0;
    gSelectionPreset = 0;
    ForgetWarnedCardOfTurn();
    // A card recorded for this step takes precedence over a new choice. If it is not in the hand,
    // the first legal card replaces it.
    if (IsCardAlreadyRecorded()) {
        const PlayStep& step = gPlayHistory[gPlayPosition];
        if (IsCardOfPlayer(gCurrentPlayer, step.suit, step.slot))
            Propose(step.suit, step.slot, static_cast<int>(step.flags), false);
        else ProposeFirstLegalCard(-1, false);
    } else if (IsAutoPlayTurn() || IsComputerPlayer(gCurrentPlayer)) {
        Propose(gChosenCardSuit, gChosenCardSlot, gChosenCardBeloteCall, false);
    }
    // Catches both an empty proposal and a card the player does not hold. It is reset before the
    // settings are tried, so a failed attempt leaves no card.
    if (!IsCardOfPlayer(gCurrentPlayer, gProposedCard.suit, gProposedCard.slot)) {
        gProposedCard = {-1, -1, -1};
        ProposeFromSettings();
    }
    if (IsCardOfPlayer(gCurrentPlayer, gProposedCard.suit, gProposedCard.slot)) {
        SelectCard(gCurrentPlayer, gProposedCard.suit, gProposedCard.slot);
        RedrawHand(gCurrentPlayer);
    }
    // Comes last because it follows the proposed card and the announcement a stored choice may
    // have set.
    PresetBeloteAnnouncement();
}

void ShowCardTurnStatus()
{
    // The tests run from the most general state to the most particular: very fast play hides the
    // seat's details, then come computer seats, seats the user may not play, automatic selections
    // and finally the user's own choice.
    int text;
    const bool oneCard = gLegalCardCount == 1;
    if (IsVeryFastPlay()) {
        text = 30106;
    } else if (IsComputerPlayer(gCurrentPlayer)) {
        const bool userMay = CanUserPlayForPlayer(gCurrentPlayer);
        if (userMay && oneCard) text = 30175;
        else if (userMay && ProposalDiffersFromComputer()) text = 30178;
        else if (userMay) text = 30179;
        else if (IsPausedOrStepping()) text = 30171;
        else if (!IsHandShown(gCurrentPlayer)) text = 30172;
        else if (oneCard) text = 30170;
        else if (ProposalDiffersFromComputer()) text = 30173;
        else text = 30174;
    } else if (!CanUserPlayForPlayer(gCurrentPlayer)) {
        text = IsAutoPlayTurn() ? 30170 : 30173;
    } else if (gSelectedCardCount > 0 && !gSelectionPreset) {
        // The same condition on the selection as in RunCardTurn, so the message tells apart a card
        // selected by the program and one left to the user.
        text = IsAutoPlayTurn() ? 30175 : 30178;
    } else {
        text = IsFirstTrickWithMelds() ? 30177 : 30176;
    }
    SetStatusMessage(text, -1, false);
}

void OnComputerCardTimerTick()
{
    if (!IsDelayArmed(kSlotComputerCard)) return;
    if (!(IsDelayElapsed(kSlotComputerCard) || IsVeryFastPlay())) return;
    // The delay stays armed while sounds are pending, so a later tick tries again.
    if (!IsSoundQueueReadyFor(gCurrentPlayer)) return;
    // Disarmed before the command is posted, otherwise the next tick could post the same card
    // again.
    DisarmDelay(kSlotComputerCard);
    PostMainCommand(ID_CARD_CHOSEN);
}

void RejectIllegalCard(HDC dc, int textId)
{
    (void)dc;
    SetStatusMessage(textId, -1, true);
    // On the user's own turn the message is enough, as he can pick another card. An automatic turn
    // has nobody to correct it, so the delays are dropped and play is paused.
    if (!IsPausedOrStepping() && !IsUserCardTurn()) {
        DisarmAllPlayDelays();
        gPaused = 1;
        UpdateCommandStates();
        RedrawTrickArea();
    }
}

void RecordCardPlayed()
{
    MarkCardPlayed(gCurrentPlayer, gChosenCard.suit, gChosenCard.slot);
    PlayStep& step = gPlayHistory[gPlayPosition];
    // A card other than the recorded one starts a new line of play: the later steps no longer
    // follow from it, and the stored choices belong to the old line.
    if (step.suit != gChosenCard.suit || step.slot != gChosenCard.slot || step.flags != gChosenCard.flags) {
        // Asked before the counts are reset below, since afterwards nothing would seem to follow
        // this position.
        if (HasPlayStepsAfterPosition()) {
            gCountingDealSaved = 1;
            if (gComparisonDone && !gComparisonRunning) gComparisonDealSaved = 1;
        }
        gPlayStepsRecorded = 0;
        gPlayReplayLimit = 0;
        gUserChoiceCount = 0;
    }
    step.suit = gChosenCard.suit;
    step.slot = gChosenCard.slot;
    step.flags = gChosenCard.flags;
    ++gPlayPosition;
    // Tells new play from replay. With 20 steps recorded, repeating the card at position 7 moves
    // to 8 and keeps the 20; a different card has reset the count to 0, so 8 becomes both the
    // recorded length and the replay limit.
    gForceScoreSheetRecord = gPlayPosition > gPlayStepsRecorded ? 1 : 0;
    if (gForceScoreSheetRecord) {
        gPlayStepsRecorded = gPlayPosition;
        gPlayReplayLimit = gPlayPosition;
        MarkDealRecordExtended();
    }
}

void ApplyChosenCard(HDC dc)
{
    (void)dc;
    gPaused = 0;
    // Remembered before the display is ended, because the meld voices further down are played only
    // if no declaration was shown.
    const bool meldShown = gMeldDisplayActive != 0;
    EndMeldDisplay();
    if (AreSoundsAudible() && !IsVeryFastPlay()) EnqueueSound(1, gCurrentPlayer);
    if (AreVoicesAudible() && (gChosenCard.flags & (kFlagBelote | kFlagRebelote)))
        EnqueueVoice(gChosenCard.flags == kFlagBelote ? 23 : 24, gCurrentPlayer);
    const int player = gCurrentPlayer;
    RecordCardPlayed();
    // Laid out after the card has been recorded, so that the hand closes up without it.
    LayoutHandCards(player);
    RedrawHand(player);
    RedrawTrickArea();
    if (!meldShown) PlayFirstTrickMeldVoices();
    CheckUserMoveWarning();
}

void OnCardChosen()
{
    // The automatic scan stops even if the command is then ignored by the tests below.
    DisarmDelay(kSlotAutoScan);
    // Only a card of the hand of the player to play, at a card step of the play.
    if (!gCardPlayPhase || gPlayPosition < 0 || gPlayPosition >= kPlayStepCount || gPlayPosition % 5 == 4) return;
    // While a declaration is shown its card is already chosen.
    if (gMeldDisplayActive) return;
    // The command arrives through the message queue, so the card is checked again against the
    // player whose turn it is now.
    if (!IsCardOfPlayer(gCurrentPlayer, gChosenCard.suit, gChosenCard.slot)) return;
    int textId = kTextNone;
    SetChosenCardBeloteFlags();
    CheckCardLegality(textId);
    // Cleared before the verdict is acted on, because RejectIllegalCard may pause again.
    gPaused = 0;
    if (textId != kTextNone) {
        RejectIllegalCard(nullptr, textId);
        return;
    }
    // The card is not played yet when a declaration goes on show; OnMeldDisplayDone resumes with
    // the same gChosenCard, which must stay unchanged until then.
    if (DeclareMeldsWithCard()) return;
    ApplyChosenCard(nullptr);
    // ApplyChosenCard has moved the position on, so minus 1 points at the card just played. The
    // pause is set before CardPlayStep, which arms the next delay only when play is not paused.
    gPaused = ShouldPauseAfterMeld(gPlayPosition - 1, 1) || ShouldPauseForMeldReveal() ? 1 : 0;
    CardPlayStep();
}

// Finishes what OnCardChosen began before the declaration was shown. The legality check is not
// repeated, and a late command is ignored once the display is over.
void OnMeldDisplayDone()
{
    if (!gCardPlayPhase || !gMeldDisplayActive) return;
    ApplyChosenCard(nullptr);
    CardPlayStep();
}

void EnterEndOfTrick()
{
    // An existing pause is kept; otherwise the setting decides whether the trick waits for a
    // click. This comes before the command states and the delay, which depend on it.
    if (!gPaused) gPaused = WaitsClickAtEndOfTrick() ? 1 : 0;
    gSelectionPreset = 0;
    RedrawBiddingBoxFrame();
    EraseBeloteZonesNow();
    UpdateCommandStates();
    RedrawActionPanel();
    ClearExplanations();
    RedrawSidePanel();
    ShowEndOfTrickStatus();
    // Without an armed delay the trick stays on the table until the user asks for it to be
    // collected.
    if (!IsPausedOrStepping()) {
        StartDelay(kSlotEndOfTrick);
        ArmDelay(kSlotEndOfTrick);
    }
}

void ShowEndOfTrickStatus()
{
    // The messages follow how the trick will be collected: by itself, or by the user, with a text
    // of its own when recorded steps follow outside a review.
    int text;
    if (IsVeryFastPlay()) text = 30106;
    else if (!WaitsClickAtEndOfTrick() && !IsPausedOrStepping()) text = 30182;
    else if (!gReviewMode && HasPlayStepsAfterPosition()) text = 30181;
    else text = 30180;
    SetStatusMessage(text, -1, false);
}

// Works like the timer for the computer's card, but does not wait for the sound queue.
void OnEndOfTrickTimerTick()
{
    if (!IsDelayArmed(kSlotEndOfTrick)) return;
    if (!(IsDelayElapsed(kSlotEndOfTrick) || IsVeryFastPlay())) return;
    DisarmDelay(kSlotEndOfTrick);
    PostMainCommand(ID_COLLECT_TRICK);
}

void OnCollectTrick()
{
    // Only a trick whose four cards are on the table is collected.
    if (!gCardPlayPhase || gPlayPosition < 0 || gPlayPosition >= kPlayStepCount || gPlayPosition % 5 != 4) return;
    DisarmDelay(kSlotEndOfTrick);
    gPaused = 0;
    // At this step the player field holds the trick's winner, stored by UpdateCardPlayState.
    const int winner = gPlayHistory[gPlayPosition].player;
    // The winner leads next, so an empty hand means that the deal is over; the collecting sound is
    // then skipped.
    const bool winnerHasCards = IsValidPlayer(winner) && gHandSize[winner] > 0;
    if (AreSoundsAudible() && !IsVeryFastPlay() && winnerHasCards) EnqueueSound(2, kNoPlayer);
    ++gPlayPosition;
    // Collecting is a step of its own, so both counts are raised to the new position when they lag
    // behind; during a replay they are already ahead and stay as they are.
    if (gPlayPosition > gPlayStepsRecorded) gPlayStepsRecorded = gPlayPosition;
    if (gPlayPosition > gPlayReplayLimit) gPlayReplayLimit = gPlayPosition;
    if (!winnerHasCards) {
        FinishDealNow(true);
        return;
    }
    RedrawTrickArea();
    CardPlayStep();
}

// ---- Terminate quickly ----

int IsQuickEndPossible()
{
    // An offer already made is not repeated, and very fast play or a review has nothing to
    // shorten.
    if (gQuickEndOffered || IsVeryFastPlay() || gReviewMode) return 0;
    if (!gQuickEndButton && !IsAccessibilitySelectionOn()) return 0;
    if (gAdvantageTestRunning) return 0;
    const int inTrick = gPlayPosition % 5;
    // Only between tricks: before the first card or once the fourth is on the table.
    if (inTrick != 0 && inTrick != 4) return 0;
    const int size = gHandSize[gCurrentPlayer];
    // Where melds are allowed, the offer waits until the hand is down to 6 cards; otherwise it may
    // come with all 8. A single remaining card is not worth an offer.
    const int most = AreMeldsAllowed() ? 6 : 8;
    if (size < 2 || size > most) return 0;
    return HoldsOnlyMasterCards();
}

void UpdateQuickEndOffer()
{
    if (!IsQuickEndPossible()) {
        if (!gReviewMode) gLiveCardPlayStarted = 1;
        return;
    }
    gLiveCardPlayStarted = 1;
    // The hands are turned up along with the offer, so the user can see that the remaining tricks
    // are settled.
    if (!gAllHandsVisible) {
        gAllHandsVisible = 1;
        RedrawAllHands();
    }
    EnableCommand(ID_TERMINATE_QUICKLY, true);
    FocusBigButton(ID_TERMINATE_QUICKLY);
    // Keeps IsQuickEndPossible from making the offer again at the next step.
    gQuickEndOffered = 1;
    RedrawActionPanel();
}

void CmdTerminateQuickly()
{
    // Disabled before the command is posted, so a second click cannot post it twice.
    EnableCommand(ID_TERMINATE_QUICKLY, false);
    PostMainCommand(kCommandVeryFast);
}

void FormatTerminateQuicklyTip(wchar_t* dst, int dstChars)
{
    // dstChars counts the final zero, so a buffer of 8 takes at most 7 characters of text.
    if (!dst || dstChars <= 0) return;
    std::wstring format = TextOf(30064);
    SanitiseFormatFor1Arg(format, L's');
    // An invalid player falls back to the first seat's name, which keeps the text number in range.
    const std::wstring seat = TextOf(31004 + (IsValidPlayer(gQuickEndPlayer) ? gQuickEndPlayer : 0));
    // The one string directive takes the seat name; "%%" stands for "%".
    std::wstring text;
    // The directives are expanded by hand: "%s" becomes the seat and "%%" a single percent sign,
    // both characters being consumed. A lone "%" at the very end is copied as it is.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'%' && i + 1 < format.size()) {
            if (format[i + 1] == L's') text += seat;
            else text += format[i + 1];
            ++i;
            continue;
        }
        text += format[i];
    }
    // Text that is too long is cut so that the terminator still fits at dst[n].
    const std::size_t n = text.size() < static_cast<std::size_t>(dstChars - 1) ? text.size() : dstChars - 1;
    text.copy(dst, n);
    dst[n] = 0;
}
