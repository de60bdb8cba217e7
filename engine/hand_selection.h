// Selection of a card in the hand of the player to play.
#pragma once

extern int gSelectedCardCount;

void ClearHandSelection(int player);
// Selects the card (selected and kept marks) and makes it the chosen card.
void SelectCard(int player, int suit, int slot);
void OnCardAutoScanTick();
