// Bounded random inputs for the readers of outside files: the sectioned-text
// engine, the settings reader and the language-file reader must neither crash
// nor write past a buffer, whatever the bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "files/profile_file.h"
#include "files/program_paths.h"
#include "files/sectioned_text.h"
#include "files/settings_keys.h"
#include "files/settings_storage.h"
#include "resources/text_encoding.h"
#include "resources/text_lookup.h"

namespace {

// Texts built from the characters that matter to the formats, so that the
// random inputs reach the interesting paths.
std::wstring RandomText(std::mt19937& rng, int maxLength) {
    static const wchar_t kAlphabet[] = L"[]=;\r\n%TX0123456789-+ ABSKabsé\uFEFF\0";
    std::uniform_int_distribution<int> length(0, maxLength);
    // The array size counts both the written zero and the literal's own terminator. The last index
    // is therefore valid, and a zero character is drawn twice as often as any other.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kAlphabet / sizeof(wchar_t)) - 1);
    std::wstring text;
    int n = length(rng);
    for (int i = 0; i < n; ++i) text.push_back(kAlphabet[pick(rng)]);
    return text;
}

std::string RandomBytes(std::mt19937& rng, int maxLength) {
    std::uniform_int_distribution<int> length(0, maxLength);
    // Drawn as int and narrowed afterwards, because the standard does not allow character types
    // for this distribution.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes;
    int n = length(rng);
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>(byte(rng)));
    return bytes;
}

TEST(RandomInputTest, SectionedTextEngine) {
    // The fixed seed repeats the same sequence on each run with the same library, so a failing
    // round can be reproduced.
    std::mt19937 rng(20261218);
    const wchar_t* names[] = {L"S", L"A", L"", L"B]"};
    for (int round = 0; round < 2000; ++round) {
        std::wstring text = RandomText(rng, 80);
        // Section, key, occurrence and edit follow the round number at different periods, so they
        // meet in many combinations. Round 9 takes section A, an empty key, occurrence 3 and the
        // deletion of leading sections. Occurrence runs from -1 to 3 and so includes values that
        // name no section.
        const wchar_t* section = names[round % 4];
        const wchar_t* key = names[(round / 4) % 4];
        int occurrence = round % 5 - 1;
        SectionedSource source = MemorySource(text);
        GetSectionInt(section, occurrence, key, 0, source);
        GetSectionString(section, occurrence, key, L"d", source);
        CountSections(section, source);
        ReadSectionText(section, occurrence, source);
        wchar_t small[4];
        // Four places include the terminator, so neither a found value nor the default "defaut"
        // may leave more than three characters.
        GetSectionString(section, occurrence, key, L"defaut", small, 4, text.c_str(), 0);
        EXPECT_LE(std::wcslen(small), 3u);
        // One edit per round, made after the reads. It changes text itself, so the conditions of
        // the check below look at the edited text.
        switch (round % 6) {
        case 0: SetSectionInt(section, occurrence, key, round, source); break;
        case 1: SetSectionString(section, occurrence, key, RandomText(rng, 10).c_str(), source); break;
        case 2: DeleteSection(section, occurrence, source); break;
        case 3: DeleteLeadingSections(section, occurrence, source); break;
        case 4: InsertSectionHeader(section, occurrence, round % 3 - 1, L"N", source); break;
        default: ReplaceSectionText(section, occurrence, -1, RandomText(rng, 20).c_str(), source); break;
        }
        // A key just written reads back as written (when it could be placed).
        if (round % 6 == 0 && occurrence == 1 && *key && !std::wcschr(key, L']') && *section &&
            !std::wcschr(section, L']') && text.find(L'[') == text.rfind(L'[') && text.find(L'\0') == std::wstring::npos)
            EXPECT_EQ(GetSectionInt(section, occurrence, key, -1, source), round) << round << " [" << EncodeUtf8(text) << "]";
    }
}

