// The coinchée decision: the order of the value scans and the values they
// never try, the prudence record, the score prudence, the value estimate, the
// capot acceptance and the capot table with relay capots off, and the
// competition that decides when the partner has not spoken.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "ai/bidding/auction_deductions.h"
#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_decision.h"
#include "ai/bidding/bid_meanings.h"
#include "ai/bidding/bid_stage_helpers.h"
#include "ai/bidding/coinche_context.h"
#include "ai/bidding/coinche_stages.h"
#include "ai/bidding/coinche_value_scan.h"
#include "ai/bidding/suit_statistics.h"
#include "ai/rules/bid_rule_runs.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/vision_table.h"
#include "bid_deal_fixture.h"
#include "engine/bidding_rules.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"
#include "rules/rule_scripts.h"

namespace {

using bid_fixture::Auction;

int RowFieldOfFirstRow(int field) { return gBidCandidates[0].field[field]; }

std::vector<int> Explanations() { return {gExplanationIds, gExplanationIds + gExplanationCount}; }

void CoincheOptions()
{
  gRuleAllow170.current = 0;
  gRuleRelayCapots.current = 0;
  gRulePreemptiveBids.current = 0;
  gRuleSacrificeBids.current = 0;
  gRuleCoincheBlockingDouble.current = 0;
  gRuleOpening80Type.current = 0;
  gRuleCapotRiskStyle.current = 0;
  gRuleNoEndOfGameDouble.current = 0;
  gRuleTargetCoinche.current = 1000;
}

// A coinchée turn with the rows built and evaluated as the decision sees them.
Auction CoincheAuction(std::vector<int> bids, std::vector<int> values)
{
  Auction a;
  a.variant = kCoinchee;
  a.turned = {kNone, kNone};
  a.hand = {{kHearts, kJack}, {kHearts, kNine}, {kHearts, kAce}, {kClubs, kAce}, {kSpades, kSeven}};
  a.position = static_cast<int>(bids.size());
  a.bids = std::move(bids);
  a.values = std::move(values);
  a.target = 1000;
  return a;
}

void SetUpRows(const Auction& a)
{
  CoincheOptions();
  bid_fixture::Setup(a);
  BuildBidCandidates();
  EvaluateCoincheeRows();
}

std::vector<std::pair<int, int>> gTried;
void RecordTry() { gTried.emplace_back(gCoincheTriedValue, gCoincheRiskLevel); }

std::vector<std::pair<int, int>> Tries(std::initializer_list<int> values, bool risksInside)
{
  std::vector<std::pair<int, int>> out;
  if (risksInside) {
    for (int v : values)
      for (int r = 0; r <= 3; ++r) out.emplace_back(v, r);
  } else {
    for (int r = 0; r <= 3; ++r)
      for (int v : values) out.emplace_back(v, r);
  }
  return out;
}

// Over an opponent's 150 the scans try only the values the auction allows: a
// 170 only with its option, never a value at or below the last bid.
TEST(CoincheValueScan, TriesAllowedValuesHighToLowAndRisksLowToHigh) {
  for (int allow170 : {0, 1}) {
    SetUpRows(CoincheAuction({kBidSpades}, {17}));
    gRuleAllow170.current = allow170;
    gRuleSelCount = 0;
    gTried.clear();
    ScanBidValues(19, 10, RecordTry, nullptr, 0);
    EXPECT_EQ(gTried, allow170 ? Tries({19, 18}, true) : Tries({18}, true)) << "170 allowed " << allow170;
    gTried.clear();
    ScanRiskThenValues(21, 18, RecordTry, nullptr);
    EXPECT_EQ(gTried, allow170 ? Tries({21, 20, 19, 18}, false) : Tries({21, 20, 18}, false));
  }
}

TEST(CoincheValueScan, RowsPreparedForTheTriedValue) {
  SetUpRows(CoincheAuction({kBidSpades}, {11}));
  gCoincheTriedValue = 13;
  PrepareRowsForValue(nullptr, 0);
  for (int r = 0; r < gBidCandidateCount; ++r) {
    const int* f = gBidCandidates[r].field;
    if (!IsSuitBid(f[kBidFieldCode])) {
      EXPECT_EQ(f[kBidFieldValue], kNone);
      EXPECT_EQ(f[kBidFieldStageAccepts], 0);
      continue;
    }
    EXPECT_EQ(f[kBidFieldValue], 13);
    EXPECT_EQ(f[kBidFieldValueIsJump], 1) << "110 over 90";
    // The opponents' suit is never accepted by a stage.
    EXPECT_EQ(f[kBidFieldStageAccepts], f[kBidFieldCode] == kBidSpades ? 0 : 1) << f[kBidFieldCode];
  }
}

TEST(CoincheValueScan, OnlyTheFirstPrudenceRefusalIsRecorded) {
  SetUpRows(CoincheAuction({}, {}));
  gCoincheFirstPrudentValue = kNone;
  gCoincheTriedValue = 12;
  gRuleSelCount = 1;
  AddExplanation(21013);
  RefuseForPrudence(21009);
  EXPECT_EQ(gRuleSelCount, 0);
  EXPECT_EQ(gExplanationCount, 0);
  gCoincheTriedValue = 11;
  RefuseForPrudence(21008);
  EXPECT_EQ(gCoincheFirstPrudentValue, 12);
  EXPECT_EQ(gCoinchePrudenceExplanation, 21009);
}

TEST(CoincheValueScan, ScorePrudenceOfAnEightyOpening) {
  struct Case {
    int own, their, risk;
    bool noEndDouble;
    int expected;
  };
  const Case kCases[] = {
      {0, 990, 1, false, 1},    // its failure gives the opponents the game
      {990, 990, 1, false, 0},  // both win or lose by it: bid
      {0, 0, 1, false, 0},      // far from the end
      {990, 0, 1, false, 1},    // made, it wins the game, and a double would follow
      {990, 0, 1, true, 0},
      {990, 0, 2, false, 0},    // the reckless player far from losing
  };
  for (const Case& c : kCases) {
    Auction a = CoincheAuction({}, {});
    a.ownTotal = c.own;
    a.theirTotal = c.their;
    a.risk = c.risk;
    SetUpRows(a);
    gRuleNoEndOfGameDouble.current = c.noEndDouble;
    const int row = FindBidCandidateRow(kBidHearts);
    gBidCandidates[row].field[kBidFieldValue] = 10;
    gRuleSelCount = 1;
    gRuleSelRows[0] = row;
    EXPECT_EQ(IsCoincheBidTooRiskyForScore(), c.expected) << c.own << "/" << c.their << " risk " << c.risk;
  }
}

// ---- The value estimate ----

struct EstimateRow {
  EstimateRow()
  {
    SetUpRows(CoincheAuction({}, {}));
    std::memset(gBidSuitStats, 0, sizeof gBidSuitStats);
    f = gBidCandidates[FindBidCandidateRow(kBidHearts)].field;
    for (int i = kBidFieldTrump; i < kBidFieldCount; ++i) f[i] = 0;
    f[kBidFieldTrump] = kHearts;
  }
  int* f;
};

TEST(CoincheEstimate, NoTrumpSupportNoEstimate) {
  EstimateRow r;
  r.f[kBidFieldTrumpsAboveTeamTop] = 1;
  r.f[kBidFieldTeamMinTrumps] = 2;
  r.f[kBidFieldTrumpLength] = 4;
  EstimateBidValue(r.f, kHearts);
  for (int i = kBidFieldBaseTrumpLosses; i <= kBidFieldEstimateCeilingCode; ++i) EXPECT_EQ(r.f[i], 0) << "field " << i;
  EXPECT_EQ(r.f[kBidFieldEstimateTargetCode], 0);
}

TEST(CoincheEstimate, SideLossesAreCappedAndTheBeloteStopsAt170) {
  {
    // Three side suits without their master and three team trumps: 75 points of
    // losers, counted as 60.
    EstimateRow r;
    r.f[kBidFieldTeamMinTrumps] = 3;
    r.f[kBidFieldTeamSureTrumps] = 3;
    r.f[kBidFieldFirstToSpeak] = 1;
    r.f[kBidFieldSuitsHeld] = 3;
    for (int s : {kClubs, kDiamonds, kSpades}) gBidSuitStats[s].value[kStatCardsAboveTeamTopPlain] = 2;
    EstimateBidValue(r.f, kHearts);
    EXPECT_EQ(r.f[kBidFieldEstimateSideA], 75);
    EXPECT_EQ(r.f[kBidFieldEstimateSideChosen], 60);
  }
  {
    // Every trump and no loser: 160, and 170 with the belote, not 180.
    EstimateRow r;
    r.f[kBidFieldTeamMinTrumps] = 8;
    r.f[kBidFieldTeamSureTrumps] = 8;
    r.f[kBidFieldTrumpLength] = 5;
    r.f[kBidFieldHasBelote] = 1;
    EstimateBidValue(r.f, kHearts);
    EXPECT_EQ(r.f[kBidFieldEstimateOwnValue], 170);
    EXPECT_EQ(r.f[kBidFieldEstimateTargetCode], 14) << "without a suit bid, at most 120 with four trumps or more";
    r.f[kBidFieldTrumpLength] = 3;
    EstimateBidValue(r.f, kHearts);
    EXPECT_EQ(r.f[kBidFieldEstimateTargetCode], 12);
  }
}

// ---- Capots ----

// The hearts row of a first-seat player holding all eight trumps, tried at 250.
int* EightTrumpsCapotRow() {
  SetUpRows(CoincheAuction({}, {}));
  int* f = gBidCandidates[FindBidCandidateRow(kBidHearts)].field;
  f[kBidFieldTrumpLength] = 8;
  f[kBidFieldTrumpsAboveOwnTop] = 0;
  f[kBidFieldOwnTopTrumpRun] = 8;
  f[kBidFieldOpponentsMaxTrumps] = 0;
  f[kBidFieldTeamMinTrumps] = 8;
  f[kBidFieldFirstToSpeak] = 1;
  f[kBidFieldValue] = 20;
  return f;
}

TEST(CoincheCapot, EightTrumpsFromTheFirstSeatAtTheSureLevel) {
  int* f = EightTrumpsCapotRow();
  gCoincheRiskLevel = 0;
  gCoincheFirstPrudentValue = kNone;
  EXPECT_EQ(AcceptsCapot(f), 1);
  gCoincheFirstPrudentValue = 12;  // a refusal for prudence earlier in this decision
  EXPECT_EQ(AcceptsCapot(f), 0);
}

// A capot chosen by the scan stays chosen, and its row carries the meaning of
// the capot value: the meanings are worked out after the stage ran.
TEST(CoincheCapot, ChosenCapotKeepsItsSelectionAndMeaning) {
  EightTrumpsCapotRow();
  gRuleSelCount = 0;
  gCoincheFirstPrudentValue = kNone;
  CapotStage();
  const int* row = bid_stages::SelectedRow();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row[kBidFieldCode], kBidHearts);
  const int value = row[kBidFieldValue], kind = row[kBidFieldMeaningKind], trumps = row[kBidFieldMeaningTrumps];
  EXPECT_TRUE(value == 20 || value == 21) << value;
  InterpretBidAtTriedValue(gBidPosition, kBidHearts, value, 1, 0);
  EXPECT_EQ(kind, gBidMeaning.kind);
  EXPECT_EQ(trumps, gBidMeaning.trumps);
}

