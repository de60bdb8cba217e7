// The resource-module reader on modules made by our own writer: lookups,
// refusals of missing, damaged and cut-off files, and random damage.
#include "platform/platform.h"
#include "platform/system/pe_module.h"
#include "tools/cardmodule/resource_module_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

namespace {

namespace rm = resource_module;

// A small bitmap resource: a 2 x 2 picture at 24 bits.
std::vector<std::uint8_t> TinyDib() {
    // A 40-byte header, then the pixels: each row holds 2 pixels of 3 bytes, 6 bytes padded to a
    // multiple of 4, so 8, and two rows make 16. The header fields are little-endian and small, so
    // setting the low byte is enough.
    std::vector<std::uint8_t> dib(40 + 16, 0);
    dib[0] = 40;
    dib[4] = 2;
    dib[8] = 2;
    dib[12] = 1;
    dib[14] = 24;
    return dib;
}

// Gives seven resources with the flag and six without. The tests look for these exact names and
// values, so a change here has to be matched in their checks.
std::vector<rm::Resource> DeckResources(bool withJackOfSpades) {
    std::vector<rm::Resource> res;
    if (withJackOfSpades) res.push_back(rm::BitmapResource(L"v_sj", TinyDib()));
    res.push_back(rm::BitmapResource(L"v_ha", TinyDib()));
    res.push_back(rm::BitmapResource(L"v_b1", TinyDib()));
    res.push_back(rm::TextResource(L"FileVersion", L"105"));
    res.push_back(rm::TextResource(L"lscn_k", L"Roi"));
    res.push_back(rm::IntResource(L"CardMargin", 3));
    res.push_back(rm::IntResource(L"PictureFrame", -2));
    return res;
}

PeModule* Open(std::vector<std::uint8_t> bytes, int* status) { return OpenPeModuleBytes(std::move(bytes), status); }

// Builds each 16-bit unit from two bytes, low byte first, so the data needs no alignment: 0x53
// 0x01 becomes 0x0153. Reading ends at a zero unit or at the end of the data; an odd last byte is
// ignored and size zero gives an empty string.
std::wstring TextOf(const PeResource& r) {
    std::wstring s;
    for (std::uint32_t i = 0; i + 1 < r.size; i += 2) {
        wchar_t c = static_cast<wchar_t>(r.data[i] | (r.data[i + 1] << 8));
        if (!c) break;
        s.push_back(c);
    }
    return s;
}

// Assembles up to four little-endian bytes as unsigned and only then converts: FE FF FF FF becomes
// 0xFFFFFFFE, which is -2. Missing high bytes count as zero, so a shorter resource is not
// sign-extended.
std::int32_t IntOf(const PeResource& r) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4 && i < static_cast<int>(r.size); ++i) v |= static_cast<std::uint32_t>(r.data[i]) << (8 * i);
    return static_cast<std::int32_t>(v);
}

std::string OutputPath(const char* name) {
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR);
    return std::string(QUORVIN_TEST_OUTPUT_DIR) + "/" + name;
}

// Widens char by char without decoding, so it suits plain ASCII paths only.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

