#include "ai/rules/rule_interpreter.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

#include "ai/rules/rule_tokens.h"
#include "ai/vision/kept_table_pages.h"
#include "engine/deal_model.h"

int gRuleSelCount = 0;
int gRuleSelRows[kRuleSelectionRows] = {};
int gRuleBestRow = -1;
int gRuleSelIdCount = 0;
int gRuleSelIds[kRuleIdCapacity] = {};
int gRuleRowActionCount = 0;
int gRuleRowActions[kRuleIdCapacity] = {};
RuleRunState gRuleRun;

// Written by the features that compute them (anti-squeeze signal, contract
// height: the situation features define the latter) before the card rules
// run; cleared values make both keys neutral.
std::uint8_t gAntiSqueezeSignal = 0;

int gRuleSavedSelCount = 0;
int gRuleSavedSelRows[kRuleSelectionRows] = {};
int gRuleSavedSelIdCount = 0;
int gRuleSavedSelIds[kRuleIdCapacity] = {};

namespace {

int NextToken() { return *gRuleRun.position++; }
int PeekToken() { return *gRuleRun.position; }

// A field of a row; an index outside the row reads as unknown, so that a
// damaged stream can fail a clause but never read outside the table.
int RowField(int row, int index) {
  if (index < 0 || index >= gRuleRun.rowWidth) return kUnknownValue;
  return gRuleRun.table[row * gRuleRun.rowWidth + index];
}

// Level selector after the number n that names a field. An explicit level
// token after a level-indexed field is always consumed, also in the bidding
// phase where it is ignored: leaving it in place would make the next read take
// it for a relation or a key and desynchronise the stream.
int ReadLevel(int n) {
  if (n < kFirstLevelField) return 0;
  int level = gRuleRun.defaultLevel;
  int next = PeekToken();
  if (next >= kTokLevel0 && next <= kTokLevel2) {
    ++gRuleRun.position;
    level = next - kTokLevel0;
  }
  return gBiddingPhase ? 0 : level;
}

// Reads a field index and its level selector; returns the row's value.
int ReadFieldValue(int row) {
  int index = NextToken();
  int level = ReadLevel(index);
  return RowField(row, index + level);
}

// Sums in unsigned arithmetic so that extreme values wrap instead of overflowing.
std::int32_t ReadModifiers(int row, std::int32_t value) {
  std::uint32_t sum = static_cast<std::uint32_t>(value);
  for (;;) {
    int token = PeekToken();
    if (token < kTokPlusConst || token > kTokMinusField) return static_cast<std::int32_t>(sum);
    ++gRuleRun.position;
    switch (token) {
      case kTokPlusConst: sum += static_cast<std::uint32_t>(NextToken()); break;
      case kTokMinusConst: sum -= static_cast<std::uint32_t>(NextToken()); break;
      case kTokPlusField: sum += static_cast<std::uint32_t>(ReadFieldValue(row)); break;
      default: sum -= static_cast<std::uint32_t>(ReadFieldValue(row)); break;
    }
  }
}

int Compare(int relation, std::int32_t left, std::int32_t right) {
  switch (relation) {
    case kTokEqualConst: case kTokEqualField: return left == right;
    case kTokGreaterConst: case kTokGreaterField: return left > right;
    case kTokLessConst: case kTokLessField: return left < right;
    case kTokNotEqualConst: case kTokNotEqualField: return left != right;
    case kTokAtMostConst: case kTokAtMostField: return left <= right;
    case kTokAtLeastConst: case kTokAtLeastField: return left >= right;
    default: return 0;
  }
}

// One clause for one row: left field, level, modifiers, relation, right
// operand, its level, its modifiers. Every token of the clause is read even
// when the result is already known, so the position stays in step.
int EvaluateClause(int row) {
  std::int32_t left = ReadModifiers(row, ReadFieldValue(row));
  int relation = NextToken();
  bool fieldRelation = relation >= kTokGreaterField && relation <= kTokNotEqualField;
  std::int32_t right;
  if (fieldRelation) {
    right = ReadModifiers(row, ReadFieldValue(row));
  } else {
    right = ReadModifiers(row, NextToken());  // a level never applies to a constant
  }
  if (left == kUnknownValue) return 0;
  if (fieldRelation && right == kUnknownValue) return 0;
  bool constRelation = relation >= kTokEqualConst && relation <= kTokAtLeastConst;
  if (!fieldRelation && !constRelation) return 0;
  return Compare(relation, left, right);
}

// The clause list of a rule for one row; leaves the position after 2030 when
// it holds. On failure the caller skips to the end of the rule.
int EvaluateClauseList(int row) {
  bool chainSatisfied = false;
  for (;;) {
    if (PeekToken() == kTokEndClauses) {
      ++gRuleRun.position;
      return 1;
    }
    int holds = EvaluateClause(row);
    bool orFollows = PeekToken() == kTokOr;
    if (holds || chainSatisfied) {
      if (orFollows) ++gRuleRun.position;
      chainSatisfied = orFollows;
    } else if (orFollows) {
      ++gRuleRun.position;  // the chain is still open
    } else {
      return 0;
    }
  }
}

void AppendRowAction(int id) {
  if (gRuleRowActionCount < kRuleIdCapacity) gRuleRowActions[gRuleRowActionCount++] = id;
}

// The action part's ids (2020 id, 2080 clause id), up to the first key.
void RecordRowActions(int row) {
  for (;;) {
    int token = PeekToken();
    if (token == kTokId) {
      ++gRuleRun.position;
      AppendRowAction(NextToken());
    } else if (token == kTokConditionalId) {
      ++gRuleRun.position;
      int holds = EvaluateClause(row);
      int id = NextToken();
      if (holds) AppendRowAction(id);
    } else {
      return;
    }
  }
}

// Compares a row with the best row over the keys that start at the current
// position: 1 better, -1 worse, 0 equal on every key (or no keys).
int CompareByKeys(int row, int best) {
  int result = 0;
  while (PeekToken() != kTokEndRule && PeekToken() != kTokEndScript) {
    int index = NextToken();
    int level = ReadLevel(index);
    int kind = NextToken();
    if (result != 0) continue;  // decided: read the remaining keys only to stay in step
    int b = RowField(best, index + level);
    int c = RowField(row, index + level);
    if (b == c) continue;
    switch (kind) {
      case kTokKeyMin: result = c < b ? 1 : -1; break;
      case kTokKeyMax: result = c > b ? 1 : -1; break;
      case kTokKeyMinAntiSqueeze:
        if (gAntiSqueezeSignal) result = c < b ? 1 : -1;
        break;
      case kTokKeyByContractHeight:
        if (gHighContract) result = c < b ? 1 : -1;
        else result = c > b ? 1 : -1;
        break;
      default: break;
    }
  }
  return result;
}

// Copies the first `count` ids. Every reader of an id list stops at its
// count, so the first few are copied as one block whatever their number: most
// lists have no more, and the block spares a call.
void CopyIds(const int* from, int count, int* to) {
  constexpr int kBlock = 4;
  std::memcpy(to, from, sizeof(int) * kBlock);
  for (int i = kBlock; i < count; ++i) to[i] = from[i];
}

void MakeOnlySelectedRow(int row) {
  gRuleSelCount = 1;
  gRuleSelRows[0] = row;
  gRuleBestRow = row;
  gRuleSelIdCount = gRuleRowActionCount;
  CopyIds(gRuleRowActions, gRuleRowActionCount, gRuleSelIds);
}

void SkipPastEndOfRule(const int* ruleStart) {
  gRuleRun.position = ruleStart;
  while (NextToken() != kTokEndRule) {
  }
}

using Relation = RuleRelation;

Relation RelationOf(int token) {
  switch (token) {
    case kTokEqualConst: case kTokEqualField: return Relation::kEqual;
    case kTokGreaterConst: case kTokGreaterField: return Relation::kGreater;
    case kTokLessConst: case kTokLessField: return Relation::kLess;
    case kTokNotEqualConst: case kTokNotEqualField: return Relation::kNotEqual;
    case kTokAtMostConst: case kTokAtMostField: return Relation::kAtMost;
    case kTokAtLeastConst: case kTokAtLeastField: return Relation::kAtLeast;
    default: return Relation::kNone;
  }
}

bool Holds(Relation relation, std::int32_t left, std::int32_t right) {
  switch (relation) {
    case Relation::kEqual: return left == right;
    case Relation::kGreater: return left > right;
    case Relation::kLess: return left < right;
    case Relation::kNotEqual: return left != right;
    case Relation::kAtMost: return left <= right;
    case Relation::kAtLeast: return left >= right;
    default: return false;
  }
}

// The leading clauses of a rule that compare a plain field with a constant or
// with another plain field, outside any or-chain and without modifiers. Most
// rules start with a row's code, a few flags or fields matched with each
// other, so a row that one of them refuses is passed over without reading the
// rule; the rows they accept read the rest of the rule as usual.
using PlainClause = RuleLeadingClause;
constexpr std::int64_t kNoExcludedValue = kRuleClauseExcludesNothing;

PlainClause MakePlainClause(int field, int relation, int constant) {
  const std::int64_t c = constant;
  PlainClause clause{field, INT32_MIN, INT32_MAX, kNoExcludedValue, -1, Relation::kNone};
  switch (relation) {
    case kTokEqualConst: clause.low = clause.high = c; break;
    case kTokGreaterConst: clause.low = c + 1; break;
    case kTokLessConst: clause.high = c - 1; break;
    case kTokNotEqualConst: clause.excluded = c; break;
    case kTokAtMostConst: clause.high = c; break;
    default: clause.low = c; break;  // at least
  }
  return clause;
}

PlainClause MakeFieldClause(int field, int relation, int otherField) {
  return {field, INT32_MIN, INT32_MAX, kNoExcludedValue, otherField, RelationOf(relation)};
}

bool IsPlainField(int index) { return index >= 0 && index < kFirstLevelField; }
bool IsConstRelation(int token) { return token >= kTokEqualConst && token <= kTokAtLeastConst; }
bool IsFieldRelation(int token) { return token >= kTokGreaterField && token <= kTokNotEqualField; }

constexpr int kMaxPlainClauses = 6;
struct RulePrefix {
  int count = 0;
  PlainClause clauses[kMaxPlainClauses];
};

RulePrefix ReadRulePrefix(const int* rule) {
  RulePrefix prefix;
  const int* p = rule;
  while (prefix.count < kMaxPlainClauses) {
    const int field = p[0], relation = p[1], right = p[2];
    if (!IsPlainField(field)) break;
    const bool withField = IsFieldRelation(relation) && IsPlainField(right);
    if (!IsConstRelation(relation) && !withField) break;
    const int after = p[3];
    if ((after >= kTokPlusConst && after <= kTokMinusField) || after == kTokOr) break;
    prefix.clauses[prefix.count++] =
        withField ? MakeFieldClause(field, relation, right) : MakePlainClause(field, relation, right);
    p += 3;
  }
  return prefix;
}

// What the run needs of each rule of a compiled script, read once: its plain
// leading clauses and its length. Only the scripts of the catalog are known
// here, since they never change; any other stream is read token by token.
//
// Their clause lists are read once too, into operands and relations, so that
// testing a row reads no tokens until its action part.
struct Operand {
  int index = 0;          // a field, or the constant itself
  int explicitLevel = -1; // a level token after a level-indexed field; -1 none
  bool constant = false;
};
struct Modifier {
  bool subtract = false;
  Operand operand;
};
struct DecodedClause {
  Operand left, right;
  int leftModifiers = 0, rightModifiers = 0;  // counts, in order in the rule's list
  Relation relation = Relation::kNone;
  bool fieldRelation = false;
  bool orFollows = false;
};
struct DecodedClauses {
  bool decoded = false;     // else the rule is read token by token
  std::vector<DecodedClause> clauses;
  std::vector<Modifier> modifiers;
  int actionOffset = 0;     // tokens from the rule's start to its action part
};

// A plain clause in the form a run tests: the values it accepts are low ..
// low + span (in wrapping arithmetic) except `excluded`, and for a "not
// equal" also except the unknown value (every other range leaves the unknown
// value out or has it as `excluded`); or, with otherField set, those the
// relation with that field accepts.
constexpr int kRange = -1;
constexpr int kRangeBesidesUnknown = -2;
struct RowClause {
  int field = 0;
  int low = 0;
  std::uint32_t span = 0;
  int excluded = kUnknownValue;
  int otherField = kRange;  // or kRangeBesidesUnknown, or a field
  Relation relation = Relation::kNone;
};

RowClause MakeRowClause(const PlainClause& c) {
  RowClause r;
  r.field = c.field;
  if (c.otherField >= 0) {
    r.otherField = c.otherField;
    r.relation = c.relation;
    return r;
  }
  if (c.low > c.high) {
    r.low = kUnknownValue;  // accepts no value: the only one in range is the unknown one, excluded
    return r;
  }
  r.low = static_cast<int>(c.low);
  r.span = static_cast<std::uint32_t>(c.high - c.low);
  const bool unknownInRange = kUnknownValue >= c.low && kUnknownValue <= c.high;
  if (c.excluded == kNoExcludedValue || c.excluded == kUnknownValue) return r;
  r.excluded = static_cast<int>(c.excluded);
  if (unknownInRange) r.otherField = kRangeBesidesUnknown;
  return r;
}

// The row's fields are within its width (checked once per run).
[[gnu::always_inline]] inline bool RowAccepts(const RowClause& c, const int* fields) {
  const int value = fields[c.field];
  if (c.otherField < 0)
    return static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(c.low) <= c.span && value != c.excluded &&
           (c.otherField == kRange || value != kUnknownValue);
  const int other = fields[c.otherField];
  return value != kUnknownValue && other != kUnknownValue && Holds(c.relation, value, other);
}

struct RuleShape {
  RulePrefix prefix;
  // The prefix's clauses that not every rule of the script shares, by their
  // place among the script's distinct ones.
  int ownCount = 0;
  int own[kMaxPlainClauses] = {};
  int offset = 0;  // tokens from the script's start to the rule
  int length = 0;  // tokens up to and including the end of the rule
  DecodedClauses list;
  // The decoded clauses after the plain leading ones that take no modifiers
  // and stand outside any or-chain: a run tests them over all its rows at
  // once, as it does the plain ones.
  int simpleCount = 0;
};

// A script's rules, and the plain leading clauses that every rule starts
// with: a row that one of them refuses is refused by every rule, so a run
// tests them once per row, and most runs end there. The other leading
// clauses recur from rule to rule too: a run tests each distinct one once,
// on every row left, the first time a rule needs it; one that refuses every
// row takes out every rule that starts with it.
constexpr std::size_t kMaxRules = 64;       // one bit each in a run's set of rules left
constexpr std::size_t kMaxOwnClauses = 64;  // one bit each in a run's set of tested clauses
struct ScriptShapes {
  std::vector<RuleShape> rules;
  std::vector<RowClause> sharedClauses;
  std::vector<RowClause> ownClauses;
  // The same clauses as read from the rules, for the screens ahead of a run.
  std::vector<PlainClause> sharedPlain, ownPlain;
  std::vector<std::uint64_t> rulesWith;  // per own clause, the rules that start with it, one bit each
  bool bitSetsFit = false;  // else the script is read token by token
  int widestField = -1;     // the highest field a plain clause reads
  int length = 0;           // tokens up to its end-of-script token
};

bool SamePlainClause(const PlainClause& a, const PlainClause& b) {
  return a.field == b.field && a.low == b.low && a.high == b.high && a.excluded == b.excluded &&
         a.otherField == b.otherField && a.relation == b.relation;
}


// Reads the clause list the way EvaluateClauseList does; false when it would
// run past the end of the rule (the rule is then read token by token).
class ClauseDecoder {
 public:
  ClauseDecoder(const int* start, const int* end) : start_(start), p_(start), end_(end) {}