// The later stages read the rows as the capot scan's last try left them: the
// lowest value over the last bid, at the reckless level, also when the scan
// passed over that value.
TEST(CoincheCapot, ScanLeavesTheRowsOfItsLastTry) {
  for (int relay : {0, 1}) {
    SetUpRows(CoincheAuction({kBidSpades}, {12}));
    gRuleRelayCapots.current = relay;
    gRuleMustTrumpPartner.current = 0;  // relay capots are played only without it
    BuildBidCandidates();
    EvaluateCoincheeRows();
    gRuleSelCount = 0;
    gCoincheFirstPrudentValue = kNone;
    CapotStage();
    ASSERT_EQ(gRuleSelCount, 0);
    ASSERT_EQ(RowFieldOfFirstRow(kBidFieldRelayCapotLevel1), relay ? 17 : kNone);
    const int last = relay ? 17 : 13;
    EXPECT_EQ(gCoincheTriedValue, last) << "relay capots " << relay;
    EXPECT_EQ(gCoincheRiskLevel, 3);
    for (int r = 0; r < gBidCandidateCount; ++r) {
      const int* f = gBidCandidates[r].field;
      EXPECT_EQ(f[kBidFieldValue], IsSuitBid(f[kBidFieldCode]) ? last : kNone) << "code " << f[kBidFieldCode];
    }
  }
}

