// Selection of a card in the hand of the player to play: by the pointer, the
// arrow keys, the wheel or the accessibility scan. At most one card is
// selected; the kept mark remembers the selection the pointer left.
#pragma once

#include "engine/command_ids.h"
#include "platform/platform.h"

extern int gSelectedCardCount;
extern int gHoveredHandCard;   // index under the pointer, -1 none

// Arrow keys of the hand.
constexpr int kKeyHandLeft = ID_KEY_LEFT, kKeyHandRight = ID_KEY_RIGHT, kKeyHandUp = ID_KEY_UP, kKeyHandDown = ID_KEY_DOWN;

// Click (or validation key) in the card play: posts the card choice when the
// user may play and a card is selected; a click must be on that hand.
bool OnHandClick(POINT point, bool fromKey);
void OnHandHover(POINT point);
void HoverHandCard(int player, POINT point);
// Index of the top-most card of the hand under the point, -1 none.
int HitTestHandCard(int player, POINT point);
// Whether the point lies where the hand's card (by display index) answers the
// pointer; a touch press gets more room beside the side hands.
int IsPointOnHandCard(int player, int index, POINT point);
void RestoreMarkedCardSelection();

void MoveHandSelection(int player, int keyId);
void OnHandWheel(WPARAM wheelParam);
void StartCardAutoScan();
void OnCardAutoScanTick();
void ScanToNextAllowedCard(int player, int step);
int FirstAllowedCardIndex(int player, bool forward);
int GetScanDirection();

void SelectOnlyCard(int player, int index);
// Selects the card (selected and kept marks) and makes it the chosen card.
void SelectCard(int player, int suit, int slot);
// In review, the card the computer chose for the player to move is marked
// in his hand (the hint mark), whatever card is proposed.
void MarkComputerCardInReview(int suit, int slot);
void RestoreKeptSelection(int player);
void ClearHandSelection(int player);
int GetSelectedCardIndex(int player);
int GetFirstDisplayedCardSuit(int player);
int GetFirstDisplayedCardSlot(int player);
int GetLastDisplayedCardSuit(int player);
int GetLastDisplayedCardSlot(int player);
int IsPointerSelectionBlocked();
int IsSelectableUnderBeloteByKing(int index, int player, int suit, int slot);
