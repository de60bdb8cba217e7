// The compiled rule scripts: constant token streams, one per script of
// data/rules, generated at build time by tools/rulec.
#pragma once

#include <cstdint>

// A rule script: a stream of signed 32-bit tokens, read in place.
using RuleScript = const int*;

// The kind of row a script tests.
enum class RuleTableKind : int { kCandidateCard = 0, kCandidateBid = 1, kMeaningContext = 2 };

struct RuleScriptInfo {
  const char* name;      // kFollowScript01 ...
  RuleScript script;
  int tokenCount;
  int ruleCount;
  RuleTableKind table;
  const char* file;      // card/follow.txt, bidding/...
  int isCardScript;      // 1 for the card scripts (features, choice, warnings)
};

// Generated: every script, in file order (card files first, then bidding).
extern const RuleScriptInfo kRuleScriptCatalog[];
extern const int kRuleScriptCatalogCount;

// The script of that name, or nullptr.
const RuleScriptInfo* FindRuleScript(const char* name);
// The script of that number (its position in the catalog), or nullptr.
const RuleScriptInfo* GetRuleScriptInfo(int number);