TEST(PeModule, FindsResourcesByTypeAndNameWithoutRegardToCase) {
    int status = -1;
    PeModule* m = Open(rm::WriteModule(DeckResources(true)), &status);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(status, kPeModuleOk);
    EXPECT_EQ(CountPeResources(m), 7);

    PeResource r;
    // Each pass passes the same r, so the size and byte checks below look at what the last
    // spelling found.
    for (LPCWSTR name : {L"v_sj", L"V_SJ", L"V_sJ"}) EXPECT_TRUE(FindPeResource(m, MAKEINTRESOURCEW(kPeResourceBitmap), name, &r));
    EXPECT_EQ(r.size, TinyDib().size());
    EXPECT_EQ(std::memcmp(r.data, TinyDib().data(), r.size), 0);
    // "#2" is the text form of the integer type 2, the number for bitmaps, and must reach the same
    // entries as the integer form.
    EXPECT_TRUE(FindPeResource(m, L"#2", L"v_b1", &r));
    EXPECT_FALSE(FindPeResource(m, MAKEINTRESOURCEW(kPeResourceBitmap), L"v_b2", &r));
    EXPECT_FALSE(FindPeResource(m, L"TEXT", L"v_sj", &r));   // the right name under another type

    ASSERT_TRUE(FindPeResource(m, L"text", L"fileversion", &r));
    EXPECT_EQ(TextOf(r), L"105");
    ASSERT_TRUE(FindPeResource(m, L"TEXT", L"LSCN_K", &r));
    EXPECT_EQ(TextOf(r), L"Roi");
    ASSERT_TRUE(FindPeResource(m, L"ANYTYPE", L"CardMargin", &r));
    EXPECT_EQ(IntOf(r), 3);
    ASSERT_TRUE(FindPeResource(m, L"AnyType", L"pictureframe", &r));
    EXPECT_EQ(IntOf(r), -2);
    ClosePeModule(m);
}

TEST(PeModule, ModuleWithoutTheJackOfSpadesOpensButLacksIt) {
    int status = -1;
    PeModule* m = Open(rm::WriteModule(DeckResources(false)), &status);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(status, kPeModuleOk);
    // A null result pointer asks only whether the resource exists.
    EXPECT_FALSE(FindPeResource(m, MAKEINTRESOURCEW(kPeResourceBitmap), L"v_sj", nullptr));
    EXPECT_TRUE(FindPeResource(m, MAKEINTRESOURCEW(kPeResourceBitmap), L"v_ha", nullptr));
    ClosePeModule(m);
}

TEST(PeModule, FilesThatAreNotModulesOrAreMissing) {
    std::string good = OutputPath("pe_good.card");
    ASSERT_TRUE(rm::WriteWholeFile(good, rm::WriteModule(DeckResources(true))));
    std::string text = OutputPath("pe_text.card");
    ASSERT_TRUE(rm::WriteWholeFile(text, {'h', 'e', 'l', 'l', 'o'}));
    std::string empty = OutputPath("pe_empty.card");
    ASSERT_TRUE(rm::WriteWholeFile(empty, {}));

    struct Case { std::wstring path; int status; };
    // Two kinds of failure are told apart: a path that yields no file to read gives
    // kPeModuleNoFile, while a file whose content is no module gives kPeModuleUnreadable. A file
    // of zero bytes belongs to the second kind.
    const Case cases[] = {
        {Wide(good), kPeModuleOk},
        {Wide(OutputPath("pe_no_such_file.card")), kPeModuleNoFile},
        {Wide(QUORVIN_TEST_OUTPUT_DIR), kPeModuleNoFile},   // a folder
        {L"", kPeModuleNoFile},
        {Wide(text), kPeModuleUnreadable},
        {Wide(empty), kPeModuleUnreadable},
    };
    for (const Case& c : cases) {
        int status = -1;
        PeModule* m = OpenPeModuleFile(c.path.c_str(), &status);
        EXPECT_EQ(status, c.status) << std::string(c.path.begin(), c.path.end());
        // A pointer comes back exactly when the status is kPeModuleOk; otherwise ClosePeModule
        // below is called with null and has to accept it.
        EXPECT_EQ(m != nullptr, c.status == kPeModuleOk);
        ClosePeModule(m);
    }
}

TEST(PeModule, LoadsOnlyAsDataAndKnowsItsHandles) {
    std::string good = OutputPath("pe_handle.card");
    ASSERT_TRUE(rm::WriteWholeFile(good, rm::WriteModule(DeckResources(true))));
    std::wstring path = Wide(good);
    // Flags of 0 ask for a normal load, which is refused even for a good file; the data-file flag
    // below opens the same path.
    EXPECT_EQ(LoadLibraryExW(path.c_str(), nullptr, 0), nullptr);
    EXPECT_EQ(GetLastPeModuleStatus(), kPeModuleUnreadable);

    HMODULE h = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetLastPeModuleStatus(), kPeModuleOk);
    PeModule* m = PeModuleFromHandle(h);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(FindPeResource(m, MAKEINTRESOURCEW(kPeResourceBitmap), L"v_sj", nullptr));
    int notAModule = 0;
    EXPECT_EQ(PeModuleFromHandle(reinterpret_cast<HMODULE>(&notAModule)), nullptr);
    // One load is paired with one release. After it the handle no longer maps to a module, and a
    // second release reports failure.
    EXPECT_TRUE(FreeLibrary(h));
    EXPECT_EQ(PeModuleFromHandle(h), nullptr);
    EXPECT_FALSE(FreeLibrary(h));
}

