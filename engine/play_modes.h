// How the user steers the game: speed and pause, the view of a finished
// deal, the routing of clicks, keys, Enter and the space bar, the back and
// forward moves.
#pragma once

#include "platform/platform.h"

void CmdTogglePause();
void CmdStepByStepSpeed();
void CmdNormalSpeed();
void CmdVeryFastSpeed();
void CmdCycleSpeed();
void CmdToggleSouthByComputer();
void CmdToggleAllHandsVisible();
void CmdSetInfoPanelMode(int id);
void RememberGameSpeed(int speed);

void OnGameAreaClick(UINT keyFlags, POINT point);
void OnGameAreaMouseMove(UINT keyFlags, POINT point);
void OnArrowKey(int id);
void OnValidate();
bool OnForwardCommand(bool byTrick);
void OnBackCommand(bool byTrick);
void OnBackOneMove();
bool PauseThenGoBack();
// Tells in the status bar why South's last move cannot be taken back.
void ShowBackRefusal();
int IsAnyBackMoveEnabled();
int CanPauseToGoBack();
int IsLastMoveSouths();
bool TakeBackLastSouthMove();
void OnSpaceKeyDown(int virtualKey);
// A repeat of the held space bar: held over a second while the computer's
// delay runs, it takes South's last move back.
void CheckSpaceHold();
void OnSpaceKeyUp(int virtualKey);

// The table's commands of the engine; false for an id it does not own.
bool RunTableCommand(int id);
