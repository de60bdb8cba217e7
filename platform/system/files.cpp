/*
 * Implements the Win32 file calls over POSIX descriptors. CreateFileW resolves the name, applies
 * Windows rules that Linux lacks, opens the file and records it in a table; calls that take a
 * handle find the record there until CloseHandle removes it. A second table under the same mutex
 * holds handles of other kinds, each with the function that closes it. Calls that take names
 * resolve them first, and sharing is enforced among the handles of this process.
 */
#include "platform/system/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/system/path_resolver.h"

namespace {

// The record of one open handle. Its address is the HANDLE value, so it is held by unique_ptr and
// stays in place while the map grows.
struct OpenFile {
    int fd = -1;
    // Kept for the sharing test against later opens; access also gates reading, writing and
    // truncating.
    DWORD access = 0;
    DWORD share = 0;
    // Device and inode together identify the file, whichever path or hard link it was opened by.
    dev_t device = 0;
    ino_t inode = 0;
};

std::mutex gHandlesMutex;
std::unordered_map<HANDLE, std::unique_ptr<OpenFile>> gOpenFiles;
std::unordered_map<HANDLE, HandleCloser> gOtherHandles;

OpenFile* FindOpenFile(HANDLE handle)
{
    // The lock covers the lookup alone. The pointer is valid until CloseHandle removes the record,
    // so a handle must not be closed while another call is still using it.
    std::lock_guard lock(gHandlesMutex);
    auto it = gOpenFiles.find(handle);
    return it == gOpenFiles.end() ? nullptr : it->second.get();
}

OpenFile* FileOrError(HANDLE handle)
{
    OpenFile* file = FindOpenFile(handle);
    if (file == nullptr) SetLastError(ERROR_INVALID_HANDLE);
    return file;
}

// Windows' sharing rule between an open handle and a new request.
bool SharingAllows(const OpenFile& open, DWORD access, DWORD share)
{
    // The first two tests ask whether the open handle tolerates the new access. A reader that
    // shares only reading refuses a writer here, whatever the writer itself shares.
    if ((access & GENERIC_READ) && !(open.share & FILE_SHARE_READ)) return false;
    if ((access & GENERIC_WRITE) && !(open.share & FILE_SHARE_WRITE)) return false;
    // The reverse direction: the new request must tolerate the access the open handle already has.
    if ((open.access & GENERIC_READ) && !(share & FILE_SHARE_READ)) return false;
    if ((open.access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) return false;
    return true;
}

// Whether a file of this process blocks the access, or its deletion (share 0
// and access 0 asks about deletion).
bool IsBlockedByOpenHandle(const struct stat& st, DWORD access, DWORD share, bool deleting)
{
    std::lock_guard lock(gHandlesMutex);
    for (const auto& [handle, open] : gOpenFiles) {
        if (open->device != st.st_dev || open->inode != st.st_ino) continue;
        // Deletion needs FILE_SHARE_DELETE from each handle open on the file; an open goes through
        // the read and write sharing rule instead.
        if (deleting ? !(open->share & FILE_SHARE_DELETE) : !SharingAllows(*open, access, share)) return true;
    }
    return false;
}

// True when nobody has a write bit: 0444 counts as protected, 0644 does not. It does not tell
// whether the current user may write.
bool IsWriteProtected(const struct stat& st) { return (st.st_mode & 0222) == 0; }

bool FolderExistsNative(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    // "/a/b" gives "/a"; "/a" and a name without a slash both give "/".
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// A missing file is "file not found" when its folder exists, else "path not found".
DWORD MissingError(const std::string& path)
{
    return FolderExistsNative(ParentOf(path)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// Returns false in each case, so a caller can set the error and leave in one statement.
bool FailWith(DWORD code)
{
    SetLastError(code);
    return false;
}

// Must run directly after the failing call, while errno still holds its reason.
bool FailFromErrno(const std::string& path)
{
    return FailWith(errno == ENOENT ? MissingError(path) : LastErrorFromErrno(errno));
}

std::optional<std::string> Resolve(LPCWSTR name)
{
    if (name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    return ResolveWindowsPath(name);
}

int OpenFlags(DWORD access, DWORD disposition)
{
    // Keeps the descriptor from leaking into programs started with exec.
    int flags = O_CLOEXEC;
    // An access with neither right, such as 0, ends up as O_RDONLY and so still needs read
    // permission on the file.
    if ((access & GENERIC_READ) && (access & GENERIC_WRITE)) flags |= O_RDWR;
    else if (access & GENERIC_WRITE) flags |= O_WRONLY;
    else flags |= O_RDONLY;
    switch (disposition) {
    // O_EXCL makes the open itself fail if another process creates the file after CreateFileW has
    // looked for it.
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    // OPEN_EXISTING needs no extra flag, since a plain open fails on a missing file.
    default: break;
    }
    return flags;
}

bool DispositionValid(DWORD access, DWORD disposition)
{
    // The range test relies on the five dispositions having consecutive values, from CREATE_NEW to
    // TRUNCATE_EXISTING.
    if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) return false;
    return disposition != TRUNCATE_EXISTING || (access & GENERIC_WRITE);
}

// Checks what Linux would allow but Windows refuses: folders, write access to
// a read-only file, and handles of this process that don't share.
bool ExistingFileAllows(const struct stat& st, DWORD access, DWORD share, DWORD disposition)
{
    // Tested first, so CREATE_NEW on an existing folder reports that the name exists, not that
    // access is denied.
    if (disposition == CREATE_NEW) return FailWith(ERROR_FILE_EXISTS);
    if (S_ISDIR(st.st_mode)) return FailWith(ERROR_ACCESS_DENIED);
    // Two dispositions empty the file, so they count as writing even when the access lacks
    // GENERIC_WRITE.
    const bool writes = (access & GENERIC_WRITE) || disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
    if (writes && IsWriteProtected(st)) return FailWith(ERROR_ACCESS_DENIED);
    if (IsBlockedByOpenHandle(st, access, share, false)) return FailWith(ERROR_SHARING_VIOLATION);
    return true;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    // write may accept fewer bytes than asked, so the loop carries on from where it stopped.
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 counts as failure; going on would loop without progress.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool CopyContents(int from, int to)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(to, buffer, static_cast<std::size_t>(n))) return false;
    }
}

// Opens the source before touching the target, so a missing or unreadable source leaves the target
// as it was. On failure the Windows error is set and false returned.
bool CopyNative(const std::string& from, const std::string& to, bool failIfExists)
{
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return FailFromErrno(from);
    struct stat st {};
    if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(in);
        return FailWith(ERROR_ACCESS_DENIED);
    }
    struct stat target {};
    const bool targetExists = stat(to.c_str(), &target) == 0;
    if (targetExists && failIfExists) {
        close(in);
        return FailWith(ERROR_FILE_EXISTS);
    }
    // Refused before the open below, because O_TRUNC would empty the target at once.
    if (targetExists && (IsWriteProtected(target) || S_ISDIR(target.st_mode))) {
        close(in);
        return FailWith(ERROR_ACCESS_DENIED);
    }
    // O_EXCL covers a target that appears after the check above. The source's permission bits
    // apply only when the file is created and are reduced by the umask; a 0444 source still works,
    // as the mode does not limit this descriptor.
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0),
                         st.st_mode & 0777);
    if (out < 0) {
        close(in);
        return FailFromErrno(to);
    }
    const bool copied = CopyContents(in, out);
    const timespec times[2] = {st.st_atim, st.st_mtim}; // the copy keeps the date of the original
    // Set after the contents, because each write would move the modification time again.
    futimens(out, times);
    // Some file systems report a delayed write error only at close, so its result counts towards
    // success.
    const bool closed = close(out) == 0;
    close(in);
    if (!copied || !closed) {
        // The partial copy is removed, and unlink may change errno, which the error code below
        // depends on.
        const int saved = errno;
        unlink(to.c_str());
        errno = saved;
        return FailWith(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
    }
    return true;
}

} // namespace

HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD shareMode, SECURITY_ATTRIBUTES* /*security*/,
                   DWORD disposition, DWORD flagsAndAttributes, HANDLE /*templateFile*/)
{
    const auto path = Resolve(name);
    if (!path) return INVALID_HANDLE_VALUE;
    if (!DispositionValid(access, disposition)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    struct stat st {};
    // Taken before the open, because afterwards a newly created file could not be told from an old
    // one.
    const bool existed = stat(path->c_str(), &st) == 0;
    if (existed && !ExistingFileAllows(st, access, shareMode, disposition)) return INVALID_HANDLE_VALUE;
    if (!existed && (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING)) {
        SetLastError(MissingError(*path));
        return INVALID_HANDLE_VALUE;
    }
    // Read-only is the one attribute honoured, and only for a file created here. The bits do not
    // limit the descriptor being opened, so a new read-only file can still be filled.
    const mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    const int fd = open(path->c_str(), OpenFlags(access, disposition), mode);
    if (fd < 0) {
        FailFromErrno(*path);
        return INVALID_HANDLE_VALUE;
    }
    auto file = std::make_unique<OpenFile>();
    file->fd = fd;
    file->access = access;
    file->share = shareMode;
    // Read again from the descriptor, so the record names the file that was really opened, even if
    // the path changed since the first look.
    if (fstat(fd, &st) == 0) {
        file->device = st.st_dev;
        file->inode = st.st_ino;
    }
    // Taken before the move below, which leaves file null.
    HANDLE handle = file.get();
    {
        std::lock_guard lock(gHandlesMutex);
        gOpenFiles.emplace(handle, std::move(file));
    }
    const bool reportsExisting = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    // A successful open sets the error code too: callers use it to learn whether CREATE_ALWAYS or
    // OPEN_ALWAYS met an existing file.
    SetLastError(existed && reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD bytesToRead, DWORD* bytesRead, void* /*overlapped*/)
{
    // Cleared before the checks, so an early failure reports no bytes.
    if (bytesRead) *bytesRead = 0;
    OpenFile* file = FileOrError(handle);
    if (file == nullptr) return FALSE;
    if (!(file->access & GENERIC_READ)) return FailWith(ERROR_ACCESS_DENIED);
    if (buffer == nullptr && bytesToRead > 0) return FailWith(ERROR_INVALID_PARAMETER);
    DWORD total = 0;
    auto* out = static_cast<char*>(buffer);
    // Repeats until the request is filled or the file ends, since read may return less than asked.
    while (total < bytesToRead) {
        const ssize_t n = read(file->fd, out + total, bytesToRead - total);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (bytesRead) *bytesRead = total;
            return FailWith(ERROR_READ_FAULT);
        }
        // The end of the file is not an error. With 10 bytes left, a request for 100 returns TRUE
        // with 10, and the next one TRUE with 0.
        if (n == 0) break;
        total += static_cast<DWORD>(n);
    }
    if (bytesRead) *bytesRead = total;
    return TRUE;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten, void* /*overlapped*/)
{
    if (bytesWritten) *bytesWritten = 0;
    OpenFile* file = FileOrError(handle);
    if (file == nullptr) return FALSE;
    if (!(file->access & GENERIC_WRITE)) return FailWith(ERROR_ACCESS_DENIED);
    if (buffer == nullptr && bytesToWrite > 0) return FailWith(ERROR_INVALID_PARAMETER);
    DWORD total = 0;
    const auto* in = static_cast<const char*>(buffer);
    while (total < bytesToWrite) {
        const ssize_t n = write(file->fd, in + total, bytesToWrite - total);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Bytes written before the failure stay in the file, so their number is reported along
            // with the error.
            if (bytesWritten) *bytesWritten = total;
            return FailWith(n < 0 && errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
        }
        total += static_cast<DWORD>(n);
    }
    if (bytesWritten) *bytesWritten = total;
    return TRUE;
}

DWORD GetFileSize(HANDLE handle, DWORD* sizeHigh)
{
    OpenFile* file = FileOrError(handle);
    struct stat st {};
    if (file == nullptr || fstat(file->fd, &st) != 0) {
        // For an unknown handle FileOrError has already set the code.
        if (file) SetLastError(LastErrorFromErrno(errno));
        return INVALID_FILE_SIZE;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // A size of 5 GiB, 5368709120 bytes, gives 1 here and 0x40000000 as the return value.
    if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
    // The low half of a real size can equal INVALID_FILE_SIZE; the cleared error lets the caller
    // tell the two apart.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD moveMethod)
{
    OpenFile* file = FileOrError(handle);
    if (file == nullptr) return INVALID_SET_FILE_POINTER;
    const int whence = moveMethod == FILE_BEGIN ? SEEK_SET : moveMethod == FILE_CURRENT ? SEEK_CUR
                     : moveMethod == FILE_END   ? SEEK_END : -1;
    if (whence < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part the distance is a signed 32-bit move.
    const std::int64_t offset = distanceHigh
        ? static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                    static_cast<DWORD>(distance))
        : static_cast<std::int64_t>(distance);
    // A position beyond the end is accepted and does not lengthen the file by itself; one before
    // the start fails.
    const off_t position = lseek(file->fd, static_cast<off_t>(offset), whence);
    if (position < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<std::uint64_t>(position) >> 32);
    // As in GetFileSize, a valid low half may look like the failure value, so the error has to be
    // cleared.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(static_cast<std::uint64_t>(position) & 0xFFFFFFFFu);
}

BOOL SetEndOfFile(HANDLE handle)
{
    OpenFile* file = FileOrError(handle);
    if (file == nullptr) return FALSE;
    if (!(file->access & GENERIC_WRITE)) return FailWith(ERROR_ACCESS_DENIED);
    // The current position becomes the new length: a shorter file is extended with zeros, a longer
    // one is cut.
    const off_t position = lseek(file->fd, 0, SEEK_CUR);
    if (position < 0 || ftruncate(file->fd, position) != 0) return FailWith(LastErrorFromErrno(errno));
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle)
{
    OpenFile* file = FileOrError(handle);
    if (file == nullptr) return FALSE;
    // fsync gives EINVAL for descriptors that cannot be synchronised, such as pipes; that counts
    // as success.
    if (fsync(file->fd) != 0 && errno != EINVAL) return FailWith(LastErrorFromErrno(errno));
    return TRUE;
}

BOOL GetFileTime(HANDLE handle, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite)
{
    OpenFile* file = FileOrError(handle);
    struct stat st {};
    if (file == nullptr) return FALSE;
    if (fstat(file->fd, &st) != 0) return FailWith(LastErrorFromErrno(errno));
    // The stat record has no creation time, so the time of the last status change is reported in
    // its place.
    if (creation) *creation = FileTimeFromTimespec(st.st_ctim);
    if (lastAccess) *lastAccess = FileTimeFromTimespec(st.st_atim);
    if (lastWrite) *lastWrite = FileTimeFromTimespec(st.st_mtim);
    return TRUE;
}

BOOL CloseHandle(HANDLE handle)
{
    // The entry is taken out under the lock but closed after it is released. A closer may
    // therefore call ForgetClosableHandle or RegisterClosableHandle, which would otherwise
    // deadlock on this non-recursive mutex.
    std::unique_ptr<OpenFile> file;
    HandleCloser closer = nullptr;
    {
        std::lock_guard lock(gHandlesMutex);
        if (auto it = gOpenFiles.find(handle); it != gOpenFiles.end()) {
            file = std::move(it->second);
            gOpenFiles.erase(it);
        } else if (auto other = gOtherHandles.find(handle); other != gOtherHandles.end()) {
            closer = other->second;
            gOtherHandles.erase(other);
        }
    }
    // The handle is gone even when close reports an error, so the call must not be repeated.
    if (file) return close(file->fd) == 0 ? TRUE : FailWith(ERROR_WRITE_FAULT);
    if (closer) return closer(handle);
    return FailWith(ERROR_INVALID_HANDLE);
}

void RegisterClosableHandle(HANDLE handle, HandleCloser closer)
{
    std::lock_guard lock(gHandlesMutex);
    // Registering a handle again replaces its closer.
    gOtherHandles[handle] = closer;
}

void ForgetClosableHandle(HANDLE handle)
{
    std::lock_guard lock(gHandlesMutex);
    gOtherHandles.erase(handle);
}

BOOL DeleteFileW(LPCWSTR name)
{
    const auto path = Resolve(name);
    if (!path) return FALSE;
    struct stat st {};
    // lstat looks at a symbolic link itself, so the link is what gets checked and removed, even
    // when its target is missing.
    if (lstat(path->c_str(), &st) != 0) return FailFromErrno(*path);
    if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && IsWriteProtected(st))) return FailWith(ERROR_ACCESS_DENIED);
    if (IsBlockedByOpenHandle(st, 0, 0, true)) return FailWith(ERROR_SHARING_VIOLATION);
    if (unlink(path->c_str()) != 0) return FailFromErrno(*path);
    return TRUE;
}

BOOL MoveFileExW(LPCWSTR existing, LPCWSTR newName, DWORD flags)
{
    const auto from = Resolve(existing);
    const auto to = Resolve(newName);
    if (!from || !to) return FALSE;
    struct stat st {};
    if (lstat(from->c_str(), &st) != 0) return FailFromErrno(*from);
    struct stat target {};
    const bool targetExists = lstat(to->c_str(), &target) == 0;
    // Two names can lead to one file, as with hard links; that is no replacement, so the target
    // checks are skipped.
    const bool sameFile = targetExists && target.st_dev == st.st_dev && target.st_ino == st.st_ino;
    if (targetExists && !sameFile) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING)) return FailWith(ERROR_ALREADY_EXISTS);
        if (S_ISDIR(target.st_mode) || IsWriteProtected(target)) return FailWith(ERROR_ACCESS_DENIED);
    }
    if (rename(from->c_str(), to->c_str()) == 0) return TRUE;
    // rename cannot cross file systems. With the flag set, a file is then copied and its source
    // removed, while a folder fails with the error from rename.
    if (errno == EXDEV && (flags & MOVEFILE_COPY_ALLOWED) && !S_ISDIR(st.st_mode)) {
        if (!CopyNative(*from, *to, false)) return FALSE;
        unlink(from->c_str());
        return TRUE;
    }
    return FailFromErrno(*to);
}

