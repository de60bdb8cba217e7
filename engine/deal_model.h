// The vocabulary of the game: seats, teams, suits, ranks and strength slots,
// the trump, the bid codes and records, the play steps, the deal arrays, the
// contract, the player to act and the phase flags. One game at a time, one
// thread: everything is a plain global.
#pragma once

#include <cstdint>

// ---- Seats, teams, suits, ranks ----
constexpr int kSouth = 0, kEast = 1, kNorth = 2, kWest = 3;
constexpr int kNoPlayer = 4;        // no taker / no dealer yet
constexpr int kAllPassed = 5;       // gTaker when every player passed
constexpr int kTeamNorthSouth = 0, kTeamEastWest = 1, kNoTeam = 2;
constexpr int kClubs = 0, kDiamonds = 1, kHearts = 2, kSpades = 3;
constexpr int kNone = 25;           // none in seat, suit, slot, trump and bid fields
constexpr int kSeven = 0, kEight = 1, kNine = 2, kJack = 3, kQueen = 4, kKing = 5, kTen = 6, kAce = 7;
constexpr int kTrumpNineSlot = 8, kTrumpJackSlot = 9;
constexpr int kNoTrump = 4, kAllTrump = 5;   // Trump values beside the suits 0-3

// ---- Variants ----
constexpr int kClassique = 0, kTournoi = 1, kModerne = 2, kCoinchee = 3;

// ---- Bid codes ----
constexpr int kBidPass = 0, kBidTake = 1;
constexpr int kBidClubs = 2, kBidDiamonds = 3, kBidHearts = 4, kBidSpades = 5;
constexpr int kBidNoTrump = 6, kBidAllTrump = 7, kBidDouble = 8, kBidRedouble = 9;
constexpr int kBidValueFirst = 10, kBidValueLast = 21;   // 80 .. 170, 250, 270
constexpr int kBidEndMarker = 30;

// Points of a card by slot.
constexpr int kCardPoints[10] = {0, 0, 0, 2, 3, 4, 10, 11, 14, 20};

// ---- Records ----
struct BidRecord {
    std::int32_t player;
    std::int32_t code;
    std::int32_t value;   // coinchée value code with a suit bid, else 25
};

struct PlayStep {
    std::int32_t player;  // for a closing step, the trick's winner
    std::int32_t suit;
    std::int32_t slot;
    std::uint32_t flags;  // bit 0 Belote, bit 1 Rebelote
};
constexpr std::uint32_t kFlagBelote = 1, kFlagRebelote = 2;

constexpr int kBidRecordCount = 128;
constexpr int kPlayStepCount = 40;

extern BidRecord gBidRecords[kBidRecordCount];
extern int gBidPosition;
extern int gBidsRecorded;
extern int gBidReplayLimit;

extern PlayStep gPlayHistory[kPlayStepCount];
extern int gPlayPosition;
extern int gPlayStepsRecorded;
extern int gPlayReplayLimit;

// ---- The deal ----
extern int gDealtDeck[32];
extern int gDealer;
extern int gTrueDeal[4][10];     // 0-3 holder, 10 + seat once played, 25 no card
extern int gHandSize[4];
extern int gHandSuitCount[4][4];
extern int gHandSuitsHeld[4];
extern int gSuitCardsInHands[4];
extern int gDealtSuitCount[4][4];
extern int gDealtSuitsHeld[4];

// ---- The contract (written only by DetermineContract) ----
extern int gTaker;
extern int gTakerPartner;
extern int gTakerTeam;
extern int gTrump;
extern int gContractValue;
extern int gDoubleState;

// ---- The player to act ----
extern int gCurrentPlayer;
extern int gCurrentPartner;
extern int gCurrentTeam;
extern int gOtherTeam;
extern int gNextPlayer;
extern int gNextPartner;
// Sets gCurrentPlayer and the fields derived from it.
void SetPlayerToAct(int player);

// ---- Phase and mode flags ----
extern std::uint8_t gGameInProgress;
extern std::uint8_t gFirstDealOfGame;
extern std::uint8_t gDealInProgress;
extern std::uint8_t gDealStarting;
extern std::uint8_t gBiddingPhase;
extern std::uint8_t gCardPlayPhase;
extern std::uint8_t gBiddingOver;
extern std::uint8_t gReviewMode;
// Every deal starts outside review mode.
constexpr std::uint8_t kStartDealsInReview = 0;
extern std::uint8_t gDealIsReplay;
extern std::uint8_t gComparisonRunning;
extern std::uint8_t gComparisonDone;
extern std::uint8_t gCountingDealSaved;
extern std::uint8_t gComparisonDealSaved;
extern std::uint8_t gLiveCardPlayStarted;
extern std::uint8_t gQuickEndOffered;
extern std::uint8_t gPaused;
extern int gPlaySpeed;          // PlaySpeed: 0 stop between moves, 1 normal, 2 very fast
extern int gInfoPanelMode;      // 0 score, 1 vision, 2 explanation
extern std::uint8_t gSouthByComputer;
extern std::uint8_t gAllHandsVisible;
extern std::uint8_t gReplayFromCardPlay;

// ---- Seats and order ----
// Inline: the computer players ask them at every step they walk.
// The direction of play, kept with the settings (on: the next player is seat + 1).
extern bool gCounterClockwise;
inline int GetNextPlayer(int player) { return gCounterClockwise ? (player + 1) & 3 : (player + 3) & 3; }
inline int GetPreviousPlayer(int player) { return gCounterClockwise ? (player + 3) & 3 : (player + 1) & 3; }
inline int GetAdjacentPlayer(int player, bool forward) { return forward ? GetNextPlayer(player) : GetPreviousPlayer(player); }
inline int GetPartner(int player) { return player ^ 2; }
inline int AreOpponents(int a, int b) { return (a & 1) != (b & 1) ? 1 : 0; }
inline int IsValidPlayer(int player) { return player >= 0 && player <= 3 ? 1 : 0; }
int IsHandShown(int player);
int IsComputerPlayer(int player);

// ---- Cards ----
int GetCardSlot(int suit, int rank);
int GetCardHolder(int suit, int rank);
int GetRankOfSlot(int slot);
int FindHighestCardOfPlayer(int player, int suit);
inline int IsValidSuitAndSlot(int suit, int slot) { return suit >= 0 && suit <= 3 && slot >= 0 && slot <= 9 ? 1 : 0; }
void DealCardToPlayer(int player, int suit, int rank);
void CountCardIntoHand(int player, int suit);
void CountDealtCard(int player, int suit);
void MarkCardPlayed(int player, int suit, int slot);
void CountCardOutOfHand(int player, int suit);
void ClearTrueDeal();
void ResetHandCounts();

// ---- The turned card ----
int GetTurnedCardSuit();
int GetTurnedCardRank();
int GetTurnedCardSlot();
int IsTurnedCard(int suit, int slot);

// ---- Auction queries ----
// Inline: the computer's bidding asks them of every candidate row at every tried value.
inline int IsSuitBid(int code) { return code >= kBidClubs && code <= kBidSpades ? 1 : 0; }
inline int IsValueBid(int code) { return code >= kBidValueFirst && code <= kBidValueLast ? 1 : 0; }
inline int IsPassOrDouble(int code) { return code == kBidPass || code == kBidDouble || code == kBidRedouble ? 1 : 0; }
int FindPreviousTakeBid(int index);
int FindFirstSuitBid(int count);
int GetBidCountToShow();
