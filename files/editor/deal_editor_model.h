// The deal editor's hands: where each card is, the order in which each seat
// receives its cards (first or second dealing, and the place of the turned
// card), and the pack that, dealt by the game, gives exactly those hands.
#pragma once

#include <cstdint>

constexpr int kEditorPool = 9;      // holder of a card not yet placed
constexpr int kEditorNowhere = 4;   // holder of a card being dragged, and of slots 8 and 9
constexpr int kEditorFree = 25;     // suit and slot of a free dealing-order entry

struct EditorDealtCard {
    std::int32_t suit;
    std::int32_t slot;
    std::uint8_t secondDealing;    // comes with the dealing after the auction
    std::uint8_t turnedCardPlace;  // lies where the turned card falls in this seat's packet
};

extern int gEditorCardHolder[4][10];
extern int gEditorHandCount[4];
extern int gEditorSuitCount[4][4];
extern int gEditorSuitsHeld[4];
extern EditorDealtCard gEditorDealOrder[4][8];
extern int gEditorDeck[32];
extern int gEditorDealer;
extern int gEditorTaker;
extern int gEditorPoolCount;
extern int gEditorCurrentSeat;

void AddCardToSeat(int seat, int suit, int slot);
void RemoveCardFromSeat(int seat, int suit, int slot);
void ClearEditorHands();
void RecordCardInDealOrder(int seat, int suit, int slot);
int GetTurnedCardMarkPlace(int seat);

void DealEditorDeck();
void DealEditorFirstPackets();
void BuildEditorDeck();
void RotateTurnedCardMarks(int marks[4]);

void NormaliseEditorDealing();
// A Shift or Ctrl click on a card of a hand; answers whether anything changed.
bool ToggleCardDealingOf(int seat, int suit, int slot, bool shift, bool ctrl);
int NextSeatWithRoom(int seat);

// The entry of the card in the seat's dealing order, -1 when the seat does not hold it.
int FindDealOrderEntry(int seat, int suit, int slot);
int CountSecondDealing(int seat);
// Whether the four hands are complete and consistent, and the pack built from
// them holds the 32 cards once each and, dealt as the game deals, gives
// every seat exactly its cards.
bool IsEditorDealComplete();
// Deals a pack as the game does (holders[card] = seat): packets of 3 and 2 from
// the seat after the dealer, then, unless coinchée, card 20 to the taker, then
// packets of 3 (2 for the taker). Answers false when the pack is not 32
// distinct cards.
bool DealPackAsGame(const int deck[32], int dealer, int taker, bool coinchee, int holders[32]);
