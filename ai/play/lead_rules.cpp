#include "ai/play/lead_rules.h"

#include "ai/rules/card_rule_runs.h"
#include "ai/rules/rule_interpreter.h"

// The lead lists are not written yet: the choice ends in the fallback.
void RunLeadRules()
{
    gRuleSelCount = 0;
    ChooseCardFromSelection();
}
