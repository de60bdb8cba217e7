#include "files/game_file_commands.h"

#include "files/deal_file_commands.h"
#include "files/deal_format.h"
#include "files/deal_reader.h"
#include "files/prepared_games.h"
#include "files/sectioned_text.h"
#include "files/special_deal_files.h"
#include "shell/command_line.h"

void CmdCreatePreparedGame() {}  // reached through the create-prepared-game dialog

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
