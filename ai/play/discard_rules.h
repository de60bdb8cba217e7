// The card rules of a player who cannot follow and may discard.
#pragma once

// In the FreeChoice situation: ruff or discard, then the discard lists; chooses.
void RunFreeChoiceRules();
// The discard list that fits the trick: the partner cannot win it (list A);
// he may, without the trump control (list B) or with it (list C, which carries
// the signals and their correction).
void RunDiscardRules();

// The highest slot a discard loop may reach: below the first slot worth what
// the opponents still need, when the hand holds both such a plain card and a
// cheaper one.
int CapSlotByOpponentNeed(int limit);
