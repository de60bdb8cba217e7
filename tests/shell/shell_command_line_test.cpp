// The command line: user digit, deal file, options F and #n, and the text
// built from the process arguments.
#include <string>

#include <gtest/gtest.h>

#include "files/settings_keys.h"
#include "shell/command_line.h"

namespace {

struct FileCase {
    const wchar_t* text;
    bool found;
    const wchar_t* file;     // after completion
    int dealNumber;
    bool optionF;
    int userDigit;
};

const FileCase kFileCases[] = {
    {L"3", false, L"", 0, false, 3},
    {L"", false, L"", 0, false, 0},
    {L"3 /home/u/donnes.qvn", true, L"/home/u/donnes.qvn", 0, false, 0},
    {L"/home/u/donnes.qvn 3", true, L"/home/u/donnes.qvn", 0, false, 3},
    {L"/home/u/donnes.qvn F #5", true, L"/home/u/donnes.qvn", 5, true, 0},
    {L"/home/u/donnes F #5", true, L"/home/u/donnes F #5.qvn", 0, false, 0},
    {L"\"/home/u/mes donnes.qvn\" F #5", true, L"/home/u/mes donnes.qvn", 0, false, 0},
    {L"\"\" /home/u/a.qvn", true, L"/home/u/a.qvn", 0, false, 0},
    {L"/tmp/partie.qvn F #-2", true, L"/tmp/partie.qvn", -2, true, 0},
    {L"/tmp/a.qvn,4;5", true, L"/tmp/a.qvn,4;5", 0, false, 5},
};

TEST(CommandLine, FileOptionsAndUserDigitFollowTheTable)
{
    for (const FileCase& c : kFileCases) {
        gStartedWithOptionF = 0;
        gCommandLineDealNumber = 0;
        EXPECT_EQ(TakeCommandLineFile(c.text), c.found) << c.text;
        EXPECT_EQ(gCommandLineFileGiven != 0, c.found) << c.text;
        if (c.found) CompleteCommandLineFile();
        EXPECT_EQ(std::wstring(gCommandLineFile), std::wstring(c.file)) << c.text;
        EXPECT_EQ(gCommandLineDealNumber, c.dealNumber) << c.text;
        EXPECT_EQ(gStartedWithOptionF != 0, c.optionF) << c.text;
        EXPECT_EQ(FindCommandLineUserDigit(c.text), c.userDigit) << c.text;
    }
}

TEST(CommandLine, AnOverlongFileIsCutToItsBuffer)
{
    std::wstring longName = L"/" + std::wstring(2000, L'a');
    ASSERT_TRUE(TakeCommandLineFile(longName.c_str()));
    EXPECT_EQ(std::wstring(gCommandLineFile).size(), static_cast<std::size_t>(kCommandLineChars - 1));
    CompleteCommandLineFile();
    EXPECT_EQ(std::wstring(gCommandLineFile).size(), static_cast<std::size_t>(kCommandLineChars - 1));
}

TEST(CommandLine, TheStartupFileIsPendingUntilTheOpenTakesIt)
{
    gReopenDealFileAtStart = false;
    TakeStartupCommandLineFile(L"/tmp/x.qvn #7");
    EXPECT_TRUE(gReopenDealFileAtStart);
    EXPECT_EQ(gOpeningCommandLineFile, 1);
    EXPECT_EQ(gCommandLineDealNumber, 7);
    ConsumeCommandLineFile();
    EXPECT_FALSE(gReopenDealFileAtStart);
    EXPECT_EQ(gOpeningCommandLineFile, 0);
    EXPECT_EQ(gCommandLineDealNumber, 0);
}

TEST(CommandLine, ArgumentsBecomeOneTextWithAnAbsoluteFile)
{
    const std::wstring tail = BuildCommandLineTail({"mes donnes.qvn", "F", "#3"});
    ASSERT_GE(tail.size(), 2u);
    EXPECT_EQ(tail.substr(0, 2), L"\"/");
    EXPECT_NE(tail.find(L"/mes donnes.qvn\" F #3"), std::wstring::npos) << tail;
    EXPECT_EQ(BuildCommandLineTail({"/abs/a.qvn", "2"}), L"/abs/a.qvn 2");
    EXPECT_EQ(BuildCommandLineTail({"4"}), L"4");
    EXPECT_EQ(BuildCommandLineTail({}), L"");
}

}  // namespace
