// The figures the statistics dialog shows, computed from a session and the
// totals: win shares and the comparison score in games mode, average point
// gaps per game in points mode, each total with its change over this session,
// and every cell's text. Values are in hundredths.
#pragma once

#include <string>
#include <vector>

#include "dialogs/statistics.h"

// North-South wins over the table's games, in hundredths of a percent; 0
// without wins or games.
int StatisticsShare(long long wins, long long games);
// The user's side score: a won comparison counts whole, a draw half.
int ComparisonScore(long long wonByUser, long long draws, long long comparisons);
// |a - b| per game in hundredths of a point, with the sign of a - b; 0 over
// no game.
int AveragePointGap(long long a, long long b, long long games);
// Hundredths of 100 or more lose their decimals (toward zero).
int DropDecimalsFrom100(int value);

// "50", "33,33", "-0,50": whole part, and the decimals when there are some.
std::wstring FormatHundredths(int value);
// The same with "+" before a positive value.
std::wstring FormatSignedHundredths(int value);

struct StatisticsCell {
    int id;
    std::wstring text;
};

struct StatisticsFigures {
    std::vector<StatisticsCell> cells;  // value cells, group titles and draws labels
    bool gapShown = false;              // the gap box has something to show
    std::wstring gapValue;              // drawn in the white box
    std::wstring gapChange;             // after it, empty when there is no change
};

StatisticsFigures ComputeStatisticsFigures(const StatisticsCounters& session, const StatisticsCounters& totals,
                                           bool byPoints);