TEST(PeModule, EveryCutOffCopyIsRefused) {
    std::vector<std::uint8_t> whole = rm::WriteModule(DeckResources(true));
    // Runs from 0 to one byte short of the whole, so even the loss of the last byte must be
    // noticed. The full length is left out because that copy opens.
    for (size_t length = 0; length < whole.size(); ++length) {
        int status = -1;
        PeModule* m = Open(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(length)), &status);
        EXPECT_EQ(m, nullptr) << "length " << length;
        EXPECT_EQ(status, kPeModuleUnreadable);
        ClosePeModule(m);
    }
}

namespace {

// Writes v low byte first, so 0xFFFFFFF0 is stored as F0 FF FF FF. There is no range check: the
// caller must make sure that at + 4 does not exceed the size.
void Put32(std::vector<std::uint8_t>& b, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The tests below add tree offsets to this file position. If the writer's layout moves, the damage
// lands on other bytes than the labels say.
constexpr size_t kTree = 0x200;   // where our writer puts the resource tree

}  // namespace

TEST(PeModule, DamagedTreesAreRefused) {
    const std::vector<std::uint8_t> good = rm::WriteModule(DeckResources(true));
    struct Damage { const char* what; void (*apply)(std::vector<std::uint8_t>&); };
    // The offsets follow the PE layout: PE header at 0x40, section count at 0x46, optional header
    // at 0x58 with the data directories 96 bytes in, section table at 0x40 + 24 + 224. A tree
    // directory is a 16-byte header, with the count of numbered entries at 14, then 8-byte entries
    // of name and offset. A set high bit in the offset means a subdirectory, so 0x80000000 leads
    // back to the root and 0x10 is taken as a leaf.
    const Damage damages[] = {
        {"no MZ", [](std::vector<std::uint8_t>& b) { b[0] = 'X'; }},
        {"PE header beyond the end", [](std::vector<std::uint8_t>& b) { Put32(b, 0x3C, 0xFFFFFFF0u); }},
        {"unknown optional header", [](std::vector<std::uint8_t>& b) { b[0x58] = 0x99; }},
        {"section count too large", [](std::vector<std::uint8_t>& b) { b[0x46] = 0xFF; b[0x47] = 0xFF; }},
        {"section raw data beyond the end", [](std::vector<std::uint8_t>& b) { Put32(b, 0x40 + 24 + 224 + 16, 0x7FFFFFF0u); }},
        {"resource directory in no section", [](std::vector<std::uint8_t>& b) { Put32(b, 0x58 + 96 + 16, 0x900000u); }},
        {"type entry points outside", [](std::vector<std::uint8_t>& b) { Put32(b, kTree + 16 + 4, 0xFFFFFFF0u); }},
        {"type entry points to a leaf", [](std::vector<std::uint8_t>& b) { Put32(b, kTree + 16 + 4, 0x00000010u); }},
        {"type directory loops to the root", [](std::vector<std::uint8_t>& b) { Put32(b, kTree + 16 + 4, 0x80000000u); }},
        {"entry count larger than the data", [](std::vector<std::uint8_t>& b) { b[kTree + 14] = 0xFF; b[kTree + 15] = 0xFF; }},
        {"name string outside", [](std::vector<std::uint8_t>& b) { Put32(b, kTree + 16, 0xFFFFFF00u); }},
    };
    for (const Damage& d : damages) {
        std::vector<std::uint8_t> bytes = good;
        d.apply(bytes);
        int status = -1;
        PeModule* m = Open(bytes, &status);
        EXPECT_EQ(m, nullptr) << d.what;
        EXPECT_EQ(status, kPeModuleUnreadable) << d.what;
        ClosePeModule(m);
    }
}

// Random damage must never make the reader read outside the data (the
// sanitizer build checks every access); whatever opens must answer lookups.
TEST(PeModule, RandomDamageNeverBreaksTheReader) {
    const std::vector<std::uint8_t> good = rm::WriteModule(DeckResources(true));
    std::mt19937 random(20261218);
    const LPCWSTR names[] = {L"v_sj", L"v_ha", L"v_b1", L"FileVersion", L"CardMargin", L"#2", L"x"};
    const LPCWSTR types[] = {MAKEINTRESOURCEW(kPeResourceBitmap), L"TEXT", L"ANYTYPE", L"#2"};
    int opened = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes = good;
        int changes = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < changes; ++i) {
            // Most damage goes to the headers and the tree, where the offsets are.
            size_t limit = (random() % 4 == 0) ? bytes.size() : std::min<size_t>(bytes.size(), kTree + 0x400);
            // Staying below limit keeps a single-byte write inside the data; the four-byte write
            // reaches further and so has its own check.
            size_t at = random() % limit;
            if (random() % 2 && at + 4 <= bytes.size()) Put32(bytes, at, static_cast<std::uint32_t>(random()));
            else bytes[at] = static_cast<std::uint8_t>(random());
        }
        // One round in five on average is also cut short. The copy still has its full size here,
        // so the modulus is not zero, but the new length may be.
        if (random() % 5 == 0) bytes.resize(random() % bytes.size());
        int status = -1;
        PeModule* m = Open(bytes, &status);
        ASSERT_TRUE(status == kPeModuleOk || status == kPeModuleUnreadable);
        if (!m) continue;
        ++opened;
        for (LPCWSTR type : types)
            for (LPCWSTR name : names) {
                PeResource r;
                if (FindPeResource(m, type, name, &r) && r.size > 0) {
                    // Touching the first and last byte lets a sanitizer catch a range that leaves
                    // the data, and volatile keeps the reads from being dropped. The size check
                    // above stops size - 1 from wrapping at zero.
                    volatile std::uint8_t sink = r.data[0] ^ r.data[r.size - 1];
                    (void)sink;
                }
            }
        ClosePeModule(m);
    }
    EXPECT_GT(opened, 0);   // some damage leaves a readable module (pixel bytes, padding)
}

