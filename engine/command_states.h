// Play modes and the states of the game's commands.
#pragma once

#include <cstdint>

// The user's changed choice of a card at a step, restored when the play comes
// back to that step (two entries at most).
struct UserChoice {
    int step;
    int belote;
    int suit;   // 25 when no card was selected
    int slot;
};
constexpr int kUserChoiceCapacity = 2;
extern UserChoice gUserChoices[kUserChoiceCapacity];
extern int gUserChoiceCount;
extern std::uint8_t gSavedMeldButtons[7];
extern bool gSpaceDown;

void PushUserChoice(const UserChoice& choice);
void PopUserChoice();
void RememberUserChoice();
// The entry for the step, or nullptr.
const UserChoice* FindUserChoice(int step);

void UpdateCommandStates();
void UpdateSpeedCommands();
void UpdateViewCommands();
void DisableViewCommands();
void DisableNavigationCommands();
void DisableMainActionCommands();
void SetPlaySpeed(int speed);
// Drops the recorded moves after the position, so that play goes on live from there.
void CmdEraseAfterPosition();
