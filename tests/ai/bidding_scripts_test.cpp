// The bidding rule scripts as data: how many there are, that the compiled
// catalog holds every one of them, and that their ids agree with the
// explanation texts and the meaning codes. The files are also read here by a
// small reader of their own (script headers, rule lines, id lists), so that the
// catalog is compared with the data rather than with itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ai/rules/rule_catalog.h"

namespace {

namespace fs = std::filesystem;

struct RuleIds {
  std::vector<int> ids;  // every id of the rule, conditional ones included
};

struct ScriptData {
  std::string name;
  std::string file;
  std::string table;  // field table the script runs over
  std::vector<RuleIds> rules;
};

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The ids between the brackets that open a rule line, quoted reminders skipped.
RuleIds ReadIds(const std::string& body) {
  RuleIds rule;
  size_t close = std::string::npos;
  bool quoted = false;
  for (size_t i = 1; i < body.size(); ++i) {
    if (body[i] == '"') quoted = !quoted;
    if (!quoted && body[i] == ']') {
      close = i;
      break;
    }
  }
  if (close == std::string::npos) return rule;
  std::string list = body.substr(1, close - 1);
  if (list == "no text") return rule;
  size_t start = 0;
  quoted = false;
  for (size_t i = 0; i <= list.size(); ++i) {
    if (i < list.size() && list[i] == '"') quoted = !quoted;
    if (i == list.size() || (!quoted && list[i] == ';')) {
      std::string item = Trim(list.substr(start, i - start));
      if (!item.empty() && std::isdigit(static_cast<unsigned char>(item[0])))
        rule.ids.push_back(std::stoi(item));
      else
        rule.ids.push_back(-1);  // unreadable: reported by the checks below
      start = i + 1;
    }
  }
  return rule;
}

std::vector<ScriptData> ReadBiddingScripts() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(QUORVIN_DATA_DIR) / "rules" / "bidding"))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<ScriptData> scripts;
  for (const fs::path& path : files) {
    std::ifstream in(path);
    std::string table = "candidate_bid", raw;
    while (std::getline(in, raw)) {
      std::string line = Trim(raw);
      if (line.empty() || line[0] == '#') continue;
      if (line.rfind("table:", 0) == 0) {
        table = Trim(line.substr(6));
      } else if (line[0] == '`' || line[0] == 'k') {
        size_t start = line[0] == '`' ? 1 : 0;
        size_t end = line.find_first_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_", start);
        scripts.push_back({line.substr(start, end - start), path.filename().string(), table, {}});
      } else if (size_t dot = line.find(". ["); dot != std::string::npos && !scripts.empty()) {
        scripts.back().rules.push_back(ReadIds(line.substr(dot + 2)));
      } else {
        ADD_FAILURE() << path.filename() << ": unreadable line: " << line;
      }
    }
  }
  return scripts;
}

// Ids of data/texts/ai_bidding.txt.
std::set<int> ReadBiddingTextIds() {
  std::ifstream in(fs::path(QUORVIN_DATA_DIR) / "texts" / "ai_bidding.txt");
  std::set<int> ids;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    int id = std::stoi(line.substr(0, line.find('\t')));
    EXPECT_TRUE(ids.insert(id).second) << "text id " << id << " twice";
  }
  return ids;
}

bool IsMeaningScript(const ScriptData& s) { return s.table == "meaning_context"; }

int CountRules(const std::vector<ScriptData>& scripts, bool meaningOnly) {
  int n = 0;
  for (const ScriptData& s : scripts)
    if (!meaningOnly || IsMeaningScript(s)) n += static_cast<int>(s.rules.size());
  return n;
}

// The program's bidding holds 183 tables with 800 rules, 31 of them meaning
// tables with 104 rules. One opening table (110 at the very risky level) has no
// rule at all: it is only its end token and selects nothing.
// (An older count of 185 tables and 806 rules was never reached by the tables
// themselves; the two checks of the user's lead run over card rows and count
// with the card scripts.)
constexpr int kBiddingScripts = 183;
constexpr const char* kEmptyBiddingScript = "kCoincheTableOpen110VeryRisky";
constexpr int kBiddingRules = 800;
constexpr int kMeaningScripts = 31;
constexpr int kMeaningRules = 104;

