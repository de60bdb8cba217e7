// The arithmetic by which the deal's score was reached, line by line, from
// the card points to the points scored, painted into the explanation window.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

struct ExplainLine {
    int line;              // the line of the layout
    int labelId;           // 0 for the team-name line
    std::wstring label;    // with the suffix telling whose points they are
    std::wstring values[2];
    bool bold;
    int rule;              // under-rule above the value: 0 none, 1 full width, 2 two thirds
};

// The y advance before each line of the general and of the bid-points
// layout, before the dialog size class is added.
extern const int kExplainGeneralSpacing[15];
extern const int kExplainBidPointsSpacing[7];

// 2: both teams keep their own score; else the single team (0 or 1) that
// takes everything.
extern int gExplainColumn;
extern int gExplainRunningTotal[2];

int DecideExplainColumn();
// 1 when only the points bid are scored (coinchée with that option).
int IsBidPointsExplanation();
// The lines shown for the current deal.
std::vector<ExplainLine> BuildScoringExplanation();
void PaintScoringExplanation(HWND window);
// The modal dialog of the last deal's scoring (template dlgDetailCalcul);
// its result, or kDialogFailed when the template is missing.
INT_PTR OpenScoringExplanationDialog();
