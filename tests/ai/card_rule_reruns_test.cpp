// A rule list passes over a script's run when the setter before it changed no
// candidate record: the run would repeat the last one. At every step of random
// deals of every variant and rule mix the decision made so equals the one made
// running every script: the candidate records field by field, the card, the
// Belote call, the explanations and what the last rule run left.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ai/play/candidate_card.h"
#include "ai/play/card_choice.h"
#include "ai/rules/explanation_list.h"
#include "ai/rules/rule_interpreter.h"
#include "ai/vision/vision_rebuild.h"
#include "files/rule_options.h"
#include "tests/ai/random_play_support.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

struct Decision {
    std::vector<CandidateCard> records;
    int suit, slot, beloteCall, candidate;
    std::vector<int> explanations;
    RuleRunOutcome rules;
    std::vector<int> rowActions;
};

Decision Decide(bool skip)
{
    gUnchangedRerunsSkipped = skip;
    RecomputeVision();
    ChooseComputerCard();
    gUnchangedRerunsSkipped = true;
    Decision d{std::vector<CandidateCard>(gCandidateCards, gCandidateCards + gCandidateCount),
               gChosenCardSuit,
               gChosenCardSlot,
               gChosenCardBeloteCall,
               gChosenCardCandidate,
               std::vector<int>(gExplanationIds, gExplanationIds + gExplanationCount),
               {},
               std::vector<int>(gRuleRowActions, gRuleRowActions + gRuleRowActionCount)};
    CaptureRuleRunOutcome(d.rules);
    return d;
}

// The first difference, or "" when the two decisions agree.
std::string Compare(const Decision& every, const Decision& skipped)
{
    if (every.records.size() != skipped.records.size()) return "candidate count";
    for (std::size_t i = 0; i < every.records.size(); ++i)
        for (int field = 0; field < kCardFieldCount; ++field)
            if (every.records[i].field[field] != skipped.records[i].field[field])
                return "candidate " + std::to_string(i) + " field " + std::to_string(field);
    if (every.suit != skipped.suit || every.slot != skipped.slot || every.candidate != skipped.candidate) return "card";
    if (every.beloteCall != skipped.beloteCall) return "belote call";
    if (every.explanations != skipped.explanations) return "explanations";
    const RuleRunOutcome &a = every.rules, &b = skipped.rules;
    if (a.run.position != b.run.position || a.run.table != b.run.table || a.run.rowCount != b.run.rowCount ||
        a.run.rowWidth != b.run.rowWidth || a.run.defaultLevel != b.run.defaultLevel ||
        a.run.currentRow != b.run.currentRow)
        return "rule run";
    if (a.selCount != b.selCount || std::memcmp(a.selRows, b.selRows, sizeof a.selRows) != 0 ||
        a.selIdCount != b.selIdCount || std::memcmp(a.selIds, b.selIds, sizeof a.selIds) != 0)
        return "rule selection";
    if (every.rowActions != skipped.rowActions) return "row actions";
    return "";
}

TEST(CardRuleReruns, PassingOverUnchangedRerunsGivesTheDecisionOfEveryRunAtEveryStep)
{
    std::mt19937 rng(20271220u);
    bool variants[4] = {};
    int decisions = 0;
    for (int deal = 0; deal < 90; ++deal) {
        const Play play = deal % 3 == 0 ? Play::Random : deal % 3 == 1 ? Play::Computer : Play::Melds;
        SetUpDeal(rng, play);
        const int variant = gRuleBeloteType.current;
        if (variant >= 0 && variant < 4) variants[variant] = true;
        for (int card = 0; card < 32; ++card) {
            if (play == Play::Melds) DeclareSomeMelds(rng);
            const Decision every = Decide(false);
            const Decision skipped = Decide(true);
            ASSERT_EQ(Compare(every, skipped), "") << "deal " << deal << " variant " << variant << " step "
                                                   << gPlayPosition;
            ++decisions;
            const std::uint32_t flags = skipped.beloteCall == 1 ? kFlagBelote : skipped.beloteCall == 2 ? kFlagRebelote : 0;
            if (play == Play::Random || !PlayCard(skipped.suit, skipped.slot, flags)) PlayRandomLegalCard(rng);
            if (play == Play::Melds) ResolveMelds();
        }
    }
    RestoreDefaults();
    EXPECT_GT(decisions, 2000);
    for (int v = 0; v < 4; ++v) EXPECT_TRUE(variants[v]) << "variant " << v;
}

}  // namespace
