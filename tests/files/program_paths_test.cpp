// Program paths, the personal data folder and its first-run copy, and the
// host-kind file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "files/program_paths.h"
#include "files/sectioned_text.h"
#include "files/settings_keys.h"
#include "files/settings_storage.h"
#include "resources/host_kind.h"
#include "resources/text_encoding.h"
#include "resources/window_placement.h"

namespace {

namespace fs = std::filesystem;

// A host path in the program's form (backslashes).
std::wstring ProgramForm(const fs::path& path) {
    // Only the separators change, which is enough to compare a host path with the program's path
    // globals as plain strings.
    std::wstring text = DecodeUtf8(path.string());
    for (auto& ch : text)
        if (ch == L'/') ch = L'\\';
    return text;
}

// Builds a small installation and an empty home folder for each test, in a folder named after the
// test. It changes the current directory, HOME and XDG_CONFIG_HOME for the whole process and puts
// them back or clears them afterwards. The program's own path globals are not restored, so a later
// test must set those it relies on.
class ProgramPathsTest : public ::testing::Test {
protected:
    fs::path root;
    fs::path savedDirectory;
    std::string savedHome;

    void SetUp() override {
        savedDirectory = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(QUORVIN_TEST_OUTPUT_DIR) / "paths" / info->name();
        // A personal folder left by an earlier run would make the first-start copy look already
        // done.
        fs::remove_all(root);
        fs::create_directories(root / "program" / "Mes donnes" / "Sous dossier");
        fs::create_directories(root / "program" / "Parties");
        fs::create_directories(root / "home" / "Documents");
        Touch(root / "program" / "quorvin.ini", "global");
        Touch(root / "program" / "quorvin1.ini", "user one");
        Touch(root / "program" / "notes.txt", "not a settings file");
        Touch(root / "program" / "Mes donnes" / "a.qvn", "deal");
        Touch(root / "program" / "Mes donnes" / "Sous dossier" / "b.qvn", "deal b");
        Touch(root / "program" / "Parties" / "auto.qvn", "auto");
        const char* home = std::getenv("HOME");
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null.
        savedHome = home ? home : "";
        // Both variables lead into the test folder, so that looking up the documents folder cannot
        // reach the real home of whoever runs the tests.
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "home" / ".config").c_str(), 1);
        // The program folder has to be set before the other paths are built, since those are
        // derived from it.
        NormaliseProgramFolder(DecodeUtf8((root / "program").string()));
        BuildProgramPaths();
    }
    void TearDown() override {
        fs::current_path(savedDirectory);  // the program folder became the current directory
        setenv("HOME", savedHome.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    // Replaces any earlier content. The temporary stream closes at the end of the statement, so
    // the file is complete for the next call. The parent folder must exist already.
    static void Touch(const fs::path& path, const char* text) { std::ofstream(path) << text; }
    // A missing file reads as an empty string, so absence has to be tested with fs::exists.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(ProgramPathsTest, BuildsPathsFromTheProgramFolder) {
    ASSERT_FALSE(gProgramFolder.empty());
    EXPECT_EQ(gProgramFolder.back(), L'\\');
    EXPECT_EQ(gHelpGifFolder, gProgramFolder + L"Aide\\_gif\\");
    // Until the personal folder is set up, data lives beside the program.
    EXPECT_EQ(gDataFolder, gProgramFolder);
    EXPECT_EQ(gMyDealsFolder, gProgramFolder + L"Mes donnes");
    EXPECT_EQ(gAutoDeckPathLarge, gProgramFolder + L"Cartes\\CartesVelmor32_93.card");
}

TEST_F(ProgramPathsTest, FirstStartCopiesDataIntoThePersonalFolderOnce) {
    InitPersonalDataFolder();
    ASSERT_TRUE(gPersonalFolderInUse);
    fs::path personal = root / "home" / "Documents" / "Pavonel" / "Quorvin";
    EXPECT_EQ(gDataFolder, ProgramForm(personal) + L"\\");
    EXPECT_EQ(Read(personal / "quorvin1.ini"), "user one");
    // From the top of the program folder only the settings files are taken over, while the deal
    // folders are copied with their subfolders.
    EXPECT_FALSE(fs::exists(personal / "notes.txt"));
    EXPECT_EQ(Read(personal / "Mes donnes" / "Sous dossier" / "b.qvn"), "deal b");
    EXPECT_EQ(Read(personal / "Parties" / "auto.qvn"), "auto");
    // The next start copies nothing again and never overwrites.
    Touch(personal / "quorvin1.ini", "changed by the user");
    // Tells a copy made once from a copy of whatever is missing: the latter would bring this new
    // deal across and still spare the changed settings file.
    Touch(root / "program" / "Mes donnes" / "new.qvn", "new");
    // Points the data folder back at the program folder, as at a real start, before the personal
    // folder is looked up again.
    BuildProgramPaths();
    InitPersonalDataFolder();
    EXPECT_EQ(Read(personal / "quorvin1.ini"), "changed by the user");
    EXPECT_FALSE(fs::exists(personal / "Mes donnes" / "new.qvn"));
}

TEST_F(ProgramPathsTest, TemporaryInstallationKeepsDataInTheProgramFolder) {
    // The presence of the file is what counts; it can be empty.
    Touch(root / "program" / "Installation temporaire.txt", "");
    InitPersonalDataFolder();
    EXPECT_FALSE(gPersonalFolderInUse);
    EXPECT_EQ(gDataFolder, gProgramFolder);
}

TEST_F(ProgramPathsTest, CopyDoesNotFollowLinks) {
    // The link leads back to a folder that contains it, so a copy that followed it would go down
    // through boucle without end. The checks below want the link left out and the ordinary deal
    // beside it still copied.
    fs::create_directory_symlink(root / "program", root / "program" / "Mes donnes" / "boucle");
    InitPersonalDataFolder();
    fs::path personal = root / "home" / "Documents" / "Pavonel" / "Quorvin";
    EXPECT_TRUE(fs::exists(personal / "Mes donnes" / "a.qvn"));
    EXPECT_FALSE(fs::exists(personal / "Mes donnes" / "boucle"));
}

TEST_F(ProgramPathsTest, DocumentsFolderFromTheUserDirectories) {
    fs::create_directories(root / "home" / ".config");
    fs::create_directories(root / "home" / "Mes documents");
    // $HOME is written literally into the file; the lookup has to replace it with the home folder
    // set by the fixture.
    std::ofstream(root / "home" / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\n";
    EXPECT_EQ(GetDocumentsFolder(), ProgramForm(root / "home") + L"\\Mes documents");
    // Without the file the lookup falls back to Documents under the home folder, and it does so at
    // once, so the earlier answer is not remembered.
    fs::remove(root / "home" / ".config" / "user-dirs.dirs");
    EXPECT_EQ(GetDocumentsFolder(), ProgramForm(root / "home") + L"\\Documents");
}

TEST_F(ProgramPathsTest, HostKindFileSetsTheWorkarounds) {
    ReadHostKindFile();
    EXPECT_EQ(gHostKind, kHostWindows);  // no file: Windows
    // The fixture does not create this folder, which is where gHelpGifFolder points.
    fs::create_directories(root / "program" / "Aide" / "_gif");
    SaveTextFile(gHelpGifFolder + L"TypeOS.ini", L"[TYPE OS]\r\nType=2;\r\nVersion=20240131;\r\n");
    ReadHostKindFile();
    EXPECT_EQ(gHostKind, 2);
    EXPECT_EQ(gHostInfoDate, 20240131);
    gDataFolder = gProgramFolder;
    ReadGlobalSettings();  // no global file: the host defaults
    EXPECT_TRUE(gOsBugMaximise);
    EXPECT_FALSE(gOsBugYPosition);
    EXPECT_TRUE(gOsBugHelpChm);
    EXPECT_EQ(gOsBugTooltipMaxLine, 60);
    // Only the host kind changes, so the second read must replace the flags left by the first:
    // gOsBugHelpChm goes from true back to false.
    gHostKind = kHostWindows;
    ReadGlobalSettings();
    EXPECT_FALSE(gOsBugHelpChm);
    EXPECT_EQ(gProductName, L"Quorvin");
}

// Some languages have a folder of their own and others sit under world/. Zero, 7 and the
// out-of-range 40 all give an empty folder rather than an error.
TEST(WebAddressTest, LanguageFolders) {
    EXPECT_EQ(WebLanguageFolder(1), L"en/");
    EXPECT_EQ(WebLanguageFolder(3), L"de/");
    EXPECT_EQ(WebLanguageFolder(11), L"world/el/");
    EXPECT_EQ(WebLanguageFolder(0), L"");
    EXPECT_EQ(WebLanguageFolder(7), L"");
    EXPECT_EQ(WebLanguageFolder(40), L"");
}

}  // namespace


namespace {

TEST(WindowPlacementTest, PositionTestTurnsTheWorkaroundOffWhenNothingShifts) {
    gOsBugYPosition = false;
    // A leftover offset with the workaround off must be cleared. In the second run the workaround
    // is on, and since no shift is measured it is switched off as well.
    gWindowYOffset = 7;
    RunWindowPositionTest();
    EXPECT_EQ(gWindowYOffset, 0);
    gOsBugYPosition = true;
    RunWindowPositionTest();
    EXPECT_EQ(gWindowYOffset, 0);
    EXPECT_FALSE(gOsBugYPosition);
}

TEST(WindowPlacementTest, NoUserFileTakesTheWholeWorkArea) {
    // This flag selects the default placement under test, so it is set here rather than left to
    // whatever an earlier load found.
    gUserIniFoundAtLoad = false;
    gWindowMaximised = false;
    SetDefaultWindowPlacement();
    EXPECT_EQ(gWindowWidthPercent, 100);
    EXPECT_GT(gWindowWidth, 0);
    // Leaves the window maximised for later tests, because the global outlives this one.
    gWindowMaximised = true;
}

}  // namespace
