// The scores of the run: the score sheet painted row by row, grouped by game
// (or the deals of a deal file), with its scroll bar and totals.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// The table, its scroll bar and the check box of the computer's results.
constexpr int kScoresTable = 5500, kScoresScrollBar = 5501, kScoresComputerResults = 5502;
constexpr int kScoresHelpTopic = 402;
constexpr int kScoresGameColumns = 15, kScoresFileColumns = 11;

extern std::uint8_t gScoresDialogFileMode;   // the sheet lists the deals of a deal file
extern int gScoresDialogTopEntry;            // first entry shown, kept between openings
extern std::uint8_t gScoresViewPositioned;   // cleared whenever the sheet changes
extern int gScoresMinTopEntry;               // -1, or the lowest top entry allowed
extern int gScoresTopAtOpen;

INT_PTR ShowScoresDialog(HWND owner);
int GetScoresColumnCount();

int IsPreparedGameInProgress();
// The entry replays the deal of the entry before it (same deal, same game or
// same opening of the deal file).
int IsRepeatOfPreviousEntry(int index);
int IsRepeatedByNextEntry(int index);

// The value right-aligned in the team's colour, one blank kept free at the
// cell's end.
void DrawTeamNumberInCell(HDC dc, const RECT* cell, int team, int value);

// The view over the sheet: the first entry of the last game, raised so that
// the last rows fill rowsFitting rows.
void PositionScoresView(int tableHeight, int lineHeight);
// The top entry a scroll code leads to (thumb for the thumb codes), within
// the sheet and the minimum top.
int ScrolledTopEntry(int code, int thumb);
int WheelTopEntry(int delta);
