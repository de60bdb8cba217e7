#include "ai/play/discard_rules.h"

#include "ai/play/card_choice.h"
#include "ai/play/ruff_rules.h"
#include "ai/rules/card_rule_runs.h"
#include "ai/rules/rule_interpreter.h"

void RunFreeChoiceRules()
{
    gRuleSelCount = 0;
    if (gTrumpIsLegal) RunRuffOrDiscardRules();
    if (gRuleSelCount == 0) RunDiscardRules();
    ChooseCardFromSelection();
}

// The discard lists are not written yet; nothing selects.
void RunDiscardRules() {}
