// The bid decision of classique and tournoi: the single allowed bid, the
// ladder of stages with their risk, prudence by the score, the tie-break by the
// deal, and the same bid for the same deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_decision.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/play_queries.h"
#include "bid_deal_fixture.h"
#include "engine/bidding_rules.h"
#include "engine/deal_model.h"

namespace {

using bid_fixture::Auction;

std::vector<int> Explanations() { return {gExplanationIds, gExplanationIds + gExplanationCount}; }

Auction WeakHandAuction()
{
  Auction a;
  a.hand = {{kClubs, kSeven}, {kClubs, kEight}, {kDiamonds, kSeven}, {kHearts, kEight}, {kSpades, kSeven}};
  a.turned = {kHearts, kJack};
  return a;
}

TEST(BidDecision, SingleAllowedBidAtTheFirstTurnAndLater) {
  Auction a = WeakHandAuction();
  a.forcedTakeJack = true;  // a turned Jack must be taken: the pass is not allowed
  for (int position : {0, 2}) {
    a.position = position;
    bid_fixture::Setup(a);
    ChooseComputerBid();
    EXPECT_EQ(gBidCandidateCount, 1);
    EXPECT_EQ(gChosenBidCode, kBidTake);
    EXPECT_EQ(gChosenBidValue, kNone);
    EXPECT_EQ(gChosenBidCandidate, -1);
    EXPECT_EQ(Explanations(), std::vector<int>{position == 0 ? 21045 : 21001}) << "position " << position;
    EXPECT_EQ(gBidCandidates[0].field[kBidFieldTurnedRank], 0) << "the hand was evaluated";
  }
}

// The last coinchée bidder who may not pass bids the lowest value in his
// longest suit, at the very risky level; a weak moderne hand passes.
TEST(BidDecision, ForcedCoincheeBidAndWeakModernePass) {
  Auction a = WeakHandAuction();
  a.variant = kCoinchee;
  a.turned = {kNone, kNone};
  a.position = 3;
  a.forcedTakeLast = true;
  bid_fixture::Setup(a);
  ASSERT_FALSE(IsBidValid(kBidPass));
  ChooseComputerBid();
  EXPECT_EQ(gChosenBidCode, kBidClubs);
  EXPECT_EQ(gChosenBidValue, kBidValueFirst);
  EXPECT_EQ(Explanations(), (std::vector<int>{21044, 21006}));

  a = WeakHandAuction();
  a.variant = kModerne;
  bid_fixture::Setup(a);
  ChooseComputerBid();
  EXPECT_EQ(gChosenBidCode, kBidPass);
  EXPECT_EQ(Explanations(), std::vector<int>{21046});
}

TEST(BidDecision, WeakHandPassesAtTheLastStage) {
  bid_fixture::Setup(WeakHandAuction());
  ChooseComputerBid();
  EXPECT_EQ(gChosenBidCode, kBidPass);
  EXPECT_EQ(Explanations(), std::vector<int>{21046});
  EXPECT_EQ(gChosenBidCandidate, 0);
}

TEST(BidDecision, StrongTrumpsTake) {
  Auction a;
  a.hand = {{kHearts, kNine}, {kHearts, kAce}, {kHearts, kTen}, {kClubs, kAce}, {kDiamonds, kSeven}};
  a.turned = {kHearts, kJack};
  bid_fixture::Setup(a);
  ChooseComputerBid();
  EXPECT_EQ(gChosenBidCode, kBidTake);
  EXPECT_EQ(Explanations(), std::vector<int>{21022});
}

// Whole decisions from the hand and the turned card, at the default Prudent
// setting and at Normal: the turned card counts as the taker's third trump,
// the second round bids the suits of the hand, and the hands that only the
// very risky stage takes pass at Prudent.
TEST(BidDecision, HandsTakenOrPassedByRiskSetting) {
  struct Case {
    const char* what;
    int position;
    std::vector<bid_fixture::Card> hand;
    bid_fixture::Card turned;
    int risk;
    int code;
    std::vector<int> ids;
  };
  const std::vector<bid_fixture::Card> kJackNineAce = {
      {kHearts, kJack}, {kHearts, kNine}, {kSpades, kAce}, {kClubs, kSeven}, {kDiamonds, kEight}};
  const std::vector<bid_fixture::Card> kJackAceTen = {
      {kClubs, kAce}, {kClubs, kTen}, {kSpades, kNine}, {kHearts, kQueen}, {kDiamonds, kSeven}};
  const std::vector<bid_fixture::Card> kJackSecondTwoAces = {
      {kDiamonds, kJack}, {kSpades, kAce}, {kClubs, kAce}, {kHearts, kEight}, {kClubs, kNine}};
  const std::vector<bid_fixture::Card> kSpadesJackNine = {
      {kSpades, kJack}, {kSpades, kNine}, {kSpades, kEight}, {kClubs, kAce}, {kDiamonds, kSeven}};
  const Case kCases[] = {
      {"Jack-Nine with the turned Seven and a side Ace", 0, kJackNineAce, {kHearts, kSeven}, 0, kBidTake, {21023}},
      {"turned Jack with Ace-Ten, no side master", 0, kJackAceTen, {kClubs, kJack}, 0, kBidPass, {21046}},
      {"turned Jack with Ace-Ten, no side master", 0, kJackAceTen, {kClubs, kJack}, 1, kBidTake, {21033, 21006}},
      {"Jack second and two side Aces", 0, kJackSecondTwoAces, {kDiamonds, kEight}, 0, kBidPass, {21046}},
      {"Jack second and two side Aces", 0, kJackSecondTwoAces, {kDiamonds, kEight}, 1, kBidTake, {21038, 21006}},
      {"second round: Jack-Nine-Eight of spades", 4, kSpadesJackNine, {kHearts, kSeven}, 0, kBidSpades, {21023}},
  };
  for (const Case& c : kCases) {
    Auction a;
    a.position = c.position;
    a.hand = c.hand;
    a.turned = c.turned;
    a.risk = c.risk;
    bid_fixture::Setup(a);
    ChooseComputerBid();
    EXPECT_EQ(gChosenBidCode, c.code) << c.what << ", risk " << c.risk;
    EXPECT_EQ(Explanations(), c.ids) << c.what << ", risk " << c.risk;
  }
}

// Rows prepared by hand over a real first-round turn (pass and take allowed):
// each case gives the take row the features that only one table accepts.
struct CraftedRows {
  explicit CraftedRows(const Auction& a)
  {
    bid_fixture::Setup(a);
    gBidTurnedSuit = GetTurnedCardSuit();
    gBidTurnedRank = GetTurnedCardRank();
    BuildBidCandidates();
    const int risk = a.risk;
    SetFieldInAllBidCandidates(kBidFieldRiskAboveCautious, risk != 0 || !IsBidValid(kBidPass));
    SetFieldInAllBidCandidates(kBidFieldRiskPrudent, risk == 0);
    SetFieldInAllBidCandidates(kBidFieldRiskNormal, risk == 1);
    SetFieldInAllBidCandidates(kBidFieldRiskReckless, risk == 2);
    SetFieldInAllBidCandidates(kBidFieldSuitsHeld, 3);
    SetFieldInAllBidCandidates(kBidFieldTurnedSuit, gBidTurnedSuit);
    SetFieldInAllBidCandidates(kBidFieldTurnedRank, gBidTurnedRank);
    take = FindBidCandidateRecord(kBidTake)->field;
    take[kBidFieldIsSuitTake] = 1;
    take[kBidFieldTrump] = gBidTurnedSuit;
    take[kBidFieldTrumpsAboveTeamTop] = 3;
  }
  void Decide() const
  {
    ClearExplanations();
    DecideClassicBid();
  }
  int* take;
};

// Accepted first by the risky table (rule 1): Jack fourth, no side trick.
void MakeRiskyTake(int* take)
{
  take[kBidFieldTrumpsAboveTeamTop] = 0;
  take[kBidFieldTeamTopTrumpRun] = 1;
  take[kBidFieldTrumpLength] = 4;
}

TEST(BidDecision, PrudenceByScoreTurnsARiskyTakeIntoAPass) {
  struct Case {
    int own, their;
    int code;
    std::vector<int> ids;
  };
  const Case kCases[] = {
      {880, 960, kBidPass, {21005, 21047}},  // 120 to go, the opponents 40: pass for the score
      {960, 880, kBidTake, {21024, 21005}},  // close to the target: the risky take stands
      {0, 0, kBidTake, {21024, 21005}},
  };
  for (const Case& c : kCases) {
    Auction a = WeakHandAuction();
    a.ownTotal = c.own;
    a.theirTotal = c.their;
    CraftedRows rows(a);
    MakeRiskyTake(rows.take);
    rows.Decide();
    EXPECT_EQ(gChosenBidCode, c.code) << c.own << "/" << c.their;
    EXPECT_EQ(Explanations(), c.ids) << c.own << "/" << c.their;
    EXPECT_EQ(gBidPrudenceApplies, c.code == kBidPass ? 1 : 0);
  }
}

// A very risky take (Jack alone and three side Aces) and a reckless one
// (the turned Jack with nothing): the prudent setting skips the very risky
// stage, and only the reckless setting runs the reckless one.
TEST(BidDecision, RiskSettingSkipsStages) {
  struct Case {
    int risk;
    bool reckless;  // which take the row carries
    int code;
    std::vector<int> ids;
  };
  const Case kCases[] = {
      {0, false, kBidPass, {21046}},
      {1, false, kBidTake, {21037, 21006}},
      {2, false, kBidTake, {21037, 21006}},
      {1, true, kBidPass, {21046}},
      {2, true, kBidTake, {21043, 21007}},
  };
  for (const Case& c : kCases) {
    Auction a = WeakHandAuction();
    a.risk = c.risk;
    CraftedRows rows(a);
    if (c.reckless) {
      rows.take[kBidFieldTrumpLength] = 1;
    } else {
      rows.take[kBidFieldTrumpsAboveTeamTop] = 0;
      rows.take[kBidFieldTeamTopTrumpRun] = 1;
      rows.take[kBidFieldTrumpLength] = 1;
      rows.take[kBidFieldTeamSideMastersPlain] = 3;
    }
    rows.Decide();
    EXPECT_EQ(gChosenBidCode, c.code) << "risk " << c.risk << (c.reckless ? " reckless take" : "");
    EXPECT_EQ(Explanations(), c.ids) << "risk " << c.risk;
  }
}

// Very risky takes are refused for the score when the team is far behind.
TEST(BidDecision, PrudenceAfterAVeryRiskyTake) {
  Auction a = WeakHandAuction();
  a.ownTotal = 100;
  a.theirTotal = 700;
  CraftedRows rows(a);
  rows.take[kBidFieldTrumpsAboveTeamTop] = 0;
  rows.take[kBidFieldTeamTopTrumpRun] = 1;
  rows.take[kBidFieldTrumpLength] = 1;
  rows.take[kBidFieldTeamSideMastersPlain] = 3;
  rows.Decide();
  EXPECT_EQ(gChosenBidCode, kBidPass);
  EXPECT_EQ(Explanations(), (std::vector<int>{21006, 21047}));
}

// Two second-round suits accepted alike by the first strong rule: the deal
// decides between them, with 21003 after the rule's id, the same every time.
TEST(BidDecision, TieIsBrokenByTheDeal) {
  Auction a = WeakHandAuction();
  a.position = 4;
  bid_fixture::Setup(a);
  gBidTurnedSuit = GetTurnedCardSuit();
  gBidTurnedRank = GetTurnedCardRank();
  BuildBidCandidates();
  SetFieldInAllBidCandidates(kBidFieldTrumpsAboveTeamTop, 3);
  int tied[2];
  int n = 0;
  for (int code : {kBidClubs, kBidSpades}) {
    int* row = FindBidCandidateRecord(code)->field;
    row[kBidFieldIsSuitTake] = 1;
    row[kBidFieldTrumpsAboveTeamTop] = 0;
    row[kBidFieldTeamTopTrumpRun] = 3;
    tied[n++] = code;
  }
  const int expected = tied[PickDealDependentIndex(2)];
  for (int replay = 0; replay < 2; ++replay) {
    ClearExplanations();
    DecideClassicBid();
    EXPECT_EQ(gRuleSelCount, 2);
    EXPECT_EQ(gChosenBidCode, expected);
    EXPECT_EQ(Explanations(), (std::vector<int>{21022, 21003}));
  }
}

// With passing not allowed at the last bid, the forced take picks the longest
// trumps among the suits.
TEST(BidDecision, ForcedLastTakeChoosesTheLongestTrumps) {
  Auction a = WeakHandAuction();
  a.position = 7;
  a.forcedTakeLast = true;
  bid_fixture::Setup(a);
  ASSERT_FALSE(IsBidValid(kBidPass));
  ChooseComputerBid();
  EXPECT_EQ(gChosenBidCode, kBidClubs);  // the two clubs
  EXPECT_EQ(Explanations(), std::vector<int>{21044});
}

// Random first-round and second-round turns of the variants without values: a valid bid,
// never the error fallback, and the same bid and reasons when replayed.
TEST(BidDecision, SameDealSameBid) {
  std::mt19937 rng(14);
  int takes = 0;
  for (int deal = 0; deal < 300; ++deal) {
    const int kVariants[] = {kClassique, kTournoi, kModerne};
    const Auction a = bid_fixture::RandomAuction(rng, kVariants[deal % 3]);
    bid_fixture::Setup(a);
    ChooseComputerBid();
    const int code = gChosenBidCode, value = gChosenBidValue;
    const std::vector<int> ids = Explanations();
    ASSERT_TRUE(IsBidValid(code)) << "deal " << deal;
    takes += code != kBidPass;
    EXPECT_EQ(value, kNone);
    for (int id : ids) EXPECT_NE(id, 21004) << "deal " << deal;
    bid_fixture::Setup(a);
    ChooseComputerBid();
    EXPECT_EQ(gChosenBidCode, code) << "deal " << deal;
    EXPECT_EQ(Explanations(), ids) << "deal " << deal;
  }
  EXPECT_GT(takes, 0);
}

}  // namespace
