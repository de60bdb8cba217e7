// Whether bid tables surely selects no candidate row, read from the rows
// alone without running it.
#pragma once

#include "ai/rules/rule_catalog.h"

// True when every script is null or without rules, or when for each no active row of gBidCandidates
// meets all the equalities of a field with a constant that every rule of the
// script starts with: the interpreter then refuses every row before reading
// the rest of any rule, and the run selects nothing.
bool BidTablesCannotSelect(const RuleScript* scripts, int count);

// The same read in two steps, for tables asked again and again: what the
// tables start with (kept in the table of every script read, so valid for
// the program's run), then whether the rows meet it.
constexpr int kBidTableScreenSets = 4;
struct BidTableScreen {
  bool open = false;  // some table can select whatever the rows hold
  int count = 0;
  const void* sets[kBidTableScreenSets] = {};
};
BidTableScreen ReadBidTableScreen(const RuleScript* scripts, int count);
bool BidTableScreenRefusesAll(const BidTableScreen& screen);
