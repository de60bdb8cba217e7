// The weighing of suit splits: the pattern weights, the 60% threshold, the
// empty total, and the kept weighings against a direct enumeration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "ai/vision/decision_memo.h"
#include "ai/vision/play_replay.h"
#include "ai/vision/split_probabilities.h"
#include "ai/vision/vision_queries.h"
#include "tests/ai/vision_rows_fixture.h"

namespace {

using vision_rows::VisionRowsTest;

class SplitTest : public VisionRowsTest {
protected:
    void SetUp() override
    {
        VisionRowsTest::SetUp();
        std::memset(gPlayedCountBySuit, 0, sizeof gPlayedCountBySuit);
        std::memset(mins, 0, sizeof mins);
        for (auto& row : maxs)
            for (int& v : row) v = 8;
    }
    void SetSuit(int suit, int cards, const int (&played)[4], const int (&min)[4], const int (&max)[4])
    {
        gSuitCardsInHands[suit] = cards;
        for (int p = 0; p < 4; ++p) {
            gPlayedCountBySuit[p][suit] = played[p];
            mins[p][suit] = min[p];
            maxs[p][suit] = max[p];
        }
    }
    // A random state of the suit in the own view at 90%: the cards left in
    // the hands, the others played by random seats, each seat's bounds drawn
    // within the cards left (the maximum open one time in five when asked).
    static void DrawOwnViewSuit(std::mt19937& rng, int suit, int cards, bool openMaximumsSometimes = false)
    {
        auto& min = gVisionMinCount[kViewOwn][kLevel90];
        auto& max = gVisionMaxCount[kViewOwn][kLevel90];
        gSuitCardsInHands[suit] = cards;
        for (int p = 0; p < 4; ++p) gPlayedCountBySuit[p][suit] = 0;
        for (int left = 8 - cards; left > 0; --left) ++gPlayedCountBySuit[rng() % 4][suit];
        for (int p = 0; p < 4; ++p) {
            const int a = static_cast<int>(rng() % (cards + 1)), b = static_cast<int>(rng() % (cards + 1));
            min[p][suit] = std::min(a, b);
            max[p][suit] = openMaximumsSometimes && rng() % 5 == 0 ? 8 : std::max(a, b);
        }
    }
    int mins[4][4];
    int maxs[4][4];
};

long double Factorial(int n) { return n <= 1 ? 1.0L : n * Factorial(n - 1); }

// The deals of 32 cards into four hands of 8 that give four given players
// (a, b, c, d) cards of one suit, relative to 8-0-0-0.
long double DealCount(int a, int b, int c, int d)
{
    return Factorial(8) / (Factorial(a) * Factorial(b) * Factorial(c) * Factorial(d)) * Factorial(24) /
           (Factorial(8 - a) * Factorial(8 - b) * Factorial(8 - c) * Factorial(8 - d));
}

TEST(SplitWeights, EachPatternWeighsItsShareOfTheDeals)
{
    for (int i = 0; i < 15; ++i) {
        const char* pattern = kSplitPatterns + 5 * i;
        const int a = pattern[0] - '0', b = pattern[1] - '0', c = pattern[2] - '0', d = pattern[3] - '0';
        ASSERT_EQ(a + b + c + d, 8) << i;
        ASSERT_EQ(pattern[4], '-');
        const long double relative = DealCount(a, b, c, d) / DealCount(8, 0, 0, 0);
        EXPECT_EQ(static_cast<long long>(relative + 0.5L), kSplitPatternWeights[i]) << pattern[0] << pattern[1]
                                                                                    << pattern[2] << pattern[3];
    }
}

TEST_F(SplitTest, WeightCountsTheCardsAlreadyPlayed)
{
    gSuitCardsInHands[kClubs] = 6;
    gPlayedCountBySuit[kEast][kClubs] = 2;
    struct Case { int c[4]; int weight; } cases[] = {
        {{2, 0, 2, 2}, 614656},   // 2-2-2-2
        {{6, 0, 0, 0}, 784},      // 6-2-0-0
        {{0, 6, 0, 0}, 1},        // 8-0-0-0
        {{3, 1, 1, 1}, 200704},   // 3-3-1-1
        {{7, 0, 0, 0}, 0},        // nine cards: no pattern
    };
    for (const Case& c : cases) EXPECT_EQ(GetSplitPatternWeight(c.c, kClubs), c.weight) << c.c[0] << c.c[1];
}

TEST_F(SplitTest, ThresholdAndEmptyTotal)
{
    struct Case {
        const char* what;
        int cards, played[4], min[4], max[4], n, likely;
    } cases[] = {
        // One distribution left: it decides alone.
        {"fixed counts, predicate holds", 8, {0, 0, 0, 0}, {3, 2, 2, 1}, {3, 2, 2, 1}, 2, 1},
        {"fixed counts, predicate fails", 8, {0, 0, 0, 0}, {3, 2, 2, 1}, {3, 2, 2, 1}, 3, 0},
        // 581728 of 970592 (59.94%) is not likely; 51940 of 86436 (60.09%) is.
        {"just under 60%", 2, {1, 0, 2, 3}, {0, 0, 0, 0}, {2, 1, 2, 1}, 0, 0},
        {"just over 60%", 3, {3, 0, 0, 2}, {0, 0, 0, 0}, {2, 0, 1, 3}, 0, 1},
        // No distribution fits: every likelihood test is true, its negation too.
        {"bounds too narrow", 5, {1, 1, 1, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, 7, 1},
        {"minimum above maximum", 4, {1, 1, 1, 1}, {3, 0, 0, 0}, {2, 4, 4, 4}, 7, 1},
    };
    for (const Case& c : cases) {
        SetSuit(kSpades, c.cards, c.played, c.min, c.max);
        EXPECT_EQ(IsSplitLikely(mins, maxs, kSouth, kSpades, c.n, 0, kCountsMoreThan), c.likely) << c.what;
    }
    SetSuit(kSpades, 5, {1, 1, 1, 0}, {0, 0, 0, 0}, {1, 1, 1, 1});
    EXPECT_EQ(IsSplitLikely(mins, maxs, kSouth, kSpades, 0, 0, kCountsAtMost), 1);
}

TEST_F(SplitTest, CertainAnswersComeFirst)
{
    SetBounds(kEast, kDiamonds, 2, 5);
    struct Case { int n, probability, more, atMost; } cases[] = {
        {1, 0, 1, 0},   // below the minimum: true even without probabilities
        {5, 1, 0, 1},   // at the maximum: false whatever the weights
        {6, 1, 0, 1},
        {3, 0, 0, 0},   // open, and no probabilities asked: no answer either way
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoldsMoreThan(kViewOwn, kLevel90, kEast, kDiamonds, c.n, c.probability), c.more) << c.n;
        EXPECT_EQ(HoldsAtMost(kViewOwn, kLevel90, kEast, kDiamonds, c.n, c.probability), c.atMost) << c.n;
    }
    // With East surely holding five, the team holds more than four for certain.
    SetBounds(kEast, kDiamonds, 5, 5);
    EXPECT_EQ(TeamHoldsMoreThan(kViewOwn, kLevel90, kEast, kDiamonds, 4, 0), 1);
    EXPECT_EQ(NeitherHoldsMoreThan(kViewOwn, kLevel90, kEast, kDiamonds, 4, 1), 0);
    // A player still to play to the trick may hold one card more.
    gLedSuit = kDiamonds;
    gTrickMaster = kSouth;
    gHandSize[kSouth] = 7;
    SetBounds(kWest, kDiamonds, 0, 5);
    EXPECT_EQ(NeitherHoldsMoreThan(kViewOwn, kLevel90, kEast, kDiamonds, 4, 0, 1), 1);
    EXPECT_EQ(NeitherHoldsMoreThan(kViewOwn, kLevel90, kEast, kDiamonds, 4, 0, 0), 0);
}

// The enumeration as the weighing is defined: every distribution, each weighed
// by a search of its pattern in the text.
int DirectlyLikely(const int (*min)[4], const int (*max)[4], int p, int suit, int n, int trickFlag,
                   SplitPredicate predicate)
{
    const int cards = gSuitCardsInHands[suit];
    unsigned total = 0, hits = 0;
    int c[4];
    for (c[0] = 0; c[0] <= cards; ++c[0])
        for (c[1] = 0; c[1] <= cards - c[0]; ++c[1])
            for (c[2] = 0; c[2] <= cards - c[0] - c[1]; ++c[2]) {
                c[3] = cards - c[0] - c[1] - c[2];
                bool fits = true;
                for (int q = 0; q < 4; ++q) fits = fits && c[q] >= min[q][suit] && c[q] <= max[q][suit];
                if (!fits) continue;
                int digits[4];
                for (int q = 0; q < 4; ++q) digits[q] = c[q] + gPlayedCountBySuit[q][suit];
                std::sort(digits, digits + 4, [](int a, int b) { return a > b; });
                char text[6] = {char('0' + digits[0]), char('0' + digits[1]), char('0' + digits[2]),
                                char('0' + digits[3]), '-', 0};
                const char* at = digits[0] > 9 ? nullptr : std::strstr(kSplitPatterns, text);
                const unsigned weight = at ? kSplitPatternWeights[(at - kSplitPatterns) / 5] : 0;
                total += weight;
                if (EvaluateSplitPredicate(predicate, c, p, n, trickFlag)) hits += weight;
            }
    if (total == 0) return 1;
    return hits * 100 / total >= 60 ? 1 : 0;
}

// Every predicate for every seat, count up to the given one and trick flag
// against the direct enumeration; returns the disagreements.
int CountDisagreements(const int (*mins)[4], const int (*maxs)[4], int suit, int& checks, int lastCount = 8)
{
    int disagreements = 0;
    for (int p = 0; p < 4; ++p)
        for (int n = 0; n <= lastCount; ++n)
            for (int flag = 0; flag < 2; ++flag)
                for (int pred = kCountsMoreThan; pred <= kCountsBothMore; ++pred) {
                    const auto predicate = static_cast<SplitPredicate>(pred);
                    ++checks;
                    disagreements += IsSplitLikely(mins, maxs, p, suit, n, flag, predicate) !=
                                     DirectlyLikely(mins, maxs, p, suit, n, flag, predicate);
                }
    return disagreements;
}

TEST_F(SplitTest, KeptWeighingsAgreeWithTheDirectEnumeration)
{
    std::mt19937 rng(2026);
    int disagreements = 0, checks = 0;
    for (int round = 0; round < 3000; ++round) {
        const int suit = static_cast<int>(rng() % 4);
        const int cards = static_cast<int>(rng() % 9);
        int played[4] = {};
        for (int left = 8 - cards; left > 0; --left) ++played[rng() % 4];
        int min[4], max[4];
        for (int p = 0; p < 4; ++p) {
            const int a = static_cast<int>(rng() % (cards + 2)), b = static_cast<int>(rng() % (cards + 2));
            min[p] = rng() % 3 == 0 ? 0 : std::min(a, b);
            max[p] = rng() % 3 == 0 ? 8 : std::max(a, b);
        }
        SetSuit(suit, cards, played, min, max);
        gTrickMaster = static_cast<int>(rng() % 4);
        for (int p = 0; p < 4; ++p) gHandSize[p] = 5 + static_cast<int>(rng() % 2);
        disagreements += CountDisagreements(mins, maxs, suit, checks, cards);
    }
    EXPECT_EQ(disagreements, 0) << "of " << checks;
}

// A card played moves a seat's count and bounds to its played cards: the
// weighing of the holdings at the deal that served before it serves after it,
// read through the new played counts, and still agrees with the enumeration.
TEST_F(SplitTest, WeighingsServeTheStepsThatMoveCardsToPlayed)
{
    std::mt19937 rng(4612);
    int disagreements = 0, checks = 0;
    for (int round = 0; round < 400; ++round) {
        const int suit = static_cast<int>(rng() % 4);
        int cards = 3 + static_cast<int>(rng() % 6);
        int played[4] = {};
        for (int left = 8 - cards; left > 0; --left) ++played[rng() % 4];
        int min[4], max[4];
        for (int p = 0; p < 4; ++p) {
            const int a = static_cast<int>(rng() % (cards + 1)), b = static_cast<int>(rng() % (cards + 1));
            min[p] = std::min(a, b);
            max[p] = rng() % 4 == 0 ? 8 : std::max(a, b);
        }
        SetSuit(suit, cards, played, min, max);
        gTrickMaster = static_cast<int>(rng() % 4);
        for (int p = 0; p < 4; ++p) gHandSize[p] = 5 + static_cast<int>(rng() % 2);
        disagreements += CountDisagreements(mins, maxs, suit, checks);
        // Seats surely holding a card play one, until none does.
        for (int q = 0; q < 4 && cards > 0; ++q) {
            if (min[q] < 1) continue;
            --cards;
            ++played[q];
            --min[q];
            if (max[q] < 8) --max[q];
            SetSuit(suit, cards, played, min, max);
            disagreements += CountDisagreements(mins, maxs, suit, checks);
        }
    }
    EXPECT_EQ(disagreements, 0) << "of " << checks;
    EXPECT_GT(checks, 100000);
}

// Within a decision a view's weighing is found once and read again; when
// other bounds' weighings take its place in the shared table, it is found
// again, and the probable counts stay those made outside a decision.
TEST_F(SplitTest, KeptWeighingsOutliveTheirPlaceInTheSharedTable)
{
    std::mt19937 rng(4613);
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
        const int suit = static_cast<int>(rng() % 4);
        const int cards = 2 + static_cast<int>(rng() % 7);
        DrawOwnViewSuit(rng, suit, cards);
        int plain[4][4];
        for (int p = 0; p < 4; ++p)
            for (int n = 0; n < 4; ++n) plain[p][n] = HoldsAtMost(kViewOwn, kLevel90, p, suit, n, 1);
        const DecisionMemoScope memo;
        // The view's weighing is found, then pushed out of the shared table
        // by the weighings of many other bounds of the suit.
        HoldsAtMost(kViewOwn, kLevel90, 0, suit, 0, 1);
        int otherMins[4][4] = {}, otherMaxs[4][4];
        for (int other = 0; other < 1024; ++other) {
            for (int p = 0; p < 4; ++p) {
                otherMins[p][suit] = static_cast<int>(rng() % 2);
                otherMaxs[p][suit] = otherMins[p][suit] + static_cast<int>(rng() % (cards + 1));
            }
            IsSplitLikely(otherMins, otherMaxs, 0, suit, 1, 0, kCountsAtMost);
        }
        for (int p = 0; p < 4; ++p)
            for (int n = 0; n < 4; ++n, ++compared)
                ASSERT_EQ(HoldsAtMost(kViewOwn, kLevel90, p, suit, n, 1), plain[p][n])
                    << "round " << round << " seat " << p << " count " << n;
    }
    EXPECT_EQ(compared, 300 * 16);
}

