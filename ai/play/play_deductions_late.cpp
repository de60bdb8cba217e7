#include "ai/play/play_deductions_late.h"

#include <initializer_list>

#include "ai/play/deduction_operations.h"
#include "ai/play/play_deductions_early.h"
#include "ai/play/play_meanings.h"
#include "ai/play/play_signal_deductions.h"
#include "ai/vision/card_standing.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/trick_prediction.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"

namespace {

constexpr int kStepsPerTrick = 5;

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
bool IsHisThen(const PlayStepContext& c, int suit, int k)
{
    return RowOf(c, suit)[k] == c.player || WasPlayedAfterBy(c.step, suit, k, c.player);
}
bool PlayedLaterBy(const PlayStepContext& c, int suit, int lo, int hi)
{
    return CountRangePlayedBy(c.step + 1, LastStep(), c.player, suit, lo, hi) > 0;
}
bool PlayedLaterByOpponent(const PlayStepContext& c, int suit, int lo, int hi)
{
    return WasRangePlayedByOpponentOf(c.step + 1, LastStep(), c.player, suit, lo, hi) != 0;
}
bool IsTrickWonByOpponents(const PlayStepContext& c)
{
    return IsTrickWonByOpponentOf(c.step, LastStep(), c.player) != 0;
}
bool IsTrickClosed(const PlayStepContext& c) { return IsTrickClosedBefore(c.step, LastStep()) != 0; }
// The card takes the lead of the trick: it leads, ruffs, or beats the master.
bool TakesTrickLead(const PlayStepContext& c)
{
    if (c.relation == 0 || c.relation == 3) return true;
    return c.suit == c.masterSuit && c.slot > c.masterSlot;
}
bool BeatsMaster(const PlayStepContext& c) { return c.suit == c.masterSuit && c.slot > c.masterSlot; }
bool IsCardInPlayNotHis(const PlayStepContext& c, int suit, int lo, int hi)
{
    const int* row = RowOf(c, suit);
    for (int k = lo; k <= hi && k <= 9; ++k)
        if (k >= 0 && IsCardInPlay(row, k) && !CanBeAt(row, k, c.player)) return true;
    return false;
}
// His highest card of the suit that his known cards and his minimum count
// make sure of, -1 none.
int GetSureHighSlot(const PlayStepContext& c, int suit)
{
    const int* row = RowOf(c, suit);
    const int min = MinCountOf(c, c.player, suit);
    if (min > 0) return GetSureHighCardBound(row, c.player, min);
    for (int k = 9; k >= 0; --k)
        if (row[k] == c.player) return k;
    return -1;
}

// ---- Rule 15 ----

// The signal promises one of the two highest cards above the discard: the
// lower of them when he may hold it, else the higher.
void AssignSignalledHighCard(const PlayStepContext& c)
{
    const int top = GetHighestOutCardAbove(c, c.suit, c.slot);
    if (top < 0) return;
    const int second = GetNextOutCardBelow(c, c.suit, top, c.slot + 1);
    const int lower = second >= 0 ? second : top;
    if (IsHisThen(c, c.suit, top) || IsHisThen(c, c.suit, lower)) return;
    const int target = MayHoldNow(c, c.suit, lower) ? lower : MayHoldNow(c, c.suit, top) ? top : -1;
    if (target < 0) return;
    if (!WereAllRangeCardsWithPlayerAtTime(c.view, c.level, c.step, c.player, c.suit, c.slot, target))
        AssignCard(c, c.player, c.suit, target);
}

}  // namespace

bool IsTakingSideOwnView(int view)
{
    return view == kViewOwn && IsValidPlayer(gCurrentPlayer) && (gCurrentPlayer & 1) == gTakerTeam;
}

bool MayApplyDeductionRule15(const PlayStepContext& c)
{
    const int signal = Meaning().AntiSqueezeSignal;
    if (signal == 0 || signal == kNone) return false;
    return !IsTakingSideOwnView(c.view);
}

