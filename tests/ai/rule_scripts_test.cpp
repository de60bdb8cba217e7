// The compiled rule scripts: how many there are, that every stream reads back
// cleanly by the interpreter's grammar, and that their ids have texts.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>
#include <vector>
#include <set>
#include <string>

#include "ai/rules/rule_catalog.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/rules/rule_tokens.h"
#include "rules/rule_fields.h"
#include "rules/rule_scripts.h"

namespace {

bool IsFeatureScript(const RuleScriptInfo& info) {
  return std::strncmp(info.file, "card/features_", 14) == 0;
}

// Walks a stream with the grammar the interpreter reads; records the ids.
class StreamWalker {
 public:
  StreamWalker(const RuleScriptInfo& info, std::set<int>& ids) : info_(info), ids_(ids) {}

  // Returns an empty string when the stream is well formed, else what is wrong.
  std::string Walk(int& rules) {
    rules = 0;
    while (Peek() != kTokEndScript) {
      if (pos_ >= info_.tokenCount) return "runs past its end";
      std::string e = WalkRule();
      if (!e.empty()) return e + " in rule " + std::to_string(rules + 1);
      ++rules;
    }
    return pos_ + 1 == info_.tokenCount ? "" : "has tokens after its end";
  }

 private:
  const RuleScriptInfo& info_;
  std::set<int>& ids_;
  int pos_ = 0;

  int Peek() const { return pos_ < info_.tokenCount ? info_.script[pos_] : kTokEndScript; }
  int Next() { return pos_ < info_.tokenCount ? info_.script[pos_++] : kTokEndScript; }

  std::string Field() {
    int f = Next();
    if (f < 0 || f >= 637) return "field out of range";
    if (Peek() >= kTokLevel0 && Peek() <= kTokLevel2) {
      if (f < kFirstLevelField) return "level after a single field";
      ++pos_;
    }
    return "";
  }
  std::string Modifiers() {
    while (Peek() >= kTokPlusConst && Peek() <= kTokMinusField) {
      int m = Next();
      if (m >= kTokPlusField) {
        std::string e = Field();
        if (!e.empty()) return e;
      } else {
        int c = Next();
        if (c >= kFirstRuleToken && c <= kLastRuleToken) return "modifier is a control token";
      }
    }
    return "";
  }
  std::string Clause() {
    std::string e = Field();
    if (e.empty()) e = Modifiers();
    if (!e.empty()) return e;
    int rel = Next();
    if (rel >= kTokGreaterField && rel <= kTokNotEqualField) {
      e = Field();
    } else if (rel >= kTokEqualConst && rel <= kTokAtLeastConst) {
      int c = Next();
      if (c >= kFirstRuleToken && c <= kLastRuleToken) return "constant is a control token";
    } else {
      return "bad relation";
    }
    return e.empty() ? Modifiers() : e;
  }
  std::string WalkRule() {
    while (Peek() != kTokEndClauses) {
      std::string e = Clause();
      if (!e.empty()) return e;
      if (Peek() == kTokOr) ++pos_;
    }
    ++pos_;
    for (;;) {
      if (Peek() == kTokId) {
        ++pos_;
        ids_.insert(Next());
      } else if (Peek() == kTokConditionalId) {
        ++pos_;
        std::string e = Clause();
        if (!e.empty()) return e;
        ids_.insert(Next());
      } else {
        break;
      }
    }
    while (Peek() != kTokEndRule) {
      std::string e = Field();
      if (!e.empty()) return e;
      int k = Next();
      if (k < kTokKeyMin || k > kTokKeyByContractHeight) return "bad key";
    }
    ++pos_;
    return "";
  }
};

std::set<int> LoadTextIds(const std::string& path) {
  std::set<int> ids;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    ids.insert(std::stoi(line.substr(0, line.find('\t'))));
  }
  return ids;
}

TEST(RuleScriptsTest, CardScriptTotals) {
  // 238 card-choice and card-warning lists with 988 rules, and 14 feature
  // scripts with 28 rules. The totals were once quoted as 253 scripts and
  // 1,017 rules, one one-rule script more than any list or feature uses; the
  // check holds the scripts the program really has.
  // The token count of the choice lists is a fingerprint: it changes when a
  // transcribed rule or the compiler's output changes.
  int scripts = 0, rules = 0, featureScripts = 0, featureRules = 0, listTokens = 0;
  for (int i = 0; i < kRuleScriptCatalogCount; ++i) {
    const RuleScriptInfo& info = kRuleScriptCatalog[i];
    if (!info.isCardScript) continue;
    ++scripts;
    rules += info.ruleCount;
    if (IsFeatureScript(info)) {
      ++featureScripts;
      featureRules += info.ruleCount;
    } else if (std::strcmp(info.file, "card/card_checks.txt") != 0) {
      listTokens += info.tokenCount;
    }
  }
  EXPECT_EQ(scripts, 252);
  EXPECT_EQ(rules, 1016);
  EXPECT_EQ(featureScripts, 14);
  EXPECT_EQ(featureRules, 28);
  EXPECT_EQ(listTokens, 28284);
  const RuleScriptInfo* largest = FindRuleScript("kLeadTrumpScript43");
  ASSERT_NE(largest, nullptr);
  EXPECT_EQ(largest->ruleCount, 31);
  EXPECT_EQ(largest->tokenCount, 1059);
}

