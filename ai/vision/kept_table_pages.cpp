#include "ai/vision/kept_table_pages.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cassert>
#include <cstdint>

#include "ai/bidding/table_pages.h"

namespace {

struct KeptTable {
    const void* from;
    std::size_t bytes;
};
// Filled by the tables' own files while the program initialises, so the list
// is plain storage, zeroed before any of them runs.
constexpr int kMaxKeptTables = 32;
KeptTable gKeptTables[kMaxKeptTables];
int gKeptTableCount;

// The system maps the program's code a few dozen pages at a time, at the
// first call into each stretch of it: a first card decision ran into four or
// five such faults (some 15-20 microseconds). Every code page of the program
// itself (the first object listed) is mapped at once instead; the code and
// every byte of data stay as they are.
int MapCodeOfTheProgram(dl_phdr_info* info, std::size_t, void*)
{
#ifdef MADV_POPULATE_READ
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        const std::uintptr_t first = start / page * page;
        const std::uintptr_t last = (start + segment.p_memsz + page - 1) / page * page;
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_READ);
    }
#else
    (void)info;
#endif
    return 1;
}

}  // namespace

KeptTablePages::KeptTablePages(const void* table, std::size_t bytes)
{
    assert(gKeptTableCount < kMaxKeptTables);
    if (gKeptTableCount < kMaxKeptTables) gKeptTables[gKeptTableCount++] = {table, bytes};
}

void MapKeptTablePages()
{
    for (int i = 0; i < gKeptTableCount; ++i) MapPagesOf(gKeptTables[i].from, gKeptTables[i].bytes);
    dl_iterate_phdr(MapCodeOfTheProgram, nullptr);
}