  bool Decode(DecodedClauses& out) {
    for (;;) {
      if (!Has(1)) return false;
      if (*p_ == kTokEndClauses) {
        ++p_;
        out.actionOffset = static_cast<int>(p_ - start_);
        out.decoded = true;
        return true;
      }
      DecodedClause c;
      if (!Field(c.left) || !Modifiers(out, c.leftModifiers) || !Has(1)) return false;
      const int relation = *p_++;
      c.relation = RelationOf(relation);
      c.fieldRelation = relation >= kTokGreaterField && relation <= kTokNotEqualField;
      if (c.fieldRelation) {
        if (!Field(c.right)) return false;
      } else {
        if (!Has(1)) return false;
        c.right = {*p_++, -1, true};
      }
      if (!Modifiers(out, c.rightModifiers) || !Has(1)) return false;
      c.orFollows = *p_ == kTokOr;
      if (c.orFollows) ++p_;
      // A relation that is neither kind never holds.
      if (!c.fieldRelation && !(relation >= kTokEqualConst && relation <= kTokAtLeastConst))
        c.relation = Relation::kNone;
      out.clauses.push_back(c);
    }
  }

 private:
  bool Has(int n) const { return end_ - p_ >= n; }

  bool Field(Operand& o) {
    if (!Has(1)) return false;
    o = {*p_++, -1, false};
    if (o.index >= kFirstLevelField && Has(1) && *p_ >= kTokLevel0 && *p_ <= kTokLevel2) o.explicitLevel = *p_++ - kTokLevel0;
    return true;
  }

