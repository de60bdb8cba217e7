#include "ai/vision/kept_table_pages.h"

#include <cassert>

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

}  // namespace

KeptTablePages::KeptTablePages(const void* table, std::size_t bytes)
{
    assert(gKeptTableCount < kMaxKeptTables);
    if (gKeptTableCount < kMaxKeptTables) gKeptTables[gKeptTableCount++] = {table, bytes};
}

void MapKeptTablePages()
{
    for (int i = 0; i < gKeptTableCount; ++i) MapPagesOf(gKeptTables[i].from, gKeptTables[i].bytes);
}