// Anti-squeeze signal: the discard shows the card next below it, or one of
// the two highest cards above it.
void ApplyDeductionRule15(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule15, c)) return;
    const int signal = Meaning().AntiSqueezeSignal;
    const bool lowerKnown = HasKnownLowerCard(c);
    if (!(c.level == kLevel70 || signal == 2 || signal == 3 || (signal == 1 && lowerKnown))) return;
    if (signal >= 3) {
        AssignSignalledHighCard(c);
        return;
    }
    const int above = OutAbove(c);
    if (above < 2) {
        AssignNextLowerCard(c);
        if (above == 1) ExcludeNextHigherCard(c, false);
    } else if (above == 2) {
        const bool lowerOpen = IsNextLowerCardPlayersAtTime(c.view, c.level, c.step, c.player, c.suit, c.slot) != 0;
        if (PossibleLowCount(c, c.player) >= 2 && lowerOpen) {
            AssignNextLowerCard(c);
            ExcludeNextHigherCard(c, false);
        } else if (lowerKnown) {
            AssignSignalledHighCard(c);
        }
    }
}

bool MayApplyDeductionRule16(const PlayStepContext& c)
{
    const PlayStepMeaning& m = Meaning();
    if (!IsWonOutlook(m.PlayOutlook) || c.relation != 1 || !IsSuitTrump(c.suit)) return false;
    if (c.masterSuit != c.suit || c.slot >= c.masterSlot || !IsMasterClass(m.MasterClass)) return false;
    const bool beloteCard = (gPlayHistory[c.step].flags & (kFlagBelote | kFlagRebelote)) != 0;
    return !(gRuleSignalByBelote.current && c.player == gTakerPartner && beloteCard);
}

// A trump followed under the partner's master trump is his lowest.
void ApplyDeductionRule16(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule16, c) || HasKnownLowerCard(c)) return;
    ExcludeCardRange(c, c.player, c.suit, 0, c.slot - 1);
}

// The partner's master card went unruffed: all of it read from the history
// and the records.
bool MayApplyDeductionRule17(const PlayStepContext& c)
{
    const PlayStepMeaning& m = Meaning();
    if (!HasTrumpSuit() || c.level != kLevel70) return false;
    if (c.relation != 2 || c.trickPosition != 3 || c.player == gTaker) return false;
    if (c.masterPlayer != c.partner || c.masterSuit != c.ledSuit || !IsPlainSuit(c.masterSuit)) return false;
    if (IsWonOutlook(m.PlayOutlook) || m.OffSuitWin != 0) return false;
    if (IsTrickClosed(c)) return IsTrickWonByTeamOf(c.step, LastStep(), c.player) == 0;
    const bool leadMaster = IsMasterClass(gPlayMeanings[c.step - 2][kMeaningMasterClass]) != 0;
    return m.PlayOutlook != kOutlookOpen || !leadMaster;
}

// A defender who does not ruff his partner's losing master card third in
// hand has no trump left.
void ApplyDeductionRule17(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule17, c)) return;
    if (CountKnownCardsAtTime(c.view, c.level, c.step, c.player, gTrump, 0, 9) != 0) return;
    if (MinCountOf(c, c.player, gTrump) != 0) return;
    ExcludeCardRange(c, c.player, gTrump, 0, 9);
}