TEST(PeModule, RandomBytesAreRefused) {
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::uint8_t> bytes(random() % 2048);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        // Odd rounds get the MZ signature, so that the reader also has to deal with random header
        // fields behind a valid start.
        if (bytes.size() >= 2 && round % 2) { bytes[0] = 'M'; bytes[1] = 'Z'; }
        int status = -1;
        PeModule* m = Open(bytes, &status);
        ClosePeModule(m);
        EXPECT_TRUE(status == kPeModuleOk || status == kPeModuleUnreadable);
    }
}

TEST(PeModule, TheProgramAnswersForTheBuiltInDeck) {
    const PeModule* m = ProgramArtModule();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(ProgramArtModule(), m);
    PeResource r;
    ASSERT_TRUE(FindPeResource(m, L"TEXT", L"FileVersion", &r));
    EXPECT_EQ(TextOf(r), L"105");
    ASSERT_TRUE(FindPeResource(m, L"TEXT", L"ssn_h", &r));
    // U+0153 does not fit in one byte, so this fails if the high byte of a unit is lost.
    EXPECT_EQ(TextOf(r), L"C\u0153ur");
    ASSERT_TRUE(FindPeResource(m, L"TEXT", L"psnwa_s", &r));
    EXPECT_EQ(TextOf(r), L"");
    ASSERT_TRUE(FindPeResource(m, L"ANYTYPE", L"yCardName", &r));
    EXPECT_EQ(IntOf(r), 18);
    // The program's own module cannot be released by a stray call.
    EXPECT_FALSE(FreeLibrary(PeModuleHandle(const_cast<PeModule*>(m))));
    EXPECT_NE(ProgramArtModule(), nullptr);

    // The pictures come through the program's resource lookups, the texts too.
    const LPCWSTR bitmaps[] = {L"v_sj", L"v_c7", L"V_HA", L"v_b1", L"v_b9", L"imag_s4", L"mask_c0", L"cn_h",
                               L"cn_d10", L"coinv_hg", L"coing_hg", L"medaille", L"coupe_m", L"finrap", L"test_rtl"};
    for (LPCWSTR name : bitmaps) {
        HRSRC found = FindResourceW(nullptr, name, RT_BITMAP);
        ASSERT_NE(found, nullptr) << std::wstring(name).size();
        EXPECT_GT(SizeofResource(nullptr, found), 40u);
    }
    EXPECT_EQ(FindResourceW(nullptr, L"char_sV", RT_BITMAP), nullptr);
    HRSRC text = FindResourceW(nullptr, L"lscn_k", L"TEXT");
    ASSERT_NE(text, nullptr);
    // LockResource returns a bare pointer without a length, so the size is asked for separately
    // before TextOf can read the data.
    const auto* chars = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, text)));
    EXPECT_EQ(TextOf({chars, SizeofResource(nullptr, text)}), L"Roi");
}

