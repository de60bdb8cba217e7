// Handing a deal file to a running instance, with real second processes.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/deal_model.h"
#include "engine/game_lifecycle.h"
#include "engine/scoring.h"
#include "files/editor/deal_editor_commands.h"
#include "files/program_paths.h"
#include "shell/dialog_toolkit.h"
#include "platform/backend/headless/headless.h"
#include "platform/system/instance_link.h"
#include "shell/command_line.h"
#include "shell/single_instance.h"

// Plays the part of a newly started program that finds other instances running. Helper processes
// are spawned with a fixed answer, and the hand-over functions are called here as the new process
// would call them; the results are read from the return value and from the files left behind. Both
// sides meet through a runtime folder for the sockets and a data folder for the hand-over file,
// which the helpers learn from the environment. The last tests need no helper and ask this process
// the same questions directly.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Gives each test its own data and runtime folders and keeps the ids of the helpers it starts, so
// that none outlives the test. The environment must be set before a helper starts, because the
// child gets a copy of it at that moment.
class HandOver : public ::testing::Test {
protected:
    fs::path root;
    std::vector<pid_t> helpers;
    fs::path runtimeFolder;

    void SetUp() override
    {
        HeadlessInstall();
        // Process id and test name keep runs side by side apart, and the removal below clears what
        // an earlier run with the same name left.
        root = fs::path(QUORVIN_TEST_OUTPUT_DIR) / ("hand_over_" + std::to_string(getpid()) + "_" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "data");
        // Socket paths are short: the runtime folder goes below /tmp.
        char runtime[] = "/tmp/qvn-shell-XXXXXX";
        // mkdtemp writes the generated name over the X's, so the array has to be writable and
        // holds the real path from here on.
        ASSERT_NE(mkdtemp(runtime), nullptr);
        runtimeFolder = runtime;
        setenv("XDG_RUNTIME_DIR", runtime, 1);
        // The helper takes this as its gDataFolder, the same folder that is set for this process
        // below, so both see one hand-over file.
        setenv("QUORVIN_TEST_DATA", ((root / "data").string() + "/").c_str(), 1);
        gDataFolder = Utf8ToWide((root / "data").string() + "/");
    }