namespace {

bool WasCardMaster(const PlayStepContext& c)
{
    if (IsMasterClass(Meaning().MasterClass)) return true;
    return WereAllRangeCardsWithPlayerAtTime(kViewCommon, c.level, c.step, c.player, c.suit, c.slot + 1, 9) != 0;
}

// Each opponent could hold at least as many trumps above the ruff as below.
bool OpponentsCouldOverruff(const PlayStepContext& c)
{
    for (int opp : {c.nextPlayer, c.nextPartner}) {
        const int below = CountPossibleCardsAtTime(c.view, c.level, c.step, opp, c.suit, 0, c.slot - 1);
        const int above = CountPossibleCardsAtTime(c.view, c.level, c.step, opp, c.suit, c.slot + 1, 9);
        if (below > above) return false;
    }
    return true;
}

// Reasons for which a player may have won with a higher card than needed.
bool HadReasonToPlayHigh(const PlayStepContext& c, int cheapest)
{
    const PlayStepMeaning& m = Meaning();
    const int* row = RowOf(c, c.suit);
    if (IsPlainSuit(c.suit)) {
        const int below = GetNextOutCardBelow(c, c.suit, c.slot, 0);
        if (m.TrumpControlThen == 0) {
            const int walk = GetNextOutCardBelow(c, c.suit, c.slot, cheapest);
            if ((IsTrickClosed(c) && IsTrickWonByOpponents(c)) || (walk >= 0 && IsHisThen(c, c.suit, walk)))
                return true;
        }
        if (below >= 0) {
            if (!BeatsMaster(c) && (CanBeAt(row, below, c.player) || WasPlayedAfterBy(c.step, c.suit, below, c.player)))
                return true;
            if (row[below] == c.player || GetVisionRow(kViewCommon, c.level, c.suit)[below] == c.partner ||
                WasPlayedAfterByTeam(c.step, c.suit, below, c.player))
                return true;
        }
        return false;
    }
    return c.relation == 3 && IsPlainSuit(c.ledSuit) && c.trickPosition != 4 && OpponentsCouldOverruff(c);
}

// The opponents will take a trick in the suit at or above the slot anyway,
// so winning with the cheaper card there would have cost nothing.
bool OpponentsReachAbove(const PlayStepContext& c, int slot)
{
    const int* row = RowOf(c, c.suit);
    const int longest = GetProbableTeamLongest(c.view, c.level, c.nextPlayer, c.suit, 1);
    if (longest > 0 && GetTeamSureHighCardBound(row, c.nextPlayer, longest) >= slot) return true;
    for (int k = slot + 1; k < c.slot; ++k)
        if (IsCardInPlay(row, k) && !CanBeAt(row, k, c.player) && row[k] != c.partner) return true;
    return PlayedLaterByOpponent(c, c.suit, slot + 1, 9);
}

}  // namespace

bool MayApplyDeductionRule18(const PlayStepContext& c)
{
    const int cheapest = Meaning().CheaperWinnerSlot;
    return IsCardStrategyAtLeast(2) && cheapest != kNone && cheapest >= 0 && cheapest < c.slot;
}

// A player who wins with a card when a cheaper one would have won as well
// has no such cheaper card.
void ApplyDeductionRule18(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule18, c) || !WasCardMaster(c)) return;
    const int cheapest = Meaning().CheaperWinnerSlot;
    const int bottom = GetRunBottomAtTime(c.view, c.level, c.step, c.player, c.suit, c.slot);
    if (cheapest < bottom &&
        IsCardInRangeWithPlayerAtTime(c.view, c.level, c.step, c.player, c.suit, cheapest, bottom - 1))
        return;
    if (HadReasonToPlayHigh(c, cheapest)) return;
    for (int s = cheapest; s <= c.slot - 2; ++s) {
        if (!OpponentsReachAbove(c, s)) break;
        ExcludeCard(c, c.player, c.suit, s);
    }
}

