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
    CardDecision card;
    RuleRunOutcome rules;
    std::vector<int> rowActions;
};

Decision Decide(bool skip)
{
    gUnchangedRerunsSkipped = skip;
    Decision d{DecideCard(), {}, std::vector<int>(gRuleRowActions, gRuleRowActions + gRuleRowActionCount)};
    gUnchangedRerunsSkipped = true;
    CaptureRuleRunOutcome(d.rules);
    return d;
}

// The first difference, or "" when the two decisions agree.
std::string Compare(const Decision& every, const Decision& skipped)
{
    const std::string difference = FirstDecisionDifference(every.card, skipped.card);
    if (!difference.empty()) return difference;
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
    int variantsSeen[4] = {};
    int decisions = 0;
    PlayDealsThrough(rng, 90, {Play::Random, Play::Computer, Play::Melds}, variantsSeen, [&](int deal, Play) {
        const Decision every = Decide(false);
        const Decision skipped = Decide(true);
        EXPECT_EQ(Compare(every, skipped), "")
            << "deal " << deal << " variant " << gRuleBeloteType.current << " step " << gPlayPosition;
        ++decisions;
        return skipped.card.Card();
    });
    EXPECT_GT(decisions, 2000);
    for (int v = 0; v < 4; ++v) EXPECT_GT(variantsSeen[v], 0) << "variant " << v;
}

}  // namespace
