// The meld fields of the candidate bid rows: the melds the bidder could
// announce, with the turned card his in the take rows only, and the carré
// stage of the ladder that reads them.
#include <gtest/gtest.h>

#include <vector>

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_decision.h"
#include "ai/play/meld_finder.h"
#include "ai/rules/explanation_list.h"
#include "bid_deal_fixture.h"
#include "engine/bidding_rules.h"
#include "engine/deal_model.h"
#include "engine/meld_types.h"
#include "files/rule_options.h"

namespace {

using bid_fixture::Auction;
using bid_fixture::Card;

struct MeldCase {
  const char* name;
  std::vector<Card> hand;
  Card turned;
  int takeMeldPoints, takeCarreOfTurned, takeCarreRank;
  int passMeldPoints;
};

int Field(int code, int field) { return GetBidCandidateFieldByCode(code, field); }

void EvaluateFirstBid(const MeldCase& c, bool meldsPlayed)
{
  Auction a;
  a.hand = c.hand;
  a.turned = c.turned;
  bid_fixture::Setup(a);
  gRuleMeldsAllowed.current = meldsPlayed ? 1 : 0;
  ChooseComputerBid();
}

const MeldCase kCases[] = {
    {"tierce", {{kHearts, kSeven}, {kHearts, kEight}, {kHearts, kNine}, {kClubs, kAce}, {kSpades, kKing}},
     {kDiamonds, kJack}, 20, 0, 0, 20},
    // The turned Queen makes the tierce a cinquante for the taker only.
    {"cinquante", {{kHearts, kNine}, {kHearts, kTen}, {kHearts, kJack}, {kClubs, kSeven}, {kSpades, kSeven}},
     {kHearts, kQueen}, 50, 0, 0, 20},
    // Three Jacks and the turned one: a carré of Jacks, worth 200 under a suit.
    {"carre", {{kClubs, kJack}, {kDiamonds, kJack}, {kHearts, kJack}, {kClubs, kSeven}, {kDiamonds, kEight}},
     {kSpades, kJack}, 200, 1, kJack, 0},
    {"none", {{kClubs, kSeven}, {kClubs, kNine}, {kDiamonds, kSeven}, {kHearts, kEight}, {kSpades, kTen}},
     {kHearts, kJack}, 0, 0, 0, 0},
};

TEST(BidMeldFeatures, TakeAndPassRowsCountTheBiddersMelds) {
  for (const MeldCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EvaluateFirstBid(c, true);
    ASSERT_NE(FindBidCandidateRecord(kBidTake), nullptr);
    ASSERT_NE(FindBidCandidateRecord(kBidPass), nullptr);
    EXPECT_EQ(Field(kBidTake, kBidFieldMeldPoints), c.takeMeldPoints);
    EXPECT_EQ(Field(kBidTake, kBidFieldCarreOfTurnedRank), c.takeCarreOfTurned);
    EXPECT_EQ(Field(kBidTake, kBidFieldCarreRank), c.takeCarreRank);
    EXPECT_EQ(Field(kBidPass, kBidFieldMeldPoints), c.passMeldPoints);
    EXPECT_EQ(Field(kBidPass, kBidFieldCarreRank), 0);
    // The pass row carries the take row's carré.
    EXPECT_EQ(Field(kBidPass, kBidFieldTakeRowCarreOfTurnedRank), c.takeCarreOfTurned);
    EXPECT_EQ(Field(kBidPass, kBidFieldTakeRowCarreRank), c.takeCarreRank);
  }
}

TEST(BidMeldFeatures, CarreOfTheTurnedRankIsTakenAtTheFirstStage) {
  const MeldCase& carre = kCases[2];
  EvaluateFirstBid(carre, true);
  EXPECT_EQ(gChosenBidCode, kBidTake);
  ASSERT_GT(gExplanationCount, 0);
  EXPECT_EQ(gExplanationIds[gExplanationCount - 1], 21017);
}

TEST(BidMeldFeatures, NothingIsCountedWhenMeldsAreNotPlayed) {
  for (const MeldCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EvaluateFirstBid(c, false);
    for (int code : {kBidTake, kBidPass}) {
      EXPECT_EQ(Field(code, kBidFieldMeldPoints), 0);
      EXPECT_EQ(Field(code, kBidFieldCarreOfTurnedRank), 0);
      EXPECT_EQ(Field(code, kBidFieldCarreRank), 0);
    }
  }
}

// The engine reads the finder's results when it prepares the meld buttons;
// evaluating a bid must not leave another player's melds there.
TEST(BidMeldFeatures, BidEvaluationKeepsTheFinderResults) {
  gFoundMelds[0] = {kMeldCent, 7, kClubs};
  gFoundMeldCount = 1;
  gFoundMeldTypes[0] = kMeldCent;
  Auction a;
  a.hand = kCases[2].hand;
  a.turned = kCases[2].turned;
  bid_fixture::Setup(a);
  gRuleMeldsAllowed.current = 1;
  ChooseComputerBid();
  EXPECT_EQ(gFoundMeldCount, 1);
  EXPECT_EQ(gFoundMelds[0].type, kMeldCent);
  EXPECT_EQ(gFoundMeldTypes[0], kMeldCent);
}

}  // namespace
