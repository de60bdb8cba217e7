/*
 * Answers a request to open something by restarting the running program, handing the target to the
 * desktop's opener, or returning an error code. ShellExecuteW tests the target in a fixed order:
 * own program, address, then path on disk, so the program's own file is never refused as an
 * executable. Both kinds of start go through SpawnDetached, which uses StartProcess and sees that
 * the child is waited for. The opener's name is the shared state, read and replaced under a mutex.
 */
#include "platform/system/shell.h"

#include <limits.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cwctype>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/unicode.h"
#include "platform/system/path_resolver.h"

extern char** environ;

namespace {

std::mutex gOpenerMutex;
std::string gDesktopOpener = "xdg-open";

// An opener that fails this quickly could not open anything (no browser, no
// association); one still running by then has taken the document.
constexpr auto kQuickFailureWindow = std::chrono::milliseconds(300);

HINSTANCE Result(int code) { return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(code)); }

// Compares device and inode numbers, so links and different spellings of one file match. A path
// that stat cannot reach gives false.
bool SameFile(const std::string& a, const std::string& b)
{
    struct stat x {}, y {};
    return stat(a.c_str(), &x) == 0 && stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

std::string OwnExecutable()
{
    char buffer[PATH_MAX + 1];
    // readlink writes no terminating zero, so the text's length has to come from n. On failure the
    // empty result makes NamesOwnProgram answer false.
    const ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

bool EndsWithExe(const std::wstring& text)
{
    if (text.size() < 4) return false;
    std::wstring tail = text.substr(text.size() - 4);
    for (wchar_t& c : tail) c = static_cast<wchar_t>(std::towlower(c));
    return tail == L".exe";
}

bool IsAddress(const std::wstring& text)
{
    for (const wchar_t* scheme : {L"http://", L"https://", L"mailto:", L"file://"})
        if (text.rfind(scheme, 0) == 0) return true;
    return false;
}

bool IsProgramFile(const std::string& path)
{
    struct stat st {};
    // One execute bit of owner, group or others is enough. The regular-file test matters because
    // folders carry these bits too and must still reach the opener.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

// The running program, when file names it.
bool NamesOwnProgram(const std::wstring& file)
{
    const std::string self = OwnExecutable();
    if (self.empty()) return false;
    // The name is tried as given first; only then are its last four characters dropped, so
    // "C:\game\prog.exe" can match a running file called "prog".
    if (auto path = ResolveWindowsPath(file); path && SameFile(*path, self)) return true;
    if (!EndsWithExe(file)) return false;
    auto bare = ResolveWindowsPath(file.substr(0, file.size() - 4));
    return bare && SameFile(*bare, self);
}

void ReapInBackground(pid_t pid)
{
    std::thread([pid] {
        int status = 0;
        // An ended child stays a zombie until it is waited for. The wait is repeated when a signal
        // interrupts it, and runs on its own thread so the caller is not held.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
}

std::string WorkingFolder(LPCWSTR directory)
{
    // An empty result makes StartProcess leave the folder alone, so the child inherits the current
    // one.
    if (directory == nullptr || *directory == L'\0') return {};
    auto path = ResolveWindowsPath(directory);
    return path ? *path : std::string();
}

HINSTANCE OpenWithDesktop(const std::string& target, const std::string& folder)
{
    std::string opener;
    {
        // The name is copied so that the lock is released before SpawnDetached, which may wait for
        // the whole quick-failure window.
        std::lock_guard lock(gOpenerMutex);
        opener = gDesktopOpener;
    }
    int quickStatus = -1;
    const int pid = SpawnDetached(opener, {target}, folder, true, &quickStatus);
    // Exit status 3 within the window gives SE_ERR_NOASSOC; 0 (finished well) and -1 (still
    // running) both count as success, reported as 42, which is above 32.
    if (pid < 0 || (quickStatus > 0)) return Result(SE_ERR_NOASSOC);
    return Result(42);
}

} // namespace

int StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& workingFolder, bool searchPath)
{
    std::vector<std::string> copies = arguments;
    // The program's name becomes argv[0], as programs expect. The pointers in argv refer to the
    // strings in copies, so copies must not change once they are collected.
    copies.insert(copies.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder change happens in the child, so this process keeps its own working folder.
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = -1;
    const int error = searchPath ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                                 : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

int SpawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingFolder, bool searchPath, int* quickExitStatus)
{
    const pid_t pid = StartProcess(program, arguments, workingFolder, searchPath);
    if (pid < 0) return -1;
    if (quickExitStatus) {
        *quickExitStatus = -1; // still running
        const auto deadline = std::chrono::steady_clock::now() + kQuickFailureWindow;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            const pid_t done = waitpid(pid, &status, WNOHANG);
            // The child has now been reaped, so this path must return without ReapInBackground,
            // which would wait on a process id that is no longer ours. A child ended by a signal
            // reports 128, which callers see as a failure.
            if (done == pid) {
                *quickExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
                return pid;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ReapInBackground(pid);
    return pid;
}

HINSTANCE ShellExecuteW(HWND /*owner*/, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        int /*showCommand*/)
{
    if (file == nullptr || *file == L'\0') return Result(SE_ERR_FNF);
    if (verb != nullptr && *verb != L'\0' && std::wstring(verb) != L"open") return Result(SE_ERR_NOASSOC);
    const std::wstring target = file;
    const std::string folder = WorkingFolder(directory);

    if (NamesOwnProgram(target)) {
        const std::vector<std::string> arguments = SplitParameters(parameters ? parameters : L"");
        // Starts the path read from the system rather than the target, which may carry an ".exe"
        // that the real file lacks.
        const int pid = SpawnDetached(OwnExecutable(), arguments, folder, false, nullptr);
        return Result(pid < 0 ? SE_ERR_OOM : 42);
    }
    if (IsAddress(target)) return OpenWithDesktop(WideToUtf8(target), folder);

    const auto path = ResolveWindowsPath(target);
    if (!path) return Result(SE_ERR_FNF);
    struct stat st {};
    if (stat(path->c_str(), &st) != 0) {
        // The parent folder decides between a missing file and a missing path. For "/a.txt" the
        // text before the last slash is empty, so "/" is checked instead.
        struct stat parent {};
        const std::string up = path->substr(0, path->find_last_of('/'));
        return Result(stat(up.empty() ? "/" : up.c_str(), &parent) == 0 ? SE_ERR_FNF : SE_ERR_PNF);
    }
    // Opening a document never runs a program; only the program itself may be started.
    if (IsProgramFile(*path)) return Result(SE_ERR_ACCESSDENIED);
    return OpenWithDesktop(*path, folder);
}

std::vector<std::string> SplitParameters(const std::wstring& parameters)
{
    std::vector<std::string> arguments;
    std::wstring current;
    // inArgument tells an empty quoted argument from mere blanks: -a "b c" "" gives three
    // arguments, the last one empty, while a run of spaces adds none. Quotes may also open inside
    // a word, so x"y z" becomes "xy z".
    bool quoted = false, inArgument = false;
    for (wchar_t c : parameters) {
        if (c == L'"') {
            quoted = !quoted;
            inArgument = true;
        } else if ((c == L' ' || c == L'\t') && !quoted) {
            if (inArgument) arguments.push_back(WideToUtf8(current));
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // No blank follows the last argument, so it is added here; an unclosed quote simply runs to
    // the end of the text.
    if (inArgument) arguments.push_back(WideToUtf8(current));
    return arguments;
}

void SetDesktopOpenerForTesting(const char* program)
{
    std::lock_guard lock(gOpenerMutex);
    gDesktopOpener = program ? program : "xdg-open";
}
