/*
 * Decides among several candidate rows: the explanations are emptied, the rows evaluated and the
 * variant's decision called. Classique and tournoi walk a list of stages, skip those whose
 * condition fails and stop at the first rule table that leaves gRuleSelCount above 0. The risk of
 * that stage stays in gBidRiskExplanation, and its prudence check may run one more table before
 * ChooseBidFromSelection ends the decision.
 */
#include "ai/bidding/bid_decision.h"

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_features.h"
#include "ai/rules/bid_rule_runs.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "engine/bidding_rules.h"
#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "rules/rule_scripts.h"

int gBidRiskExplanation = kBidRiskNone;
std::uint8_t gBidPrudenceApplies = 0;

namespace {

enum class StageCondition { kAlways, kMelds, kRiskAboveCautious, kMeldsAndRiskAboveCautious, kReckless, kPassNotAllowed };
enum class PrudenceCheck { kNone, kA, kB };

// One step of the ladder. The prudence check is made only when the stage's own table has selected
// a row.
struct ClassicStage {
  StageCondition condition;
  int risk;
  RuleScript table;
  PrudenceCheck prudence;
};

// The classique and tournoi ladder: the first stage that selects a row ends it.
const ClassicStage kClassicStages[] = {
    {StageCondition::kMelds, kBidRiskNone, kBidTableCarreTakes, PrudenceCheck::kNone},
    {StageCondition::kAlways, kBidRiskNone, kBidTableStrongTakes, PrudenceCheck::kNone},
    {StageCondition::kAlways, kBidRiskRisky, kBidTableRiskyTakes, PrudenceCheck::kA},
    {StageCondition::kMelds, kBidRiskRisky, kBidTableMeldTakes, PrudenceCheck::kA},
    {StageCondition::kRiskAboveCautious, kBidRiskVeryRisky, kBidTableVeryRiskyTakes, PrudenceCheck::kB},
    {StageCondition::kMeldsAndRiskAboveCautious, kBidRiskVeryRisky, kBidTableVeryRiskyMeldTakes, PrudenceCheck::kB},
    {StageCondition::kReckless, kBidRiskReckless, kBidTableRecklessTakes, PrudenceCheck::kNone},
    {StageCondition::kPassNotAllowed, kBidRiskNone, kBidTableForcedTakes, PrudenceCheck::kNone},
    {StageCondition::kAlways, kBidRiskNone, kBidTablePassWeak, PrudenceCheck::kNone},
};

// The risk fields are the same in every row.
int RowField(int field) { return gBidCandidateCount > 0 ? gBidCandidates[0].field[field] : 0; }

bool StageRuns(StageCondition condition)
{
  switch (condition) {
  case StageCondition::kAlways: return true;
  case StageCondition::kMelds: return AreMeldsAllowed() != 0;
  case StageCondition::kRiskAboveCautious: return RowField(kBidFieldRiskAboveCautious) != 0;
  case StageCondition::kMeldsAndRiskAboveCautious:
    return AreMeldsAllowed() && RowField(kBidFieldRiskAboveCautious) != 0;
  case StageCondition::kReckless: return RowField(kBidFieldRiskReckless) != 0;
  case StageCondition::kPassNotAllowed: return IsBidValid(kBidPass) == 0;
  }
  return false;
}

// What both prudence checks need: a selection that a pass could replace, in a
// game played to a points target.
bool PrudenceMayApply() { return gRuleSelCount > 0 && IsBidValid(kBidPass) && IsGameInPoints(); }

// Players 0 and 2 share total 0, players 1 and 3 total 1.
int OwnTotal() { return gGameTotalsBefore[gCurrentPlayer & 1]; }
int TheirTotal() { return gGameTotalsBefore[(gCurrentPlayer & 1) ^ 1]; }

// Far from the target while the opponents are close.
bool IsPrudenceAForScore()
{
  // With a target of 1000, 880 against 950 applies: 120 points are missing against 50. At 890 the
  // player's team misses 110, which is not enough.
  const int target = GetGameTargetPoints();
  return PrudenceMayApply() && target - OwnTotal() > 110 && target - TheirTotal() <= 50;
}

// Behind by half the target or more, unless both teams still have far to go.
bool IsPrudenceBForScore()
{
  if (!PrudenceMayApply()) return false;
  // With a target of 1000, 600 against 100 stops at the first test, a lead of 500. 300 against 700
  // passes it, and as the opponents miss 300, under 324, the result is true.
  const int target = GetGameTargetPoints();
  if (OwnTotal() - TheirTotal() >= target / 2) return false;
  return !(target - TheirTotal() >= 324 && target - OwnTotal() >= 162);
}

void ApplyPrudence(PrudenceCheck check)
{
  if (check == PrudenceCheck::kA && IsPrudenceAForScore()) gBidPrudenceApplies = 1;
  if (check == PrudenceCheck::kB && IsPrudenceBForScore()) gBidPrudenceApplies = 1;
}

void RunClassicLadder()
{
  for (const ClassicStage& stage : kClassicStages) {
    if (!StageRuns(stage.condition)) continue;
    // A later stage that runs overwrites this. The last stage has the condition kAlways and no
    // risk, so a ladder without a selection ends with kBidRiskNone.
    gBidRiskExplanation = stage.risk;
    RunBidRuleScript(stage.table);
    if (gRuleSelCount == 0) continue;
    ApplyPrudence(stage.prudence);
    return;
  }
}

}  // namespace

void DecideClassicBid()
{
  gRuleSelCount = 0;
  gBidRiskExplanation = kBidRiskNone;
  gBidPrudenceApplies = 0;
  RunClassicLadder();
  // The explanations gathered for the selection are dropped, and the risk is listed ahead of what
  // the pass table adds. The last line of the function adds the risk only in the other case, so
  // this function lists it once.
  if (gBidPrudenceApplies) {
    ClearExplanations();
    if (gBidRiskExplanation > 0) AddExplanation(gBidRiskExplanation);
    RunBidRuleScript(kBidTablePassForScore);
  }
  ChooseBidFromSelection();
  if (!gBidPrudenceApplies && gBidRiskExplanation > 0) AddExplanation(gBidRiskExplanation);
}

void DecideComputerBid()
{
  ClearExplanations();
  EvaluateBidCandidates();
  // The decisions below test fields of the rows, so the evaluation has to come first.
  switch (gRuleBeloteType.current) {
  case kClassique:
  case kTournoi: DecideClassicBid(); break;
  case kModerne: DecideModernBid(); break;
  case kCoinchee: DecideCoincheeBid(); break;
  default: ChooseFallbackBid(); break;
  }
}
