// The program's start-up sequence, its message loop and the reset of the
// game state run at start-up and after a user change.
#pragma once

#include <string>

#include "platform/platform.h"

constexpr int ID_CHOOSE_USER = 112;
constexpr int ID_CHOOSE_BELOTE_LEVEL = 123;
constexpr int ID_TIP_OF_THE_DAY = 5700;
constexpr int ID_ADVANTAGE_DIALOG = 1051;

// Everything before the message loop; false when the process ends without
// running it (the file went to another instance, or no timer).
bool StartProgram(HINSTANCE instance, const wchar_t* commandLineTail, int showCommand);
// Until WM_QUIT; returns its wParam.
int RunMessageLoop();
int WinMain(HINSTANCE instance, HINSTANCE previous, const wchar_t* commandLineTail, int showCommand);

void InitGlobals();
void ResetGameState();
// The start-up commands a new user's settings ask for: the command-line file,
// the Belote level, the tip of the day, the advantage set-up.
void SendUserStartupCommands();
// Part of the reset: the deal-file commands, the rules in force taken back from
// the user's preferences with their menus, the window title, sound support.
void ResetMenusAndTitle();
void LoadUser32Functions();
void LoadGdi32Functions();
void FreeUser32Functions();
void FreeGdi32Functions();
void SendChooseUserAtStart();
void SendOpenCommandLineFile();
void SendChooseBeloteLevel(bool commandLineFileIsPreparedGame);
void SendTipOfTheDay();
void SendAdvantageSetup();
bool IsInfoPageDue();
void OpenInfoPageAtStart();
// The local hour and minute last seen by the timer, for the clock of the message bar.
extern WORD gClockHourMinute[2];
bool HasClockMinuteChanged();
