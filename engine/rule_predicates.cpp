// Rule, turn and timing predicates.
#include "engine/rule_predicates.h"

#include "ai/bidding/bid_choice.h"
#include "ai/play/card_choice.h"
#include "dialogs/advantage_dealing.h"
#include "engine/deal_model.h"
#include "engine/melds.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"

namespace {
int Type() { return gRuleBeloteType.current; }
}  // namespace


// Coinchée has no turned card, the classic type depends on its option, and other types have one.
int HasTurnedCard()
{
    if (Type() == kCoinchee) return 0;
    if (Type() == kClassique) return gRuleNoTurnedCard.current ? 0 : 1;
    return 1;
}

int AreMeldsAllowed() { return gRuleMeldsAllowed.current && (Type() == kClassique || Type() == kModerne) ? 1 : 0; }

int IsLitigeOptionOfType(int type)
{
    if (type == kClassique) return gRuleDisputeClassic.current ? 1 : 0;
    if (type == kModerne) return gRuleDisputeModern.current ? 1 : 0;
    return 0;
}

int IsLitigeAllowed() { return IsLitigeOptionOfType(Type()); }
int IsModernDoubleOn() { return Type() == kModerne && gRuleModernDouble.current ? 1 : 0; }

int IsBlockingDoubleOn()
{
    if (Type() == kModerne) return gRuleModernBlockingDouble.current ? 1 : 0;
    if (Type() == kCoinchee) return gRuleCoincheBlockingDouble.current ? 1 : 0;
    return 0;
}

int IsGameInPoints() { return gRuleGameType.current == 0 ? 1 : 0; }
int IsForcedTakeLastOn() { return gRuleForcedTakeLast.current ? 1 : 0; }
int IsSingleBiddingRound() { return Type() == kClassique && gRuleSingleBiddingRound.current ? 1 : 0; }
int IsForcedTakeJack() { return Type() == kClassique && gRuleForcedTakeJack.current ? 1 : 0; }
int IsContractPointsScoring() { return Type() == kCoinchee && gRuleScoreBidPointsOnly.current ? 1 : 0; }
int IsMeldSettlingOff() { return gRuleSettleMeldsAtOnce.current ? 0 : 1; }
int IsLeadTrumpForTakerOn() { return gRulePlayTrumpForTaker.current ? 1 : 0; }
int IsTrumpOverMasterPartnerOn() { return gRuleMustTrumpPartner.current ? 1 : 0; }
int GetBiddingRiskType() { return gRuleRiskStyle.current; }
int IsOpeningEightyWithSmallSuit() { return gRuleOpening80Type.current == 1 ? 1 : 0; }
int AreBidsShownOnTable() { return IsCoinchee() || gShowBidsOnTable ? 1 : 0; }

// The advantage test overrides pause and speed: this gives 0 and IsVeryFastPlay gives 1, so a test
// run never waits for the user.
int IsPausedOrStepping()
{
    if (gAdvantageTestRunning) return 0;
    return gPaused || gPlaySpeed == 0 ? 1 : 0;
}

int IsVeryFastPlay() { return gAdvantageTestRunning || gPlaySpeed == 2 ? 1 : 0; }

// In a review, very fast play is available over recorded moves, or anywhere once the computer
// plays South. In a live deal it needs card play to have started.
int IsVeryFastUnavailable()
{
    if (gReviewMode) {
        if (gSouthByComputer) return 0;
        if (gCardPlayPhase) return IsCardAlreadyRecorded() ? 0 : 1;
        return IsBidAlreadyRecorded() ? 0 : 1;
    }
    return gLiveCardPlayStarted ? 0 : 1;
}

int IsBiddingEndReached()
{
    if (!gBiddingPhase || gBidPosition < 0 || gBidPosition >= kBidRecordCount) return 0;
    return gBidRecords[gBidPosition].code == kBidEndMarker ? 1 : 0;
}

// Looks at the end of the record, where IsBiddingEndReached looks at the current position.
int IsBiddingEndRecorded()
{
    if (gBidsRecorded < 0 || gBidsRecorded >= kBidRecordCount) return 0;
    return gBidRecords[gBidsRecorded].code == kBidEndMarker ? 1 : 0;
}

