// The rule-script interpreter and its one state, the rule selection.
//
// A script is an ordered list of rules; the first rule that holds for at least
// one active row (field 0 not 0) decides, and the rows it accepts are narrowed
// by its tie-break keys. Not re-entrant: one run at a time, one selection.
#pragma once

#include <bitset>
#include <climits>
#include <cstdint>
#include <span>

#include "ai/rules/card_rule_runs.h"  // the runs over the candidate cards, for the card rules
#include "ai/rules/rule_catalog.h"
#include "ai/rules/rule_tokens.h"  // the unknown value

// Capacities. A bid table can hold 10 rows, so the selection holds 10; the data
// records at most 11 ids per rule, and the compiler refuses more than 20.
constexpr int kRuleSelectionRows = 10;
constexpr int kRuleIdCapacity = 20;

// ---- RuleSelection ----
extern int gRuleSelCount;                           // selected rows; 0 none
extern int gRuleSelRows[kRuleSelectionRows];        // in the order they were selected
extern int gRuleBestRow;                            // the row that made the selection
extern int gRuleSelIdCount;
extern int gRuleSelIds[kRuleIdCapacity];            // ids recorded for gRuleBestRow
extern int gRuleRowActionCount;
extern int gRuleRowActions[kRuleIdCapacity];        // ids recorded for the row being tested

// Run parameters of the current (or last) run.
struct RuleRunState {
  const int* position = nullptr;  // script position
  const int* table = nullptr;     // row table base
  int rowCount = 0;
  int rowWidth = 0;
  int defaultLevel = 0;
  int currentRow = -1;
};
extern RuleRunState gRuleRun;

// The saved copy, written by SaveRuleSelection.
extern int gRuleSavedSelCount;
extern int gRuleSavedSelRows[kRuleSelectionRows];
extern int gRuleSavedSelIdCount;
extern int gRuleSavedSelIds[kRuleIdCapacity];

// Tie-break switches read by the keys 2008 and 2009. They belong to the
// features that compute them; the interpreter only reads them.
extern std::uint8_t gAntiSqueezeSignal;
extern std::uint8_t gHighContract;

// Runs the script over rowCount rows of rowWidth ints each; the result is left
// in the selection. A table without active rows ends with an empty selection.
void RunRuleScript(RuleScript script, const int* rows, int rowCount, int rowWidth, int defaultLevel);
// Runs at default level high, high - 1, ... down to low; stops at the first run that selects.
void RunRuleScriptFromLevel(RuleScript script, const int* rows, int rowCount, int rowWidth, int high,
                            int low);
// Runs and returns whether a row was selected; the count is then set to 0 (rows and ids stay).
int TestRuleScript(RuleScript script, const int* rows, int rowCount, int rowWidth, int defaultLevel);

// Reads every script of the catalog into the form its runs test, which a
// script's first run does otherwise: done ahead, it spares the first decisions.
void DecodeRuleScripts();

void SaveRuleSelection();
void RestoreRuleSelection();

// What the last runs left for later readers: the run parameters, the
// selection and its ids. A caller that keeps the outcome of scripts run over
// the same rows can give it back instead of running them again.
struct RuleRunOutcome {
  RuleRunState run;
  int selCount = 0;
  int selRows[kRuleSelectionRows] = {};
  int bestRow = -1;
  int selIdCount = 0;
  int selIds[kRuleIdCapacity] = {};
};
void CaptureRuleRunOutcome(RuleRunOutcome& outcome);
// Gives back the parameters, the ids and, when the runs selected, the rows.
void RestoreRuleRunOutcome(const RuleRunOutcome& outcome);

// ---- The leading clauses of a catalog script, read ahead of its runs ----

// A plain leading clause of a rule, as the runs test it on a row before the
// rest of the rule: a plain field (below the level-indexed ones) compared with
// a constant, read as the range of values it accepts (low .. high, without
// `excluded` for a "not equal"), or, with otherField set, with another plain
// field by `relation`. The clauses stop at the first one with a modifier or
// inside an or-chain. An unknown value never holds.
enum class RuleRelation : std::uint8_t { kEqual, kGreater, kLess, kNotEqual, kAtMost, kAtLeast, kNone };
constexpr std::int64_t kRuleClauseExcludesNothing = INT64_MIN;
struct RuleLeadingClause {
  int field;
  std::int64_t low, high, excluded;
  int otherField;  // -1, or the field compared with instead, by the relation
  RuleRelation relation;
};
// Whether the clause holds for a row whose field reads `value` and whose
// other field (for a comparison of fields) reads `other`.
inline bool RuleLeadingClauseHolds(const RuleLeadingClause& c, int value, int other) {
  if (value == kUnknownValue) return false;
  if (c.otherField < 0) return value >= c.low && value <= c.high && value != c.excluded;
  if (other == kUnknownValue) return false;
  switch (c.relation) {
    case RuleRelation::kEqual: return value == other;
    case RuleRelation::kGreater: return value > other;
    case RuleRelation::kLess: return value < other;
    case RuleRelation::kNotEqual: return value != other;
    case RuleRelation::kAtMost: return value <= other;
    case RuleRelation::kAtLeast: return value >= other;
    default: return false;
  }
}

// The clauses that every rule of a catalog script starts with, in the first
// rule's order, and the number of its rules; false for a stream outside the
// catalog. They stand for the program's run.
bool ReadSharedLeadingClauses(RuleScript script, int& ruleCount, std::span<const RuleLeadingClause>& shared);

// Fields of the rows that a screen does not read as they stand, since they
// are still to change before the runs it stands for: for a clause that reads
// one, rowsThatMayPass gives the rows, among those given (one bit by row),
// for which the clause may hold then.
constexpr int kRowFieldsAheadCapacity = 256;
struct RowFieldsAhead {
  const std::bitset<kRowFieldsAheadCapacity>* fields = nullptr;
  std::uint32_t (*rowsThatMayPass)(const RuleLeadingClause& clause, std::uint32_t rows, const void* context) = nullptr;
  const void* context = nullptr;
};
// False when no rule of the script can select a row of the table, as its
// leading clauses show over the active rows with the fields ahead as
// mayHold says; true whenever that cannot be told (a stream outside the
// catalog, rows narrower than its clauses' fields).
bool RuleScriptMaySelect(RuleScript script, const int* rows, int rowCount, int rowWidth, const RowFieldsAhead& ahead);
