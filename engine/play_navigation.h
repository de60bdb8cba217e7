// Walking the recorded card play of a deal back and forth. Moving never
// deletes the record: the position moves and the hands and trick area
// follow; only a different card played at a step truncates it.
#pragma once

void CmdFirstTrick();
void CmdPreviousTrick();
void CmdPreviousCard();
void CmdNextCard();
void CmdNextTrick();
void CmdLastTrick();

// Positions the play at the step (also used to open a review at the card play).
void ReplayCardsTo(int step);
void StepForward(int count, bool handsRebuilt);
void StepBack(int count, bool handsRebuilt);
bool ReplayNextStep();
void UnplayStep();

// Why the previous card cannot be taken back; 20000 when it can.
int GetCardBackRefusalText();
int CanTakeBackCard();
int HasSouthNotPlayedInTrick();
void UpdateCardNavigationStates();
