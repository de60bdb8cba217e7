// The command line: user digit, deal file, options F and #n, and the text
// built from the process arguments.
#include <string>

#include <gtest/gtest.h>

#include "files/settings_keys.h"
#include "shell/command_line.h"

namespace {

// Feeds command-line texts through the parser and compares the globals it fills.
// TakeCommandLineFile splits a text into file and options, CompleteCommandLineFile then finishes
// the file name, and ConsumeCommandLineFile clears the pending request once it is used.
// BuildCommandLineTail works at the other end, turning process arguments into such a text. Because
// the results live in globals, the tests reset what an earlier case may have left.
struct FileCase {
    const wchar_t* text;
    bool found;
    const wchar_t* file;     // after completion
    int dealNumber;
    bool optionF;
    int userDigit;
};

// Place and form decide the meaning. A 3 before the path is no user digit, a 3 after it is. F and
// #5 count as options after an unquoted name ending in .qvn; without that ending they become part
// of the name, giving "donnes F #5.qvn", and after a quoted path they are dropped.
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
    // "#" carries a deal of the file (1-999) or a request of another
    // instance (-1 to -3); any other number is no number.
    {L"/tmp/a.qvn #999", true, L"/tmp/a.qvn", 999, false, 0},
    {L"/tmp/a.qvn #1000", true, L"/tmp/a.qvn", 0, false, 0},
    {L"/tmp/a.qvn #-1", true, L"/tmp/a.qvn", -1, false, 0},
    {L"/tmp/a.qvn F #-3", true, L"/tmp/a.qvn", -3, true, 0},
    {L"/tmp/a.qvn #-4", true, L"/tmp/a.qvn", 0, false, 0},
    {L"/tmp/a.qvn #-8889", true, L"/tmp/a.qvn", 0, false, 0},
    {L"/tmp/a.qvn #0", true, L"/tmp/a.qvn", 0, false, 0},
};

TEST(CommandLine, FileOptionsAndUserDigitFollowTheTable)
{
    for (const FileCase& c : kFileCases) {
        // Cleared for each row, so that a value from the row before can neither satisfy nor spoil
        // the checks.
        gStartedWithOptionF = 0;
        gCommandLineDealNumber = 0;
        EXPECT_EQ(TakeCommandLineFile(c.text), c.found) << c.text;
        EXPECT_EQ(gCommandLineFileGiven != 0, c.found) << c.text;
        if (c.found) CompleteCommandLineFile();
        EXPECT_EQ(std::wstring(gCommandLineFile), std::wstring(c.file)) << c.text;
        EXPECT_EQ(gCommandLineDealNumber, c.dealNumber) << c.text;
        EXPECT_EQ(gStartedWithOptionF != 0, c.optionF) << c.text;
        // The digit is searched in the original text, apart from the file: "/tmp/a.qvn,4;5" stays
        // whole as the file name and still yields 5.
        EXPECT_EQ(FindCommandLineUserDigit(c.text), c.userDigit) << c.text;
    }
}

TEST(CommandLine, AnOverlongFileIsCutToItsBuffer)
{
    // This makes 2001 characters. One place of the buffer belongs to the terminator, so
    // kCommandLineChars - 1 characters may remain.
    std::wstring longName = L"/" + std::wstring(2000, L'a');
    ASSERT_TRUE(TakeCommandLineFile(longName.c_str()));
    EXPECT_EQ(std::wstring(gCommandLineFile).size(), static_cast<std::size_t>(kCommandLineChars - 1));
    // The name has no extension to end it, so completion has a reason to append one; with the
    // buffer full the length must stay as it is.
    CompleteCommandLineFile();
    EXPECT_EQ(std::wstring(gCommandLineFile).size(), static_cast<std::size_t>(kCommandLineChars - 1));
}

TEST(CommandLine, TheStartupFileIsPendingUntilTheOpenTakesIt)
{
    gReopenDealFileAtStart = false;
    TakeStartupCommandLineFile(L"/tmp/x.qvn #7");
    // Beyond parsing, the startup variant marks the file as pending through two flags. Consuming
    // it must drop both flags and the deal number, here from 7 to 0, or a later open would take
    // the request again.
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
    // The arguments another instance gives: a path with blanks, then its options.
    const std::wstring tail = BuildCommandLineTail({"/tmp/Mes donnes/Sauv 2.qvn", "F", "#3"});
    // The table above drops options after a quoted path, yet a path with blanks must keep F and #3
    // here. The text is therefore judged by parsing it back, not by its exact form.
    gStartedWithOptionF = 0;
    ASSERT_TRUE(TakeCommandLineFile(tail.c_str())) << tail;
    CompleteCommandLineFile();
    EXPECT_EQ(std::wstring(gCommandLineFile), L"/tmp/Mes donnes/Sauv 2.qvn") << tail;
    EXPECT_EQ(gCommandLineDealNumber, 3) << tail;
    EXPECT_EQ(gStartedWithOptionF, 1) << tail;
    ConsumeCommandLineFile();
    gStartedWithOptionF = 0;

    const std::wstring relative = BuildCommandLineTail({"mes donnes.qvn"});
    ASSERT_GE(relative.size(), 2u);
    // The current folder differs from run to run, so only the two ends of the text are checked: a
    // quote and a slash in front, the given name and a closing quote behind.
    EXPECT_EQ(relative.substr(0, 2), L"\"/");
    EXPECT_NE(relative.find(L"/mes donnes.qvn\""), std::wstring::npos) << relative;
    EXPECT_EQ(BuildCommandLineTail({"/abs/a.qvn", "2"}), L"/abs/a.qvn 2");
    EXPECT_EQ(BuildCommandLineTail({"4"}), L"4");
    EXPECT_EQ(BuildCommandLineTail({}), L"");
}

}  // namespace
