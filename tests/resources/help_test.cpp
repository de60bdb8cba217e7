// Help: the page of each topic, the topic of menu commands, the help links
// that open example files, the engine chosen from the setting, and the page
// handed to the desktop's browser.
#include "resources/help_commands.h"
#include "resources/help_topics.h"

#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system/path_resolver.h"
#include "platform/system/shell.h"
#include "resources/host_kind.h"

#include <set>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A number without a page gives the page of topic 1 and not an empty name: 854 and 108 both come
// back as AIDGEN_Sommaire.html.
TEST(HelpTopics, PagesByTopic)
{
    struct Case {
        int topic;
        const wchar_t* page;
    } cases[] = {
        {700, L"aidpre\\pregen\\prglan\\ModifierLangage\\PRGLAN_ModifierLangage.html"},
        {701, L"aidpre\\pregen\\prglan\\ChoisirLangage\\PRGLAN_ChoisirLangage.html"},
        {1, L"AIDGEN_Sommaire.html"},
        {854, L"AIDGEN_Sommaire.html"},  // above the last topic
        {303, L"aidfic\\AIDFIC_EnregistrerDonne.html"},
        {101, L"aidpre\\pregen\\PREGEN_ArbrePages.html"},  // a topic of a group with its own page
        {108, L"AIDGEN_Sommaire.html"},  // a number no page names
    };
    for (const Case& c : cases) EXPECT_EQ(GetHelpPageName(c.topic), c.page) << c.topic;
}

// Because an unknown topic falls back to the page of topic 1, and topic 1 is inserted first, a
// topic in these ranges that has lost its page shows up here as sharing one.
TEST(HelpTopics, EveryTopicInUseHasAPageOfItsOwn)
{
    // The topics the program's help is asked for.
    const std::pair<int, int> ranges[] = {
        {1, 1},     {10, 18},   {100, 107}, {110, 113}, {115, 117}, {120, 122}, {130, 134}, {140, 144}, {150, 150},
        {160, 168}, {170, 173}, {175, 177}, {180, 182}, {190, 199}, {200, 202}, {210, 218}, {220, 231}, {235, 239},
        {240, 247}, {250, 257}, {301, 319}, {401, 424}, {450, 450}, {460, 460}, {500, 500}, {510, 514}, {600, 615},
        {700, 701}, {710, 714}, {750, 750}, {760, 760}, {800, 800}, {810, 828}, {850, 853}};
    std::set<std::wstring> pages;
    // Both bounds are included: {110, 113} checks 110, 111, 112 and 113, and a single topic is
    // written as {1, 1}.
    for (const auto& [first, last] : ranges)
        for (int topic = first; topic <= last; ++topic) {
            const std::wstring page = GetHelpPageName(topic);
            EXPECT_TRUE(pages.insert(page).second) << topic << " shares its page";
            // The page name is appended with no separator, so the folder macro has to end with
            // one. The narrowing to char holds for ASCII page names.
            std::string file = QUORVIN_HELP_DIR;
            for (wchar_t c : page) file += c == L'\\' ? '/' : static_cast<char>(c);
            // A file that cannot be opened reads as an empty text, so the search for the heading
            // catches a missing page as well as an incomplete one.
            std::ifstream in(file);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            EXPECT_NE(text.find("<h1>"), std::string::npos) << topic << ": " << file;
        }
}

// The topic is no fixed distance from the command: 5653 and 5662 lie 5047 above theirs, but 5665
// gives 601 and 5672 gives 602. A command without help gives 0.
TEST(HelpTopics, TopicsOfCommands)
{
    struct Case {
        int command, topic;
    } cases[] = {{121, 700}, {3305, 308}, {5653, 606}, {5655, 608}, {5662, 615}, {5665, 601}, {5672, 602},
                 {1010, 10}, {1046, 413}, {1048, 414}, {2000, 0}, {9999, 0}};
    for (const Case& c : cases) EXPECT_EQ(GetCommandHelpTopic(c.command), c.topic) << c.command;
}

