/*
 * Narrows what is known of each card by writing straight into global tables. An unknown cell
 * gathers excluded players until one is left, and the cell functions leave settled cells as they
 * are. The count functions tighten a player's minimum or maximum for a suit and then propagate the
 * level. Of the cell functions only AssumeCardWithPlayer propagates, so after the others the
 * counts may lag behind the cells until PropagateVision runs.
 */
#include "ai/vision/vision_table.h"

#include <cstring>

#include "ai/vision/play_replay.h"
#include "ai/vision/vision_propagation.h"
#include "engine/deal_model.h"

int gVisionTable[kViewCount][kLevelSlots][4][10];
int gVisionExactCount[kViewCount][kLevelSlots][4][4];
int gVisionMinCount[kViewCount][kLevelSlots][4][4];
int gVisionMaxCount[kViewCount][kLevelSlots][4][4];

int NormaliseExclusionMask(int value)
{
    // During the auction twelve cards are in nobody's hand: a card that three
    // players do not hold may still be one of them.
    if (!gCardPlayPhase) return value;
    // With players 0, 1 and 2 excluded the cell is 256 + 7 = 263 and becomes 3. A mask excluding
    // all four, 271, matches no case and stays unknown.
    switch (value) {
    case kCellUnknown + 0b0111: return 3;
    case kCellUnknown + 0b1011: return 2;
    case kCellUnknown + 0b1101: return 1;
    case kCellUnknown + 0b1110: return 0;
    default: return value;
    }
}

int IsVisionPanelShown()
{
    return gInfoPanelMode == 1 && (gBiddingPhase || gCardPlayPhase) ? 1 : 0;
}

// The exclusion mask is not consulted: an unknown cell takes the player even if his bit is set, a
// case AssumeCardWithPlayer refuses.
bool SetVisionCardHolder(int view, int level, int suit, int slot, int player)
{
    int& cell = gVisionTable[view][level][suit][slot];
    if (!IsUnknownCell(cell)) return false;
    cell = player;
    return true;
}

bool ExcludeVisionCardHolder(int view, int level, int suit, int slot, int player)
{
    int& cell = gVisionTable[view][level][suit][slot];
    if (!IsUnknownCell(cell) || ExcludesPlayer(cell, player)) return false;
    cell = NormaliseExclusionMask(cell | (1 << player));
    return true;
}

// True means the card is with the player or was played by him, not that anything changed.
bool AssumeCardWithPlayer(int view, int level, int suit, int slot, int player)
{
    int& cell = gVisionTable[view][level][suit][slot];
    if (cell == player || cell == kCellPlayedBase + player) return true;
    if (!IsUnknownCell(cell) || ExcludesPlayer(cell, player)) return false;
    cell = player;
    PropagateVision(view, level);
    return true;
}

void ExcludePlayerInCell(int* row, int slot, int player)
{
    if (IsUnknownCell(row[slot])) row[slot] = NormaliseExclusionMask(row[slot] | (1 << player));
}

// A negative fromSlot covers the whole row; one above 9 changes nothing.
void ExcludePlayerFromSlots(int view, int level, int suit, int fromSlot, int player)
{
    int* row = GetVisionRow(view, level, suit);
    for (int slot = fromSlot < 0 ? 0 : fromSlot; slot <= 9; ++slot) ExcludePlayerInCell(row, slot, player);
}

void GiveOpenCellsToPlayer(int* row, int player)
{
    for (int slot = 0; slot < 10; ++slot)
        if (IsUnknownCell(row[slot]) && !ExcludesPlayer(row[slot], player)) row[slot] = player;
}

int CountCellsEqual(const int* row, int value)
{
    int count = 0;
    for (int slot = 0; slot < 10; ++slot) count += row[slot] == value;
    return count;
}

int CountHeldOrPlayedInRow(const int* row, int player)
{
    int count = 0;
    for (int slot = 0; slot < 10; ++slot) count += row[slot] == player || row[slot] == kCellPlayedBase + player;
    return count;
}

int CountOpenCellsForPlayer(const int* row, int player)
{
    int count = 0;
    for (int slot = 0; slot < 10; ++slot) count += IsUnknownCell(row[slot]) && !ExcludesPlayer(row[slot], player);
    return count;
}

// During the auction the played counts are not read, so their contents cannot shift the bounds.
int GetPlayedCountInSuit(int player, int suit)
{
    return gBiddingPhase ? 0 : gPlayedCountBySuit[player][suit];
}

// With n = 3 and one card already played, the minimum still in hand is 2, or 1 if the maximum is
// 1. The result speaks of this bound only, not of what propagation changed.
bool RaiseMinSuitCount(int view, int level, int suit, int player, int n)
{
    int& min = gVisionMinCount[view][level][player][suit];
    const int max = gVisionMaxCount[view][level][player][suit];
    int value = n - GetPlayedCountInSuit(player, suit);
    if (value > max) value = max;
    const bool rose = value > min;
    if (rose) min = value;
    PropagateVision(view, level);
    return rose;
}

bool LowerMaxSuitCount(int view, int level, int suit, int player, int n)
{
    int& max = gVisionMaxCount[view][level][player][suit];
    const int min = gVisionMinCount[view][level][player][suit];
    int value = n - GetPlayedCountInSuit(player, suit);
    if (value < min) value = min;
    // A suit has eight cards, so a maximum of 8 or more tells nothing and is not stored.
    const bool fell = value < 8 && value < max;
    if (fell) max = value;
    PropagateVision(view, level);
    return fell;
}

// Replaces the target level entirely without propagating; from and to must differ, as memcpy
// forbids overlap.
void CopyVisionLevel(int view, int from, int to)
{
    std::memcpy(gVisionTable[view][to], gVisionTable[view][from], sizeof gVisionTable[view][from]);
    std::memcpy(gVisionExactCount[view][to], gVisionExactCount[view][from], sizeof gVisionExactCount[view][from]);
    std::memcpy(gVisionMinCount[view][to], gVisionMinCount[view][from], sizeof gVisionMinCount[view][from]);
    std::memcpy(gVisionMaxCount[view][to], gVisionMaxCount[view][from], sizeof gVisionMaxCount[view][from]);
}
