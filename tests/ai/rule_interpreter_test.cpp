// The rule interpreter on small hand-made tables and token streams.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "ai/rules/rule_interpreter.h"
#include "ai/rules/rule_tokens.h"
#include "engine/deal_model.h"

namespace {

// Feeds hand-built token streams and tables to the rule interpreter and checks the rows, ids and
// run state it leaves in globals. Rule and Concat add the tokens that end clauses, rules and
// scripts, Table holds the rows, and RunScript passes both on with a level. Within a run, a rule's
// clauses filter the active rows, its keys keep the best of them, and the first rule that selects
// something ends the script. Each run overwrites the selection, so it has to be read before the
// next one.
constexpr int kWidth = 220;  // room for two level triples: 205-207 and 208-210

// A table of rows, all active (field 0 = 1) unless changed.
struct Table {
  std::vector<int> cells;
  int rows;
  explicit Table(int rowCount) : cells(static_cast<size_t>(rowCount) * kWidth, 0), rows(rowCount) {
    // Cells start at 0, which in field 0 marks a row inactive, so each row is switched on here.
    for (int r = 0; r < rowCount; ++r) Set(r, 0, 1);
  }
  // Rows lie one after another: row 2, field 3 is cell 2 * 220 + 3 = 443.
  void Set(int row, int field, int value) { cells[static_cast<size_t>(row) * kWidth + field] = value; }
  const int* data() const { return cells.data(); }
};

using Stream = std::vector<int>;

// The end token is added once, after the last rule. The interpreter receives a bare pointer
// without a length, so this token is what stops it.
Stream Concat(std::initializer_list<Stream> parts) {
  Stream out;
  for (const Stream& p : parts) out.insert(out.end(), p.begin(), p.end());
  out.push_back(kTokEndScript);
  return out;
}

// One rule: clauses, 2030, actions, 2031.
Stream Rule(const Stream& clauses, const Stream& actions = {}) {
  // With no clauses the rule begins with kTokEndClauses and holds for every active row; with no
  // actions it has neither ids nor keys.
  Stream out = clauses;
  out.push_back(kTokEndClauses);
  out.insert(out.end(), actions.begin(), actions.end());
  out.push_back(kTokEndRule);
  return out;
}

// Only the first gRuleSelCount entries belong to the selection; older rows can remain behind them.
std::vector<int> SelectedRows() { return std::vector<int>(gRuleSelRows, gRuleSelRows + gRuleSelCount); }
std::vector<int> SelectedIds() { return std::vector<int>(gRuleSelIds, gRuleSelIds + gRuleSelIdCount); }

void RunScript(const Stream& script, const Table& t, int level = 1) {
  RunRuleScript(script.data(), t.data(), t.rows, kWidth, level);
}

// Clears the three globals that change how level fields and keys are read. The same reset
// afterwards keeps a value set by one test from reaching the next.
class RuleInterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gBiddingPhase = 0;
    gAntiSqueezeSignal = 0;
    gHighContract = 0;
  }
  void TearDown() override { SetUp(); }
};

TEST_F(RuleInterpreterTest, TiedRowsAreKeptInOrderWithTheIdsOfTheFirst) {
  Table t(6);
  for (int r = 0; r < 6; ++r) t.Set(r, 3, 7);
  t.Set(2, 1, 1);
  t.Set(5, 1, 1);
  t.Set(5, 4, 1);  // the conditional id holds for row 5 only
  // Rows 2 and 5 pass the clause and tie at 7 on field 3. Row 5 also earns 20541, but a tie adds
  // only the row and keeps the ids recorded for row 2.
  Stream s = Concat({Rule({1, kTokEqualConst, 1},
                          {kTokId, 20540, kTokConditionalId, 4, kTokEqualConst, 1, 20541, 3, kTokKeyMax})});
  RunScript(s, t);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 5}));
  EXPECT_EQ(gRuleBestRow, 2);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{20540}));
  // The row list was last filled for row 5, with its conditional id.
  EXPECT_EQ(std::vector<int>(gRuleRowActions, gRuleRowActions + gRuleRowActionCount),
            (std::vector<int>{20540, 20541}));
}

