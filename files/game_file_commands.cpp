// Minimal bodies until the prepared and interrupted games are built.
#include "files/game_file_commands.h"

void CmdCreatePreparedGame() {}
void CmdReturnToPreparedGame() {}
void CmdResumeInterruptedGame() {}
bool IsPreparedGameFile(const wchar_t*) { return false; }
