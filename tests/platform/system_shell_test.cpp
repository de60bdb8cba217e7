// Opening documents with the desktop's opener, and starting the program again,
// always with an argument vector.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "system_test_support.h"

namespace {

// Checks how ShellExecuteW opens documents and restarts the program, and how SplitParameters cuts
// a parameter string into arguments. Results are small integers in an HINSTANCE, with values above
// 32 meaning success, and this helper makes them comparable. The launched process reports by
// writing the arguments it received, each followed by '|', to a file that WaitForFile polls. The
// opener is replaced through a setting that outlasts a single call, so the test that changes it
// resets it at its end.
int Code(HINSTANCE result) { return static_cast<int>(reinterpret_cast<std::intptr_t>(result)); }

// Waits for a file that another process writes.
std::string WaitForFile(const std::string& path)
{
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(path, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), {});
        // Both writers finish with a newline, so a last character other than that means the
        // content is still incomplete. 500 tries of 10 ms make about five seconds.
        if (!content.empty() && content.back() == '\n') return content;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "<timeout>";
}

std::wstring OwnPath()
{
    wchar_t path[4096];
    const DWORD n = GetModuleFileNameW(nullptr, path, 4096);
    // The returned length leaves out the terminating null, so it is used as it is.
    return std::wstring(path, n);
}

} // namespace

TEST(SystemShell, OpensDocumentsWithTheDesktopOpener)
{
    TempFolder temp;
    temp.WriteNative("Aide/AideHtml/AIDGEN_Sommaire.html", "<html>");
    // The script repeats '%s|' for each argument, so one containing spaces still shows a single
    // '|'. The newline comes from a separate command and marks the record as complete.
    temp.WriteNative("opener", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/opened\"\necho >> \"$(dirname \"$0\")/opened\"\n");
    chmod(temp.NativeChild("opener").c_str(), 0755);
    SetDesktopOpenerForTesting(temp.NativeChild("opener").c_str());

    // Differs from the created file in case and in separators; the opener is expected to get the
    // name as it stands on disk.
    const std::wstring page = temp.Windows() + L"aide\\AideHtml\\aidgen_sommaire.html";
    EXPECT_GT(Code(ShellExecuteW(nullptr, L"open", page.c_str(), nullptr, nullptr, 1)), 32);
    EXPECT_EQ(WaitForFile(temp.NativeChild("opened")), temp.NativeChild("Aide/AideHtml/AIDGEN_Sommaire.html") + "|\n");

    // The old record has to go first, or WaitForFile would return it at once.
    unlink(temp.NativeChild("opened").c_str());
    // The spaces, the semicolon and $HOME would be split or expanded by a shell; they must arrive
    // unchanged in one argument.
    const wchar_t* address = L"https://example.org/a b?x=1;rm -rf $HOME";
    EXPECT_GT(Code(ShellExecuteW(nullptr, L"open", address, nullptr, nullptr, 0)), 32);
    EXPECT_EQ(WaitForFile(temp.NativeChild("opened")), "https://example.org/a b?x=1;rm -rf $HOME|\n");

    // A missing file in an existing folder and a missing folder give different codes, hence the
    // two cases.
    EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", (temp.Windows() + L"absent.html").c_str(), nullptr, nullptr, 1)),
              SE_ERR_FNF);
    EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", (temp.Windows() + L"x\\absent.html").c_str(), nullptr, nullptr, 1)),
              SE_ERR_PNF);
    // Opening never runs another program.
    EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", (temp.Windows() + L"opener").c_str(), nullptr, nullptr, 1)),
              SE_ERR_ACCESSDENIED);

    SetDesktopOpenerForTesting("/bin/false"); // no browser: fails at once
    EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", page.c_str(), nullptr, nullptr, 1)), SE_ERR_NOASSOC);
    SetDesktopOpenerForTesting((temp.Native() + "/no-such-opener").c_str());
    EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", page.c_str(), nullptr, nullptr, 1)), SE_ERR_NOASSOC);
    SetDesktopOpenerForTesting(nullptr);
}

// Runs only as the second instance that the next test starts: writes the
// command line it was given.
TEST(SystemShellPeer, WritesItsArguments)
{
    // Set only by the parent test, so an ordinary run of the suite skips this one.
    const char* output = std::getenv("QUORVIN_TEST_SECOND_INSTANCE_OUTPUT");
    if (output == nullptr) GTEST_SKIP() << "started only by SystemShell.StartsTheProgramAgainWithItsParameters";
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string arguments((std::istreambuf_iterator<char>(in)), {});
    for (char& c : arguments)
        if (c == '\0') c = '|';
    // Arguments in /proc/self/cmdline end with a null each, replaced by '|' above. Cutting after
    // the first one drops the program's own name.
    std::ofstream(output) << arguments.substr(arguments.find('|') + 1) << "\n";
}

TEST(SystemShell, StartsTheProgramAgainWithItsParameters)
{
    TempFolder temp;
    const std::string output = temp.NativeChild("second");
    ScopedEnv env("QUORVIN_TEST_SECOND_INSTANCE_OUTPUT", output.c_str());
    // The program names itself "<folder>\quorvin.exe"; here the folder's own binary.
    const std::wstring self = OwnPath() + L".exe";
    // Split as a command line; nothing in it is interpreted.
    const std::wstring tail = L"--gtest_filter=SystemShellPeer.* \"Mes donnes/a;b.qvn\" F #3 $(x)";
    ASSERT_GT(Code(ShellExecuteW(nullptr, L"open", self.c_str(), tail.c_str(), nullptr, 1)), 32);
    // The quotes are gone but the space they protected remains, and $(x) arrives as plain text.
    EXPECT_EQ(WaitForFile(output), "--gtest_filter=SystemShellPeer.*|Mes donnes/a;b.qvn|F|#3|$(x)|\n");
}

TEST(SystemShell, ParametersSplitAsACommandLine)
{
    struct Case {
        const wchar_t* parameters;
        std::vector<std::string> arguments;
    };
    // Spaces and tabs separate arguments unless quoted, and runs of them at the ends add none. An
    // empty pair of quotes gives one empty argument, while an empty string gives no argument at
    // all.
    const Case cases[] = {
        {L"/home/ana/Mes donnes/a.qvn F #-2", {"/home/ana/Mes", "donnes/a.qvn", "F", "#-2"}},
        {L"\"/home/ana/Mes donnes/a.qvn\" 3", {"/home/ana/Mes donnes/a.qvn", "3"}},
        {L"  a\tb  ", {"a", "b"}},
        {L"\"\"", {""}},
        {L"", {}},
        {L"é;$(x) `y`", {"é;$(x)", "`y`"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitParameters(c.parameters), c.arguments) << WideToUtf8(c.parameters);
}
