// The rule runs over the candidate-card table, and the choice of a card from
// the selection they leave.
#pragma once

#include "ai/rules/rule_catalog.h"

// Runs the script over gCandidateCards at that default level (0 70%, 1 90%, 2 100%).
void RunCardRuleScript(RuleScript script, int level);
// Runs at levels high, high - 1, ... low; stops at the first level that selects.
void RunCardRuleScriptFromLevel(RuleScript script, int high, int low);
// Levels 2, 1, 0.
void RunCardRuleScriptAllLevels(RuleScript script);
// Whether the script selects a card; the selection count is then set to 0.
int TestCardRuleScript(RuleScript script, int level);
// Appends the selection's ids to the explanation list, in recorded order.
void AddSelectionIds();

// The choice from the selection, written into the card choice's result
// (gChosenCardCandidate, gChosenCardSuit, gChosenCardSlot). With nothing
// selected, ChooseFirstLegalCardFallback decides. Several tied rows give the
// entry PickDealDependentIndex(count): the same deal, the same card.
void ChooseCardFromSelection();
// The same choice without touching the explanation list.
void PickCardFromSelection();
