#include "ai/bidding/bid_table_screen.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ai/bidding/bid_candidates.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/rules/rule_tokens.h"

namespace {

// The plain leading clauses of a rule, as the interpreter reads them before
// the rest of the rule: a plain field against a constant or another plain
// field, no modifier and no "or" after it, at most six in a row.
struct Clause {
  int field = 0, relation = 0, right = 0;
  bool operator==(const Clause&) const = default;
};

bool IsPlainField(int index) { return index >= 0 && index < kFirstLevelField; }

int ReadLeadingClauses(const int* p, Clause* clauses)
{
  int count = 0;
  if (*p == kTokEndClauses) return 0;
  while (count < kMaxBidRowEqualities) {
    const Clause c{p[0], p[1], p[2]};
    if (!IsPlainField(c.field)) break;
    const bool withConstant = c.relation >= kTokEqualConst && c.relation <= kTokAtLeastConst;
    const bool withField = c.relation >= kTokGreaterField && c.relation <= kTokNotEqualField && IsPlainField(c.right);
    if (!withConstant && !withField) break;
    const int after = p[3];
    if ((after >= kTokPlusConst && after <= kTokMinusField) || after == kTokOr) break;
    clauses[count++] = c;
    p += 3;
  }
  return count;
}

// An equality that a bid row is read against in the screen: with a known
// constant of a small range, on a field within the bid rows. Leaving one
// out only makes the screen refuse less.
bool IsScreenEquality(const Clause& c)
{
  return c.relation == kTokEqualConst && c.right != kUnknownValue && c.field < kBidFieldCount && c.right >= INT16_MIN &&
         c.right <= INT16_MAX;
}

// A script's rule count and the equalities every rule of it starts with.
struct ScriptStart {
  RuleScript script = nullptr;
  int ruleCount = 0;
  BidRowEqualities shared;
};

ScriptStart ReadScriptStart(RuleScript script)
{
  ScriptStart start;
  start.script = script;
  Clause first[kMaxBidRowEqualities];
  int firstCount = -1;
  bool shared[kMaxBidRowEqualities] = {};
  for (const int* p = script; *p != kTokEndScript; ++start.ruleCount) {
    Clause clauses[kMaxBidRowEqualities];
    const int count = ReadLeadingClauses(p, clauses);
    if (firstCount < 0) {
      firstCount = count;
      for (int i = 0; i < count; ++i) {
        first[i] = clauses[i];
        shared[i] = IsScreenEquality(clauses[i]);
      }
    } else {
      for (int i = 0; i < firstCount; ++i)
        shared[i] = shared[i] && std::find(clauses, clauses + count, first[i]) != clauses + count;
    }
    while (*p++ != kTokEndRule) {
    }
  }
  BidRowEqualities& e = start.shared;
  for (int i = 0; i < firstCount; ++i)
    if (shared[i]) {
      e.field[e.count] = static_cast<std::uint8_t>(first[i].field);
      e.value[e.count++] = static_cast<std::int16_t>(first[i].right);
    }
  return start;
}

// The bid tables of the catalog, read ahead by address (see
// ReadBidTableStarts); any other script is read when asked.
std::vector<ScriptStart> gCatalogStarts;

ScriptStart StartOf(RuleScript script)
{
  const auto at = std::lower_bound(gCatalogStarts.begin(), gCatalogStarts.end(), script,
                                   [](const ScriptStart& s, RuleScript key) { return s.script < key; });
  if (at != gCatalogStarts.end() && at->script == script) return *at;
  return ReadScriptStart(script);
}

bool SameEqualities(const BidRowEqualities& a, const BidRowEqualities& b)
{
  return a.count == b.count && std::equal(a.field, a.field + a.count, b.field) &&
         std::equal(a.value, a.value + a.count, b.value);
}

bool SomeActiveRowMeets(const BidRowEqualities& e)
{
  const int rows = std::min(gBidCandidateCount, kRuleSelectionRows);
  for (int r = 0; r < rows; ++r) {
    const int* f = gBidCandidates[r].field;
    if (f[0] == 0) continue;
    int i = 0;
    while (i < e.count && f[e.field[i]] == e.value[i]) ++i;
    if (i == e.count) return true;
  }
  return false;
}

}  // namespace

void ReadBidTableStarts()
{
  if (!gCatalogStarts.empty()) return;
  for (int i = 0; i < kRuleScriptCatalogCount; ++i)
    if (kRuleScriptCatalog[i].table == RuleTableKind::kCandidateBid)
      gCatalogStarts.push_back(ReadScriptStart(kRuleScriptCatalog[i].script));
  std::sort(gCatalogStarts.begin(), gCatalogStarts.end(),
            [](const ScriptStart& a, const ScriptStart& b) { return a.script < b.script; });
}

BidTableScreen ReadBidTableScreen(const RuleScript* scripts, int count)
{
  BidTableScreen screen;
  for (int s = 0; s < count; ++s) {
    if (!scripts[s]) continue;
    const ScriptStart start = StartOf(scripts[s]);
    if (start.ruleCount == 0) continue;
    if (start.shared.count == 0) {
      screen.open = true;
      return screen;
    }
    // The tables of a scan mostly start alike: their rows are read once.
    const auto same = [&start](const BidRowEqualities& kept) { return SameEqualities(kept, start.shared); };
    if (std::any_of(screen.sets, screen.sets + screen.count, same)) continue;
    if (screen.count == kBidTableScreenSets) {
      screen.open = true;
      return screen;
    }
    screen.sets[screen.count++] = start.shared;
  }
  return screen;
}

bool BidTableScreenRefusesAll(const BidTableScreen& screen)
{
  if (screen.open) return false;
  for (int i = 0; i < screen.count; ++i)
    if (SomeActiveRowMeets(screen.sets[i])) return false;
  return true;
}
