// The engine's share of the command dispatcher: the game actions and play
// commands that reach the main window as WM_COMMAND ids.
#pragma once

// Runs the engine operation of the command; false when the id is not the engine's.
bool RunEngineCommand(int id);
