// The settings files: first-run and upgrade defaults, clamps, migrations of
// old versions, golden files written byte for byte, and safe saving.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/files/program_folders_fixture.h"
#include "engine/deck.h"
#include "files/program_paths.h"
#include "files/rule_options.h"
#include "files/sectioned_text.h"
#include "files/settings_keys.h"
#include "files/settings_storage.h"
#include "resources/file_access.h"
#include "resources/text_encoding.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the line ends and the encoding as they lie on disk, which the golden
// comparison needs. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test begins in fresh folders without a user file, writes the one it needs, calls
// ReadUserSettings and looks at the globals. Those globals outlive a test, so the read in SetUp
// brings the settings back to their first-run values, while a test that changes other state puts
// it back itself.
class SettingsTest : public ::testing::Test {
protected:
    fs::path folder;

    void SetUp() override {
        // LC_ALL and LC_MESSAGES take precedence over LANG, so the "C" set here would have no
        // effect on messages while either of them was set.
        setenv("LANG", "C", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        folder = UseFreshProgramFolders("settings");
        // Set before the read below, so that it does not work with the screen class an earlier
        // test left, such as the 4 of the zoom test.
        gScreenSizeClassAtLoad = 2;
        gWorkAreaHeightAtLoad = 768;
        ReadUserSettings();  // no file: every key at its first-run default
    }

    // The number in the name is gCurrentUser plus one: index 0 has quorvin1.ini, and index 2 has
    // quorvin3.ini, as the user number test checks.
    fs::path UserFile() const { return folder / "data" / "quorvin1.ini"; }

    // Goes through the program's own writer, so the accented keys are encoded as it encodes them.
    // The ANSI test needs raw bytes and writes its file directly instead.
    void WriteUserFile(const std::wstring& text) { SaveTextFile(DecodeUtf8(UserFile().string()), text); }

    // A test may load several fixtures into the same folder; without overwrite_existing the second
    // copy would throw, because quorvin1.ini is already there.
    void LoadFixture(const char* name) {
        fs::copy_file(fs::path(QUORVIN_FIXTURES_DIR) / "files" / name, UserFile(),
                      fs::copy_options::overwrite_existing);
        ReadUserSettings();
    }
};

TEST_F(SettingsTest, FirstRunAndUpgradeDefaultsDiffer) {
    struct Case {
        const wchar_t* key;
        bool* global;
        bool firstRun;
        bool upgrade;
    };
    // The first bool is expected with no file at all, the second with a file that lacks the key.
    // The suit selection goes the opposite way to the other four. The key text here just labels a
    // failure.
    const Case cases[] = {
        {L"Boutons plats", &gFlatToolbarButtons, true, false},
        {L"Info-bulle écran", &gScreenTooltips, true, false},
        {L"Enchères sur le tapis", &gShowBidsOnTable, true, false},
        {L"Afficher cartes verticalement", &gCardNamesVertical, true, false},
        {L"Sélection couleur", &gAutoSelectCoincheSuit, false, true},
    };
    EXPECT_FALSE(gUserIniFound);
    EXPECT_EQ(gWindowWidth, 347);
    EXPECT_EQ(gWindowHeight, 343);
    EXPECT_EQ(gSavedGameDealsMax, 20);
    EXPECT_EQ(gRuleOpening80Type.preference, 1);
    for (const Case& c : cases) EXPECT_EQ(*c.global, c.firstRun) << c.key;
    // The file has a version and a width but none of the keys under test, so they take the upgrade
    // defaults: the limit of saved deals goes from 20 to 50 although nothing in the file names it.
    WriteUserFile(L"[PREFERENCES]\r\nVersion=127;\r\nxDim=800;\r\n");
    ReadUserSettings();
    EXPECT_TRUE(gUserIniFound);
    EXPECT_EQ(gSavedGameDealsMax, 50);
    EXPECT_EQ(gRuleOpening80Type.preference, 0);
    for (const Case& c : cases) EXPECT_EQ(*c.global, c.upgrade) << c.key;
}

TEST_F(SettingsTest, ClampsAndKeyRules) {
    struct Case {
        const wchar_t* section;
        const wchar_t* line;
        int* global;
        int expected;
    };
    // Numbers outside a key's range go to its nearest end: 0 gives 1, 250 gives 99, -30 gives -10.
    // The ten-digit value is read as 123456789 and then held to 99. "+5" gives 50, the default of
    // an existing file, not the first run's 20.
    const Case cases[] = {
        {L"FICHIERS", L"Nombre donnes sauvées=0;", &gSavedGameDealsMax, 1},
        {L"FICHIERS", L"Nombre donnes sauvées=250;", &gSavedGameDealsMax, 99},
        {L"AFFICHAGE", L"Police écran=7;", &gTableSizeSetting, 5},
        {L"AFFICHAGE", L"Police écran=-1;", &gTableSizeSetting, 0},
        {L"JEU", L"Avantage Nord-Sud=-30;", &gAdvantageLevel, -10},
        {L"CARTES", L"Gamma cartes=0;", &gFaceCorrection[0], 1},
        {L"CARTES", L"Contraste dos=900;", &gBackCorrection[2], 200},
        {L"MODE ETUDE", L"Type de comparaison=12abc;", &gComparisonMode, 2},
        {L"FICHIERS", L"Nombre donnes sauvées=+5;", &gSavedGameDealsMax, 50},     // '+' gives the default
        {L"FICHIERS", L"Nombre donnes sauvées=1234567890;", &gSavedGameDealsMax, 99},  // 9 digits read
    };
    // The file is written anew for each row, so a row's key cannot linger and decide the result of
    // the next one.
    for (const Case& c : cases) {
        WriteUserFile(std::wstring(L"[PREFERENCES]\r\nVersion=127;\r\nxDim=800;\r\n\r\n[") + c.section + L"]\r\n" +
                      c.line + L"\r\n");
        ReadUserSettings();
        EXPECT_EQ(*c.global, c.expected) << c.line;
    }
}

TEST_F(SettingsTest, ZoomVoicesAndBackgroundsFollowTheirRules) {
    // SetUp has already read the settings with class 2; the class changes here, before the second
    // read, so that this read works with 4.
    gScreenSizeClassAtLoad = 4;
    WriteUserFile(L"[PREFERENCES]\r\nVersion=127;\r\nxDim=800;\r\n\r\n[COULEURS]\r\nUtiliser fond table=1;\r\n"
                  L"Fichier fond table=<quorvin>Fonds\\a.bmp;\r\n\r\n[CARTES]\r\nFacteur de zoom=5;\r\n"
                  L"\r\n[VOIX]\r\nVoix Est=nord;\r\n");
    ReadUserSettings();
    EXPECT_EQ(gZoomFactor, 200);
    EXPECT_TRUE(gApplyZoom);
    EXPECT_EQ(gPlayerVoicePrefixes[2], L"nord");  // "Voix Est" holds North's voice
    // The [COULEURS] keys speak of the table, yet their values are expected in the bar's entry for
    // mode 0, with the macro expanded. The table's entry for mode 1 does not take a.bmp but gets
    // fond_vert.bmp.
    EXPECT_TRUE(gUseBarBackgroundByMode[0]);
    EXPECT_EQ(gBarBackgroundFileByMode[0], gProgramFolder + L"Fonds\\a.bmp");
    EXPECT_EQ(gTableBackgroundFileByMode[1], gProgramFolder + L"Fonds\\fond_vert.bmp");
}

TEST_F(SettingsTest, UserNumberOutsideRangeIsTheFirstUser) {
    for (const wchar_t* value : {L"0", L"7", L"-3", L"abc"}) {
        SaveTextFile(DecodeUtf8((folder / "data" / "quorvin.ini").string()),
                     std::wstring(L"[UTILISATEURS]\r\nUtilisateur=") + value + L";\r\n");
        // Starts from another user, so that a read which left the global alone would show as 4
        // instead of passing as 0.
        gCurrentUser = 4;
        ReadGlobalSettings();
        EXPECT_EQ(gCurrentUser, 0) << value;
    }
    gCurrentUser = 2;
    WriteUserSettings();
    EXPECT_TRUE(fs::exists(folder / "data" / "quorvin3.ini"));
    // The current user is a global that SetUp does not set itself, and UserFile names the first
    // user's file; leaving 2 here could make later tests write one file and look at another.
    gCurrentUser = 0;
}

TEST_F(SettingsTest, PathMacrosRoundTrip) {
    std::wstring path = L"<quorvin>Exemples\\donne.qvn";
    ExpandPathMacros(path);
    EXPECT_EQ(path, gProgramFolder + L"Exemples\\donne.qvn");
    CollapsePathMacros(path);
    EXPECT_EQ(path, L"<quorvin>Exemples\\donne.qvn");
    // A path under the data folder collapses to its own macro, <personnel>, so the stored text
    // stays valid when that folder lies elsewhere.
    std::wstring personal = gDataFolder + L"Parties\\a.qvn";
    CollapsePathMacros(personal);
    EXPECT_EQ(personal, L"<personnel>Parties\\a.qvn");
    // A macro counts at the start of a path; further in, the same letters are ordinary text and
    // must stay.
    std::wstring middle = L"C:\\x<quorvin>";
    ExpandPathMacros(middle);
    EXPECT_EQ(middle, L"C:\\x<quorvin>");
    std::wstring tooLong = L"<quorvin>" + std::wstring(600, L'a');
    ExpandPathMacros(tooLong);
    EXPECT_EQ(tooLong, L"");  // refused, not cut
    // A path into the old deal folder moves with the personal folder.
    gPersonalFolderInUse = true;
    // With the personal folder in use now but not in the last session, "<quorvin>Mes donnes\"
    // leads to the data folder instead of the program folder, where <quorvin> led at the top of
    // this test.
    gPersonalFolderLastSession = false;
    std::wstring moved = L"<quorvin>Mes donnes\\a.qvn";
    ExpandPathMacros(moved);
    EXPECT_EQ(moved, gDataFolder + L"Mes donnes\\a.qvn");
    // Put back because other tests expect <quorvin> paths to expand to the program folder.
    gPersonalFolderInUse = false;
}

TEST_F(SettingsTest, AnyTextSurvivesASaveAndTheOldFormStillReads) {
    // Each text in a recent-file entry, between neighbours that must stay whole too.
    const std::wstring texts[] = {
        gDataFolder + L"Mes donnes\\Essai \u00e9&'#;x.qvn",
        L"fin;",
        L";",
        L"[PREFERENCES]x=1;",
        L"ligne\r\ncoup\u00e9e;\r\n",
        L"\ue000r",
    };
    // The texts hold what has a meaning in the file itself: the ";" that ends a value, a section
    // header, line ends, and a private-use character. Written raw, they could cut the value short
    // or open a false section, which the neighbours and the later key would show.
    for (const std::wstring& text : texts) {
        gRecentFiles[0] = L"\\avant.qvn";
        gRecentFiles[1] = text;
        gRecentFiles[2] = L"\\apres.qvn";
        // 33 is neither the first-run default 20 nor the upgrade default 50, so it can come back
        // only from the file.
        gSavedGameDealsMax = 33;
        ASSERT_TRUE(WriteUserSettings());
        // The globals are wiped between save and read; otherwise texts still in memory could pass
        // for texts read back.
        gRecentFiles[0] = gRecentFiles[1] = gRecentFiles[2] = L"";
        gSavedGameDealsMax = 20;
        ReadUserSettings();
        EXPECT_EQ(gRecentFiles[0], L"\\avant.qvn");
        EXPECT_EQ(gRecentFiles[1], text);
        EXPECT_EQ(gRecentFiles[2], L"\\apres.qvn");
        EXPECT_EQ(gSavedGameDealsMax, 33) << "a key after the text";
    }
    // A file written before: values end at their ";", sections at their header.
    WriteUserFile(L"[PREFERENCES]\r\nVersion=127;\r\n\r\n[FICHIERS DE DONNES]\r\nFichier 0=<personnel>a.qvn;\r\n"
                  L"Fichier 1=;\r\n\r\n[FICHIERS]\r\nNombre donnes sauv\u00e9es=44;\r\n");
    // The old form has no special marking: "<personnel>a.qvn" ends at its ";" and expands to the
    // data folder, and "Fichier 1=;" is an empty entry, not a missing one.
    ReadUserSettings();
    EXPECT_EQ(gRecentFiles[0], gDataFolder + L"a.qvn");
    EXPECT_EQ(gRecentFiles[1], L"");
    EXPECT_EQ(gSavedGameDealsMax, 44);
}

TEST_F(SettingsTest, RuleOptionsReadOnlyThePreferenceCopy) {
    // The copy in play and the pending change get values unlike the expected preference 1, so a
    // read that touched them would be seen at the end.
    gRuleRiskStyle.current = 2;
    gRuleRiskStyle.pendingFlag = 1;
    gRuleRiskStyle.pendingValue = 2;
    // Under version 112 the stored risk values 0 and 2 both come back as 1, and the stored 1 of
    // the classic first round as 0: these old values are converted, not copied.
    for (int stored : {0, 2}) {
        WriteUserFile(L"[PREFERENCES]\r\nVersion=112;\r\nxDim=800;\r\n\r\n[ENCHERES]\r\nLimiter prises très risquées=" +
                      std::to_wstring(stored) + L";\r\nChoix 4 couleurs=1;\r\nPremier tour classique=1;\r\n");
        ReadUserSettings();
        EXPECT_EQ(gRuleRiskStyle.preference, 1) << stored;
        EXPECT_EQ(gRuleClassicFirstRound.preference, 0);
    }
    EXPECT_EQ(gRuleRiskStyle.current, 2);
    EXPECT_EQ(gRuleRiskStyle.pendingFlag, 1);
    EXPECT_EQ(gRuleRiskStyle.pendingValue, 2);
    // The pending change is carried by the rule dialog, never by the settings file.
    WriteUserSettings();
    std::wstring text;
    LoadTextFile(DecodeUtf8(UserFile().string()), text);
    // The preference 1 is what gets written, not the 2 that both the copy in play and the pending
    // change hold.
    EXPECT_NE(text.find(L"Limiter prises très risquées=1;"), std::wstring::npos);
}

TEST_F(SettingsTest, Version107KeepsEverythingInPreferences) {
    LoadFixture("quorvin_v107.ini");
    // After a read this global holds the version found in the file, not the one a save would
    // write.
    EXPECT_EQ(gUserIniVersion, 107);
    EXPECT_FALSE(gSoundsOn);
    EXPECT_EQ(gSavedGameDealsMax, 30);
    EXPECT_TRUE(gInstantDeal);  // dealing delay 0 below version 124
    EXPECT_EQ(gCardFaceSource, 2);  // 1 becomes 2 below version 116
}

TEST_F(SettingsTest, MigratedFilesMatchTheirGoldenRewrite) {
    struct Case {
        const char* input;
        const char* golden;
    };
    // The first-run file is its own golden file: reading and saving it must not change a byte. The
    // other three are rewritten on saving.
    const Case cases[] = {
        {"quorvin_v107.ini", "quorvin_v107_saved.ini"},
        {"quorvin_v118.ini", "quorvin_v118_saved.ini"},
        {"quorvin_first_run.ini", "quorvin_first_run.ini"},
        {"quorvin_upgrade.ini", "quorvin_upgrade_saved.ini"},
    };
    for (const Case& c : cases) {
        LoadFixture(c.input);
        ASSERT_TRUE(WriteUserSettings());
        std::string first = ReadBytes(UserFile());
        EXPECT_EQ(first, ReadBytes(fs::path(QUORVIN_FIXTURES_DIR) / "files" / c.golden)) << c.input;
        // The saved file must be a fixed point: read and saved again, it gives the same bytes. A
        // conversion for old versions must therefore not act a second time on values already
        // converted.
        ReadUserSettings();
        ASSERT_TRUE(WriteUserSettings());
        EXPECT_EQ(ReadBytes(UserFile()), first) << "saving twice: " << c.input;
    }
}

TEST_F(SettingsTest, Version118ResetsTouchTooltipsAndConvertsRules) {
    LoadFixture("quorvin_v118.ini");
    EXPECT_EQ(gTouchTooltipMode, 0);
    EXPECT_FALSE(gFullScreen);  // not allowed
    EXPECT_FALSE(gReopenDealFileAtStart);  // "Conserver le fichier ouvert" off
    EXPECT_EQ(gRecentFolders[0], gMyDealsFolder);
    // The folder in use is the program's own Langages, although C:\Langues heads the list of
    // recent ones.
    EXPECT_EQ(gLanguageFolder, gProgramFolder + L"Langages");
    EXPECT_EQ(gLanguageRecentFolders[0], L"C:\\Langues");
}

TEST_F(SettingsTest, VersionGatedRules) {
    // Below 112 the strategy keys stand in the card-play section.
    WriteUserFile(L"[PREFERENCES]\r\nVersion=111;\r\nxDim=9;\r\n\r\n[JEU DE LA CARTE]\r\nNiveau carte=2;\r\n"
                  L"\r\n[STRATEGIE]\r\nNiveau carte=1;\r\n");
    // The key stands in both sections with different values, so the result tells which one was
    // read: 2 from the card-play section at version 111, 1 from the strategy section at 112.
    ReadUserSettings();
    EXPECT_EQ(gRuleCardPlayLevel.preference, 2);
    WriteUserFile(L"[PREFERENCES]\r\nVersion=112;\r\nxDim=9;\r\n\r\n[JEU DE LA CARTE]\r\nNiveau carte=2;\r\n"
                  L"\r\n[STRATEGIE]\r\nNiveau carte=1;\r\n");
    ReadUserSettings();
    EXPECT_EQ(gRuleCardPlayLevel.preference, 1);
    // Below 104 the coinchée target becomes 2000.
    WriteUserFile(L"[PREFERENCES]\r\nVersion=103;\r\nxDim=9;\r\nTotal coinchée=1500;\r\n");
    ReadUserSettings();
    EXPECT_EQ(gRuleTargetCoinche.preference, 2000);
    // Statistics totals: draws and compared games follow what was read.
    WriteUserFile(L"[PREFERENCES]\r\nVersion=127;\r\nxDim=9;\r\n\r\n[STATISTIQUES]\r\nTotal Gains U NS=5;\r\n"
                  L"Total Gains U EO=3;\r\nTotal Gains O NS=2;\r\nTotal Comparaison U=4;\r\nTotal Comparaison O=1;\r\n"
                  L"Total Parties=8;\r\n\r\n[JEU]\r\nAvantage Nord-Sud=-2;\r\n");
    // The file gives no draws: the 5 + 3 wins exceed the 4 + 1 comparisons by 3, the number
    // expected. The 8 compared games equal 4 + 1 + 3.
    ReadUserSettings();
    EXPECT_EQ(gStatDraws, 3);
    EXPECT_EQ(gStatComparedGames, 8);
    EXPECT_TRUE(gAdvantageWindowOpen);
    // A run whose deal delay is not 0 keeps animated dealing below 124.
    WriteUserFile(L"[PREFERENCES]\r\nVersion=123;\r\nxDim=9;\r\n\r\n[RYTHME]\r\nDélai distibution=3;\r\n");
    // The counterpart of the version 107 fixture, whose delay 0 turns instant dealing on. Keep the
    // key's spelling "distibution" as it stands, since keys are matched by their text.
    ReadUserSettings();
    EXPECT_FALSE(gInstantDeal);
    EXPECT_EQ(GetSettingsDelayTenths(0), 3);
}

TEST_F(SettingsTest, AccessibilityComesBackAfterTwoSaves) {
    // From a counter of 0, one step and save are not enough: the selection reads back as false. It
    // has to be chosen again before the second step and save, after which it reads back as true.
    gAccessibilitySelection = true;
    gAccessibilityCounter = 0;
    StepAccessibilityHistory();
    WriteUserSettings();
    ReadUserSettings();
    EXPECT_FALSE(gAccessibilitySelection);
    gAccessibilitySelection = true;
    StepAccessibilityHistory();
    WriteUserSettings();
    ReadUserSettings();
    EXPECT_TRUE(gAccessibilitySelection);
    // A version 125 file with the mode set to 1 turns the selection on at the first read, with no
    // second save needed.
    WriteUserFile(L"[PREFERENCES]\r\nVersion=125;\r\nxDim=9;\r\n\r\n[ACCESSIBILITE]\r\nMode accessibilité=1;\r\n");
    ReadUserSettings();
    EXPECT_TRUE(gAccessibilitySelection);
}

TEST_F(SettingsTest, FailedSaveKeepsThePreviousFile) {
    gSoundsOn = false;
    ASSERT_TRUE(WriteUserSettings());
    std::string before = ReadBytes(UserFile());
    gSoundsOn = true;
    // Set after the first save, which has to succeed to leave a previous file. The sounds setting
    // differs between that file and memory, so the last read shows which state survived.
    gTestFailWriteAfterBytes = 100;  // the disk fills up in the middle of the save
    EXPECT_FALSE(WriteUserSettings());
    EXPECT_EQ(ReadBytes(UserFile()), before);
    // A failed save must also remove its temporary file, not just spare the real one.
    for (const auto& entry : fs::directory_iterator(folder / "data"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
    ReadUserSettings();
    EXPECT_FALSE(gSoundsOn);
}

// A delay from the file is taken into its two digits of tenths before it
// becomes milliseconds: no overflow into a huge or wrapped delay.
TEST_F(SettingsTest, PaceDelaysAreClampedBeforeTheyBecomeMilliseconds) {
    // Values are tenths of a second held to 0 to 99: 100 becomes 99 and -5 becomes 0, while 99 and
    // 7 pass unchanged.
    const struct { const wchar_t* value; int tenths; } cases[] = {
        {L"123456789", 99}, {L"-5", 0}, {L"99", 99}, {L"100", 99}, {L"7", 7},
    };
    for (const auto& c : cases) {
        WriteUserFile(std::wstring(L"[PREFERENCES]\r\nVersion=127;\r\n\r\n[RYTHME]\r\nD\u00e9lai carte=") + c.value +
                      L";\r\n");
        ReadUserSettings();
        EXPECT_EQ(GetSettingsDelayTenths(5), c.tenths) << c.value;
        // The second round goes through the conversion both ways: 99 tenths are 9900 milliseconds
        // in memory and must be written as 99 again.
        ASSERT_TRUE(WriteUserSettings());
        ReadUserSettings();
        EXPECT_EQ(GetSettingsDelayTenths(5), c.tenths) << c.value;
    }
}

// The settings file in the ANSI form: every defined byte of the high half
// reads as its character, the last one included.
TEST_F(SettingsTest, AnsiFileReadsTheWholeHighHalf) {
    // In Windows-1252 these bytes are Ÿ, €, Œ, œ and ÿ. A hex escape takes in every hex digit
    // after it, so the last one may be followed by ";" but not by a letter from a to f.
    const std::string bytes = "[PREFERENCES]\r\nVersion=127;\r\n\r\n[NOMS]\r\nNom Sud=\x9f\x80\x8c\x9c\xff;\r\n";
    std::ofstream(UserFile(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ReadUserSettings();
    EXPECT_EQ(gPlayerNames[0], L"\u0178\u20ac\u0152\u0153\u00ff");
    // The first five bytes have no character in Windows-1252 and become the control codes of the
    // same number; 0x9f, the sixth, does have one.
    const std::wstring decoded = DecodeAnsi(reinterpret_cast<const unsigned char*>("\x81\x8d\x8f\x90\x9d\x9f"), 6);
    EXPECT_EQ(decoded, L"\u0081\u008d\u008f\u0090\u009d\u0178");
}

// A save killed half-way leaves its temporary file; the next save of that
// file, or the next start, takes it away. A save under way in another
// running process keeps its own.
TEST_F(SettingsTest, LeftoverTemporaryFilesGoAtTheNextSaveOrStart) {
    // The child leaves by _exit, so it neither runs the parent's exit handlers nor flushes its
    // copied output buffers. Until waitpid collects it, its pid still exists and would not count
    // as dead.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);   // its pid now names no running process
    const fs::path dead = UserFile().string() + ".tmp-" + std::to_string(child);
    // The parent process is sure to be running and is not this one, so it stands for another
    // program in the middle of a save.
    const fs::path live = UserFile().string() + ".tmp-" + std::to_string(getppid());
    const fs::path other = folder / "data" / "quorvin1.ini.tmp-notapid";
    for (const fs::path& p : {dead, live, other}) std::ofstream(p).put('x');
    ASSERT_TRUE(WriteUserSettings());
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(other));

    const fs::path global = (folder / "data" / "quorvin.ini").string() + ".tmp-" + std::to_string(child);
    std::ofstream(global).put('x');
    // The save above has removed this file, so it is made again to check that a start cleans up
    // beside the user file as well as beside the global one.
    std::ofstream(dead).put('x');
    LoadAllSettings(L"");
    EXPECT_FALSE(fs::exists(global));
    EXPECT_FALSE(fs::exists(dead));
    fs::remove(live);
}

// The saved pack is a pack of the 32 cards, or the first run's pack.
TEST_F(SettingsTest, ADamagedSavedPackGivesTheFirstRunPack) {
    // "A" to "Z" stand for cards 0 to 25 and "a" to "f" for 26 to 31, so the first row is the pack
    // from 31 down to 0. The others repeat one card, begin with a letter past "f", or stop after
    // six cards.
    const struct { const wchar_t* letters; bool kept; } cases[] = {
        {L"fedcbaZYXWVUTSRQPONMLKJIHGFEDCBA", true},
        {L"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", false},
        {L"zedcbaZYXWVUTSRQPONMLKJIHGFEDCBA", false},
        {L"fedcba", false},
    };
    for (const auto& c : cases) {
        WriteUserFile(std::wstring(L"[PREFERENCES]\r\nVersion=127;\r\n\r\n[FICHIERS DE DONNES]\r\nPaquet utilisateur=") + c.letters + L";\r\n");
        ReadUserSettings();
        // Kept or replaced, the pack must hold no card twice and none outside 0 to 31. The range
        // is tested first, because the card is also the index into seen.
        bool seen[32] = {};
        for (int card : gLastDeck) {
            ASSERT_TRUE(card >= 0 && card < 32 && !seen[card]) << "card " << card;
            seen[card] = true;
        }
        // Card 31 on top means the stored pack was kept, 0 that the first run's pack took its
        // place. The label takes six letters, the whole length of the shortest row.
        EXPECT_EQ(gLastDeck[0], c.kept ? 31 : 0) << std::string(c.letters, c.letters + 6);
    }
}

}  // namespace
