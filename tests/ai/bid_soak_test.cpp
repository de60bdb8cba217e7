// Whole games of each variant with the computer bidding at every seat: each
// proposed bid is one the auction rules allow, and the bidding never falls
// back to its error bid.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ai/bidding/bid_choice.h"
#include "ai/bidding/coinche_value_scan.h"
#include "ai/rules/explanation_list.h"
#include "ai/vision/vision_rebuild.h"
#include "tests/engine/game_driver.h"

namespace {

// Carried through the driver's untyped context pointer. The turn count lets the tests prove that
// bids were really examined, since a run that checked nothing would also have no failures.
struct BidSoakState {
  int failures = 0;
  int checkedTurns = 0;
  std::string firstFailure;
};

// Only counts, so the game goes on after a bad bid. The text of the first failure is kept because
// the later ones may merely follow from it.
void Fail(BidSoakState& s, const std::string& what)
{
  if (s.failures++ == 0) s.firstFailure = what;
}

// While the computer's bid waits for its delay, the proposal stands for the
// turn that chose it.
void ObserveBidTurn(void* context)
{
  BidSoakState& s = *static_cast<BidSoakState*>(context);
  // Leaves unless a computer bid is pending. At other moments the chosen bid may belong to a turn
  // already over, and checking it against the current rules would report false failures.
  if (!gBiddingPhase || IsBiddingEndReached() || !IsDelayArmed(kSlotComputerBid)) return;
  ++s.checkedTurns;
  const std::string where = "bid " + std::to_string(gBidPosition);
  if (!IsBidValid(::gChosenBidCode)) Fail(s, where + ": code " + std::to_string(::gChosenBidCode) + " not allowed");
  // A suit bid in coinchée needs an allowed value, while a pass or a double must carry none. The
  // other variants have no values, so there each bid must leave it at kNone.
  if (IsCoinchee()) {
    if (IsSuitBid(::gChosenBidCode) && !IsBidValid(::gChosenBidValue))
      Fail(s, where + ": value " + std::to_string(::gChosenBidValue) + " not allowed");
    if (!IsSuitBid(::gChosenBidCode) && ::gChosenBidValue != kNone) Fail(s, where + ": a value without a suit");
  } else if (::gChosenBidValue != kNone) {
    Fail(s, where + ": a value outside coinchée");
  }
  // Looks at the reasons as well as the bid, since a fallback could happen to choose a bid that
  // the rules allow.
  for (int i = 0; i < gExplanationCount; ++i)
    if (gExplanationIds[i] == kExplainBidError) Fail(s, where + ": error fallback");
  if (IsCoinchee()) {
    if (!gRulePreemptiveBids.current && gCoinchePreemptiveChosen) Fail(s, where + ": preemptive bid without the option");
    for (int i = 0; i < gExplanationCount; ++i)
      if (gExplanationIds[i] == 21016 && ::gChosenBidValue >= 20) Fail(s, where + ": a capot by the belote raise");
  }
  // The same turn decided again from a fresh vision gives the same bid and reasons.
  const int code = ::gChosenBidCode, value = ::gChosenBidValue;
  // Copied because deciding again overwrites the global list; comparing without the copy would
  // compare the list with itself.
  const std::vector<int> ids(gExplanationIds, gExplanationIds + gExplanationCount);
  // Must precede the new decision, so that it starts from a vision rebuilt from the records. A
  // difference then shows a choice that depended on something left over from earlier turns.
  RecomputeVision();
  ChooseComputerBid();
  if (::gChosenBidCode != code || ::gChosenBidValue != value ||
      std::vector<int>(gExplanationIds, gExplanationIds + gExplanationCount) != ids)
    Fail(s, where + ": another bid when decided again");
}

// The options are drawn in a fixed order from one generator. Adding, removing or moving a draw
// changes the later options and the rules of the following batches for the same seed. Resetting
// first keeps the options not listed here at their defaults.
void RandomBiddingRules(std::mt19937& g, int variant)
{
  ResetRuleOptionsToDefaults();
  gRuleBeloteType.current = variant;
  gRuleGameType.current = 0;
  gRuleRiskStyle.current = static_cast<int>(g() % 3);
  gRuleNoTurnedCard.current = 0;
  gRuleForcedTakeLast.current = static_cast<int>(g() & 1);
  gRuleForcedTakeJack.current = static_cast<int>(g() & 1);
  gRuleSingleBiddingRound.current = static_cast<int>(g() & 1);
  gRuleMeldsAllowed.current = static_cast<int>(g() & 1);
  gRuleBeloteAllowed.current = static_cast<int>(g() % 4 != 0);
  // Targets run from 300 to 1000 in steps of 100. The Moderne target is three times that, 900 to
  // 3000, and the coinchée one below goes from 1000 to 2750 in steps of 250.
  const int target = 300 + static_cast<int>(g() % 8) * 100;
  gRuleTargetClassic.current = gRuleTargetTournament.current = target;
  gRuleTargetModern.current = target * 3;
  gRuleModernDouble.current = static_cast<int>(g() % 4 != 0);
  gRuleModernBlockingDouble.current = static_cast<int>(g() & 1);
  gRuleWeakSuitForAllTrump.current = static_cast<int>(g() & 1);
  gRuleClassicFirstRound.current = static_cast<int>(g() & 1);
  gRuleTargetCoinche.current = 1000 + static_cast<int>(g() % 8) * 250;
  gRuleCoincheBlockingDouble.current = static_cast<int>(g() & 1);
  gRuleRelayCapots.current = static_cast<int>(g() & 1);
  gRuleAllow170.current = static_cast<int>(g() & 1);
  gRulePreemptiveBids.current = static_cast<int>(g() & 1);
  gRuleSacrificeBids.current = static_cast<int>(g() & 1);
  gRuleOpening80Type.current = static_cast<int>(g() & 1);
  gRuleCapotRiskStyle.current = static_cast<int>(g() % 3);
  gRuleScoreBidPointsOnly.current = static_cast<int>(g() & 1);
  gRuleDealsPerGame.current = 1 + static_cast<int>(g() % 3);
  gRuleContinueIfDispute.current = 0;
  gRuleWinOnPointsTotal.current = 1;
}

// Summed over the batches, and over both variants in the first test. Void deals count in deals but
// not in playedDeals.
struct SoakTotals {
  int games = 0, deals = 0, playedDeals = 0;
};

// Plays the batches of one variant; QUORVIN_SOAK_SEED plays other games than
// the default run (seed 0), QUORVIN_SOAK_BATCHES changes the number of batches
// of five games.
void Soak(int variant, unsigned variantSeed, BidSoakState& state, SoakTotals& totals)
{
  const int batches = game_driver::NumberFromEnvironment("QUORVIN_SOAK_BATCHES", 20);
  const auto seed = static_cast<unsigned>(game_driver::NumberFromEnvironment("QUORVIN_SOAK_SEED", 0));
  constexpr int kGamesPerBatch = 5;
  // Seeded once, outside the loop, so each batch gets other rules and the whole sequence can be
  // repeated from the seed.
  std::mt19937 rules(variantSeed + seed);
  for (int batch = 0; batch < batches; ++batch) {
    RandomBiddingRules(rules, variant);
    game_driver::Options o;
    o.moves = game_driver::MoveSource::kFallbackChoosers;
    // With seed 0 and variant seed 14 the batches use 5014 to 5033. The large factor keeps runs
    // with different seeds from sharing games.
    o.seed = 5000u + 100003u * seed + static_cast<unsigned>(batch) + variantSeed;
    game_driver::Driver driver(o);
    // A failed ASSERT leaves only this function, which is why it returns nothing and hands its
    // results back by reference.
    ASSERT_TRUE(driver.PlayGames(kGamesPerBatch, ObserveBidTurn, &state)) << driver.failure() << " in batch " << batch;
    totals.games += driver.stats().games;
    totals.deals += driver.stats().deals;
    totals.playedDeals += driver.stats().deals - driver.stats().voidDeals;
    ASSERT_EQ(state.failures, 0) << state.firstFailure << " in batch " << batch;
  }
  // By default 20 batches of 5, so at least 100 games.
  EXPECT_GE(totals.games, batches * kGamesPerBatch);
  ::testing::Test::RecordProperty("auctions", totals.deals);
  ::testing::Test::RecordProperty("bidTurns", state.checkedTurns);
}

TEST(BidSoak, ComputerBidsEverySeatInClassiqueAndTournoi)
{
  BidSoakState state;
  SoakTotals totals;
  for (int variant : {kClassique, kTournoi}) Soak(variant, variant == kClassique ? 14u : 15u, state, totals);
  // Most deals see every seat bid; takes at the first turns (a meld, strong
  // trumps) end some auctions sooner.
  EXPECT_GT(state.checkedTurns, totals.deals * 3);
  EXPECT_GT(totals.playedDeals, totals.deals / 4);  // the computer takes, not only passes
}

TEST(BidSoak, ComputerBidsEverySeatInModerne)
{
  BidSoakState state;
  SoakTotals totals;
  Soak(kModerne, 16u, state, totals);
  // Requires more than three checked turns per deal on average, so the run cannot succeed with the
  // observer hardly ever reaching its checks.
  EXPECT_GT(state.checkedTurns, totals.deals * 3);
  EXPECT_GT(totals.playedDeals, totals.deals / 4);
}

TEST(BidSoak, ComputerBidsEverySeatInCoinchee)
{
  BidSoakState state;
  SoakTotals totals;
  // Of the three tests, only this one reaches the observer's checks of bid values, preemptive bids
  // and capots.
  Soak(kCoinchee, 17u, state, totals);
  EXPECT_GT(state.checkedTurns, totals.deals * 3);
  EXPECT_GT(totals.playedDeals, totals.deals / 4);
}

}  // namespace
