// The rule-script interpreter and its one state, the rule selection.
//
// A script is an ordered list of rules; the first rule that holds for at least
// one active row (field 0 not 0) decides, and the rows it accepts are narrowed
// by its tie-break keys. Not re-entrant: one run at a time, one selection.
#pragma once

#include <cstdint>

#include "ai/rules/card_rule_runs.h"  // the runs over the candidate cards, for the card rules
#include "ai/rules/rule_catalog.h"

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
