#include "ai/play/follow_rules.h"

#include "ai/rules/card_rule_runs.h"
#include "ai/rules/rule_interpreter.h"

// The follow list is not written yet: the choice ends in the fallback.
void RunFollowSuitRules()
{
    gRuleSelCount = 0;
    ChooseCardFromSelection();
}
