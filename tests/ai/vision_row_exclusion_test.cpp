// Excluding a player from the slots of a row works on four cells at once: for
// random rows of every kind of cell (holders, played cards, no card, unknown
// cells with every exclusion mask), every first slot and player, in the
// auction and in the card play, the row equals the one left by excluding the
// player cell by cell.
#include <gtest/gtest.h>

#include <random>

#include "ai/vision/vision_table.h"
#include "engine/deal_model.h"

namespace {

int RandomCell(std::mt19937& rng)
{
    switch (rng() % 4) {
    case 0: return static_cast<int>(rng() % 4);
    case 1: return kCellPlayedBase + static_cast<int>(rng() % 4);
    case 2: return kCellNoCard;
    default: return kCellUnknown + static_cast<int>(rng() % 16);
    }
}

TEST(VisionRowExclusion, EqualsTheExclusionCellByCell)
{
    std::mt19937 rng(20261231);
    const int cardPlayBefore = gCardPlayPhase;
    for (int round = 0; round < 20000; ++round) {
        gCardPlayPhase = static_cast<int>(rng() % 2);
        const int suit = static_cast<int>(rng() % 4), player = static_cast<int>(rng() % 4);
        const int fromSlot = static_cast<int>(rng() % 12) - 1;
        int* row = GetVisionRow(kViewCommon, kLevel90, suit);
        int expected[10];
        for (int k = 0; k < 10; ++k) row[k] = expected[k] = RandomCell(rng);
        for (int k = fromSlot < 0 ? 0 : fromSlot; k <= 9; ++k) ExcludePlayerInCell(expected, k, player);
        ExcludePlayerFromSlots(kViewCommon, kLevel90, suit, fromSlot, player);
        for (int k = 0; k < 10; ++k)
            ASSERT_EQ(row[k], expected[k]) << "round " << round << " slot " << k << " from " << fromSlot
                                           << " player " << player << " card play " << gCardPlayPhase;
    }
    gCardPlayPhase = cardPlayBefore;
}

}  // namespace
