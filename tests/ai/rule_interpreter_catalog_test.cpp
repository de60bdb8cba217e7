// The compiled scripts of the catalog run through the interpreter's shortcuts
// (rule lengths and leading clauses read once, rows and rules passed over by
// the clauses that refuse them) and leave the same selection and run state as
// the same tokens read one by one from a copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <random>
#include <span>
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

// ---- The leading clauses read ahead of the runs ----

// A plain leading clause as the tokens give it.
struct TokenClause {
  int field, relation, right;
  bool operator==(const TokenClause&) const = default;
};

bool IsPlainTokenField(int index) { return index >= 0 && index < kFirstLevelField; }

// The plain leading clauses of the rule at p, read token by token: a plain
// field against a constant or another plain field, no modifier or "or"
// after it, at most six.
std::vector<TokenClause> LeadingClausesOf(const int* p)
{
  std::vector<TokenClause> clauses;
  if (*p == kTokEndClauses) return clauses;
  while (clauses.size() < 6) {
    const TokenClause c{p[0], p[1], p[2]};
    if (!IsPlainTokenField(c.field)) break;
    const bool withConstant = c.relation >= kTokEqualConst && c.relation <= kTokAtLeastConst;
    const bool withField = c.relation >= kTokGreaterField && c.relation <= kTokNotEqualField && IsPlainTokenField(c.right);
    if (!withConstant && !withField) break;
    if ((p[3] >= kTokPlusConst && p[3] <= kTokMinusField) || p[3] == kTokOr) break;
    clauses.push_back(c);
    p += 3;
  }
  return clauses;
}

bool TokenClauseHolds(const TokenClause& c, int value, int other)
{
  if (value == kUnknownValue) return false;
  const bool withField = c.relation >= kTokGreaterField;
  const int right = withField ? other : c.right;
  if (withField && other == kUnknownValue) return false;
  switch (c.relation) {
    case kTokEqualConst: case kTokEqualField: return value == right;
    case kTokGreaterConst: case kTokGreaterField: return value > right;
    case kTokLessConst: case kTokLessField: return value < right;
    case kTokNotEqualConst: case kTokNotEqualField: return value != right;
    case kTokAtMostConst: case kTokAtMostField: return value <= right;
    default: return value >= right;
  }
}

// Every script of the catalog: the clauses the interpreter gives as shared
// are, in order, the first rule's leading clauses that every rule starts
// with too, and each accepts the values the tokens accept.
TEST(RuleInterpreterCatalog, SharedLeadingClausesAreThoseEveryRuleStartsWith) {
  const int samples[] = {INT32_MIN, -3, -1, 0, 1, 2, 3, 5, 9, 10, 11, 19, 20, 21, 25, 26, 100, kUnknownValue, INT32_MAX};
  int sharedSeen = 0;
  for (int i = 0; i < kRuleScriptCatalogCount; ++i) {
    const RuleScriptInfo& info = kRuleScriptCatalog[i];
    std::vector<std::vector<TokenClause>> rules;
    for (const int* p = info.script; *p != kTokEndScript; ++p) {
      rules.push_back(LeadingClausesOf(p));
      while (*p != kTokEndRule) ++p;
    }
    std::vector<TokenClause> expected;
    if (!rules.empty())
      for (const TokenClause& c : rules.front())
        if (std::all_of(rules.begin(), rules.end(), [&c](const std::vector<TokenClause>& r) {
              return std::find(r.begin(), r.end(), c) != r.end();
            }))
          expected.push_back(c);
    int ruleCount = -1;
    std::span<const RuleLeadingClause> shared;
    ASSERT_TRUE(ReadSharedLeadingClauses(info.script, ruleCount, shared)) << info.name;
    EXPECT_EQ(ruleCount, static_cast<int>(rules.size())) << info.name;
    ASSERT_EQ(shared.size(), expected.size()) << info.name;
    for (size_t c = 0; c < expected.size(); ++c) {
      const TokenClause& t = expected[c];
      const RuleLeadingClause& r = shared[c];
      EXPECT_EQ(r.field, t.field) << info.name;
      EXPECT_EQ(r.otherField, t.relation >= kTokGreaterField ? t.right : -1) << info.name;
      for (int value : samples)
        for (int other : samples)
          EXPECT_EQ(RuleLeadingClauseHolds(r, value, other), TokenClauseHolds(t, value, other))
              << info.name << " clause " << c << " value " << value << " other " << other;
    }
    sharedSeen += static_cast<int>(shared.size());
  }
  EXPECT_GT(sharedSeen, 100);
}

// Fields ahead that may take any value: the screen's rows pass every clause
// that reads one.
std::uint32_t AnyRowMayPass(const RuleLeadingClause&, std::uint32_t rows, const void*) { return rows; }

// Over random tables, with random fields still ahead: a script that
// RuleScriptMaySelect says selects nothing selects nothing whatever values
// the fields ahead then take; and the screen says so often.
TEST(RuleInterpreterCatalog, ScriptsSelectNothingWhereTheirLeadingClausesSaySo) {
  std::mt19937 rng(13);
  int refused = 0, screened = 0;
  for (int i = 0; i < kRuleScriptCatalogCount; ++i) {
    const RuleScriptInfo& info = kRuleScriptCatalog[i];
    const int width = info.table == RuleTableKind::kCandidateBid    ? kBidFieldCount
                      : info.table == RuleTableKind::kMeaningContext ? kMeaningFieldCount
                                                                     : kCardFieldCount;
    const int level = info.table == RuleTableKind::kCandidateCard ? 1 : info.table == RuleTableKind::kCandidateBid;
    for (int trial = 0; trial < 12; ++trial) {
      const int rowCount = info.table == RuleTableKind::kMeaningContext ? 1 : 1 + static_cast<int>(rng() % 7);
      std::vector<int> table(static_cast<size_t>(rowCount * width));
      for (int& v : table) v = RandomValue(rng);
      for (int r = 0; r < rowCount; ++r) table[static_cast<size_t>(r * width)] = rng() % 6 != 0;
      std::bitset<kRowFieldsAheadCapacity> fields;
      for (int f = 1; f < width && f < kRowFieldsAheadCapacity; ++f)
        if (rng() % 12 == 0) fields.set(static_cast<size_t>(f));
      RowFieldsAhead ahead;
      ahead.fields = &fields;
      ahead.rowsThatMayPass = AnyRowMayPass;
      ++screened;
      if (RuleScriptMaySelect(info.script, table.data(), rowCount, width, ahead)) continue;
      ++refused;
      for (int later = 0; later < 6; ++later) {
        for (int r = 0; r < rowCount; ++r)
          for (int f = 1; f < width && f < kRowFieldsAheadCapacity; ++f)
            if (fields[static_cast<size_t>(f)]) table[static_cast<size_t>(r * width + f)] = RandomValue(rng);
        RunRuleScript(info.script, table.data(), rowCount, width, level);
        EXPECT_EQ(gRuleSelCount, 0) << info.name << " trial " << trial;
      }
    }
  }
  EXPECT_GT(refused, screened / 10);
}

}  // namespace
