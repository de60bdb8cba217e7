// Deal-file mode: opening a file from the recent files, moving among its
// deals, saving the position, and a file that disappears while open.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "deal_test_support.h"
#include "dialogs/message_boxes.h"
#include "files/deal_file_commands.h"
#include "files/deal_keys.h"
#include "files/deal_navigation_commands.h"
#include "files/deal_reader.h"
#include "files/deal_writer.h"
#include "engine/game_lifecycle.h"
#include "files/recent_deal_files.h"
#include "files/special_deal_files.h"
#include "files/program_paths.h"
#include "shell/host_predicates.h"

#include <cwctype>
#include "files/sectioned_text.h"
#include "resources/file_access.h"
#include "platform/backend/headless/headless.h"
#include "platform/dialogs/dialog_driver.h"
#include "resources/string_helpers.h"
#include "resources/text_encoding.h"
#include "resources/text_lookup.h"
#include "shell/command_line.h"
#include "shell/dialog_toolkit.h"

using namespace deal_test;

namespace {

std::wstring MakeFile(const char* name, int deals)
{
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR "/deal_mode");
    const std::wstring path =
        L"" QUORVIN_TEST_OUTPUT_DIR "/deal_mode/" + std::wstring(name, name + std::strlen(name));
    SaveTextFile(path, L"[ENTETE]\r\nFormat=Fichier_de_donnes_de_BELOTE;\r\nVersion=105;\r\nDonne_courante=2;\r\n");
    gDealFilePath = path;
    gDealCount = 0;
    SetUpPlayedDeal();
    gRuleBeloteType.current = 0;
    for (int i = 1; i <= deals; ++i) {
        gDealer = i % 4;
        gDealTitle = L"Donne " + std::to_wstring(i);
        WriteDeal(i, true, false);
        ++gDealCount;
    }
    return path;
}

TEST(DealFileMode, OpensFromTheRecentFilesAndMovesAmongTheDeals)
{
    const std::wstring path = MakeFile("twelve.qvn", 12);
    for (std::wstring& entry : gRecentFiles) entry.clear();
    gRecentFiles[0] = path;
    gDealFileMode = false;
    CmdOpenRecentFile(0, 1);
    ASSERT_TRUE(gDealFileMode);
    EXPECT_EQ(gDealCount, 12);
    EXPECT_EQ(gCurrentDealNumber, 2);  // a recent file starts at its stored deal
    EXPECT_EQ(gDealTitle, L"Donne 2");
    const struct {
        void (*move)();
        int expected;
    } kMoves[] = {{GoToNextDeal, 3},    {GoToLastDeal, 12},     {GoToNextDeal, 12}, {GoBackTenDeals, 2},
                  {GoBackTenDeals, 1},  {GoToPreviousDeal, 1},  {GoForwardTenDeals, 11},
                  {GoForwardTenDeals, 12}, {GoToFirstDeal, 1}};
    for (const auto& m : kMoves) {
        m.move();
        EXPECT_EQ(gCurrentDealNumber, m.expected);
        EXPECT_EQ(gDealTitle, L"Donne " + std::to_wstring(m.expected));
    }
    GoToTypedDealNumber(L"0");
    EXPECT_EQ(gCurrentDealNumber, 1);
    GoToTypedDealNumber(L"2000");
    EXPECT_EQ(gCurrentDealNumber, 12);
    GoToTypedDealNumber(L"");
    EXPECT_EQ(gCurrentDealNumber, 12);
    OnDealMouseWheel(-60);
    EXPECT_EQ(gCurrentDealNumber, 12);
    OnDealMouseWheel(360);
    EXPECT_EQ(gCurrentDealNumber, 11);

    // Closing writes the deal shown into the header; the file stays a recent file.
    CloseDealFile();
    EXPECT_FALSE(gDealFileMode);
    EXPECT_EQ(GetSectionInt(L"ENTETE", 1, L"Donne_courante", 0, FileSource(path)), 11);
    EXPECT_TRUE(IsInRecentFiles(path));
}

TEST(DealFileMode, AFileRemovedWhileOpenIsNeitherReadNorWritten)
{
    const std::wstring path = MakeFile("gone.qvn", 3);
    for (std::wstring& entry : gRecentFiles) entry.clear();
    ASSERT_TRUE(OpenDealFileByPath(path, true));
    EXPECT_EQ(gCurrentDealNumber, 1);  // opened for the first time
    DeleteProgramFile(path);
    gLastMessageBoxTextId = 0;
    GoToNextDeal();
    EXPECT_EQ(gCurrentDealNumber, 1);
    EXPECT_EQ(gLastMessageBoxTextId, 30511);
    CmdSaveStudyPosition();
    EXPECT_FALSE(ProgramPathExists(path));
    CloseDealFile();

    // A damaged file is refused with the program's box and left as it was.
    SaveTextFile(path, L"[ENTETE]\r\nFormat=autre;\r\n");
    gLastMessageBoxTextId = 0;
    EXPECT_FALSE(OpenDealFileByPath(path, true));
    EXPECT_FALSE(gDealFileMode);
    std::wstring text;
    LoadTextFile(path, text);
    EXPECT_EQ(text, L"[ENTETE]\r\nFormat=autre;\r\n");
}

