// The compiled scripts of the catalog run through the interpreter's shortcuts
// (rule lengths and leading clauses read once) and give the same selection as
// the same tokens read one by one from a copy.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ai/rules/rule_catalog.h"
#include "ai/rules/rule_interpreter.h"
#include "rules/rule_fields.h"

namespace {

struct Selection {
  std::vector<int> rows, ids;
  bool operator==(const Selection&) const = default;
};

Selection RunOver(RuleScript script, const std::vector<int>& table, int rowCount)
{
  RunRuleScript(script, table.data(), rowCount, kBidFieldCount, 1);
  return {{gRuleSelRows, gRuleSelRows + gRuleSelCount}, {gRuleSelIds, gRuleSelIds + gRuleSelIdCount}};
}

TEST(RuleInterpreterCatalog, ShortcutsSelectLikeATokenCopy) {
  std::mt19937 rng(7);
  int selections = 0;
  for (int i = 0; i < kRuleScriptCatalogCount; ++i) {
    const RuleScriptInfo& info = kRuleScriptCatalog[i];
    if (info.table != RuleTableKind::kCandidateBid) continue;
    const std::vector<int> copy(info.script, info.script + info.tokenCount);
    for (int trial = 0; trial < 40; ++trial) {
      const int rowCount = 1 + static_cast<int>(rng() % 7);
      std::vector<int> table(static_cast<size_t>(rowCount * kBidFieldCount));
      for (int& v : table) v = static_cast<int>(rng() % 6);
      for (int r = 0; r < rowCount; ++r) {
        table[static_cast<size_t>(r * kBidFieldCount)] = 1;
        table[static_cast<size_t>(r * kBidFieldCount + 1)] = static_cast<int>(rng() % 10);
      }
      const Selection fast = RunOver(info.script, table, rowCount);
      const Selection plain = RunOver(copy.data(), table, rowCount);
      EXPECT_EQ(fast, plain) << info.name << " trial " << trial;
      selections += !fast.rows.empty();
    }
  }
  EXPECT_GT(selections, 100);
}

}  // namespace
