// What the score sheet puts into the scores dialog: the contract and
// comparison cells of a record, the totals area and the team names.
#pragma once

#include "platform/platform.h"

// The contract of the record (nothing for a void deal): the trump, the
// double marks and the bid's value.
void DrawScoreSheetContract(HDC dc, int record, const RECT* cell);
// Columns 11 and 12: the comparison points the team won with the record;
// 13 and 14: the team's match total, framed in blue for the match winner.
void DrawComparisonCell(HDC dc, const RECT* cell, int record, int column, int team);
void SetScoresDialogTotals(HWND dialog);
void SetScoresDialogTeamNames(HWND dialog);
