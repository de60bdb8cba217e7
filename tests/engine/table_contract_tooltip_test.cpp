// The texts of the contract tooltip at the start and at the end of a deal.
#include <gtest/gtest.h>

#include <string>

#include "engine/contract_tooltip.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "platform/core/unicode.h"

namespace {

// One row of the table below. The fields are written straight into the engine's globals, and
// expected holds one fragment for each team, taker's side first, looked up in that team's half of
// the text.
struct TooltipCase {
    int variant;
    int trump;
    // The value is a code, not points: kBidValueFirst stands for 80 and each step adds 10, so
    // kBidValueFirst + 2 is 100. Code 20 is the capot bid, whose goal is counted in tricks.
    int valueCode;       // kNone outside coinchée
    bool litige;
    int playPosition;    // 40: the deal is complete
    int takerPoints;     // card points of the taker's team (North-South)
    int takerTricks;
    int result;
    const wchar_t* expected[2];
};

// Card points and the last trick make 152 + 10 = 162. With the litige an 81-81 split satisfies
// nobody, so both teams need 82; without it the defence needs 162 - 82 + 1 = 81. In the 100
// contract, 112 - 100 gives the 12 extra. In the last row the takers hold 50 of 82, while the
// defence has 102 + 10 = 112.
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
        // The reset comes before the three rule assignments, since it would overwrite them.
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
        // A Belote left in the history by another deal could count in advance and move the goals.
        for (auto& s : gPlayHistory) s = {kNone, kNone, kNone, 0};
        gMeldPointsBeforeCapot[0] = gMeldPointsBeforeCapot[1] = 0;
        gCardPointsWon[0] = c.takerPoints;
        // A complete deal shares out all 152 card points and 8 tricks, so the defence gets what
        // the taker's team lacks; at the start both sides have nothing.
        gCardPointsWon[1] = c.playPosition == 40 ? 152 - c.takerPoints : 0;
        gTricksWon[0] = c.takerTricks;
        gTricksWon[1] = c.playPosition == 40 ? 8 - c.takerTricks : 0;
        // The 10 for the last trick exists only once the deal is complete. It goes to the takers
        // when they have all 8 tricks, otherwise to the defence, so a row with 112 card points
        // stays at 112.
        gLastTrickBonus[0] = c.playPosition == 40 && c.takerTricks == 8 ? 10 : 0;
        gLastTrickBonus[1] = c.playPosition == 40 && c.takerTricks < 8 ? 10 : 0;
        gDealResult = c.result;
        wchar_t text[1024];
        BuildContractTooltip(text, 1024);
        const std::wstring all = text;
        const std::size_t split = all.find(L"\n\n");
        // Stops here when the blank line between the two teams is absent: npos + 2 would wrap
        // round to 1 and the second half would be nearly the whole text.
        ASSERT_NE(split, std::wstring::npos);
        const std::wstring teams[2] = {all.substr(0, split), all.substr(split + 2)};
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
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
    // Eight characters leave room for seven and the terminator. The full text is longer, so the
    // cut result must fill the buffer exactly.
    wchar_t text[8];
    BuildContractTooltip(text, 8);
    EXPECT_EQ(std::wstring(text).size(), 7u);
}

}  // namespace