TEST(BiddingScripts, TotalsOfTheData) {
  std::vector<ScriptData> scripts = ReadBiddingScripts();
  EXPECT_EQ(static_cast<int>(scripts.size()), kBiddingScripts);
  EXPECT_EQ(CountRules(scripts, false), kBiddingRules);
  int meaningScripts = static_cast<int>(std::count_if(scripts.begin(), scripts.end(), IsMeaningScript));
  EXPECT_EQ(meaningScripts, kMeaningScripts);
  EXPECT_EQ(CountRules(scripts, true), kMeaningRules);

  std::set<std::string> names;
  for (const ScriptData& s : scripts) {
    EXPECT_TRUE(names.insert(s.name).second) << s.name << " defined twice";
    EXPECT_EQ(s.rules.empty(), s.name == kEmptyBiddingScript) << s.name;
  }
}

// Rule counts of a few tables whose size the driver relies on (the ladder's
// fallbacks are single rules that always select the pass).
TEST(BiddingScripts, KnownTableSizes) {
  std::map<std::string, size_t> sizes;
  for (const ScriptData& s : ReadBiddingScripts()) sizes[s.name] = s.rules.size();
  const std::pair<const char*, size_t> kCases[] = {
      {"kBidTableCarreTakes", 8},  {"kBidTableStrongTakes", 18}, {"kBidTableRiskyTakes", 9},
      {"kBidTableMeldTakes", 6},   {"kBidTableVeryRiskyTakes", 11}, {"kBidTableVeryRiskyMeldTakes", 2},
      {"kBidTableRecklessTakes", 4}, {"kBidTableForcedTakes", 3}, {"kBidTablePassWeak", 1},
      {"kBidTablePassForScore", 1}, {"kHighBidMeaningRules", 15}, {"kPassMeaningRules", 8},
      {"kCoincheTableCompeteVeryRiskyC", 19}, {"kCoincheTableSacrifice", 15},
      {"kWarnRequestUnansweredRules", 1}, {"kNeeds110Rules", 6},
  };
  for (const auto& [name, count] : kCases) {
    ASSERT_TRUE(sizes.count(name)) << name << " missing";
    EXPECT_EQ(sizes[name], count) << name;
  }
  ASSERT_TRUE(sizes.count(kEmptyBiddingScript));
  EXPECT_EQ(sizes[kEmptyBiddingScript], 0u);
  // Compiled as its end token alone.
  const RuleScriptInfo* empty = FindRuleScript(kEmptyBiddingScript);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->tokenCount, 1);
  EXPECT_EQ(empty->script[0], 2032);
}

// Meaning tables record meaning codes 0-70, at most 11 per rule; bid tables
// record explanation ids of the bidding, and every one of them except the
// composed meaning (21109) has a text. The checks of the user's bid record none.
TEST(BiddingScripts, IdsAgreeWithTextsAndMeaningCodes) {
  std::set<int> texts = ReadBiddingTextIds();
  for (int id : texts) {
    EXPECT_GE(id, 21001);
    EXPECT_LE(id, 21108);
  }
  for (int id : {21001, 21002, 21003, 21004, 21005, 21006, 21007, 21008, 21016, 21045})
    EXPECT_TRUE(texts.count(id)) << "chooser text " << id << " missing";

  for (const ScriptData& s : ReadBiddingScripts()) {
    for (size_t r = 0; r < s.rules.size(); ++r) {
      const std::vector<int>& ids = s.rules[r].ids;
      std::string where = s.name + " rule " + std::to_string(r + 1);
      if (IsMeaningScript(s)) {
        EXPECT_LE(ids.size(), 11u) << where;
        for (int code : ids) EXPECT_TRUE(code >= 0 && code <= 70) << where << ": code " << code;
      } else if (s.file == "bid_checks.txt") {
        EXPECT_TRUE(ids.empty()) << where;
      } else {
        EXPECT_LE(ids.size(), 2u) << where;
        for (int id : ids)
          EXPECT_TRUE(id == 21109 || texts.count(id)) << where << ": id " << id << " has no text";
      }
    }
  }
}

