// The start-up sequence through the headless backend: which start-up
// commands are sent on a first run and on a later one, with and without a
// deal file, and the shut-down that saves the settings.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "shell/command_dispatcher.h"
#include "shell/command_line.h"
#include "shell/command_state.h"
#include "shell/main_window.h"
#include "preferences/preference_dialogs.h"
#include "shell/startup.h"

namespace {

namespace fs = std::filesystem;

std::vector<int> gSent;

bool RecordOnly(int id, bool)
{
    gSent.push_back(id);
    return true;
}

bool Sent(int id) { return std::find(gSent.begin(), gSent.end(), id) != gSent.end(); }

class Startup : public ::testing::Test {
protected:
    fs::path home;
    void SetUp() override
    {
        HeadlessInstall();
        home = fs::path(QUORVIN_TEST_OUTPUT_DIR) / ("startup_home_" + std::to_string(getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        char runtime[] = "/tmp/qvn-start-XXXXXX";
        ASSERT_NE(mkdtemp(runtime), nullptr);
        runtimeFolder = runtime;
        setenv("XDG_RUNTIME_DIR", runtime, 1);
        SetCommandTraceForTest(RecordOnly);
        // A start before, with a user digit, chose its user.
        gUserFromCommandLine = false;
        gCurrentUser = 0;
    }
    void TearDown() override
    {
        SetCommandTraceForTest(nullptr);
        if (!runtimeFolder.empty()) fs::remove_all(runtimeFolder);
    }
    fs::path runtimeFolder;

    bool Run(const wchar_t* tail)
    {
        gSent.clear();
        gReopenDealFileAtStart = false;
        return StartProgram(nullptr, tail, SW_SHOWNORMAL);
    }

    void Close()
    {
        SendMessageW(gMainWindow, WM_CLOSE, 0, 0);
        HeadlessPumpMessages();
        EXPECT_FALSE(IsWindow(gMainWindow));
    }

    bool SettingsSaved()
    {
        for (const auto& entry : fs::recursive_directory_iterator(home))
            if (entry.path().extension() == ".ini") return true;
        return false;
    }
};

TEST_F(Startup, FirstRunThenLaterRunWithADealFile)
{
    ASSERT_TRUE(Run(L""));
    ASSERT_NE(gMainWindow, nullptr);
    EXPECT_TRUE(IsWindowVisible(gMainWindow));
    ASSERT_NE(gMainMenu, nullptr);
    EXPECT_EQ(GetMenuItemCount(gMainMenu), 9);
    EXPECT_NE(gAccelerators, nullptr);
    // No user settings yet: the belote level is chosen, no file is opened.
    EXPECT_TRUE(Sent(123));
    EXPECT_FALSE(Sent(3008));
    EXPECT_FALSE(gUserFromCommandLine);
    Close();
    EXPECT_TRUE(SettingsSaved());

    // The settings now exist at the current version; a deal file given on
    // the command line is opened and suppresses the tip of the day.
    gShowTipAtStart = true;
    ASSERT_TRUE(Run(L"/tmp/absent.qvn #3"));
    EXPECT_FALSE(Sent(123));
    EXPECT_TRUE(Sent(3008));
    EXPECT_FALSE(Sent(5700));
    EXPECT_EQ(gCommandLineDealNumber, 3);
    Close();
}

TEST_F(Startup, AUserDigitChoosesTheUserAndSuppressesTheUserChoice)
{
    ASSERT_TRUE(Run(L"4"));
    EXPECT_TRUE(gUserFromCommandLine);
    EXPECT_EQ(gCurrentUser, 3);
    EXPECT_FALSE(Sent(112));
    Close();
}

TEST_F(Startup, TheStartupCommandsFollowTheirSettings)
{
    struct Case { bool askUser; bool userGiven; bool found; int version; bool tip; bool fileGiven; std::vector<int> sent; };
    const Case cases[] = {
        {true, false, true, 130, false, false, {112}},
        {true, true, true, 130, false, false, {}},
        {false, false, true, 122, false, false, {123}},
        {false, false, true, 123, true, false, {5700}},
        {false, false, true, 123, true, true, {}},
        {false, false, false, 0, false, false, {123}},
    };
    RegisterMainWindowClass();
    ASSERT_NE(CreateMainWindow(0), nullptr);
    for (const Case& c : cases) {
        gSent.clear();
        gAskUserAtStart = c.askUser;
        gUserFromCommandLine = c.userGiven;
        gUserIniFound = c.found;
        gUserIniVersion = c.version;
        gShowTipAtStart = c.tip;
        gCommandLineFileGiven = c.fileGiven;
        gRulePreferencesPage = 1;
        SendChooseUserAtStart();
        SendChooseBeloteLevel(false);
        SendTipOfTheDay();
        EXPECT_EQ(gSent, c.sent) << c.version;
        if (c.found && c.version == 122) {
            EXPECT_EQ(gRulePreferencesPage, 13);
        }
    }
    gSent.clear();
    gUserIniFound = false;
    SendChooseBeloteLevel(true);   // a prepared game given on the command line
    EXPECT_TRUE(gSent.empty());
    DestroyWindow(gMainWindow);
    HeadlessPumpMessages();
}

// The rules the user chose in an earlier session are the rules in force at
// the next start: the variant, its target, a card-play and a meld option
// saved apart from their defaults.
TEST_F(Startup, TheRulesInForceAreTheSavedPreferences)
{
    const fs::path folder = home / "Pavonel" / "Quorvin";
    fs::create_directories(folder);
    const std::u16string text = u"[PREFERENCES]\r\nVersion=127\r\n[AFFICHAGE]\r\nVoir astuces=0\r\n"
                                u"[MARQUE]\r\nType de Belote=2\r\nTotal moderne=1500\r\n"
                                u"[ANNONCES]\r\nCombinaison suite carré=0\r\n"
                                u"[JEU DE LA CARTE]\r\nSous-coupe obligatoire=0\r\n";
    std::ofstream(folder / "quorvin1.ini", std::ios::binary)
        .write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size() * 2));
    // What an earlier game in this process left in force must not survive.
    ResetRuleOptionsToDefaults();
    gRuleBeloteType.current = 0;
    gRuleTargetModern.current = 3000;
    gRuleMustUndertrump.current = 1;
    gRuleSequenceCarreCombination.current = 1;