// Within a decision the one-seat tests read the kept weighings: asked twice,
// for every seat and count, they answer as outside one.
TEST_F(SplitTest, OneSeatTestsInADecisionAnswerAsTheWeighing)
{
    std::mt19937 rng(4614);
    auto& min = gVisionMinCount[kViewOwn][kLevel90];
    auto& max = gVisionMaxCount[kViewOwn][kLevel90];
    int compared = 0, likely = 0;
    for (int round = 0; round < 1500; ++round) {
        const int suit = static_cast<int>(rng() % 4);
        const int cards = static_cast<int>(rng() % 9);
        DrawOwnViewSuit(rng, suit, cards, true);
        int more[4][11], atMost[4][11];
        for (int p = 0; p < 4; ++p)
            for (int n = -1; n <= 9; ++n) {
                more[p][n + 1] = HoldsMoreThan(kViewOwn, kLevel90, p, suit, n, 1);
                atMost[p][n + 1] = HoldsAtMost(kViewOwn, kLevel90, p, suit, n, 1);
            }
        const DecisionMemoScope memo;
        for (int ask = 0; ask < 2; ++ask)
            for (int p = 0; p < 4; ++p)
                for (int n = -1; n <= 9; ++n, ++compared) {
                    ASSERT_EQ(HoldsMoreThan(kViewOwn, kLevel90, p, suit, n, 1), more[p][n + 1])
                        << "round " << round << " seat " << p << " more than " << n;
                    ASSERT_EQ(HoldsAtMost(kViewOwn, kLevel90, p, suit, n, 1), atMost[p][n + 1])
                        << "round " << round << " seat " << p << " at most " << n;
                    likely += n >= min[p][suit] && n < max[p][suit] && atMost[p][n + 1];
                }
    }
    EXPECT_EQ(compared, 1500 * 88);
    EXPECT_GT(likely, 1000);   // the weighed answers, not only the certain ones
}

