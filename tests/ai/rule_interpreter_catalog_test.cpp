// The compiled scripts of the catalog run through the interpreter's shortcuts
// (rule lengths and leading clauses read once, rows and rules passed over by
// the clauses that refuse them) and leave the same selection and run state as
// the same tokens read one by one from a copy.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ai/rules/rule_catalog.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/rules/rule_tokens.h"
#include "rules/rule_fields.h"

namespace {

struct Outcome {
  std::vector<int> rows, ids, rowActions;
  long position = 0;  // tokens from the script's start
  int currentRow = -1;
  bool operator==(const Outcome&) const = default;
};

Outcome RunOver(RuleScript script, const std::vector<int>& table, int rowCount, int width, int level)
{
  RunRuleScript(script, table.data(), rowCount, width, level);
  Outcome o{{gRuleSelRows, gRuleSelRows + gRuleSelCount},
            {gRuleSelIds, gRuleSelIds + gRuleSelIdCount},
            {},
            gRuleRun.position - script,
            gRuleRun.currentRow};
  if (gRuleSelCount > 0) o.rowActions.assign(gRuleRowActions, gRuleRowActions + gRuleRowActionCount);
  return o;
}

// Small values, so that the rules' comparisons go both ways, and now and then
// the unknown value, which no clause accepts.
int RandomValue(std::mt19937& rng) { return rng() % 16 == 0 ? kUnknownValue : static_cast<int>(rng() % 6); }

TEST(RuleInterpreterCatalog, ShortcutsSelectLikeATokenCopy) {
  std::mt19937 rng(7);
  int selections = 0;
  for (int i = 0; i < kRuleScriptCatalogCount; ++i) {
    const RuleScriptInfo& info = kRuleScriptCatalog[i];
    const bool bidRows = info.table == RuleTableKind::kCandidateBid;
    if (!bidRows && info.table != RuleTableKind::kMeaningContext) continue;
    const int width = bidRows ? kBidFieldCount : kMeaningFieldCount;
    const int level = bidRows ? 1 : 0;
    const std::vector<int> copy(info.script, info.script + info.tokenCount);
    for (int trial = 0; trial < 40; ++trial) {
      const int rowCount = bidRows ? 1 + static_cast<int>(rng() % 7) : 1;
      std::vector<int> table(static_cast<size_t>(rowCount * width));
      for (int& v : table) v = RandomValue(rng);
      for (int r = 0; r < rowCount; ++r) {
        table[static_cast<size_t>(r * width)] = 1;
        table[static_cast<size_t>(r * width + 1)] = static_cast<int>(rng() % 10);
      }
      const Outcome fast = RunOver(info.script, table, rowCount, width, level);
      const Outcome plain = RunOver(copy.data(), table, rowCount, width, level);
      EXPECT_EQ(fast, plain) << info.name << " trial " << trial;
      selections += !fast.rows.empty();
    }
  }
  EXPECT_GT(selections, 100);
}

// The card scripts over tables of one to eight candidate rows, some inactive,
// at each level: the rules' later clauses, tested over all the rows at once
// when they are simple, select and leave the run state as the token copy.
TEST(RuleInterpreterCatalog, CardScriptsSelectLikeATokenCopyAtEveryLevel) {
  std::mt19937 rng(11);
  int selections = 0, runs = 0;
  for (int i = 0; i < kRuleScriptCatalogCount; ++i) {
    const RuleScriptInfo& info = kRuleScriptCatalog[i];
    if (info.table != RuleTableKind::kCandidateCard) continue;
    const std::vector<int> copy(info.script, info.script + info.tokenCount);
    for (int trial = 0; trial < 24; ++trial) {
      const int rowCount = 1 + static_cast<int>(rng() % 8);
      std::vector<int> table(static_cast<size_t>(rowCount * kCardFieldCount));
      for (int& v : table) v = RandomValue(rng);
      for (int r = 0; r < rowCount; ++r) table[static_cast<size_t>(r * kCardFieldCount)] = rng() % 8 != 0;
      for (int level = 0; level < 3; ++level) {
        const Outcome fast = RunOver(info.script, table, rowCount, kCardFieldCount, level);
        const Outcome plain = RunOver(copy.data(), table, rowCount, kCardFieldCount, level);
        EXPECT_EQ(fast, plain) << info.name << " trial " << trial << " level " << level;
        selections += !fast.rows.empty();
        ++runs;
      }
    }
  }
  EXPECT_GT(selections, runs / 20);
}

}  // namespace
