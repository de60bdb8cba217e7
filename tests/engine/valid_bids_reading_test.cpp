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
#include "tests/engine/turn_watch.h"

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

// What differs between the reading of every code at once and each code's
// validity alone, and between the candidate rows' pass and the auction's.
std::string CompareReadings()
{
    bool valid[kBidRedouble + 1];
    ReadValidBids(valid);
    for (int code = kBidPass; code <= kBidRedouble; ++code)
        if (valid[code] != (IsBidValid(code) != 0)) return "code " + std::to_string(code);
    BuildBidCandidates();
    if (PassIsCandidate() != (IsBidValid(kBidPass) != 0)) return "pass row";
    return {};
}

TEST(ValidBidsReading, EqualsEachCodesValidityAtEveryBidOfRandomGames)
{
    std::uint32_t seed = 20261228;
    for (const RuleMix& mix : kMixes) {
        ApplyMix(mix);
        game_driver::Options o;
        o.seed = seed++;
        game_driver::Driver driver(o);
        turn_watch::Watch watch(CompareReadings);
        ASSERT_TRUE(driver.PlayGames(2, turn_watch::AtBidTurn, &watch)) << driver.failure();
        EXPECT_GT(watch.turns, 40);
        EXPECT_TRUE(watch.failure.empty()) << "variant " << mix.variant << ": " << watch.failure;
    }
    ResetRuleOptionsToDefaults();
}

}  // namespace