    void TearDown() override
    {
        for (pid_t pid : helpers) {
            // A helper that has already quit stays a zombie until waitpid collects it, so its id
            // cannot belong to another process yet and the signal has no effect.
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        // TearDown also runs when the assertion in SetUp failed, and then there is no folder to
        // remove.
        if (!runtimeFolder.empty()) fs::remove_all(runtimeFolder);
    }

    // Starts a helper that gives this answer and returns the file it will write on a hand-over. It
    // comes back only when the helper can be reached or the wait has run out.
    fs::path StartHelper(int answer)
    {
        const fs::path output = root / ("helper" + std::to_string(helpers.size()) + ".txt");
        std::string program = QUORVIN_INSTANCE_HELPER;
        std::string answerText = std::to_string(answer);
        std::string outputText = output.string();
        char* argv[] = {program.data(), answerText.data(), outputText.data(), nullptr};
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
        helpers.push_back(pid);
        // The helper writes the .ready file after its link is open. The wait lasts at most 200
        // times 20 ms, about four seconds, well within the ten seconds after which a helper ends
        // by itself.
        for (int i = 0; i < 200 && !fs::exists(output.string() + ".ready"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(fs::exists(output.string() + ".ready"));
        return output;
    }

    static std::string ReadAll(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void WaitForFile(const fs::path& p)
    {
        // The helper creates the file before its text arrives, so existence is not enough and an
        // empty file is waited on too.
        for (int i = 0; i < 200 && (!fs::exists(p) || fs::file_size(p) == 0); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

TEST_F(HandOver, AFreeInstanceTakesTheFileAndThisProcessEnds)
{
    const fs::path taken = StartHelper(1);
    // True means that this process should end, not that the file was taken: three refusals give
    // true as well.
    EXPECT_TRUE(HandOverToRunningInstance(kWindowClassName, L"/tmp/donnes.qvn F #4"));
    WaitForFile(taken);
    EXPECT_EQ(ReadAll(taken), "/tmp/donnes.qvn F #4");
    EXPECT_FALSE(fs::exists(root / "data" / "partage.dat"));
    EXPECT_FALSE(fs::exists(root / "data" / "partage.dat.tmp"));
}

TEST_F(HandOver, TwoRefusingInstancesLetThisProcessStart)
{
    StartHelper(0);
    StartHelper(0);
    // Two running instances leave room for this one, so it starts and opens the file itself; a
    // third refusal turns the result around.
    EXPECT_FALSE(HandOverToRunningInstance(kWindowClassName, L"/tmp/donnes.qvn"));
}

TEST_F(HandOver, ThreeRefusingInstancesEndThisProcessWithAMessage)
{
    StartHelper(0);
    StartHelper(0);
    StartHelper(0);
    EXPECT_TRUE(HandOverToRunningInstance(kWindowClassName, L"/tmp/donnes.qvn"));
}

TEST_F(HandOver, NoFileOnTheCommandLineStartsNormally)
{
    StartHelper(1);
    // A lone user digit names no file, so even an instance ready to take one does not stop this
    // start.
    EXPECT_FALSE(HandOverToRunningInstance(kWindowClassName, L"3"));
}

TEST_F(HandOver, AnUnwritableHandOverFileOpensTheFileHere)
{
    const fs::path taken = StartHelper(1);
    // Changed only after the helper has started, so the helper keeps the good folder and just this
    // process fails to write. With nothing handed over, the result must be false or the file would
    // be opened nowhere.
    gDataFolder = Utf8ToWide((root / "missing" / "folder").string() + "/");
    EXPECT_FALSE(HandOverToRunningInstance(kWindowClassName, L"/tmp/donnes.qvn"));
    EXPECT_FALSE(fs::exists(taken));
}

TEST_F(HandOver, TheHandOverFileRoundTripsAndIsCutOnReading)
{
    ASSERT_TRUE(WriteHandOverFile(L"/tmp/a.qvn F #2"));
    EXPECT_EQ(ReadHandOverFile(), L"/tmp/a.qvn F #2");
    // Reading removes the file, so a request is served once.
    EXPECT_FALSE(fs::exists(root / "data" / "partage.dat"));
    const std::wstring longText(800, L'x');
    ASSERT_TRUE(WriteHandOverFile(longText.c_str()));
    // The 800 characters are accepted on writing and cut to 519 on reading. That read used up the
    // file, and a missing file then reads as empty text.
    EXPECT_EQ(ReadHandOverFile().size(), 519u);
    EXPECT_EQ(ReadHandOverFile(), L"");
}

// A new file handed to a second copy skips the deal-file check once, and
// only the file granted, whichever way its path is written.
TEST_F(HandOver, ANewFileIsGrantedOnceToTheCopyStartedOnIt)
{
    const std::wstring granted = Utf8ToWide((root / "nouveau.qvn").string());
    const std::wstring other = Utf8ToWide((root / "notes.txt").string());
    EXPECT_FALSE(TakeNewFileGrant(granted));
    ASSERT_TRUE(GrantNewFileToNewInstance(granted));
    // Asking for another file is refused without using up the grant, which the checks below still
    // need.
    EXPECT_FALSE(TakeNewFileGrant(other));
    std::wstring windowsForm = granted;
    for (wchar_t& c : windowsForm)
        if (c == L'/') c = L'\\';
    // The grant was stored with slashes and is asked for with backslashes, so the comparison has
    // to treat both as the same path.
    EXPECT_TRUE(TakeNewFileGrant(windowsForm));
    EXPECT_FALSE(TakeNewFileGrant(granted));
    // With its last grant taken, the list file itself goes away.
    EXPECT_FALSE(fs::exists(root / "data" / "nouveaux.dat"));
}

}  // namespace

namespace {

TEST(TakingAFile, AnInstanceTakesItUnlessItPlaysOrShowsAModalDialog)
{
    HeadlessInstall();
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"shell_test_popup";
    RegisterClassW(&wc);
    HWND main = CreateWindowExW(0, L"shell_test_popup", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    gGameInProgress = 0;
    gDealEditorOpen = false;
    // The starting point: no game, no editor and an enabled window. Each later step changes one
    // condition, and those that refuse are undone before the next.
    EXPECT_EQ(OnCanTakeFile(main, 0), 1);
    HWND modal = CreateWindowExW(0, L"shell_test_popup", L"", WS_POPUP | WS_VISIBLE | DS_MODALFRAME, 0, 0, 50, 50, main,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(modal, nullptr);
    EnableWindow(main, FALSE);   // as a modal dialog leaves its owner
    EXPECT_EQ(OnCanTakeFile(main, 0), 0);
    gOpenDialogOk = modal;   // a dialog that the open closes itself (the About box)
    EXPECT_EQ(OnCanTakeFile(main, 0), 1);
    gOpenDialogOk = nullptr;
    EnableWindow(main, TRUE);
    DestroyWindow(modal);
    // The editor refuses by its flag alone: the main window is enabled again and no modal popup is
    // left.
    gDealEditorOpen = true;
    EXPECT_EQ(OnCanTakeFile(main, 0), 0);
    gDealEditorOpen = false;
    DestroyWindow(main);
}

TEST(TakingAFile, AGameInProgressAnswersAsTabled)
{
    struct Case { int inProgress; int prepared; int outcome; LPARAM askPrepared; BYTE answer; };
    // The last two rows differ only in the question. With a prepared game, asking with 1 gives 0
    // and asking with 0 gives 1, so the caller decides whether a prepared game counts as one in
    // progress.
    const Case cases[] = {{0, 0, 2, 0, 0}, {1, 0, 2, 0, 1}, {1, 1, 2, 1, 0}, {1, 1, 2, 0, 1}};
    for (const Case& c : cases) {
        gGameInProgress = static_cast<std::uint8_t>(c.inProgress);
        gPreparedGame = static_cast<std::uint8_t>(c.prepared);
        gGameOutcome = c.outcome;
        EXPECT_EQ(IsGameInProgressHere(c.askPrepared), c.answer);
    }
    // Other tests in this process read the same globals, and a game left in progress would make
    // OnCanTakeFile answer differently.
    gGameInProgress = 0;
    gPreparedGame = 0;
}

}  // namespace
