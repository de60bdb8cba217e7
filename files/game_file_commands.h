// Commands of the automatic files: prepared games and the interrupted game.
#pragma once

void CmdCreatePreparedGame();
void CmdReturnToPreparedGame();
void CmdResumeInterruptedGame();
// A deal file that holds a prepared game (judged on its name).
bool IsPreparedGameFile(const wchar_t* path);
