// Commands of the automatic files: prepared games and the interrupted game.
#pragma once

void CmdCreatePreparedGame();
void CmdReturnToPreparedGame();
void CmdResumeInterruptedGame();
// A deal file that holds a prepared game: a deal file whose header marks it
// so and that is not one of the automatic files.
bool IsPreparedGameFile(const wchar_t* path);
