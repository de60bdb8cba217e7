// Sectioned texts: reading, counting and editing keys and sections, in
// memory and on a file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/sectioned_text.h"
#include "platform/system/system.h"
#include "resources/text_encoding.h"

namespace {

// Pins how sections and keys are found, read and edited in a text. The same calls take a read-only
// text, a string in memory or a file; each names a section and its occurrence, counted from 1.
// Edits in memory land in the caller's string, so the tests compare the entire text, line breaks
// included. This sample serves reading and deleting: three sections share one name, AB stands
// before B, and Score occurs only in the second.
const wchar_t kDeals[] =
    L"[Entête]\r\nVersion=105;\r\n\r\n"
    L"[Donne]\r\nTitre=Première;\r\nAB=1;\r\nB=2;\r\n\r\n"
    L"[Donne]\r\nTitre=Deuxième;\r\nScore=+7;\r\n\r\n"
    L"[Donne]\r\nTitre=Troisième;\r\n";

// Creates the folder on each call, which does no harm when it exists. The name is widened one char
// at a time, so it has to be plain ASCII.
std::wstring OutputPath(const char* name) {
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR "/sectioned");
    return std::wstring(L"" QUORVIN_TEST_OUTPUT_DIR "/sectioned/") + std::wstring(name, name + std::strlen(name));
}

TEST(SectionedTextTest, ReadsByNameAndOccurrence) {
    SectionedSource source = ReadOnlySource(kDeals);
    EXPECT_EQ(CountSections(L"Donne", source), 3);
    EXPECT_EQ(CountSections(L"Absente", source), 0);
    EXPECT_EQ(GetSectionString(L"Donne", 2, L"Titre", nullptr, source), L"Deuxième");
    EXPECT_EQ(GetSectionString(L"Donne", 4, L"Titre", L"aucun", source), L"aucun");
    // Occurrence 0 matches no section, and a null default comes back as an empty string.
    EXPECT_EQ(GetSectionString(L"Donne", 0, L"Titre", nullptr, source), L"");
    EXPECT_EQ(GetSectionInt(L"Entête", 1, L"Version", 0, source), 105);
    EXPECT_EQ(GetSectionInt(L"Donne", 2, L"Score", 0, source), 7);
    // A key of a later section is not found in an earlier one.
    EXPECT_EQ(GetSectionInt(L"Donne", 1, L"Score", -1, source), -1);
    // The section's text starts with its header line, so it can be put back as it is.
    EXPECT_EQ(ReadSectionText(L"Donne", 3, source), L"[Donne]\r\nTitre=Troisième;\r\n");
    EXPECT_EQ(CountSections(L"Donne", ReadOnlySource(L"")), 0);
}

TEST(SectionedTextTest, KeysMatchAsPlainSubstrings) {
    SectionedSource source = ReadOnlySource(kDeals);
    // "B=" is found inside the line of "AB" that comes first.
    EXPECT_EQ(GetSectionInt(L"Donne", 1, L"B", 0, source), 1);
}

TEST(SectionedTextTest, IntegerValueRules) {
    struct Case {
        const wchar_t* value;
        int expected;
    };
    // -9 is the default, so it marks a value that was refused: empty, starting with a space or
    // letter, or ending in a sign. A second sign in front is accepted but yields 0, digits stop at
    // a later sign so that 5-3 gives 5, and a number too large for an int stops at 2147483647.
    const Case cases[] = {
        {L"", -9}, {L" 5", -9}, {L"-", -9}, {L"5-", -9}, {L"x", -9}, {L"--5", 0}, {L"-+5", 0},
        {L"5-3", 5}, {L"+7", 7}, {L"-12", -12}, {L"123456789012345", 2147483647}, {L"00042", 42},
    };
    for (const Case& c : cases) {
        std::wstring text = std::wstring(L"[S]\r\nK=") + c.value + L";\r\n";
        EXPECT_EQ(GetSectionInt(L"S", 1, L"K", -9, ReadOnlySource(text.c_str())), c.expected) << c.value;
    }
}

TEST(SectionedTextTest, BracketInValueEndsTheSection) {
    const wchar_t text[] = L"[S]\r\nA=x[y;\r\nB=2;\r\n";
    // An opening bracket starts a new section even in the middle of a value, so S ends at "x" and
    // B is out of its reach.
    EXPECT_EQ(GetSectionInt(L"S", 1, L"B", -1, ReadOnlySource(text)), -1);
    EXPECT_EQ(CountSections(L"y;\r\nB=2;\r\n", ReadOnlySource(L"[a][a]")), 0);
}