std::vector<const RuleScriptInfo*> CompiledBiddingScripts() {
  std::vector<const RuleScriptInfo*> scripts;
  for (int i = 0; i < kRuleScriptCatalogCount; ++i)
    if (!kRuleScriptCatalog[i].isCardScript) scripts.push_back(&kRuleScriptCatalog[i]);
  return scripts;
}

TEST(BiddingScripts, CatalogHoldsEveryScriptOfTheData) {
  std::vector<const RuleScriptInfo*> compiled = CompiledBiddingScripts();
  std::vector<ScriptData> data = ReadBiddingScripts();
  ASSERT_EQ(compiled.size(), data.size());
  int rules = 0, meaningScripts = 0, meaningRules = 0;
  for (size_t i = 0; i < compiled.size(); ++i) {
    const RuleScriptInfo& info = *compiled[i];
    EXPECT_EQ(std::string(info.name), data[i].name);
    EXPECT_EQ(info.ruleCount, static_cast<int>(data[i].rules.size())) << info.name;
    EXPECT_EQ(info.table == RuleTableKind::kMeaningContext, IsMeaningScript(data[i])) << info.name;
    EXPECT_EQ(info.script[info.tokenCount - 1], 2032) << info.name << " does not end its script";
    rules += info.ruleCount;
    if (info.table == RuleTableKind::kMeaningContext) {
      ++meaningScripts;
      meaningRules += info.ruleCount;
    }
  }
  EXPECT_EQ(rules, kBiddingRules);
  EXPECT_EQ(meaningScripts, kMeaningScripts);
  EXPECT_EQ(meaningRules, kMeaningRules);
}

// The token stream of one rule (1-based) of a compiled script, up to its end token.
std::vector<int> CompiledRule(const char* script, int rule) {
  const RuleScriptInfo* info = FindRuleScript(script);
  if (!info) return {};
  std::vector<int> tokens;
  int seen = 1;
  for (int i = 0; i < info->tokenCount; ++i) {
    if (seen == rule) tokens.push_back(info->script[i]);
    if (info->script[i] == 2031 && ++seen > rule) break;
  }
  return tokens;
}

// Streams checked by hand against the token format: a meaning rule with a
// conditional code, one with modifiers and field relations and eleven ids, a
// bid rule with two conditional ids, and a check with the implied first clause
// and a chain of alternatives.
TEST(BiddingScripts, StreamsCheckedByHand) {
  EXPECT_EQ(CompiledRule("kOpening90TwoAcesRules", 1),
            (std::vector<int>{2, 2000, 11, 14, 2000, 1, 12, 2000, 1, 16, 2000, 0, 2030,
                              2020, 1, 2020, 25, 2080, 29, 2000, 0, 58, 2031}));
  EXPECT_EQ(CompiledRule("kAnswerRequest2Rules", 1),
            (std::vector<int>{37, 2000, 2, 23, 2063, 1, 2042, 2, 3, 2042, 22, 2030,
                              2080, 26, 2001, 1, 41, 2080, 26, 2001, 1, 3,
                              2080, 26, 2000, 1, 41, 2080, 26, 2000, 1, 4, 2080, 26, 2000, 1, 50, 2031}));
  EXPECT_EQ(CompiledRule("kBidTableStrongTakes", 5),
            (std::vector<int>{46, 2000, 1, 96, 2000, 0, 98, 2001, 1, 54, 2001, 2, 60, 2001, 0, 2030,
                              2080, 54, 2000, 3, 21023, 2080, 54, 2001, 3, 21022, 2031}));
  EXPECT_EQ(CompiledRule("kWarnTeamWeakRules", 2),
            (std::vector<int>{1, 2042, 3, 5, 2000, 14, 2081, 5, 2000, 15, 2081, 5, 2000, 16, 2030, 2031}));
  EXPECT_EQ(CompiledRule("kBidTableForcedTakes", 3),
            (std::vector<int>{46, 2000, 1, 2030, 2020, 21044, 54, 2007, 61, 2007, 60, 2007, 2031}));
  EXPECT_EQ(CompiledRule("kPassMeaningRules", 8), (std::vector<int>{2030, 2020, 0, 2031}));
}

}  // namespace
