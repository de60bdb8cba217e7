// Automatic saves at the end of a deal and the interrupted-game file.
#pragma once

void AutoSaveLastDeal();
void SaveInterruptedGame();
void WriteFinalScoresInAutoSaveTitles();
void UpdateInterruptedGameCommands();
// Yes or no before a running game is abandoned.
bool ConfirmAbandonGame(int textId, bool offerSave);
