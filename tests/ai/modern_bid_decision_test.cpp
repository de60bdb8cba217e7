// The moderne bid decision: its stage order and the risk it carries, the
// weak suit taken for all-trump, the score check on a very risky take, the
// double sub-stages and the checks that turn a double into a pass.
#include <gtest/gtest.h>

#include <vector>

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_decision.h"
#include "ai/bidding/bid_features.h"
#include "ai/bidding/modern_bid_decision.h"
#include "ai/rules/explanation_list.h"
#include "ai/vision/play_queries.h"
#include "bid_deal_fixture.h"
#include "engine/bidding_rules.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"

namespace {

using bid_fixture::Auction;

std::vector<int> Explanations() { return {gExplanationIds, gExplanationIds + gExplanationCount}; }

Auction ModerneAuction()
{
  Auction a;
  a.variant = kModerne;
  a.hand = {{kClubs, kSeven}, {kClubs, kEight}, {kDiamonds, kSeven}, {kHearts, kEight}, {kSpades, kSeven}};
  a.turned = {kHearts, kQueen};
  return a;
}

// The real rows and auction context of the turn, with every hand feature at 0:
// each case then gives one row the features a single table accepts.
struct ModernRows {
  explicit ModernRows(const Auction& a, bool weakSuitForAllTrump = false)
  {
    gRuleWeakSuitForAllTrump.current = weakSuitForAllTrump;
    gRuleClassicFirstRound.current = 0;
    gRuleModernBlockingDouble.current = 0;
    gRuleNoEndOfGameDouble.current = 0;
    bid_fixture::Setup(a);
    gBidTurnedSuit = GetTurnedCardSuit();
    gBidTurnedRank = GetTurnedCardRank();
    BuildBidCandidates();
    ComputeBidAuctionContext();
  }
  int* Row(int code)
  {
    CandidateBid* row = FindBidCandidateRecord(code);
    EXPECT_NE(row, nullptr) << "no row for code " << code;
    return row ? row->field : scratch;
  }
  int* SuitTake(int code)
  {
    int* row = Row(code);
    row[kBidFieldIsSuitTake] = 1;
    row[kBidFieldTrump] = code == kBidTake ? gBidTurnedSuit : code - kBidClubs;
    row[kBidFieldTrumpsAboveTeamTop] = 3;
    return row;
  }
  static void Decide()
  {
    ClearExplanations();
    DecideModernBid();
  }
  int scratch[kBidFieldCount] = {};
};

// A strong take at stage 6 keeps the risk that stage 5 (reckless players only)
// left behind after trying the later no-trump stages.
TEST(ModernBidDecision, StrongTakeCarriesTheRiskOfTheNoTrumpStages) {
  for (int risk : {1, 2}) {
    Auction a = ModerneAuction();
    a.risk = risk;
    ModernRows rows(a);
    int* take = rows.SuitTake(kBidHearts);
    take[kBidFieldTrumpsAboveTeamTop] = 0;
    take[kBidFieldTeamTopTrumpRun] = 3;
    ModernRows::Decide();
    EXPECT_EQ(gChosenBidCode, kBidHearts) << "risk " << risk;
    EXPECT_EQ(Explanations(), risk == 2 ? (std::vector<int>{21022, 21005}) : (std::vector<int>{21022}))
        << "risk " << risk;
  }
}

// The all-trump hand of stage 1 is taken before the classique strong take of stage 6.
TEST(ModernBidDecision, StrongAllTrumpComesFirst) {
  ModernRows rows(ModerneAuction());
  int* take = rows.SuitTake(kBidHearts);
  take[kBidFieldTrumpsAboveTeamTop] = 0;
  take[kBidFieldTeamTopTrumpRun] = 3;
  rows.Row(kBidAllTrump)[kBidFieldCarreRank] = kJack;
  ModernRows::Decide();
  EXPECT_EQ(gChosenBidCode, kBidAllTrump);
  EXPECT_EQ(Explanations(), std::vector<int>{21049});
}

TEST(ModernBidDecision, WeakSuitForAllTrumpOnlyWithTheOption) {
  for (bool option : {false, true}) {
    ModernRows rows(ModerneAuction(), option);
    int* hearts = rows.SuitTake(kBidHearts);
    hearts[kBidFieldTrumpsAboveTeamTop] = 0;
    hearts[kBidFieldTrumpLength] = 1;
    hearts[kBidFieldToppedSuitsPlain] = 2;
    ModernRows::Decide();
    if (option) {
      EXPECT_EQ(gChosenBidCode, kBidHearts);
      EXPECT_EQ(Explanations(), (std::vector<int>{21057, 21006}));
    } else {
      EXPECT_EQ(gChosenBidCode, kBidPass);
      EXPECT_EQ(Explanations(), std::vector<int>{21046});
    }
  }
}

// A very risky all-trump take that would hand the game to the opponents when
// it fails is replaced by the pass for the score.
TEST(ModernBidDecision, VeryRiskyAllTrumpRefusedForTheScore) {
  struct Case {
    int own, their;
    int noEarlierTake;
    int code;
    std::vector<int> ids;
  };
  const Case kCases[] = {
      {0, 300, 1, kBidPass, {21095}},     // 300 + 774 reaches the target
      {0, 300, 0, kBidPass, {21096}},
      {850, 100, 1, kBidPass, {21095}},   // made, it wins, and a double would follow
      {0, 0, 1, kBidAllTrump, {21053, 21006}},
  };
  for (const Case& c : kCases) {
    Auction a = ModerneAuction();
    a.ownTotal = c.own;
    a.theirTotal = c.their;
    ModernRows rows(a);
    SetFieldInAllBidCandidates(kBidFieldNoEarlierTake, c.noEarlierTake);
    int* allTrump = rows.Row(kBidAllTrump);
    allTrump[kBidFieldTrump] = kAllTrump;
    allTrump[kBidFieldToppedSuitsTrump] = 3;
    allTrump[kBidFieldOpponentSuitStoppedTrump] = 1;
    ModernRows::Decide();
    EXPECT_EQ(gChosenBidCode, c.code) << c.own << "/" << c.their;
    EXPECT_EQ(Explanations(), c.ids) << c.own << "/" << c.their;
  }
}

// An opponent took all-trump; a bold double is kept only when the game is not
// won without it and the score justifies it.
TEST(ModernBidDecision, BoldDoubleOfAllTrumpChecks) {
  struct Case {
    int wonUndoubled, justified;
    int code;
    std::vector<int> ids;
  };
  const Case kCases[] = {
      {1, 1, kBidPass, {21088}},
      {0, 0, kBidPass, {21090}},
      {0, 1, kBidDouble, {21069}},
  };
  for (const Case& c : kCases) {
    Auction a = ModerneAuction();
    a.position = 1;
    a.bids = {kBidAllTrump};
    ModernRows rows(a);
    ASSERT_EQ(gBidLastTakeTrump, kAllTrump);
    int* dbl = rows.Row(kBidDouble);
    dbl[kBidFieldToppedSuitsTrump] = 3;
    dbl[kBidFieldGameWonAtCurrentLevel] = c.wonUndoubled;
    dbl[kBidFieldDeficitJustifiesDouble] = c.justified;
    ModernRows::Decide();
    EXPECT_EQ(gChosenBidCode, c.code) << c.wonUndoubled << c.justified;
    EXPECT_EQ(Explanations(), c.ids) << c.wonUndoubled << c.justified;
  }
}

// A very strong double of a suit invites the opponents to change their
// contract, unless it is the last bid of the auction.
TEST(ModernBidDecision, StrongSuitDoubleKeptOnlyAtTheLastBid) {
  for (int position : {5, 7}) {
    Auction a = ModerneAuction();
    a.position = position;
    a.bids.assign(static_cast<size_t>(position), kBidPass);
    a.bids.back() = kBidClubs;
    ModernRows rows(a);
    int* dbl = rows.Row(kBidDouble);
    dbl[kBidFieldTrump] = kClubs;
    dbl[kBidFieldTeamTopTrumpRun] = 2;
    dbl[kBidFieldTrumpsAboveTeamTop] = 0;
    dbl[kBidFieldTrumpLength] = 5;
    ModernRows::Decide();
    if (position == 7) {
      EXPECT_EQ(gChosenBidCode, kBidDouble);
      EXPECT_EQ(Explanations(), std::vector<int>{21084});
    } else {
      EXPECT_EQ(gChosenBidCode, kBidPass);
      EXPECT_EQ(Explanations(), std::vector<int>{21092});
    }
  }
}

TEST(ModernBidDecision, NoTrumpNowNeedsNoPartnerSuitTake) {
  ModernRows rows(ModerneAuction());
  EXPECT_EQ(CanBidNoTrumpNow(1), 1);
  SetFieldInAllBidCandidates(kBidFieldPartnerTakeCode, kBidHearts);
  EXPECT_EQ(CanBidNoTrumpNow(1), 0);
  SetFieldInAllBidCandidates(kBidFieldPartnerTakeCode, kBidAllTrump);
  EXPECT_EQ(CanBidNoTrumpNow(1), 1);
  // At the first bid, with nothing said yet, only without a topped suit at no-trump.
  rows.Row(kBidNoTrump)[kBidFieldToppedSuitsTrump] = 1;
  EXPECT_EQ(CanBidNoTrumpNow(0), 0);
  EXPECT_EQ(CanBidNoTrumpNow(1), 1);
}

}  // namespace
