// The bidding tables run through the interpreter on hand-made rows: the
// coinchée meanings they give (meaning codes decoded into their five fields)
// and a few choices of the classique tables. These pin the transcription of
// the data: a swapped code, a lost condition or a wrong key shows here.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ai/rules/rule_interpreter.h"
#include "rules/rule_fields.h"
#include "rules/rule_scripts.h"

namespace {

// Feeds hand-filled field rows to RunRuleScript and checks what the rules select. The meaning
// tests build one Context, which RunMeaning runs and Decode turns into a Meaning to compare; the
// classique tests collect several rows in BidRows, which RunBids runs and Selected and SelectedIds
// read back. Results arrive in the gRuleSel globals, so they are read after one run and before the
// next. Several tests change one context step by step, so a later check also depends on the fields
// set before it.
constexpr int kNone = 25;

// A field that no code sets stays at kNone, and equality compares all five fields, so an expected
// meaning also checks that nothing else was recorded.
struct Meaning {
  int kind = kNone, trumps = kNone, aces = kNone, tens = kNone, request = kNone;
  bool operator==(const Meaning&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Meaning& m) {
  return os << "{kind " << m.kind << ", trumps " << m.trumps << ", aces " << m.aces << ", tens " << m.tens
            << ", request " << m.request << "}";
}

// Meaning codes: 0-19 kind (15 and 16 swapped), 20-39 trump holding in this
// order, 40-49 aces, 50-55 tens, 56-70 request; a later code wins.
constexpr std::array<int, 20> kTrumpsOfCode = {0, 2, 1, 3, 4, 5, 6, 18, 7, 8, 16, 17, 9, 13, 19, 10, 14, 11, 12, 15};

// Walks the codes in recorded order and overwrites as it goes. Code 27, for example, reads entry 7
// of kTrumpsOfCode and gives trumps 18, 42 gives aces 2 and 65 gives request 9. Codes above 70
// change nothing.
Meaning Decode(const int* codes, int count) {
  Meaning m;
  for (int i = 0; i < count; ++i) {
    int c = codes[i];
    if (c < 20) m.kind = c == 15 ? 16 : c == 16 ? 15 : c;
    else if (c < 40) m.trumps = kTrumpsOfCode[static_cast<size_t>(c - 20)];
    else if (c < 50) m.aces = c - 40;
    else if (c < 56) m.tens = c - 50;
    else if (c <= 70) m.request = c - 56;
  }
  return m;
}

// One meaning context: every field 0 (answered fields at their "none" values)
// but the row's active flag.
struct Context {
  // Zero-filled first; the constructor then moves the answered and relay fields to kNone, because
  // 0 is a real suit and a real request in these tests and would read as an answer.
  std::array<int, kMeaningFieldCount> f{};
  Context() {
    f[kMeaningFieldValid] = 1;
    f[kMeaningFieldAnsweredSuit] = kNone;
    f[kMeaningFieldAnsweredValue] = kNone;
    f[kMeaningFieldOpponentsSuit] = kNone;
    f[kMeaningFieldOpponentsValue] = kNone;
    f[kMeaningFieldAnsweredRequest] = kNone;
    f[kMeaningFieldFirstRelayValue] = kNone;
    f[kMeaningFieldSecondRelayValue] = kNone;
  }
  // Returns the context itself so that calls can be chained; the field must be below
  // kMeaningFieldCount.
  Context& Set(int field, int value) {
    f[static_cast<size_t>(field)] = value;
    return *this;
  }
  // A suit bid at a value code, opening the auction for the bidder's team.
  static Context SuitBid(int valueCode) {
    // One value code stands for ten points: 10 is 80, 13 is 110 and 16 is 140. Tests overwrite
    // single flags afterwards, such as the step flag, which starts at 1.
    Context c;
    c.Set(kMeaningFieldCode, 2).Set(kMeaningFieldValueCode, valueCode).Set(kMeaningFieldSuit, 0);
    c.Set(kMeaningFieldFirstRound, 1).Set(kMeaningFieldTeamMadeNoSuitBid, 1);
    c.Set(kMeaningFieldBidderMadeNoSuitBid, 1).Set(kMeaningFieldNotOneStepOverOpponents, 1);
    return c;
  }
};

// Runs one meaning table; nothing selected gives the empty meaning.
Meaning RunMeaning(RuleScript script, const Context& c) {
  // The context is the only row. A rule that selects it without recording a code also yields the
  // empty meaning, since Decode then has nothing to read.
  RunRuleScript(script, c.f.data(), 1, kMeaningFieldCount, 0);
  if (gRuleSelCount == 0) return Meaning{};
  return Decode(gRuleSelIds, gRuleSelIdCount);
}

Meaning M(int kind, int trumps = kNone, int aces = kNone, int tens = kNone, int request = kNone) {
  return Meaning{kind, trumps, aces, tens, request};
}

TEST(BiddingScriptsMeaning, OpeningsAtEightyDependOnTheConvention) {
  Context c = Context::SuitBid(10);
  // Both tables get the same context, so the difference comes from the tables alone: this one
  // records two aces and request 0, the next one trumps 18 and request 1.
  EXPECT_EQ(RunMeaning(kOpening80TwoAcesRules, c), M(1, kNone, 2, kNone, 0));
  EXPECT_EQ(RunMeaning(kOpening80SmallSuitRules, c), M(1, 18, kNone, kNone, 1));
}

TEST(BiddingScriptsMeaning, OpeningAtOneFortyBySeatAndStep) {
  Context first = Context::SuitBid(16);
  first.Set(kMeaningFieldBidderFirstToSpeak, 1);
  EXPECT_EQ(RunMeaning(kOpening140Rules, first), M(1, 13, kNone, kNone, 9));

  // Built afresh rather than copied from the first context, so that the first-to-speak flag is 0
  // again.
  Context other = Context::SuitBid(16);
  EXPECT_EQ(RunMeaning(kOpening140Rules, other), M(17, 19));  // barrage
  other.Set(kMeaningFieldNotOneStepOverOpponents, 0);
  EXPECT_EQ(RunMeaning(kOpening140Rules, other), M(18, 19));  // strength bid
}

TEST(BiddingScriptsMeaning, OpeningAtOneTenAsSacrifice) {
  Context c = Context::SuitBid(13);
  EXPECT_EQ(RunMeaning(kOpening110Rules, c), M(1, 6, kNone, kNone, 2));
  c.Set(kMeaningFieldOpponentShowedAces, 1);
  EXPECT_EQ(RunMeaning(kOpening110Rules, c), M(1, 6));
  // The aces flag from the step above stays set; these fields are added to it, and the trump
  // holding moves from 6 to 17.
  c.Set(kMeaningFieldSacrificeBidsOn, 1).Set(kMeaningFieldOpponentsLastBidWinsGame, 1);
  c.Set(kMeaningFieldNotOneStepOverOpponents, 0);
  EXPECT_EQ(RunMeaning(kOpening110Rules, c), M(1, 17));
}

TEST(BiddingScriptsMeaning, RelayCapotsAndCapots) {
  Context relay = Context::SuitBid(17);
  // The relay fields hold the value codes at which a relay capot can be bid. The bid at 17 equals
  // the first of them, the one at 18 below equals the second.
  relay.Set(kMeaningFieldFirstRelayValue, 17).Set(kMeaningFieldSecondRelayValue, 18);
  relay.Set(kMeaningFieldBidderOpposesDealer, 1).Set(kMeaningFieldBidderLeadsSuit, 1);
  EXPECT_EQ(RunMeaning(kHighBidMeaningRules, relay), M(14));

  Context partnerLeads = relay;
  partnerLeads.Set(kMeaningFieldBidderLeadsSuit, 0).Set(kMeaningFieldPartnerLeadsSuit, 1);
  partnerLeads.Set(kMeaningFieldPartnerTopTrumps, 1);
  EXPECT_EQ(RunMeaning(kHighBidMeaningRules, partnerLeads), M(16));  // recorded as code 15

  Context second = relay;
  second.Set(kMeaningFieldValueCode, 18);
  EXPECT_EQ(RunMeaning(kHighBidMeaningRules, second), M(15));  // recorded as code 16

  Context noRelay = relay;  // relay capots off: 25 at both levels
  noRelay.Set(kMeaningFieldFirstRelayValue, kNone).Set(kMeaningFieldSecondRelayValue, kNone);
  EXPECT_EQ(RunMeaning(kHighBidMeaningRules, noRelay), Meaning{});

  Context capot = Context::SuitBid(20);
  EXPECT_EQ(RunMeaning(kHighBidMeaningRules, capot), M(12));
  // An answered request changes the reading of the same bid: kind 12 becomes kind 4 with one ten.
  // The check at 21 uses a new context, where no request is answered.
  capot.Set(kMeaningFieldAnsweredRequest, 3);
  EXPECT_EQ(RunMeaning(kHighBidMeaningRules, capot), M(4, kNone, kNone, 1));
  EXPECT_EQ(RunMeaning(kHighBidMeaningRules, Context::SuitBid(21)), M(13));
}

TEST(BiddingScriptsMeaning, FiveStepAnswerToTheAceRequest) {
  struct Case {
    int acesToShow;
    Meaning expected;
  };
  const Case kCases[] = {{4, M(4, kNone, 4, 1)}, {3, M(4, kNone, 3, 2)}, {2, M(4, kNone, 2, 3)}};
  for (const Case& k : kCases) {
    Context c = Context::SuitBid(15);
    // The answer at value code 15 to a bid at 10 is five steps up. In each of the three cases the
    // expected aces and tens add up to those five: 4 and 1, 3 and 2, 2 and 3.
    c.Set(kMeaningFieldAnsweredRequest, 2).Set(kMeaningFieldAnsweredValue, 10).Set(kMeaningFieldAnsweredSuit, 0);
    c.Set(kMeaningFieldAcesToShow, k.acesToShow);
    EXPECT_EQ(RunMeaning(kAnswerRequest2Rules, c), k.expected) << "aces to show " << k.acesToShow;
  }
}

TEST(BiddingScriptsMeaning, PassAfterTheRequests) {
  Context pass;
  // A pass names no suit and no value. Both must be set to kNone, since the zero fill would
  // otherwise name suit 0.
  pass.Set(kMeaningFieldSuit, kNone).Set(kMeaningFieldValueCode, kNone);
  for (int request : {0, 1, 4, 6}) {
    pass.Set(kMeaningFieldAnsweredRequest, request);
    EXPECT_EQ(RunMeaning(kPassMeaningRules, pass), M(0, 0)) << "request " << request;
  }
  pass.Set(kMeaningFieldAnsweredRequest, 2);
  EXPECT_EQ(RunMeaning(kPassMeaningRules, pass), M(0, kNone, 0));
  pass.Set(kMeaningFieldTeamLastBidWinsGame, 1);
  EXPECT_EQ(RunMeaning(kPassMeaningRules, pass), M(0, kNone, 9));
  pass.Set(kMeaningFieldLastSuitBidByOpponents, 1);  // only the last rule holds
  EXPECT_EQ(RunMeaning(kPassMeaningRules, pass), M(0));
}

// ---- classique tables over candidate bid rows ----

struct BidRows {
  std::vector<int> cells;
  int count = 0;
  // Grows the zero-filled cells by one row before Set writes into them, and returns the row's
  // index. Indices stay valid when the vector moves its storage, which pointers into a row would
  // not.
  int Add(int code) {
    cells.resize(cells.size() + kBidFieldCount, 0);
    Set(count, kBidFieldValid, 1);
    Set(count, kBidFieldCode, code);
    Set(count, kBidFieldValue, kNone);
    Set(count, kBidFieldIsSuitTake, code >= 1 && code <= 5);
    return count++;
  }
  void Set(int row, int field, int value) { cells[static_cast<size_t>(row * kBidFieldCount + field)] = value; }
};

// Copies the selected rows in the interpreter's order, so a comparison checks the order as well as
// the rows.
std::vector<int> Selected() { return std::vector<int>(gRuleSelRows, gRuleSelRows + gRuleSelCount); }
std::vector<int> SelectedIds() { return std::vector<int>(gRuleSelIds, gRuleSelIds + gRuleSelIdCount); }

void RunBids(RuleScript script, const BidRows& rows) {
  RunRuleScript(script, rows.cells.data(), rows.count, kBidFieldCount, 1);
}

TEST(BiddingScriptsClassic, StrongTakesTieOnTheFirstRule) {
  BidRows rows;
  // The pass row is there to be left out; it takes index 0, so the two takes are rows 1 and 2.
  rows.Add(0);
  int take = rows.Add(1), spades = rows.Add(2);
  for (int r : {take, spades}) {
    rows.Set(r, kBidFieldTrumpsAboveTeamTop, 0);
    rows.Set(r, kBidFieldTeamTopTrumpRun, 3);
  }
  RunBids(kBidTableStrongTakes, rows);
  EXPECT_EQ(Selected(), (std::vector<int>{take, spades}));
  // Two rows are selected but the id appears once, because ids are recorded for the rule and not
  // for each row.
  EXPECT_EQ(SelectedIds(), (std::vector<int>{21022}));
}

TEST(BiddingScriptsClassic, ForcedTakeWithoutHonoursByLengthThenPointsThenSideTricks) {
  BidRows rows;
  int a = rows.Add(1), b = rows.Add(2), c = rows.Add(3);
  for (int r : {a, b, c}) rows.Set(r, kBidFieldTrumpsAboveTeamTop, 3);  // no honour: rules 1-2 fail
  rows.Set(a, kBidFieldTrumpLength, 3);
  rows.Set(b, kBidFieldTrumpLength, 3);
  rows.Set(c, kBidFieldTrumpLength, 2);
  rows.Set(a, kBidFieldTrumpHonourPoints, 4);
  rows.Set(b, kBidFieldTrumpHonourPoints, 4);
  rows.Set(b, kBidFieldSideTricks, 1);
  // Row c drops out on length, 2 against 3. Rows a and b tie on length 3 and on 4 honour points,
  // so the single side trick decides for b.
  RunBids(kBidTableForcedTakes, rows);
  EXPECT_EQ(Selected(), (std::vector<int>{b}));
  EXPECT_EQ(SelectedIds(), (std::vector<int>{21044}));
}

TEST(BiddingScriptsClassic, PassTablesSelectThePass) {
  BidRows rows;
  int pass = rows.Add(0);
  rows.Add(1);
  for (RuleScript script : {kBidTablePassWeak, kBidTablePassForScore}) {
    RunBids(script, rows);
    EXPECT_EQ(Selected(), (std::vector<int>{pass}));
  }
  // Read after the loop, so this is the id of the last script run, kBidTablePassForScore.
  EXPECT_EQ(SelectedIds(), (std::vector<int>{21047}));
}

}  // namespace