  bool Modifiers(DecodedClauses& out, int& count) {
    while (Has(1) && *p_ >= kTokPlusConst && *p_ <= kTokMinusField) {
      const int token = *p_++;
      Modifier m;
      m.subtract = token == kTokMinusConst || token == kTokMinusField;
      if (token == kTokPlusConst || token == kTokMinusConst) {
        if (!Has(1)) return false;
        m.operand = {*p_++, -1, true};
      } else if (!Field(m.operand)) {
        return false;
      }
      out.modifiers.push_back(m);
      ++count;
    }
    return true;
  }

  const int* start_;
  const int* p_;
  const int* end_;
};

bool PrefixHasClause(const RulePrefix& prefix, const PlainClause& clause) {
  for (int i = 0; i < prefix.count; ++i)
    if (SamePlainClause(prefix.clauses[i], clause)) return true;
  return false;
}

std::vector<PlainClause> SharedLeadingClauses(const std::vector<RuleShape>& rules) {
  std::vector<PlainClause> shared;
  if (rules.empty()) return shared;
  const RulePrefix& first = rules.front().prefix;
  for (int i = 0; i < first.count; ++i) {
    const PlainClause& c = first.clauses[i];
    const bool everywhere = std::all_of(rules.begin(), rules.end(),
                                        [&c](const RuleShape& rule) { return PrefixHasClause(rule.prefix, c); });
    if (everywhere) shared.push_back(c);
  }
  return shared;
}

// The run of decoded clauses from the end of the plain leading ones on that
// take no modifiers and are followed by no "or" (the plain leading clauses
// are not, so none of them is inside a chain).
int CountSimpleClauses(const RuleShape& shape) {
  if (!shape.list.decoded) return 0;
  int count = 0;
  for (std::size_t i = static_cast<std::size_t>(shape.prefix.count); i < shape.list.clauses.size(); ++i) {
    const DecodedClause& c = shape.list.clauses[i];
    if (c.leftModifiers != 0 || c.rightModifiers != 0 || c.orFollows) break;
    ++count;
  }
  return count;
}

ScriptShapes ReadRuleShapes(RuleScript script) {
  ScriptShapes shapes;
  const int* p = script;
  while (*p != kTokEndScript) {
    RuleShape shape;
    if (*p != kTokEndClauses) shape.prefix = ReadRulePrefix(p);
    for (int i = 0; i < shape.prefix.count; ++i) {
      const PlainClause& c = shape.prefix.clauses[i];
      shapes.widestField = std::max({shapes.widestField, c.field, c.otherField});
    }
    const int* start = p;
    shape.offset = static_cast<int>(start - script);
    while (*p++ != kTokEndRule) {
    }
    shape.length = static_cast<int>(p - start);
    if (!ClauseDecoder(start, p).Decode(shape.list)) shape.list = DecodedClauses{};
    shape.simpleCount = CountSimpleClauses(shape);
    shapes.rules.push_back(std::move(shape));
  }
  shapes.length = static_cast<int>(p - script);
  const std::vector<PlainClause> shared = SharedLeadingClauses(shapes.rules);
  RulePrefix sharedPrefix;
  shapes.sharedPlain = shared;
  for (const PlainClause& c : shared) {
    shapes.sharedClauses.push_back(MakeRowClause(c));
    sharedPrefix.clauses[sharedPrefix.count++] = c;
  }
  std::vector<PlainClause> distinct;
  for (std::size_t index = 0; index < shapes.rules.size(); ++index) {
    RuleShape& rule = shapes.rules[index];
    for (int i = 0; i < rule.prefix.count; ++i) {
      const PlainClause& c = rule.prefix.clauses[i];
      if (PrefixHasClause(sharedPrefix, c)) continue;
      auto same = std::find_if(distinct.begin(), distinct.end(),
                               [&c](const PlainClause& d) { return SamePlainClause(c, d); });
      if (same == distinct.end()) {
        distinct.push_back(c);
        shapes.ownClauses.push_back(MakeRowClause(c));
        shapes.ownPlain.push_back(c);
        shapes.rulesWith.push_back(0);
        same = distinct.end() - 1;
      }
      const int id = static_cast<int>(same - distinct.begin());
      rule.own[rule.ownCount++] = id;
      if (index < kMaxRules) shapes.rulesWith[static_cast<std::size_t>(id)] |= 1ull << index;
    }
  }
  shapes.bitSetsFit = shapes.rules.size() <= kMaxRules && shapes.ownClauses.size() <= kMaxOwnClauses;
  return shapes;
}

// How a decoded operand reads one row during a run: the row's fields, its
// width, and the level that fields read without an explicit level take (none
// in the bidding phase). Read once per row instead of once per operand.
struct RowReader {
  const int* fields;
  int width;
  int defaultShift;
  bool bidding;

