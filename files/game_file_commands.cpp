#include "files/game_file_commands.h"

#include "dialogs/deal_file_dialogs.h"
#include "files/deal_file_commands.h"
#include "files/deal_file_state.h"
#include "files/recent_deal_files.h"
#include "resources/file_access.h"
#include "shell/command_state.h"
#include "files/deal_format.h"
#include "files/deal_reader.h"
#include "files/prepared_games.h"
#include "files/sectioned_text.h"
#include "files/special_deal_files.h"
#include "shell/command_line.h"

namespace {
constexpr int kIdCreatePreparedGame = 120;
}  // namespace

void CmdCreatePreparedGame()
{
    const std::wstring lastGame = BuildLastGameFilePath();
    if (!ProgramPathExists(lastGame)) {
        EnableCommand(kIdCreatePreparedGame, false);
        return;
    }
    if (!ShowCreatePreparedGameDialog()) return;
    const std::wstring target = gPendingOpenPath;
    gPendingOpenPath.clear();
    if (!CopyFileW(lastGame.c_str(), target.c_str(), FALSE)) return;
    AddToRecentFiles(target);
    RebuildRecentFilesMenu();
}

void CmdReturnToPreparedGame()
{
    if (gPreparedGamePath.empty()) return;
    gFileFromCommandLine = gPreparedFromCommandLine ? 1 : 0;
    OpenDealFileByPath(gPreparedGamePath, true);
}

void CmdResumeInterruptedGame() {}

bool IsPreparedGameFile(const wchar_t* path)
{
    if (!path || !*path || !CheckDealFileHeader(path)) return false;
    return GetSectionInt(kHeaderSectionName, 1, kDealFileHeaderKeys[kHeaderPreparedGame], 0, FileSource(path)) != 0 &&
           !IsAutomaticDealFile(path);
}
