// The computer's choice of a card for the player to act: one candidate record
// per card of the hand, the legal ones marked, the only legal card taken at
// once, otherwise the situation of the trick classified, the features computed
// and the rule list of that situation walked; the first legal card is the last
// resort, with an error text.
#pragma once

#include <cstdint>

// The situation of the player to move.
enum PlaySituation : int { kSituationLead = 0, kSituationFollowSuit = 1, kSituationFreeChoice = 2, kSituationForcedTrump = 3 };
extern int gPlaySituation;

// ---- Hand summary, rebuilt with the candidate table at every choice ----
extern int gHeldSuitCount;
extern int gHeldSuits[4];
extern int gLegalCardCount;
extern int gFirstLegalCandidate;
extern int gLegalPlainCardCount;
extern int gLegalSuitCount;
extern int gLegalSuits[4];
extern int gLegalPlainSuitCount;
extern int gLegalPlainSuits[4];
extern std::uint8_t gTrumpIsLegal;
extern std::uint8_t gPlainSuitsAllSingletons;
extern int gHandPoints;
extern int gLowestSlotInHand;
extern int gLowestPlainSlot;
extern int gLowestPlainPoints;
extern int gHighestPlainPoints;
extern int gHighestTrumpPoints;
constexpr int kOutstandingCardCapacity = 24;   // three hands of eight
extern int gOutstandingCardCount;
extern int gOutstandingCardPoints[kOutstandingCardCapacity];

// ---- The result, read by the engine after the call ----
extern int gChosenCardCandidate;
extern int gChosenCardSuit;
extern int gChosenCardSlot;
extern int gChosenCardBeloteCall;               // BeloteCall: 0 none, 1 Belote, 2 Rebelote
extern std::uint8_t gOnlyLegalCardIsBelote;

// Chooses the card of gCurrentPlayer and the texts that explain the choice.
// The vision must be current for that player.
void ChooseComputerCard();

void BuildCandidateCards();
void DeterminePlaySituation();
// The first legal candidate, explained as an error of the rules.
void ChooseFirstLegalCardFallback();
// The first legal candidate's card; a Queen whose King is in the hand is
// reported as the King when the Belote is announced with the King.
int GetFirstLegalCardSuit();
int GetFirstLegalCardSlot();
