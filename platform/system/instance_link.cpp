/*
 * Passes window messages between processes of the same user over Unix sockets. StartInstanceLink
 * listens on a socket file named after the window class and process id, in a folder private to the
 * user; FindInstanceWindows reads that folder to find the others, and SendInstanceMessage connects
 * to one, writes a Request and waits for a Reply. Incoming requests are served from a timer, and
 * also while this process itself waits for a reply. The link's state is in gLink and has no lock,
 * so starting, stopping, serving and sending belong on one thread.
 */
#include "platform/system/instance_link.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/core/messages.h"
#include "platform/core/unicode.h"

namespace {

constexpr std::uint32_t kRequestMagic = 0x31495651; // "QVI1"
constexpr std::uint32_t kReplyMagic = 0x31525651;   // "QVR1"
// A connected peer has this long to deliver its request.
constexpr int kRequestReadTimeoutMs = 250;
constexpr UINT kServePeriodMs = 50;

// Sent as raw bytes, so both processes must agree on the layout: 4 + 4 + 8 + 8 = 24 bytes without
// padding. A changed layout needs a new magic number, or old and new programs would misread each
// other.
struct Request {
    std::uint32_t magic;
    std::uint32_t message;
    std::uint64_t wParam;
    std::int64_t lParam;
};
struct Reply {
    std::uint32_t magic;
    std::uint32_t accepted;
    std::int64_t answer;
};

LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageW(window, message, wParam, lParam);
}

struct LinkState {
    HWND window = nullptr;
    // -1 means that no link is running; the other functions test this before they use the socket.
    int listener = -1;
    std::string endpoint;
    UINT_PTR timer = 0;
    InstanceRequestHandler handler = SendToWindow;
    int serving = 0; // nesting depth of ServeInstanceRequests
};

LinkState gLink;

bool IsPrivateFolder(const std::string& path)
{
    struct stat st {};
    // lstat makes a symbolic link fail the folder test. No permission bit may be set for group or
    // others: 0700 passes, 0750 does not (0750 & 077 is 050).
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & 077) == 0;
}

// Creates the folder private to the user, or checks that it is.
bool EnsurePrivateFolder(const std::string& path)
{
    // An existing folder is accepted here and left to the check below, since it may belong to
    // another user or have wider permissions.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return IsPrivateFolder(path);
}

// Window classes become part of a file name: only plain characters are kept.
std::string ClassToken(LPCWSTR className)
{
    std::string token;
    for (char c : WideToUtf8(className ? className : L"")) {
        // Works on UTF-8 bytes, so a letter of two bytes becomes "--". Different class names can
        // end up with the same token.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        token += plain ? c : '-';
    }
    return token.empty() ? "-" : token;
}

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // Leaves room for the terminator, which the memset above has already put in place. On Linux
    // sun_path has 108 bytes, so 107 is the longest path.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

// Signal 0 delivers nothing and just tests for the process; EPERM means it exists but may not be
// signalled. Ids of 0 and below are kept out because kill takes them as process groups.
bool ProcessIsAlive(int pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

bool SameUser(int fd)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == getuid();
}

bool WaitFor(int fd, short events, int timeoutMs)
{
    pollfd p{fd, events, 0};
    int r;
    while ((r = poll(&p, 1, timeoutMs)) < 0 && errno == EINTR) {}
    return r > 0 && (p.revents & events);
}

// One deadline covers the whole read, so a peer that sends a byte at a time gets no extra time.
// False also when the peer closes before size bytes have arrived.
bool ReadExactly(int fd, void* buffer, std::size_t size, int timeoutMs)
{
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (done < size) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !WaitFor(fd, POLLIN, static_cast<int>(left))) return false;
        const ssize_t n = recv(fd, out + done, size - done, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Only the instance messages and commands are taken from outside.
bool IsInstanceMessage(UINT message) { return message == WM_COMMAND || (message >= WM_USER + 1 && message <= WM_USER + 3); }

// A request that is refused or incomplete still gets a reply, with accepted 0, so the sender need
// not wait out its timeout.
void AnswerConnection(int fd)
{
    Request request{};
    Reply reply{kReplyMagic, 0, 0};
    if (SameUser(fd) && ReadExactly(fd, &request, sizeof request, kRequestReadTimeoutMs) &&
        request.magic == kRequestMagic && IsInstanceMessage(request.message)) {
        // For WM_COMMAND lParam is a control's window handle, which has no meaning in another
        // process.
        const LPARAM lParam = request.message == WM_COMMAND ? 0 : static_cast<LPARAM>(request.lParam);
        reply.accepted = 1;
        reply.answer = gLink.handler(gLink.window, request.message, static_cast<WPARAM>(request.wParam), lParam);
    }
    // The sender may have given up by now: MSG_NOSIGNAL keeps a closed connection from ending this
    // process with SIGPIPE, and MSG_DONTWAIT keeps a full buffer from blocking it.
    send(fd, &reply, sizeof reply, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void ServeTimerProc(HWND, UINT, UINT_PTR, DWORD) { ServeInstanceRequests(); }

// With prefix "Main-", "Main-123.sock" gives 123. "Main-Child-123.sock" leaves "Child-123", which
// is not a number, so a class whose name begins with another's is not mistaken for it. Nine digits
// at most keep atoi within int.
int ProcessIdOf(const std::string& name, const std::string& prefix)
{
    const std::string suffix = ".sock";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return -1;
    return std::atoi(digits.c_str());
}

} // namespace

// The sender and the listener must arrive at the same folder to find each other. /tmp is used when
// XDG_RUNTIME_DIR is unset, relative or not private, but not when just the subfolder in it fails.
// An empty string means there is no usable folder.
std::string InstanceRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/' && IsPrivateFolder(runtime)) {
        const std::string folder = std::string(runtime) + "/quorvin";
        return EnsurePrivateFolder(folder) ? folder : std::string();
    }
    const std::string folder = "/tmp/quorvin-" + std::to_string(getuid());
    return EnsurePrivateFolder(folder) ? folder : std::string();
}

