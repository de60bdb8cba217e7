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
// Flips the switch when the user may announce now; with force (key B) always,
// else only for a point in the zone of the player to move (as last painted;
// an empty zone takes no click). Returns 1 when it flipped, and repaints.
int ToggleBeloteAnnouncement(int x, int y, int force);
// The zone of each seat's belote switch, in main-window coordinates: the
// seat markers of the layout, taken by each painting of the zones.
struct BeloteZone {
    int left, top, right, bottom;
};
extern BeloteZone gBeloteZones[4];

// Tooltip ids of the zone: a suit contract, all-trump.
constexpr int kBeloteTooltipSuit = 6020, kBeloteTooltipAllTrump = 6021;
// The zone's tooltip text, cut to the destination's capacity (terminator included).
void GetBeloteZoneTooltipText(wchar_t* destination, int destinationChars, int toolId);
void SetChosenCardBeloteFlags();