// Without the replace flag, an existing different target makes the move fail.
BOOL MoveFileW(LPCWSTR existing, LPCWSTR newName) { return MoveFileExW(existing, newName, MOVEFILE_COPY_ALLOWED); }

BOOL CopyFileW(LPCWSTR existing, LPCWSTR newName, BOOL failIfExists)
{
    const auto from = Resolve(existing);
    const auto to = Resolve(newName);
    if (!from || !to) return FALSE;
    return CopyNative(*from, *to, failIfExists != FALSE) ? TRUE : FALSE;
}

BOOL CreateDirectoryW(LPCWSTR name, SECURITY_ATTRIBUTES* /*security*/)
{
    const auto path = Resolve(name);
    if (!path) return FALSE;
    if (mkdir(path->c_str(), 0777) != 0) {
        // For mkdir a missing name can only be a parent, so there is no need to ask MissingError.
        if (errno == ENOENT) return FailWith(ERROR_PATH_NOT_FOUND);
        return FailWith(LastErrorFromErrno(errno));
    }
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR name)
{
    const auto path = Resolve(name);
    if (!path) return FALSE;
    if (rmdir(path->c_str()) != 0) {
        if (errno == ENOTDIR) return FailWith(ERROR_DIRECTORY);
        return FailFromErrno(*path);
    }
    return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR name)
{
    const auto path = Resolve(name);
    if (!path) return INVALID_FILE_ATTRIBUTES;
    struct stat st {};
    if (stat(path->c_str(), &st) != 0) {
        FailFromErrno(*path);
        return INVALID_FILE_ATTRIBUTES;
    }
    // Returns a single attribute, so a folder without write bits still reports just as a
    // directory.
    if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    return IsWriteProtected(st) ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
}

BOOL SetFileAttributesW(LPCWSTR name, DWORD attributes)
{
    const auto path = Resolve(name);
    if (!path) return FALSE;
    struct stat st {};
    if (stat(path->c_str(), &st) != 0) return FailFromErrno(*path);
    // Keeps the permission bits without the file type. Setting read-only clears the three write
    // bits, 0644 to 0444; clearing it gives write back to the owner alone, and a file that already
    // has a write bit keeps its mode.
    mode_t mode = st.st_mode & 07777;
    if (attributes & FILE_ATTRIBUTE_READONLY) mode &= ~static_cast<mode_t>(0222);
    else if (IsWriteProtected(st)) mode |= S_IWUSR;
    if (chmod(path->c_str(), mode) != 0) return FailWith(LastErrorFromErrno(errno));
    return TRUE;
}
