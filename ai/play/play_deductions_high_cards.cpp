// What the height of a card says: a card played to win denies the cards above
// it that would have won more surely, and a high card thrown on a lost trick
// denies the cheaper cards he would have thrown instead.
#include "ai/play/play_deductions_early.h"

#include "ai/bidding/auction_queries.h"
#include "ai/play/deduction_operations.h"
#include "ai/play/deduction_step_tests.h"
#include "ai/play/play_meanings.h"
#include "ai/vision/earlier_step_queries.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"

namespace {

constexpr int kTricksReadBoldly = 6;

const PlayStepMeaning& M() { return RuleStepMeaning(); }
bool IsLead(const PlayStepContext& c) { return c.relation == 0; }
bool IsWonOutlook(int outlook) { return outlook == 1 || outlook == 2; }
bool IsNotWonOutlook(int outlook) { return outlook == 0 || outlook == 3 || outlook == 4; }
bool IsOvertaken(int masterClass) { return IsOvertakenClass(masterClass) != 0; }
bool IsBelowClass(int masterClass, int limit) { return masterClass != kNone && masterClass < limit; }
int SuitOutAtStep(const PlayStepContext& c, int lo, int hi) { return CountOutInRangeAtTime(c.step, c.suit, lo, hi); }

// ---- Rules 7 and 8: no higher card ----

// The class of the card that was master when the step's card was played.
int MasterCardClass(const PlayStepContext& c)
{
    if (!IsValidSuitAndSlot(c.masterSuit, c.masterSlot)) return kNone;
    const int step = gCardPlayedAtStep[c.masterSuit][c.masterSlot];
    return step >= 0 && step < kPlayStepCount ? gPlayMeanings[step][kMeaningMasterClass] : kNone;
}

int LastCardStepRead()
{
    for (int i = gDeductionLastStep < kPlayStepCount ? gDeductionLastStep : kPlayStepCount - 1; i >= 0; --i)
        if (i % 5 != 4) return i;
    return -1;
}

// His side was expected to win the trick anyway, so he had no need to
// play his best card.
bool IsTrickHisSidesAnyway(const PlayStepContext& c)
{
    if (c.trickComplete) {
        const int winner = c.trickWinner;
        return IsValidPlayer(winner) && (winner & 1) == c.team &&
               !c.partnerTrumpsLater;
    }
    const int last = LastCardStepRead();
    if (last < 0) return false;
    const int outlook = gPlayMeanings[last][kMeaningPlayOutlook];
    int offSuitWin, nonForcing;
    SplitMeaningPair(gPlayMeanings[last][kMeaningWinState], offSuitWin, nonForcing);
    if (outlook == 0 || offSuitWin == 1) return false;
    const bool opponent = AreOpponents(gPlayHistory[last].player, c.player) != 0;
    if (outlook == 3 || outlook == 4) return opponent;
    return IsWonOutlook(outlook) && !opponent;
}

bool PassesPlayedToWinTests(const PlayStepContext& c)
{
    const bool trump = IsSuitTrump(c.suit);
    const bool highMaster = c.masterSlot != kNone && c.masterSlot >= kTen;
    if (!trump && c.trickComplete && !highMaster) {
        if ((c.trickPosition == 4 && M().RuffRisk < 15) || M().TrumpControlThen != 0) return false;
    }
    return !(c.step >= 30 && SuitOutAtStep(c, 0, 9) >= 4);
}

bool PassesNoTrumpBoldTest(const PlayStepContext& c, bool overtakenRule)
{
    if (gTrump != kNoTrump || c.level != kLevel90) return true;
    if (IsLead(c)) return overtakenRule;
    return overtakenRule || IsOvertaken(MasterCardClass(c));
}

bool PassesOvertakenLengthTest(const PlayStepContext& c)
{
    if (gTrump >= kNoTrump || M().OppTrumpLength == 0) return true;
    if (!IsLead(c)) return SuitOutAtStep(c, 0, 9) < 4;
    return c.level == kLevel70;
}

bool PassesCoincheTest(const PlayStepContext& c)
{
    if (!c.coinchee) return true;
    if (c.highContract) return AreOpponents(c.player, gTaker) != 0;
    if (IsSuitTrump(c.suit) || SuitOutAtStep(c, kAce, kAce) == 0) return true;
    return !HasAskedForThreeTens(gBidsRecorded, c.player);
}

// What the record and the trick must be for the card to deny a higher one.
bool MayDenyHigherCard(const PlayStepContext& c, bool overtakenRule)
{
    const int masterClass = M().MasterClass;
    if (!IsCardStrategyAtLeast(1) || masterClass == kNone || IsOvertaken(masterClass) != overtakenRule) return false;
    if (IsSuitTrump(c.suit) && !IsLead(c)) return false;
    if (!IsLead(c) && c.suit != c.masterSuit) return false;
    if (!overtakenRule && !IsWonOutlook(M().PlayOutlook)) return false;
    return PassesNoTrumpBoldTest(c, overtakenRule);
}

// Every change these rules make takes the player out of a card of his suit
// above the master card (above his own when he leads): when none of them is
// still open to him, the rule can change nothing at the step.
bool IsCardAboveOpenToPlayer(const PlayStepContext& c)
{
    return IsRangeOpenTo(RowOf(c, c.suit), c.player, IsLead(c) ? c.slot : c.masterSlot + 1, 9);
}

void ApplyNoHigherCard(const PlayStepContext& c, bool overtakenRule)
{
    if (!gRuleTriggerHeld && !MayDenyHigherCard(c, overtakenRule)) return;
    if (gRuleShortcuts && !IsCardAboveOpenToPlayer(c)) return;
    if (!overtakenRule && !PassesPlayedToWinTests(c)) return;
    if (IsOffSuitWinThreat(c) || IsThirdHandPlay(c)) return;
    if (!IsSuitTrump(gLedSuit) && DidNextPlayerRuff(c)) return;
    if (overtakenRule) {
        if (!PassesOvertakenLengthTest(c)) return;
    } else if (!IsWonOutlook(M().PlayOutlook) || (M().TrumpControlThen != 0 && IsTrickHisSidesAnyway(c))) {
        return;
    }
    if (!PassesCoincheTest(c)) return;
    int floor = IsLead(c) ? 0 : c.masterSlot + 1;
    if (floor < c.slot) floor = c.slot;
    // Fourth against a high contract, he had to beat the master with any of
    // the cards up to the Ace.
    if (!overtakenRule && !IsSuitTrump(c.suit) && c.trickPosition == 4 && c.highContract &&
        AreOpponents(c.player, gTaker) && !gRuleMustGoHigherInSuit.current && c.masterSlot < kTen) {
        ExcludeCardRange(c, c.player, c.suit, c.masterSlot + 1, kAce);
        return;
    }
    ExcludeTopOutstandingCard(c, c.player, c.suit, floor, false, false);
}

// ---- Rules 12 to 14: no cheaper card ----

bool TakesTrickLead(const PlayStepContext& c)
{
    return c.relation == 0 || c.relation == 3 || (c.suit == c.masterSuit && c.slot > c.masterSlot);
}

// He was free to play a cheaper card: nothing made him spend this one.
bool WasFreeToPlayCheaper(const PlayStepContext& c)
{
    const int masterClass = M().MasterClass;
    if (IsThirdHandPlay(c)) return false;
    if (IsLead(c) && !IsBelowClass(masterClass, 20) && M().PlayOutlook != 4) return false;
    if (IsLead(c) && IsSuitTrump(c.suit) && M().PlayOutlook == 0 && c.player == gTakerPartner) return false;
    if (M().NonForcingPlay == 1) return true;
    if (!IsLead(c) && TakesTrickLead(c) && c.masterPlayer == c.partner && c.masterSuit == c.suit &&
        !CouldHaveHeld(c, c.nextPlayer, c.suit, c.masterSlot + 1, c.slot - 1))
        return true;
    return IsLead(c) && IsBelowClass(masterClass, 20) && !CouldHaveHeld(c, c.player, c.suit, c.slot + 1, 9);
}

bool PassesHighCardGate(const PlayStepContext& c)
{
    const int masterClass = M().MasterClass;
    if (M().AntiSqueezeSignal != 0) return false;
    if (c.highContract && c.team != gTakerTeam && PossibleLowCount(c, c.player) >= 3 && !IsOvertaken(masterClass))
        return false;
    return c.step / 5 < kTricksReadBoldly || c.trickPosition >= 3 || M().PlayOutlook == 3 || M().PlayOutlook == 4;
}

bool IsExplainedOtherwise(const PlayStepContext& c)
{
    if (c.trickWinner == c.player) return true;
    if (M().PlayOutlook == 0 && IsCardStrategyAtLeast(2) && c.slot == kTen && gTrump != kAllTrump &&
        c.player == gTakerPartner && c.masterSuit != kNone && !IsSuitTrump(c.masterSuit) && c.cardsInHand >= 5 &&
        c.relation == 1 && DidNextPlayerRuff(c))
        return true;
    // The top of a suit he held whole says nothing of the cards below.
    if (WereAllRangeCardsWithPlayerAtTime(c.view, c.level, c.step, c.player, c.suit, c.slot, 9))
        return c.relation != 2 || (c.slot >= kAce && c.cardsInHand > 3);
    return false;
}

// The first card in play below his card, down to floor, is not his.
void ExcludeNextLowerInPlay(const PlayStepContext& c)
{
    const bool overOpponent = c.relation == 1 && c.suit == c.masterSuit && c.slot > c.masterSlot &&
                              c.masterPlayer != c.partner;
    const int floor = overOpponent ? c.masterSlot + 1 : 0;
    const int* row = RowOf(c, c.suit);
    for (int k = c.slot - 1; k >= floor; --k) {
        if (WasPlayedBefore(c.step, c.suit, k)) continue;
        if (WasPlayedAfter(c.step, c.suit, k)) return;
        if (IsCardInPlay(row, k)) {
            ExcludeCard(c, c.player, c.suit, k);
            return;
        }
    }
}

void ApplyPlainCardThrown(const PlayStepContext& c)
{
    const int masterClass = M().MasterClass;
    if (c.partnerTrumpsLater) return;
    if (c.level == kLevel90 && c.slot < kTen && M().PlayOutlook == 0 && c.trickPosition <= 2) return;
    if (WasFreeToPlayCheaper(c)) {
        ExcludeByPoints(c, c.level == kLevel90 && IsBelowClass(masterClass, 20) ? 3 : 1);
        return;
    }
    if (!IsBelowClass(masterClass, 20)) return;
    if (c.level == kLevel70 && c.trickPosition == 2 && !IsThirdHandPlay(c)) ExcludeByPoints(c, 1);
    ExcludeNextLowerInPlay(c);
}

void ApplyTrumpThrown(const PlayStepContext& c)
{
    if (c.level == kLevel90 && c.relation == 3 && M().PlayOutlook == 0 && c.trickPosition <= 2) return;
    if (WasFreeToPlayCheaper(c)) {
        if (c.level == kLevel90 && !IsOvertaken(M().MasterClass) && (c.ledSuit == c.masterSuit || c.slot < kTen))
            return;
        ExcludeByPoints(c, 1);
        return;
    }
    if (c.level == kLevel70 && !IsLead(c)) ExcludeByPoints(c, 1);
}

// What the record and the trick must be for a high card thrown to deny a
// cheaper one: the tests of the gate and of the two readings that read no
// vision.
bool MayDenyCheaperCard(const PlayStepContext& c, int minSlot, bool overtakenOnly)
{
    const PlayStepMeaning& m = M();
    if (c.slot < minSlot || m.MasterClass == kNone || (overtakenOnly && !IsOvertaken(m.MasterClass))) return false;
    if (!IsNotWonOutlook(m.PlayOutlook) || m.AntiSqueezeSignal != 0) return false;
    if (!(c.step / 5 < kTricksReadBoldly || c.trickPosition >= 3 || m.PlayOutlook == 3 || m.PlayOutlook == 4))
        return false;
    if (c.trickWinner == c.player) return false;
    const bool earlyAt90 = c.level == kLevel90 && m.PlayOutlook == 0 && c.trickPosition <= 2;
    if (IsSuitTrump(c.suit)) return !(earlyAt90 && c.relation == 3);
    return !(earlyAt90 && c.slot < kTen) && !c.partnerTrumpsLater;
}

// Every change these rules make takes the player out of a card of his suit
// below his own (by points, or the next one in play): when none of them is
// still open to him, the rule can change nothing at the step.
bool IsCardBelowOpenToPlayer(const PlayStepContext& c)
{
    const int* row = RowOf(c, c.suit);
    for (int k = 0; k < c.slot && k <= 9; ++k)
        if (IsUnknownCell(row[k]) && !ExcludesPlayer(row[k], c.player)) return true;
    return false;
}

// The readings past the first tests, apart: most steps leave at those, and
// are cheaper to enter without them.
[[gnu::noinline]] void ReadCheaperCardDenied(const PlayStepContext& c)
{
    if (!PassesHighCardGate(c) || IsExplainedOtherwise(c)) return;
    if (IsSuitTrump(c.suit)) ApplyTrumpThrown(c);
    else ApplyPlainCardThrown(c);
}

void ApplyCheaperCardDenied(const PlayStepContext& c, int minSlot, bool overtakenOnly)
{
    if (!gRuleTriggerHeld && !MayDenyCheaperCard(c, minSlot, overtakenOnly)) return;
    if (gRuleShortcuts && !IsCardBelowOpenToPlayer(c)) return;
    ReadCheaperCardDenied(c);
}

}  // namespace

