// The lines of the scoring explanation for made, litige, down and capot deals.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "engine/scoring_explanation.h"
#include "platform/backend/headless/headless.h"
#include "resources/card_decks.h"
#include "platform/dialogs/dialogs.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"
#include "files/rule_options.h"
#include "resources/short_texts.h"
#include "resources/text_lookup.h"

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

namespace {

// Coinchée scored on the points bid only: the rounded contract, the double,
// the capot bonus of a capot bid, then the points scored.
TEST(ScoringExplanation, BidPointsLayoutWithRoundingAndCapotBonus)
{
    SetDeal(kDealMade, 152, 0, 100, 0, 0, 0);
    gRuleBeloteType.current = kCoinchee;
    gRuleScoreBidPointsOnly.current = true;
    gRuleOptions.rounding.current = 1;
    gRuleBidCapotBonus.current = 90;
    gContractValue = 20;
    gDoubleState = kBidDouble;
    gDealScores[0] = ComputeDealScore(gTrump, gContractValue, gDoubleState, 252, 0, 0, true);
    const auto lines = BuildScoringExplanation();
    EXPECT_EQ(gExplainColumn, kTeamNorthSouth);
    ASSERT_TRUE(FindLine(lines, 2));
    EXPECT_EQ(FindLine(lines, 2)->labelId, 50305);
    EXPECT_EQ(FindLine(lines, 2)->rule, 0);   // a plain figure, not a total
    ASSERT_TRUE(FindLine(lines, 3));
    EXPECT_EQ(FindLine(lines, 3)->rule, 1);
    const ExplainLine* capot = FindLine(lines, 5);
    ASSERT_TRUE(capot);
    EXPECT_EQ(capot->values[0], L"+ 90");
    EXPECT_EQ(FindLine(lines, 6)->values[0], L"= " + std::to_wstring(gDealScores[0]));
    // Without the capot bonus option the line is absent.
    gRuleBidCapotBonus.current = 0;
    EXPECT_FALSE(FindLine(BuildScoringExplanation(), 5));
    gRuleScoreBidPointsOnly.current = false;
}

// Right to left, the sums and products read from the other end.
TEST(ScoringExplanation, RightToLeftForms)
{
    SetDeal(kDealDown, 60, 92, 0, 10, 0, 324);
    gDoubleState = kBidDouble;
    gRightToLeft = 1;
    const auto lines = BuildScoringExplanation();
    gRightToLeft = 0;
    EXPECT_EQ(FindLine(lines, 1)->values[1], L"= 152 (92 + 60)");
    EXPECT_EQ(FindLine(lines, 9)->values[1], L"(2 * 162) 324 =");
}

// Moderne all-trump with the melds multiplied: "Total" includes the melds, a
// "x 3" line follows, and no separate melds line after the multipliers.
TEST(ScoringExplanation, ModerneAllTrumpMultipliesTheMelds)
{
    SetDeal(kDealMade, 180, 68, 10, 0, 0, 0);
    gRuleBeloteType.current = kModerne;
    gRuleMultiplyMelds.current = true;
    gTrump = kAllTrump;
    gMeldPoints[0] = 50;
    gDealScores[0] = 3 * 240, gDealScores[1] = 3 * 68;
    const auto lines = BuildScoringExplanation();
    ASSERT_TRUE(FindLine(lines, 4));
    EXPECT_EQ(FindLine(lines, 4)->values[0], L"= 240");
    EXPECT_EQ(FindLine(lines, 4)->rule, 2);
    ASSERT_TRUE(FindLine(lines, 8));
    EXPECT_EQ(FindLine(lines, 8)->values[0], L"240 x 3 = 720");
    EXPECT_FALSE(FindLine(lines, 12));
    gRuleMultiplyMelds.current = false;
}

}  // namespace

#include "tests/display/table_scene_support.h"

namespace {

// Painted into a window: North-South's values in red at the left half, the
// rules above the totals, nothing outside the window.
TEST(ScoringExplanation, PaintsBothColumnsInTheirColours)
{
    table_scene::Window window = table_scene::OpenTable(400, 400);
    SetDeal(kDealMade, 100, 52, 10, 0, 110, 52);
    PaintScoringExplanation(window.hwnd);
    HDC dc = GetDC(window.hwnd);
    int red = 0, redRight = 0;
    for (int y = 0; y < 400; y += 1)
        for (int x = 0; x < 400; x += 1)
            if (GetPixel(dc, x, y) == RGB(255, 0, 0)) (x < 200 ? red : redRight)++;
    ReleaseDC(window.hwnd, dc);
    table_scene::CloseTable(window);
    EXPECT_GT(red, 20);
    EXPECT_EQ(redRight, 0);
}

}  // namespace

