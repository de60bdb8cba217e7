// The real program, started on the headless backend, closes on SIGTERM,
// SIGINT and SIGHUP as on an ordinary exit: status 0 and its settings saved.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// Spawns the program as a child process with a private home and runtime folder, lets it run for a
// while, sends it one signal and then examines its exit status and the files it left. The test is
// repeated for each signal in the list at the end. The child is always reaped, by force if need
// be, before the assertions that could leave the test early.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Run {
    pid_t pid = 0;
    fs::path home;
};

// Copies the test's own environment without the five names listed and then appends fresh values
// for four of them; DISPLAY is dropped for good.
std::vector<std::string> ProgramEnvironment(const fs::path& home, const fs::path& runtime)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The names include the equals sign, so HOME= does not also match a longer name that
        // begins with HOME. A match jumps past the push and the entry is left out.
        for (const char* name : {"HOME=", "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=", "QUORVIN_BACKEND=", "DISPLAY="})
            if (entry.rfind(name, 0) == 0) goto skip;
        env.push_back(entry);
    skip:;
    }
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
    env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    env.push_back("QUORVIN_BACKEND=headless");
    return env;
}

// Waits up to the limit for the process to end; -1 when it is still running.
int WaitForExit(pid_t pid, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child runs and its pid once it has ended. That
        // also reaps it, so the raw status returned here is the only chance to read it.
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(20ms);
    }
    return -1;
}

bool HasSavedSettings(const fs::path& home)
{
    for (const auto& entry : fs::recursive_directory_iterator(home))
        if (entry.path().extension() == ".ini") return true;
    return false;
}

class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, ClosesTheWindowAndSavesTheSettings)
{
    const fs::path root = fs::path(QUORVIN_TEST_OUTPUT_DIR) / ("stop_signal_" + std::to_string(GetParam()));
    // An .ini file left by an earlier run would satisfy the final check on its own.
    fs::remove_all(root);
    fs::create_directories(root / "home");
    // Socket paths are short: the runtime folder goes below /tmp.
    char runtime[] = "/tmp/qvn-stop-XXXXXX";
    // The call overwrites the X characters in place, so from here on the array holds the real
    // folder name.
    ASSERT_NE(mkdtemp(runtime), nullptr);
    std::vector<std::string> env = ProgramEnvironment(root / "home", runtime);
    std::vector<char*> envp;
    // These pointers refer into the strings of env, which must stay alive and unchanged until the
    // spawn; the list has to end with a null pointer.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = QUORVIN_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    // Running, past its start-up.
    ASSERT_EQ(WaitForExit(pid, 1500ms), -1) << "the program ended by itself";
    kill(pid, GetParam());
    const int status = WaitForExit(pid, 10s);
    // A child that ignores the signal is killed and reaped first, because a failed assertion below
    // returns at once and would leave it running.
    if (status == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    fs::remove_all(runtime);
    ASSERT_NE(status, -1) << "still running after the signal";
    // The exit code is meaningful only for a process that ended by exiting, so this has to be
    // established first.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(HasSavedSettings(root / "home"));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == SIGTERM ? "Term" : info.param == SIGINT ? "Int" : "Hangup";
                         });

}  // namespace
