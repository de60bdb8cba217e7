// The coinchée bid decision: the stages, the preemptive correction, the choice
// and its explanation (the belote raise, the risk or the prudence refusal).
#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_decision.h"
#include "ai/bidding/bid_feature_helpers.h"
#include "ai/bidding/bid_stage_helpers.h"
#include "ai/bidding/coinche_context.h"
#include "ai/bidding/coinche_stages.h"
#include "ai/bidding/coinche_value_scan.h"
#include "ai/rules/bid_rule_runs.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "engine/rule_predicates.h"
#include "files/rule_options.h"
#include "rules/rule_scripts.h"

namespace {

using bid_stages::SelectedRow;

constexpr int kExplainBeloteRaise = 21016;

void PreemptiveStage() { RunBidRuleScript(kCoincheTablePreemptive); }
void PreemptiveRiskyStage()
{
  // At a risk level other than 2 no script runs, so the selection stays as it was.
  if (gCoincheRiskLevel == 2) RunBidRuleScript(kCoincheTablePreemptiveRisky);
}

bool PreemptiveCorrectionApplies()
{
  const int* row = SelectedRow();
  // Without a selected suit row or with the preemptive option off there is nothing to raise, and
  // the row is not read further.
  if (!row || !gRulePreemptiveBids.current || row[kBidFieldValue] == kNone) return false;
  if (gCoincheLastTeam == 2 || gCoincheLastTeam == (gCurrentPlayer & 1)) return false;
  // Value codes rise by one per ten points: over an opponents' 12 a selected 13 qualifies, a 14
  // does not. A row already lifted by the belote raise is left alone.
  return row[kBidFieldValue] <= gCoincheLastValue + 1 && row[kBidFieldBeloteRaised] == 0;
}

void SearchPreemptiveBid()
{
  const int last = gCoincheLastValue;
  if (GetBiddingRiskType() != 0) {
    // The normal stage starts no lower than code 14: after 11 it covers 14 to 17, after 15 it
    // covers 16 and 17. From 17 on, low reaches 18 and the scan is skipped.
    const int low = last + 1 > 14 ? last + 1 : 14;
    if (low < 18) ScanBidValues(17, low, PreemptiveStage, nullptr, 0);
    // Tried when the scan above selected nothing. After a low bid it spans everything up to 17;
    // from 13 on it takes just the next two codes, so 14 gives 15 and 16.
    if (gRuleSelCount == 0) ScanBidValues(last < 13 ? 17 : last + 2, last + 1, PreemptiveRiskyStage, nullptr, 0);
  } else {
    ScanBidValues(17, last + 1, PreemptiveStage, nullptr, 0);
  }
}

// A bid just over the opponents may be raised to a preemptive one.
void ApplyPreemptiveCorrection()
{
  if (!PreemptiveCorrectionApplies()) return;
  const int* row = SelectedRow();
  SaveRuleSelection();
  const int savedRisk = gCoincheRiskLevel;
  SetFieldInAllBidCandidates(kBidFieldCheckedBidCode, row[kBidFieldCode]);
  SetFieldInAllBidCandidates(kBidFieldCheckedBidValue, row[kBidFieldValue]);
  if (!TestBidRuleScript(kCoincheTablePreemptiveTest)) {
    RestoreRuleSelection();
    return;
  }
  // Emptied so that a count above zero after the search can come from nothing but the search.
  gRuleSelCount = 0;
  SearchPreemptiveBid();
  if (gRuleSelCount > 0) {
    gCoinchePreemptiveChosen = 1;
    return;
  }
  RestoreRuleSelection();
  // The scans may have moved the level, which later picks the risk explanation, so it goes back
  // together with the selection.
  gCoincheRiskLevel = savedRisk;
}

void CopyChosenMeaning()
{
  const int row = gChosenBidCandidate >= 0 ? gChosenBidCandidate : 0;
  const int* f = gBidCandidates[row].field;
  gChosenBidMeaning.kind = f[kBidFieldMeaningKind];
  gChosenBidMeaning.trumps = f[kBidFieldMeaningTrumps];
  gChosenBidMeaning.aces = f[kBidFieldMeaningAces];
  gChosenBidMeaning.tens = f[kBidFieldMeaningTens];
  gChosenBidMeaning.request = f[kBidFieldMeaningRequest];
  gChosenBidSuit = gChosenBidValue != kNone ? gChosenBidCode - kBidClubs : kNone;
}

int RiskExplanation(int level)
{
  switch (level) {
  case 1: return kBidRiskRisky;
  case 2: return kBidRiskVeryRisky;
  case 3: return kBidRiskReckless;
  default: return 0;
  }
}

}  // namespace

void DecideCoincheeBid()
{
  gRuleSelCount = 0;
  gBidRiskExplanation = kBidRiskNone;
  gCoincheRiskLevel = 0;
  gCoincheFirstPrudentValue = kNone;
  gCoinchePreemptiveChosen = 0;
  RunCoincheStages();
  ApplyPreemptiveCorrection();
  const bool selected = gRuleSelCount > 0;
  // The first selected row is read only when one exists, and before the choice is made.
  const bool raised = selected && gBidCandidates[gRuleSelRows[0]].field[kBidFieldBeloteRaised] != 0;
  ChooseBidFromSelection();
  CopyChosenMeaning();
  if (!selected) return;
  if (raised) AddExplanation(kExplainBeloteRaise);
  // A first prudent value of 15 with 13 chosen counts as a refusal; with 15 chosen the risk level
  // is explained instead.
  const bool refused = gCoincheFirstPrudentValue != kNone &&
                       (gChosenBidValue == kNone || gCoincheFirstPrudentValue > gChosenBidValue);
  if (refused) AddExplanation(gCoinchePrudenceExplanation);
  else if (const int id = RiskExplanation(gCoincheRiskLevel)) AddExplanation(id);
}