TEST_F(RuleInterpreterTest, BetterLaterRowReplacesEveryEarlierRow) {
  Table t(5);
  // Row 1 joins row 0 at 4, row 2 is worse, row 3 raises the best to 9 and drops both, and row 4
  // joins row 3.
  int values[5] = {4, 4, 2, 9, 9};  // rows 0 and 1 tie, row 3 is better, row 4 ties with it
  for (int r = 0; r < 5; ++r) t.Set(r, 3, values[r]);
  // Only row 3 meets the id's condition, so 20600 shows that the ids were replaced along with the
  // rows.
  t.Set(3, 5, 1);
  Stream s = Concat({Rule({}, {kTokConditionalId, 5, kTokEqualConst, 1, 20600, 3, kTokKeyMax})});
  RunScript(s, t);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 4}));
  EXPECT_EQ(SelectedIds(), (std::vector<int>{20600}));
}

TEST_F(RuleInterpreterTest, RuleWithoutKeysSelectsEveryRowForWhichItHolds) {
  Table t(8);
  for (int r : {1, 4, 6}) t.Set(r, 2, 3);
  t.Set(6, 0, 0);  // inactive rows are never tested
  RunScript(Concat({Rule({2, kTokEqualConst, 3}, {kTokId, 20501})}), t);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 4}));
}

TEST_F(RuleInterpreterTest, FirstSelectingRuleDecidesAndLaterRulesAreNotRun) {
  Table t(3);
  t.Set(1, 2, 5);
  // The third rule would select all three rows, so a selection of row 1 alone shows that the
  // script stopped at the second.
  Stream s = Concat({Rule({2, kTokEqualConst, 9}, {kTokId, 20601}),   // holds nowhere
                     Rule({2, kTokEqualConst, 5}, {kTokId, 20602}),
                     Rule({}, {kTokId, 20603})});
  RunScript(s, t);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1}));
  EXPECT_EQ(SelectedIds(), (std::vector<int>{20602}));
}

TEST_F(RuleInterpreterTest, AlwaysRuleHoldsForEveryActiveRow) {
  Table t(4);
  t.Set(0, 0, 0);
  RunScript(Concat({Rule({}, {kTokId, 20700})}), t);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 2, 3}));
}

TEST_F(RuleInterpreterTest, TableWithoutActiveRowsEndsEmpty) {
  Table t(3);
  for (int r = 0; r < 3; ++r) t.Set(r, 0, 0);
  // Even rules without clauses find no row to hold for, and no id is recorded.
  RunScript(Concat({Rule({}, {kTokId, 20700}), Rule({}, {kTokId, 20701})}), t);
  EXPECT_EQ(gRuleSelCount, 0);
  EXPECT_EQ(gRuleSelIdCount, 0);
}

// The value 10000 means unknown, and it is looked for after the modifiers are applied, on the left
// and on a right-hand field. A sum that lands on 10000 therefore fails, while 10000 + 4 = 10004 is
// an ordinary number. A right-hand constant is not checked this way.
TEST_F(RuleInterpreterTest, UnknownValueFailsTheClauseAfterModifiers) {
  struct Case {
    const char* what;
    int left;
    Stream clause;
    int selects;
  };
  const Case cases[] = {
      {"10000 fails even with not-equal", 10000, {3, kTokNotEqualConst, 5}, 0},
      {"9998 plus 2 is 10000 and fails", 9998, {3, kTokPlusConst, 2, kTokNotEqualConst, 5}, 0},
      {"10000 moved away by a modifier holds", 10000, {3, kTokMinusConst, 1, kTokEqualConst, 9999}, 1},
      {"10000 plus a field moved away holds", 10000, {3, kTokPlusField, 7, kTokEqualConst, 10004}, 1},
      {"a right constant of 10000 is compared", 5, {3, kTokLessConst, 10000}, 1},
      {"a right field of 10000 fails", 5, {3, kTokLessField, 8}, 0},
      {"a right field moved to 10000 fails", 5, {3, kTokLessField, 9, kTokPlusConst, 1}, 0},
  };
  for (const Case& c : cases) {
    Table t(1);
    t.Set(0, 3, c.left);
    // Field 7 serves as a modifier; fields 8 and 9 are right-hand sides, unknown at once and
    // unknown after adding 1.
    t.Set(0, 7, 4);
    t.Set(0, 8, 10000);
    t.Set(0, 9, 9999);
    RunScript(Concat({Rule(c.clause, {kTokId, 20510})}), t);
    EXPECT_EQ(gRuleSelCount, c.selects) << c.what;
  }
}

