// What a lead says: the Nine that shows the Jack, the plain leads that ask
// for trumps or deny them, the honours a coinchée lead speaks for, the lone
// trump, the switch that gives up a suit, and the trump leads that show or
// deny another trump.
#include "ai/play/play_deductions_early.h"

#include <initializer_list>

#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/auction_queries.h"
#include "ai/play/deduction_operations.h"
#include "ai/play/deduction_step_tests.h"
#include "ai/play/play_meanings.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"

namespace {

const PlayStepMeaning& M() { return RuleStepMeaning(); }
bool IsLead(const PlayStepContext& c) { return c.relation == 0; }
bool IsPlainCard(const PlayStepContext& c) { return !IsSuitTrump(c.suit); }
bool IsPlainSuit(int suit) { return !IsSuitTrump(suit); }
bool IsWonOutlook(int outlook) { return outlook == 1 || outlook == 2; }
bool IsNotWonOutlook(int outlook) { return outlook == 0 || outlook == 3 || outlook == 4; }
int BidsSoFar() { return gBidsRecorded; }

bool HasLedTrumpAfter(int step, int player)
{
    for (int i = step - step % 5 + 5; i < gPlayPosition && i < kPlayStepCount; i += 5)
        if (gPlayHistory[i].player == player && IsSuitTrump(gPlayHistory[i].suit)) return true;
    return false;
}

// The player's last card before the step, -1 none.
int PreviousCardStep(const PlayStepContext& c)
{
    for (int i = c.step - 1; i >= 0; --i)
        if (i % 5 != 4 && gPlayHistory[i].player == c.player) return i;
    return -1;
}

void ExcludeTopOfOtherPlainSuits(const PlayStepContext& c, bool (*wanted)(const PlayStepContext&, int))
{
    for (int s = 0; s < 4; ++s)
        if (s != c.suit && IsPlainSuit(s) && wanted(c, s)) ExcludeTopOutstandingCard(c, c.player, s, 0, false, false);
}

}  // namespace

bool MayApplyDeductionRule1(const PlayStepContext& c)
{
    if (c.level != kLevel90) return false;
    return M().NineLeadJackOpen == 1 || (c.coinchee && IsLead(c) && IsSuitTrump(c.suit) && c.player == gTaker);
}

// A Nine led while the Jack's holder is open shows the Jack, unless the
// other side took the trick: then it was a lone Nine.
void ApplyDeductionRule1(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule1, c)) return;
    // The partner's Nine as the level stood before this rule read the step.
    const bool takerShowsJack =
        c.coinchee && IsLead(c) && IsSuitTrump(c.suit) && c.player == gTaker && PartnerHasTrumpNine(c);
    if (M().NineLeadJackOpen == 1) {
        if (c.trickComplete && AreOpponents(c.trickWinner, c.player)) {
            if (!HasKnownLowerCard(c)) ExcludeCardRange(c, c.player, c.suit, 0, kTrumpNineSlot - 1);
        } else {
            AssignCard(c, c.player, c.suit, kTrumpJackSlot);
        }
    }
    if (takerShowsJack) AssignCard(c, c.player, gTrump, kTrumpJackSlot);
}

bool MayApplyDeductionRule2(const PlayStepContext& c)
{
    if (!HasTrumpSuit() || c.player != gTakerPartner || !IsLead(c) || !IsPlainCard(c)) return false;
    return M().DrawSignal == 1 && !c.takerLedOnlyPlain && !HasLedTrump(c.step, c.player);
}

// The taker's partner who leads a plain suit while trumps could be drawn
// holds no Jack of trumps, and at most a lone small trump.
void ApplyDeductionRule2(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule2, c)) return;
    const int request = GetLeadRequest(BidsSoFar(), gTaker);
    if (c.coinchee && c.highContract && c.slot == kAce && (request == kLeadRequestAces || request == kLeadRequestAce))
        return;
    if (IsCardStrategyAtLeast(2)) {
        const PlayStepContext common = WithView(c, kViewCommon);
        if (!CouldHaveHeld(common, c.nextPartner, gTrump, 0, 9) && !CouldHaveHeld(common, gTaker, c.suit, 0, kAce))
            return;
    }
    ExcludeCard(c, c.player, gTrump, kTrumpJackSlot);
    const bool singletonNine = gRuleLeadSingletonNine.current != 0;
    const int top = singletonNine ? kTrumpNineSlot : kAce;
    const int maxMin = singletonNine ? 0 : 1;
    if (CountKnownCardsAtTime(c.view, c.level, c.step, c.player, gTrump, 0, top) == 0 &&
        MinCountOf(c, c.player, gTrump) <= maxMin)
        ExcludeCardRange(c, c.player, gTrump, 0, top);
}

