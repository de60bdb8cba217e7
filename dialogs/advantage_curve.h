// The curve of the advantage test: one column per game, newest on the right,
// showing North-South's share of the games won (mode 0), the difference in
// games won (mode 1) or the ranges the difference passed through (mode 2).
#pragma once

#include "platform/platform.h"

constexpr int kAdvantageRingSize = 400;
constexpr int kRangeBandWidth = 40;  // neighbouring ranges overlap by half of it

struct AdvantageCurveGeometry {
    int width = 0, height = 0, middle = 0, left = 2, right = 0;
    int step = 1, columns = 1;
    int upperHalf = 0, lowerHalf = 0;
    int rangeCapacity = 1;
};
// The geometry of a curve window of that size, keeping at its right the room
// of a range label rangeLabelWidth pixels wide. Columns and the range
// capacity are at least 1, whatever the window.
AdvantageCurveGeometry ComputeCurveGeometry(int width, int height, int rangeLabelWidth);
extern AdvantageCurveGeometry gAdvantageCurve;
extern int& gAdvantageCurveHeight;
extern int& gAdvantageCurveRight;
extern int& gAdvantageCurveStep;
extern int& gAdvantageCurveColumns;
extern int& gAdvantageRangeCapacity;

extern int gAdvantageWinPercentRing[kAdvantageRingSize];
extern int gAdvantageDifferenceRing[kAdvantageRingSize];
extern int gAdvantagePercentGap;
extern int gAdvantageCurveEnd, gAdvantageCurveStart;
extern int gAdvantageShareMax, gAdvantageShareMin, gAdvantageDifferenceMax, gAdvantageDifferenceMin;
extern int gAdvantageDifferenceScale;

extern int gAdvantageCurrentRange;
extern int gAdvantageRangeRing[kAdvantageRingSize];
extern int gAdvantageRangeEnd, gAdvantageRangeStart;
extern int gAdvantageRangeMax, gAdvantageRangeMin;
extern int gAdvantageRangeScale;
extern int gAdvantageCurveMode;  // 0 share, 1 difference, 2 ranges

void ResetAdvantageCurve();
void MeasureAdvantageCurve(HWND curve);

int GetRangeLowerBound(int range);
int GetRangeUpperBound(int range);

// After each recorded game, in this order. The two that change a scale say
// so: the legend of their mode is then refreshed.
void RecordCurveValues(int northSouthWins, int eastWestWins);
bool RecordDifferenceRange(int difference, bool firstGame);
void AdvanceCurveRing();
void AdvanceRangeRing();
void UpdateRangeExtremes();
bool UpdateRangeScale();
bool UpdateCurveExtremes();
bool UpdateDifferenceScale();
// The entries on display of each ring.
int CountShownCurveEntries();
int CountShownRangeEntries();

int PercentToY(int share);
int DifferenceToY(int difference);
int RangeValueToY(int value);
int GetCurveColumnX(int index);

// Paints the curve window in the mode in force.
void PaintAdvantageCurve(HWND curve);
// The labels of the scale, the title and the extremes shown on page 0.
void UpdateAdvantageCurveLegend(HWND dialog);
void OnAdvantageCurveModeButton(HWND dialog, int button);
