// The bidder's suit statistics and the trump features of the rows, on small
// hands: King-Queen-Seven, a void, Jack-Nine-Ace and the turned Jack.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "ai/bidding/bid_candidates.h"
#include "ai/bidding/bid_features.h"
#include "ai/bidding/suit_statistics.h"
#include "bid_deal_fixture.h"
#include "engine/deal_model.h"

namespace {

using bid_fixture::Auction;

int StatOf(int suit, int index) { return gBidSuitStats[suit].value[index]; }

// Before any take nobody holds the turned card in the bidder's vision.
int PrepareStats(const Auction& a)
{
  const int player = bid_fixture::Setup(a);
  gBidTurnedSuit = GetTurnedCardSuit();
  gBidTurnedRank = GetTurnedCardRank();
  ComputeBidSuitStats();
  return player;
}

TEST(BidSuitStatistics, KingQueenSevenAndAVoid) {
  Auction a;
  a.hand = {{kClubs, kKing}, {kClubs, kQueen}, {kClubs, kSeven}, {kHearts, kAce}, {kHearts, kEight}};
  a.turned = {kDiamonds, kEight};
  PrepareStats(a);
  EXPECT_EQ(StatOf(kClubs, kStatLength), 3);
  EXPECT_EQ(StatOf(kClubs, kStatOwnTopRunPlain), 2);         // the run starts at the King
  EXPECT_EQ(StatOf(kClubs, kStatCardsAboveOwnTopPlain), 2);  // Ace and Ten above it
  EXPECT_EQ(StatOf(kClubs, kStatGapBelowTopPlain), 3);       // Jack, Nine, Eight before the Seven
  EXPECT_EQ(StatOf(kClubs, kStatPointsPlain), 7);
  EXPECT_EQ(StatOf(kClubs, kStatHasBelote), 1);
  EXPECT_EQ(StatOf(kClubs, kStatHonourPointsTrump), 7);
  // Spades: a void, not the turned suit.
  EXPECT_EQ(StatOf(kSpades, kStatLength), 0);
  EXPECT_EQ(StatOf(kSpades, kStatCardsAboveOwnTopTrump), 8);
  EXPECT_EQ(StatOf(kSpades, kStatCardsAboveOwnTopPlain), 8);
  for (int index = kStatOwnMasterRunTrump; index <= kStatGapBelowTopPlain; ++index)
    EXPECT_EQ(StatOf(kSpades, index), 0) << "statistic " << index;
  // Diamonds: no own card, but the turned card counts in the length.
  EXPECT_EQ(StatOf(kDiamonds, kStatLength), 1);
  // The Ace of hearts is master in plain order; two cards head it in trump order.
  EXPECT_EQ(StatOf(kHearts, kStatCardsAboveOwnTopPlain), 0);
  EXPECT_EQ(StatOf(kHearts, kStatCardsAboveOwnTopTrump), 2);
  EXPECT_EQ(StatOf(kHearts, kStatOwnTopRunPlain), 1);
}

TEST(BidSuitStatistics, JackNineAceCountsOnlyTheAceAsHonour) {
  Auction a;
  a.hand = {{kSpades, kJack}, {kSpades, kNine}, {kSpades, kAce}, {kClubs, kSeven}, {kHearts, kSeven}};
  a.turned = {kDiamonds, kEight};
  PrepareStats(a);
  EXPECT_EQ(StatOf(kSpades, kStatHonourPointsTrump), 11);
  EXPECT_EQ(StatOf(kSpades, kStatJackNineHeld), 2);
  EXPECT_EQ(StatOf(kSpades, kStatOwnTopRunTrump), 3);
  EXPECT_EQ(StatOf(kSpades, kStatCardsAboveOwnTopTrump), 0);
  EXPECT_EQ(StatOf(kSpades, kStatCardsAboveTeamTopTrump), 0);
  EXPECT_EQ(StatOf(kSpades, kStatTeamTopRunTrump), 3);
}

// The turned Jack of hearts with the Nine in hand: the take row assumes the
// Jack with the player, the pass row leaves it where the vision put it; the
// length counts the turned card in both.
TEST(BidSuitStatistics, TurnedJackIsTheBiddersInTheTakeRows) {
  Auction a;
  a.hand = {{kHearts, kNine}, {kHearts, kAce}, {kClubs, kSeven}, {kClubs, kEight}, {kDiamonds, kKing}};
  a.turned = {kHearts, kJack};
  const int player = PrepareStats(a);
  EXPECT_EQ(StatOf(kHearts, kStatLength), 3);
  EXPECT_EQ(StatOf(kHearts, kStatJackNineHeld), 1);

  const int before = GetBiddingCardHolder(kHearts, kJack);
  const int previous = SetBiddingHolderOfTurnedCard(player);
  EXPECT_EQ(previous, before);
  ComputeBidSuitStats();
  EXPECT_EQ(StatOf(kHearts, kStatLength), 3);
  EXPECT_EQ(StatOf(kHearts, kStatJackNineHeld), 2);
  SetBiddingHolderOfTurnedCard(previous);
  EXPECT_EQ(GetBiddingCardHolder(kHearts, kJack), before);

  BuildBidCandidates();
  EvaluateNonCoincheeRows();
  const CandidateBid* take = FindBidCandidateRecord(kBidTake);
  const CandidateBid* pass = FindBidCandidateRecord(kBidPass);
  ASSERT_NE(take, nullptr);
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(take->field[kBidFieldTrump], kHearts);
  EXPECT_EQ(take->field[kBidFieldTrumpLength], 3);
  EXPECT_EQ(take->field[kBidFieldJackNineCount], 2);
  EXPECT_EQ(take->field[kBidFieldTrumpsAboveTeamTop], 0);
  EXPECT_EQ(take->field[kBidFieldTrumpIsTurnedSuit], 1);
  // Nobody took yet: the pass row has no trump, so no trump feature.
  EXPECT_EQ(pass->field[kBidFieldTrump], kNone);
  EXPECT_EQ(pass->field[kBidFieldTrumpLength], 0);
  // The hypothesis is put back after the rows.
  EXPECT_EQ(GetBiddingCardHolder(kHearts, kJack), before);
}

// A second-round suit the player does not hold; and the belote fields with
// the option off.
TEST(BidSuitStatistics, SecondRoundRowsAndBeloteOption) {
  Auction a;
  a.position = 4;
  a.hand = {{kClubs, kKing}, {kClubs, kQueen}, {kClubs, kAce}, {kHearts, kSeven}, {kHearts, kEight}};
  a.turned = {kDiamonds, kEight};
  for (bool belote : {true, false}) {
    a.belote = belote;
    bid_fixture::Setup(a);
    gBidTurnedSuit = GetTurnedCardSuit();
    gBidTurnedRank = GetTurnedCardRank();
    BuildBidCandidates();
    EvaluateNonCoincheeRows();
    const CandidateBid* spades = FindBidCandidateRecord(kBidSpades);
    const CandidateBid* clubs = FindBidCandidateRecord(kBidClubs);
    ASSERT_NE(spades, nullptr);
    ASSERT_NE(clubs, nullptr);
    EXPECT_EQ(FindBidCandidateRecord(kBidDiamonds), nullptr);  // the turned suit is not bid again
    EXPECT_EQ(spades->field[kBidFieldTrumpLength], 0);
    EXPECT_EQ(spades->field[kBidFieldTrumpsAboveOwnTop], 8);
    EXPECT_EQ(clubs->field[kBidFieldHasBelote], belote ? 1 : 0);
    EXPECT_EQ(clubs->field[kBidFieldBelotePoints], belote ? 20 : 0);
    EXPECT_EQ(clubs->field[kBidFieldOpenBelotePoints], 0);
    EXPECT_EQ(spades->field[kBidFieldOpenBelotePoints], belote ? 20 : 0);
    EXPECT_EQ(clubs->field[kBidFieldFirstRound], 0);
    EXPECT_EQ(clubs->field[kBidFieldBidPosition], 4);
  }
}

// Moderne: the partner took hearts, an opponent doubled. The redouble row
// knows whether its contract, made with every point, wins the game.
TEST(BidSuitStatistics, RedoubleRowSeesTheGameWon) {
  Auction a;
  a.variant = kModerne;
  a.position = 2;
  a.bids = {kBidHearts, kBidDouble};
  a.hand = {{kHearts, kNine}, {kClubs, kAce}, {kClubs, kSeven}, {kDiamonds, kSeven}, {kSpades, kEight}};
  a.turned = {kDiamonds, kEight};
  for (int own : {0, 900}) {
    a.ownTotal = own;
    bid_fixture::Setup(a);
    gBidTurnedSuit = GetTurnedCardSuit();
    gBidTurnedRank = GetTurnedCardRank();
    BuildBidCandidates();
    const CandidateBid* redouble = FindBidCandidateRecord(kBidRedouble);
    ASSERT_NE(redouble, nullptr);
    EvaluateNonCoincheeRows();
    EXPECT_EQ(redouble->field[kBidFieldTrump], kHearts);
    EXPECT_EQ(redouble->field[kBidFieldTrumpLength], 1);
    EXPECT_EQ(redouble->field[kBidFieldGameWonAtCurrentLevel], own == 900 ? 1 : 0) << own;
  }
}

// Before any take the pass row needs only part of the statistics, and the
// later rows compute them all: after the rows every statistic is written,
// whether rows follow the pass row or not.
TEST(BidSuitStatistics, EveryStatisticIsWrittenAfterTheRows) {
  constexpr int kUnwritten = -99;
  Auction a;
  a.hand = {{kHearts, kNine}, {kHearts, kAce}, {kClubs, kSeven}, {kClubs, kEight}, {kDiamonds, kKing}};
  a.turned = {kHearts, kJack};
  for (int variant : {kClassique, kModerne}) {
    for (bool passOnly : {false, true}) {
      a.variant = variant;
      bid_fixture::Setup(a);
      gBidTurnedSuit = GetTurnedCardSuit();
      gBidTurnedRank = GetTurnedCardRank();
      BuildBidCandidates();
      ASSERT_EQ(gBidCandidates[0].field[kBidFieldCode], kBidPass);
      if (passOnly) gBidCandidateCount = 1;
      for (SuitStats& st : gBidSuitStats) std::fill(std::begin(st.value), std::end(st.value), kUnwritten);
      EvaluateNonCoincheeRows();
      for (int suit = 0; suit < 4; ++suit)
        for (int index = 0; index < kSuitStatCount; ++index)
          EXPECT_NE(StatOf(suit, index), kUnwritten)
              << "variant " << variant << (passOnly ? ", pass row only" : "") << ", suit " << suit << ", statistic " << index;
    }
  }
}

}  // namespace
