// Text lookup by id, by section and by name, with the built-in fallback.
#include <gtest/gtest.h>

#include <string>

#include "files/settings_keys.h"
#include "resources/text_encoding.h"
#include "resources/text_lookup.h"

namespace {

// These texts differ from the sample file's entries for the same ids, so a result shows its
// source: 31004 is "Sud" here and "South" in the file. The maps are handed over by address and
// live as long as the program.
const std::map<int, std::wstring> kBuiltIn = {
    {31004, L"Sud"}, {41000, L"OK"}, {41001, L"Annuler"}, {30002, L"(Français)"}};
const std::map<std::wstring, std::wstring> kBuiltInNamed = {{L"Pique", L"Pique"}};

// The sample holds awkward entries on purpose: an empty value for 41001, a bracket inside 31005
// and a last entry that no semicolon closes.
const wchar_t kLanguage[] =
    L"; language file for the tests\r\n"
    L"TX30000=English;\r\nTX30004=0;\r\nTX30005=1;\r\n"
    L"[Dialog]\r\nTX41000=Okay;\r\nTX41001=;\r\nTXPique=Spades;\r\nTXCoeur=;\r\n"
    L"[Short texts]\r\nTX31004=South;\r\nTX31005=East with [bracket];\r\nTX31006=North;\r\n"
    L"[Long]\r\nTX50000=no closing semicolon\r\nstill the text";

class TextLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test maps replace the program's own built-in texts until TearDown passes null
        // pointers, so no test here depends on the real tables.
        SetBuiltInTextsForTest(&kBuiltIn, &kBuiltInNamed);
        std::string bytes = EncodeUtf16Le(kLanguage);
        ASSERT_TRUE(LoadLanguageFileFromBytes(bytes.data(), bytes.size()));
    }
    void TearDown() override {
        FreeLanguageFile();
        SetBuiltInTextsForTest(nullptr, nullptr);
        // ReadLanguageDirection changes these globals, and other tests expect them at their
        // defaults.
        gRightToLeft = 0;
        gLanguageCode = -1;
    }
};

TEST_F(TextLookupTest, FindsByIdInSectionAndInWholeFile) {
    wchar_t buf[64];
    // The selected section stays in force for later section lookups, until another is selected or
    // it is cleared.
    SelectTextSection(L"[Short texts]");
    LoadSectionText(buf, 64, 31004);
    EXPECT_STREQ(buf, L"South");
    ClearTextSection();
    EXPECT_TRUE(LoadText(buf, 64, 31004));
    EXPECT_STREQ(buf, L"South");
}

TEST_F(TextLookupTest, SectionLookupFallsBackToBuiltInButWholeFileDoesNot) {
    wchar_t buf[64];
    SelectTextSection(L"[Dialog]");
    LoadSectionText(buf, 64, 31004);  // only in another section
    EXPECT_STREQ(buf, L"Sud");
    // LoadText ignores the section still selected and finds the entry elsewhere in the file.
    EXPECT_TRUE(LoadText(buf, 64, 31004));
    EXPECT_STREQ(buf, L"South");
    // A section the file lacks does not widen the search to the whole file: the answer is the
    // built-in text, not "South".
    SelectTextSection(L"[No such section]");
    LoadSectionText(buf, 64, 31004);
    EXPECT_STREQ(buf, L"Sud");
}

TEST_F(TextLookupTest, EmptyEntryIsEmptyWithoutFallback) {
    wchar_t buf[64] = L"junk";
    SelectTextSection(L"[Dialog]");
    // The entry exists with nothing in it, so the result is empty although a built-in "Annuler" is
    // at hand. A translator can blank a text this way.
    LoadSectionText(buf, 64, 41001);
    EXPECT_STREQ(buf, L"");
    EXPECT_TRUE(LoadText(buf, 64, 41001));
    EXPECT_STREQ(buf, L"");
    LoadNamedText(L"Pique", buf, 64);
    EXPECT_STREQ(buf, L"Spades");
    // A lookup by name treats an empty entry as absent and goes on to the fallback, unlike the
    // lookup by id above.
    LoadNamedText(L"Coeur", buf, 64);  // empty entry: the TEXT resource, absent here
    EXPECT_STREQ(buf, L"");
}

TEST_F(TextLookupTest, BracketInsideTextEndsTheSection) {
    wchar_t buf[64];
    SelectTextSection(L"[Short texts]");
    // The section is taken to end at the next opening bracket, even one inside a value, so 31006
    // is out of reach here while the whole-file search still finds it.
    LoadSectionText(buf, 64, 31006);  // stands after the '[' of 31005
    EXPECT_STREQ(buf, L"");           // no built-in text either
    EXPECT_TRUE(LoadText(buf, 64, 31006));
    EXPECT_STREQ(buf, L"North");
}

TEST_F(TextLookupTest, CutsToCapacityAndRunsToEndWithoutSemicolon) {
    // Six cells hold "South" and its zero exactly, so this is the smallest buffer without a cut.
    wchar_t buf[6];
    EXPECT_TRUE(LoadText(buf, 6, 31004));
    EXPECT_STREQ(buf, L"South");
    wchar_t small[4];
    LoadText(small, 4, 31004);
    EXPECT_STREQ(small, L"Sou");
    // A line break does not end a value. Without a semicolon the text runs to the end of the file,
    // break included.
    EXPECT_EQ(TextOf(50000), L"no closing semicolon\r\nstill the text");
    // A miss also empties the buffer, so the "South" from before cannot be mistaken for the
    // answer.
    EXPECT_FALSE(LoadText(buf, 6, 12345));
    EXPECT_STREQ(buf, L"");
}