bool MayApplyDeductionRule3(const PlayStepContext& c)
{
    if (!HasTrumpSuit() || c.player != gTaker || !IsLead(c) || !IsPlainCard(c)) return false;
    const PlayStepMeaning& m = M();
    return m.DrawSignal == 1 && m.OppTrumpLength == 1 && m.PlayOutlook == 1 && !HasLedTrumpAfter(c.step, c.player);
}

// The taker who leads a plain suit with the opponents nearly out of trumps
// keeps one trump more than he is known to hold.
void ApplyDeductionRule3(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule3, c)) return;
    const int min = MinCountOf(c, c.player, gTrump);
    const int known = min + CountPlayedAfterBy(c, c.player, gTrump, 0, 9);
    const int possible = CountPossibleCardsAtTimeCapped(c.view, c.level, c.step, c.player, gTrump, 0, 9, 1);
    if (known < 2 || possible <= known) return;
    for (int p : {c.nextPlayer, c.nextPartner})
        if (CountPossibleCardsAtTimeCapped(kViewCommon, c.level, c.step, p, gTrump, 0, 9, 1) >= 2) return;
    RaiseMinCount(c, c.player, gTrump, min + 1);
}

namespace {

bool IsLedOrAceGone(const PlayStepContext& c, int suit)
{
    return HasTeamLedSuit(c.step, gTaker, suit) || WasPlayedBefore(c.step, suit, kAce);
}

void ApplyCoincheLeadHonours(const PlayStepContext& c)
{
    if (M().MasterClass == kNone || M().MasterClass >= 10 || M().OffSuitWin != 0) return;
    if (c.highContract && PossibleLowCount(c, c.partner) > 0) {
        for (int p : {c.nextPlayer, c.nextPartner}) ExcludeTopOutstandingCard(c, p, c.suit, 0, false, false);
    } else if (IsPlainCard(c) && CountOutInRangeAtTime(c.step, c.suit, kAce, kAce) == 1 &&
               HasOpenedAt140(BidsSoFar(), c.player)) {
        for (int p : {c.nextPlayer, c.nextPartner, c.partner})
            ExcludeTopOutstandingCard(c, p, c.suit, 0, false, false);
    }
}

void ApplyCoincheOtherSuitTops(const PlayStepContext& c)
{
    if (!c.highContract || !IsPlainCard(c) || M().MasterClass == kNone || M().MasterClass >= 20) return;
    if (c.player != gTaker && M().OppTrumpLength != 0 && !HasLedPlainSuit(c.step, c.player) &&
        !HasLedPlainSuit(c.step, c.partner))
        return;
    ExcludeTopOfOtherPlainSuits(c, IsLedOrAceGone);
}

}  // namespace

// What the two readings of the coinchée lead ask first of its record.
bool MayApplyDeductionRule4(const PlayStepContext& c)
{
    if (!c.coinchee || c.team != gTakerTeam || !IsLead(c) || M().MasterClass == kNone) return false;
    const bool honours = M().MasterClass < 10 && M().OffSuitWin == 0;
    const bool otherTops = c.highContract && IsPlainCard(c) && M().MasterClass < 20;
    return honours || otherTops;
}

// A coinchée lead by the taking side speaks for the honours of its suit and
// for the tops of the suits the side has played.
void ApplyDeductionRule4(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule4, c)) return;
    ApplyCoincheLeadHonours(c);
    ApplyCoincheOtherSuitTops(c);
}

bool MayApplyDeductionRule5(const PlayStepContext& c)
{
    if (!IsCardStrategyAtLeast(2) || !IsSuitTrump(c.suit) || (c.relation != 0 && c.relation != 3)) return false;
    return IsWonOutlook(M().PlayOutlook);
}

