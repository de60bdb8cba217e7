// The desktop backend under a virtual X server: a window shows the same pixels
// as the headless backend draws for the scene, and takes a click and a key
// injected through the X server. Built when the test program links the SDL
// backend (QUORVIN_WITH_SDL_TESTS); skipped where Xvfb, xdotool or xwd is missing.
#if defined(QUORVIN_WITH_SDL_TESTS)

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/backend/headless/headless.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/core/backend.h"
#include "platform/platform.h"
#include "system_test_support.h"

// Draws one scene twice, with the headless backend in this process and with the SDL backend in a
// second copy of the test program on a virtual display, then compares the pixels and sends the
// copy a click and a key. The parent hands over the display and the log path through environment
// variables, and the child answers through the log file. "ready" must be in the log before the
// window is searched for, and "done" before the logged input is checked. Both processes share
// SceneProc and OpenScene, so a difference in pixels comes from the backends. environ is declared
// here to pass the current environment to spawned programs.
extern char** environ;

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 120;
constexpr const wchar_t* kTitle = L"Quorvin essai SDL";
// Points at a stream local to the peer test and stays null in the parent, so SceneProc checks it
// before each write.
std::ofstream* gInputLog = nullptr;
// Counted so that the peer can leave its message loop once it has had both a click and a
// character.
int gClicks = 0, gChars = 0;

// The scene: a blue ground with a red box, and a log of the input received.
LRESULT SceneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // The right and bottom edges are exclusive: the box fills x 50 to 149 and y 30 to 89. The
        // points tested later, (100, 60) and (60, 40), both lie inside it.
        const RECT all{0, 0, kWidth, kHeight}, box{50, 30, 150, 90};
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255)), red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &all, blue);
        FillRect(dc, &box, red);
        DeleteObject(blue);
        DeleteObject(red);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // Flushed at once because the parent reads the file while this process still holds it
        // open.
        if (gInputLog) *gInputLog << "click " << GET_X_LPARAM(lParam) << " " << GET_Y_LPARAM(lParam) << "\n" << std::flush;
        ++gClicks;
        break;
    case WM_KEYDOWN:
        if (gInputLog) *gInputLog << "key " << wParam << "\n" << std::flush;
        break;
    case WM_CHAR:
        if (gInputLog) *gInputLog << "char " << wParam << "\n" << std::flush;
        ++gChars;
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND OpenScene()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = SceneProc;
    wc.lpszClassName = L"SystemSdlScene";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, L"SystemSdlScene", kTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 20, 20, kWidth,
                                kHeight, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    // Asks for the paint immediately; the headless side never runs a message loop, so its pixels
    // depend on this call.
    UpdateWindow(hwnd);
    return hwnd;
}