bool MayApplyDeductionRule7(const PlayStepContext& c) { return MayDenyHigherCard(c, true); }
bool MayApplyDeductionRule8(const PlayStepContext& c) { return MayDenyHigherCard(c, false); }
bool MayApplyDeductionRule12(const PlayStepContext& c) { return MayDenyCheaperCard(c, kTen, true); }
bool MayApplyDeductionRule13(const PlayStepContext& c) { return MayDenyCheaperCard(c, kTen, false); }
bool MayApplyDeductionRule14(const PlayStepContext& c) { return MayDenyCheaperCard(c, kJack, false); }

// A card overtaken on its way to win: he holds no higher card.
void ApplyDeductionRule7(PlayStepContext& c) { ApplyNoHigherCard(c, true); }

// A card played to win: he holds no higher card that would win more surely.
void ApplyDeductionRule8(PlayStepContext& c) { ApplyNoHigherCard(c, false); }

// A high card of an overtaken class thrown on a trick not won.
void ApplyDeductionRule12(PlayStepContext& c) { ApplyCheaperCardDenied(c, kTen, true); }

// A Ten or higher thrown on a trick not won: he had no cheaper card to throw.
void ApplyDeductionRule13(PlayStepContext& c) { ApplyCheaperCardDenied(c, kTen, false); }

// A Jack or higher thrown on a trick not won.
void ApplyDeductionRule14(PlayStepContext& c) { ApplyCheaperCardDenied(c, kJack, false); }
