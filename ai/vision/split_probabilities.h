// How likely a suit's remaining cards split one way or another, given the
// suit-count bounds of a view and level: every distribution the bounds allow
// is weighed by how often it arises from a random deal, and a statement is
// likely when at least 60% of the weight supports it. Each public test first
// tries the certain answer from the bounds alone.
#pragma once

#include <cstdint>

#include "ai/vision/vision_table.h"

// The 15 ways the 8 cards of a suit spread over four hands, longest first.
extern const char kSplitPatterns[];
// The number of deals giving each pattern to four given players, relative to 8-0-0-0.
extern const int kSplitPatternWeights[15];
constexpr int kSplitLikelyPercent = 60;

// Bounds of one view and level, [player][suit].
using SuitBounds = const int (*)[4];

// Four hypothetical counts of the suit still held by seats 0-3; the weight of
// the deal-time holding they make with the cards already played, 0 when no
// pattern fits.
int GetSplitPatternWeight(const int* counts, int suit);

// The predicates over hypothetical counts. With trickFlag, a player who has not
// yet played to the trick in progress may hold one card more.
int CountsMoreThan(const int* c, int p, int n, int trickFlag);
int CountsAtMost(const int* c, int p, int n, int trickFlag);
int CountsTeamMore(const int* c, int p, int n, int trickFlag);
int CountsNeitherMore(const int* c, int p, int n, int trickFlag);
int CountsBothMore(const int* c, int p, int n, int trickFlag);
enum SplitPredicate : int {
    kCountsMoreThan, kCountsAtMost, kCountsTeamMore, kCountsNeitherMore, kCountsBothMore
};
int EvaluateSplitPredicate(SplitPredicate predicate, const int* c, int p, int n, int trickFlag);

// True when the distributions that the bounds allow support the predicate with
// at least 60% of their weight, or when no distribution fits the bounds.
int IsSplitLikely(SuitBounds min, SuitBounds max, int p, int suit, int n, int trickFlag, SplitPredicate predicate);

// Counts the answers that read a weighing or a count weighed from one: an
// answer that comes from the bounds alone is the same whether probabilities
// are asked or not, so a computation during which this count stays still
// gives the same result without them.
extern std::uint32_t gWeighedAnswers;

// ---- Public tests: certain answers first, probable ones when asked ----
// The two one-player tests and counts are inline with their certain answers
// (most calls never weigh a split); the weighed answers are out of line.
namespace split_detail {
int LikelyMoreThan(int view, int level, int p, int suit, int n);
int LikelyAtMost(int view, int level, int p, int suit, int n);
int WeighedMinCount(int view, int level, int p, int suit);
int WeighedMaxCount(int view, int level, int p, int suit);
}  // namespace split_detail

inline int HoldsMoreThan(int view, int level, int p, int suit, int n, int probability)
{
    if (n < gVisionMinCount[view][level][p][suit]) return 1;
    if (probability && n < gVisionMaxCount[view][level][p][suit]) return split_detail::LikelyMoreThan(view, level, p, suit, n);
    return 0;
}

inline int HoldsAtMost(int view, int level, int p, int suit, int n, int probability)
{
    if (n >= gVisionMaxCount[view][level][p][suit]) return 1;
    if (probability && n >= gVisionMinCount[view][level][p][suit]) return split_detail::LikelyAtMost(view, level, p, suit, n);
    return 0;
}
int TeamHoldsMoreThan(int view, int level, int p, int suit, int n, int probability, int trickFlag = 0);
int NeitherHoldsMoreThan(int view, int level, int p, int suit, int n, int probability, int trickFlag = 0);
int BothHoldMoreThan(int view, int level, int p, int suit, int n, int probability, int trickFlag = 0);

// ---- Probable counts ----
inline int GetProbableMinCount(int view, int level, int p, int suit, int probability)
{
    const int m = gVisionMinCount[view][level][p][suit];
    if (!probability || m == gVisionMaxCount[view][level][p][suit]) return m;
    return split_detail::WeighedMinCount(view, level, p, suit);
}

inline int GetProbableMaxCount(int view, int level, int p, int suit, int probability)
{
    const int m = gVisionMaxCount[view][level][p][suit];
    if (!probability || gVisionMinCount[view][level][p][suit] >= m) return m;
    return split_detail::WeighedMaxCount(view, level, p, suit);
}
int GetProbableTeamLongest(int view, int level, int p, int suit, int probability);
int GetProbableTeamLongestMax(int view, int level, int p, int suit, int probability);
int GetTeamLowCardEstimate(int view, int level, int p, int suit, int probability);
