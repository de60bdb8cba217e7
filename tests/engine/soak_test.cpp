// Thousands of random games over the four variants and random rule options,
// every seat playing random legal moves through the commands and delays,
// with the invariants of the deal checked after every message.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/engine/game_driver.h"

namespace {

struct SoakState {
    int failures = 0;
    int lastDealsPlayed = -1;
    int totalsBefore[2] = {0, 0};
    std::string firstFailure;
};

void Fail(SoakState& s, const std::string& what)
{
    if (s.failures++ == 0) s.firstFailure = what;
}

// 32 cards, each in one place; the hand counts agree with the deal.
void CheckCards(SoakState& s)
{
    int cells = 0;
    int inHands[4] = {};
    for (int suit = 0; suit < 4; ++suit)
        for (int slot = 0; slot < 10; ++slot) {
            const int v = gTrueDeal[suit][slot];
            if (v == kNone) continue;
            ++cells;
            if (v >= 0 && v <= 3) ++inHands[v];
            else if (v < 10 || v > 13) Fail(s, "bad cell");
        }
    if (!gDealInProgress && !gReviewMode) return;
    if (gCardPlayPhase && cells != 32) Fail(s, "cards lost in the play");
    for (int p = 0; p < 4; ++p)
        if (inHands[p] != gHandSize[p]) Fail(s, "hand count");
}

void CheckDealEnd(SoakState& s)
{
    if (!gReviewMode || gDealInProgress || gTaker == kAllPassed || gPlayPosition < kPlayStepCount) return;
    const int trump = gTrump;
    if (trump < 0 || trump > 5) return Fail(s, "no trump at the end");
    if (gCardPointsWon[0] + gCardPointsWon[1] != kCardPointsTotalByTrump[trump]) Fail(s, "card points");
    const int bonus = gLastTrickBonus[0] + gLastTrickBonus[1];
    if (gContractValue == kNone && bonus != 10 && bonus != 100) Fail(s, "last trick bonus");
    if (gTricksWon[0] + gTricksWon[1] != 8) Fail(s, "tricks");
    if (gDealResult == kDealNotScored) Fail(s, "deal not scored");
    for (int step = 0; step < kPlayStepCount; ++step)
        if (step % 5 != 4 && gTrueDeal[gPlayHistory[step].suit][gPlayHistory[step].slot] != gPlayHistory[step].player + 10)
            Fail(s, "play history against the deal");
    if (AreGameTotalsCounted() && IsDealCountedInGame())
        for (int t = 0; t < 2; ++t)
            if (gGameTotals[t] != gGameTotalsBefore[t] + gDealScores[t] + gLitigeWon[t]) Fail(s, "game totals");
    if (gScoreSheetCount > 0) {
        const ScoreSheetEntry& e = gScoreSheet[gScoreSheetCount - 1];
        if (e.dealScores[0] != gDealScores[0] || e.dealScores[1] != gDealScores[1]) Fail(s, "score sheet");
    }
}

void Observe(void* context)
{
    SoakState& s = *static_cast<SoakState*>(context);
    CheckCards(s);
    CheckDealEnd(s);
    if (gStatusTextId >= 30120 && gStatusTextId <= 30129) Fail(s, "a legal card was refused: " + std::to_string(gStatusTextId));
}

void RandomRules(std::mt19937& g, int variant)
{
    ResetRuleOptionsToDefaults();
    for (int i = 0; i < kRuleOptionCount; ++i)
        if (kRuleOptionTable[i].kind == kRuleOptionBool) SetRuleOptionValue(i, kRuleCopyCurrent, static_cast<int>(g() & 1));
    gRuleBeloteType.current = variant;
    // Short games keep the run bounded: mostly one or two deals, else a low target.
    gRuleGameType.current = g() % 4 != 0 ? 1 : 0;
    gRuleRounding.current = static_cast<int>(g() % 4);
    gRuleDealsPerGame.current = 1 + static_cast<int>(g() % 2);
    const int target = 150 + static_cast<int>(g() % 3) * 75;
    gRuleTargetClassic.current = gRuleTargetTournament.current = target;
    gRuleTargetModern.current = gRuleTargetCoinche.current = target * 2;
    gRuleBidCapotBonus.current = static_cast<int>(g() % 3) * 50;
    // Without a points winner the game may go on; keep it ending.
    gRuleContinueIfDispute.current = 0;
    gRuleWinOnPointsTotal.current = 1;
}

TEST(Soak, TwoThousandRandomGamesKeepTheInvariants)
{
    constexpr int kBatches = 200;
    constexpr int kGamesPerBatch = 10;
    std::mt19937 rules(2026);
    SoakState state;
    int games = 0;
    for (int batch = 0; batch < kBatches; ++batch) {
        const int variant = batch % 4;
        RandomRules(rules, variant);
        game_driver::Options o;
        o.seed = 1000u + static_cast<unsigned>(batch);
        o.southByUser = batch % 3 == 0;
        game_driver::Driver driver(o);
        ASSERT_TRUE(driver.PlayGames(kGamesPerBatch, Observe, &state)) << "stalled in batch " << batch;
        games += driver.stats().games;
        ASSERT_EQ(state.failures, 0) << state.firstFailure << " in batch " << batch;
    }
    EXPECT_GE(games, 2000);
}

TEST(Soak, FallbackChoosersFinishGames)
{
    ResetRuleOptionsToDefaults();
    gRuleForcedTakeLast.current = 1;  // the first-row chooser passes whenever it may
    gRuleTargetClassic.current = 300;
    for (int variant = 0; variant < 4; ++variant) {
        gRuleBeloteType.current = variant;
        game_driver::Options o;
        o.moves = game_driver::MoveSource::kFallbackChoosers;
        o.seed = 77;
        game_driver::Driver driver(o);
        SoakState state;
        ASSERT_TRUE(driver.PlayGames(2, Observe, &state)) << variant;
        EXPECT_EQ(state.failures, 0) << state.firstFailure;
    }
}

}  // namespace

namespace {

TEST(Soak, NormalSpeedGamesWaitForEveryDelay)
{
    std::mt19937 rules(7);
    SoakState state;
    for (int variant = 0; variant < 4; ++variant) {
        RandomRules(rules, variant);
        game_driver::Options o;
        o.seed = 500u + static_cast<unsigned>(variant);
        o.veryFast = false;  // packets, bids, cards and tricks each wait for their delay
        o.delayTenths = 2;
        o.southByUser = true;
        game_driver::Driver driver(o);
        ASSERT_TRUE(driver.PlayGames(10, Observe, &state)) << "stalled in variant " << variant;
        ASSERT_EQ(state.failures, 0) << state.firstFailure;
        // Every card step waits 200 ms, four ticks of 50 ms.
        const game_driver::Stats& st = driver.stats();
        EXPECT_GE(st.ticks, 4L * 28 * (st.deals - st.voidDeals));
    }
}

}  // namespace
