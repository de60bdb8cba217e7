// The computer players keep tables from one card decision to the next and
// within one (split weighings, the memos of a decision, the candidate cards'
// records, the rule scripts' shapes): a few hundred kilobytes of zeroed
// storage that the system maps page by page at first touch, so that the first
// card decision of a session took some fifty page faults (about 200
// microseconds) and the next ones of its first deal a few each. The file that
// owns such a table lists it here; the program maps them all at once when it
// starts, after its first picture, so that no decision meets an unmapped page
// of them. Mapping leaves every byte as it is. The bid meanings' tables,
// megabytes read only in coinchée, are mapped when the first coinchée deal
// starts instead. The program's code, mapped by the system a stretch at a
// time at its first calls, is mapped along with the tables.
#pragma once

#include <cstddef>

class KeptTablePages {
public:
    // Listed before main runs: a namespace-scope object beside the table.
    template <class Table>
    explicit KeptTablePages(Table& table) : KeptTablePages(static_cast<const void*>(&table), sizeof table)
    {
    }
    KeptTablePages(const void* table, std::size_t bytes);
};

// Maps every page of the listed tables, writable, and every page of the
// program's code, which the decisions run through.
void MapKeptTablePages();
