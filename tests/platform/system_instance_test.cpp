// Messages between two real instances over the local socket.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/platform.h"
#include "system_test_support.h"

namespace {

constexpr const wchar_t* kClass = L"quorvin_fr";
constexpr UINT kHangMessage = WM_USER + 2; // the peer takes its time over this one
constexpr WPARAM kQuitCommand = 124;

bool gPeerQuit = false;

// The peer's window: answers from the message and its parameters.
LRESULT PeerHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == kQuitCommand) {
        gPeerQuit = true;
        return 1;
    }
    if (message == kHangMessage && lParam == 9) std::this_thread::sleep_for(std::chrono::milliseconds(800));
    if (message == WM_USER + 3) return 1000 + lParam;
    return static_cast<LRESULT>(reinterpret_cast<std::uintptr_t>(window)) + static_cast<LRESULT>(message) + lParam;
}

std::vector<InstanceWindow> WaitForPeers(std::size_t count)
{
    std::vector<InstanceWindow> peers;
    for (int i = 0; i < 500 && peers.size() < count; ++i) {
        peers = FindInstanceWindows(kClass);
        if (peers.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return peers;
}

int ExitCodeOf(int pid)
{
    for (int i = 0; i < 500; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    return -2;
}

} // namespace

// Runs only as the other instance started by the tests below.
TEST(SystemInstancePeer, AnswersUntilToldToQuit)
{
    if (std::getenv("QUORVIN_TEST_INSTANCE_PEER") == nullptr) GTEST_SKIP() << "started by SystemInstanceLink tests";
    SetInstanceRequestHandler(PeerHandler);
    ASSERT_TRUE(StartInstanceLink(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x5000)), kClass));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!gPeerQuit && std::chrono::steady_clock::now() < deadline) {
        ServeInstanceRequests();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    StopInstanceLink();
    EXPECT_TRUE(gPeerQuit);
}

TEST(SystemInstanceLink, TwoProcessesAskAndAnswer)
{
    TempFolder runtime;
    ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtime.Native().c_str());
    ScopedEnv peerEnv("QUORVIN_TEST_INSTANCE_PEER", "1");
    EXPECT_TRUE(FindInstanceWindows(kClass).empty());

    // A socket left by an instance that ended is cleared away.
    const std::string stale = InstanceRuntimeFolder() + "/quorvin_fr-999999999.sock";
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, stale.c_str());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(fd);
    }

    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const int pid = StartProcess(self, {"--gtest_filter=SystemInstancePeer.*"});
    ASSERT_GT(pid, 0);
    const auto peers = WaitForPeers(1);
    ASSERT_EQ(peers.size(), 1u);
    EXPECT_EQ(peers[0].processId, pid);
    EXPECT_EQ(access(stale.c_str(), F_OK), -1);

    LRESULT answer = 0;
    ASSERT_TRUE(SendInstanceMessage(peers[0], WM_USER + 1, 0, 1, &answer));
    EXPECT_EQ(answer, 0x5000 + WM_USER + 1 + 1);
    ASSERT_TRUE(SendInstanceMessage(peers[0], WM_USER + 3, 0, 1, &answer));
    EXPECT_EQ(answer, 1001);
    // Only instance messages pass, and only numbers: a command's lParam is dropped.
    EXPECT_FALSE(SendInstanceMessage(peers[0], WM_CLOSE, 0, 0, &answer));
    EXPECT_FALSE(SendInstanceMessage(peers[0], WM_USER + 4, 0, 0, &answer));

    // A hung instance costs the asker its time limit, no more.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(SendInstanceMessage(peers[0], kHangMessage, 0, 9, &answer, 300));
    EXPECT_EQ(answer, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));

    ASSERT_TRUE(SendInstanceMessage(peers[0], WM_COMMAND, kQuitCommand, 0, &answer, 5000));
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(ExitCodeOf(pid), 0);
    EXPECT_TRUE(FindInstanceWindows(kClass).empty()); // its socket went with it
}

TEST(SystemInstanceLink, RefusesAFolderOthersCanReach)
{
    TempFolder runtime;
    ASSERT_EQ(chmod(runtime.Native().c_str(), 0777), 0);
    ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtime.Native().c_str());
    ScopedEnv tmp("TMPDIR", nullptr);
    // The runtime folder is ignored; the private /tmp folder serves instead.
    EXPECT_EQ(InstanceRuntimeFolder(), "/tmp/quorvin-" + std::to_string(getuid()));
}
