#include "ai/bidding/bid_table_screen.h"

#include <algorithm>
#include <cstdint>

#include "ai/bidding/bid_candidates.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/rules/rule_tokens.h"
#include "ai/vision/kept_table_pages.h"

namespace {

// The equalities of a field with a constant that every rule of a script
// starts with, among the plain leading clauses the interpreter tests on each
// row before the rest of a rule: a plain field against a constant or another
// plain field, no modifier and no "or" after it, at most six in a row.
constexpr int kMaxLeadingClauses = 6;
struct LeadingEqualities {
  RuleScript script = nullptr;
  bool noRule = false;  // a script without rules selects nothing
  int count = 0;
  int field[kMaxLeadingClauses] = {};
  int value[kMaxLeadingClauses] = {};
};

struct Clause {
  int field = 0, relation = 0, right = 0;
  bool operator==(const Clause&) const = default;
};

bool IsPlainField(int index) { return index >= 0 && index < kFirstLevelField; }

int ReadLeadingClauses(const int* p, Clause* clauses)
{
  int count = 0;
  if (*p == kTokEndClauses) return 0;
  while (count < kMaxLeadingClauses) {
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

LeadingEqualities ReadLeadingEqualities(RuleScript script)
{
  LeadingEqualities e;
  e.script = script;
  Clause first[kMaxLeadingClauses];
  int firstCount = -1;
  bool shared[kMaxLeadingClauses] = {};
  for (const int* p = script; *p != kTokEndScript;) {
    Clause clauses[kMaxLeadingClauses];
    const int count = ReadLeadingClauses(p, clauses);
    if (firstCount < 0) {
      firstCount = count;
      for (int i = 0; i < count; ++i) {
        first[i] = clauses[i];
        shared[i] = clauses[i].relation == kTokEqualConst && clauses[i].right != kUnknownValue;
      }
    } else {
      for (int i = 0; i < firstCount; ++i) shared[i] = shared[i] && std::find(clauses, clauses + count, first[i]) != clauses + count;
    }
    while (*p++ != kTokEndRule) {
    }
  }
  e.noRule = firstCount < 0;
  for (int i = 0; i < firstCount; ++i)
    if (shared[i] && first[i].field < kBidFieldCount) {
      e.field[e.count] = first[i].field;
      e.value[e.count++] = first[i].right;
    }
  return e;
}

// By the script's address; a clash reads the other script again.
constexpr int kKeptEqualityBits = 11;
LeadingEqualities gKeptEqualities[1u << kKeptEqualityBits];
const KeptTablePages kKeptEqualityPages(gKeptEqualities);

const LeadingEqualities& EqualitiesOf(RuleScript script)
{
  const std::uint64_t address = reinterpret_cast<std::uintptr_t>(script);
  LeadingEqualities& e = gKeptEqualities[(address * 0x9E3779B97F4A7C15ull) >> (64 - kKeptEqualityBits)];
  if (e.script != script) e = ReadLeadingEqualities(script);
  return e;
}

}  // namespace

namespace {

bool SomeActiveRowMeets(const LeadingEqualities& e)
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

bool SameEqualities(const LeadingEqualities& a, const LeadingEqualities& b)
{
  return a.count == b.count && std::equal(a.field, a.field + a.count, b.field) &&
         std::equal(a.value, a.value + a.count, b.value);
}

}  // namespace

BidTableScreen ReadBidTableScreen(const RuleScript* scripts, int count)
{
  BidTableScreen screen;
  for (int s = 0; s < count; ++s) {
    if (!scripts[s]) continue;
    const LeadingEqualities& e = EqualitiesOf(scripts[s]);
    if (e.noRule) continue;
    if (e.count == 0 || screen.count == kBidTableScreenSets) {
      screen.open = true;
      return screen;
    }
    // The tables of a scan mostly start alike: their rows are read once.
    const auto same = [&e](const void* kept) { return SameEqualities(*static_cast<const LeadingEqualities*>(kept), e); };
    if (std::none_of(screen.sets, screen.sets + screen.count, same)) screen.sets[screen.count++] = &e;
  }
  return screen;
}

bool BidTableScreenRefusesAll(const BidTableScreen& screen)
{
  if (screen.open) return false;
  for (int i = 0; i < screen.count; ++i)
    if (SomeActiveRowMeets(*static_cast<const LeadingEqualities*>(screen.sets[i]))) return false;
  return true;
}

bool BidTablesCannotSelect(const RuleScript* scripts, int count)
{
  return BidTableScreenRefusesAll(ReadBidTableScreen(scripts, count));
}
