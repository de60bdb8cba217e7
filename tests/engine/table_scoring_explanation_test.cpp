// The lines of the scoring explanation for made, litige, down and capot deals.
#include <gtest/gtest.h>

#include <string>

#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "engine/scoring_explanation.h"
#include "files/rule_options.h"

namespace {

const ExplainLine* FindLine(const std::vector<ExplainLine>& lines, int line)
{
    for (const ExplainLine& l : lines)
        if (l.line == line) return &l;
    return nullptr;
}

void SetDeal(int result, int ns, int ew, int bonusNs, int bonusEw, int scoreNs, int scoreEw)
{
    ResetRuleOptionsToDefaults();
    gRuleBeloteType.current = kClassique;
    gRuleOptions.rounding.current = 0;
    gTrump = kHearts;
    gTakerTeam = kTeamNorthSouth;
    gDoubleState = kNone;
    gContractValue = kNone;
    gDealResult = result;
    gCardPointsWon[0] = ns, gCardPointsWon[1] = ew;
    gLastTrickBonus[0] = bonusNs, gLastTrickBonus[1] = bonusEw;
    gMeldPoints[0] = gMeldPoints[1] = 0;
    gDealScores[0] = scoreNs, gDealScores[1] = scoreEw;
}

TEST(ScoringExplanation, MadeShowsBothTeams)
{
    SetDeal(kDealMade, 100, 52, 10, 0, 110, 52);
    const auto lines = BuildScoringExplanation();
    EXPECT_EQ(gExplainColumn, 2);
    const ExplainLine* cards = FindLine(lines, 1);
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->values[0], L"100");
    EXPECT_EQ(cards->values[1], L"52");
    const ExplainLine* scored = FindLine(lines, 14);
    ASSERT_TRUE(scored);
    EXPECT_EQ(scored->label, L"Points marqués");
    EXPECT_EQ(scored->values[0], L"= 110");
    EXPECT_EQ(scored->values[1], L"= 52");
    EXPECT_EQ(FindLine(lines, 5)->label, L"Total sans annonces");
}

TEST(ScoringExplanation, DownShowsTheDefenceWithBothTeamsCardPoints)
{
    SetDeal(kDealDown, 60, 92, 0, 10, 0, 162);
    const auto lines = BuildScoringExplanation();
    EXPECT_EQ(gExplainColumn, kTeamEastWest);
    const ExplainLine* cards = FindLine(lines, 1);
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->values[1], L"60 + 92 = 152");
    EXPECT_TRUE(cards->values[0].empty());
    EXPECT_EQ(FindLine(lines, 14)->values[1], L"= 162");
}

TEST(ScoringExplanation, LitigeKeepsTheColumnsOwnAmounts)
{
    SetDeal(kDealLitige, 71, 81, 10, 0, 0, 81);
    const auto lines = BuildScoringExplanation();
    EXPECT_EQ(gExplainColumn, kTeamEastWest);
    EXPECT_EQ(FindLine(lines, 1)->values[1], L"81");
}

TEST(ScoringExplanation, CapotNamesTheCapotBonus)
{
    SetDeal(kDealMade, 152, 0, 100, 0, 252, 0);
    const auto lines = BuildScoringExplanation();
    const ExplainLine* bonus = FindLine(lines, 2);
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->labelId, 50314);
    EXPECT_EQ(bonus->values[0], L"+ 100");
    // Doubled: the taker's team takes everything, the double is a multiplier line.
    SetDeal(kDealMade, 100, 52, 10, 0, 324, 0);
    gDoubleState = kBidDouble;
    const auto doubled = BuildScoringExplanation();
    EXPECT_EQ(gExplainColumn, kTeamNorthSouth);
    const ExplainLine* times = FindLine(doubled, 9);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->values[0], L"162 x 2 = 324");
}

}  // namespace