namespace {

// The melds line after the multipliers belongs to every deal outside
// coinchée whose melds are not multiplied, blank when there are none; with
// the option on, a double multiplies the melds too and they move up.
TEST(ScoringExplanation, MeldsLineFollowsTheScoringOfTheMelds)
{
    SetDeal(kDealMade, 100, 52, 10, 0, 110, 52);
    gRuleMultiplyMelds.current = true;
    auto lines = BuildScoringExplanation();
    ASSERT_TRUE(FindLine(lines, 12));
    EXPECT_TRUE(FindLine(lines, 12)->values[0].empty());
    EXPECT_TRUE(FindLine(lines, 5));
    EXPECT_FALSE(FindLine(lines, 3));

    SetDeal(kDealMade, 100, 52, 10, 0, 0, 0);
    gRuleMultiplyMelds.current = true;
    gDoubleState = kBidDouble;
    gMeldPoints[0] = 20;
    gDealScores[0] = ComputeDealScore(gTrump, kNone, kBidDouble, 162, 0, 20, true);
    lines = BuildScoringExplanation();
    ASSERT_TRUE(FindLine(lines, 3));
    EXPECT_EQ(FindLine(lines, 3)->values[0], L"+ 20");
    EXPECT_EQ(FindLine(lines, 4)->values[0], L"= 182");
    EXPECT_EQ(FindLine(lines, 9)->values[0], L"182 x 2 = 364");
    EXPECT_FALSE(FindLine(lines, 12));
    EXPECT_EQ(FindLine(lines, 14)->values[0], L"= " + std::to_wstring(gDealScores[0]));
    gRuleMultiplyMelds.current = false;
}

// Coinchée no-trump: no multiplier line; a defence that takes everything
// gets the taker's contract points, named as the taker's team's.
TEST(ScoringExplanation, CoincheeNoTrumpDownGivesTheContractToTheDefence)
{
    table_scene::PrepareResources();
    BuildPlayerNameLabels();
    SetDeal(kDealDown, 50, 70, 0, 10, 0, 0);
    gRuleBeloteType.current = kCoinchee;
    gRuleContractPlus2.current = false;
    gTrump = kNoTrump;
    gContractValue = kBidValueFirst + 2;   // 100
    gDealScores[1] = ComputeDealScore(kNoTrump, gContractValue, kNone, 130, 0, 0, true);
    const auto lines = BuildScoringExplanation();
    EXPECT_EQ(gExplainColumn, kTeamEastWest);
    EXPECT_FALSE(FindLine(lines, 7));
    const ExplainLine* contract = FindLine(lines, 13);
    ASSERT_TRUE(contract);
    EXPECT_EQ(contract->values[1], L"+ 100");
    ASSERT_FALSE(std::wstring(gTeamInitialsSuffix[kTeamNorthSouth]).empty());
    EXPECT_EQ(contract->label, std::wstring(L"Points de contrat") + gTeamInitialsSuffix[kTeamNorthSouth]);
    EXPECT_EQ(FindLine(lines, 14)->values[1], L"= 230");
    EXPECT_EQ(gDealScores[1], 230);
}

// Scored on the points bid, a contract lost only because the taker's team
// did not score more than the defence keeps its value: no forfeit of 162.
TEST(ScoringExplanation, ForfeitOnlyForAValueNotReached)
{
    struct Case {
        int takerTotal;
        int labelId;
        const wchar_t* value;
    } const cases[] = {{60, 50316, L"162"}, {81, 50312, L"80"}};
    for (const Case& c : cases) {
        SetDeal(kDealDown, c.takerTotal, 162 - c.takerTotal, 0, 10, 0, 0);
        gRuleBeloteType.current = kCoinchee;
        gRuleScoreBidPointsOnly.current = true;
        gRuleDownCosts162.current = true;
        gRuleContractPlus2.current = false;
        gContractValue = kBidValueFirst;
        gDealTotals[0] = c.takerTotal;
        const auto lines = BuildScoringExplanation();
        ASSERT_TRUE(FindLine(lines, 1));
        EXPECT_EQ(FindLine(lines, 1)->labelId, c.labelId) << c.takerTotal;
        EXPECT_EQ(FindLine(lines, 1)->values[1], c.value);
        EXPECT_EQ(FindLine(lines, 6)->values[1], std::wstring(L"= ") + c.value);
    }
    gRuleScoreBidPointsOnly.current = false;
    gRuleDownCosts162.current = false;
}

// The detail dialog names the contract and labels the result row, in each
// variant's wording.
TEST(ScoringExplanation, DetailDialogNamesTheContractAndTheResult)
{
    HeadlessInstall();
    RegisterCustomControls(nullptr);
    LoadShortTexts();
    // The deck gives the suits their names.
    std::wcscpy(gSuitNamesSingular[kSpades], L"Pique");
    std::wcscpy(gSuitNamesSingular[kHearts], L"C\u0153ur");
    struct Case { int variant, trump, value, result; const wchar_t* contract; const wchar_t* word; };
    const Case cases[] = {
        {kClassique, kHearts, kNone, kDealDown, L"Atout C\u0153ur", L"DEDANS"},
        {kCoinchee, kSpades, 14, kDealMade, L"120 Pique", L"FAIT"},
        {kModerne, kNoTrump, kNone, kDealMade, L"Sans Atout", L"FAIT"},
    };
    for (const Case& c : cases) {
        SetDeal(c.result, 60, 92, 0, 10, 0, 162);
        gRuleBeloteType.current = c.variant;
        gTrump = c.trump;
        gContractValue = c.value;
        gTricksWon[0] = gTricksWon[1] = 4;
        std::wstring contract, label, word;
        PlatformSetDialogIdleHook([&](HWND dialog) {
            wchar_t text[80];
            GetDlgItemTextW(dialog, 511, text, 80);
            contract = text;
            GetDlgItemTextW(dialog, 516, text, 80);
            label = text;
            GetDlgItemTextW(dialog, 513, text, 80);
            word = text;
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        OpenScoringExplanationDialog();
        PlatformSetDialogIdleHook(nullptr);
        EXPECT_EQ(contract, c.contract);
        EXPECT_EQ(label, std::wstring(L"R\u00e9sultat") + gLabelColon);
        EXPECT_EQ(word, c.word);
    }
    ResetRuleOptionsToDefaults();
}

}  // namespace
