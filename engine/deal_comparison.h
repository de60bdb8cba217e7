// Comparison points between the user's record of a deal (x) and the
// computer's replay of it (y): one of the two sides earns points, either on
// a scale of the score difference or by categories of result.
#pragma once

#include "engine/score_sheet.h"

constexpr int kComparisonThresholdCount = 24;
extern const int kComparisonThresholds[kComparisonThresholdCount];

// points[0] to North-South, points[1] to East-West (one of them stays 0).
void ComputeComparisonPoints(const ScoreSheetEntry& x, const ScoreSheetEntry& y, int points[2]);
