#include "ai/play/play_signal_deductions.h"

#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/auction_queries.h"
#include "ai/play/deduction_operations.h"
#include "ai/play/play_deductions_late.h"
#include "ai/play/play_meanings.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/trick_prediction.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"

namespace {

constexpr int kStepsPerTrick = 5;
constexpr int kConventionNone = 0, kConventionDirect = 1, kConventionIndirect = 2, kConventionModern = 3,
              kConventionDirectSimple = 4;

const PlayStepMeaning& Meaning() { return RuleStepMeaning(); }
int LastStep() { return gDeductionLastStep; }
bool IsWonOutlook(int outlook) { return outlook == kOutlookProbablyWon || outlook == kOutlookSurelyWon; }
bool IsPlainSuit(int suit) { return !IsSuitTrump(suit); }
int TopSlot() { return gTrump == kAllTrump ? kTrumpJackSlot : kAce; }
int SecondSlot() { return gTrump == kAllTrump ? kTrumpNineSlot : kTen; }

bool MayHoldNow(const PlayStepContext& c, int suit, int k)
{
    const int* row = RowOf(c, suit);
    return IsCardInPlay(row, k) && CanBeAt(row, k, c.player);
}

// In the view of the player to move, the step's player is his partner.
bool IsPartnerOfViewer(const PlayStepContext& c)
{
    return c.view == kViewOwn && c.player == GetPartner(gCurrentPlayer);
}

// The player to move can reach his partner in a suit of his own: the partner
// has no need to signal, and what he gives away says nothing.
bool ViewerReachesPartner(const PlayStepContext& c)
{
    return IsPartnerOfViewer(c) && CountSuitsPartnerCoversShort(c.view, c.level, gCurrentPlayer) != 0;
}

// ---- Signal records ----

int CountRecordedDiscardSignals(int player, int beforeStep)
{
    int count = 0;
    for (int i = 0; i < beforeStep && i < kPlayStepCount; ++i)
        count += gSignalRecords[i].discardSignal && gSignalRecords[i].player == player;
    return count;
}

bool HasEarlierSignal(int player, int suit, int beforeStep, bool follow)
{
    for (int i = 0; i < beforeStep && i < kPlayStepCount; ++i) {
        const SignalRecord& r = gSignalRecords[i];
        if (r.player == player && r.suit == suit && (follow ? r.followSignal : r.discardSignal)) return true;
    }
    return false;
}

bool IsSignalRecordedAt(int step) { return gSignalRecords[step].discardSignal || gSignalRecords[step].followSignal; }

void RecordSignal(int step, int player, int suit, bool follow)
{
    if (step < 0 || step >= kPlayStepCount) return;
    SignalRecord& r = gSignalRecords[step];
    if (follow) r.followSignal = 1;
    else r.discardSignal = 1;
    r.player = static_cast<std::int8_t>(player);
    r.suit = static_cast<std::int8_t>(suit);
}

// ---- The signalled card ----

// The 70% level that confirms a signalled card may be his: the rule's own at
// 70%; at 90% the common view's, which the player to move's view has built
// already (the common view's own 70% level is not built yet at that point, so
// it stands on its 90% level).
const int* ConfirmingRow(const PlayStepContext& c, int suit)
{
    if (c.level == kLevel70) return RowOf(c, suit);
    return GetVisionRow(kViewCommon, c.view == kViewCommon ? c.level : kLevel70, suit);
}

bool MayHoldSignalledCard(const PlayStepContext& c, int suit, int slot)
{
    const int* row = RowOf(c, suit);
    if (c.step < kStepsPerTrick) return CanBeAt(row, slot, c.player) != 0;
    if (!IsCardInPlay(row, slot)) return WasPlayedAfterBy(c.step, suit, slot, c.player) != 0;
    const int mask = Meaning().TopCardMask;
    const bool shown = mask == kNone ? row[slot] == c.player : ((mask >> suit) & 1) != 0;
    return !shown && CanBeAt(ConfirmingRow(c, suit), slot, c.player) && CanBeAt(row, slot, c.player);
}

// In the view of the player to move, a denial that leaves his partner few
// places to signal in ends the reading of his partner's discards.
void ApplyDenialCount(const PlayStepContext& c)
{
    if (!IsPartnerOfViewer(c)) return;
    int open = 0;
    for (int s = 0; s < 4; ++s) {
        if (!IsPlainSuit(s)) continue;
        const int slot = ChooseSignalledSlot(c, s);
        const int* row = RowOf(c, s);
        if (IsCardInPlay(row, slot) && row[slot] != c.player && CanBeAt(row, slot, c.player)) ++open;
    }
    if (open < 2) gRuleSignalCount[c.player] = 2;
}

void DenySignalledCard(const PlayStepContext& c, int suit, int slot)
{
    if (!CanDenySignalledCard(c, suit, slot)) {
        gRuleSignalCount[c.player] = 2;
        return;
    }
    ExcludeCard(c, c.player, suit, slot);
    ApplyDenialCount(c);
}

// ---- Discard signals ----

bool IsDiscardReadable(const PlayStepContext& c, int convention)
{
    if (c.relation != 2 || convention == kConventionNone) return false;
    if (!c.coinchee) return true;
    if (HasOpenedAt140(gBidsRecorded, c.partner)) return false;
    const int relay = gRelayCapotTrumpCount[c.level][c.player];
    return relay < 1 || relay >= c.cardsInHand - KnownTrumps(c);
}

bool HasDiscardedOnWonTrick(const PlayStepContext& c) { return CountDiscardsOnWonTricks(c.step, c.player) > 0; }

// Whether this discard may be the player's signal rather than a later
// discard of a suit he has no more use for.
bool PassesFirstSignalTest(const PlayStepContext& c, int convention)
{
    const bool common = c.view == kViewCommon;
    const bool discarded = HasDiscardedOnWonTrick(c);
    if (discarded && (common || AreOpponents(c.player, gCurrentPlayer))) return false;
    if (c.level == kLevel70) return true;
    if (common) return false;
    const int n = LastStep() + 1;
    if (c.highContract) {
        const bool firstSignal = gRuleSignalCount[c.player] == 0;
        if (firstSignal && CountPossibleCardsAtTime(kViewCommon, kLevel100, c.step, c.player, c.suit, 0, c.slot - 1) == 0)
            return true;
        if (FindCardPlayedByFromStep(c.step + 1, c.suit, 0, kTen, c.player) >= 0) return true;
        if (GetNextDiscardSlotOnWonTrick(c.step, n, c.player, 5) >= 0) return true;
    }
    if (discarded) return false;
    if (c.promisedAcesLeft > 0 && !c.highContract) return true;
    if (convention == kConventionIndirect || (c.slot < kJack && !HasTrumpSuit())) return true;
    const int next = GetNextDiscardSlotOnWonTrick(c.step, n, c.player, 0);
    return next >= kJack && next > c.slot;
}

bool MadeFailedLeadThatSpeaks(const PlayStepContext& c)
{
    if (!HasTrumpSuit()) return false;
    const int lead = FindFailedPlainLead(c.step, c.player);
    if (lead < 0) return false;
    if (c.team != gTakerTeam) return true;
    int oppTrumpLength = 0, drawSignal = 0;
    SplitMeaningPair(gPlayMeanings[lead][kMeaningTrumpState], oppTrumpLength, drawSignal);
    return oppTrumpLength == 0;
}

bool StartsSignal(const PlayStepContext& c, int convention)
{
    if (c.slot >= TopSlot() || gRuleSignalCount[c.player] >= 2 || c.cardsInHand <= 3) return false;
    if (!PassesFirstSignalTest(c, convention) || !IsSignalDiscard(c, false)) return false;
    return !MadeFailedLeadThatSpeaks(c) && !ViewerReachesPartner(c);
}

// Under the direct conventions: the discard is the signal the count expects,
// of a suit not signalled before, and no lower card says he threw a spare one.
bool DirectSignalHolds(const PlayStepContext& c, int slot, bool slotTest)
{
    if (gSignalRecords[c.step].discardSignal) return true;
    if (CountRecordedDiscardSignals(c.player, c.step) + 1 < gRuleSignalCount[c.player]) return false;
    if (HasEarlierSignal(c.player, c.suit, c.step, false) || !MayHoldSignalledCard(c, c.suit, slot)) return false;
    if (!slotTest) return true;
    if (c.slot >= kJack)
        return CountPossibleCardsAtTime(kViewCommon, c.level, c.step, c.player, c.suit, 0, c.slot - 1) == 0;
    return !HasKnownLowerCard(c);
}

void ReadDirectSignal(const PlayStepContext& c, int slot)
{
    if (DirectSignalHolds(c, slot, true)) {
        RecordSignal(c.step, c.player, c.suit, false);
        AssignCard(c, c.player, c.suit, slot);
    } else if (c.slot >= kJack || MayHoldSignalledCard(c, c.suit, slot)) {
        DenySignalledCard(c, c.suit, slot);
    }
}

void ReadDirectSimpleSignal(const PlayStepContext& c, int slot)
{
    if (DirectSignalHolds(c, slot, false)) {
        RecordSignal(c.step, c.player, c.suit, false);
        AssignCard(c, c.player, c.suit, slot);
    } else if ((c.slot < kJack || c.highContract) && MayHoldSignalledCard(c, c.suit, slot)) {
        DenySignalledCard(c, c.suit, slot);
    }
}

// A card of the viewer's own that the common view does not know yet.
bool IsViewerCardUnseen(const PlayStepContext& c, int suit, int slot)
{
    return c.view == kViewOwn && GetVisionRow(kViewOwn, c.level, suit)[slot] == gCurrentPlayer &&
           GetVisionRow(kViewCommon, c.level, suit)[slot] != gCurrentPlayer;
}

// The modern convention speaks of the suit of the same colour unless that
// suit cannot be meant.
int ChooseTargetSuit(const PlayStepContext& c, int topSlot)
{
    const int other = c.suit ^ 3;
    if (c.ledSuit == other || !IsPlainSuit(other)) return c.suit;
    if (CountPossibleCardsAtTime(kViewCommon, c.level, c.step, c.partner, other, 0, topSlot - 1) == 0) return c.suit;
    if (gSignalRecords[c.step].discardSignal || WasPlayedAfter(c.step, other, topSlot)) return other;
    if (MayHoldSignalledCard(c, other, topSlot) || IsViewerCardUnseen(c, other, topSlot)) return other;
    return c.suit;
}

// A card of the discard's suit he played later, below this one, carries the
// same message.
void RecordLaterLowerDiscard(const PlayStepContext& c, int target)
{
    const int later = FindCardPlayedByFromStep(c.step + 1, c.suit, 0, c.slot - 1, c.player);
    if (later < 0 || later > LastStep()) return;
    const int laterSlot = gPlayHistory[later].slot;
    const int lowest = GetSureLowCardBound(RowOf(c, c.suit), c.player, MinCountOf(c, c.player, c.suit), 0);
    if (lowest != kCellNoCard && lowest >= 0 && lowest < laterSlot) return;
    RecordSignal(later, c.player, target, false);
}

void ReadModernSignal(const PlayStepContext& c)
{
    const int p = c.player;
    if (CountRecordedDiscardSignals(p, c.step) + 1 != gRuleSignalCount[p]) return;
    const int top = TopSlot();
    const int target = ChooseTargetSuit(c, top);
    const int slot = target == c.suit || c.slot < kJack ? ChooseSignalledSlot(c, target) : top;
    const bool lowCardOk = (c.slot >= kJack && !c.highContract) || !HasKnownLowerCard(c);
    if (!gSignalRecords[c.step].discardSignal && !HasEarlierSignal(p, target, c.step, false) &&
        MayHoldSignalledCard(c, target, slot) && lowCardOk) {
        RecordSignal(c.step, p, target, false);
        AssignCard(c, p, target, slot);
        return;
    }
    if (!((c.slot < kJack || c.highContract) && HasKnownLowerCard(c))) return;
    if (target == c.suit && MayHoldSignalledCard(c, c.suit, slot)) {
        RecordSignal(c.step, p, c.suit, false);
        DenySignalledCard(c, c.suit, slot);
        return;
    }
    const bool deniable = CanDenySignalledCard(c, target, slot);
    if (!deniable && !MayHoldSignalledCard(c, target, slot)) return;
    if (!deniable) {
        gRuleSignalCount[p] = 2;
        return;
    }
    RecordSignal(c.step, p, target, false);
    RecordLaterLowerDiscard(c, target);
    ExcludeCard(c, p, target, slot);
    ApplyDenialCount(c);
}

// In the view of the player to move, a partner who throws a small card of a
// suit does not hold its highest card.
void ReadDiscardToViewer(const PlayStepContext& c, int convention)
{
    if (!IsPartnerOfViewer(c) || c.slot >= kAce || c.highContract || IsSignalRecordedAt(c.step)) return;
    if (gRuleSignalCount[c.player] >= 2 || c.cardsInHand < 4 || !IsSignalDiscard(c, false)) return;
    if (ViewerReachesPartner(c) || !PassesFirstSignalTest(c, convention)) return;
    const int* row = RowOf(c, c.suit);
    for (int k = 9; k >= 0; --k) {
        if (WasPlayedAfter(c.step, c.suit, k)) return;
        if (!IsCardInPlay(row, k)) continue;
        if (CanBeAt(row, k, c.player) && row[k] != c.player) ExcludeCard(c, c.player, c.suit, k);
        return;
    }
}

void ReadDiscardSignal(const PlayStepContext& c)
{
    const int convention = GetEffectiveDiscardConvention(c);
    if (!IsDiscardReadable(c, convention)) return;
    const int slot = ChooseSignalledSlot(c, c.suit);
    if (StartsSignal(c, convention)) {
        ++gRuleSignalCount[c.player];
        switch (convention) {
        case kConventionDirect: ReadDirectSignal(c, slot); break;
        case kConventionIndirect: DenySignalledCard(c, c.suit, slot); break;
        case kConventionModern: ReadModernSignal(c); break;
        case kConventionDirectSimple: ReadDirectSimpleSignal(c, slot); break;
        default: break;
        }
    }
    ReadDiscardToViewer(c, convention);
}

// ---- Follow signals ----

// A plain follow under the partner's master card on a trick his side
// expects to win, read from the history and the record alone.
bool MayBeFollowSignal(const PlayStepContext& c)
{
    const PlayStepMeaning& m = Meaning();
    if (c.relation != 1 || !IsPlainSuit(c.suit)) return false;
    if (c.masterPlayer != c.partner || c.masterSuit != c.suit || c.slot > c.masterSlot) return false;
    if (m.RuffRisk >= 15 || !IsWonOutlook(m.PlayOutlook)) return false;
    return !(c.cardsInHand <= 3 && m.TrumpControlThen != 2);
}

// The reading of a card that may be a follow signal, apart: most cards are
// none, and the test that says so is cheaper to enter without it.
[[gnu::noinline]] int ReadFollowSignalCard(const PlayStepContext& c)
{
    if (ViewerReachesPartner(c)) return -1;
    if (c.level != kLevel70 && !IsCardInRangeWithPlayerAtTime(c.view, c.level, c.step, c.player, c.suit, c.slot + 1, kQueen))
        return -1;
    const int high = GetHighestOutCardAbove(c, c.suit, c.slot);
    if (high < 0) return -1;
    if (!MayHoldNow(c, c.suit, high) && !WasPlayedAfterBy(c.step, c.suit, high, c.player)) return -1;
    return CountOutInRangeAtTime(c.step, c.suit, c.slot + 1, high - 1) >= 1 ? high : -1;
}

// A follow under the partner's master card with a higher card above it that
// he may hold: the highest such card, -1 when the card is no such follow.
int GetFollowSignalCard(const PlayStepContext& c) { return MayBeFollowSignal(c) ? ReadFollowSignalCard(c) : -1; }

// The follow leaves room for a choice: he had more than one card to follow
// with, or showed another later.
bool PassesSpreadTest(const PlayStepContext& c, int high)
{
    const int between = CountOutInRangeAtTime(c.step, c.suit, c.slot + 1, high - 1);
    int choices = CountPossibleCardsAtTime(c.view, c.level, c.step, c.player, c.suit, 0, c.slot - 1);
    if (between > 1) choices += CountPossibleCardsAtTime(c.view, c.level, c.step, c.player, c.suit, c.slot + 1, high - 1);
    if (WasPlayedAfter(c.step, c.suit, high)) ++choices;
    if (choices > 1) return true;
    if (FindCardPlayedByFromStep(c.step + 1, c.suit, 0, c.slot - 1, c.player) >= 0) return true;
    return between > 1 && FindCardPlayedByFromStep(c.step + 1, c.suit, c.slot + 1, high - 1, c.player) >= 0;
}

bool FollowSignalHolds(const PlayStepContext& c, int high)
{
    if (gSignalRecords[c.step].followSignal) return true;
    if (HasEarlierSignal(c.player, c.suit, c.step, true) || c.slot >= kTen) return false;
    if (!PassesSpreadTest(c, high)) return false;
    if (c.slot >= kJack)
        return CountPossibleCardsAtTime(c.view, c.level, c.step, c.player, c.suit, 0, c.slot - 1) == 0;
    return !HasKnownLowerCard(c);
}

void ReadFollowSignal(const PlayStepContext& c)
{
    const int high = GetFollowSignalCard(c);
    if (high < 0) return;
    if (FollowSignalHolds(c, high)) {
        RecordSignal(c.step, c.player, c.suit, true);
        AssignCard(c, c.player, c.suit, high);
    } else if (c.slot < kJack && !HasEarlierSignal(c.player, c.suit, c.step, true) && PassesSpreadTest(c, high)) {
        ExcludeCard(c, c.player, c.suit, high);
    }
}

// ---- Belote signal ----

// The order of the belote cards tells the taking side's trump length: the
// King first, nothing beside the Queen; the Queen first, one more.
bool MayBeBeloteSignal(const PlayStepContext& c)
{
    if (!gRuleSignalByBelote.current) return false;
    if ((gPlayHistory[c.step].flags & kFlagBelote) == 0 || c.team != gTakerTeam) return false;
    return IsWonOutlook(Meaning().PlayOutlook);
}

void ReadBeloteSignal(const PlayStepContext& c)
{
    if (!MayBeBeloteSignal(c)) return;
    if (c.player == gTaker &&
        !(IsTrickWonByTeamOf(c.step, LastStep(), c.player) && !IsTrickWonBy(c.step, LastStep(), c.player)))
        return;
    const int later = CountRangePlayedBy(c.step + 1, LastStep(), c.player, c.suit, 0, 9);
    if (c.slot == kKing) {
        const bool queenPlayed = CountRangePlayedBy(0, LastStep(), c.player, c.suit, kQueen, kQueen) > 0;
        LowerMaxCount(c, c.player, c.suit, queenPlayed ? 0 : 1);
    } else if (c.slot == kQueen) {
        RaiseMinCount(c, c.player, c.suit, 2 - later);
    }
}

}  // namespace