    ASSERT_TRUE(Run(L""));
    EXPECT_EQ(gRuleBeloteType.preference, 2);
    EXPECT_EQ(gRuleTargetModern.preference, 1500);
    EXPECT_EQ(gRuleMustUndertrump.preference, 0);
    EXPECT_EQ(gRuleSequenceCarreCombination.preference, 0);
    for (int i = 0; i < kRuleOptionCount; ++i)
        EXPECT_EQ(GetRuleOptionValue(i, kRuleCopyCurrent), GetRuleOptionValue(i, kRuleCopyPreference))
            << "rule option " << i;

    // The menus and the title show the rules in force.
    EXPECT_TRUE(IsCommandChecked(1015));
    EXPECT_FALSE(IsCommandChecked(1013));
    EXPECT_TRUE(IsCommandChecked(450));
    EXPECT_TRUE(IsCommandChecked(452));
    wchar_t item[200] = L"";
    GetMenuStringW(gMainMenu, 450, item, 200, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(item), L"Partie en 1500 poi&nts\tMaj+F2");
    GetMenuStringW(gMainMenu, 451, item, 200, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(item), L"Partie en 10 &donnes\tMaj+F3");
    wchar_t title[200] = L"";
    GetWindowTextW(gMainWindow, title, 200);
    EXPECT_EQ(std::wstring(title), L"Quorvin - 1 - Belote moderne");
    // Before any game only a new game is offered: no replay, no restored deal.
    EXPECT_TRUE(IsCommandEnabled(2000));
    for (int id : {1022, 1023, 1017, 1018, 1019, 1025, 2003, 2004})
        EXPECT_FALSE(IsCommandEnabled(id)) << id;
    Close();
}

}  // namespace
