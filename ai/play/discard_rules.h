// The card rules of a player who cannot follow and may discard.
#pragma once

// In the FreeChoice situation: ruff or discard, then the discard lists; chooses.
void RunFreeChoiceRules();
void RunDiscardRules();
