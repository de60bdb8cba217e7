// An auction's rebuild gives back the certain levels kept from earlier turns
// (the common view, each player's own view) only where the propagation would
// leave them alike: at every computer bid turn of whole games of every variant
// and several rule mixes, and at random turns of random auctions, the vision
// rebuilt with the kept levels equals, cell by cell and bound by bound at
// every level of both views, the one rebuilt with every level propagated.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ai/vision/vision_propagation.h"
#include "ai/vision/vision_rebuild.h"
#include "engine/deal_model.h"
#include "files/rule_options.h"
#include "tests/ai/bid_deal_fixture.h"
#include "tests/ai/random_play_support.h"
#include "tests/engine/game_driver.h"
#include "tests/engine/turn_watch.h"

namespace {

// The plain rebuild, then the one with the kept levels, which the game goes on with.
std::string CompareRebuilds()
{
    gKeepRecurringPropagations = false;
    RecomputeVision();
    const vision_fixture::VisionOutcome plain = vision_fixture::TakeVisionOutcome();
    gKeepRecurringPropagations = true;
    RecomputeVision();
    return vision_fixture::FirstCellDifference(plain, vision_fixture::TakeVisionOutcome());
}

struct Mix {
    int variant;
    bool noTurnedCard, singleRound;
};

TEST(VisionAuctionRebuild, KeptLevelsEqualThePlainPropagationAtEveryBidOfComputerGames)
{
    const Mix mixes[] = {{kClassique, false, false}, {kTournoi, false, true}, {kModerne, false, false},
                         {kModerne, true, false},    {kCoinchee, true, false}};
    std::uint32_t seed = 20261228;
    for (const Mix& mix : mixes) {
        ResetRuleOptionsToDefaults();
        gRuleBeloteType.current = mix.variant;
        gRuleNoTurnedCard.current = mix.noTurnedCard;
        gRuleSingleBiddingRound.current = mix.singleRound;
        turn_watch::Watch watch(CompareRebuilds);
        const std::uint32_t given = gRecurringPropagationsGivenBack, fresh = gFreshAuctionLevels;
        std::string failure;
        ASSERT_TRUE(game_driver::PlayComputerGames(seed++, 2, turn_watch::AtBidTurn, &watch, failure)) << failure;
        ASSERT_TRUE(watch.failure.empty()) << "variant " << mix.variant << ", " << watch.failure;
        EXPECT_GT(watch.turns, 20) << "variant " << mix.variant;
        // The fresh levels were propagated in one step, or the games proved nothing.
        EXPECT_GT(gFreshAuctionLevels - fresh, static_cast<std::uint32_t>(watch.turns)) << "variant " << mix.variant;
        (void)given;
    }
    gKeepRecurringPropagations = true;
    ResetRuleOptionsToDefaults();
}

TEST(VisionAuctionRebuild, KeptLevelsEqualThePlainPropagationAtRandomTurnsOfEveryVariant)
{
    std::mt19937 rng(20261229);
    for (int variant = kClassique; variant <= kCoinchee; ++variant)
        for (int turn = 0; turn < 400; ++turn) {
            bid_fixture::Auction a = bid_fixture::RandomAuction(rng, variant);
            if (variant == kCoinchee || turn % 3 == 0) a.turned = {kNone, kNone};
            bid_fixture::Setup(a);
            if (variant == kCoinchee) bid_fixture::DealLastThreeCardsEach(rng, a.dealer);
            const std::string difference = CompareRebuilds();
            ASSERT_TRUE(difference.empty()) << "variant " << variant << " turn " << turn << ": " << difference;
        }
    gKeepRecurringPropagations = true;
    ResetRuleOptionsToDefaults();
}

}  // namespace
