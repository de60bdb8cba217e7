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

template <class Entry, std::size_t N>
void MapTablePages(Entry (&table)[N])
{
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(table);
    const std::uintptr_t to = from + sizeof table;
    const std::uintptr_t first = from / page * page, last = (to + page - 1) / page * page;
    // Every page the table touches, those it shares with its neighbours
    // included, mapped writable in one call; the system leaves their contents
    // as they are.
#ifdef MADV_POPULATE_WRITE
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)first;
    (void)last;
#endif
}