  RowReader(int row)
      : fields(gRuleRun.table + row * gRuleRun.rowWidth),
        width(gRuleRun.rowWidth),
        defaultShift(gBiddingPhase ? 0 : gRuleRun.defaultLevel),
        bidding(gBiddingPhase != 0) {}

  // A field outside the row reads as unknown, as RowField does.
  int Field(int index) const {
    return static_cast<unsigned>(index) < static_cast<unsigned>(width) ? fields[index] : kUnknownValue;
  }
  int Value(const Operand& o) const {
    if (o.constant) return o.index;
    if (o.index < kFirstLevelField) return Field(o.index);
    if (o.explicitLevel >= 0) return Field(bidding ? o.index : o.index + o.explicitLevel);
    return Field(o.index + defaultShift);
  }
};

std::int32_t WithModifiers(const Modifier* m, int count, const RowReader& row, std::int32_t value) {
  std::uint32_t sum = static_cast<std::uint32_t>(value);
  for (int i = 0; i < count; ++i) {
    const std::uint32_t term = static_cast<std::uint32_t>(row.Value(m[i].operand));
    sum = m[i].subtract ? sum - term : sum + term;
  }
  return static_cast<std::int32_t>(sum);
}

// EvaluateClause over a decoded clause; m points at its modifiers.
bool DecodedClauseHolds(const DecodedClause& c, const Modifier* m, const RowReader& row) {
  std::int32_t left = row.Value(c.left);
  if (c.leftModifiers != 0) left = WithModifiers(m, c.leftModifiers, row, left);
  std::int32_t right = row.Value(c.right);
  if (c.rightModifiers != 0) right = WithModifiers(m + c.leftModifiers, c.rightModifiers, row, right);
  if (left == kUnknownValue) return false;
  if (c.fieldRelation && right == kUnknownValue) return false;
  return Holds(c.relation, left, right);
}

// EvaluateClauseList over the decoded list, from its clause `first` on: the
// row passed the plain leading clauses before it, which take no modifiers.
// On success the position is left at the action part.
[[gnu::always_inline]] inline int DecodedClauseListHolds(const DecodedClauses& list, const int* ruleStart, int row, int first) {
  const RowReader reader(row);
  bool chainSatisfied = false;
  const Modifier* m = list.modifiers.data();
  const DecodedClause* c = list.clauses.data() + first;
  const DecodedClause* last = list.clauses.data() + list.clauses.size();
  for (; c != last; ++c) {
    const bool holds = DecodedClauseHolds(*c, m, reader);
    m += c->leftModifiers + c->rightModifiers;
    if (holds || chainSatisfied) chainSatisfied = c->orFollows;
    else if (!c->orFollows) return 0;
  }
  gRuleRun.position = ruleStart + list.actionOffset;
  return 1;
}

// Out of line: only a script's first run, or one after a clash in ShapesOf, comes here.
[[gnu::noinline]] const ScriptShapes* LookUpShapes(RuleScript script) {
  static std::unordered_map<const int*, ScriptShapes> shapes;
  static bool listed = false;
  if (!listed) {
    for (int i = 0; i < kRuleScriptCatalogCount; ++i) shapes.emplace(kRuleScriptCatalog[i].script, ScriptShapes{});
    listed = true;
  }
  auto found = shapes.find(script);
  if (found == shapes.end()) return nullptr;
  if (found->second.rules.empty() && *script != kTokEndScript) found->second = ReadRuleShapes(script);
  return &found->second;
}

}  // namespace

