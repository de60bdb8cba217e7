// The deals of a running game saved without being asked: the game-deals
// archive, the last game, and the interrupted game that can be resumed.
#pragma once

#include <string>

void AutoSaveLastDeal();
void SaveInterruptedGame();
void WriteFinalScoresInAutoSaveTitles();
void UpdateInterruptedGameCommands();
// Yes or no before a running game is abandoned, offering to keep it.
bool ConfirmAbandonGame(int textId, bool offerSave);
bool ConfirmAbandonGameWithText(const std::wstring& text, bool offerSave);
bool DeleteInterruptedGameFile();
bool IsInterruptedGameResumable();

// The targets of the automatic saves, set into the save request.
void PrepareGameDealsTarget();
void PrepareLastGameTarget();
// The title of a deal of "Donnes de partie", escaped for the file.
std::wstring BuildGameDealTitle();
extern int gGamesAnnouncedInDealsFile;