// A lone trump that ruffs or leads to win: no trump lies between it and the
// top trump out, unless that top is his side's.
void ApplyDeductionRule5(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule5, c)) return;
    const int lo = c.slot + 1 > kQueen ? c.slot + 1 : kQueen;
    // It takes him out of trumps from lo up only: when none is open to him
    // it can change nothing.
    if (gRuleShortcuts && !IsRangeOpenTo(RowOf(c, gTrump), c.player, lo, 9)) return;
    if (CountPossibleCardsAtTimeCapped(c.view, c.level, c.step, c.player, gTrump, 0, 9, 1) != 0) return;
    const int* row = RowOf(c, gTrump);
    int top = -1;
    for (int k = 9; k > c.slot && top < 0; --k)
        if (IsCardInPlay(row, k) || WasPlayedAfter(c.step, gTrump, k)) top = k;
    if (top < 0 || IsSureWithTeam(row, top, c.player) || WasPlayedAfterByTeam(c.step, gTrump, top, c.player)) return;
    if (top - lo >= 2) ExcludeCardRange(c, c.player, gTrump, lo, top - 1);
}

bool MayApplyDeductionRule6(const PlayStepContext& c)
{
    if (!IsCardStrategyAtLeast(2) || !IsLead(c) || !IsPlainCard(c) || c.step < 1) return false;
    return M().LeadSuitMask != kNone && M().LeadSuitMask != 0;
}

// A switch to a new suit gives up the top of the suit he played before.
void ApplyDeductionRule6(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule6, c)) return;
    const int previous = PreviousCardStep(c);
    if (previous < 0) return;
    const int suit = gPlayHistory[previous].suit;
    const int previousClass = gPlayMeanings[previous][kMeaningMasterClass];
    if (!IsPlainSuit(suit) || suit == c.suit || previousClass == kNone || previousClass >= 20) return;
    if (M().LeadSuitMask == kNone || (M().LeadSuitMask & (1 << suit)) == 0 || !PassesLeadTest(c)) return;
    ExcludeTopOutstandingCard(c, c.player, suit, 0, false, false);
}

namespace {

bool HasOneCardOutOrLedBefore(const PlayStepContext& c, int suit)
{
    if (CountOutInRangeAtTime(c.step, suit, 0, 9) == 1) return true;
    return M().PlayOutlook == 2 && c.step >= 5 && gPlayHistory[c.step - 5].player == c.player &&
           gPlayHistory[c.step - 5].suit == suit;
}

bool AnySuit(const PlayStepContext&, int) { return true; }

bool IsInLeadMask(const PlayStepContext&, int suit)
{
    const int mask = RuleStepMeaning().LeadSuitMask;
    return mask != kNone && (mask & (1 << suit)) != 0;
}

// Trumps are still about: the lead may be a wait for a ruff, not a show of tops.
bool MayTrumpsStillInterfere(const PlayStepContext& c)
{
    if (!HasTrumpSuit() || CountOutInRangeAtTime(c.step, gTrump, 0, 9) < 2) return false;
    // Two of the three others may have held trumps: the third is asked only
    // when the first two disagree.
    const bool partner = CouldHaveHeld(c, c.partner, gTrump, 0, 9);
    const bool next = CouldHaveHeld(c, c.nextPlayer, gTrump, 0, 9);
    if (partner == next) return partner;
    return CouldHaveHeld(c, c.nextPartner, gTrump, 0, 9);
}

bool IsKnownToHoldTrump(const PlayStepContext& c, int p)
{
    return MinCountOf(c, p, gTrump) > 0 || CountCellsEqual(RowOf(c, gTrump), p) > 0;
}

bool IsAnyOtherPlainSuitWanted(const PlayStepContext& c, bool (*wanted)(const PlayStepContext&, int))
{
    for (int s = 0; s < 4; ++s)
        if (s != c.suit && IsPlainSuit(s) && wanted(c, s)) return true;
    return false;
}

void ExcludeTopsOfLoneCardSuits(const PlayStepContext& c)
{
    if (!IsPlainCard(c) || M().MasterClass == kNone || M().MasterClass >= 20) return;
    // No other suit down to one card or led again: nothing to deny, whatever
    // the tests of the trumps below would say.
    if (gRuleShortcuts && !IsAnyOtherPlainSuitWanted(c, HasOneCardOutOrLedBefore)) return;
    if (IsOffSuitWinThreat(c) || DidNextPlayerRuff(c) || MayTrumpsStillInterfere(c)) return;
    ExcludeTopOfOtherPlainSuits(c, HasOneCardOutOrLedBefore);
}

void ExcludeTopsAfterOffSuitWin(const PlayStepContext& c)
{
    if (!HasTrumpSuit() || !IsPlainCard(c) || M().OffSuitWin != 1 || M().PlayOutlook != 2) return;
    if (WereAllRangeCardsWithPlayerAtTime(c.view, c.level, c.step, c.player, c.suit, c.slot, 9)) return;
    if (M().OppTrumpLength != 0 && (!IsKnownToHoldTrump(c, c.partner) || CouldTeamHaveHeldTrump(c, c.nextPlayer)))
        return;
    ExcludeTopOfOtherPlainSuits(c, AnySuit);
}

void ExcludeTopsOfMaskedSuits(const PlayStepContext& c)
{
    if (c.level != kLevel70) return;
    if (IsSuitTrump(c.suit)) {
        if (WasTrickTrumpedLater(c.step, gPlayPosition)) return;
        const bool trumpsCounted = MinCountOf(c, c.player, gTrump) == gSuitCardsInHands[gTrump];
        if (!c.trickComplete && !IsInLeadMask(c, gTrump) && !trumpsCounted) return;
        for (int s = 0; s < 4; ++s)
            if (IsPlainSuit(s) && IsInLeadMask(c, s)) ExcludeTopOutstandingCard(c, c.player, s, 0, false, false);
        return;
    }
    if (c.highContract || !PassesLeadTest(c)) return;
    const bool keepAce = HasUnlocatedPromisedAces(c.level, c.player) != 0;
    const bool keepTen = HasUnlocatedPromisedTens(c.level, c.player) != 0;
    for (int s = 0; s < 4; ++s)
        if (s != c.suit && IsPlainSuit(s) && IsInLeadMask(c, s))
            ExcludeTopOutstandingCard(c, c.player, s, 0, keepAce, keepTen);
}

}  // namespace

