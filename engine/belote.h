// Belote-rebelote: which trump King or Queen can carry which announcement,
// the switch of the player to move, and its transfer onto the chosen card.
#pragma once

#include <cstdint>

// BeloteStatus
constexpr int kBeloteNone = 0, kBeloteFirst = 1, kBeloteSecond = 2;

extern std::uint8_t gAnnounceBelote;

int GetBeloteStatusOfCard(int player, int suit, int slot);
int WasOtherHonourAnnounced(int suit, int slot);
void PresetBeloteAnnouncement();
void SetChosenCardBeloteFlags();
