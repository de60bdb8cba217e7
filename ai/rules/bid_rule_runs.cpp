/*
 * Feeds the bid candidates and the one-row meaning context to the rule interpreter, and turns the
 * selection a run leaves behind into a bid, which must happen before another run replaces it.
 */
#include "ai/rules/bid_rule_runs.h"

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_decision.h"
#include "ai/bidding/bid_meaning_context.h"
#include "ai/rules/card_rule_runs.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/play_queries.h"

namespace {

// The first record's fields serve as the start of a flat table, with kBidFieldCount passed as the
// row width.
const int* BidTable() { return gBidCandidates[0].field; }

}  // namespace

void RunBidRuleScript(RuleScript script) {
  RunRuleScript(script, BidTable(), gBidCandidateCount, kBidFieldCount, 1);
}

int TestBidRuleScript(RuleScript script) {
  return TestRuleScript(script, BidTable(), gBidCandidateCount, kBidFieldCount, 1);
}

void RunMeaningRules(RuleScript script) {
  RunRuleScript(script, gBidMeaningContext, 1, kMeaningFieldCount, 0);
}

void ChooseBidFromSelection() {
  if (gRuleSelCount == 0) {
    ChooseFallbackBid();
    return;
  }
  AddSelectionIds();
  int pick = 0;
  if (gRuleSelCount > 1) pick = PickDealDependentIndex(gRuleSelCount);
  // An index outside the selection falls back to its first row.
  if (pick < 0 || pick >= gRuleSelCount) pick = 0;
  TakeBidCandidateRow(gRuleSelRows[pick], true);
  if (gRuleSelCount > 1) AddExplanation(kExplainRandomBid);
}
