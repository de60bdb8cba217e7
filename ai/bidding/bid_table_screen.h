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
// Read from the clauses the interpreter found every rule of the scripts
// starts with (null scripts are passed over): a screen stays valid for the
// program's run.
BidTableScreen ReadBidTableScreen(const RuleScript* scripts, int count);
// True when none of the tables can select a row of gBidCandidates as they stand.
bool BidTableScreenRefusesAll(const BidTableScreen& screen);
// Whether the row, as it stands, meets all the equalities of one of the sets.
bool BidTableScreenRowMeetsASet(const BidTableScreen& screen, const int* row);
// Whether the screen reads the field of the rows (an open screen reads none).
bool BidTableScreenReadsField(const BidTableScreen& screen, int field);

// How the tries of a value scan that prepares the rows without their
// meanings (ScanRiskThenValues) may leave the rows, for a screen read before
// its first try: a suit row takes one of the tried values, and the stage's
// acceptance only where mayAccept marks it (one bit by row); any other row
// takes no value and no acceptance. Every other field a try writes (score
// flags, jump, belote raise) may take any value, and so may the meaning
// fields, which the scan writes after its runs.
struct BidScanAhead {
  const int* values = nullptr;
  int valueCount = 0;
  std::uint32_t mayAccept = 0;
};
// False when the table surely selects no row of gBidCandidates at any try of
// the scan, as its rules' leading clauses show.
bool BidTableMaySelectInScan(RuleScript script, const BidScanAhead& ahead);
