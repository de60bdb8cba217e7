// The supplied English language file: a text for every built-in text the
// language files may replace, and the texts found where the program looks
// for them once the file is chosen.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/system/path_resolver.h"
#include "resources/text_lookup.h"

namespace {

namespace fs = std::filesystem;

std::set<int> IdsOf(const fs::path& file)
{
    std::set<int> ids;
    std::ifstream in(file);
    std::string line;
    const std::regex text("^(\\d+)\t");
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, text)) ids.insert(std::stoi(m[1]));
    return ids;
}

// The tips of the day and the computer players' explanations are read from
// the program's own table only.
bool OnlyInTheProgram(int id) { return (id >= 20100 && id <= 20164) || (id >= 20501 && id <= 20743) || (id >= 21001 && id <= 21109); }

TEST(EnglishLanguage, HasATextForEveryIdOnce)
{
    const fs::path list = fs::path(QUORVIN_DATA_DIR) / "languages" / "english.txt";
    const std::set<int> english = IdsOf(list);
    // Each id once: a second text of an id would never be read.
    std::ifstream in(list);
    std::string line;
    int entries = 0;
    while (std::getline(in, line))
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') ++entries;
    EXPECT_EQ(entries, static_cast<int>(english.size()));
    for (const auto& entry : fs::directory_iterator(fs::path(QUORVIN_DATA_DIR) / "texts")) {
        if (entry.path().extension() != ".txt") continue;
        for (int id : IdsOf(entry.path()))
            if (!OnlyInTheProgram(id)) EXPECT_TRUE(english.count(id)) << id << " of " << entry.path().filename();
    }
}

TEST(EnglishLanguage, TextsAreFoundInTheirSections)
{
    const fs::path file = fs::path(QUORVIN_TEST_OUTPUT_DIR).parent_path() / "data" / "Langages" / "Pavonel_Anglais.txt";
    ASSERT_TRUE(fs::exists(file)) << file;
    ASSERT_TRUE(LoadLanguageFileText(NativeToWindowsPath(file.string()).c_str()));
    struct Case {
        const wchar_t* section;
        int id;
        const wchar_t* text;
    } cases[] = {{L"[Dialog]", 41001, L"Cancel"}, {L"[File]", 40009, L"Choose the &user"},
                 {L"[Save deal as]", 41102, L"Change the title of deal No. %d"}, {L"[Language]", 30000, L"English"}};
    for (const Case& c : cases) {
        SelectTextSection(c.section);
        wchar_t buf[200] = {};
        LoadSectionText(buf, 200, c.id);
        EXPECT_STREQ(buf, c.text) << c.id;
    }
    // Whatever section the program selects, any text is found there: a
    // dialog's caption may be a menu item's text, its buttons "[Dialog]"'s.
    std::vector<std::wstring> sections(kLanguageSectionNames, kLanguageSectionNames + kLanguageSectionCount - 2);
    for (const wchar_t* named : {L"[About]", L"[Acknowledgment]", L"[Adjust colors]", L"[Background preferences]",
                                 L"[Belote melding rules]", L"[Bidding box]", L"[Big buttons]", L"[Card file errors]",
                                 L"[Change card back]", L"[Change card face]", L"[Contract Belote Bidding]",
                                 L"[Contract tooltip]", L"[Display]", L"[Edit a deal]", L"[Edit]", L"[Examples]",
                                 L"[Explain scoring (Belote)]", L"[Explain scoring]", L"[Help]", L"[Insert a deal]",
                                 L"[Internet]", L"[Language]", L"[On startup]", L"[Presentation]", L"[Prepared game]",
                                 L"[Progress]", L"[Results]", L"[Save deal as]", L"[User]"})
        sections.emplace_back(named);
    for (const std::wstring& section : sections)
        for (const Case& c : {Case{nullptr, 40174, L"Change the &language"}, Case{nullptr, 41001, L"Cancel"},
                              Case{nullptr, 49002, L"Test the advantage"}}) {
            SelectTextSection(section.c_str());
            wchar_t buf[200] = {};
            LoadSectionText(buf, 200, c.id);
            EXPECT_STREQ(buf, c.text) << c.id << " in " << std::string(section.begin(), section.end());
        }
    ClearTextSection();
    EXPECT_EQ(TextOf(31004), L"South");
    FreeLanguageFile();
    EXPECT_EQ(TextOf(31004), L"Sud");
}

}  // namespace