TEST(HelpTopics, ExampleLinksAreReadWithinTheirRange)
{
    struct Case {
        const char* address;
        int link, deal;
    } cases[] = {
        {"file:///x/AIDEXE_Exemples.html#d_3_12", 3, 12},
        {"#d_0", 0, 0},
        {"#d_20_999", 20, 999},
        {"#d_21_12", -1, 0},                    // no such example
        {"#d_99999999999999999999_1", -1, 0},   // too long a number is refused, not wrapped
        {"#d_", -1, 0},
        {"page.html", -1, 0},
        {"#d_4_99999999999", 4, 0},             // a deal past any file shows the first
    };
    for (const Case& c : cases) {
        // No row expects -7, so an accepted link that leaves the deal unset is noticed.
        int deal = -7;
        EXPECT_EQ(ParseHelpExampleLink(c.address, &deal), c.link) << c.address;
        // The deal is compared for accepted links alone; the 0 in a refused row is a filler.
        if (c.link >= 0) EXPECT_EQ(deal, c.deal) << c.address;
    }
    // The command has to match the numbering of the links: 3 opens with 5653, and 21, one past the
    // highest link accepted above, gives 0.
    EXPECT_EQ(GetHelpExampleCommand(3), 5653);
    EXPECT_EQ(GetHelpExampleCommand(21), 0);
}

TEST(HelpTopics, TheEngineFollowsTheSettingAndTheHost)
{
    // ChooseHelpEngine rewrites gHelpFormat itself, so both globals are saved before the first
    // call and put back at the end for later tests.
    const int savedKind = gHostKind, savedFormat = gHelpFormat;
    gHostKind = kHostWindows;
    gHelpFormat = 1;
    EXPECT_TRUE(ChooseHelpEngine());
    EXPECT_EQ(gHelpFormat, 0) << "the classic engine gives way on a host that prefers pages";
    EXPECT_TRUE(gUseHtmlHelp);
    // A setting outside the known values is replaced as well: 7 becomes 2.
    gHelpFormat = 7;
    ChooseHelpEngine();
    EXPECT_EQ(gHelpFormat, 2);
    gHostKind = savedKind;
    gHelpFormat = savedFormat;
}

// The opener runs as a separate process, so its output is polled: 100 tries 30 ms apart, about 3
// seconds, then an empty string that fails the comparison.
std::string WaitForFile(const std::string& path)
{
    for (int i = 0; i < 100; ++i) {
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // The script writes the newline last, so a text without it is still being written and is
        // read again.
        if (!text.empty() && text.back() == '\n') return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return "";
}

TEST(HelpTopics, APageOpensInTheBrowser)
{
    HeadlessInstall();
    const fs::path root = fs::temp_directory_path() / ("quorvin_help_" + std::to_string(::getpid()));
    // An "opened" file left by an earlier run would satisfy WaitForFile at once.
    fs::remove_all(root);
    fs::create_directories(root / "aidfic");
    std::ofstream(root / "aidfic" / "AIDFIC_OuvrirFichier.html") << "<html>";
    // The script prints a bar after each argument it receives, so one path gives "path|" and a
    // path split at a blank would show two bars. It finds its output folder from its own location.
    std::ofstream(root / "opener") << "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/opened\"\necho >> \"$(dirname \"$0\")/opened\"\n";
    chmod((root / "opener").c_str(), 0755);
    SetDesktopOpenerForTesting((root / "opener").c_str());
    const std::wstring savedFolder = gHtmlHelpFolder;
    // The setting holds a Windows path ending in a backslash, while the opener must receive the
    // native path with slashes.
    gHtmlHelpFolder = NativeToWindowsPath(root.string()) + L"\\";
    ShowHelp(nullptr, gHelpFilePath.c_str(), kHelpCommandTopic, 302);
    EXPECT_EQ(WaitForFile((root / "opened").string()), (root / "aidfic" / "AIDFIC_OuvrirFichier.html").string() + "|\n");
    gHtmlHelpFolder = savedFolder;
    SetDesktopOpenerForTesting(nullptr);
    fs::remove_all(root);
}

TEST(HelpTopics, AMissingPageSendsNobodyToTheBrowser)
{
    HeadlessInstall();
    const std::wstring savedFolder = gHtmlHelpFolder;
    gHtmlHelpFolder = NativeToWindowsPath((fs::temp_directory_path() / "quorvin_no_help_here").string()) + L"\\";
    bool noticeShown = false;
    // Closing the dialog from the hook turns an unwanted notice into a failed check instead of a
    // test that waits for an answer.
    PlatformSetDialogIdleHook([&](HWND dialog) {
        noticeShown = true;
        EndDialog(dialog, IDOK);
    });
    ShowHelp(nullptr, gHelpFilePath.c_str(), kHelpCommandTopic, 302);
    PlatformSetDialogIdleHook(nullptr);
    EXPECT_FALSE(noticeShown);
    gHtmlHelpFolder = savedFolder;
}

}  // namespace
