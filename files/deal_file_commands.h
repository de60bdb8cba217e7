// Deal-file mode: opening, creating, closing and saving deal files, the
// study position, the recent files and the example files, with the checks
// made before a file is read or written. Opening a file named on the command
// line (or handed over by another instance) goes through CmdOpenRecentFile(0, 0).
#pragma once

#include <string>

#include "platform/platform.h"

void CmdCreateDealFile();
void CmdOpenDealFile();
void SaveDealToFile(int askName);
// ask: through the save dialog; quiet: a save the user did not ask for that
// keeps the target's header as it is.
void SaveDealAs(bool ask, bool quiet);
void CloseDealFile();
void CmdOpenGameDealsFile();
void CmdSaveStudyPosition();
void CmdRestoreStudyPosition();
void CmdReplayFileDeal();
void LoadCurrentFileDeal();
// The deal in the engine shown for study at its recorded position.
void PositionFileDealReview();
// A loaded deal shown at its bid position, or at its play position.
void PositionReviewAtBidding();
void PositionReviewAtCardPlay();
void EnterDealFileMode();
// index 0-9 of the recent-file list; fromMenu 0 opens the pending command-line file.
void CmdOpenRecentFile(int index, int fromMenu);
void CmdOpenExampleFile(int index);
// Opens a given deal file as the recent files do; false when it was refused.
bool OpenDealFileByPath(const std::wstring& path, bool showErrors);
void SaveDealFileStateOnClose();
void RestoreFileViewOptions();

bool CheckCurrentFileValid(bool showMessage);
bool CheckCurrentFileReadOnly(bool showMessage);
void ShowOpenFileError(HWND owner, bool missingOrUnreadable, bool adapted);
void SetPendingOpenPath(const std::wstring& path);

// The save request shared by Save-As and the automatic saves.
extern std::wstring gDialogFilePath;
extern int gSaveAsDealCount;
extern int gSaveAsPosition;
extern std::wstring gSaveAsTitle;
extern bool gSaveMarksPreparedGame;