// Runs a program to its end and gives what it wrote (empty when it failed).
std::string RunProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe; its copy of the read end is
    // closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> all = arguments;
    all.insert(all.begin(), program);
    std::vector<char*> argv;
    // argv points into the strings of all, which must therefore neither change nor go away before
    // the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end, or the read loop would never see the end of the
    // output.
    close(out[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while (error == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    // Waits only after the output is drained. A program blocked on a full pipe would never exit,
    // and a screenshot of 200 * 120 * 4 = 96000 bytes can exceed what a pipe holds.
    if (error == 0) waitpid(pid, &status, 0);
    return error == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

// The shell prints a path only for a command it can find, so empty output means absent. The name
// goes into the shell text unquoted and must be a plain word.
bool HasProgram(const char* name) { return !RunProgram("sh", {"-c", std::string("command -v ") + name}).empty(); }

// A virtual X server on a free display; its number, or -1.
int StartXServer(pid_t* pid)
{
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const std::string fd = std::to_string(fds[1]);
    // With -displayfd the server picks a free display itself and writes its number and a newline
    // to the given descriptor, which it inherits under the same number.
    std::vector<std::string> all = {"Xvfb", "-displayfd", fd, "-screen", "0", "640x480x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int error = posix_spawnp(pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Without this close, a server that died before answering would leave the read below waiting
    // forever.
    close(fds[1]);
    std::string number;
    char c;
    while (error == 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return error == 0 && !number.empty() ? std::atoi(number.c_str()) : -1;
}

// Pixels of an XWD image of a window (ZPixmap, 24 or 32 bits), as 0x00BBGGRR.
struct Screenshot {
    // Both stay 0 when ReadXwd rejects its input, so the size assertions stop the test before any
    // pixel is indexed.
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
};

// Each byte passes through unsigned char, since a negative char would spread its sign bits over
// the others. The caller ensures that at + 3 is inside the data.
std::uint32_t BigEndian(const std::string& data, std::size_t at)
{
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(data[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 3]));
}

Screenshot ReadXwd(const std::string& data)
{
    Screenshot shot;
    // The fixed part of the header is 25 fields of four bytes, so every offset read below is
    // within these 100 bytes.
    if (data.size() < 100) return shot;
    const std::uint32_t headerSize = BigEndian(data, 0), width = BigEndian(data, 16), height = BigEndian(data, 20);
    const std::uint32_t byteOrder = BigEndian(data, 28), bitsPerPixel = BigEndian(data, 44);
    const std::uint32_t bytesPerLine = BigEndian(data, 48), colours = BigEndian(data, 76);
    // The pixels follow the header, whose size field also covers the window name, and a colour
    // table of 12 bytes an entry.
    const std::size_t start = headerSize + colours * 12;
    // Only 32-bit pixels are accepted, and the last row must end inside the data; the loops below
    // index without further checks.
    if (bitsPerPixel != 32 || data.size() < start + static_cast<std::size_t>(bytesPerLine) * height) return shot;
    shot.width = static_cast<int>(width);
    shot.height = static_cast<int>(height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows are bytesPerLine apart, which may be more than width * 4 when they are padded.
            const std::size_t at = start + y * bytesPerLine + x * 4;
            const auto b = [&](int i) { return static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]); };
            // Either byte order ends as 0x00RRGGBB. Red stored as 0, 0, 255, 0 with the low byte
            // first gives 0xFF0000, and RGB then turns it into the COLORREF 0x0000FF.
            const std::uint32_t v = byteOrder == 0 ? (b(0) | b(1) << 8 | b(2) << 16) : (b(3) | b(2) << 8 | b(1) << 16);
            shot.pixels.push_back(RGB((v >> 16) & 255, (v >> 8) & 255, v & 255));
        }
    return shot;
}

// Ends a process that a failed assertion would otherwise leave running.
struct ProcessGuard {
    pid_t pid;
    ~ProcessGuard()
    {
        // A value of 0 or below marks nothing to end. It must not reach kill, where 0 means the
        // caller's process group and -1 every process it may signal.
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};

// Polls 50 times a second and returns the whole file once the text appears anywhere in it, so
// callers can search the result for earlier lines. A file that does not exist yet reads as empty.
std::string WaitForLine(const std::string& path, const std::string& line, int seconds)
{
    for (int i = 0; i < seconds * 50; ++i) {
        std::ifstream in(path);
        std::string content((std::istreambuf_iterator<char>(in)), {});
        if (content.find(line) != std::string::npos) return content;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "<timeout>";
}

} // namespace

// Runs only in the process that the next test starts on the virtual display.
TEST(SystemSdlWindowPeer, ShowsTheSceneAndLogsInput)
{
    // Unset in an ordinary run of the suite, where this test is skipped.
    const char* output = std::getenv("QUORVIN_TEST_SDL_OUTPUT");
    if (output == nullptr) GTEST_SKIP() << "started by SystemSdlWindow.MatchesHeadlessPixelsAndTakesInput";
    std::ofstream log(output);
    gInputLog = &log;
    ASSERT_TRUE(PlatformUseBackend("sdl"));
    OpenScene();
    log << "ready\n" << std::flush;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    MSG msg;
    // Ends early once both kinds of input have arrived; the deadline lets the process finish even
    // if the parent sends nothing.
    while ((gClicks == 0 || gChars == 0) && std::chrono::steady_clock::now() < deadline) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Makes the WM_CHAR that belongs to a key press; without it gChars would stay 0 and
            // the loop would last until the deadline.
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    log << "done\n" << std::flush;
    // Cleared while the stream still exists, so that later messages do not write to it.
    gInputLog = nullptr;
    ShutdownSdlBackend();
}

TEST(SystemSdlWindow, MatchesHeadlessPixelsAndTakesInput)
{
    for (const char* program : {"Xvfb", "xdotool", "xwd"})
        if (!HasProgram(program)) GTEST_SKIP() << program << " is not installed";
    HeadlessInstall();
    HWND headless = OpenScene();
    TempFolder temp;
    pid_t server = -1;
    const int display = StartXServer(&server);
    // Set up before the assertion so that a server without a usable display number is ended too.
    // Guards are destroyed in reverse order, so the child goes before the display it uses.
    ProcessGuard serverGuard{server};
    ASSERT_GE(display, 0);
    const std::string displayName = ":" + std::to_string(display);
    ScopedEnv displayEnv("DISPLAY", displayName.c_str());
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    const std::string log = temp.NativeChild("input.log");
    ScopedEnv output("QUORVIN_TEST_SDL_OUTPUT", log.c_str());
    // The desktop libraries (D-Bus, input methods) keep a few blocks to the
    // end; in a sanitizer build the displaying process does not count them.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string childSanitizer = std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0";
    ScopedEnv sanitizerEnv("ASAN_OPTIONS", childSanitizer.c_str());
    char self[4096] = {};
    // readlink adds no terminating null; the zeroed buffer and the size reduced by one supply it.
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // The child inherits the variables set above, so they have to be in place before it starts.
    ProcessGuard childGuard{StartProcess(self, {"--gtest_filter=SystemSdlWindowPeer.*"})};
    const int child = childGuard.pid;
    ASSERT_GT(child, 0);
    ASSERT_NE(WaitForLine(log, "ready", 10), "<timeout>");

    const std::string found = RunProgram("xdotool", {"search", "--sync", "--name", WideToUtf8(kTitle)});
    // The search prints one window number a line; the first is taken.
    const std::string window = found.substr(0, found.find('\n'));
    ASSERT_FALSE(window.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let the server show it
    const Screenshot shot = ReadXwd(RunProgram("xwd", {"-id", window, "-silent"}));
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    int different = 0;
    // ReadXwd stores pixels row by row from the top, hence y * kWidth + x.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (shot.pixels[static_cast<std::size_t>(y * kWidth + x)] != HeadlessPixel(headless, x, y)) ++different;
    EXPECT_EQ(different, 0);
    // Two blank images would also match, so one point in the red box is checked for its colour.
    EXPECT_EQ(HeadlessPixel(headless, 100, 60), RGB(255, 0, 0));

    RunProgram("xdotool", {"mousemove", "--window", window, "60", "40", "click", "1"});
    RunProgram("xdotool", {"key", "--window", window, "a"});
    const std::string received = WaitForLine(log, "done", 10);
    // The click position is relative to the window. 65 is the virtual key of the A key, and 97 is
    // the character 'a' it produces without Shift.
    EXPECT_NE(received.find("click 60 40\n"), std::string::npos) << received;
    EXPECT_NE(received.find("key 65\n"), std::string::npos) << received;
    EXPECT_NE(received.find("char 97\n"), std::string::npos) << received;
    int status = 0;
    waitpid(child, &status, 0);
    // The child has been reaped and its number may be reused, so the guard must no longer signal
    // it.
    childGuard.pid = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    DestroyWindow(headless);
}

#endif
