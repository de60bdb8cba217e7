// The coinchée ladder: doubles and redoubles of capots, the capot stage, the
// doubles of value bids, the openings, overcalls, responses and rebids by the
// situation of the auction, competition, sacrifices, the rescue of a doubled
// bid, and the last stages.
#include "ai/bidding/coinche_stages.h"

#include <initializer_list>

#include "ai/bidding/auction_queries.h"
#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_feature_helpers.h"
#include "ai/bidding/bid_stage_helpers.h"
#include "ai/bidding/coinche_context.h"
#include "ai/bidding/coinche_value_scan.h"
#include "ai/bidding/modern_bid_decision.h"
#include "ai/rules/bid_rule_runs.h"
#include "ai/rules/rule_interpreter.h"
#include "engine/bidding_rules.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"
#include "rules/rule_scripts.h"

namespace {

using bid_stages::RowField;
using bid_stages::SelectedRow;

constexpr int k80 = 10, k90 = 11, k100 = 12, k110 = 13, k130 = 15, k140 = 16, k150 = 17, kCapot = 20, kCapotBelote = 21;

int Last() { return gCoincheLastValue; }
bool Selected() { return gRuleSelCount > 0; }
bool HasRow(int code) { return FindBidCandidateRow(code) >= 0; }
const int* Row(int code) { return FindBidCandidateRecord(code)->field; }
bool RiskAboveCautious() { return RowField(kBidFieldRiskAboveCautious) != 0; }
bool Reckless() { return RowField(kBidFieldRiskReckless) != 0; }
bool SmallSuitOpening() { return gRuleOpening80Type.current != 0; }
bool LastSuitBidIsOpponents() { return gCoincheLastTeam != 2 && gCoincheLastTeam != (gCurrentPlayer & 1); }

// Runs a table, or nothing for a value without one.
void Run(RuleScript table)
{
  if (table) RunBidRuleScript(table);
}

void RunInOrder(std::initializer_list<RuleScript> tables)
{
  for (RuleScript t : tables) {
    if (Selected()) return;
    Run(t);
  }
}

void RefuseIfTooRiskyForScore(int id)
{
  if (Selected() && IsCoincheBidTooRiskyForScore()) RefuseForPrudence(id);
}

void RefuseIfTooRiskyUnlessOpponentsWin()
{
  if (!gCoincheOpponentsWinningBidIsLast) RefuseIfTooRiskyForScore(21008);
}

// ---- Openings and overcalls ----

// The opening tables of each risk level, by value: the 80 opening by the
// option (two aces or a small suit), then 90 to 150; nullptr where the level
// has none.
struct OpeningTables {
  RuleScript twoAces80, smallSuit80;
  RuleScript from90[7];
};
constexpr OpeningTables kOpeningTables[4] = {
    {kCoincheTableOpen80TwoAces,
     kCoincheTableOpen80SmallSuit,
     {kCoincheTableOpen90, kCoincheTableOpen100, kCoincheTableOpen110, kCoincheTableOpen120, kCoincheTableOpen130,
      kCoincheTableOpen140, kCoincheTableOpen150}},
    {kCoincheTableOpen80TwoAcesRisky,
     kCoincheTableOpen80SmallSuitRisky,
     {kCoincheTableOpen90Risky, kCoincheTableOpen100Risky, kCoincheTableOpen110Risky, kCoincheTableOpen120Risky,
      kCoincheTableOpen130Risky, kCoincheTableOpen140Risky, nullptr}},
    {kCoincheTableOpen80TwoAcesVeryRisky,
     kCoincheTableOpen80SmallSuitVeryRisky,
     {kCoincheTableOpen90VeryRisky, kCoincheTableOpen100VeryRisky, kCoincheTableOpen110VeryRisky,
      kCoincheTableOpen120VeryRisky, kCoincheTableOpen130VeryRisky, kCoincheTableOpen140VeryRisky, nullptr}},
    {kCoincheTableOpen80TwoAcesReckless,
     kCoincheTableOpen80SmallSuitReckless,
     {nullptr, kCoincheTableOpen100Reckless, nullptr, nullptr, nullptr, nullptr, nullptr}},
};

RuleScript OpeningTable(int level, int value)
{
  const OpeningTables& t = kOpeningTables[level];
  if (value == k80) return SmallSuitOpening() ? t.smallSuit80 : t.twoAces80;
  const int i = value - k90;
  return i >= 0 && i < 7 ? t.from90[i] : nullptr;
}

// The table the opening stage runs at the level and value: the very risky
// level only with a risk style above the cautious one, the reckless level
// only with the reckless style.
RuleScript OpeningStageTable(int level, int value)
{
  if ((level == 2 && !RiskAboveCautious()) || (level == 3 && !Reckless())) return nullptr;
  return OpeningTable(level, value);
}

void OpeningStageTables(int value, RuleScript* tables)
{
  for (int level = 0; level < 4; ++level) tables[level] = OpeningStageTable(level, value);
}

void OpeningStage()
{
  switch (gCoincheRiskLevel) {
  case 0: Run(OpeningStageTable(0, gCoincheTriedValue)); return;
  case 1:
    Run(OpeningStageTable(1, gCoincheTriedValue));
    if (gCoincheTriedValue == k80) RefuseIfTooRiskyForScore(21008);
    return;
  case 2:
    if (!RiskAboveCautious()) return;
    Run(OpeningStageTable(2, gCoincheTriedValue));
    RefuseIfTooRiskyForScore(21008);
    return;
  default:
    if (!Reckless()) return;
    Run(OpeningStageTable(3, gCoincheTriedValue));
    RefuseIfTooRiskyForScore(21008);
    return;
  }
}

// The overcall tables of each risk level, by value from 90 to 150; nullptr
// where the level has none.
constexpr RuleScript kOvercallTables[4][7] = {
    {kCoincheTableOvercall90, kCoincheTableOvercall100, kCoincheTableOvercall110, kCoincheTableOvercall120,
     kCoincheTableOpen130, nullptr, kCoincheTableOpen150},
    {kCoincheTableOvercall90Risky, kCoincheTableOvercall100Risky, kCoincheTableOvercall110Risky,
     kCoincheTableOvercall120Risky, kCoincheTableOpen130Risky, nullptr, nullptr},
    {kCoincheTableOvercall90VeryRisky, kCoincheTableOvercall100VeryRisky, kCoincheTableOvercall110VeryRisky,
     kCoincheTableOvercall120VeryRisky, kCoincheTableOpen130VeryRisky, nullptr, nullptr},
    {kCoincheTableOvercall90Reckless, kCoincheTableOvercall100Reckless, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// As for the openings, the very risky and reckless levels follow the risk style.
RuleScript OvercallStageTable(int level, int value)
{
  const int i = value - k90;
  if ((level == 2 && !RiskAboveCautious()) || (level == 3 && !Reckless())) return nullptr;
  return i >= 0 && i < 7 ? kOvercallTables[level][i] : nullptr;
}

void OvercallStageTables(int value, RuleScript* tables)
{
  for (int level = 0; level < 4; ++level) tables[level] = OvercallStageTable(level, value);
}

void OvercallStage()
{
  switch (gCoincheRiskLevel) {
  case 0: Run(OvercallStageTable(0, gCoincheTriedValue)); return;
  case 1: Run(OvercallStageTable(1, gCoincheTriedValue)); return;
  case 2:
    if (!RiskAboveCautious()) return;
    Run(OvercallStageTable(2, gCoincheTriedValue));
    RefuseIfTooRiskyUnlessOpponentsWin();
    return;
  default:
    if (!Reckless()) return;
    Run(OvercallStageTable(3, gCoincheTriedValue));
    RefuseIfTooRiskyUnlessOpponentsWin();
    return;
  }
}

// ---- Responses, support and rebids ----

int PartnerValue() { return gCoinchePartnerLastBid.value; }

void AnswerStage()
{
  const int p = PartnerValue();
  if (p >= 14 && p <= k140) return Run(kCoincheTableAnswer120Up);
  const RuleScript tables[] = {kCoincheTableAnswer80, kCoincheTableAnswer90, kCoincheTableAnswer100,
                               kCoincheTableAnswer110};
  if (p >= k80 && p <= k110) Run(tables[p - k80]);
}

void AnswerNewSuitStage()
{
  const int p = PartnerValue();
  const RuleScript tables[] = {kCoincheTableAnswerNewSuit80, kCoincheTableAnswerNewSuit90,
                               kCoincheTableAnswerNewSuit100, kCoincheTableAnswerNewSuit110};
  if (p >= k80 && p <= k110) Run(tables[p - k80]);
}

void AnswerChangeStage()
{
  const int p = PartnerValue();
  const RuleScript tables[] = {kCoincheTableAnswerChange90, kCoincheTableAnswerChange100, kCoincheTableAnswerChange110};
  if (p >= k90 && p <= k110) Run(tables[p - k90]);
}

bool PromisesAcesOrTens(const int* row)
{
  return AcesOfClass(row[kBidFieldMeaningAces]) > 0 || TensOfClass(row[kBidFieldMeaningTens]) > 0;
}

// The first two refusals of a support, shared with the belote raise.
void RefuseUnsoundSupport()
{
  if (const int* r = SelectedRow(); r && IsJumpSupportUnsound(r)) RefuseForPrudence(21009);
  if (const int* r = SelectedRow(); r && PromisesAcesOrTens(r) && !r[kBidFieldHasBelote] &&
                                    r[kBidFieldStandingContractWinsGame])
    RefuseForPrudence(21008);
}

void SupportStage()
{
  Run(kCoincheTableSupport);
  RefuseUnsoundSupport();
  if (const int* r = SelectedRow(); r && LacksTrumpForAceShow(r)) RefuseForPrudence(21010);
  if (const int* r = SelectedRow(); r && LacksLeadForAceShow(r)) RefuseForPrudence(21011);
  if (const int* r = SelectedRow(); r && IsOvercallOfLongSuitUnsound(r)) RefuseForPrudence(21009);
}

void BeloteRaiseStage()
{
  Run(kCoincheTableSupport);
  RefuseUnsoundSupport();
  for (int i = 0; i < gRuleSelCount; ++i) {
    int* row = gBidCandidates[gRuleSelRows[i]].field;
    row[kBidFieldValue] += 2;  // 20 points: one value step above the last bid
    row[kBidFieldBeloteRaised] = 1;
  }
}

void RebidStage()
{
  Run(kCoincheTableRebid);
  if (const int* r = SelectedRow(); r && r[kBidFieldStandingContractWinsGame]) RefuseForPrudence(21008);
}

void RecheckHundredAnswer(CoincheRowPredicate predicate)
{
  const int* r = SelectedRow();
  if (!r || r[kBidFieldValue] != k100 || r[kBidFieldStrongSideSuits] < 1 || r[kBidFieldTrumpHonourPoints] < 21) return;
  gRuleSelCount = 0;
  if (Last() == k90) RunCoincheCompetition();
  else ScanBidValues(k90, Last() + 1, AnswerStage, predicate, 0);
  if (!Selected()) ScanBidValues(k150, Last() + 1, AnswerStage, predicate, 0);
}

// The raise of the partner's suit by the value of the belote, one step above
// the opponents' bid. It is tried one step lower, so that the meaning is that
// of a plain support; a raise that would reach a value the auction refuses
// (a 170 without the option, a capot) is not tried.
void BeloteRaise()
{
  if (!IsBeloteRaiseSituation()) return;
  const int raised = Last() + 1;
  if (raised >= kCapot || !IsBidValid(raised)) return;
  gCoincheTriedValue = Last() - 1;
  ScanRiskLevels(BeloteRaiseStage, nullptr, 1);
}

bool AnswersPartnerKind(std::initializer_list<int> kinds)
{
  for (int k : kinds)
    if (gCoinchePartnerLastBid.kind == k) return true;
  return false;
}

void Responses()
{
  const int low = Last() + 1;
  const bool opening = AnswersPartnerKind({1, 7, 8, 9});
  if (opening) {
    ScanBidValues(k150, low, AnswerStage, AcceptsAnswer, 0);
    if (Selected()) RecheckHundredAnswer(AcceptsAnswer);
  }
  if (!Selected() && AnswersPartnerKind({7, 8, 9})) ScanBidValues(14, low, AnswerChangeStage, nullptr, 0);
  if (!Selected()) ScanBidValues(18, low, SupportStage, AcceptsSupport, 0);
  if (!Selected()) BeloteRaise();
  if (!Selected() && opening) {
    ScanBidValues(k150, low, AnswerStage, AcceptsAnswerShape, 0);
    if (Selected()) RecheckHundredAnswer(AcceptsAnswerShape);
    if (!Selected()) ScanBidValues(k130, low, AnswerNewSuitStage, nullptr, 0);
  }
}

void SituationStage()
{
  if (!(IsBlockingDoubleOn() || !(gCoincheLastDoubled || gCoincheLastRedoubled) ||
        gCoincheLastTeam == (gCurrentPlayer & 1)))
    return;
  switch (gCoincheSituation) {
  case 1: ScanBidValues(k150, k80, OpeningStage, nullptr, 0, OpeningStageTables); break;
  case 2: ScanBidValues(k150, Last() + 1, OvercallStage, nullptr, 0, OvercallStageTables); break;
  case 4: Responses(); break;
  case 5: ScanBidValues(k150, Last() + 1, RebidStage, AcceptsRebid, 0); break;
  default: break;
  }
  if (!Selected()) RunCoincheCompetition();
}

// ---- Competition ----

void CompeteStage()
{
  switch (gCoincheRiskLevel) {
  case 0: Run(kCoincheTableCompete); return;
  case 1: RunInOrder({kCoincheTableCompeteRiskyA, kCoincheTableCompeteRiskyB, kCoincheTableCompeteRiskyC}); return;
  case 2:
    if (!RiskAboveCautious()) return;
    RunInOrder({kCoincheTableCompeteVeryRiskyA, kCoincheTableCompeteVeryRiskyB, kCoincheTableCompeteVeryRiskyC,
                kCoincheTableCompeteVeryRiskyD});
    RefuseIfTooRiskyUnlessOpponentsWin();
    return;
  default:
    if (!Reckless()) return;
    RunInOrder({kCoincheTableCompeteRecklessA, kCoincheTableCompeteRecklessB,
                gCoincheOpponentsRaisedTo130 ? kCoincheTableCompete90To130 : nullptr});
    return;
  }
}

// ---- Doubles and redoubles ----

void ReplaceUselessDoubleIfSelected()
{
  if (Selected()) ReplaceUselessDouble();
}

void DoublesOfValueBids()
{
  gCoincheRiskLevel = 0;
  const RuleScript tables[] = {kCoincheTableDouble80,  kCoincheTableDouble90,  kCoincheTableDouble100,
                               kCoincheTableDouble110, kCoincheTableDouble120, kCoincheTableDouble130,
                               kCoincheTableDouble140, kCoincheTableDouble150, kCoincheTableDouble160,
                               kCoincheTableDouble170};
  for (int v = k80; v <= Last() && v <= 19 && !Selected(); ++v) Run(tables[v - k80]);
  if (!Selected()) return;
  const int relay1 = RowField(kBidFieldRelayCapotLevel1), relay2 = RowField(kBidFieldRelayCapotLevel2);
  if (Last() >= relay1 && Last() <= relay2 && gCoincheNotOneStepOver) {
    gRuleSelCount = 0;
    return;
  }
  if (gCoincheLastSuitBid == gBidPosition - 1) return;
  ReplaceUselessDouble();
}

bool LastSuitBidIsPrevious() { return gCoincheLastSuitBid >= 0 && gCoincheLastSuitBid == gBidPosition - 1; }

// ---- Capot answers, sacrifice and rescue ----

void AnswerPartnerCapotStage() { Run(kCoincheTableAnswerPartnerCapot); }
void CapotAfterLeadRequestStage() { Run(kCoincheTableCapotAfterLeadRequest); }

void PartnerCapotAnswer()
{
  ScanBidValues(kCapotBelote, kCapotBelote, AnswerPartnerCapotStage, nullptr, 0);
  if (Selected()) return;
  if (Last() == kCapot && gCoincheLastBidder == GetNextPlayer(gCurrentPlayer) &&
      GetLeadRequest(bid_rows::BidsConsidered(), gCurrentPlayer) != kLeadRequestNone)
    ScanBidValues(kCapotBelote, kCapotBelote, CapotAfterLeadRequestStage, nullptr, 0);
}

void SacrificeAnswerStage() { Run(kCoincheTableSacrificeAnswer); }

void SacrificeStage()
{
  if (gCoincheRiskLevel == 2) Run(kCoincheTableSacrifice);
  else if (gCoincheRiskLevel == 3 && Reckless()) Run(kCoincheTableSacrificeReckless);
}

void Sacrifice()
{
  const int low = Last() + 1;
  if (gCoincheTeamLastBid >= 0 && gCoinchePartnerLastBid.index >= 0) {
    ScanBidValues(k150, low, SacrificeAnswerStage, nullptr, 0);
    if (Selected()) return;
  }
  // The floor is the bid the player would make anyway.
  int floor;
  ScanBidValues(k150, low, OvercallStage, nullptr, 0, OvercallStageTables);
  if (const int* r = SelectedRow()) {
    floor = r[kBidFieldValue] + 1;
  } else {
    RunCoincheCompetition();
    floor = Selected() ? Last() + 2 : Last() + 1;
  }
  gRuleSelCount = 0;
  if (TestBidRuleScript(kCoincheTableSacrificeTest)) return;
  ScanBidValues(k150, floor, SacrificeStage, nullptr, 0);
}

void RescueStage() { Run(kCoincheTableRescue); }

// ---- The ladder ----

void RunStage(int stage)
{
  const int last = Last();
  // Only the stages of doubles and redoubles look for their rows.
  auto dbl = [] { return HasRow(kBidDouble); };
  auto redbl = [] { return HasRow(kBidRedouble); };
  switch (stage) {
  case 1:
    if (!dbl() || last < kCapot) return;
    gCoincheRiskLevel = 0;
    Run(kCoincheTableDoubleCapot);
    ReplaceUselessDoubleIfSelected();
    return;
  case 2:
    if (!redbl() || last < kCapot || !IsCapotSure(Row(kBidRedouble))) return;
    gCoincheRiskLevel = 0;
    Run(kCoincheTableRedoubleCapotSure);
    return;
  case 3:
    if (PartnerValue() == kCapot) PartnerCapotAnswer();
    return;
  case 4: CapotStage(DefersPassedOverRows()); return;
  case 5:
    if (dbl() && last < kCapot) DoublesOfValueBids();
    return;
  case 6:
    if (!redbl() || last >= kCapot) return;
    gCoincheRiskLevel = 0;
    if (IsCapotSure(Row(kBidRedouble))) Run(kCoincheTableRedoubleSure);
    if (!Selected()) Run(kCoincheTableRedouble);
    ReplaceUselessDoubleIfSelected();
    return;
  case 7:
    if (!dbl() || last < kCapot || gCoincheLastSuitBid + 3 != gBidPosition || !LastSuitBidIsOpponents() ||
        !IsLateCapotDoubleWorth())
      return;
    gCoincheRiskLevel = 0;
    Run(kCoincheTableDoubleCapotLate);
    ReplaceUselessDoubleIfSelected();
    return;
  case 8: SituationStage(); return;
  case 9:
    if (gRuleSacrificeBids.current && gCoincheOpponentsWinningBidIsLast) Sacrifice();
    return;
  case 10:
    if (NeedsRescueAfterDouble()) ScanBidValues(k110, last + 1, RescueStage, nullptr, 0);
    return;
  case 11:
    if (!(dbl() || redbl()) || LastSuitBidIsPrevious()) return;
    gCoincheRiskLevel = 0;
    Run(kBidTableDoubleSuitGameLost);
    return;
  case 12:
    if (PassIsCandidate()) return;
    gCoincheRiskLevel = 2;
    Run(kCoincheTableForced);
    return;
  default:
    gCoincheRiskLevel = 0;
    Run(kCoincheTablePass);
    return;
  }
}

}  // namespace

void RunCoincheCompetition()
{
  if (!LastSuitBidIsOpponents() || Last() + 1 >= kCapot) return;
  ScanBidValues(Last() + 1, Last() + 1, CompeteStage, AcceptsCompetition, 0);
}

namespace {

// The opening scan: it prepares every row at its first value before anything
// reads one, and with no suit bid yet every value from 80 up is tried.
bool SituationStageOpensWithPreparedRows()
{
  const bool open = IsBlockingDoubleOn() || !(gCoincheLastDoubled || gCoincheLastRedoubled) ||
                    gCoincheLastTeam == (gCurrentPlayer & 1);
  return open && gCoincheSituation == 1;
}

// Whether the stage may read the rows before it prepares them itself: the
// stages of doubles and redoubles end at once without their row (finding it
// reads only the codes), and so does nothing but the opening scan.
bool StageMayReadPendingRows(int stage)
{
  switch (stage) {
  case 5:
  case 7: return HasRow(kBidDouble);
  case 6: return HasRow(kBidRedouble);
  case 8: return !SituationStageOpensWithPreparedRows();
  default: return true;
  }
}

}  // namespace

// The capot stage leaves the rows of a last try it passed over pending: the
// opening scan overwrites them unread, every other stage gets them prepared.
void RunCoincheStages()
{
  for (int stage = 1; stage <= 13 && !Selected(); ++stage) {
    if (HasPendingRows() && StageMayReadPendingRows(stage)) CompletePendingRows();
    RunStage(stage);
  }
  CompletePendingRows();
}