// A partner whose raise was read as showing an ace: the capot is refused when
// that ace would add to side masters beyond the player's own.
TEST(CoincheCapot, RefusedWhenThePartnersRaiseShowedAnAceCountedTwice) {
  struct Case {
    int shownByRaise, teamSideMasters, partnerAces, sideMasters, accepted;
  };
  const Case kCases[] = {
      {0, 2, 1, 1, 1},  // no ace read from a raise
      {1, 2, 1, 1, 0},  // 2 + 1 side masters against 1 of his own
      {1, 1, 0, 1, 1},  // the team's masters are his own
  };
  for (const Case& c : kCases) {
    int* f = EightTrumpsCapotRow();
    f[kBidFieldTeamSideMastersPlain] = c.teamSideMasters;
    f[kBidFieldPartnerAcesPromised] = c.partnerAces;
    f[kBidFieldSideMasters] = c.sideMasters;
    gCoincheRiskLevel = 0;
    gCoincheFirstPrudentValue = kNone;
    std::memset(gAceShownByRaise, 0, sizeof gAceShownByRaise);
    gAceShownByRaise[kLevel90][(gCurrentPlayer + 2) % 4] = c.shownByRaise;
    EXPECT_EQ(AcceptsCapot(f), c.accepted) << c.shownByRaise << " " << c.teamSideMasters << "+" << c.partnerAces
                                           << " > " << c.sideMasters;
  }
  std::memset(gAceShownByRaise, 0, sizeof gAceShownByRaise);
}

