// Within a card decision the weighed split tests read the kept probable counts
// instead of the weighing itself: at every step of random deals of every
// variant and rule mix, every one-seat and team test for every view, level,
// seat, suit, count, probability and trick flag, and every probable count,
// answers inside a decision, asked once and again, as the weighing outside one.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ai/vision/decision_memo.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/vision_rebuild.h"
#include "ai/vision/vision_table.h"
#include "files/rule_options.h"
#include "tests/ai/random_play_support.h"
#include "tests/ai/vision_deal_fixture.h"

namespace {

using namespace vision_fixture;

// Where one answer was asked, to name a disagreement.
struct Asked {
    int view, level, p, suit, probability, n, trickFlag;
    const char* test;
};

std::string Describe(const Asked& a)
{
    return std::string(a.test) + " view " + std::to_string(a.view) + " level " + std::to_string(a.level) + " seat " +
           std::to_string(a.p) + " suit " + std::to_string(a.suit) + " probability " + std::to_string(a.probability) +
           " n " + std::to_string(a.n) + " trick flag " + std::to_string(a.trickFlag);
}

using CountQuery = int (*)(int, int, int, int, int);
using TeamTest = int (*)(int, int, int, int, int, int, int);

// Every answer of the current vision, in a fixed order; where, when given,
// receives the place of each. weighed counts the answers between a seat's
// bounds with probabilities, the ones read from a weighing.
std::vector<int> AskEverything(std::vector<Asked>* where, long* weighed)
{
    static const struct { const char* name; CountQuery query; } kCounts[] = {
        {"probable min", GetProbableMinCount},
        {"probable max", GetProbableMaxCount},
        {"team longest", GetProbableTeamLongest},
        {"team longest max", GetProbableTeamLongestMax},
    };
    static const struct { const char* name; TeamTest test; } kTeamTests[] = {
        {"team more", TeamHoldsMoreThan},
        {"neither more", NeitherHoldsMoreThan},
        {"both more", BothHoldMoreThan},
    };
    std::vector<int> answers;
    const auto note = [&](int value, const Asked& a) {
        answers.push_back(value);
        if (where != nullptr) where->push_back(a);
    };
    for (int view = 0; view < kViewCount; ++view)
        for (int level = kLevel70; level <= kLevel100; ++level)
            for (int p = 0; p < 4; ++p)
                for (int suit = 0; suit < 4; ++suit)
                    for (int probability = 0; probability < 2; ++probability) {
                        for (const auto& c : kCounts)
                            note(c.query(view, level, p, suit, probability),
                                 {view, level, p, suit, probability, 0, 0, c.name});
                        for (int n = -1; n <= 9; ++n) {
                            if (weighed != nullptr && probability && n >= gVisionMinCount[view][level][p][suit] &&
                                n < gVisionMaxCount[view][level][p][suit])
                                ++*weighed;
                            note(HoldsMoreThan(view, level, p, suit, n, probability),
                                 {view, level, p, suit, probability, n, 0, "more than"});
                            note(HoldsAtMost(view, level, p, suit, n, probability),
                                 {view, level, p, suit, probability, n, 0, "at most"});
                            for (int flag = 0; flag < 2; ++flag)
                                for (const auto& t : kTeamTests)
                                    note(t.test(view, level, p, suit, n, probability, flag),
                                         {view, level, p, suit, probability, n, flag, t.name});
                        }
                    }
    return answers;
}

TEST(KeptSplitAnswers, WeighedTestsInADecisionAnswerAsTheWeighingAtEveryStep)
{
    std::mt19937 rng(20271229u);
    long weighed = 0;
    bool variants[4] = {};
    for (int deal = 0; deal < 12; ++deal) {
        DealRandomCardPlay(rng, RandomOptions(rng));
        const int variant = gRuleBeloteType.current;
        if (variant >= 0 && variant < 4) variants[variant] = true;
        for (int card = 0; card < 32; ++card) {
            RecomputeVision();
            CompletePendingVision();
            std::vector<Asked> where;
            const std::vector<int> plain = AskEverything(&where, &weighed);
            const DecisionMemoScope memo;
            for (int round = 0; round < 2; ++round) {
                const std::vector<int> kept = AskEverything(nullptr, nullptr);
                ASSERT_EQ(kept.size(), plain.size());
                for (std::size_t i = 0; i < plain.size(); ++i)
                    ASSERT_EQ(kept[i], plain[i]) << "deal " << deal << " step " << gPlayPosition << " round " << round
                                                 << ": " << Describe(where[i]);
            }
            PlayRandomLegalCard(rng);
        }
    }
    // Weighed answers, not only the certain ones from the bounds.
    EXPECT_GT(weighed, 20000) << weighed;
    for (int v = 0; v < 4; ++v) EXPECT_TRUE(variants[v]) << "variant " << v;
}

}  // namespace
