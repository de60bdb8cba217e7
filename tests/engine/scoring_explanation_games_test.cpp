// The scoring explanation adds up to the points scored, deal after deal of
// whole games, in every variant and under the scoring options.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scoring_explanation.h"
#include "tests/engine/game_driver.h"

namespace {

// Both the copy in force and the preference, which a new game may copy back.
template <class Option, class Value> void Set(Option& option, Value value)
{
    option.current = option.preference = static_cast<decltype(option.current)>(value);
}

struct ScoringSetup {
    const char* name;
    std::function<void()> apply;
};

const ScoringSetup kSetups[] = {
    {"classique", [] { Set(gRuleBeloteType, kClassique); }},
    {"classique rounded", [] {
         Set(gRuleBeloteType, kClassique);
         Set(gRuleRounding, 1);
     }},
    {"tournoi rounded", [] {
         Set(gRuleBeloteType, kTournoi);
         Set(gRuleRounding, 2);
     }},
    {"moderne multiplied melds", [] {
         Set(gRuleBeloteType, kModerne);
         Set(gRuleMultiplyMelds, true);
         Set(gRuleModernDouble, true);
     }},
    {"moderne rounded", [] {
         Set(gRuleBeloteType, kModerne);
         Set(gRuleRounding, 3);
         Set(gRuleModernDouble, true);
         Set(gRuleMeldsLostByCapot, true);
     }},
    {"coinchee", [] { Set(gRuleBeloteType, kCoinchee); }},
    {"coinchee rounded plus 2", [] {
         Set(gRuleBeloteType, kCoinchee);
         Set(gRuleRounding, 1);
         Set(gRuleContractPlus2, true);
         Set(gRuleMustBeatOpponents, true);
     }},
    {"coinchee capot forfeits", [] {
         Set(gRuleBeloteType, kCoinchee);
         Set(gRuleFailedCapotCosts504, true);
         Set(gRuleBidCapotBonus, 90);
     }},
    {"coinchee bid points", [] {
         Set(gRuleBeloteType, kCoinchee);
         Set(gRuleScoreBidPointsOnly, true);
         Set(gRuleDownCosts162, true);
         Set(gRuleRounding, 1);
         Set(gRuleBidCapotBonus, 50);
     }},
};

struct Checker {
    int lastChecked = -1;
    int checked = 0;
};

// The explanation of the deal as scored now ends with each shown column's
// points scored; the team of a single column took everything (or the other
// team's points wait in dispute).
void ExpectExplanationAddsUp()
{
    const std::vector<ExplainLine> lines = BuildScoringExplanation();
    ASSERT_FALSE(lines.empty());
    const ExplainLine& scored = lines.back();
    EXPECT_EQ(scored.labelId, 50313);
    for (int team = 0; team < 2; ++team) {
        const std::string where = "team " + std::to_string(team) + " result " + std::to_string(gDealResult) +
                                  " trump " + std::to_string(gTrump) + " value " + std::to_string(gContractValue) +
                                  " double " + std::to_string(gDoubleState) + " rounding " +
                                  std::to_string(gRuleRounding.current);
        if (gExplainColumn != 2 && gExplainColumn != team) {
            EXPECT_EQ(gDealScores[team], 0) << where;
            continue;
        }
        EXPECT_EQ(gExplainRunningTotal[team], gDealScores[team]) << where;
        EXPECT_EQ(scored.values[team], L"= " + std::to_wstring(gDealScores[team])) << where;
    }
}

// The deal's own records scored again under other contracts and roundings:
// the score is recomputed from the records, so putting the contract back
// restores it.
void CheckFinishedDeal(void* context)
{
    Checker& c = *static_cast<Checker*>(context);
    if (gDealInProgress || !gReviewMode || gPlayPosition != kPlayStepCount || gDealResult == kDealNotScored) return;
    const int key = gDealsPlayedInGame * 1000 + gDealNumber;
    if (key == c.lastChecked) return;
    c.lastChecked = key;
    ++c.checked;
    ExpectExplanationAddsUp();
    const int trump = gTrump, value = gContractValue, doubled = gDoubleState, rounding = gRuleRounding.current;
    const int trumps[] = {trump, kNoTrump, kAllTrump};
    const int doubles[] = {kNone, kBidDouble, kBidRedouble};
    const int values[] = {value, kBidValueFirst, kBidValueFirst + 4, 20, 21};
    for (int t : trumps)
        for (int d : doubles)
            for (int v : values) {
                if (!IsCoinchee() && v != value) continue;
                for (int r = 0; r <= 3; ++r) {
                    gTrump = t, gDoubleState = d, gContractValue = v, gRuleRounding.current = r;
                    ComputeDealResult();
                    ExpectExplanationAddsUp();
                    if (::testing::Test::HasFailure()) break;
                }
            }
    gTrump = trump, gDoubleState = doubled, gContractValue = value, gRuleRounding.current = rounding;
    ComputeDealResult();
}

TEST(ScoringExplanationGames, EveryDealAddsUpToItsScore)
{
    for (std::size_t i = 0; i < std::size(kSetups); ++i) {
        const ScoringSetup& setup = kSetups[i];
        SCOPED_TRACE(setup.name);
        ResetRuleOptionsToDefaults();
        setup.apply();
        game_driver::Options o;
        o.seed = 700 + static_cast<std::uint32_t>(i);
        game_driver::Driver driver(o);
        Checker checker;
        ASSERT_TRUE(driver.PlayGames(2, CheckFinishedDeal, &checker)) << driver.failure();
        EXPECT_GT(checker.checked, 1);
    }
    ResetRuleOptionsToDefaults();
}

}  // namespace