namespace {

bool IsSmallCardReading(const PlayStepContext& c)
{
    if (c.slot < kTen) return true;
    if (IsPlainSuit(c.suit)) return c.relation != 0;
    if (c.relation == 3 || c.relation == 0) return true;
    return c.slot == kTen && c.relation == 1 &&
           CountTeamPossibleCardsAtTime(c.view, c.level, c.step, c.player, c.suit, kTrumpNineSlot, kTrumpNineSlot) == 0;
}

bool CanTeamHoldHigher(const PlayStepContext& c)
{
    return CountTeamPossibleInRange(c.view, c.level, c.player, c.suit, c.slot + 1, 9) > 0;
}

bool ShowsTrumpCount(const PlayStepContext& c)
{
    const PlayStepMeaning& m = Meaning();
    if (c.relation != 1 || !IsSuitTrump(c.suit) || c.team != gTakerTeam || !gRuleGiveTrumpCount.current) return false;
    if (gRuleStepFollowCount != 1 || BeatsMaster(c) || c.slot >= kTen) return false;
    const bool unbeatable = !PlayedLaterByOpponent(c, c.suit, c.slot + 1, 9) && !CanTeamHoldHigher(c);
    return !(IsMasterClass(m.MasterClass) || unbeatable);
}

// Following trumps low-then-high shows three or more, high-then-low two.
void ReadTrumpCount(const PlayStepContext& c)
{
    const int level = c.level + 1 > kLevel100 ? kLevel100 : c.level + 1;
    const int lowerPossible = CountPossibleCardsAtTime(c.view, level, c.step, c.player, c.suit, 0, c.slot - 1);
    if (lowerPossible == 0) {
        const int next = GetNextHigherOwnSlotAtTime(c.view, level, c.step, c.player, c.suit, c.slot);
        if (next >= 0 && CountTeamSureCardsAtTime(c.view, level, c.step, c.nextPlayer, c.suit, next + 1, 9) > 0)
            RaiseMinTotalCount(c, c.player, c.suit, 3);
    }
    if (CountKnownCardsAtTime(c.view, level, c.step, c.player, c.suit, 0, c.slot - 1) > 0)
        LowerMaxTotalCount(c, c.player, c.suit, 2);
}

// A trump that did not have to be this high says he has not the next one up.
bool TrumpDeniesNextHigher(const PlayStepContext& c)
{
    const PlayStepMeaning& m = Meaning();
    const int cls = m.MasterClass;
    const bool takes = TakesTrickLead(c);
    if (!takes && cls != 2 && !IsSecondClassOrBetter(cls)) {
        const bool unbeatable = !CanTeamHoldHigher(c) && !PlayedLaterByOpponent(c, c.suit, c.slot + 1, 9);
        if (!unbeatable) return true;
    }
    if (c.relation != 3 || IsSecondClassOrBetter(cls)) return false;
    const bool higherElsewhere = WasRangePlayedByOther(c.step + 1, LastStep(), c.player, c.suit, c.slot + 1, 9) ||
                                 IsCardInPlayNotHis(c, c.suit, c.slot + 1, 9);
    if (!higherElsewhere) return false;
    const int trumpsThen = CountPossibleCardsAtTimeCapped(c.view, c.level, c.step, c.player, c.suit, 0, 9, 1);
    if (c.level == kLevel70 || m.PlayOutlook == kOutlookSurelyWon || trumpsThen < 3) return true;
    // The step's own trump-control reading, made for this player at this card.
    return OutAbove(c) == 2 && m.TrumpControlThen == 0;
}

bool HadHigherCard(const PlayStepContext& c)
{
    return GetSureHighSlot(c, c.suit) > c.slot || PlayedLaterBy(c, c.suit, c.slot + 1, 9);
}

void ReadHigherCardsDenied(const PlayStepContext& c)
{
    const PlayStepMeaning& m = Meaning();
    // The next higher card is denied from a Jack up only.
    if (c.slot >= kJack && (IsPlainSuit(c.suit) || TrumpDeniesNextHigher(c))) ExcludeNextHigherCard(c, true);
    if (!IsPlainSuit(c.suit) || m.RuffRisk < 14 || HadHigherCard(c)) return;
    const bool takes = TakesTrickLead(c);
    if ((!takes && m.TopCardSettled == 1) || (m.RuffRisk == 15 && (!takes || c.level == kLevel70)))
        ExcludeCardRange(c, c.player, c.suit, c.slot + 1 > kJack ? c.slot + 1 : kJack, 9);
}

// A small card under the partner's master, with a higher card he may still
// hold, or a strict signal discard, need not be his lowest.
bool MayKeepLowerCards(const PlayStepContext& c)
{
    const PlayStepMeaning& m = Meaning();
    if (IsPlainSuit(c.suit) && c.relation == 1 && c.masterPlayer == c.partner && c.masterSuit == c.suit &&
        c.slot < c.masterSlot && m.RuffRisk < 15 && IsWonOutlook(m.PlayOutlook) && m.HasEntryFromPartner == 0 &&
        m.TopCardSettled == 0) {
        const int high = GetHighestOutCardAbove(c, c.suit, c.slot);
        if (high >= 0) {
            const bool open = MayHoldNow(c, c.suit, high) && RowOf(c, c.suit)[high] != c.player;
            const bool byOther = WasPlayedAfter(c.step, c.suit, high) && !WasPlayedAfterBy(c.step, c.suit, high, c.player);
            if (open || byOther) return true;
        }
    }
    if (GetEffectiveDiscardConvention(c) == 2 || !IsSignalDiscard(c, true)) return false;
    if (PlayedLaterBy(c, c.suit, 0, c.slot - 1)) return true;
    // The signalled card of this discard's own suit, chosen for this player at this step.
    return CanDenySignalledCard(c, c.suit, ChooseSignalledSlot(c, c.suit));
}

}  // namespace

