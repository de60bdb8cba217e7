// The card features count the cards of a row mask through a table: every mask
// of the row's ten slots, and wider ones past them, give the builtin's count.
#include <gtest/gtest.h>

#include <random>

#include "ai/play/slot_bit_count.h"

TEST(SlotBitCount, EveryRowMaskAndWiderOnesCountLikeTheBuiltin)
{
    for (unsigned mask = 0; mask < (1u << 16); ++mask) ASSERT_EQ(CountSlotBits(mask), __builtin_popcount(mask)) << mask;
    std::mt19937 random(46);
    for (int i = 0; i < 100000; ++i) {
        const unsigned mask = static_cast<unsigned>(random());
        ASSERT_EQ(CountSlotBits(mask), __builtin_popcount(mask)) << mask;
    }
    EXPECT_EQ(CountSlotBits(~0u), 32);
}
