// Deal comparison points.
#include "engine/deal_comparison.h"

#include "engine/deal_model.h"
#include "engine/rule_predicates.h"
#include "engine/scoring.h"
#include "files/settings_keys.h"

// The values must stay in ascending order, because ScalePoints stops at the first one above the
// difference.
const int kComparisonThresholds[kComparisonThresholdCount] = {3,   13,  23,  43,   73,   103,  133,  163,
                                                               203, 253, 303, 363,  463,  563,  703,  853,
                                                               1003, 1253, 1503, 2003, 2503, 3003, 3503, 4003};

namespace {

bool IsAllPass(const ScoreSheetEntry& r) { return r.taker == kAllPassed; }
// An all-pass record (taker 5) would come out as East-West here, so callers test IsAllPass first.
int TakingTeam(const ScoreSheetEntry& r) { return r.taker & 1; }

int ScalePoints(int difference)
{
    // The sign is dropped and the caller decides who earns the points. A difference of 50 reaches
    // 3, 13, 23 and 43 and gives 4; below 3 it gives 0.
    if (difference < 0) difference = -difference;
    int n = 0;
    while (n < kComparisonThresholdCount && kComparisonThresholds[n] <= difference) ++n;
    return n;
}

// Each test asks whether North-South fared better in a than in b.
bool BetterGameOutcome(const ScoreSheetEntry& a, const ScoreSheetEntry& b)
{
    if (a.gameOutcome == b.gameOutcome) return false;
    // From North-South's side a game won ranks above one that goes on, which ranks above one lost.
    return a.gameOutcome == kTeamNorthSouth || (a.gameOutcome == kGameGoesOn && b.gameOutcome == kTeamEastWest);
}

bool BetterDealResult(const ScoreSheetEntry& a, const ScoreSheetEntry& b)
{
    if (IsAllPass(a) || IsAllPass(b)) return false;
    // The result belongs to the taking team, so the comparison turns round when East-West took.
    // Reading the team from a alone suffices, as this test is used where both records have the
    // same taking team.
    return TakingTeam(a) == kTeamEastWest ? a.dealResult > b.dealResult : a.dealResult < b.dealResult;
}

bool BetterNetScore(const ScoreSheetEntry& a, const ScoreSheetEntry& b)
{
    const int d = (a.dealScores[0] - a.dealScores[1]) - (b.dealScores[0] - b.dealScores[1]);
    // When both records share out the same total, each point that changes sides moves the net
    // score by two, so the tolerance doubles. With a tolerance of 5, 90-72 against 85-77 gives 10,
    // which is not above 10.
    const bool sameSum = a.dealScores[0] + a.dealScores[1] == b.dealScores[0] + b.dealScores[1];
    return d > (sameSum ? 2 * gComparisonTolerance : gComparisonTolerance);
}

bool CapotDifference(const ScoreSheetEntry& a, const ScoreSheetEntry& b)
{
    // True when East-West is without a trick in a but not in b, or North-South is without one in b
    // but not in a.
    return (a.tricks[1] == 0 && b.tricks[1] > 0) || (a.tricks[0] > 0 && b.tricks[0] == 0);
}

bool MorePointsInSameContract(const ScoreSheetEntry& a, const ScoreSheetEntry& b)
{
    if (a.trump != b.trump || a.doubleState != b.doubleState) return false;
    // Outside coinchée the same seat must have taken; in coinchée a partner with the same trump
    // and double state will do.
    if (!IsCoinchee() && a.taker != b.taker) return false;
    return a.dealTotals[0] - b.dealTotals[0] > gComparisonTolerance;
}

using Test = bool (*)(const ScoreSheetEntry&, const ScoreSheetEntry&);

bool NetScoreAndCapot(const ScoreSheetEntry& a, const ScoreSheetEntry& b)
{
    return BetterNetScore(a, b) && CapotDifference(a, b);
}

struct Category {
    Test test;
    int points;
};

const Category kDifferentTakers[] = {{BetterGameOutcome, 5}, {BetterNetScore, 3}};
// The first category that separates the records decides, so the order matters: NetScoreAndCapot
// must precede BetterNetScore, which would otherwise catch all its cases.
const Category kSameTaker[] = {{BetterGameOutcome, 5},
                               {BetterDealResult, 4},
                               {NetScoreAndCapot, 3},
                               {BetterNetScore, 2},
                               {MorePointsInSameContract, 1}};

template <int N>
void ScoreByCategories(const Category (&table)[N], const ScoreSheetEntry& x, const ScoreSheetEntry& y, int points[2])
{
    // Each category is tried both ways before the next one. If none separates the records, the
    // zeros set by the caller remain.
    for (const Category& c : table) {
        if (c.test(x, y)) {
            points[0] = c.points;
            return;
        }
        if (c.test(y, x)) {
            points[1] = c.points;
            return;
        }
    }
}

}  // namespace

void ComputeComparisonPoints(const ScoreSheetEntry& x, const ScoreSheetEntry& y, int points[2])
{
    points[0] = points[1] = 0;
    if (gComparisonPointsType == 1) {
        // North-South's score in x is added to East-West's in y, and the reverse. With x at 100-62
        // and y at 82-80 that makes 180 against 144, and the difference of 36 is worth 3 points to
        // North-South.
        const int a = x.dealScores[0] + y.dealScores[1];
        const int b = y.dealScores[0] + x.dealScores[1];
        const int n = ScalePoints(a - b);
        if (a > b) points[0] = n;
        else if (b > a) points[1] = n;
        return;
    }
    // The all-pass tests come first, so TakingTeam is asked about real takers.
    const bool differentTakers = IsAllPass(x) || IsAllPass(y) || TakingTeam(x) != TakingTeam(y);
    if (differentTakers) ScoreByCategories(kDifferentTakers, x, y, points);
    else ScoreByCategories(kSameTaker, x, y, points);
}
