// Whether bid tables surely select no candidate row, read from the rows
// alone without running them.
#pragma once

#include <cstdint>

#include "ai/rules/rule_catalog.h"

// Equalities of row fields with constants that a row must meet all of.
constexpr int kMaxBidRowEqualities = 6;
struct BidRowEqualities {
  std::uint8_t count = 0;
  std::uint8_t field[kMaxBidRowEqualities] = {};
  std::int16_t value[kMaxBidRowEqualities] = {};
};

// What a few tables start with: for each table (tables that start alike
// counted once), the equalities of a field with a constant that every rule
// of it starts with. The interpreter tests them on each row before reading
// the rest of a rule, so a table selects nothing when no active row meets
// all of its set. A table without rules selects nothing at all.
constexpr int kBidTableScreenSets = 4;
struct BidTableScreen {
  bool open = false;  // some table may select whatever the rows hold
  int count = 0;
  BidRowEqualities sets[kBidTableScreenSets];
};
// Reads what every bid table of the catalog starts with, once, so that no
// decision reads a script for its screen (the first coinchée deal does it).
void ReadBidTableStarts();
// Read from the scripts alone (null ones are passed over): a screen stays
// valid for the program's run.
BidTableScreen ReadBidTableScreen(const RuleScript* scripts, int count);
// True when none of the tables can select a row of gBidCandidates as they stand.
bool BidTableScreenRefusesAll(const BidTableScreen& screen);
