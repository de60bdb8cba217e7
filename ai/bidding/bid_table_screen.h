// Whether bid tables surely selects no candidate row, read from the rows
// alone without running it.
#pragma once

#include "ai/rules/rule_catalog.h"

// True when every script is null or without rules, or when for each no active row of gBidCandidates
// meets all the equalities of a field with a constant that every rule of the
// script starts with: the interpreter then refuses every row before reading
// the rest of any rule, and the run selects nothing.
bool BidTablesCannotSelect(const RuleScript* scripts, int count);
