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
};

// 2: both teams keep their own score; else the single team (0 or 1) that
// takes everything.
extern int gExplainColumn;
extern int gExplainRunningTotal[2];

int DecideExplainColumn();
// The lines shown for the current deal.
std::vector<ExplainLine> BuildScoringExplanation();
void PaintScoringExplanation(HWND window);