namespace {
const ScriptShapes* ShapesOf(RuleScript script);
}  // namespace

// Through the small cache of the runs, which has its pages mapped here
// rather than in the first decisions.
void DecodeRuleScripts()
{
  for (int i = 0; i < kRuleScriptCatalogCount; ++i) ShapesOf(kRuleScriptCatalog[i].script);
}

namespace {

// The same few scripts run over and over (a scan runs one table per value and
// risk level): a small cache by address spares most of the hashing.
struct RecentShapes {
  RuleScript script = nullptr;
  const ScriptShapes* shapes = nullptr;
};
constexpr std::size_t kRecentShapes = 1024;  // the catalog holds a few hundred scripts
RecentShapes gRecentShapes[kRecentShapes];
const KeptTablePages kRecentShapePages(gRecentShapes);

const ScriptShapes* ShapesOf(RuleScript script) {
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(script);
  RecentShapes& e = gRecentShapes[((address >> 2) ^ (address >> 12)) % kRecentShapes];
  if (e.script != script) e = {script, LookUpShapes(script)};
  return e.shapes;
}

bool ClauseRefuses(const PlainClause& c, int row) {
  const int value = RowField(row, c.field);
  if (value == kUnknownValue) return true;
  if (c.otherField < 0) return value < c.low || value > c.high || value == c.excluded;
  const int other = RowField(row, c.otherField);
  return other == kUnknownValue || !Holds(c.relation, value, other);
}

bool PrefixRefuses(const RulePrefix& prefix, int row) {
  for (int i = 0; i < prefix.count; ++i)
    if (ClauseRefuses(prefix.clauses[i], row)) return true;
  return false;
}

// Tests the row that passed the rule's plain leading clauses with the rest of
// the rule, and adds it to the selection when the rule holds.
void TestRowWithRule(const RuleShape* shape, const int* ruleStart, int row, int prefixCount) {
  gRuleRun.currentRow = row;
  gRuleRun.position = ruleStart;
  gRuleRowActionCount = 0;
  const bool decoded = shape && shape->list.decoded;
  if (!(decoded ? DecodedClauseListHolds(shape->list, ruleStart, row, prefixCount) : EvaluateClauseList(row))) return;
  RecordRowActions(row);
  if (gRuleSelCount == 0) {
    MakeOnlySelectedRow(row);
    return;
  }
  int order = CompareByKeys(row, gRuleBestRow);
  if (order > 0) {
    MakeOnlySelectedRow(row);
  } else if (order == 0 && gRuleSelCount < kRuleSelectionRows) {
    gRuleSelRows[gRuleSelCount++] = row;
  }
}

// A stream that is not a script of the catalog (or has too many rules or
// clauses for the bit sets, or fields outside the rows) is read token by token.
[[gnu::noinline]] void RunTokenByToken() {
  while (gRuleSelCount == 0 && PeekToken() != kTokEndScript) {
    const int* ruleStart = gRuleRun.position;
    RulePrefix prefix;
    if (PeekToken() != kTokEndClauses) prefix = ReadRulePrefix(ruleStart);
    for (int row = 0; row < gRuleRun.rowCount; ++row)
      if (RowField(row, 0) != 0 && !PrefixRefuses(prefix, row)) TestRowWithRule(nullptr, ruleStart, row, 0);
    SkipPastEndOfRule(ruleStart);
  }
}

// The rows that the clause accepts, among those given.
// The rows whose two fields the comparison accepts, neither being unknown.
template <class Compare>
std::uint32_t RowsComparing(const RowClause& c, std::uint32_t rows, Compare compare) {
  const int* left = gRuleRun.table + c.field;
  const int* right = gRuleRun.table + c.otherField;
  const int width = gRuleRun.rowWidth;
  std::uint32_t accepted = 0;
  for (; rows != 0; rows &= rows - 1) {
    const int at = __builtin_ctz(rows) * width;
    const int value = left[at], other = right[at];
    if (value != kUnknownValue && other != kUnknownValue && compare(value, other)) accepted |= rows & -rows;
  }
  return accepted;
}

[[gnu::always_inline]] inline std::uint32_t RowsAccepting(const RowClause& c, std::uint32_t rows) {
  if (c.otherField == kRange) {
    const int* column = gRuleRun.table + c.field;
    const int width = gRuleRun.rowWidth;
    const std::uint32_t low = static_cast<std::uint32_t>(c.low), span = c.span;
    const int excluded = c.excluded;
    std::uint32_t accepted = 0;
    for (; rows != 0; rows &= rows - 1) {
      const int value = column[__builtin_ctz(rows) * width];
      if (static_cast<std::uint32_t>(value) - low <= span && value != excluded) accepted |= rows & -rows;
    }
    return accepted;
  }
  if (c.otherField < 0) {
    std::uint32_t accepted = 0;
    for (; rows != 0; rows &= rows - 1)
      if (RowAccepts(c, gRuleRun.table + __builtin_ctz(rows) * gRuleRun.rowWidth)) accepted |= rows & -rows;
    return accepted;
  }
  switch (c.relation) {
    case Relation::kEqual: return RowsComparing(c, rows, std::equal_to<int>());
    case Relation::kGreater: return RowsComparing(c, rows, std::greater<int>());
    case Relation::kLess: return RowsComparing(c, rows, std::less<int>());
    case Relation::kNotEqual: return RowsComparing(c, rows, std::not_equal_to<int>());
    case Relation::kAtMost: return RowsComparing(c, rows, std::less_equal<int>());
    case Relation::kAtLeast: return RowsComparing(c, rows, std::greater_equal<int>());
    default: return 0;
  }
}

// The field of the row that a decoded operand reads in this run (as
// RowReader::Value does), or -1 when it lies outside the row and reads as
// unknown.
int RunFieldOf(const Operand& o) {
  const bool bidding = gBiddingPhase != 0;
  int index = o.index;
  if (o.index >= kFirstLevelField) {
    if (o.explicitLevel >= 0) index = bidding ? o.index : o.index + o.explicitLevel;
    else index = o.index + (bidding ? 0 : gRuleRun.defaultLevel);
  }
  return static_cast<unsigned>(index) < static_cast<unsigned>(gRuleRun.rowWidth) ? index : -1;
}

// The rows for which the field compares with the constant, the field not
// being unknown.
template <class Compare>
std::uint32_t RowsComparingConstant(int field, int constant, std::uint32_t rows, Compare compare) {
  const int* column = gRuleRun.table + field;
  const int width = gRuleRun.rowWidth;
  std::uint32_t accepted = 0;
  for (; rows != 0; rows &= rows - 1) {
    const int value = column[__builtin_ctz(rows) * width];
    if (value != kUnknownValue && compare(value, constant)) accepted |= rows & -rows;
  }
  return accepted;
}

// The rows, among those given, for which a decoded clause without modifiers
// holds, as DecodedClauseHolds decides row by row.
std::uint32_t RowsHoldingClause(const DecodedClause& c, std::uint32_t rows) {
  const int field = RunFieldOf(c.left);
  if (field < 0) return 0;  // an unknown left side never holds
  if (c.fieldRelation) {
    const int other = RunFieldOf(c.right);
    if (other < 0) return 0;
    RowClause compared;
    compared.field = field;
    compared.otherField = other;
    compared.relation = c.relation;
    switch (c.relation) {
      case Relation::kEqual: return RowsComparing(compared, rows, std::equal_to<int>());
      case Relation::kGreater: return RowsComparing(compared, rows, std::greater<int>());
      case Relation::kLess: return RowsComparing(compared, rows, std::less<int>());
      case Relation::kNotEqual: return RowsComparing(compared, rows, std::not_equal_to<int>());
      case Relation::kAtMost: return RowsComparing(compared, rows, std::less_equal<int>());
      case Relation::kAtLeast: return RowsComparing(compared, rows, std::greater_equal<int>());
      default: return 0;
    }
  }
  const int constant = c.right.index;
  switch (c.relation) {
    case Relation::kEqual: return RowsComparingConstant(field, constant, rows, std::equal_to<int>());
    case Relation::kGreater: return RowsComparingConstant(field, constant, rows, std::greater<int>());
    case Relation::kLess: return RowsComparingConstant(field, constant, rows, std::less<int>());
    case Relation::kNotEqual: return RowsComparingConstant(field, constant, rows, std::not_equal_to<int>());
    case Relation::kAtMost: return RowsComparingConstant(field, constant, rows, std::less_equal<int>());
    case Relation::kAtLeast: return RowsComparingConstant(field, constant, rows, std::greater_equal<int>());
    default: return 0;
  }
}

// The active rows of the run, one bit each (a run has at most 10), that the
// first clause accepts when it compares its field with constants (most
// scripts start with the row's code): one pass over the rows for both tests.
std::uint32_t ActiveRowsInFirstRange(const RowClause& c) {
  const int width = gRuleRun.rowWidth, count = gRuleRun.rowCount;
  const std::uint32_t low = static_cast<std::uint32_t>(c.low), span = c.span;
  const int excluded = c.excluded;
  std::uint32_t rows = 0;
  const int* fields = gRuleRun.table;
  for (int row = 0; row < count; ++row, fields += width) {
    const int value = fields[c.field];
    if (fields[0] != 0 && static_cast<std::uint32_t>(value) - low <= span && value != excluded) rows |= 1u << row;
  }
  return rows;
}

// The active rows of the run that the clauses every rule starts with accept,
// tested clause by clause over the rows still in: most runs keep one row
// after the first clause.
std::uint32_t RowsPassingSharedClauses(const ScriptShapes& shapes) {
  const RowClause* c = shapes.sharedClauses.data();
  const RowClause* last = c + shapes.sharedClauses.size();
  std::uint32_t rows = 0;
  if (c != last && c->otherField == kRange) {
    rows = ActiveRowsInFirstRange(*c++);
  } else {
    const int width = gRuleRun.rowWidth, count = gRuleRun.rowCount;
    const int* fields = gRuleRun.table;
    for (int row = 0; row < count; ++row, fields += width)
      if (fields[0] != 0) rows |= 1u << row;
  }
  for (; c != last && rows != 0; ++c) rows = RowsAccepting(*c, rows);
  return rows;
}

// RunRules for a single candidate row, the usual case after the shared
// clauses: each own clause is tested on that row alone, at most once, and one
// that refuses it takes out every rule that starts with it.
[[gnu::noinline]] void RunRulesOnOneRow(const ScriptShapes& shapes, int row) {
  const int* script = gRuleRun.position;
  const int* fields = gRuleRun.table + row * gRuleRun.rowWidth;
  std::uint64_t tested = 0, accepted = 0;
  std::uint64_t rulesLeft = shapes.rules.size() == kMaxRules ? ~0ull : (1ull << shapes.rules.size()) - 1;
  const RuleShape* rules = shapes.rules.data();
  const RowClause* clauses = shapes.ownClauses.data();
  const std::uint64_t* rulesWith = shapes.rulesWith.data();
  while (rulesLeft != 0) {
    const RuleShape& rule = rules[__builtin_ctzll(rulesLeft)];
    rulesLeft &= rulesLeft - 1;
    bool holds = true;
    for (int i = 0; i < rule.ownCount; ++i) {
      const int id = rule.own[i];
      const std::uint64_t bit = 1ull << id;
      if (!(tested & bit)) {
        tested |= bit;
        if (RowAccepts(clauses[id], fields)) {
          accepted |= bit;
          continue;
        }
        rulesLeft &= ~rulesWith[id];
      } else if (accepted & bit) {
        continue;
      }
      holds = false;
      break;
    }
    if (!holds) continue;
    const int* ruleStart = script + rule.offset;
    TestRowWithRule(&rule, ruleStart, row, rule.prefix.count);
    if (gRuleSelCount > 0) {
      gRuleRun.position = ruleStart + rule.length;
      return;
    }
  }
  gRuleRun.position = script + shapes.length;
}

// Tests the rows that passed the rule's plain leading clauses with the rest
// of the rule: its simple clauses over all the rows at once, then the rest
// row by row. A row that a simple clause refuses leaves the run state as its
// test would have: the last row tested, no action recorded.
void TestRowsWithRule(const RuleShape& rule, const int* ruleStart, std::uint32_t rows) {
  if (rows == 0) return;
  const int lastRow = 31 - __builtin_clz(rows);
  const DecodedClause* c = rule.list.clauses.data() + rule.prefix.count;
  for (int i = 0; i < rule.simpleCount && rows != 0; ++i) rows = RowsHoldingClause(c[i], rows);
  const bool lastRowLeft = (rows >> lastRow & 1) != 0;
  const int first = rule.prefix.count + rule.simpleCount;
  for (; rows != 0; rows &= rows - 1) TestRowWithRule(&rule, ruleStart, __builtin_ctz(rows), first);
  if (!lastRowLeft) {
    gRuleRun.currentRow = lastRow;
    gRuleRowActionCount = 0;
  }
}

// The rules in order over the candidate rows; leaves the position after the
// rule that selected, or at the end of the script. Kept out of line: most
// runs have no candidate and end before it.
[[gnu::noinline]] void RunRules(const ScriptShapes& shapes, std::uint32_t candidates) {
  const int* script = gRuleRun.position;
  // The own clauses tested so far, and for each the candidates it accepts.
  std::uint64_t tested = 0;
  std::uint32_t accepting[kMaxOwnClauses];
  std::uint64_t rulesLeft = shapes.rules.size() == kMaxRules ? ~0ull : (1ull << shapes.rules.size()) - 1;
  while (rulesLeft != 0) {
    const RuleShape& rule = shapes.rules[static_cast<std::size_t>(__builtin_ctzll(rulesLeft))];
    rulesLeft &= rulesLeft - 1;
    std::uint32_t rows = candidates;
    for (int i = 0; i < rule.ownCount && rows != 0; ++i) {
      const int id = rule.own[i];
      if (!(tested >> id & 1)) {
        tested |= 1ull << id;
        accepting[id] = RowsAccepting(shapes.ownClauses[static_cast<std::size_t>(id)], candidates);
        if (accepting[id] == 0) rulesLeft &= ~shapes.rulesWith[static_cast<std::size_t>(id)];
      }
      rows &= accepting[id];
    }
    const int* ruleStart = script + rule.offset;
    TestRowsWithRule(rule, ruleStart, rows);
    if (gRuleSelCount > 0) {
      gRuleRun.position = ruleStart + rule.length;
      return;
    }
  }
  gRuleRun.position = script + shapes.length;
}

}  // namespace