int GetEffectiveDiscardConvention(const PlayStepContext& c)
{
    if (IsValidPlayer(c.player) && gRelayCapotTrumpCount[c.level][c.player] > 0) return kConventionDirectSimple;
    return c.discardConvention;
}

bool IsSignalDiscard(const PlayStepContext& c, bool strict)
{
    const PlayStepMeaning& m = Meaning();
    if (c.relation != 2 || !IsPlainSuit(c.suit) || !IsWonOutlook(m.PlayOutlook)) return false;
    if (m.TrumpControlThen == 0 || m.HasEntryFromPartner != 0) return false;
    return !strict || m.TopCardSettled == 0;
}

int ChooseSignalledSlot(const PlayStepContext& c, int suit)
{
    const int top = TopSlot();
    if (c.highContract) return top;
    const bool partnerHasTop = RowOf(c, suit)[top] == c.partner || WasPlayedAfterBy(c.step, suit, top, c.partner);
    return partnerHasTop ? SecondSlot() : top;
}

bool CanDenySignalledCard(const PlayStepContext& c, int suit, int slot)
{
    const int* row = RowOf(c, suit);
    if (!IsCardInPlay(row, slot))
        return WasPlayedAfter(c.step, suit, slot) && !WasPlayedAfterBy(c.step, suit, slot, c.player);
    const int* knownRow = c.level == kLevel90 ? GetVisionRow(kViewCommon, kLevel90, suit) : row;
    return knownRow[slot] != c.player && CanBeAt(row, slot, c.player);
}