TEST(SectionedTextTest, WritesKeysInPlace) {
    std::wstring text = L"[S]\r\nA=1;\r\nB=2; old tail\r\nC=3;\r\n\r\n[T]\r\nX=1;\r\n";
    SectionedSource source = MemorySource(text);
    // The line is rewritten from the key to its end, so the text after the semicolon goes too.
    EXPECT_TRUE(SetSectionInt(L"S", 1, L"B", 5, source));
    EXPECT_EQ(text, L"[S]\r\nA=1;\r\nB=5;\r\nC=3;\r\n\r\n[T]\r\nX=1;\r\n");
    // A new key goes after the last line of its section and before the blank line, which keeps the
    // sections apart.
    EXPECT_TRUE(SetSectionString(L"S", 1, L"D", L"nouveau", source));
    EXPECT_EQ(text, L"[S]\r\nA=1;\r\nB=5;\r\nC=3;\r\nD=nouveau;\r\n\r\n[T]\r\nX=1;\r\n");
    EXPECT_TRUE(SetSectionInt(L"S", 5, L"K", 9, source));  // only one S: a new section at the end
    EXPECT_EQ(text, L"[S]\r\nA=1;\r\nB=5;\r\nC=3;\r\nD=nouveau;\r\n\r\n[T]\r\nX=1;\r\n\r\n[S]\r\nK=9;\r\n");
    std::wstring empty;
    // In an empty text the new section gets no blank line in front, unlike the one appended above.
    SetSectionString(L"S", 1, L"K", L"v", MemorySource(empty));
    EXPECT_EQ(empty, L"[S]\r\nK=v;\r\n");
}

TEST(SectionedTextTest, AddingKeyLeavesOneBlankLineBeforeNextSection) {
    std::wstring text = L"[S]\r\nA=1;\r\n\r\n\r\n\r\n[T]\r\n";
    // The three blank lines after A shrink to one, so repeated additions do not spread the file
    // out.
    SetSectionInt(L"S", 1, L"B", 2, MemorySource(text));
    EXPECT_EQ(text, L"[S]\r\nA=1;\r\nB=2;\r\n\r\n[T]\r\n");
}

TEST(SectionedTextTest, LongTextsAreCutToTheirLimits) {
    std::wstring value(1500, L'x');
    std::wstring text;
    // Writing and reading have different limits: 1500 characters are stored as 1022, while a
    // longer value already in the text is read up to 1023.
    SetSectionString(L"S", 1, L"K", value.c_str(), MemorySource(text));
    EXPECT_EQ(GetSectionString(L"S", 1, L"K", nullptr, MemorySource(text)).size(), 1022u);
    std::wstring longValue = L"[S]\r\nK=" + value + L";";
    EXPECT_EQ(GetSectionString(L"S", 1, L"K", nullptr, ReadOnlySource(longValue.c_str())).size(), 1023u);
    wchar_t out[5];
    GetSectionString(L"S", 1, L"K", nullptr, out, 5, longValue.c_str(), 0);
    EXPECT_STREQ(out, L"xxxx");
}

TEST(SectionedTextTest, DeletesSections) {
    std::wstring text = kDeals;
    // Later sections move up by one, so the third deal is now reached as occurrence 2. Code that
    // deletes several by number has to allow for this.
    DeleteSection(L"Donne", 2, MemorySource(text));
    EXPECT_EQ(CountSections(L"Donne", MemorySource(text)), 2);
    EXPECT_EQ(GetSectionString(L"Donne", 2, L"Titre", nullptr, MemorySource(text)), L"Troisième");
    std::wstring all = kDeals;
    // Removes the first two sections of that name and leaves the header section in front alone.
    DeleteLeadingSections(L"Donne", 2, MemorySource(all));
    EXPECT_EQ(all, L"[Entête]\r\nVersion=105;\r\n\r\n[Donne]\r\nTitre=Troisième;\r\n");
    std::wstring more = kDeals;
    // A count above the number present removes them all and still keeps the other sections.
    DeleteLeadingSections(L"Donne", 10, MemorySource(more));
    EXPECT_EQ(more, L"[Entête]\r\nVersion=105;\r\n\r\n");
    std::wstring same = kDeals;
    DeleteLeadingSections(L"Donne", 0, MemorySource(same));
    EXPECT_EQ(same, kDeals);
}

