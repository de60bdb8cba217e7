// Large kept tables live in zeroed storage that the system maps page by page,
// at the first read and again at the first write of each page. Mapping every
// page once, ahead of the decisions that use them, spares those decisions the
// faults (several hundred in a first coinchée auction). The small tables of
// a decision are mapped too: each costs two faults otherwise (a read maps the
// shared zero page, the first write its own), about a microsecond each.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

// Every page holding a byte of the range, mapped writable in one call. The
// pages at its ends may hold neighbouring data too: the system leaves the
// contents of every page as they are.
inline void MapPagesOf(const void* from, std::size_t bytes)
{
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(from);
    const std::uintptr_t first = start / page * page, last = (start + bytes + page - 1) / page * page;
#ifdef MADV_POPULATE_WRITE
    if (bytes > 0) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)first;
    (void)last;
#endif
}

template <class Entry, std::size_t N>
void MapTablePages(Entry (&table)[N])
{
    MapPagesOf(table, sizeof table);
}
