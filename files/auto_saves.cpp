// The automatic files are written by the deal-file layer; until it exists
// nothing is saved and an abandon is confirmed.
#include "files/auto_saves.h"

#include "engine/deal_model.h"

void AutoSaveLastDeal() {}
void SaveInterruptedGame() {}
void WriteFinalScoresInAutoSaveTitles() { gComparisonRunning = 0; }
void UpdateInterruptedGameCommands() {}
void UpdateDealFileCommands() {}

bool ConfirmAbandonGame(int textId, bool offerSave)
{
    (void)textId;
    (void)offerSave;
    return true;
}
