#include "files/auto_saves.h"

#include "dialogs/message_boxes.h"
#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "files/settings_keys.h"
#include "shell/main_window.h"

namespace {
constexpr int kSaveInterruptedGameText = 30408;
}  // namespace

void AutoSaveLastDeal() {}
void SaveInterruptedGame() {}
void WriteFinalScoresInAutoSaveTitles() { gComparisonRunning = 0; }
void UpdateInterruptedGameCommands() {}

bool ConfirmAbandonGame(int textId, bool offerSave)
{
    if (!offerSave) return ShowMessageBoxId(gMainWindow, textId, nullptr, kBoxStyleYesNo, true) == IDYES;
    MessageBeep(MB_ICONQUESTION);
    std::uint8_t save = gSaveInterruptedGame ? 1 : 0;
    const bool yes = ShowConfirmationBox(textId, kSaveInterruptedGameText, &save) == IDYES;
    gSaveInterruptedGame = save != 0;
    if (yes) CountInterruptedGame();
    return yes;
}