void RunRuleScript(RuleScript script, const int* rows, int rowCount, int rowWidth, int defaultLevel) {
  gRuleRun.position = script;
  gRuleRun.table = rows;
  gRuleRun.rowCount = std::clamp(rowCount, 0, kRuleSelectionRows);
  gRuleRun.rowWidth = rowWidth;
  gRuleRun.defaultLevel = defaultLevel;
  gRuleRun.currentRow = -1;
  gRuleSelCount = 0;
  gRuleSelIdCount = 0;
  if (!script || !rows || rowWidth <= 0) return;
  const ScriptShapes* shapes = ShapesOf(script);
  if (!shapes || !shapes->bitSetsFit || shapes->widestField >= rowWidth) return RunTokenByToken();
  const std::uint32_t candidates = RowsPassingSharedClauses(*shapes);
  if (candidates == 0) gRuleRun.position = script + shapes->length;
  else if ((candidates & (candidates - 1)) == 0) RunRulesOnOneRow(*shapes, __builtin_ctz(candidates));
  else RunRules(*shapes, candidates);
}

void RunRuleScriptFromLevel(RuleScript script, const int* rows, int rowCount, int rowWidth, int high,
                            int low) {
  gRuleSelCount = 0;
  for (int level = high; level >= low; --level) {
    RunRuleScript(script, rows, rowCount, rowWidth, level);
    if (gRuleSelCount > 0) return;
  }
}