// A tree whose directories all share one subdirectory would list
// 65535 x 65535 names; the reader gives up early instead of walking them.
TEST(PeModule, SharedSubdirectoriesDoNotMakeTheWalkEndless) {
    std::vector<std::uint8_t> bytes = rm::WriteModule(DeckResources(true));
    // Root at the tree's start: one huge directory whose entries all point
    // to a second directory of empty language lists.
    const std::uint32_t entries = 0xFFFF;
    // The three directories lie one after another. Each full one takes 16 + 8 x 65535 = 524296
    // bytes, so second is at 524808 and empty at 1049104.
    const size_t root = kTree, second = kTree + 16 + 8 * size_t{entries}, empty = second + 16 + 8 * size_t{entries};
    bytes.resize(empty + 16 + 0x200, 0);
    // Make the section and its raw size cover the new tree.
    const std::uint32_t raw = static_cast<std::uint32_t>(bytes.size() - kTree);
    // All three sizes must cover the enlarged tree; otherwise the reader could refuse it for a
    // range error and the endless walk would not be tested.
    Put32(bytes, 0x40 + 24 + 224 + 8, raw);    // virtual size
    Put32(bytes, 0x40 + 24 + 224 + 16, raw);   // raw size
    Put32(bytes, 0x58 + 96 + 20, raw);         // resource directory size
    // Clears the 16-byte header, then sets the count of numbered entries; the count of named ones
    // stays zero.
    auto directory = [&](size_t at, std::uint32_t ids) {
        std::fill(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + 16), 0);
        bytes[at + 14] = static_cast<std::uint8_t>(ids);
        bytes[at + 15] = static_cast<std::uint8_t>(ids >> 8);
    };
    directory(root, entries);
    directory(second, entries);
    directory(empty, 0);
    // Entry numbers rise from 1 to 65535. Offsets are relative to the start of the tree, hence the
    // subtraction of kTree, and the high bit marks a subdirectory: second becomes 0x80080008 and
    // empty 0x80100010.
    for (std::uint32_t i = 0; i < entries; ++i) {
        Put32(bytes, root + 16 + 8 * i, i + 1);
        Put32(bytes, root + 16 + 8 * i + 4, 0x80000000u | static_cast<std::uint32_t>(second - kTree));
        Put32(bytes, second + 16 + 8 * i, i + 1);
        Put32(bytes, second + 16 + 8 * i + 4, 0x80000000u | static_cast<std::uint32_t>(empty - kTree));
    }
    int status = -1;
    PeModule* m = Open(bytes, &status);
    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(status, kPeModuleUnreadable);
    ClosePeModule(m);
}
