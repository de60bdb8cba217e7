// The biased dealing: over many deals the favoured team gets the contract as
// often as the level says, in the way the kind asks; the steps of the search
// (draws, filters, time, relaxation, ceilings) on small fixtures.
#include <cstdio>

#include <gtest/gtest.h>

#include "ai/bidding/bid_decision.h"
#include "dialogs/advantage_dealing.h"
#include "dialogs/advantage_settings.h"
#include "engine/deck.h"
#include "engine/random.h"
#include "tests/engine/game_driver.h"

namespace {

class AdvantageDealing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRuleOptionsToDefaults();
        game_driver::Options o;
        o.windowShown = false;
        driver_ = std::make_unique<game_driver::Driver>(o);
        gDealer = kWest;
        // A pack is shuffled from the last one dealt, and the computer bids
        // by the game's score and, in a game of so many deals, by the deal's
        // number: the packs start from a new pack, each the first deal of a
        // new game, whatever game an earlier test played.
        SetNewPack(gLastDeck);
        gDealNumber = 1;
        ResetGameScores();
    }
    void TearDown() override
    {
        gAdvantageLevel = 0;
        gAdvantageKindClassic = gAdvantageKindCoinche = 0;
        gAdvantageDealingActive = 0;
        ResetSimulatedAuction();
    }
    static void UseVariant(int variant) { gRuleBeloteType.current = gRuleBeloteType.preference = variant; }
    std::unique_ptr<game_driver::Driver> driver_;
};

// The auction the computer bids on the pack now in gDealtDeck: the last take
// bid's record, or none.
bool SimulatedContract(BidRecord* contract)
{
    gAdvantageDealingActive = 1;
    DealSimulatedHands();
    SimulateAuction();
    const int index = FindLastTakeBidIndex();
    if (index >= 0) *contract = gBidRecords[index];
    ResetSimulatedAuction();
    gAdvantageDealingActive = 0;
    return index >= 0;
}

struct Tally {
    int deals = 0, northSouth = 0, eastWest = 0, highNorthSouth = 0;
    double share() const { return deals ? static_cast<double>(northSouth) / deals : 0; }
};

// Deals `deals` new packs with the advantage in force and counts who gets the contract.
Tally DealMany(int level, int deals, std::uint32_t seed)
{
    SeedRandom(seed);
    gAdvantageLevel = level;
    Tally t;
    for (int i = 0; i < deals; ++i) {
        gDealer = (gDealer + 1) & 3;
        ShuffleDeck(gDealtDeck, false);
        if (level != 0) DealWithAdvantage();
        BidRecord contract{};
        ++t.deals;
        if (!SimulatedContract(&contract)) continue;
        if ((contract.player & 1) == 0) {
            ++t.northSouth;
            if (contract.value != kNone && contract.value >= 13) ++t.highNorthSouth;
        } else {
            ++t.eastWest;
        }
    }
    return t;
}

TEST_F(AdvantageDealing, TheFavouredTeamGetsTheContractAsOftenAsTheLevelSays)
{
    for (int variant : {kClassique, kCoinchee}) {
        UseVariant(variant);
        const Tally none = DealMany(0, 150, 7), half = DealMany(5, 150, 7), full = DealMany(10, 150, 7);
        const Tally againstHalf = DealMany(-5, 150, 7), against = DealMany(-10, 150, 7);
        std::printf("variant %d, share of deals whose contract North-South plays: level 0 %.2f, +5 %.2f, +10 %.2f, "
                    "-5 %.2f, -10 %.2f\n",
                    variant, none.share(), half.share(), full.share(), againstHalf.share(), against.share());
        SCOPED_TRACE(variant);
        EXPECT_GT(half.share(), none.share() + 0.15);
        EXPECT_GT(full.share(), half.share() + 0.15);
        EXPECT_EQ(full.northSouth, full.deals);  // at +10 every deal is searched until accepted
        EXPECT_LT(againstHalf.share(), none.share() - 0.1);
        EXPECT_EQ(against.northSouth, 0);
        EXPECT_EQ(against.eastWest, against.deals);
    }
}

TEST_F(AdvantageDealing, ACoincheeKindGivesAtLeastItsValue)
{
    UseVariant(kCoinchee);
    gAdvantageKindCoinche = kAdvantageAtLeast110;
    const Tally t = DealMany(10, 60, 11);
    EXPECT_EQ(t.highNorthSouth, t.deals);
}

TEST_F(AdvantageDealing, TheLevelDrawDecidesWhetherTheDealIsBiased)
{
    UseVariant(kClassique);
    gAdvantageLevel = 3;
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        SeedRandom(seed);
        const int r = DrawRandom();
        SeedRandom(seed);
        BeginAdvantageDealing();
        EXPECT_EQ(gAdvantageDealState.appliesThisDeal, r % 10 + 1 <= 3 ? 1 : 0) << seed;
        EXPECT_GE(gAdvantageDealState.timeLimitMs, 1000);
        EXPECT_LE(gAdvantageDealState.timeLimitMs, 5000);
        EXPECT_EQ(gAdvantageDealState.timeLimitMs % 1000, 0);
    }
}