void SetInstanceRequestHandler(InstanceRequestHandler handler) { gLink.handler = handler ? handler : SendToWindow; }

bool StartInstanceLink(HWND window, LPCWSTR className)
{
    // A second start replaces the running link, so its socket and timer are released first.
    StopInstanceLink();
    const std::string folder = InstanceRuntimeFolder();
    if (folder.empty()) return false;
    const std::string endpoint = folder + "/" + ClassToken(className) + "-" + std::to_string(getpid()) + ".sock";
    sockaddr_un address{};
    if (!FillAddress(endpoint, address)) return false;
    // Non-blocking, because ServeInstanceRequests accepts until the queue is empty and would
    // otherwise hang there. SOCK_CLOEXEC keeps started programs from holding the listener open.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    unlink(endpoint.c_str()); // left by an earlier process that had this id
    // bind fails on a path that exists, so the unlink has to come first.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0) {
        close(fd);
        return false;
    }
    gLink.window = window;
    gLink.listener = fd;
    gLink.endpoint = endpoint;
    // Needs a running message loop. Without one, requests wait until ServeInstanceRequests is
    // called directly or by a waiting SendInstanceMessage.
    gLink.timer = SetTimer(nullptr, 0, kServePeriodMs, ServeTimerProc);
    return true;
}

// Does nothing when no link is running. A handler set earlier stays in place for the next start.
void StopInstanceLink()
{
    if (gLink.listener < 0) return;
    if (gLink.timer) KillTimer(nullptr, gLink.timer);
    close(gLink.listener);
    unlink(gLink.endpoint.c_str());
    gLink.listener = -1;
    gLink.timer = 0;
    gLink.window = nullptr;
    gLink.endpoint.clear();
}

// Takes the waiting connections one after the other. A handler that sends a message itself can
// bring control back in here before it returns.
void ServeInstanceRequests()
{
    if (gLink.listener < 0) return;
    ++gLink.serving;
    for (;;) {
        const int fd = accept4(gLink.listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) break;
        AnswerConnection(fd);
        close(fd);
        if (gLink.listener < 0) break; // the handler closed the link
    }
    --gLink.serving;
}

// Gives the other processes' windows, oldest socket first, without this process's own.
std::vector<InstanceWindow> FindInstanceWindows(LPCWSTR className)
{
    std::vector<InstanceWindow> found;
    const std::string folder = InstanceRuntimeFolder();
    if (folder.empty()) return found;
    const std::string prefix = ClassToken(className) + "-";
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return found;
    std::vector<std::pair<timespec, InstanceWindow>> entries;
    while (const dirent* entry = readdir(dir)) {
        const int pid = ProcessIdOf(entry->d_name, prefix);
        if (pid < 0 || pid == getpid()) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
        // A process that ended without StopInstanceLink leaves its socket file behind, and it is
        // removed here. If its id is in use again the file is kept, and SendInstanceMessage
        // removes it once the connection is refused.
        if (!ProcessIsAlive(pid)) {
            unlink(path.c_str());
            continue;
        }
        entries.push_back({st.st_mtim, InstanceWindow{pid, path}});
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a.first.tv_sec != b.first.tv_sec) return a.first.tv_sec < b.first.tv_sec;
        if (a.first.tv_nsec != b.first.tv_nsec) return a.first.tv_nsec < b.first.tv_nsec;
        return a.second.processId < b.second.processId;
    });
    for (auto& [time, window] : entries) found.push_back(std::move(window));
    return found;
}

// True means that the other side accepted the message and answered. After a timeout the result is
// false although the message may still be handled there, so sending it again can run it twice.
bool SendInstanceMessage(const InstanceWindow& target, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT* answer, DWORD timeoutMs)
{
    if (answer) *answer = 0;
    sockaddr_un address{};
    if (!IsInstanceMessage(message) || !FillAddress(target.endpoint, address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (errno == ECONNREFUSED || errno == ENOENT) unlink(target.endpoint.c_str()); // nobody listens there
        close(fd);
        return false;
    }
    const Request request{kRequestMagic, message, static_cast<std::uint64_t>(wParam),
                          static_cast<std::int64_t>(lParam)};
    if (send(fd, &request, sizeof request, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof request)) {
        close(fd);
        return false;
    }
    // Wait for the answer, answering our own callers meanwhile.
    Reply reply{};
    std::size_t received = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (received < sizeof reply) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        // The own listener is watched as well: two instances that send to each other at the same
        // moment would otherwise both wait until their time ran out. The array is built anew on
        // each pass because a handler may have stopped the link.
        pollfd fds[2] = {{fd, POLLIN, 0}, {gLink.listener, POLLIN, 0}};
        const int count = gLink.listener >= 0 ? 2 : 1;
        if (poll(fds, count, static_cast<int>(std::min<long long>(left, 1000))) < 0 && errno != EINTR) break;
        if (count == 2 && (fds[1].revents & POLLIN)) ServeInstanceRequests();
        // A hang-up or error also goes to recv, which then returns 0 or fails and ends the loop;
        // skipping it would make poll return at once, over and over, until the deadline.
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = recv(fd, reinterpret_cast<char*>(&reply) + received, sizeof reply - received, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            received += static_cast<std::size_t>(n);
        }
    }
    close(fd);
    if (received != sizeof reply || reply.magic != kReplyMagic || !reply.accepted) return false;
    if (answer) *answer = static_cast<LRESULT>(reply.answer);
    return true;
}