int TestRuleScript(RuleScript script, const int* rows, int rowCount, int rowWidth, int defaultLevel) {
  RunRuleScript(script, rows, rowCount, rowWidth, defaultLevel);
  int selected = gRuleSelCount > 0;
  gRuleSelCount = 0;
  return selected;
}

void SaveRuleSelection() {
  gRuleSavedSelCount = gRuleSelCount;
  std::memcpy(gRuleSavedSelRows, gRuleSelRows, sizeof gRuleSelRows);
  gRuleSavedSelIdCount = gRuleSelIdCount;
  std::memcpy(gRuleSavedSelIds, gRuleSelIds, sizeof gRuleSelIds);
}

void RestoreRuleSelection() {
  gRuleSelCount = gRuleSavedSelCount;
  std::memcpy(gRuleSelRows, gRuleSavedSelRows, sizeof gRuleSelRows);
  if (gRuleSelCount > 0) gRuleBestRow = gRuleSelRows[0];
  gRuleSelIdCount = gRuleSavedSelIdCount;
  std::memcpy(gRuleSelIds, gRuleSavedSelIds, sizeof gRuleSelIds);
}

void CaptureRuleRunOutcome(RuleRunOutcome& outcome) {
  outcome.run = gRuleRun;
  outcome.selCount = gRuleSelCount;
  std::memcpy(outcome.selRows, gRuleSelRows, sizeof outcome.selRows);
  outcome.bestRow = gRuleBestRow;
  outcome.selIdCount = gRuleSelIdCount;
  std::memcpy(outcome.selIds, gRuleSelIds, sizeof outcome.selIds);
}