bool ReadsDirectDiscardSignal(const PlayStepContext& c)
{
    const int convention = GetEffectiveDiscardConvention(c);
    if (convention != kConventionDirect && convention != kConventionDirectSimple) return false;
    if (gRuleSignalCount[c.player] > 1 || !IsSignalDiscard(c, true)) return false;
    ++gRuleSignalCount[c.player];
    return DirectSignalHolds(c, ChooseSignalledSlot(c, c.suit), convention == kConventionDirect);
}

bool ReadsFollowSignal(const PlayStepContext& c)
{
    const int high = GetFollowSignalCard(c);
    return high >= 0 && FollowSignalHolds(c, high);
}

int GetHighestOutCardAbove(const PlayStepContext& c, int suit, int slot)
{
    return HighestOutSlotInRangeAtTime(c.step, suit, slot + 1, 9);
}

int GetNextOutCardBelow(const PlayStepContext& c, int suit, int slot, int floor)
{
    return HighestOutSlotInRangeAtTime(c.step, suit, floor, slot - 1);
}

// Only a discard is read as a discard signal, whatever the convention.
bool MayApplyDeductionRule25(const PlayStepContext& c)
{
    return c.relation == 2 || MayBeFollowSignal(c) || MayBeBeloteSignal(c);
}

void ApplyDeductionRule25(PlayStepContext& c)
{
    ReadDiscardSignal(c);
    ReadFollowSignal(c);
    ReadBeloteSignal(c);
}
