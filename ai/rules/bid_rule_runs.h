// The rule runs over the candidate bid rows and over the meaning context, and
// the choice of a bid from the selection they leave.
#pragma once

#include "ai/rules/rule_catalog.h"

// Runs the script over gBidCandidates (the rows in use, 198 fields each) at default level 1.
void RunBidRuleScript(RuleScript script);
// Whether the script selects a row; the selection count is then set to 0.
int TestBidRuleScript(RuleScript script);
// Runs the script over the one row of the bid-meaning context
// (gBidMeaningContext) at default level 0; the meaning codes are then those
// recorded for the row.
void RunMeaningRules(RuleScript script);

// The choice from the selection: the selection's ids, then one row (several
// tied rows give the entry PickDealDependentIndex(count) and 21003); sets
// gChosenBidCandidate, gChosenBidCode and gChosenBidValue. With nothing
// selected, the fallback bid (row 0, 21004).
void ChooseBidFromSelection();