TEST(RuleScriptsTest, EveryStreamReadsBackAndItsIdsHaveTexts) {
  std::set<int> texts = LoadTextIds(std::string(QUORVIN_DATA_DIR) + "/texts/ai_card.txt");
  ASSERT_FALSE(texts.empty());
  for (int i = 0; i < kRuleScriptCatalogCount; ++i) {
    const RuleScriptInfo& info = kRuleScriptCatalog[i];
    if (!info.isCardScript) continue;
    std::set<int> ids;
    int rules = 0;
    StreamWalker walker(info, ids);
    EXPECT_EQ(walker.Walk(rules), "") << info.name;
    EXPECT_EQ(rules, info.ruleCount) << info.name;
    for (int id : ids) {
      if (IsFeatureScript(info)) {
        EXPECT_TRUE(id >= 0 && id <= 2) << info.name << " records code " << id;
      } else if (id != 20500) {
        EXPECT_TRUE(texts.count(id)) << info.name << " records " << id << " without a text";
      }
    }
  }
}

TEST(RuleScriptsTest, EveryCardScriptRunsSafelyOverRandomTables) {
  // Small values near the constants the scripts compare with, some unknowns,
  // some inactive rows: a run must select only active rows, within capacity.
  std::mt19937 random(20260);
  std::vector<int> table(8 * kCardFieldCount);
  for (int round = 0; round < 12; ++round) {
    int rows = 1 + round % 8;
    for (int& cell : table) {
      int r = static_cast<int>(random() % 100);
      cell = r < 3 ? kUnknownValue : r % 8;
    }
    for (int row = 0; row < rows; ++row) table[row * kCardFieldCount] = (random() % 4) != 0;
    for (int i = 0; i < kRuleScriptCatalogCount; ++i) {
      const RuleScriptInfo& info = kRuleScriptCatalog[i];
      if (!info.isCardScript) continue;
      for (int level = 0; level < 3; ++level) {
        RunRuleScript(info.script, table.data(), rows, kCardFieldCount, level);
        ASSERT_LE(gRuleSelCount, rows) << info.name;
        ASSERT_LE(gRuleSelIdCount, kRuleIdCapacity) << info.name;
        for (int k = 0; k < gRuleSelCount; ++k) {
          ASSERT_NE(table[gRuleSelRows[k] * kCardFieldCount], 0) << info.name;
        }
        if (gRuleSelCount == 0) {
          ASSERT_EQ(*gRuleRun.position, kTokEndScript) << info.name;
        } else {
          ASSERT_EQ(gRuleRun.position[-1], kTokEndRule) << info.name;
        }
      }
    }
  }
}

TEST(RuleScriptsTest, LookupByNameAndNumber) {
  const RuleScriptInfo* info = FindRuleScript("kFollowScript01");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->script, kFollowScript01);
  EXPECT_EQ(info->ruleCount, 2);
  EXPECT_EQ(info->table, RuleTableKind::kCandidateCard);
  EXPECT_EQ(GetRuleScriptInfo(static_cast<int>(info - kRuleScriptCatalog)), info);
  EXPECT_EQ(FindRuleScript("kNoSuchScript"), nullptr);
  EXPECT_EQ(GetRuleScriptInfo(-1), nullptr);
  EXPECT_EQ(GetRuleScriptInfo(kRuleScriptCatalogCount), nullptr);
  // The first rule of kFollowScript01, "f286=0, f2>2; keys: max f3" with id 20564.
  const int expected[] = {286, kTokEqualConst, 0, 2, kTokGreaterConst, 2, kTokEndClauses,
                          kTokId, 20564, 3, kTokKeyMax, kTokEndRule};
  for (size_t k = 0; k < sizeof expected / sizeof expected[0]; ++k) EXPECT_EQ(kFollowScript01[k], expected[k]);
}

TEST(RuleScriptsTest, FieldConstantsFollowTheTable) {
  EXPECT_EQ(kCardFieldCount, 637);
  EXPECT_EQ(kCardFieldLegal, 0);
  EXPECT_EQ(kCardFieldCardSlot, 2);
  EXPECT_EQ(kCardFieldParam200, 200);
  EXPECT_EQ(kCardFieldParam204, 204);
  EXPECT_EQ(kCardFieldSuitsNextPartnerVoidWithTrumps, 634);
}

}  // namespace
