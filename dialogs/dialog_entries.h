// Entries of the program's dialogs that the commands open.
#pragma once

void ShowFilePresentationDialog();
void ShowChooseUserDialog();
void ReloadUserSettings();
void ShowBeloteLevelDialog();
void ShowDealTitleDialog(int fromTable);
void CmdShowScores();
void ShowStatisticsDialog();
void ShowScoringDetailDialog();
void ShowTipOfTheDayDialog();
void ShowAboutDialog();
void ShowAdvantageDialog(int fromMenu);
void ShowAdvantageTestDialog();
void ResetSessionStatistics();