TEST_F(RuleInterpreterTest, EveryRelationOfBothGroups) {
  struct Case {
    int token;
    int left;
    int right;
    int holds;
  };
  const Case cases[] = {
      {kTokEqualConst, 3, 3, 1},     {kTokEqualConst, 3, 4, 0},     {kTokGreaterConst, 4, 3, 1},
      {kTokGreaterConst, 3, 3, 0},   {kTokLessConst, 2, 3, 1},      {kTokLessConst, 3, 3, 0},
      {kTokNotEqualConst, 2, 3, 1},  {kTokNotEqualConst, 3, 3, 0},  {kTokAtMostConst, 3, 3, 1},
      {kTokAtMostConst, 4, 3, 0},    {kTokAtLeastConst, 3, 3, 1},   {kTokAtLeastConst, 2, 3, 0},
      {kTokGreaterField, 4, 3, 1},   {kTokGreaterField, 3, 3, 0},   {kTokLessField, 2, 3, 1},
      {kTokLessField, 3, 3, 0},      {kTokEqualField, 3, 3, 1},     {kTokEqualField, 3, 4, 0},
      {kTokAtLeastField, 3, 3, 1},   {kTokAtLeastField, 2, 3, 0},   {kTokAtMostField, 3, 3, 1},
      {kTokAtMostField, 4, 3, 0},    {kTokNotEqualField, 2, 3, 1},  {kTokNotEqualField, 3, 3, 0},
      {kTokLessConst, -5, -4, 1},    {kTokKeyMin, 1, 1, 0},  // a token outside both groups fails
  };
  for (const Case& c : cases) {
    Table t(1);
    t.Set(0, 3, c.left);
    t.Set(0, 4, c.right);
    // The third token is a field index for the field relations and the value itself for the
    // constant ones. Field 4 holds that same value, so both groups compare equal numbers.
    bool fieldGroup = c.token >= kTokGreaterField;
    Stream clause = {3, c.token, fieldGroup ? 4 : c.right};
    RunScript(Concat({Rule(clause)}), t);
    EXPECT_EQ(gRuleSelCount, c.holds) << c.token << " " << c.left << " " << c.right;
  }
}

// An "or" joins neighbouring clauses into one group, and the groups must all hold: A or B, then C
// reads as (A or B) and C. With only A true it fails on C, while the chain of three holds.
TEST_F(RuleInterpreterTest, OrChains) {
  // A or B, then C; then A or B or C alone.
  struct Case {
    int a, b, c;
    int twoThenOne;
    int chainOfThree;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 1}, {0, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {0, 0, 1, 0, 1},
      {1, 0, 1, 1, 1}, {0, 0, 0, 0, 0}, {0, 1, 0, 0, 1},
  };
  Stream a = {10, kTokEqualConst, 1}, b = {11, kTokEqualConst, 1}, c = {12, kTokEqualConst, 1};
  Stream twoThenOne = a;
  twoThenOne.push_back(kTokOr);
  twoThenOne.insert(twoThenOne.end(), b.begin(), b.end());
  // Copied before C is appended, so both streams share the prefix A or B and differ only in how C
  // is attached.
  Stream chainOfThree = twoThenOne;
  twoThenOne.insert(twoThenOne.end(), c.begin(), c.end());
  chainOfThree.push_back(kTokOr);
  chainOfThree.insert(chainOfThree.end(), c.begin(), c.end());
  for (const Case& k : cases) {
    Table t(1);
    t.Set(0, 10, k.a);
    t.Set(0, 11, k.b);
    t.Set(0, 12, k.c);
    RunScript(Concat({Rule(twoThenOne)}), t);
    EXPECT_EQ(gRuleSelCount, k.twoThenOne) << k.a << k.b << k.c;
    RunScript(Concat({Rule(chainOfThree)}), t);
    EXPECT_EQ(gRuleSelCount, k.chainOfThree) << k.a << k.b << k.c;
  }
}