TEST(DealFileMode, AStudiedDealIsLeftWithF7AndPlaysInAnotherVariant)
{
    const std::wstring path = MakeFile("study.qvn", 2);
    ASSERT_TRUE(OpenDealFileByPath(path, true));
    EXPECT_GT(gPlayStepsRecorded, 0);
    EXPECT_TRUE(gDealInProgress);
    EXPECT_TRUE(gCardPlayPhase);
    CmdStopStudyingDeal();
    EXPECT_FALSE(gDealInProgress);
    EXPECT_FALSE(gCardPlayPhase);
    EXPECT_TRUE(gReviewMode);
    EXPECT_TRUE(gDealFileMode);

    // The variant of the file deal changes for the study only.
    gRuleBeloteType.preference = kClassique;
    LoadCurrentFileDeal();
    CmdSetBeloteType(kCoinchee);
    EXPECT_EQ(gRuleBeloteType.current, kCoinchee);
    EXPECT_EQ(gRuleBeloteType.preference, kClassique);
    EXPECT_EQ(gBidsRecorded, 0);
    EXPECT_EQ(gPlayStepsRecorded, 0);
    EXPECT_TRUE(gBiddingPhase);
    CmdSetGameLength(1);
    EXPECT_EQ(gRuleGameType.current, 1);
    EXPECT_EQ(gRuleGameType.preference, 0);
    // Closing gives the preferences back.
    CloseDealFile();
    EXPECT_EQ(gRuleBeloteType.current, kClassique);
    EXPECT_EQ(gRuleGameType.current, 0);
}

TEST(DealFileMode, TheExampleFilesOpenForStudyAndStayProtected)
{
    const std::wstring saved = gExamplesFolder;
    const std::string folder = QUORVIN_TEST_OUTPUT_DIR "/../data/Exemples/_Standard";
    gExamplesFolder = std::wstring(folder.begin(), folder.end());
    gProtectExampleFiles = 1;
    for (int i = 0; i < kExampleFileCount; ++i) {
        const std::wstring path = BuildExampleFilePath(i);
        SCOPED_TRACE(i);
        ASSERT_TRUE(CheckDealFileHeader(path));
        EXPECT_TRUE(IsFileWriteProtected(path));
        // The same path in other letter case is the same example.
        std::wstring upper = path;
        for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
        EXPECT_TRUE(IsExampleFile(upper));
    }
    std::wstring before;
    LoadTextFile(BuildExampleFilePath(0), before);
    CmdOpenExampleFile(0);
    ASSERT_TRUE(gDealFileMode);
    EXPECT_GE(gDealCount, 1);
    EXPECT_FALSE(gDealTitle.empty());
    EXPECT_EQ(gDealTitle.find(L"Donne par défaut"), std::wstring::npos);  // a full pack
    GoToNextDeal();
    EXPECT_EQ(gCurrentDealNumber, 2);
    gLastMessageBoxTextId = 0;
    CmdSaveStudyPosition();
    EXPECT_EQ(gLastMessageBoxTextId, 30510);
    CloseDealFile();
    std::wstring after;
    LoadTextFile(BuildExampleFilePath(0), after);
    EXPECT_EQ(after, before);  // the header is not written into an example
    EXPECT_FALSE(IsFileWriteProtected(L"" QUORVIN_TEST_OUTPUT_DIR "/no such file.qvn"));
    gExamplesFolder = saved;
}

TEST(DealFileMode, RecentFilesMoveToTheHeadWithoutDuplicates)
{
    for (std::wstring& entry : gRecentFiles) entry.clear();
    AddToRecentFiles(L"\\a\\un.qvn");
    AddToRecentFiles(L"\\a\\deux.qvn");
    AddToRecentFiles(L"\\A\\UN.qvn");
    EXPECT_EQ(gRecentFiles[0], L"\\A\\UN.qvn");
    EXPECT_EQ(gRecentFiles[1], L"\\a\\deux.qvn");
    EXPECT_TRUE(gRecentFiles[2].empty());
    AddToRecentFiles(BuildGameDealsFilePath());
    EXPECT_EQ(gRecentFiles[0], L"\\A\\UN.qvn");
    EXPECT_EQ(RecentFileMenuLabel(0, L"\\a\\un.qvn", false), L"&1  un.qvn");
    EXPECT_EQ(RecentFileMenuLabel(9, L"\\a\\un.qvn", true), L"1&0 \\a\\un.qvn");
}

}  // namespace

