// Damaged pictures: a few thousand deterministic mutations of a ".bmp" file
// and of a deck file must never read outside their data (the sanitizer
// build checks) and give either nothing or a picture of a sensible size.
#include "resources/card_bitmaps.h"
#include "resources/card_decks.h"
#include "tools/cardmodule/resource_module_writer.h"

#include "card_bitmaps_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

namespace rm = resource_module;
using namespace card_bitmaps_test;

// The tests build one valid picture file and one valid deck file in memory, then put copies
// through small random damage and hand each copy to the loaders by way of the disk. Each round
// starts from the undamaged bytes, so damage doesn't pile up, and the fixed seeds repeat the same
// sequence on each run. A null bitmap counts as a proper refusal; a returned one has its width
// checked and is then deleted.
std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    return std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name;
}

// Makes one to four edits: a random byte, one flipped bit, a byte of all ones or zeros, or a cut
// at a random position. A cut at position 0 empties the vector, so the loop tests for that before
// it takes the next remainder by size.
void Mutate(std::vector<std::uint8_t>& bytes, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        std::size_t at = random() % bytes.size();
        switch (random() % 4) {
        case 0: bytes[at] = static_cast<std::uint8_t>(random()); break;
        case 1: bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8)); break;
        case 2: bytes[at] = random() % 2 ? 0xFF : 0x00; break;
        default: bytes.resize(at); break;
        }
    }
}

// Takes ownership of the bitmap and deletes it, so callers must not use the handle afterwards.
// SizeOf gives 0 x 0 for an unreadable handle, which fails the first check.
void ExpectSensible(HBITMAP bitmap) {
    if (!bitmap) return;
    SIZE s = SizeOf(bitmap);
    EXPECT_GT(s.cx, 0);
    EXPECT_LE(s.cx, 16384);
    DeleteObject(bitmap);
}

TEST(CardBitmapsMutation, DamagedBmpFilesAreRefusedOrReadWithinTheirData) {
    auto dib = MakeDib(9, 5, 4, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 4); });
    std::vector<std::uint8_t> file(14, 0);
    file[0] = 'B';
    file[1] = 'M';
    // The pixels start at byte 70, after the file header, the info header and four palette entries
    // of four bytes each.
    file[10] = static_cast<std::uint8_t>(14 + 40 + 16);
    file.insert(file.end(), dib.begin(), dib.end());
    const std::string path = OutputPath("mutation.bmp");
    const std::wstring wide(path.begin(), path.end());
    std::mt19937 random(20261218);
    const int correction[3] = {150, 120, 80};
    for (int i = 0; i < 1500; ++i) {
        std::vector<std::uint8_t> bytes = file;
        Mutate(bytes, random);
        ASSERT_TRUE(rm::WriteWholeFile(path, bytes));
        // Fresh nulls in each round keep a handle deleted in the round before from being checked
        // and deleted again.
        HBITMAP upright = nullptr, lying = nullptr;
        LoadBmpFileWithLying(nullptr, wide.c_str(), correction, &upright, &lying);
        ExpectSensible(upright);
        ExpectSensible(lying);
    }
}

TEST(CardBitmapsMutation, DamagedDeckFilesAreRefusedOrReadWithinTheirData) {
    std::vector<rm::Resource> res = {
        rm::BitmapResource(L"v_sj", MakeDib(7, 9, 8, {0x102030, 0xFFFFFF, 0x00FF00}, [](int x, int) { return x % 3u; })),
        rm::BitmapResource(L"v_b1", MakeDib(5, 3, 24, {}, [](int x, int y) { return static_cast<std::uint32_t>(x * 40 + y); })),
        rm::TextResource(L"FileVersion", L"105"), rm::TextResource(L"cap_sj", L"Valet"), rm::IntResource(L"CardMargin", 4)};
    const std::vector<std::uint8_t> module = rm::WriteModule(res);
    const std::string path = OutputPath("mutation.card");
    const std::wstring wide(path.begin(), path.end());
    std::mt19937 random(18122026);
    const int correction[3] = {100, 100, 100};
    for (int i = 0; i < 1500; ++i) {
        std::vector<std::uint8_t> bytes = module;
        Mutate(bytes, random);
        ASSERT_TRUE(rm::WriteWholeFile(path, bytes));
        HMODULE deck = LoadModuleAsData(wide.c_str());
        // A refused module is an accepted outcome and leaves nothing to close.
        if (!deck) continue;
        ValidateDeckModule(deck);
        ReadDeckMetrics(deck);
        for (const wchar_t* name : {L"v_sj", L"v_b1"}) {
            HBITMAP upright = nullptr, lying = nullptr;
            LoadDibWithFallback(deck, name, nullptr, correction, &upright, &lying, 0, 1, 0);
            ExpectSensible(upright);
            ExpectSensible(lying);
        }
        // "Valet" and its terminator need six places, but damage can change the stored text, so
        // the buffer's real size goes along as the limit.
        wchar_t text[8];
        LoadTextResource(deck, L"cap_sj", text, 8);
        CloseDeckModule(deck);
    }
    ReadDeckMetrics(nullptr);
}

}  // namespace
