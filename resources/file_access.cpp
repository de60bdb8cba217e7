// File access through the platform's file functions, which resolve the
// program's Windows-style paths on the host file system.
#include "resources/file_access.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"
#include "platform/system/system.h"
#include "resources/text_encoding.h"

// A negative value switches the hook off. WriteFileReplacing sets it back to -1 once the writing
// is over or the temporary file could not be created, so it affects a single save.
long long gTestFailWriteAfterBytes = -1;
long long gWholeFileReads = 0;

namespace {

// One megabyte per call, so the chunk size fits the DWORD that WriteFile takes, whatever the total
// size.
constexpr DWORD kChunk = 1u << 20;

// Writes everything or reports failure; a short write is a failure.
bool WriteAll(HANDLE file, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        std::size_t chunk = size - done < kChunk ? size - done : kChunk;
        if (gTestFailWriteAfterBytes >= 0) {
            auto allowed = static_cast<std::size_t>(gTestFailWriteAfterBytes);
            if (done >= allowed) return false;
            // The last permitted chunk is shortened to end exactly at the limit. With a limit of
            // 1500000 and 3000000 bytes to write, the chunks are 1048576 and 451424, and the next
            // round fails.
            if (chunk > allowed - done) chunk = allowed - done;
        }
        DWORD written = 0;
        // A successful call that wrote nothing counts as a failure, as the loop would otherwise
        // never advance.
        if (!WriteFile(file, data + done, static_cast<DWORD>(chunk), &written, nullptr) || written == 0) return false;
        done += written;
    }
    return gTestFailWriteAfterBytes < 0 || static_cast<long long>(size) <= gTestFailWriteAfterBytes;
}

}  // namespace

std::string ResolveProgramPath(const std::wstring& path) {
    auto resolved = ResolveWindowsPath(path);
    // The empty string stands for an unresolved path, and callers test for it before they use the
    // result.
    return resolved ? *resolved : std::string();
}

// An empty file is a success with empty bytes; a failed open or read also leaves bytes empty, so
// only the result tells them apart.
bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
    bytes.clear();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Counted as soon as the file is open, so a read that fails later is included.
    ++gWholeFileReads;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            ok = false;
            break;
        }
        // Success with zero bytes marks the end of the file; the size is not asked for beforehand.
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    CloseHandle(file);
    if (!ok) bytes.clear();
    return ok;
}

bool ProgramFileStamp(const std::wstring& path, FileStamp& stamp) {
    const std::string host = ResolveProgramPath(path);
    struct stat st {};
    // A folder or other non-regular file is refused, and stamp is left untouched on every failure.
    if (host.empty() || stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    constexpr long long kNs = 1000000000LL;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    // Seconds and nanoseconds are joined into one number, so 5 s and 7 ns give 5000000007 and two
    // writes within one second can still differ.
    stamp.modifiedNs = st.st_mtim.tv_sec * kNs + st.st_mtim.tv_nsec;
    stamp.changedNs = st.st_ctim.tv_sec * kNs + st.st_ctim.tv_nsec;
    return true;
}

namespace {

// The process id that ends a temporary name "<file>.tmp-<pid>", 0 when the
// name has another form. The file's part is matched without regard to case,
// as the program's paths are: a save may have spelt the name another way.
pid_t TempFileOwner(const std::wstring& name, const std::wstring& prefix) {
    // At least one character must follow the prefix. With the prefix "a.ini.tmp-", the name
    // "A.INI.tmp-4711" gives 4711, while "a.ini.tmp-47x" gives 0.
    if (name.size() <= prefix.size() ||
        !NamesEqualIgnoringCase(WideToUtf8(name.substr(0, prefix.size())), WideToUtf8(prefix)))
        return 0;
    long long pid = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < L'0' || name[i] > L'9' || pid > 1000000000) return 0;
        pid = pid * 10 + (name[i] - L'0');
    }
    return static_cast<pid_t>(pid);
}

// Signal 0 delivers nothing and only tests whether the process exists; EPERM means it exists but
// may not be signalled. Zero and negative ids are excluded because kill takes them for groups of
// processes.
bool IsProcessAlive(pid_t pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

void RemoveLeftoverTempFiles(const std::wstring& path) {
    // The program's paths separate their folders with either slash.
    const std::size_t slash = path.find_last_of(L"\\/");
    // The folder keeps its slash, so it can be joined to an entry's name directly. "C:\data\a.ini"
    // splits into "C:\data\" and the prefix "a.ini.tmp-".
    const std::wstring folder = slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
    const std::wstring prefix = (slash == std::wstring::npos ? path : path.substr(slash + 1)) + L".tmp-";
    std::vector<FolderEntry> entries;
    if (!ListProgramFolder(folder.empty() ? L"." : folder, entries)) return;
    for (const FolderEntry& entry : entries) {
        if (entry.isFolder || entry.isLink) continue;
        // A file with this process's own id is deleted too. Two saves of the same path must
        // therefore not overlap within the process.
        const pid_t owner = TempFileOwner(entry.name, prefix);
        // A save under way in another running process keeps its file.
        if (owner == 0 || (owner != getpid() && IsProcessAlive(owner))) continue;
        DeleteFileW((folder + entry.name).c_str());
    }
}

bool WriteFileReplacing(const std::wstring& path, const std::string& bytes) {
    // What a save cut short by a crash or a kill left beside the file.
    RemoveLeftoverTempFiles(path);
    // Being in the target's folder, the temporary file can take its place by a rename, and the
    // process id keeps saves of different processes apart.
    std::wstring temp = path + L".tmp-" + std::to_wstring(getpid());
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        gTestFailWriteAfterBytes = -1;
        return false;
    }
    bool ok = WriteAll(file, bytes.data(), bytes.size());
    gTestFailWriteAfterBytes = -1;
    // Flush and close stand before "&& ok" so that they run even after a failed write; otherwise
    // the handle would stay open. The rename waits until all three have succeeded.
    ok = FlushFileBuffers(file) && ok;
    ok = CloseHandle(file) && ok;
    if (ok) ok = MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    if (!ok) DeleteFileW(temp.c_str());
    return ok;
}

bool DeleteProgramFile(const std::wstring& path) { return DeleteFileW(path.c_str()) != 0; }

bool CreateProgramFolder(const std::wstring& path) {
    // A folder that already exists counts as success.
    return CreateDirectoryW(path.c_str(), nullptr) != 0 || ProgramFolderExists(path);
}

int ProgramPathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

int ProgramFolderExists(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

bool ProgramFileReadable(const std::wstring& path) {
    const std::string host = ResolveProgramPath(path);
    return !host.empty() && access(host.c_str(), R_OK) == 0;
}

bool ListProgramFolder(const std::wstring& path, std::vector<FolderEntry>& entries) {
    entries.clear();
    std::wstring pattern = path;
    // A path that already ends in a backslash gets no second one: "C:\data" and "C:\data\" both
    // become "C:\data\*.*".
    if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
    pattern += L"*.*";
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    do {
        std::wstring name = data.cFileName;
        // In a do-while loop, continue goes on to the condition, so the search still moves to the
        // next entry.
        if (name == L"." || name == L"..") continue;
        bool isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        // A link to a folder is reported as a link only, so a caller that descends into folders
        // does not follow it.
        bool isFolder = !isLink && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entries.push_back({name, isFolder, isLink});
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return true;
}