void RestoreRuleRunOutcome(const RuleRunOutcome& outcome) {
  gRuleRun = outcome.run;
  gRuleSelCount = outcome.selCount;
  if (outcome.selCount > 0) {
    std::memcpy(gRuleSelRows, outcome.selRows, sizeof gRuleSelRows);
    gRuleBestRow = outcome.bestRow;
  }
  gRuleSelIdCount = outcome.selIdCount;
  CopyIds(outcome.selIds, outcome.selIdCount, gRuleSelIds);
}

bool ReadSharedLeadingClauses(RuleScript script, int& ruleCount, std::span<const RuleLeadingClause>& shared) {
  ruleCount = 0;
  shared = {};
  if (!script) return false;
  const ScriptShapes* shapes = ShapesOf(script);
  if (!shapes) return false;
  ruleCount = static_cast<int>(shapes->rules.size());
  shared = shapes->sharedPlain;
  return true;
}

namespace {

bool IsAheadField(const RowFieldsAhead& ahead, int field) {
  return field >= 0 && field < kRowFieldsAheadCapacity && (*ahead.fields)[static_cast<std::size_t>(field)];
}

// The rows, among those given, for which the clause may hold: as they stand,
// or as the screen says for a clause that reads a field ahead.
std::uint32_t RowsThatMayPass(const PlainClause& c, std::uint32_t rows, const int* table, int width,
                              const RowFieldsAhead& ahead) {
  if (IsAheadField(ahead, c.field) || IsAheadField(ahead, c.otherField))
    return ahead.rowsThatMayPass(c, rows, ahead.context);
  std::uint32_t passing = 0;
  for (; rows != 0; rows &= rows - 1) {
    const int* row = table + __builtin_ctz(rows) * width;
    if (RuleLeadingClauseHolds(c, row[c.field], c.otherField >= 0 ? row[c.otherField] : 0)) passing |= rows & -rows;
  }
  return passing;
}

}  // namespace

// As RunRules goes through the rules: each distinct leading clause is asked
// once, on the rows that passed the shared ones, and one that no row may pass
// takes out every rule that starts with it.
bool RuleScriptMaySelect(RuleScript script, const int* rows, int rowCount, int rowWidth, const RowFieldsAhead& ahead) {
  if (!script || !rows || rowWidth <= 0 || *script == kTokEndScript) return false;
  const ScriptShapes* shapes = ShapesOf(script);
  if (!shapes || !shapes->bitSetsFit || shapes->widestField >= rowWidth) return true;
  const int count = std::clamp(rowCount, 0, kRuleSelectionRows);
  std::uint32_t candidates = 0;
  for (int r = 0; r < count; ++r)
    if (rows[r * rowWidth] != 0) candidates |= 1u << r;
  for (const PlainClause& c : shapes->sharedPlain) candidates = RowsThatMayPass(c, candidates, rows, rowWidth, ahead);
  if (candidates == 0) return false;
  std::uint64_t tested = 0;
  std::uint32_t accepting[kMaxOwnClauses];
  std::uint64_t rulesLeft = shapes->rules.size() == kMaxRules ? ~0ull : (1ull << shapes->rules.size()) - 1;
  while (rulesLeft != 0) {
    const RuleShape& rule = shapes->rules[static_cast<std::size_t>(__builtin_ctzll(rulesLeft))];
    rulesLeft &= rulesLeft - 1;
    std::uint32_t left = candidates;
    for (int i = 0; i < rule.ownCount && left != 0; ++i) {
      const auto id = static_cast<std::size_t>(rule.own[i]);
      if (!(tested >> id & 1)) {
        tested |= 1ull << id;
        accepting[id] = RowsThatMayPass(shapes->ownPlain[id], candidates, rows, rowWidth, ahead);
        if (accepting[id] == 0) rulesLeft &= ~shapes->rulesWith[id];
      }
      left &= accepting[id];
    }
    if (left != 0) return true;
  }
  return false;
}
