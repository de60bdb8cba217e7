/*
 * Asks the system for the current directory (getcwd, chdir) and the program's path
 * (/proc/self/exe), and finds the documents folder from the environment and the user's XDG
 * settings. Linux paths are used inside and turned into the backslash form just before they are
 * copied out. The three functions that fill a caller's buffer treat one that is too short
 * differently, so their length checks are not interchangeable.
 */
#include "platform/system/folders.h"

#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/system/path_resolver.h"
#include "platform/core/unicode.h"

namespace {

std::optional<std::string> HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home);
    // The text is copied because getpwuid returns static storage that a later call may overwrite.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return std::string(pw->pw_dir);
    return std::nullopt;
}

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: a quoted absolute path or
// "$HOME/..." (the only two forms the file allows).
std::optional<std::string> XdgDocumentsFolder(const std::string& home)
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored in favour of ~/.config.
    const std::string config = configHome && *configHome == '/' ? configHome : home + "/.config";
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(file, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        // Comment lines and other keys fail this comparison. The first line that matches decides,
        // even if its value is then rejected.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        if (value.size() < 2 || value.front() != '"') return std::nullopt;
        const std::size_t close = value.find('"', 1);
        if (close == std::string::npos) return std::nullopt;
        value = value.substr(1, close - 1);
        // With home /home/user, "$HOME/Docs" becomes /home/user/Docs: the five characters of $HOME
        // are replaced.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (value.empty() || value.front() != '/') return std::nullopt;
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        return value;
    }
    return std::nullopt;
}

// A text of 10 characters needs room for 11. It returns 10 when copied and 11 when not, so with a
// buffer given, a result below bufferLength means the text is there.
DWORD CopyOut(const std::wstring& text, LPWSTR buffer, DWORD bufferLength)
{
    if (buffer == nullptr || text.size() + 1 > bufferLength) return static_cast<DWORD>(text.size() + 1);
    text.copy(buffer, text.size());
    buffer[text.size()] = L'\0';
    return static_cast<DWORD>(text.size());
}

} // namespace

std::optional<std::string> FindDocumentsFolder()
{
    const auto home = HomeFolder();
    if (!home) return std::nullopt;
    // A configured folder that does not exist is passed over, and the search goes on as if none
    // were set.
    if (auto xdg = XdgDocumentsFolder(*home); xdg && IsFolder(*xdg)) return xdg;
    if (IsFolder(*home + "/Documents")) return *home + "/Documents";
    return home;
}

DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer)
{
    std::vector<char> native(PATH_MAX + 1);
    if (getcwd(native.data(), native.size()) == nullptr) {
        SetLastError(LastErrorFromErrno(errno));
        return 0;
    }
    return CopyOut(NativeToWindowsPath(native.data()), buffer, bufferLength);
}

BOOL SetCurrentDirectoryW(LPCWSTR path)
{
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto native = ResolveWindowsPath(path);
    if (!native) return FALSE;
    if (chdir(native->c_str()) != 0) {
        SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : errno == ENOTDIR ? ERROR_DIRECTORY
                                                                               : LastErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size)
{
    if (module != nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::vector<char> native(PATH_MAX + 1);
    // readlink adds no terminator, so one byte is held back for the one written below.
    const ssize_t length = readlink("/proc/self/exe", native.data(), native.size() - 1);
    if (length <= 0) {
        SetLastError(LastErrorFromErrno(errno));
        return 0;
    }
    native[static_cast<std::size_t>(length)] = '\0';
    const std::wstring path = NativeToWindowsPath(native.data());
    // Must come before the cut below, where size - 1 would wrap around for size 0.
    if (buffer == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // A path of 20 characters in a buffer of 10 leaves 9 characters and the terminator, and
    // returns 10. A path that fits returns at most size - 1, so a result equal to size means it
    // was cut.
    if (path.size() + 1 > size) {
        path.copy(buffer, size - 1);
        buffer[size - 1] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    path.copy(buffer, path.size());
    buffer[path.size()] = L'\0';
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

HRESULT SHGetFolderPathW(HWND /*owner*/, int folder, HANDLE /*token*/, DWORD /*flags*/, LPWSTR path)
{
    if (path == nullptr) return E_INVALIDARG;
    // Cleared first, so that the failures below leave an empty string behind.
    path[0] = L'\0';
    // The create flag is masked off before comparing, so 0x8005 passes like 0x0005; no folder is
    // made here.
    if ((folder & ~CSIDL_FLAG_CREATE) != CSIDL_PERSONAL) return E_INVALIDARG;
    const auto documents = FindDocumentsFolder();
    if (!documents) return E_FAIL;
    const std::wstring wide = NativeToWindowsPath(*documents);
    if (wide.size() >= static_cast<std::size_t>(MAX_PATH)) return E_FAIL;
    wide.copy(path, wide.size());
    path[wide.size()] = L'\0';
    return S_OK;
}
