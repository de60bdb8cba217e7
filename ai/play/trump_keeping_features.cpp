/*
 * Looks for a reason to hold back from drawing trumps and stores the number of the first one that
 * applies. BuildNoTrumpDrawReason filters out hands where the question does not arise, then
 * FindReason walks the Reason tests in a fixed order. The tests combine hand-wide values, fields
 * of a suit's lowest or top card record and, at the end of some conditions, a rule script run over
 * the candidates. The records, the suit statistics and the common trump control must therefore be
 * up to date beforehand.
 */
#include "ai/play/trump_keeping_features.h"

#include <algorithm>

#include "ai/bidding/auction_deductions.h"
#include "ai/play/candidate_aggregate_features.h"
#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/play/endgame_features.h"
#include "ai/play/play_facts.h"
#include "ai/play/play_out_features.h"
#include "ai/play/situation_features.h"
#include "ai/play/suit_statistics_features.h"
#include "ai/play/trump_control_features.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/play_queries.h"
#include "ai/vision/vision_queries.h"
#include "ai/vision/vision_table.h"
#include "engine/card_rules.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"
#include "rules/rule_scripts.h"

int gNoTrumpDrawReason;

namespace {

constexpr int k70 = kLevel70, k90 = kLevel90, k100 = kLevel100;

int Held(int suit) { return gHandSuitCount[gCurrentPlayer][suit]; }
// A per-level value takes three neighbouring fields, so the level is the offset from the first.
int F(const CandidateCard& r, int field, int level) { return r.field[field + level]; }
bool TeamTook() { return gTakerTeam == gCurrentTeam; }
const CandidateCard& LowestTrump() { return GetLowestCardRecord(gTrump); }
const CandidateCard& TopTrump() { return GetTopCardRecord(gTrump); }
bool Selects(RuleScript script) { return TestCardRuleScript(script, k90) != 0; }

int FirstLegalPlainSuit()
{
    for (int i = 0; i < gLegalSuitCount; ++i)
        if (IsPlainSuit(gLegalSuits[i])) return gLegalSuits[i];
    return kNone;
}

bool LevelAllowsKeeping(int n)
{
    return IsCardStrategyAtLeast(n) && (gOppTeamMaxTrumps[k70] == 0 || !gRulePlayMasterTrump.current);
}

bool TeamMasterOfTrumps()
{
    if (gHighContract || !gTeamHoldsTopTrump) return false;
    // A top trump in the partner's hand counts for the taker, or for either player once fewer than
    // three cards remain.
    return gSelfHoldsTopTrump || gCurrentPlayer == gTaker || gHandCount < 3;
}

bool PartnerHasTrumpsToDraw()
{
    if (gCurrentPlayer != gTakerPartner || gPartnerMaxTrumps[k70] < 2 || gTakerAskedTrumps) return false;
    return !gPartnerHoldsTopTrump || !HasLedPlainSuit(gPlayPosition, gTaker);
}

bool HasRuffableSuit(int l)
{
    if (gPartnerMaxTrumps[l] == 0) return false;
    if (gOppTeamMaxTrumpsRaw[k70] == 0) return true;
    for (int s = 0; s < 4; ++s) {
        if (!IsPlainSuit(s) || Held(s) == 0) continue;
        const CandidateCard& t = GetTopCardRecord(s);
        const int n = t.field[kCardFieldSuitCount], c = F(t, kCardFieldSureTricks, k70);
        // The suit must hold a loser and the partner must be able to run out in time: with 2 cards
        // and 1 sure trick, c < n passes, and a partner minimum of 1 passes while 2 fails, since
        // he would still have to follow.
        if (c < 2 && (c == 0 || F(t, kCardFieldNoPartnerAboveTop, k70)) &&
            (n >= 2 || F(t, kCardFieldPartnerMax, l) < 2 || t.field[kCardFieldSuitMasterPlayed] ||
             gLegalPlainSelfWinsPlain == 0) &&
            c < n && c >= F(t, kCardFieldPartnerMin, l) && F(t, kCardFieldOutlook, l) != 4)
            return true;
    }
    return false;
}

bool TricksToConcedeCostly()
{
    // With 3 tricks to concede at 17 points, 51 points go over, which is costly when the opponents
    // need 51 or less.
    return gPlainLongTricks[k70] != 0 && gTricksToConcede[k70] * gAverageTrickPoints >= gOpponentNeed;
}

bool LosersToRuff()
{
    return gLoserCount >= 1 && (gSuitsNoSureOpenLead[k70] >= 1 || gOwnTrumpCount == 1) && gPartnerMaxTrumps[k70] >= 1 &&
           !(gPartnerHoldsTopTrump && gOwnTrumpCount <= gPartnerMinTrumps[k70]) && HasRuffableSuit(k70);
}

// ---- The coinchée group ----

bool CoincheGroupApplies() { return gIsCoincheDeal && !gHighContract && (gTeamHoldsTopTrump || TeamTook()); }

bool ReasonCoincheTrumps()
{
    if (gTeamHoldsTopTrump || !gPartnerPromisedTrumpHonour || IsSuitTopCardPlayed(gTrump)) return false;
    if (!CanBeAt(gVisionTable[kViewOwn][k90][gTrump], kTrumpNineSlot, gCurrentPartner)) return false;
    // The jack at the next player does not settle it alone: the partner must also be sure of two
    // trumps at 70% before the reason falls.
    return !IsKnownAtLevel(kViewOwn, k90, gTrump, kTrumpJackSlot, gNextPlayer) ||
           gVisionMinCount[kViewOwn][k70][gCurrentPartner][gTrump] < 2;
}

bool ReasonBlockers()
{
    if (gSelfHoldsTopTrump && gOpponentNeed >= 31 && gLoserCount < 2) return true;
    if (gSelfHoldsTopTrump && gOwnTrumpCount >= 4) return true;
    if (gLoserCount == 0) return true;
    if (!gPlayOutNow && gSuitsPartnerMayBeAbove > 0) return true;
    return gOwnTrumpCount >= 2 && gSuitsPartnerSurelyAbove90 > 0;
}

bool OpponentsOverruff()
{
    if (!gNextMaxTrumps[k70] || !gNextPartnerMaxTrumps[k70] || gPartnerMaxTrumps[k70] >= 1) return false;
    if (gOppTeamMaxTrumps[k70] > gOwnTrumpCount) return true;
    return gOppTeamMaxTrumps[k70] >= 2 && gOppLongTricks[k70][gTrump] >= 2;
}

bool TopTrumpDrawsAll()
{
    if (!gSelfHoldsTopTrump) return false;
    const int lowest = GetNthLowestTeamPossibleSlot(gVisionTable[kViewOwn][k90][gTrump], gOtherTeam, 1);
    // Two estimates of the opponents' lowest trump are compared and the higher one counts; below
    // slot 6 the top trump is not enough.
    if (std::max(lowest, gOppTrumpFloorSlot[k90]) < 6) return false;
    if (gOwnTrumpCount >= 3) return true;
    if (!TeamTook() && gHandCount >= 3) return true;
    if (gOwnTrumpCount == 1) return false;
    // Two trumps are left here, with the player's team as taker or fewer than three cards in hand;
    // one sure plain trick is then required.
    return gPlainSureTricksPlain90 >= 1;
}

bool TakerCanCashFirst()
{
    if (gCurrentPlayer != gTaker) return false;
    if (gSuitsPartnerSurelyAboveWithTrump >= 1 && gSuitsPartnerMayBeAbove >= 1) return true;
    const int c = F(LowestTrump(), kCardFieldSureTricks, k70), o = gOppTeamMaxTrumpsRefined[k70];
    return o <= c && gPartnerEntries[k70] >= 1 && gSuitsPartnerMayBeAbove >= 1 && o < gOwnTrumpCount &&
           gSuitsHeldCount >= 3;
}

bool ReasonTricksToConcede()
{
    if (!LevelAllowsKeeping(2) || PartnerHasTrumpsToDraw() || ReasonBlockers() || OpponentsOverruff() ||
        TricksToConcedeCostly() || TopTrumpDrawsAll() || LosersToRuff())
        return false;
    // x estimates the trumps left over: 4 trumps give 3, while 3 trumps, two legal suits and 2
    // opposing trumps give 1. With 4 trumps and one promised ace, the reason holds from 5 tricks
    // to concede on, or from 6 when the last line applies.
    const int x = gLegalSuitCount >= 3 || gOwnTrumpCount >= 4 ? gOwnTrumpCount - 1
                                                               : gOwnTrumpCount - gOppTeamMaxTrumpsRefined[k70];
    const int a = gPromisedAcesLeft[k70][gCurrentPartner];
    if (!gAllPlainSure[k70] && !TakerCanCashFirst()) return x + a < gTricksToConcede[k70];
    return x + 1 + a < gTricksToConcede[k70];
}

bool ReasonTakerKeepsControl()
{
    return gCurrentPlayer == gTaker && gTrumpsNotLedYet && Selects(kTakerControlScript);
}

// ---- The other reasons ----

bool ShortTrumpsApply(int o)
{
    return LevelAllowsKeeping(2) && TeamMasterOfTrumps() && gHandCount > 2 && gOwnTrumpCount < 3 &&
           !(gPlainSuitsAllSingletons && o > 0) && gPlainSureTricksCapped < 2 && gLoserCount > 1 &&
           gSuitsSureOrTopTwo[k70] < 3 && !(gCapotChance && !gPlayOutNow) && gSuitsPartnerSurelyAbove == 0 &&
           !PartnerHasTrumpsToDraw();
}

bool ReasonShortTrumps()
{
    const int o = gOppTeamMaxTrumps[k70];
    if (!ShortTrumpsApply(o)) return false;
    const bool v = gOwnTrumpCount == 2 && gLegalPlainSuitCount == 1;
    // Two sure trump tricks at 90% leave one case: exactly two trumps, one legal plain suit and no
    // plain suit counted as sure or top two.
    if (gOwnTrumpCount >= 2 && F(LowestTrump(), kCardFieldSureTricks, k90) >= 2) return v && gSuitsSureOrTopTwo[k70] == 0;
    return v || o == 0 || gSuitsSureOrTopTwo[k70] > 0 || gLegalPartnerRuffs > 0;
}

bool LosersPlanAllows()
{
    if (!gIsCoincheDeal) return true;
    if (LosersToRuff() || !gPlayOutNow) return true;
    if (gOwnTrumpCount < 2) return false;
    // In a coinchée deal being played out, with nothing to ruff, exactly one loser is accepted; 0
    // and 2 both fail.
    return gLoserCountPlain90 == 1;
}

bool RuffLosersApply()
{
    return !gPlayOutWithTrump && TeamTook() && gHandCount >= 3 && gLoserCount > 0 &&
           gPartnerMinTrumps[k70] <= gLoserCount && LevelAllowsKeeping(2) && TeamMasterOfTrumps() &&
           !(gTrumpsNotLedYet && PartnerHasTrumpsToDraw()) && LosersPlanAllows() && HasRuffableSuit(k70);
}

bool FreeLosers()
{
    if (F(TopTrump(), kCardFieldPartnerTouching, k90) >= 1) return false;
    if (gPlainSureTricks[k70] >= 1 && gSuitsNoSureOpenLead[k70] == 0) return false;
    // 6 cards less 3 sure team trumps and 2 long tricks leave 1 free loser.
    return gHandCount - gTeamMinTrumps[k70] - gPlainLongTricks[k70] >= 1;
}

bool NextSeatsWillRuff(int s)
{
    const CandidateCard& t = GetTopCardRecord(s);
    return F(t, kCardFieldNextWillRuff, k70) || F(t, kCardFieldNextPartnerWillRuff, k70);
}

bool SingleSuitUnderTopRun()
{
    if (!(F(LowestTrump(), kCardFieldTopRun, k90) > gOppTeamMaxTrumpsRefined[k90] && gLegalPlainSuitCount < 2)) return false;
    const int s = FirstLegalPlainSuit();
    // No legal plain suit gives kNone, and testing it first keeps it from being used as an array
    // index.
    if (s == kNone || Held(s) > 1 || gVisionMaxCount[kViewOwn][k70][gCurrentPartner][s] > 2) return false;
    return !NextSeatsWillRuff(s);
}

bool SafeToCross(int s)
{
    if (F(GetTopCardRecord(s), kCardFieldTopMasterSecondUnderOne, k90)) return true;
    if (HasTeamLedSuit(gPlayPosition, gTaker, gTrump)) return gTrumpControlCommon != 0;
    // Outside coinchée deals the stricter 100% view must show full control.
    return gIsCoincheDeal ? gTrumpControlCommon == 2 : gTrumpControlCommon100 == 2;
}

bool SingleSuitSureEntry()
{
    // Unlike in SingleSuitUnderTopRun, a run equal to the opposing trumps is enough here, but the
    // suit must then have exactly one sure trick.
    if (!(F(LowestTrump(), kCardFieldTopRun, k90) >= gOppTeamMaxTrumpsRefined[k90] && gLegalPlainSuitCount < 2))
        return false;
    const int s = FirstLegalPlainSuit();
    if (s == kNone || !SafeToCross(s) || gLoserCount <= 0) return false;
    if (F(GetTopCardRecord(s), kCardFieldSureTricks, k70) != 1) return false;
    return !NextSeatsWillRuff(s);
}

bool ReasonRuffLosers()
{
    if (!RuffLosersApply()) return false;
    if (!gCapotChance && gSuitsSureOrTopTwo[k70] == 3) return false;
    if (gOwnTrumpCount + 1 < gTrumpsInHands && TricksToConcedeCostly()) return false;
    // A suit where the partner may be above decides alone; the three tests below are then not
    // reached.
    if (gSuitsPartnerMayBeAbove > 0) return gLoserCount >= 3 && gSuitsNoSureOpenLead[k70] > 0;
    if (!SingleSuitUnderTopRun() && !FreeLosers() && !SingleSuitSureEntry())
        return HasLedTrump(gPlayPosition, gTaker) && !gCapotChance && gLoserCount >= 2 && gOwnTrumpCount == 2;
    return true;
}

bool OpponentsStillNeed()
{
    // A need of 0 or less also gives true. With the target out of reach, 20 points needed are
    // enough, while 10 fall through to the loser test.
    if (gOpponentNeed < 1) return true;
    if (!gOpponentsCanReachTarget && gOpponentNeed >= 16) return true;
    return gLoserCount >= 1 && gPartnerMaxTrumps[k70] >= 1 && gSuitsNoSureOpenLead[k70] > 0;
}

bool ReasonLastTwoCards()
{
    if (gHandCount != 2 || gOwnTrumpCount != 1 || !IsCardStrategyAtLeast(1) || !TeamMasterOfTrumps() ||
        !OpponentsStillNeed())
        return false;
    if (gOthersHoldOnlyTrumps[k70] && !gPartnerTrumpsOnly[k70]) return true;
    if ((gPartnerTrumpsOnly[k70] || gPlainSureTricksCapped >= 1) && gOppTeamMaxTrumpsRaw[k90] == 1) return false;
    return !(gCapotChance && gPlainLongTricksHeld != 0);
}

bool ReasonSingleLoser()
{
    return LevelAllowsKeeping(2) && TeamMasterOfTrumps() && HasRuffableSuit(k100) && gOppTeamMaxTrumpsRaw[k100] == 1 &&
           gLoserCount == 1 && gPlainSureTricksCapped == 0 && gSuitsPartnerMayBeAbove == 0 &&
           gOppTrumpFloorSlot[k90] < 6 && F(LowestTrump(), kCardFieldSureTricks, k90) > 1;
}

bool ReasonPartnerCanRuff() { return LevelAllowsKeeping(2) && TeamMasterOfTrumps() && Selects(kPartnerRuffScript); }

bool ReasonTakerAskedLater()
{
    return gCurrentPlayer == gTaker && gTrumpsNotLedYet && !gRulePlayMasterTrump.current &&
           gRulePlayTrumpForTaker.current && Selects(kShortTrumpScript);
}

bool ReasonHighContractRuff()
{
    return gHighContract && TeamTook() && gTrickPosition == 1 && LevelAllowsKeeping(2) && Selects(kHighContractScript);
}

// The first hit wins, so changing the order changes the number stored for hands that meet several
// tests. Scripts stand last in their conditions and run only when the direct tests pass.
int FindReason()
{
    if (CoincheGroupApplies() && (ReasonCoincheTrumps() || ReasonTricksToConcede() || ReasonTakerKeepsControl()))
        return 5;
    if (ReasonShortTrumps()) return 1;
    if (ReasonRuffLosers()) return 2;
    if (ReasonLastTwoCards()) return 3;
    if (ReasonSingleLoser()) return 4;
    if (ReasonPartnerCanRuff()) return 7;
    if (ReasonTakerAskedLater()) return 8;
    if (ReasonHighContractRuff()) return 6;
    return 0;
}

}  // namespace

void BuildNoTrumpDrawReason()
{
    gNoTrumpDrawReason = 0;
    // The reset above stays in force here: with trumps not legal, no other legal suit, or no
    // opposing trump possible at 90%, the value is 0.
    if (!gTrumpIsLegal || gLegalSuitCount <= 1 || !IsSuitContract() || gOppTeamMaxTrumpsRaw[k90] <= 0) return;
    gNoTrumpDrawReason = FindReason();
}
