// Commands of the deal files: create, open, save, close, the study position,
// the recent files and the example files. Opening a file named on the command
// line (or handed over by another instance) goes through CmdOpenRecentFile(0, 0).
#pragma once

void CmdCreateDealFile();
void CmdOpenDealFile();
void SaveDealToFile(int askName);
void CloseDealFile();
void CmdOpenGameDealsFile();
void CmdSaveStudyPosition();
void CmdRestoreStudyPosition();
void LoadCurrentFileDeal();
// index 0-9 of the recent-file list; fromMenu 0 opens the pending command-line file.
void CmdOpenRecentFile(int index, int fromMenu);
void CmdOpenExampleFile(int index);
void SaveDealFileStateOnClose();