// Without relay capots their level is 25, the value of a pass row: the rules
// that answer a partner's request at that level must not select the pass.
TEST(CoincheCapot, RelayRulesNeedRelayCapots) {
  for (int relay : {kNone, 19}) {
    SetUpRows(CoincheAuction({}, {}));
    for (int r = 0; r < gBidCandidateCount; ++r) {
      int* f = gBidCandidates[r].field;
      for (int i = kBidFieldTrump; i < kBidFieldCount; ++i) f[i] = 0;
      f[kBidFieldRelayCapotLevel2] = relay;
      f[kBidFieldTrump] = IsSuitBid(f[kBidFieldCode]) ? f[kBidFieldCode] - kBidClubs : kHearts;
      f[kBidFieldPartnerSuitBidTrump] = kHearts;
      f[kBidFieldPartnerBidRequest] = 9;
      f[kBidFieldTrumpLength] = 1;
      f[kBidFieldSideMasters] = 1;
      f[kBidFieldValue] = IsSuitBid(f[kBidFieldCode]) ? 19 : kNone;
    }
    RunBidRuleScript(kCoincheTableCapot);
    if (relay == kNone) {
      EXPECT_EQ(gRuleSelCount, 0);
    } else {
      ASSERT_EQ(gRuleSelCount, 1);
      EXPECT_EQ(gBidCandidates[gRuleSelRows[0]].field[kBidFieldCode], kBidHearts);
    }
  }
}

// The capot scan passes over every value but the capots and the relay capot
// levels: rows made of random fields show that the capot tables choose nothing
// at any other value, and do choose at the capot values.
TEST(CoincheCapot, TablesChooseOnlyCapotsAndRelayLevels) {
  const int kPicks[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 25};
  const std::pair<int, int> kRelays[] = {{kNone, kNone}, {17, 18}, {18, 19}};
  std::mt19937 rng(20261219);
  int chosenAtCapots = 0;
  for (int round = 0; round < 3000; ++round) {
    SetUpRows(CoincheAuction({}, {}));
    const auto relay = kRelays[round % 3];
    const int value = kBidValueFirst + static_cast<int>(rng() % 12);
    for (int r = 0; r < gBidCandidateCount; ++r) {
      int* f = gBidCandidates[r].field;
      for (int i = kBidFieldValue + 1; i < kBidFieldCount; ++i) f[i] = kPicks[rng() % std::size(kPicks)];
      f[kBidFieldRelayCapotLevel1] = relay.first;
      f[kBidFieldRelayCapotLevel2] = relay.second;
      f[kBidFieldValue] = IsSuitBid(f[kBidFieldCode]) ? value : kNone;
      if (!IsSuitBid(f[kBidFieldCode])) f[kBidFieldStageAccepts] = 0;  // as the scan prepares them
    }
    const bool capotValue = value == 20 || value == 21 || value == relay.first || value == relay.second;
    for (RuleScript table : {kCoincheTableCapot, kCoincheTableCapotSafe}) {
      RunBidRuleScript(table);
      if (!capotValue)
        EXPECT_EQ(gRuleSelCount, 0) << "value " << value << " round " << round << " code "
                                    << gBidCandidates[gRuleSelRows[0]].field[kBidFieldCode];
      else if (gRuleSelCount > 0) ++chosenAtCapots;
    }
  }
  EXPECT_GT(chosenAtCapots, 50);
}

// ---- Stages ----