// The small-card reading's tests that read no vision: a Ten of trumps
// followed may still be read, as the vision decides.
bool MayApplyDeductionRule19(const PlayStepContext& c)
{
    if (!IsCardStrategyAtLeast(1) || !IsWonOutlook(Meaning().PlayOutlook) || IsTrickWonByOpponents(c)) return false;
    if (c.slot < kTen) return true;
    if (IsPlainSuit(c.suit)) return c.relation != 0;
    return c.relation == 3 || c.relation == 0 || (c.slot == kTen && c.relation == 1);
}

// Small cards given on a trick his side takes: no next higher card, no card
// from the Jack up when a ruff threatens, no lower card; and the trump count.
void ApplyDeductionRule19(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule19, c) || !IsSmallCardReading(c)) return;
    if (ShowsTrumpCount(c)) {
        ReadTrumpCount(c);
        return;
    }
    const bool signal = ReadsDirectDiscardSignal(c) || ReadsFollowSignal(c);
    if (!signal) ReadHigherCardsDenied(c);
    if (c.slot < kJack && c.relation != 3 && !MayKeepLowerCards(c)) ExcludeCardRange(c, c.player, c.suit, 0, c.slot - 1);
}

namespace {

bool IsMasterDiscardShowingLower(const PlayStepContext& c)
{
    const PlayStepMeaning& m = Meaning();
    return c.relation == 2 && c.level == kLevel90 && IsMasterClass(m.MasterClass) &&
           (IsWonOutlook(m.PlayOutlook) || (m.PlayOutlook == kOutlookOpen && c.cardsInHand >= 4));
}

bool IsOvertakenFollowUnderPartner(const PlayStepContext& c)
{
    const PlayStepMeaning& m = Meaning();
    if (c.relation != 1 || !IsPlainSuit(c.suit) || c.level != kLevel70 || BeatsMaster(c)) return false;
    return IsWonOutlook(m.PlayOutlook) && m.RuffRisk < 15 && !IsTrickWonByOpponents(c) &&
           IsOvertakenClass(m.MasterClass);
}

}  // namespace

bool MayApplyDeductionRule20(const PlayStepContext& c)
{
    return IsMasterDiscardShowingLower(c) || IsOvertakenFollowUnderPartner(c);
}

// A master card discarded shows the next lower one; an overtaken follow
// under the partner, the next lower one too.
void ApplyDeductionRule20(PlayStepContext& c)
{
    if (IsMasterDiscardShowingLower(c)) AssignNextLowerCard(c);
    if (!IsOvertakenFollowUnderPartner(c)) return;
    const bool probable = PossibleLowCount(c, c.partner) == 0 || PossibleLowCount(c, c.nextPlayer) == 0 ||
                          PossibleLowCount(c, c.nextPartner) == 0;
    if (GetProbableMinCount(c.view, c.level, c.player, c.suit, probable ? 1 : 0) >= 1) AssignNextLowerCard(c);
}

namespace {

bool WasPlayedToTrickByOpponent(const PlayStepContext& c, int suit, int k)
{
    const int trickEnd = c.step - c.step % kStepsPerTrick + 3;
    return WasRangePlayedByOpponentOf(c.step + 1, trickEnd, c.player, suit, k, k) != 0;
}

// The second card above a lead from a sequence, -1 none.
int FindSequenceCandidate(const PlayStepContext& c)
{
    bool firstFound = false;
    for (unsigned out = OutSlotsAtTime(c.step, c.suit) & SlotRange(c.slot + 1, 9); out != 0;) {
        const int k = HighestSlotOf(out);
        out &= ~(1u << k);
        if (!firstFound) {
            if (IsHisThen(c, c.suit, k)) return -1;
            firstFound = true;
            continue;
        }
        if (WasPlayedToTrickByOpponent(c, c.suit, k)) continue;
        return MayHoldNow(c, c.suit, k) || WasPlayedAfterBy(c.step, c.suit, k, c.player) ? k : -1;
    }
    return -1;
}

}  // namespace