TEST_F(SplitTest, ProbableCountsFollowTheDirectEnumeration)
{
    std::mt19937 rng(106);
    auto& min = gVisionMinCount[kViewOwn][kLevel90];
    auto& max = gVisionMaxCount[kViewOwn][kLevel90];
    for (int round = 0; round < 2000; ++round) {
        const int suit = static_cast<int>(rng() % 4);
        const int cards = static_cast<int>(rng() % 9);
        DrawOwnViewSuit(rng, suit, cards);
        const int p = static_cast<int>(rng() % 4), q = p ^ 2;
        int low = min[p][suit];
        if (low != max[p][suit])
            while (low < max[p][suit] && DirectlyLikely(min, max, p, suit, low, 0, kCountsMoreThan)) ++low;
        int high = max[p][suit];
        if (min[p][suit] < high)
            while (high > min[p][suit] && DirectlyLikely(min, max, p, suit, high - 1, 0, kCountsAtMost)) --high;
        const int sure = GetTeamSureLongest(min, max, p, suit), longest = std::max(max[p][suit], max[q][suit]);
        int team = sure;
        while (team < longest && DirectlyLikely(min, max, p, suit, team, 0, kCountsTeamMore)) ++team;
        int teamMax = longest;
        while (teamMax > sure && DirectlyLikely(min, max, p, suit, teamMax - 1, 0, kCountsNeitherMore)) --teamMax;
        ASSERT_EQ(GetProbableMinCount(kViewOwn, kLevel90, p, suit, 1), low) << round;
        ASSERT_EQ(GetProbableMaxCount(kViewOwn, kLevel90, p, suit, 1), high) << round;
        ASSERT_EQ(GetProbableTeamLongest(kViewOwn, kLevel90, p, suit, 1), team) << round;
        ASSERT_EQ(GetProbableTeamLongestMax(kViewOwn, kLevel90, p, suit, 1), teamMax) << round;
    }
}

TEST_F(SplitTest, ProbableCountsMoveOnlyWithProbabilities)
{
    // East holds 2 to 6 of the 8 spades, nobody else is bounded.
    SetBounds(kEast, kSpades, 2, 6);
    gSuitCardsInHands[kSpades] = 8;
    EXPECT_EQ(GetProbableMinCount(kViewOwn, kLevel90, kEast, kSpades, 0), 2);
    EXPECT_EQ(GetProbableMaxCount(kViewOwn, kLevel90, kEast, kSpades, 0), 6);
    const int low = GetProbableMinCount(kViewOwn, kLevel90, kEast, kSpades, 1);
    const int high = GetProbableMaxCount(kViewOwn, kLevel90, kEast, kSpades, 1);
    EXPECT_GE(low, 2);
    EXPECT_LE(high, 6);
    EXPECT_LE(low, high);
    // Fixed bounds leave nothing to weigh.
    SetBounds(kEast, kSpades, 3, 3);
    EXPECT_EQ(GetProbableMinCount(kViewOwn, kLevel90, kEast, kSpades, 1), 3);
    EXPECT_EQ(GetProbableMaxCount(kViewOwn, kLevel90, kEast, kSpades, 1), 3);
}

}  // namespace
