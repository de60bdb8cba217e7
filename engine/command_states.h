// Play modes and the states of the game's commands.
#pragma once

#include <cstdint>

// What the side panel shows (gInfoPanelMode).
enum InfoPanelMode : int {
    kInfoPanelScore = 0,
    kInfoPanelVision = 1,         // the vision of the player to act
    kInfoPanelExplanation = 2,    // the explanation of the decision
};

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
// The pressed states of the meld buttons, restored with the changed choice.
void SaveMeldButtonStates();
// The entry for the step, or nullptr.
const UserChoice* FindUserChoice(int step);

void UpdateCommandStates();
void UpdateSpeedCommands();
void UpdateViewCommands();
void DisableViewCommands();
void DisableNavigationCommands();
void DisableMainActionCommands();
void SetPlaySpeed(int speed);
// In review, where the user is to make a move not yet recorded, the very
// fast speed falls back to stepping.
int IsVeryFastRefused();
// Drops the recorded moves after the position, so that play goes on live from there.
void CmdEraseAfterPosition();