bool MayApplyDeductionRule21(const PlayStepContext& c)
{
    return IsCardStrategyAtLeast(2) && c.relation == 0 && c.cardsInHand > 3 && !IsWonOutlook(Meaning().PlayOutlook);
}

// A lead that cannot win, with the trumps gone, comes from a sequence below
// the second card above it.
void ApplyDeductionRule21(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule21, c)) return;
    if (HasTrumpSuit() && CountOutInRangeAtTime(c.step, gTrump, 0, 9) > 0) return;
    const int candidate = FindSequenceCandidate(c);
    if (candidate < 0) return;
    // The led card itself was in his hand just before the lead.
    const int held = 1 + CountPossibleCardsAtTime(c.view, c.level, c.step, c.player, c.suit, c.slot + 1, candidate);
    const bool gapless = IsGapEmptyAtTime(c.view, c.level, c.step, c.suit, c.slot, candidate) != 0;
    if (held < (gapless ? 2 : 3)) return;
    // The player to move reads his partner's first lead of a suit late in the deal.
    const bool viewerPartnerFirstLead = c.view == kViewOwn && c.player == GetPartner(gCurrentPlayer) &&
                                        CountLeadsInSuit(c.step, c.suit) == 0 && gHandSize[gCurrentPlayer] <= 3;
    if (gapless || c.level == kLevel70 || viewerPartnerFirstLead) AssignCard(c, c.player, c.suit, candidate);
}

bool MayApplyDeductionRule22(const PlayStepContext& c)
{
    if (!IsCardStrategyAtLeast(1) || !HasTrumpSuit() || c.level != kLevel70 || c.step != 0) return false;
    return IsPlainSuit(c.suit) && c.team != gTakerTeam && !IsWonOutlook(Meaning().PlayOutlook);
}

// The deal's first lead by a defender, from a suit another player is known
// to be long in, is a singleton.
void ApplyDeductionRule22(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule22, c)) return;
    if (MinCountOf(c, c.player, c.suit) != 0 || MaxCountOf(c, c.player, c.suit) < 1) return;
    if (FindCardPlayedByFromStep(1, c.suit, 0, kAce, c.player) >= 0) return;
    bool longHand = false;
    for (int q = 0; q < 4; ++q) {
        if (MaxCountOf(c, q, c.suit) == 0 && GetPlayedCountInSuit(q, c.suit) == 0) return;
        if (q != c.player && CountKnownCardsAtTimeFloored(c.view, c.level, 0, q, c.suit, 0, 9, 1) >= 4) longHand = true;
    }
    if (longHand) LowerMaxCount(c, c.player, c.suit, 0);
}

bool MayApplyDeductionRule26(const PlayStepContext& c)
{
    if (c.relation != 2 || c.slot >= (gTrump == kAllTrump ? kTrumpNineSlot : kTen)) return false;
    return c.cardsInHand >= (c.level == kLevel90 ? 6 : 5);
}

// An early discard below the second card of a suit whose top is still out:
// that second card is guarded, or not held at all.
void ApplyDeductionRule26(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule26, c)) return;
    const int top = TopSlot(), second = SecondSlot();
    if (WasPlayedBefore(c.step, c.suit, top) || IsHisThen(c, c.suit, top)) return;
    const int later = CountRangePlayedBy(c.step + 1, LastStep(), c.player, c.suit, 0, 9);
    if (IsHisThen(c, c.suit, second)) RaiseMinCount(c, c.player, c.suit, 2 - later);
    else if (MaxCountOf(c, c.player, c.suit) + later == 1) ExcludeCard(c, c.player, c.suit, second);
}