int IsTrickEndStep() { return gCardPlayPhase && gPlayPosition % 5 == 4 ? 1 : 0; }
int IsFirstTrickWithMelds() { return gPlayPosition < 4 && AreMeldsAllowed() ? 1 : 0; }
int HasBidsAfterPosition() { return gBidPosition < gBidsRecorded ? 1 : 0; }
int HasPlayStepsAfterPosition() { return gPlayPosition < gPlayStepsRecorded ? 1 : 0; }
int IsCardAlreadyRecorded() { return HasPlayStepsAfterPosition(); }
// No bid follows the end marker, so the first test fails there; a finished auction standing on its
// marker still counts as recorded.
int IsBidAlreadyRecorded() { return HasBidsAfterPosition() || (gBiddingOver && IsBiddingEndReached()) ? 1 : 0; }

namespace {
int IsEndMarkerAtPosition()
{
    return gBidPosition >= 0 && gBidPosition < kBidRecordCount && gBidRecords[gBidPosition].code == kBidEndMarker;
}
}  // namespace

int IsAutoBidTurn()
{
    return !IsComputerPlayer(gCurrentPlayer) && gAutoPlaySingleChoice && !IsEndMarkerAtPosition() &&
                   gPossibleBidCount == 1
               ? 1
               : 0;
}

// Step 35 opens the eighth trick (35 / 5 = 7), when one card is left per hand, so it plays itself
// even with the option off. A lone legal card still waits for the user if it is the belote card or
// if melds may be declared, because an announcement remains to be decided.
int IsAutoPlayTurn()
{
    return (gAutoPlaySingleChoice || gPlayPosition >= 35) && !IsTrickEndStep() && gLegalCardCount < 2 &&
                   !gOnlyLegalCardIsBelote && !IsFirstTrickWithMelds()
               ? 1
               : 0;
}

int IsUserBidTurn()
{
    return !IsEndMarkerAtPosition() && !IsComputerPlayer(gCurrentPlayer) && !IsBidAlreadyRecorded() &&
                   !IsAutoBidTurn()
               ? 1
               : 0;
}

int IsUserCardTurn()
{
    return !gMeldDisplayActive && !IsTrickEndStep() && !IsComputerPlayer(gCurrentPlayer) &&
                   !IsCardAlreadyRecorded() && !IsAutoPlayTurn()
               ? 1
               : 0;
}

int CanUserBidForPlayer(int player)
{
    if (IsEndMarkerAtPosition() || gComparisonRunning) return 0;
    // Comes before the refusals below: while paused, a shown hand can bid even if it is a computer
    // player's or the bid is already recorded.
    if (IsPausedOrStepping() && IsHandShown(player)) return 1;
    if (IsComputerPlayer(player) || IsBidAlreadyRecorded() || IsAutoBidTurn()) return 0;
    return 1;
}

int CanUserPlayForPlayer(int player)
{
    if (IsTrickEndStep() || gMeldDisplayActive || gComparisonRunning) return 0;
    if (IsPausedOrStepping() && IsHandShown(player)) return 1;
    if (IsComputerPlayer(player) || IsCardAlreadyRecorded() || IsAutoPlayTurn()) return 0;
    // Very fast play is tested last, so a paused game still lets a shown hand be played at that
    // speed.
    return IsVeryFastPlay() ? 0 : 1;
}

// Asks about South rather than the current player, since it is the user at South who clicks the
// auction away.
int WaitsClickAtEndOfBidding()
{
    return gClickToEndBidding && !IsPausedOrStepping() && !IsComputerPlayer(kSouth) && !IsBidAlreadyRecorded() ? 1
                                                                                                            : 0;
}

// Unlike the wait after the bidding, this one is dropped in very fast play.
int WaitsClickAtEndOfTrick()
{
    return gClickToGatherTrick && !IsPausedOrStepping() && !IsComputerPlayer(kSouth) && !IsCardAlreadyRecorded() &&
                   !IsVeryFastPlay()
               ? 1
               : 0;
}

// Normal speed is audible even in a review; the other speeds are audible only outside one.
int AreSoundsAudible()
{
    return gSoundsOn && !gAdvantageTestRunning && (gPlaySpeed == 1 || !gReviewMode) ? 1 : 0;
}

// Stricter than the sounds: very fast play has no voices at all, and step by step has them only
// outside a review.
int AreVoicesAudible()
{
    return gVoicesOn && !gAdvantageTestRunning && (gPlaySpeed == 1 || (!gReviewMode && gPlaySpeed == 0)) ? 1 : 0;
}
