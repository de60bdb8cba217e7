// The kept scores of a made suit contract equal the deal score worked out
// plainly, and the kept value codes of points the plain search, under every
// mix of the options that score a contract, read again as the options change
// between decisions.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ai/bidding/made_bid_scores.h"
#include "engine/bidding_rules.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "files/rule_options.h"

namespace {

// Copies the six scoring options when built and writes them back when destroyed. The test sweeps
// these globals through every mix, and a failed ASSERT returns from the middle of the loops, so
// only a destructor restores them on each way out.
struct OptionsGuard {
    int rounding = gRuleRounding.current, plus2 = gRuleContractPlus2.current, variant = gRuleBeloteType.current,
        pointsOnly = gRuleScoreBidPointsOnly.current, capot = gRuleBidCapotBonus.current,
        down162 = gRuleDownCosts162.current;
    ~OptionsGuard()
    {
        gRuleRounding.current = rounding;
        gRuleContractPlus2.current = plus2;
        gRuleBeloteType.current = variant;
        gRuleScoreBidPointsOnly.current = pointsOnly;
        gRuleBidCapotBonus.current = capot;
        gRuleDownCosts162.current = down162;
        // Writing the globals back is not enough: they are read again here, as after every change
        // in the sweep, so that later tests do not score with the last mix.
        ReadScoringOptions();
    }
};

// Every score asked twice, the second time from what the first kept.
std::string FirstDifference()
{
    // The second pass starts only once the whole table has been asked, so an entry overwritten by
    // a later one is noticed too.
    for (int pass = 0; pass < 2; ++pass)
        for (int trump = 0; trump < 4; ++trump)
            for (int value = kBidValueFirst; value <= kBidValueLast; ++value)
                for (int belote : {0, 20}) {
                    // The reference is worked out anew on each turn. The bid code serves as it is
                    // for the score, but counts from kBidValueFirst for the contract value.
                    const int plain = ComputeDealScore(trump, value, kNone, GetContractValue(value - kBidValueFirst),
                                                       0, belote, true);
                    if (MadeSuitBidScore(trump, value, belote) != plain)
                        return "trump " + std::to_string(trump) + " value " + std::to_string(value) + " belote " +
                               std::to_string(belote);
                }
    // Points start below zero, so negative totals are compared as well.
    for (int pass = 0; pass < 2; ++pass)
        for (int points = -20; points <= 420; ++points)
            if (ValueCodeOfPoints(points) != GetValueBidCode(points)) return "value code of " + std::to_string(points);
    // An empty text means that everything agreed; the caller tests for just that.
    return {};
}

// The options that score a contract, each with another value to change to.
struct ScoringOption {
    const char* name;
    // Exactly one of the two pointers is set, according to the type of the option; the other stays
    // null and selects the branch in the methods below.
    int* intValue;
    std::uint8_t* boolValue;
    // The result always differs from v: a rounding of 3 becomes 0, a capot bonus of 100 becomes
    // 101 % 4 = 1, and a flag flips.
    int other(int v) const { return intValue ? (v + 1) % 4 : 1 - v; }
    int get() const { return intValue ? *intValue : *boolValue; }
    void set(int v) const
    {
        if (intValue) *intValue = v;
        else *boolValue = static_cast<std::uint8_t>(v);
    }
};

TEST(MadeBidScores, EqualTheDealScoreUnderEveryScoringOption)
{
    // Must come before the first option is changed, or it would save a value of the sweep.
    const OptionsGuard guard;
    KeepMadeBidScores(true);
    const ScoringOption options[] = {
        {"rounding", &gRuleRounding.current, nullptr},
        {"contract plus 2", nullptr, &gRuleContractPlus2.current},
        {"variant", &gRuleBeloteType.current, nullptr},
        {"bid points only", nullptr, &gRuleScoreBidPointsOnly.current},
        {"capot bonus", &gRuleBidCapotBonus.current, nullptr},
        {"down costs 162", nullptr, &gRuleDownCosts162.current},
    };
    int mixes = 0;
    for (int variant : {kClassique, kTournoi, kModerne, kCoinchee})
        for (int rounding = 0; rounding <= 3; ++rounding)
            for (int plus2 = 0; plus2 < 2; ++plus2)
                for (int pointsOnly = 0; pointsOnly < 2; ++pointsOnly)
                    for (int capot : {0, 100, 250})
                        for (int down162 = 0; down162 < 2; ++down162) {
                            gRuleBeloteType.current = variant;
                            gRuleRounding.current = rounding;
                            gRuleContractPlus2.current = static_cast<std::uint8_t>(plus2);
                            gRuleScoreBidPointsOnly.current = static_cast<std::uint8_t>(pointsOnly);
                            gRuleBidCapotBonus.current = capot;
                            gRuleDownCosts162.current = static_cast<std::uint8_t>(down162);
                            // Called once all six options are set, so no half-changed mix is ever
                            // read.
                            ReadScoringOptions();
                            const std::string mix = "variant " + std::to_string(variant) + " rounding " +
                                                    std::to_string(rounding) + " plus2 " + std::to_string(plus2) +
                                                    " points only " + std::to_string(pointsOnly) + " capot " +
                                                    std::to_string(capot) + " down 162 " + std::to_string(down162);
                            std::string difference = FirstDifference();
                            // Stops at the first mix that differs, since the loops would otherwise
                            // repeat the failure many times.
                            ASSERT_TRUE(difference.empty()) << mix << ": " << difference;
                            // One option changed alone between two decisions, then back.
                            for (const ScoringOption& o : options) {
                                const int was = o.get();
                                o.set(o.other(was));
                                ReadScoringOptions();
                                // The scores kept under the unchanged mix are still there at this
                                // point, so any that did not follow the new option shows up as a
                                // difference.
                                difference = FirstDifference();
                                ASSERT_TRUE(difference.empty()) << mix << ", then " << o.name << ": " << difference;
                                // Each option is put back before the next one changes, so a
                                // failure names the single option responsible.
                                o.set(was);
                                ReadScoringOptions();
                            }
                            ++mixes;
                        }
    // Confirms that all 384 mixes ran, each compared seven times: once as set and once for each
    // option changed.
    EXPECT_EQ(mixes, 4 * 4 * 2 * 2 * 3 * 2);
}

}  // namespace