TEST(SectionedTextTest, InsertsAndReplacesSections) {
    std::wstring text = L"[A]\r\nK=1;\r\n\r\n[A]\r\nK=2;\r\n";
    // The new header goes in front of the second A. A limit of -1 sets no bound.
    InsertSectionHeader(L"A", 2, -1, L"B", MemorySource(text));
    EXPECT_EQ(text, L"[A]\r\nK=1;\r\n\r\n[B]\r\n\r\n[A]\r\nK=2;\r\n");
    InsertSectionHeader(L"A", 2, 1, L"C", MemorySource(text));  // above the limit: appended
    EXPECT_EQ(text, L"[A]\r\nK=1;\r\n\r\n[B]\r\n\r\n[A]\r\nK=2;\r\n\r\n[C]\r\n");
    // The given text replaces header and keys, while the blank line before the next section stays.
    ReplaceSectionText(L"B", 1, -1, L"[B]\r\nN=5;\r\n", MemorySource(text));
    EXPECT_EQ(text, L"[A]\r\nK=1;\r\n\r\n[B]\r\nN=5;\r\n\r\n[A]\r\nK=2;\r\n\r\n[C]\r\n");
    std::wstring empty;
    // With no such section to replace, the text is added instead.
    ReplaceSectionText(L"B", 1, -1, L"[B]\r\n", MemorySource(empty));
    EXPECT_EQ(empty, L"[B]\r\n");
}

TEST(SectionedTextTest, FileSourceReadsAnsiAndWritesUtf16OnlyWhenChanged) {
    std::wstring path = OutputPath("ansi.qvn");
    std::string host = EncodeUtf8(path);
    {
        // The inner block closes the stream, so the bytes are on disk before the source reads
        // them.
        std::ofstream out(host, std::ios::binary);
        // A hex escape runs on as long as hex digits follow. The j ends the first one; a letter
        // from a to f in its place would be taken into the character.
        out << "[Donne]\r\nTitre=D\xE9j\xE0;\r\nN=3;\r\n";  // Windows-1252, no zero byte
    }
    SectionedSource source = FileSource(path);
    EXPECT_EQ(GetSectionString(L"Donne", 1, L"Titre", nullptr, source), L"Déjà");
    struct stat before {};
    stat(host.c_str(), &before);
    EXPECT_TRUE(SetSectionInt(L"Donne", 1, L"N", 3, source));  // same value: untouched
    struct stat after {};
    stat(host.c_str(), &after);
    // An unchanged inode and size show that the file was neither replaced nor converted to UTF-16,
    // which would have doubled its size.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_size, after.st_size);
    EXPECT_TRUE(SetSectionInt(L"Donne", 1, L"N", 4, source));
    std::ifstream in(host, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first real change converts the whole file to UTF-16, low byte first, and adds no byte
    // order mark.
    EXPECT_EQ(bytes, EncodeUtf16Le(L"[Donne]\r\nTitre=Déjà;\r\nN=4;\r\n"));
}

TEST(SectionedTextTest, Utf16FileWithByteOrderMark) {
    std::wstring path = OutputPath("bom.qvn");
    SaveTextFile(path, L"\uFEFF[Donne]\r\nN=8;\r\n");
    std::wstring text;
    ASSERT_TRUE(LoadTextFile(path, text));
    // Loading keeps the mark as the first character, so code that compares the start of a text
    // must expect it. The section search is not disturbed by it.
    EXPECT_EQ(text[0], L'\uFEFF');
    EXPECT_EQ(GetSectionInt(L"Donne", 1, L"N", 0, FileSource(path)), 8);
    // A missing file acts like an empty one: the default comes back.
    EXPECT_EQ(GetSectionInt(L"Donne", 1, L"N", -1, FileSource(OutputPath("missing.qvn"))), -1);
    std::wstring odd = OutputPath("one_byte.qvn");
    // One byte is too short for a UTF-16 character, and a bracket that is never closed counts as
    // no section.
    std::ofstream(EncodeUtf8(odd), std::ios::binary) << "[";
    EXPECT_EQ(CountSections(L"Donne", FileSource(odd)), 0);
}

}  // namespace

namespace {

TEST(SectionedTextTest, FileToGlobalBlockForTheClipboard) {
    std::wstring path = OutputPath("clip.qvn");
    SaveTextFile(path, L"[Donne]\r\nN=1;\r\n");
    HGLOBAL block = LoadTextFileToGlobal(path, GMEM_MOVEABLE | GMEM_DDESHARE);
    ASSERT_NE(block, nullptr);
    // A movable block is reached only through GlobalLock. The string comparison also needs a
    // closing zero in the block, which the saved text does not contain.
    auto* chars = static_cast<const wchar_t*>(GlobalLock(block));
    EXPECT_STREQ(chars, L"[Donne]\r\nN=1;\r\n");
    // The lock is released before the block is freed, and chars must not be used after this.
    GlobalUnlock(block);
    GlobalFree(block);
    EXPECT_EQ(LoadTextFileToGlobal(OutputPath("absent.qvn"), GMEM_MOVEABLE), nullptr);
}

}  // namespace