// What each of the three readings of the lead asks first of its record.
bool MayApplyDeductionRule9(const PlayStepContext& c)
{
    if (!IsCardStrategyAtLeast(2) || !IsLead(c)) return false;
    const PlayStepMeaning& m = M();
    const bool loneCardSuits = IsPlainCard(c) && m.MasterClass != kNone && m.MasterClass < 20;
    const bool offSuitWin = HasTrumpSuit() && IsPlainCard(c) && m.OffSuitWin == 1 && m.PlayOutlook == 2;
    const bool maskedSuits = c.level == kLevel70 && m.LeadSuitMask != kNone && (m.LeadSuitMask & 0xF) != 0;
    return loneCardSuits || offSuitWin || maskedSuits;
}

// A lead denies the tops of the suits it speaks for: the suits he would
// rather have cashed, or led again, had he held their top.
void ApplyDeductionRule9(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule9, c)) return;
    ExcludeTopsOfLoneCardSuits(c);
    ExcludeTopsAfterOffSuitWin(c);
    ExcludeTopsOfMaskedSuits(c);
}

bool MayApplyDeductionRule10(const PlayStepContext& c)
{
    if (!IsCardStrategyAtLeast(1) || !IsLead(c) || !IsSuitTrump(c.suit) || !IsNotWonOutlook(M().PlayOutlook))
        return false;
    return c.player != gTakerPartner && (c.player == gTaker || c.step >= 30);
}

// A trump lead that does not win shows another trump.
void ApplyDeductionRule10(PlayStepContext& c)
{
    if (!IsRuleTriggered(MayApplyDeductionRule10, c)) return;
    const int below = CountTeamPossibleCardsAtTime(c.view, c.level, c.step, c.nextPlayer, gTrump, 0, c.slot - 1);
    const int above = CountTeamPossibleCardsAtTime(c.view, c.level, c.step, c.nextPlayer, gTrump, c.slot + 1, 9);
    if (below == 0 && above == 1) return;
    const int k = 1 - CountPlayedAfterBy(c, c.player, gTrump, 0, 9);
    if (k > MinCountOf(c, c.player, gTrump) && k <= MaxCountOf(c, c.player, gTrump))
        RaiseMinCount(c, c.player, gTrump, k);
}

bool MayApplyDeductionRule11(const PlayStepContext& c)
{
    if (!HasTrumpSuit() || c.player != gTakerPartner || !IsLead(c) || !IsSuitTrump(c.suit)) return false;
    return c.slot == kSeven || c.slot == kEight;
}

// The taker's partner who leads the 7 or the 8 of trumps holds no lower trump.
void ApplyDeductionRule11(PlayStepContext& c)
{
    if (IsRuleTriggered(MayApplyDeductionRule11, c)) ExcludeCardRange(c, c.player, gTrump, 0, c.slot - 1);
}
