/*
 * Binds the rule interpreter to the candidate-card table, so that callers name just a script and
 * its levels and then read the shared selection.
 */
#include "ai/rules/card_rule_runs.h"

#include "ai/play/candidate_card.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"

namespace {

const int* CandidateTable() { return gCandidateCards[0].field; }

}  // namespace

void RunCardRuleScript(RuleScript script, int level) {
  RunRuleScript(script, CandidateTable(), gCandidateCount, kCardFieldCount, level);
}

void RunCardRuleScriptFromLevel(RuleScript script, int high, int low) {
  RunRuleScriptFromLevel(script, CandidateTable(), gCandidateCount, kCardFieldCount, high, low);
}

void RunCardRuleScriptAllLevels(RuleScript script) { RunCardRuleScriptFromLevel(script, 2, 0); }

int TestCardRuleScript(RuleScript script, int level) {
  return TestRuleScript(script, CandidateTable(), gCandidateCount, kCardFieldCount, level);
}

// Reads the ids of the latest run, so it must be called before another run replaces them.
void AddSelectionIds() {
  for (int i = 0; i < gRuleSelIdCount; ++i) AddExplanation(gRuleSelIds[i]);
}
