// The card rules of a player who follows the suit led.
#pragma once

#include <cstdint>

// Facts of the duck decision, computed just before it.
extern std::uint8_t gTenMayBeBehind;      // the opponents may hold the Ten of the led suit behind the player
extern std::uint8_t gFollowKeepsEntries;  // ducking keeps the player a way back into his hand
extern std::uint8_t gWinnerHandKnown;     // the hand of the opponent who wins over the lowest card is known
extern std::uint8_t gNextShortInLed;      // the next player holds at most one card of the led suit

// In the FollowSuit situation: runs the follow list and chooses; a chosen Ace
// may then give way to the Ten that shows it.
void RunFollowSuitRules();
void ComputeFollowDuckFacts();