TEST(RandomInputTest, SettingsReader) {
    std::mt19937 rng(7);
    // The empty wide literal joins with the macro's narrow string and makes the whole path wide.
    gDataFolder = L"" QUORVIN_TEST_OUTPUT_DIR "\\";
    for (int round = 0; round < 300; ++round) {
        // Versions run from 100 to 129, and the header is well formed so that the section is found
        // and the random part gets searched.
        std::wstring text = L"[PREFERENCES]\r\nVersion=" + std::to_wstring(100 + round % 30) + L";\r\n" +
                            RandomText(rng, 200);
        OpenProfileText(text);
        SelectProfileSection(L"[PREFERENCES]");
        ReadSettingsIntValue(L"xDim", 0);
        std::wstring value;
        // The size of 8 counts a terminator even though the result goes into a std::wstring, hence
        // at most 7 characters.
        ReadSettingsText(&value, 8, L"Dossier", round % 3, nullptr, true);
        EXPECT_LE(value.size(), 7u);
        CloseProfileFile();
    }
    for (int round = 0; round < 100; ++round) {
        // Raw bytes also exercise the choice of encoding, which the texts above bypass.
        std::string bytes = RandomBytes(rng, 400);
        OpenProfileText(DecodeTextFileBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        SelectProfileSection(L"[JEU]");
        FindProfileKey(L"Avantage Nord-Sud=");
        ProfileValue(9);
        CloseProfileFile();
    }
}

TEST(RandomInputTest, WholeUserFileFromRandomContent) {
    std::mt19937 rng(11);
    gDataFolder = L"" QUORVIN_TEST_OUTPUT_DIR "\\";
    // The settings path depends on the current user, so this is set before the path is asked for
    // and put back to 0 at the end.
    gCurrentUser = 5;
    for (int round = 0; round < 40; ++round) {
        std::wstring text = L"[PREFERENCES]\r\nxDim=5;\r\n" + RandomText(rng, 600);
        SaveTextFile(UserSettingsPath(), text);
        ReadUserSettings();
        // Whatever number the file holds, these settings must end up within their ranges, because
        // a value outside them would go straight into the program's globals.
        EXPECT_GE(gSavedGameDealsMax, 1);
        EXPECT_LE(gSavedGameDealsMax, 99);
        EXPECT_GE(gTableSizeSetting, 0);
        EXPECT_LE(gTableSizeSetting, 5);
    }
    gCurrentUser = 0;
}

TEST(RandomInputTest, LanguageFileReader) {
    std::mt19937 rng(3);
    for (int round = 0; round < 1000; ++round) {
        // Odd rounds load raw bytes. Even rounds load UTF-16 made from the format's own
        // characters, which gets further into the parser.
        std::string bytes = round % 2 ? RandomBytes(rng, 300) : EncodeUtf16Le(RandomText(rng, 150));
        LoadLanguageFileFromBytes(bytes.data(), bytes.size());
        // Every third round selects a name that has no closing bracket.
        SelectTextSection(round % 3 ? L"[S]" : L"[");
        wchar_t buf[6];
        LoadSectionText(buf, 6, round % 10);
        EXPECT_LE(std::wcslen(buf), 5u);
        LoadText(buf, 6, 0);
        // The limit is for the whole buffer, so the appended text gets only what LoadText left:
        // together they may hold five characters.
        AppendText(buf, 6, 1);
        EXPECT_LE(std::wcslen(buf), 5u);
        LoadNamedText(L"A", buf, 6);
        ReadLanguageDirection();
        // The format comes from the random file and may hold stray or mismatched % signs, which
        // must do no harm with either kind of argument.
        std::wstring format = TextOf(round % 10);
        FormatWithIntInt(format, 1, 2);
        FormatWithTextText(format, L"a", L"b");
    }
    // Each load replaces the one before, so a single release after the loop is enough.
    FreeLanguageFile();
}

}  // namespace
