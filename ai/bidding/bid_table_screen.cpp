#include "ai/bidding/bid_table_screen.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <span>

#include "ai/bidding/bid_candidates.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/rules/rule_tokens.h"  // the unknown value
#include "engine/deal_model.h"

namespace {

// An equality that a bid row is read against in the screen: with a known
// constant of a small range, on a field within the bid rows. Leaving one
// out only makes the screen refuse less.
bool IsScreenEquality(const RuleLeadingClause& c)
{
  return c.otherField < 0 && c.low == c.high && c.excluded == kRuleClauseExcludesNothing && c.low != kUnknownValue &&
         c.field < kBidFieldCount && c.low >= INT16_MIN && c.low <= INT16_MAX;
}

// A script's rule count and the equalities every rule of it starts with, as
// the interpreter read them; a stream outside the catalog is taken as one
// that may select whatever the rows hold.
struct ScriptStart {
  bool known = false;
  int ruleCount = 0;
  BidRowEqualities shared;
};

ScriptStart StartOf(RuleScript script)
{
  ScriptStart start;
  std::span<const RuleLeadingClause> clauses;
  start.known = ReadSharedLeadingClauses(script, start.ruleCount, clauses);
  BidRowEqualities& e = start.shared;
  for (const RuleLeadingClause& c : clauses)
    if (IsScreenEquality(c) && e.count < kMaxBidRowEqualities) {
      e.field[e.count] = static_cast<std::uint8_t>(c.field);
      e.value[e.count++] = static_cast<std::int16_t>(c.low);
    }
  return start;
}

bool SameEqualities(const BidRowEqualities& a, const BidRowEqualities& b)
{
  return a.count == b.count && std::equal(a.field, a.field + a.count, b.field) &&
         std::equal(a.value, a.value + a.count, b.value);
}

bool RowMeets(const BidRowEqualities& e, const int* f)
{
  int i = 0;
  while (i < e.count && f[e.field[i]] == e.value[i]) ++i;
  return i == e.count;
}

bool SomeActiveRowMeets(const BidRowEqualities& e)
{
  const int rows = std::min(gBidCandidateCount, kRuleSelectionRows);
  for (int r = 0; r < rows; ++r) {
    const int* f = gBidCandidates[r].field;
    if (f[0] != 0 && RowMeets(e, f)) return true;
  }
  return false;
}

}  // namespace

BidTableScreen ReadBidTableScreen(const RuleScript* scripts, int count)
{
  BidTableScreen screen;
  for (int s = 0; s < count; ++s) {
    if (!scripts[s]) continue;
    const ScriptStart start = StartOf(scripts[s]);
    if (start.known && start.ruleCount == 0) continue;
    if (!start.known || start.shared.count == 0) {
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

bool BidTableScreenRowMeetsASet(const BidTableScreen& screen, const int* row)
{
  for (int i = 0; i < screen.count; ++i)
    if (RowMeets(screen.sets[i], row)) return true;
  return false;
}

bool BidTableScreenReadsField(const BidTableScreen& screen, int field)
{
  if (screen.open) return false;
  for (int i = 0; i < screen.count; ++i) {
    const BidRowEqualities& e = screen.sets[i];
    if (std::find(e.field, e.field + e.count, field) != e.field + e.count) return true;
  }
  return false;
}

namespace {

bool IsSuitRow(int r) { return IsSuitBid(gBidCandidates[r].field[kBidFieldCode]) != 0; }

// The rows for which a clause on the value may hold: a suit row takes each
// tried value, any other row none; the other side, when a field, stands.
std::uint32_t RowsWhoseValueMayPass(const RuleLeadingClause& c, std::uint32_t rows, const BidScanAhead& scan)
{
  std::uint32_t passing = 0;
  if (c.otherField < 0) {
    bool triedValuePasses = false;
    for (int i = 0; i < scan.valueCount && !triedValuePasses; ++i)
      triedValuePasses = RuleLeadingClauseHolds(c, scan.values[i], 0);
    const bool nonePasses = RuleLeadingClauseHolds(c, kNone, 0);
    for (; rows != 0; rows &= rows - 1)
      if (IsSuitRow(__builtin_ctz(rows)) ? triedValuePasses : nonePasses) passing |= rows & -rows;
    return passing;
  }
  for (; rows != 0; rows &= rows - 1) {
    const int r = __builtin_ctz(rows);
    const int* f = gBidCandidates[r].field;
    const int other = f[c.otherField];
    bool may = false;
    if (!IsSuitRow(r)) may = RuleLeadingClauseHolds(c, kNone, other);
    for (int i = 0; i < scan.valueCount && !may && IsSuitRow(r); ++i) may = RuleLeadingClauseHolds(c, scan.values[i], other);
    if (may) passing |= rows & -rows;
  }
  return passing;
}

// The rows for which a clause on the stage's acceptance may hold: 0 in
// every row, 1 only in the suit rows the scan marks.
std::uint32_t RowsWhoseAcceptanceMayPass(const RuleLeadingClause& c, std::uint32_t rows, const BidScanAhead& scan)
{
  if (RuleLeadingClauseHolds(c, 0, 0)) return rows;
  if (!RuleLeadingClauseHolds(c, 1, 0)) return 0;
  std::uint32_t passing = 0;
  for (std::uint32_t may = rows & scan.mayAccept; may != 0; may &= may - 1)
    if (IsSuitRow(__builtin_ctz(may))) passing |= may & -may;
  return passing;
}

// The fields a try of the scan writes.
std::bitset<kRowFieldsAheadCapacity> FieldsATryWrites()
{
  std::bitset<kRowFieldsAheadCapacity> ahead;
  for (int field : {kBidFieldValue, kBidFieldStageAccepts, kBidFieldStandingContractWinsGame, kBidFieldBidWinsGame,
                    kBidFieldBidLossLosesGame, kBidFieldValueIsJump, kBidFieldBeloteRaised})
    ahead.set(static_cast<std::size_t>(field));
  for (int field = kBidFieldMeaningFitsHand; field <= kBidFieldMeaningRequest; ++field)
    ahead.set(static_cast<std::size_t>(field));
  return ahead;
}
const std::bitset<kRowFieldsAheadCapacity> kFieldsATryWrites = FieldsATryWrites();

// The value and the acceptance are read as the tries write them; any other
// field a try writes may take any value, and so may a clause that compares a
// field with one the tries write.
std::uint32_t RowsThatMayPassInScan(const RuleLeadingClause& c, std::uint32_t rows, const void* context)
{
  const BidScanAhead& scan = *static_cast<const BidScanAhead*>(context);
  const bool otherStands = c.otherField >= 0 && c.otherField < kBidFieldCount && !kFieldsATryWrites[static_cast<std::size_t>(c.otherField)];
  if (c.field == kBidFieldValue && (c.otherField < 0 || otherStands)) return RowsWhoseValueMayPass(c, rows, scan);
  if (c.field == kBidFieldStageAccepts && c.otherField < 0) return RowsWhoseAcceptanceMayPass(c, rows, scan);
  return rows;
}

}  // namespace

bool BidTableMaySelectInScan(RuleScript script, const BidScanAhead& ahead)
{
  RowFieldsAhead fields;
  fields.fields = &kFieldsATryWrites;
  fields.rowsThatMayPass = RowsThatMayPassInScan;
  fields.context = &ahead;
  return RuleScriptMaySelect(script, gBidCandidates[0].field, gBidCandidateCount, kBidFieldCount, fields);
}