// A file that cannot be opened is refused with the program's box, which says
// why: a file that is there but damaged is not of the required format; a file
// that is gone cannot be found. From the recent files as from the command line.
TEST(DealFileMode, ARefusedFileGetsTheMessageOfWhatIsWrongWithIt)
{
    HeadlessInstall();
    RegisterCustomControls(nullptr);
    std::filesystem::create_directories(QUORVIN_TEST_OUTPUT_DIR "/deal_mode");
    const std::wstring damaged = L"" QUORVIN_TEST_OUTPUT_DIR "/deal_mode/damaged.qvn";
    const std::wstring missing = L"" QUORVIN_TEST_OUTPUT_DIR "/deal_mode/missing.qvn";
    SaveTextFile(damaged, L"[ENTETE]\r\nFormat=autre;\r\n\x0001\x00ff garbage");
    DeleteProgramFile(missing);
    const struct {
        const wchar_t* path;
        bool fromCommandLine;
        int reason;
    } kCases[] = {
        {damaged.c_str(), false, 30502},
        {damaged.c_str(), true, 30502},
        {missing.c_str(), false, 30503},
        {missing.c_str(), true, 30503},
    };
    for (const auto& c : kCases) {
        std::wstring shown;
        PlatformSetDialogIdleHook([&shown](HWND box) {
            wchar_t text[600] = L"";
            GetDlgItemTextW(box, kMessageBoxText, text, 600);
            shown = text;
            EndDialog(box, IDOK);
        });
        for (std::wstring& entry : gRecentFiles) entry.clear();
        gRecentFiles[0] = c.path;
        gDealFileMode = false;
        if (c.fromCommandLine) {
            CopyTextBounded(gCommandLineFile, kCommandLineChars, c.path);
            gOpeningCommandLineFile = 1;
            CmdOpenRecentFile(0, 0);
        } else {
            CmdOpenRecentFile(0, 1);
        }
        PlatformSetDialogIdleHook(nullptr);
        EXPECT_FALSE(gDealFileMode);
        EXPECT_EQ(shown, TextOf(30501) + L"\n\n" + TextOf(c.reason)) << c.fromCommandLine;
    }
    std::wstring text;
    LoadTextFile(damaged, text);
    EXPECT_EQ(text, L"[ENTETE]\r\nFormat=autre;\r\n\x0001\x00ff garbage");
}

// A deal file opened from the command line is read from disk once, and
// stepping through its deals reads it no more; a change made on disk by
// another program is read, once, at the next step.
TEST(DealFileMode, AnOpenFileIsReadOncePerOpeningAndPerChangeOnDisk)
{
    namespace fs = std::filesystem;
    const std::wstring path = MakeFile("counted.qvn", 60);
    const fs::path host = ResolveProgramPath(path);
    // As a file that has been on disk a while, written by another program.
    std::string bytes;
    ReadWholeFile(path, bytes);
    const auto rewrite = [&](const std::string& content, int hoursAgo) {
        std::ofstream(host, std::ios::binary | std::ios::trunc).write(content.data(), std::streamsize(content.size()));
        fs::last_write_time(host, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    };
    rewrite(bytes, 2);
    for (std::wstring& entry : gRecentFiles) entry.clear();
    gDealFileMode = false;
    CopyTextBounded(gCommandLineFile, kCommandLineChars, path.c_str());
    gOpeningCommandLineFile = 1;
    gCommandLineDealNumber = 3;
    const long long before = gWholeFileReads;
    CmdOpenRecentFile(0, 0);
    ASSERT_TRUE(gDealFileMode);
    EXPECT_EQ(gCurrentDealNumber, 3);
    EXPECT_EQ(gWholeFileReads - before, 1) << "opening";
    for (int step = 0; step < 50; ++step) GoToNextDeal();
    EXPECT_EQ(gCurrentDealNumber, 53);
    EXPECT_EQ(gDealTitle, L"Donne 53");
    EXPECT_EQ(gWholeFileReads - before, 1) << "stepping";

    // Another program changes a title in place, same size, same file.
    const std::string from = EncodeUtf16Le(L"Titre=Donne_54;"), to = EncodeUtf16Le(L"Titre=Autre_54;");
    const std::size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, from.size(), to);
    rewrite(bytes, 1);
    GoToNextDeal();
    EXPECT_EQ(gDealTitle, L"Autre 54");
    GoToNextDeal();
    EXPECT_EQ(gDealTitle, L"Donne 55");
    EXPECT_EQ(gWholeFileReads - before, 2) << "after the change";
    CloseDealFile();
}