TEST_F(RuleInterpreterTest, KeysOfEveryKind) {
  // Rows 0 and 1 differ on field 20 only; field 21 tells them apart the other way.
  Table t(2);
  t.Set(0, 20, 1);
  t.Set(1, 20, 2);
  t.Set(0, 21, 9);
  t.Set(1, 21, 3);
  struct Case {
    const char* what;
    int kind;
    std::uint8_t antiSqueeze, highContract;
    int best;  // -1 when both rows tie
  };
  // Field 20 is 1 in row 0 and 2 in row 1, so a minimum picks row 0 and a maximum row 1. The
  // contract-height key takes the minimum in a high contract and the maximum otherwise.
  const Case cases[] = {
      {"min", kTokKeyMin, 0, 0, 0},
      {"max", kTokKeyMax, 0, 0, 1},
      {"anti-squeeze set", kTokKeyMinAntiSqueeze, 1, 0, 0},
      {"high contract", kTokKeyByContractHeight, 0, 1, 0},
      {"not high contract", kTokKeyByContractHeight, 0, 0, 1},
  };
  for (const Case& c : cases) {
    gAntiSqueezeSignal = c.antiSqueeze;
    gHighContract = c.highContract;
    RunScript(Concat({Rule({}, {20, c.kind})}), t);
    EXPECT_EQ(SelectedRows(), std::vector<int>{c.best}) << c.what;
  }
  // With the signal clear the anti-squeeze key is passed over: the next key decides,
  // or, without one, both rows stay.
  gAntiSqueezeSignal = 0;
  // Field 21 has its minimum, 3, in row 1; had the key on field 20 counted, row 0 would have won.
  RunScript(Concat({Rule({}, {20, kTokKeyMinAntiSqueeze, 21, kTokKeyMin})}), t);
  EXPECT_EQ(SelectedRows(), std::vector<int>{1});
  RunScript(Concat({Rule({}, {20, kTokKeyMinAntiSqueeze})}), t);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1}));
  // The first differing key decides; later keys do not count.
  RunScript(Concat({Rule({}, {3, kTokKeyMax, 20, kTokKeyMax, 21, kTokKeyMax})}), t);
  // Field 3 is 0 in both rows and settles nothing, field 20 picks row 1, and field 21, which
  // favours row 0, is not consulted.
  EXPECT_EQ(SelectedRows(), std::vector<int>{1});
}

// A triple field is named by its first index and read at that index plus the level: 205 at level 2
// reads field 207. A level token after the field overrides the run's level for that one operand.
TEST_F(RuleInterpreterTest, LevelsOfTripleFields) {
  Table t(1);
  t.Set(0, 205, 7);  // 70%
  t.Set(0, 206, 8);  // 90%
  t.Set(0, 207, 9);  // 100%
  struct Case {
    Stream clause;
    int level;
    int holds;
  };
  // In the last two cases the right side is 9 - 7 = 2, its first operand taken at the run's level
  // and its modifier at 70%. Field 3 is 0, so it matches only after 2 is added.
  const Case cases[] = {
      {{205, kTokEqualConst, 8}, 1, 1},              // the run's default level
      {{205, kTokEqualConst, 9}, 2, 1},
      {{205, kTokLevel0, kTokEqualConst, 7}, 2, 1},  // an explicit level wins
      {{205, kTokLevel2, kTokEqualConst, 9}, 0, 1},
      {{3, kTokEqualConst, 0}, 2, 1},                // a field below 205 has one value
      {{3, kTokPlusField, 205, kTokLevel1, kTokEqualConst, 8}, 0, 1},     // modifier field at its level
      {{3, kTokEqualField, 205, kTokMinusField, 205, kTokLevel0}, 2, 0},  // 0 == 9 - 7 fails
      {{3, kTokPlusConst, 2, kTokEqualField, 205, kTokMinusField, 205, kTokLevel0}, 2, 1},
  };
  for (const Case& c : cases) {
    RunScript(Concat({Rule(c.clause)}), t, c.level);
    EXPECT_EQ(gRuleSelCount, c.holds) << "level " << c.level << " token " << c.clause[1];
  }
  // Keys read both rows at the key's level.
  Table two(2);
  // The rows rank in opposite order at 70% and 100%, so the winner tells which level the key was
  // read at.
  two.Set(0, 205, 1);
  two.Set(1, 205, 2);
  two.Set(0, 207, 5);
  two.Set(1, 207, 4);
  RunScript(Concat({Rule({}, {205, kTokLevel2, kTokKeyMax})}), two, 0);
  EXPECT_EQ(SelectedRows(), std::vector<int>{0});
  RunScript(Concat({Rule({}, {205, kTokKeyMax})}), two, 0);
  EXPECT_EQ(SelectedRows(), std::vector<int>{1});
}

