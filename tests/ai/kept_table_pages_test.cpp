// The kept tables of the computer players are mapped at start-up so that no
// decision meets an unmapped page: mapping covers every page a listed table
// touches, only those, and changes no byte of them or of their neighbours, and
// the decisions made with tables mapped at start and again mid-run are the
// pinned ones.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ai/vision/kept_table_pages.h"
#include "tests/ai/decision_fingerprint.h"

namespace {

constexpr std::size_t kAreaBytes = 1 << 18;
// Zeroed storage like the tables', untouched until a case uses it; aligned
// beyond any page size the system may use.
alignas(1 << 16) unsigned char gArea[kAreaBytes];

std::size_t PageBytes() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

bool CanMapAhead()
{
#ifdef MADV_POPULATE_WRITE
    void* page = mmap(nullptr, PageBytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return false;
    const bool done = madvise(page, PageBytes(), MADV_POPULATE_WRITE) == 0;
    munmap(page, PageBytes());
    return done;
#else
    return false;
#endif
}

// Whether each page of the area, from its first, is mapped.
std::vector<bool> MappedPages(std::size_t pages)
{
    std::vector<unsigned char> flags(pages);
    EXPECT_EQ(mincore(gArea, pages * PageBytes(), flags.data()), 0);
    std::vector<bool> mapped;
    for (unsigned char f : flags) mapped.push_back((f & 1) != 0);
    return mapped;
}

TEST(KeptTablePages, MappingCoversEveryPageATableTouchesAndKeepsEveryByte)
{
    if (!CanMapAhead()) GTEST_SKIP() << "the system cannot map pages ahead";
    const std::size_t page = PageBytes();
    ASSERT_GE(kAreaBytes, 24 * page);
    // Each table in pages of its own, with an untouched page before and after;
    // some already hold data on their first page, as a table in use does.
    struct Case {
        const char* what;
        std::size_t firstPage, offset, bytes;
        bool written;
    };
    const Case cases[] = {
        {"inside one page", 1, 100, 200, false},
        {"a whole page", 4, 0, page, false},
        {"across a page boundary", 7, page - 8, 16, false},
        {"over several pages, from and to mid-page", 10, 1, 3 * page, false},
        {"in use, then untouched", 16, 40, 2 * page, true},
    };
    const std::size_t areaPages = 24;
    std::vector<bool> expected = MappedPages(areaPages);
    std::vector<std::string> near(areaPages, "beside the tables");
    for (const Case& c : cases) {
        unsigned char* table = gArea + c.firstPage * page + c.offset;
        const std::size_t firstPage = c.firstPage + c.offset / page;
        const std::size_t lastPage = c.firstPage + (c.offset + c.bytes - 1) / page;
        if (c.written) {
            std::memset(table, 0x5a, 16);
            expected[firstPage] = true;
        }
        KeptTablePages listed(table, c.bytes);
        for (std::size_t p = firstPage; p <= lastPage; ++p) {
            expected[p] = true;
            near[p] = c.what;
        }
    }
    MapKeptTablePages();
    const std::vector<bool> mapped = MappedPages(areaPages);
    for (std::size_t p = 0; p < areaPages; ++p) EXPECT_EQ(mapped[p], expected[p]) << "page " << p << ", " << near[p];
    for (std::size_t i = 0; i < areaPages * page; ++i) {
        const bool written = i >= 16 * page + 40 && i < 16 * page + 56;
        ASSERT_EQ(gArea[i], written ? 0x5a : 0) << "byte " << i;
    }
}

struct CodeRange {
    std::uintptr_t from = 0, to = 0;
};

// The executable segments of this test program, the first object listed.
int ListCodeOfTheProgram(dl_phdr_info* info, std::size_t, void* out)
{
    auto& ranges = *static_cast<std::vector<CodeRange>*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X))
            ranges.push_back({info->dlpi_addr + segment.p_vaddr, info->dlpi_addr + segment.p_vaddr + segment.p_memsz});
    }
    return 1;
}

// The pages of the range that have no mapping now, from the system's page
// map (its present bit needs no privilege).
std::size_t UnmappedPages(const CodeRange& range, int pageMap)
{
    const std::uintptr_t page = PageBytes();
    std::size_t unmapped = 0;
    for (std::uintptr_t p = range.from / page; p * page < range.to; ++p) {
        std::uint64_t entry = 0;
        EXPECT_EQ(pread(pageMap, &entry, sizeof entry, static_cast<off_t>(p * sizeof entry)),
                  static_cast<ssize_t>(sizeof entry));
        if (!(entry >> 63 & 1)) ++unmapped;
    }
    return unmapped;
}

TEST(KeptTablePages, MappingCoversEveryCodePageOfTheProgram)
{
#ifndef MADV_POPULATE_READ
    GTEST_SKIP() << "the system cannot map code pages ahead";
#endif
    const int pageMap = open("/proc/self/pagemap", O_RDONLY);
    if (pageMap < 0) GTEST_SKIP() << "no page map to read";
    std::vector<CodeRange> code;
    dl_iterate_phdr(ListCodeOfTheProgram, &code);
    ASSERT_FALSE(code.empty());
    MapKeptTablePages();
    for (const CodeRange& range : code)
        EXPECT_EQ(UnmappedPages(range, pageMap), 0u) << std::hex << "code from 0x" << range.from << " to 0x" << range.to;
    close(pageMap);
}

TEST(KeptTablePages, DecisionsStayThePinnedOnesWithTablesMappedAtStartAndMidRun)
{
    MapKeptTablePages();
    decision_fingerprint::Fingerprint f;
    std::string failure;
    ASSERT_TRUE(decision_fingerprint::Compute(f, failure)) << failure;
    EXPECT_EQ(f.decisions, 9768);
    EXPECT_EQ(f.hash, 0xc0eae53f5f6081baull) << std::hex << "hash " << f.hash;

    // Mapped again while the tables hold what the games kept.
    MapKeptTablePages();
    decision_fingerprint::Fingerprint again;
    ASSERT_TRUE(decision_fingerprint::Compute(again, failure)) << failure;
    EXPECT_EQ(again.decisions, f.decisions);
    EXPECT_EQ(again.hash, f.hash);
}

}  // namespace
