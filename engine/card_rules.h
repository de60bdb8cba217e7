// The trick state, the follow obligation of the player to play and the
// legality of a card, under the variant's rules and the card-play options.
#pragma once

#include <cstdint>

#include "engine/deal_model.h"

// Trick state of the step at gPlayPosition.
extern int gLedSuit;
extern int gMasterSuit;
extern int gMasterSlot;
extern int gTrickMaster;

// Follow obligation of the player to play (-1: none).
extern int gRequiredSuit;
extern int gRequiredMinSlot;
extern int gMinTrumpSlot;

// The card chosen for the player to play (flags: the belote bits of PlayStep).
struct ChosenCard {
    std::int32_t suit;
    std::int32_t slot;
    std::uint32_t flags;
};
extern ChosenCard gChosenCard;

// Text id of an allowed card.
constexpr int kTextNone = 20000;

void UpdateTrickState();
void GetTrickStateAt(int step, int& ledSuit, int& masterSuit, int& masterSlot, int& masterPlayer);
// Inline: the trick predictions play out every candidate card through it.
inline void UpdateTrickMaster(int player, int suit, int slot, int& ledSuit, int& masterSuit, int& masterSlot,
                              int& masterPlayer)
{
    const bool first = ledSuit == kNone;
    const bool higherOfMasterSuit = suit == masterSuit && slot > masterSlot;
    const bool trumpsOver = suit == gTrump && masterSuit != gTrump;
    if (first) ledSuit = suit;
    if (first || higherOfMasterSuit || trumpsOver) {
        masterSuit = suit;
        masterSlot = slot;
        masterPlayer = player;
    }
}
void SetCurrentPlayerForCardPlay();
void ComputeFollowObligation();
int MustOvertrumpInTrumpLead();
int MustGoHigherInLedSuit();
int IsCardAllowed(int suit, int slot);
// Checks gChosenCard; textId stays 20000 for an allowed card, else one of 30120-30129.
void CheckCardLegality(int& textId);

// Terminate quickly: the player to act holds only master cards.
extern int gQuickEndPlayer;
int IsSuitMaster(int player, int suit);
int AreAllSuitsMaster(int player);
int HoldsOnlyMasterTrumps(int player);
int HoldsOnlyMasterCards();
