// The number of cards in a mask of a suit's row (bit k for slot k, ten slots).
// Without the processor's popcount instruction __builtin_popcount is a library
// call; the row masks fit ten bits, so a table made by the compiler counts them
// with one read, and any wider mask still goes to the builtin.
#pragma once

#include <cstdint>

namespace slot_bits_detail {
struct SlotBitCounts {
    std::uint8_t count[1024] = {};
    constexpr SlotBitCounts()
    {
        for (int mask = 1; mask < 1024; ++mask) count[mask] = static_cast<std::uint8_t>(count[mask >> 1] + (mask & 1));
    }
};
inline constexpr SlotBitCounts kSlotBitCounts;
}  // namespace slot_bits_detail

inline int CountSlotBits(unsigned mask)
{
    return mask < 1024 ? slot_bits_detail::kSlotBitCounts.count[mask] : __builtin_popcount(mask);
}