TEST_F(RuleInterpreterTest, FromLevelStopsAtTheFirstSelectingLevel) {
  Table t(2);
  t.Set(1, 205, 1);  // holds only at 70%
  // The levels are tried from the first number down to the second, and the whole script runs once
  // per level.
  Stream s = Concat({Rule({205, kTokEqualConst, 1}, {kTokId, 20650})});
  RunRuleScriptFromLevel(s.data(), t.data(), t.rows, kWidth, 2, 0);
  EXPECT_EQ(SelectedRows(), std::vector<int>{1});
  EXPECT_EQ(gRuleRun.defaultLevel, 0);  // selected only in the third run
  // With 1 as the lowest level the 70% value is out of reach, and the selection ends empty.
  RunRuleScriptFromLevel(s.data(), t.data(), t.rows, kWidth, 2, 1);
  EXPECT_EQ(gRuleSelCount, 0);
  // Row 1 still holds at 70%, but that level is no longer tried once row 0 is selected at 100%.
  t.Set(0, 207, 1);  // now row 0 holds at 100%: the first run decides
  RunRuleScriptFromLevel(s.data(), t.data(), t.rows, kWidth, 2, 0);
  EXPECT_EQ(SelectedRows(), std::vector<int>{0});
  EXPECT_EQ(gRuleRun.defaultLevel, 2);
}

// In the bidding phase field 205 gives 4 even at level 2, where card play would read the 6 in
// field 207.
TEST_F(RuleInterpreterTest, BiddingPhaseReadsTripleFieldsAtTheirOwnIndex) {
  gBiddingPhase = 1;
  Table t(1);
  t.Set(0, 205, 4);
  t.Set(0, 207, 6);
  t.Set(0, 3, 2);
  // The explicit level is consumed and ignored; the clause after it still reads in step.
  Stream s = Concat({Rule({205, kTokLevel2, kTokEqualConst, 4, 3, kTokEqualConst, 2}, {kTokId, 21010})});
  RunScript(s, t, 2);
  EXPECT_EQ(gRuleSelCount, 1);
  // The run's own level is ignored too, not just an explicit one.
  RunScript(Concat({Rule({205, kTokEqualConst, 4})}), t, 2);
  EXPECT_EQ(gRuleSelCount, 1);
}

TEST_F(RuleInterpreterTest, TenRowTieIsHeldWhole) {
  // Every cell of field 3 is 0, so all rows tie and fill the selection to its capacity.
  Table t(kRuleSelectionRows);
  RunScript(Concat({Rule({}, {3, kTokKeyMin})}), t);
  EXPECT_EQ(gRuleSelCount, kRuleSelectionRows);
  EXPECT_EQ(gRuleSelRows[kRuleSelectionRows - 1], kRuleSelectionRows - 1);
}

TEST_F(RuleInterpreterTest, IdsAreRecordedInStreamOrder) {
  Table t(1);
  t.Set(0, 4, 1);
  // A conditional id spans a field, a relation, a value and the id. When its condition fails, as
  // for 20603, all four are stepped over so that 20604 is still read as an id.
  Stream actions = {kTokConditionalId, 4, kTokEqualConst, 1, 20601, kTokId, 20602,
                    kTokConditionalId, 4, kTokEqualConst, 0, 20603, kTokId, 20604};
  RunScript(Concat({Rule({}, actions)}), t);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{20601, 20602, 20604}));
}

TEST_F(RuleInterpreterTest, TestRunAndSaveRestore) {
  Table t(3);
  t.Set(2, 3, 1);
  Stream pickTwo = Concat({Rule({3, kTokEqualConst, 1}, {kTokId, 20700})});
  Stream pickAll = Concat({Rule({}, {kTokId, 20701})});
  Stream pickNone = Concat({Rule({3, kTokEqualConst, 5})});

  EXPECT_EQ(TestRuleScript(pickTwo.data(), t.data(), t.rows, kWidth, 1), 1);
  // Callers of the test form must go by its result or the count, since the stale entries look like
  // a selection.
  EXPECT_EQ(gRuleSelCount, 0);  // emptied, but rows and ids stay
  EXPECT_EQ(gRuleSelRows[0], 2);
  EXPECT_EQ(gRuleSelIds[0], 20700);
  EXPECT_EQ(TestRuleScript(pickNone.data(), t.data(), t.rows, kWidth, 1), 0);

  RunScript(pickTwo, t);
  // The saved copy survives the run of pickAll, which overwrites rows, ids and best row; restoring
  // brings all three back together.
  SaveRuleSelection();
  RunScript(pickAll, t);
  EXPECT_EQ(gRuleSelCount, 3);
  RestoreRuleSelection();
  EXPECT_EQ(SelectedRows(), std::vector<int>{2});
  EXPECT_EQ(SelectedIds(), std::vector<int>{20700});
  EXPECT_EQ(gRuleBestRow, 2);
}

}  // namespace
