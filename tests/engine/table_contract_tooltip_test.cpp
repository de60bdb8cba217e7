// The texts of the contract tooltip at the start and at the end of a deal.
#include <gtest/gtest.h>

#include <string>

#include "engine/contract_tooltip.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"

namespace {

struct TooltipCase {
    int variant;
    int trump;
    int valueCode;       // kNone outside coinchée
    bool litige;
    int playPosition;    // 40: the deal is complete
    int takerPoints;     // card points of the taker's team (North-South)
    int takerTricks;
    int result;
    const wchar_t* expected[2];
};

const TooltipCase kCases[] = {
    // At the start of a classique deal in hearts, no melds.
    {kClassique, kHearts, kNone, true, 0, 0, 0, kDealNotScored, {L"doit totaliser 82 points", L"doit totaliser 82 points"}},
    {kClassique, kHearts, kNone, false, 0, 0, 0, kDealNotScored, {L"doit totaliser 82 points", L"doit totaliser 81 points"}},
    {kClassique, kHearts, kNone, true, 0, 0, 0, kDealNotScored, {L"82 (levées + dix de der)", L"Pour mettre dedans,"}},
    // Coinchée 100 made with 112 points.
    {kCoinchee, kHearts, kBidValueFirst + 2, false, 40, 112, 6, kDealMade, {L"Elle en a fait 12 de plus.", L""}},
    // A capot contract with every trick.
    {kCoinchee, kSpades, 20, false, 40, 152, 8, kDealMade, {L"Elle en a fait 8 exactement.", L"devait faire 1 levée."}},
    // Down: the opponents passed their goal.
    {kClassique, kHearts, kNone, true, 40, 50, 3, kDealDown, {L"Il lui en a manqué", L"de plus."}},
};

TEST(ContractTooltip, TextsOfEachTeam)
{
    for (const TooltipCase& c : kCases) {
        ResetRuleOptionsToDefaults();
        gRuleBeloteType.current = c.variant;
        gRuleDisputeClassic.current = c.litige;
        gRuleContractPlus2.current = false;
        gReviewMode = 1;
        gTrump = c.trump;
        gTaker = kSouth;
        gTakerTeam = kTeamNorthSouth;
        gContractValue = c.valueCode;
        gPlayPosition = c.playPosition;
        for (auto& s : gPlayHistory) s = {kNone, kNone, kNone, 0};
        gMeldPointsBeforeCapot[0] = gMeldPointsBeforeCapot[1] = 0;
        gCardPointsWon[0] = c.takerPoints;
        gCardPointsWon[1] = c.playPosition == 40 ? 152 - c.takerPoints : 0;
        gTricksWon[0] = c.takerTricks;
        gTricksWon[1] = c.playPosition == 40 ? 8 - c.takerTricks : 0;
        gLastTrickBonus[0] = c.playPosition == 40 && c.takerTricks == 8 ? 10 : 0;
        gLastTrickBonus[1] = c.playPosition == 40 && c.takerTricks < 8 ? 10 : 0;
        gDealResult = c.result;
        wchar_t text[1024];
        BuildContractTooltip(text, 1024);
        const std::wstring all = text;
        const std::size_t split = all.find(L"\n\n");
        ASSERT_NE(split, std::wstring::npos);
        const std::wstring teams[2] = {all.substr(0, split), all.substr(split + 2)};
        EXPECT_EQ(teams[0].rfind(L"Pour faire son contrat,", 0), 0u);
        for (int t = 0; t < 2; ++t)
            EXPECT_NE(teams[t].find(c.expected[t]), std::wstring::npos)
                << "variant " << c.variant << " team " << t << ": " << std::string(teams[t].begin(), teams[t].end());
    }
    gReviewMode = 0;
    gPlayPosition = 0;
}

TEST(ContractTooltip, ASmallBufferIsCutSafely)
{
    wchar_t text[8];
    BuildContractTooltip(text, 8);
    EXPECT_EQ(std::wstring(text).size(), 7u);
}

}  // namespace