// The player opened and his partner has not bid: no response or rebid stage
// applies, and the competition over the opponents' 90 decides at 100.
TEST(CoincheStages, CompetitionDecidesWhenThePartnerHasNotBid) {
  SetUpRows(CoincheAuction({kBidHearts, kBidSpades, kBidPass, kBidPass}, {10, 11}));
  ASSERT_EQ(gCoincheSituation, 3);
  for (int r = 0; r < gBidCandidateCount; ++r) {
    int* f = gBidCandidates[r].field;
    f[kBidFieldTeamMinTrumps] = 4;
    f[kBidFieldTrumpsAboveOwnTop] = 2;
    f[kBidFieldTrumpsAboveTeamTop] = 1;
    f[kBidFieldTrumpLength] = 4;
    f[kBidFieldFirstToSpeak] = 0;
    f[kBidFieldEstimateCeilingCode] = f[kBidFieldCode] == kBidHearts ? 16 : 0;
  }
  ClearExplanations();
  DecideCoincheeBid();
  EXPECT_EQ(gChosenBidCode, kBidHearts);
  EXPECT_EQ(gChosenBidValue, 12);
  EXPECT_EQ(Explanations(), std::vector<int>{21013});
}

// The doubles of value bids run the tables from 80 up to the opponents' last
// value: a hand that only the table of 120 doubles doubles a 120, not a 110.
TEST(CoincheStages, DoubleTablesRunUpToTheLastValue) {
  for (int last : {13, 14}) {
    SetUpRows(CoincheAuction({kBidHearts}, {last}));
    ASSERT_GE(FindBidCandidateRow(kBidDouble), 0);
    int* f = gBidCandidates[FindBidCandidateRow(kBidDouble)].field;
    f[kBidFieldTrumpsAboveOwnTop] = 0;
    f[kBidFieldOwnTrumpMasters] = 2;
    f[kBidFieldTrumpLength] = 3;
    f[kBidFieldOpponentBeloteOpen] = 0;
    f[kBidFieldTeamMastersPlusPromised] = 0;
    f[kBidFieldSideMasters] = 0;
    f[kBidFieldTrumpHonourPoints] = 0;
    f[kBidFieldRiskReckless] = 0;
    ClearExplanations();
    DecideCoincheeBid();
    if (last == 14) {
      EXPECT_EQ(gChosenBidCode, kBidDouble);
      EXPECT_EQ(Explanations(), std::vector<int>{21101});
    } else {
      EXPECT_NE(gChosenBidCode, kBidDouble) << "over 110";
    }
  }
}

TEST(CoincheStages, NoCompetitionOverTheTeamsOwnBid) {
  SetUpRows(CoincheAuction({kBidHearts, kBidPass, kBidPass, kBidPass}, {10}));
  gRuleSelCount = 0;
  RunCoincheCompetition();
  EXPECT_EQ(gRuleSelCount, 0);
}

}  // namespace

namespace {

// The partner opened 90 in hearts, asking for aces, and the opponents overcall
// 110: holding the belote in hearts and one ace, the answer that shows the ace
// (100) is raised by the belote to 120.
TEST(CoincheStages, BeloteRaiseOverTheOpponentsBid) {
  Auction a = CoincheAuction({kBidHearts, kBidSpades}, {11, 13});
  a.hand = {{kHearts, kNine}, {kHearts, kKing}, {kHearts, kQueen}, {kClubs, kAce}, {kDiamonds, kEight}};
  SetUpRows(a);
  ASSERT_EQ(gCoincheSituation, 4);
  ASSERT_EQ(IsBeloteRaiseSituation(), 1);
  ClearExplanations();
  DecideCoincheeBid();
  EXPECT_EQ(gChosenBidCode, kBidHearts);
  EXPECT_EQ(gChosenBidValue, 14);
  EXPECT_EQ(Explanations(), (std::vector<int>{21109, 21016}));
}

// The same hands over a 160 without the 170, or over a 170: the raise would
// reach a value the auction refuses (the 170, a capot) and is not made.
TEST(CoincheStages, BeloteRaiseNeverReachesARefusedValue) {
  for (int last : {18, 19}) {
    Auction a = CoincheAuction({kBidHearts, kBidSpades}, {11, last});
    a.hand = {{kHearts, kNine}, {kHearts, kKing}, {kHearts, kQueen}, {kClubs, kAce}, {kDiamonds, kEight}};
    SetUpRows(a);
    gRuleAllow170.current = last == 19;
    ClearExplanations();
    DecideCoincheeBid();
    EXPECT_TRUE(gChosenBidValue == kNone || IsBidValid(gChosenBidValue)) << "over " << last;
    EXPECT_NE(gChosenBidValue, last + 1) << "over " << last;
    for (int id : Explanations()) EXPECT_NE(id, 21016) << "over " << last;
  }
}

}  // namespace