TEST_F(AdvantageDealing, AnUnbiasedDealIsDealtAsFirstShuffled)
{
    UseVariant(kClassique);
    gAdvantageLevel = 3;
    int unbiased = 0;
    for (std::uint32_t seed = 1; seed < 30; ++seed) {
        SeedRandom(seed);
        const bool applies = DrawRandom() % 10 + 1 <= 3;
        if (applies) continue;
        ++unbiased;
        ShuffleDeck(gDealtDeck, false);
        int before[32];
        std::copy(std::begin(gDealtDeck), std::end(gDealtDeck), before);
        SeedRandom(seed);
        DealWithAdvantage();
        EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(gDealtDeck))) << seed;
        EXPECT_EQ(gAdvantageDealState.trials, 1);
        EXPECT_EQ(gAdvantageDealingActive, 0);
        EXPECT_EQ(gBiddingPhase, 0);
        EXPECT_EQ(gHandSize[0] + gHandSize[1] + gHandSize[2] + gHandSize[3], 0);
    }
    EXPECT_GT(unbiased, 10);
}

void SetTake(int index, int player, int code, int value)
{
    gBidRecords[index] = {player, code, value};
}

TEST_F(AdvantageDealing, TheFiltersFollowTheKind)
{
    UseVariant(kCoinchee);
    struct Case {
        int kind, value, accepted;
    } cases[] = {
        {0, 10, 1}, {1, 11, 0}, {1, 12, 1}, {2, 12, 0}, {2, 13, 1}, {3, 14, 0},
        {3, 15, 1}, {4, 19, 0}, {4, 20, 1}, {4, 21, 1}, {0, kNone, 0},
    };
    for (const Case& c : cases) {
        SetTake(3, kNorth, kBidHearts, c.value);
        EXPECT_EQ(FilterCoincheTakeBid(3, c.kind), c.accepted ? 3 : -1) << c.kind << " " << c.value;
    }
    EXPECT_EQ(FilterCoincheTakeBid(-1, 0), -1);
    // The risk left by the last decision decides the safe contract.
    for (int risk : {kBidRiskNone, kBidRiskRisky, kBidRiskVeryRisky, kBidRiskReckless}) {
        gBidRiskExplanation = risk;
        EXPECT_EQ(FilterClassicTakeBid(2, kAdvantagePlaysContract), 2);
        EXPECT_EQ(FilterClassicTakeBid(2, kAdvantageSafeContract), risk <= kBidRiskRisky ? 2 : -1) << risk;
    }
    EXPECT_EQ(FilterClassicTakeBid(-1, kAdvantagePlaysContract), -1);
}

TEST_F(AdvantageDealing, TimeEndsTheSearchBelowTheFullLevelAndRelaxesAHighContract)
{
    UseVariant(kClassique);
    gAdvantageLevel = 4;
    BeginAdvantageDealing();
    gAdvantageDealState.startTick = GetTickCount() - static_cast<DWORD>(gAdvantageDealState.timeLimitMs);
    RunSimulatedAuctionAndCheckTime();
    EXPECT_EQ(gAdvantageDealState.keepTrying, 0);

    gAdvantageLevel = 10;  // the drawn time is not consulted
    BeginAdvantageDealing();
    gAdvantageDealState.startTick = GetTickCount() - 6000;
    RunSimulatedAuctionAndCheckTime();
    EXPECT_EQ(gAdvantageDealState.keepTrying, 1);
    // ... but the ceiling is, at every level.
    gAdvantageDealState.searchStartTick = GetTickCount() - kAdvantageSearchCeilingMs;
    RunSimulatedAuctionAndCheckTime();
    EXPECT_EQ(gAdvantageDealState.keepTrying, 0);

    UseVariant(kCoinchee);
    gAdvantageLevel = 6;
    gAdvantageKindCoinche = kAdvantageHighContract;
    BeginAdvantageDealing();
    EXPECT_GE(gAdvantageDealState.kindInForce, 1);
    EXPECT_LE(gAdvantageDealState.kindInForce, 4);
    gAdvantageDealState.startTick = GetTickCount() - 5000;
    RunSimulatedAuctionAndCheckTime();
    EXPECT_EQ(gAdvantageDealState.keepTrying, 1);
    EXPECT_EQ(gAdvantageDealState.kindInForce, kAdvantageAtLeast100);
    EXPECT_EQ(gAdvantageDealState.startTick, GetTickCount());
}

TEST_F(AdvantageDealing, ASearchThatNeverSucceedsEndsAtItsCeilingWithTheLastPackUnbiased)
{
    UseVariant(kCoinchee);
    gAdvantageLevel = 10;
    gAdvantageKindCoinche = kAdvantageCapotWithLeadRequest;
    gRuleRelayCapots.current = gRuleRelayCapots.preference = 0;
    SeedRandom(5);
    ShuffleDeck(gDealtDeck, false);
    DealWithAdvantage();
    // The capot with a lead request switched its rule on for good.
    EXPECT_EQ(gRuleRelayCapots.current, 1);
    EXPECT_EQ(gRuleRelayCapots.preference, 1);
    EXPECT_EQ(gAdvantageDealingActive, 0);
    EXPECT_LE(gAdvantageDealState.trials, kAdvantageMaxTrials);
    if (!gAdvantageDealState.accepted) EXPECT_EQ(gAdvantageDealState.trials, kAdvantageMaxTrials);
    std::printf("a capot with a lead request at +10: %d trials, %s\n", gAdvantageDealState.trials,
                gAdvantageDealState.accepted ? "found" : "given up");
}

TEST(AdvantageLevelBox, ShowsTheLevelWithItsSign)
{
    EXPECT_EQ(FormatAdvantageLevel(0), L"0");
    EXPECT_EQ(FormatAdvantageLevel(3), L"+ 3");
    EXPECT_EQ(FormatAdvantageLevel(-3), L"- 3");
    EXPECT_EQ(FormatAdvantageLevel(-10), L"- 10");
}

}  // namespace
