// How likely a suit's remaining cards split one way or another, given the
// suit-count bounds of a view and level: every distribution the bounds allow
// is weighed by how often it arises from a random deal, and a statement is
// likely when at least 60% of the weight supports it. Each public test first
// tries the certain answer from the bounds alone.
#pragma once

#include <cstdint>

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

// ---- Public tests: certain answers first, probable ones when asked ----
int HoldsMoreThan(int view, int level, int p, int suit, int n, int probability);
int HoldsAtMost(int view, int level, int p, int suit, int n, int probability);
int TeamHoldsMoreThan(int view, int level, int p, int suit, int n, int probability, int trickFlag = 0);
int NeitherHoldsMoreThan(int view, int level, int p, int suit, int n, int probability, int trickFlag = 0);
int BothHoldMoreThan(int view, int level, int p, int suit, int n, int probability, int trickFlag = 0);

// ---- Probable counts ----
int GetProbableMinCount(int view, int level, int p, int suit, int probability);
int GetProbableMaxCount(int view, int level, int p, int suit, int probability);
int GetProbableTeamLongest(int view, int level, int p, int suit, int probability);
int GetProbableTeamLongestMax(int view, int level, int p, int suit, int probability);
int GetTeamLowCardEstimate(int view, int level, int p, int suit, int probability);
