// Entries of the program's dialogs that the commands open.
#pragma once

#include "platform/platform.h"

void ShowFilePresentationDialog();
void ShowChooseUserDialog();
void ReloadUserSettings();
// Saves the current user, stops the game and the open file, and has the new
// user's settings read.
void SwitchUser(int user);
void ShowBeloteLevelDialog();
void ShowDealTitleDialog(int fromTable);
void CmdShowScores();
void ShowStatisticsDialog();
void ShowScoringDetailDialog();
void ShowTipOfTheDayDialog();
void ShowAboutDialog();
void ShowAdvantageDialog(int rememberForCancel);
void ShowAdvantageTestDialog();
void ResetSessionStatistics();
// Offers the pending deal file as a prepared game; sets gDealFileKind (1 play,
// 2 open for study, 0 cancelled) and returns 1 unless cancelled.
int ShowPreparedGameDialog();
// The address of a help page was put on the clipboard: how to open it.
void ShowExternalHelpNotice(HWND owner);
