// ReadValidBids, which reads the auction once for every code, says of each
// code what IsBidValid says of it alone: at every bid of random games of each
// variant under rule mixes that change which bids are allowed (doubles,
// blocking doubles, forced takes, first rounds, 170); and the candidate
// rows built from it hold the pass first exactly where passing is allowed,
// which the bid decisions read instead of asking the auction again.
#include <gtest/gtest.h>

#include <string>

#include "ai/bidding/bid_candidates.h"
#include "tests/engine/game_driver.h"

namespace {

struct RuleMix {
    int variant;
    bool modernDouble, blockingDouble, forcedTakeLast, classicFirstRound, fourSuitsFirstRound, allow170;
};

const RuleMix kMixes[] = {
    {kClassique, false, false, false, false, false, false}, {kClassique, false, false, true, false, false, false},
    {kTournoi, false, false, true, false, false, false},    {kModerne, false, false, false, false, false, false},
    {kModerne, true, false, true, false, false, false},     {kModerne, true, true, false, true, false, false},
    {kModerne, true, false, true, false, true, false},      {kCoinchee, false, false, false, false, false, false},
    {kCoinchee, false, true, true, false, false, true},
};

void ApplyMix(const RuleMix& mix)
{
    ResetRuleOptionsToDefaults();
    gRuleBeloteType.current = gRuleBeloteType.preference = mix.variant;
    gRuleModernDouble.current = mix.modernDouble;
    gRuleModernBlockingDouble.current = gRuleCoincheBlockingDouble.current = mix.blockingDouble;
    gRuleForcedTakeLast.current = mix.forcedTakeLast;
    gRuleClassicFirstRound.current = mix.classicFirstRound;
    gRuleFourSuitsFirstRound.current = mix.fourSuitsFirstRound;
    gRuleAllow170.current = mix.allow170;
}

struct Watch {
    long turns = 0;
    int lastDeal = -1, lastBid = -1;
    std::string failure;
};

void CompareAtBidTurn(void* context)
{
    Watch& w = *static_cast<Watch*>(context);
    if (!w.failure.empty() || !gBiddingPhase || IsBiddingEndReached()) return;
    if (gDealNumber == w.lastDeal && gBidPosition == w.lastBid) return;
    w.lastDeal = gDealNumber;
    w.lastBid = gBidPosition;
    ++w.turns;
    bool valid[kBidRedouble + 1];
    ReadValidBids(valid);
    for (int code = kBidPass; code <= kBidRedouble; ++code)
        if (valid[code] != (IsBidValid(code) != 0))
            w.failure = "deal " + std::to_string(gDealNumber) + " bid " + std::to_string(gBidPosition) + " code " +
                        std::to_string(code);
    BuildBidCandidates();
    if (PassIsCandidate() != (IsBidValid(kBidPass) != 0))
        w.failure = "deal " + std::to_string(gDealNumber) + " bid " + std::to_string(gBidPosition) + " pass row";
}

TEST(ValidBidsReading, EqualsEachCodesValidityAtEveryBidOfRandomGames)
{
    std::uint32_t seed = 20261228;
    for (const RuleMix& mix : kMixes) {
        ApplyMix(mix);
        game_driver::Options o;
        o.seed = seed++;
        game_driver::Driver driver(o);
        Watch watch;
        ASSERT_TRUE(driver.PlayGames(2, CompareAtBidTurn, &watch)) << driver.failure();
        EXPECT_GT(watch.turns, 40);
        EXPECT_TRUE(watch.failure.empty()) << "variant " << mix.variant << ": " << watch.failure;
    }
    ResetRuleOptionsToDefaults();
}

}  // namespace