TEST_F(TextLookupTest, AppendsWithinTheBufferCapacity) {
    wchar_t buf[10] = L"Nord ";
    // "Nord " uses five of the ten cells and the zero one more, which leaves four for "Sout".
    AppendText(buf, 10, 31004);
    EXPECT_STREQ(buf, L"Nord Sout");
    AppendText(buf, 10, 31004);  // already full
    EXPECT_STREQ(buf, L"Nord Sout");
    wchar_t section[12] = L"[";
    SelectTextSection(L"[Dialog]");
    AppendSectionText(section, 12, 41000);
    EXPECT_STREQ(section, L"[Okay");
}

TEST_F(TextLookupTest, ReadsDirectionAndLanguageCode) {
    ReadLanguageDirection();
    EXPECT_EQ(gRightToLeft, 0);
    EXPECT_EQ(gLanguageCode, 1);
    FreeLanguageFile();
    // Without a file the code goes back to -1, so a language that was unloaded leaves no trace.
    ReadLanguageDirection();
    EXPECT_EQ(gLanguageCode, -1);
    // The entries are found without any section header, and an empty code reads as -1, the same as
    // a missing one.
    std::string bytes = EncodeUtf16Le(L"TX30004=1;TX30005=;");
    LoadLanguageFileFromBytes(bytes.data(), bytes.size());
    ReadLanguageDirection();
    EXPECT_EQ(gRightToLeft, 1);
    EXPECT_EQ(gLanguageCode, -1);
}

TEST(LanguageFileTest, AnsiAndUtf16AreToldApart) {
    // Windows-1252: "é" is 0xE9, the euro sign 0x80.
    const char ansi[] = "[Dialog]TX41000=D\xE9j\xE0 \x80;";
    // One is taken off the size because the literal's closing zero is not part of the file.
    ASSERT_TRUE(LoadLanguageFileFromBytes(ansi, sizeof ansi - 1));
    EXPECT_EQ(TextOf(41000), L"Déjà €");
    // A UTF-16 text of odd size is taken as ANSI.
    std::string utf16 = EncodeUtf16Le(L"TX41000=Bien;");
    ASSERT_TRUE(LoadLanguageFileFromBytes(utf16.data(), utf16.size()));
    EXPECT_EQ(TextOf(41000), L"Bien");
    // One extra byte makes the size odd. Read as ANSI, the key's letters are separated by zero
    // bytes, so the text "Bien" no longer comes back.
    utf16.push_back('x');
    ASSERT_TRUE(LoadLanguageFileFromBytes(utf16.data(), utf16.size()));
    EXPECT_NE(TextOf(41000), L"Bien");
    FreeLanguageFile();
}

TEST(LanguageFileTest, ByteOrderMarkStaysAndHeadersAreStillFound) {
    // The mark remains as the first character of the text, so a header has to be found even when
    // it does not stand at the very start.
    std::string bytes = EncodeUtf16Le(L"\uFEFF[Dialog]TX41000=Oui;");
    ASSERT_TRUE(LoadLanguageFileFromBytes(bytes.data(), bytes.size()));
    SelectTextSection(L"[Dialog]");
    EXPECT_EQ(SectionTextOf(41000), L"Oui");
    FreeLanguageFile();
}

TEST(LanguageFileTest, MissingOrEmptyFileLeavesBuiltInTexts) {
    SetBuiltInTextsForTest(&kBuiltIn, nullptr);
    EXPECT_FALSE(LoadLanguageFileText(L"/nonexistent/langue.txt"));
    EXPECT_FALSE(IsLanguageFileLoaded());
    // No bytes count as no file. TextOf then reaches the built-in text, which a loaded file would
    // have kept it from doing.
    EXPECT_FALSE(LoadLanguageFileFromBytes("", 0));
    EXPECT_EQ(TextOf(41000), L"OK");
    SetBuiltInTextsForTest(nullptr, nullptr);
}

TEST(LanguageFileTest, DamagedFilesNeverBreakLookups) {
    SetBuiltInTextsForTest(&kBuiltIn, nullptr);
    // The lengths are given for texts with zero bytes because the constructor would otherwise stop
    // at the first one.
    const std::string damaged[] = {
        std::string("TX41000="),               // key at the very end
        std::string("[Dialog"),                // header without its bracket
        std::string("\0\0\0\0", 4),            // only zeros: UTF-16 of NUL characters
        std::string("TX41000=\0;", 10),        // a NUL inside the value
        std::string("[[[[[[;;;;TX=TX41000"),
    };
    for (const std::string& bytes : damaged) {
        // The result of the load is ignored: whether the bytes are accepted or refused, the
        // lookups that follow must stay within bounds.
        LoadLanguageFileFromBytes(bytes.data(), bytes.size());
        SelectTextSection(L"[Dialog]");
        wchar_t buf[8];
        LoadSectionText(buf, 8, 41000);
        LoadText(buf, 8, 41000);
        LoadNamedText(L"Pique", buf, 8);
        // The buffer starts uninitialised, so a length of at most 7 in 8 cells shows that a
        // closing zero was written.
        EXPECT_LE(std::wcslen(buf), 7u);
    }
    FreeLanguageFile();
    SetBuiltInTextsForTest(nullptr, nullptr);
}

}  // namespace

namespace {

TEST(BuiltInTextsTest, StringTableAnswersWithoutLanguageFile) {
    // No test maps are set here, so the answers come from the program's own string table.
    FreeLanguageFile();
    wchar_t buf[32];
    EXPECT_TRUE(LoadText(buf, 32, 30002));
    EXPECT_STREQ(buf, L"(Français)");
    EXPECT_EQ(SectionTextOf(29999), L"Français standard");
    EXPECT_FALSE(LoadText(buf, 32, 30004));  // the direction is never built in
}

}  // namespace