namespace {

// One moment of a deal taken by North-South (South), in review so that the
// progress shows: the points and tricks of each team, the melds before capot.
struct Moment {
    // This also picks the variant: TooltipAt plays classique for kNone and coinchée for any other
    // code.
    int valueCode = kNone;      // coinchée value code, kNone in classique
    bool litige = true;
    bool meldsLostByCapot = false;
    bool complete = false;
    // Card points only; TooltipAt adds the bonus for the last trick itself when the deal is
    // complete.
    int points[2] = {0, 0};
    int tricks[2] = {0, 0};
    int melds[2] = {0, 0};
    int result = kDealNotScored;
};

struct ProgressCase {
    const char* what;
    Moment m;
    const wchar_t* expected[2];
};

// Puts the engine's globals in the state of m and returns the tooltip. The globals stay set
// afterwards, and the later tests call it just for that, ignoring the text, before changing one or
// two of them.
std::wstring TooltipAt(const Moment& m)
{
    ResetRuleOptionsToDefaults();
    gRuleBeloteType.current = m.valueCode == kNone ? kClassique : kCoinchee;
    gRuleDisputeClassic.current = m.litige;
    gRuleContractPlus2.current = false;
    gRuleMeldsLostByCapot.current = m.meldsLostByCapot;
    gReviewMode = 1;
    gTrump = kHearts;
    gTaker = kSouth;
    gTakerTeam = kTeamNorthSouth;
    gContractValue = m.valueCode;
    // Any unfinished moment uses the same mid-play position, whatever its trick counts add up to.
    gPlayPosition = m.complete ? kPlayStepCount : 20;
    for (auto& s : gPlayHistory) s = {kNone, kNone, kNone, 0};
    for (int t = 0; t < 2; ++t) {
        gCardPointsWon[t] = m.points[t];
        gTricksWon[t] = m.tricks[t];
        gMeldPointsBeforeCapot[t] = m.melds[t];
        gLastTrickBonus[t] = 0;
    }
    // Must follow the loop, which zeroes both bonuses. A team with all 8 tricks gets 100; any
    // other split gives 10 to East-West. Tricks of 7 and 1 thus give East-West 10, and 0 and 8
    // give them 100.
    if (m.complete) gLastTrickBonus[m.tricks[0] == 8 ? 0 : 1] = m.tricks[0] == 8 || m.tricks[1] == 8 ? 100 : 10;
    gDealResult = m.result;
    wchar_t text[1024];
    BuildContractTooltip(text, 1024);
    return text;
}

Moment During(int ns, int ew, int tricksNs, int tricksEw)
{
    Moment m;
    m.points[0] = ns, m.points[1] = ew;
    m.tricks[0] = tricksNs, m.tricks[1] = tricksEw;
    return m;
}

Moment Capot(bool complete, int tricksNs, int result)
{
    // In a complete deal the defence has the remaining tricks. During play it has none while
    // North-South has some, and one when North-South has none, which is how Capot(false, 0, ...)
    // breaks the bid.
    Moment m = During(0, 0, tricksNs, complete ? 8 - tricksNs : (tricksNs ? 0 : 1));
    m.valueCode = 20;
    m.complete = complete;
    m.result = result;
    return m;
}

// This helper and the two after it take the moment by value and return the changed copy, so calls
// can be nested in the table.
Moment WithMelds(Moment m, int ns, int ew, bool lost)
{
    m.melds[0] = ns, m.melds[1] = ew;
    m.meldsLostByCapot = lost;
    return m;
}

Moment NoLitige(Moment m)
{
    m.litige = false;
    return m;
}

Moment Complete(Moment m, int result)
{
    m.complete = true;
    m.result = result;
    return m;
}

// The goal is 82 unless noted. At 50 to 81, 31 points remain: the takers can reach 81 at best, a
// litige, and the defence lacks 1. At 30 to 82 they can reach only 80. With 300 in melds and 90
// more for capot the stake is 162 + 90 + 300 = 552, and half plus one is 277, beyond the 162 of a
// deal without capot.
const ProgressCase kProgressCases[] = {
    {"both on their way", During(40, 40, 2, 2),
     {L"Cet objectif peut encore être atteint. Il lui en manque 42.", L"Il lui en manque 42."}},
    {"one point from a litige", During(50, 81, 2, 3),
     {L"Cet objectif ne peut plus être atteint.\nSeul le litige est encore possible. Il lui en manque 31.",
      L"Il lui en manque 1."}},
    {"the defence is there", During(30, 82, 1, 4),
     {L"Cet objectif ne peut plus être atteint.", L"Cet objectif est déjà atteint."}},
    {"without litige the defence needs 81", NoLitige(During(30, 81, 1, 4)),
     {L"Cet objectif ne peut plus être atteint.", L"Cet objectif est déjà atteint."}},
    {"melds the defence keeps only without a trick",
     WithMelds(During(0, 0, 0, 0), 0, 300, true),
     {L"277 (levées + dix de der + 90 de capot)\nCet objectif ne peut être atteint qu'en faisant capot.",
      L"Cet objectif est déjà atteint si l'équipe n'est pas capot."}},
    {"capot bid in play", Capot(false, 3, kDealNotScored),
     {L"doit faire 8 levées.\nCet objectif peut encore être atteint.", L"doit faire 1 levée.\nCet objectif peut encore être atteint."}},
    {"capot bid broken", Capot(false, 0, kDealNotScored),
     {L"Cet objectif ne peut plus être atteint.", L"Cet objectif est déjà atteint."}},
    {"capot missed by one trick", Capot(true, 7, kDealDown),
     {L"devait faire 8 levées.\nIl lui en a manqué 1.", L"devait faire 1 levée.\nElle en a fait 1 exactement."}},
    {"capot missed by two tricks", Capot(true, 6, kDealDown),
     {L"Il lui en a manqué 2.", L"Elle en a fait 1 de plus."}},
    {"every trick but still down", Capot(true, 8, kDealDown),
     {L"Seule la belote lui a manqué.", L"Il lui en a manqué 1."}},
    {"down after losing its melds by capot", Complete(WithMelds(During(0, 152, 0, 8), 400, 0, true), kDealDown),
     {L"L'équipe a perdu ses annonces en étant capot.", L"L'équipe a gagné en faisant capot."}},
};

TEST(ContractTooltip, ProgressAndOutcomeOfEachTeam)
{
    for (const ProgressCase& c : kProgressCases) {
        const std::wstring all = TooltipAt(c.m);
        const std::size_t split = all.find(L"\n\n");
        ASSERT_NE(split, std::wstring::npos) << c.what;
        const std::wstring teams[2] = {all.substr(0, split), all.substr(split + 2)};
        for (int t = 0; t < 2; ++t)
            EXPECT_NE(teams[t].find(c.expected[t]), std::wstring::npos)
                << c.what << ", team " << t << ":\n" << WideToUtf8(teams[t]);
    }
    gReviewMode = 0;
    gPlayPosition = 0;
}

// Without review and without the points won on show, the play says nothing
// of the progress; the goals stay.
TEST(ContractTooltip, NoProgressWhenThePointsAreHidden)
{
    Moment m = During(40, 40, 2, 2);
    TooltipAt(m);
    // Has to come after TooltipAt, which turns the review on.
    gReviewMode = 0;
    const bool shown = gShowPointsWon;
    gShowPointsWon = false;
    wchar_t text[1024];
    BuildContractTooltip(text, 1024);
    const std::wstring all = text;
    EXPECT_NE(all.find(L"doit totaliser 82 points"), std::wstring::npos);
    // The word appears in the progress sentences but not in those stating the goal, so its absence
    // shows that the progress is left out.
    EXPECT_EQ(all.find(L"objectif"), std::wstring::npos);
    gShowPointsWon = shown;
    gPlayPosition = 0;
}

// A Belote played with its Rebelote still in the hand counts in advance for
// the team that played it; once the partner honour is played the scoring
// holds it and the tooltip adds nothing.
TEST(ContractTooltip, TheRebeloteToComeCountsInAdvance)
{
    TooltipAt(During(0, 0, 0, 0));
    gPlayPosition = 1;
    gPlayHistory[0] = {kSouth, kHearts, kKing, kFlagBelote};
    // A plain player number means the queen is still in that hand; adding 10, as further down,
    // marks it as played.
    gTrueDeal[kHearts][kQueen] = kSouth;
    ComputePointsAtStake();
    EXPECT_EQ(gExpectedMeldPoints[kTeamNorthSouth], 20);
    EXPECT_EQ(gExpectedMeldPoints[kTeamEastWest], 0);
    EXPECT_EQ(gPointsAtStake, 152 + 10 + 20);
    // Half of the 182 at stake is 91, and one more is needed to win: 92.
    EXPECT_EQ(GetContractGoal(kTeamNorthSouth), 92);
    gTrueDeal[kHearts][kQueen] = 10 + kSouth;
    ComputePointsAtStake();
    EXPECT_EQ(gExpectedMeldPoints[kTeamNorthSouth], 0);
    gTrueDeal[kHearts][kQueen] = kNone;
    gPlayHistory[0] = {kNone, kNone, kNone, 0};
    gPlayPosition = 0;
}

// Coinchée 80 with "always score more": the goal is half the points at
// stake, as without a value; at 90 the value itself.
TEST(ContractTooltip, EightyWithAlwaysScoreMoreIsHalfThePoints)
{
    Moment m;
    m.valueCode = kBidValueFirst;
    TooltipAt(m);
    // Set after TooltipAt, whose reset of the rules would undo it.
    gRuleMustBeatOpponents.current = true;
    EXPECT_EQ(GetContractGoal(kTeamNorthSouth), 82);
    EXPECT_EQ(GetContractGoal(kTeamEastWest), 81);
    gRuleMustBeatOpponents.current = false;
    EXPECT_EQ(GetContractGoal(kTeamNorthSouth), 80);
    // The defence needs one point more than what an exact 80 leaves it: 83.
    EXPECT_EQ(GetContractGoal(kTeamEastWest), 162 - 80 + 1);
    gContractValue = kBidValueFirst + 1;
    gRuleMustBeatOpponents.current = true;
    // 90 is already above the 82 that half the points would require, so the rule changes nothing.
    EXPECT_EQ(GetContractGoal(kTeamNorthSouth), 90);
    gReviewMode = 0;
    gPlayPosition = 0;
}

}  // namespace
