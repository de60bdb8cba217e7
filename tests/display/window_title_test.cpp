// The window title: the product, the user, the variant in force, then the
// open deal file (with its read-only mark) or the prepared game's file.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "display/table_painters.h"
#include "engine/game_lifecycle.h"
#include "files/deal_file_state.h"
#include "files/deal_keys.h"
#include "files/prepared_games.h"
#include "files/rule_options.h"
#include "files/settings_keys.h"
#include "platform/backend/headless/headless.h"
#include "resources/short_texts.h"

namespace {

namespace fs = std::filesystem;

// Sets the program's global state from a table of cases, calls UpdateWindowTitle, then compares
// the title text and the read-only flag. The deal files are real ones in the test output folder,
// one of them without write permission, so that the read-only mark has something to show. Their
// paths are handed to the program with backslashes, as the expected full paths also have them:
// "out/a.qvn" becomes "out\a.qvn".
std::wstring HostToProgramPath(const fs::path& path)
{
    std::wstring text = path.wstring();
    for (wchar_t& c : text)
        if (c == L'/') c = L'\\';
    return text;
}

TEST(WindowTitle, ShowsTheUserTheVariantAndTheFile)
{
    HeadlessInstall();
    LoadShortTexts();
    const fs::path folder = fs::path(QUORVIN_TEST_OUTPUT_DIR) / "window_title";
    fs::create_directories(folder);
    const fs::path writable = folder / "Mes donnes.qvn", locked = folder / "Exemple.qvn";
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // permissions change. On a repeated run the locked file may refuse to open for writing, but it
    // already exists, which is enough.
    std::ofstream(writable).put('x');
    std::ofstream(locked).put('x');
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    struct Case {
        int user;
        const wchar_t* name;
        int variant;
        bool fileMode, prepared, fullPaths, fromCommandLine;
        fs::path file;
        std::wstring expected;
    };
    const std::wstring lockedPath = HostToProgramPath(locked);
    // Users count from 0 but show from 1: user 5 without a name reads "6". Variant 9 is out of
    // range and reads as the classic one. A game prepared from the command line shows the bare
    // file name even with full paths on.
    const Case cases[] = {
        {0, L"", 0, false, false, false, false, {}, L"Quorvin - 1 - Belote classique"},
        {2, L"Hélène", 3, false, false, false, false, {}, L"Quorvin - Hélène - Belote coinchée"},
        {5, L"", 9, false, false, false, false, {}, L"Quorvin - 6 - Belote classique"},
        {0, L"", 1, true, false, false, false, writable, L"Quorvin - 1 - Belote de tournoi - Mes donnes.qvn"},
        {0, L"", 2, true, false, false, false, locked, L"Quorvin - 1 - Belote moderne - Exemple.qvn - Lecture seule"},
        {0, L"", 2, true, false, true, false, locked, L"Quorvin - 1 - Belote moderne - " + lockedPath + L" - Lecture seule"},
        {1, L"Paul", 0, false, true, false, false, locked, L"Quorvin - Paul - Belote classique - Partie préparée : Exemple.qvn"},
        {1, L"Paul", 0, false, true, true, false, locked,
         L"Quorvin - Paul - Belote classique - Partie préparée : " + lockedPath},
        {1, L"Paul", 0, false, true, true, true, locked, L"Quorvin - Paul - Belote classique - Partie préparée : Exemple.qvn"},
    };
    for (const Case& c : cases) {
        gCurrentUser = c.user;
        gUserNames[c.user] = c.name;
        gRuleBeloteType.current = c.variant;
        gDealFileMode = c.fileMode;
        gPreparedGame = c.prepared;
        gShowFullFilePaths = c.fullPaths;
        gPreparedFromCommandLine = c.fromCommandLine;
        gDealFilePath = c.fileMode ? HostToProgramPath(c.file) : L"";
        gPreparedGamePath = c.prepared ? HostToProgramPath(c.file) : L"";
        UpdateWindowTitle();
        EXPECT_EQ(std::wstring(gTitleText), c.expected);
        // Only an open deal file can raise the flag: the same locked file as a prepared game
        // leaves it at 0.
        EXPECT_EQ(gDealFileReadOnlyShown, c.fileMode && c.file == locked ? 1 : 0) << c.expected;
    }
    // A file or user name left behind would turn up in titles built by later tests.
    gDealFileMode = false;
    gPreparedGame = 0;
    gShowFullFilePaths = false;
    gDealFilePath.clear();
    gPreparedGamePath.clear();
    for (auto& name : gUserNames) name.clear();
    gCurrentUser = 0;
    gRuleBeloteType.current = 0;
}

}  // namespace
