#include "ai/play/ruff_rules.h"

#include "ai/rules/card_rule_runs.h"
#include "ai/rules/rule_interpreter.h"

// The trump lists are not written yet: nothing selects and the choice ends in
// the fallback.
void RunForcedTrumpRules()
{
    gRuleSelCount = 0;
    ChooseCardFromSelection();
}

void RunRuffOrDiscardRules() {}
