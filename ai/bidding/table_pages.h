// Large kept tables live in zeroed storage that the system maps page by page,
// at the first read and again at the first write of each page. Touching every
// page once, ahead of the decisions that use them, spares those decisions the
// faults (several hundred in a first coinchée auction).
#pragma once

#include <cstddef>

template <class Entry, std::size_t N>
void MapTablePages(Entry (&table)[N])
{
    constexpr std::size_t kPage = 4096;
    auto* bytes = reinterpret_cast<volatile unsigned char*>(table);
    // Each byte is written back as it stands: a table in use keeps its entries.
    for (std::size_t at = 0; at < sizeof table; at += kPage) bytes[at] = bytes[at];
}
