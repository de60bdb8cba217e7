// Minimal bodies until the deal-file operations are built; the command table
// already reaches them.
#include "files/deal_file_commands.h"

#include "files/settings_keys.h"
#include "shell/command_line.h"

void CmdCreateDealFile() {}
void CmdOpenDealFile() {}
void SaveDealToFile(int) {}
void CloseDealFile() {}
void CmdOpenGameDealsFile() {}
void CmdSaveStudyPosition() {}
void CmdRestoreStudyPosition() {}
void LoadCurrentFileDeal() {}

void CmdOpenRecentFile(int, int fromMenu)
{
    if (fromMenu == 0) ConsumeCommandLineFile();
}

void CmdOpenExampleFile(int) {}
void SaveDealFileStateOnClose() {}
