/*
 * Lists a folder as a snapshot: FindFirstFileW reads the whole folder at once, keeps the entries
 * that match the pattern, sorts them and hands back the first. FindNextFileW steps through the
 * stored list, so files added or removed later do not change a running search. The handle is the
 * address of that list, looked up in gFinds under gFindMutex, and the list stays in memory until
 * FindClose.
 */
#include "platform/system/find_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <cwctype>
#include <unordered_map>
#include <vector>

#include "platform/system/path_resolver.h"
#include "platform/core/unicode.h"

namespace {

struct FindState {
    std::vector<WIN32_FIND_DATAW> entries;
    std::size_t next = 0;
};

// Guards gFinds and the position inside a stored search. FindFirstFileW reads and sorts the folder
// before taking it, so a slow folder does not hold up other searches.
std::mutex gFindMutex;
std::unordered_map<HANDLE, std::unique_ptr<FindState>> gFinds;

DWORD AttributesOf(const struct stat& st)
{
    if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    // One write bit for user, group or others is enough to count as writable: mode 0444 gives
    // READONLY, 0464 gives NORMAL.
    return (st.st_mode & 0222) == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
}

bool FillEntry(const std::string& folder, const std::string& name, WIN32_FIND_DATAW& data)
{
    const std::wstring wide = Utf8ToWide(name);
    if (wide.size() >= static_cast<std::size_t>(MAX_PATH)) return false;
    data = WIN32_FIND_DATAW{};
    const std::string full = folder + "/" + name;
    struct stat st {};
    if (lstat(full.c_str(), &st) != 0) return false;
    if (S_ISLNK(st.st_mode)) {
        struct stat target {};
        // A link adds its target's attributes, so a link to a folder reads 0x410; a dangling one
        // counts as a normal file. Times and size below stay those of the link itself.
        data.dwFileAttributes = FILE_ATTRIBUTE_REPARSE_POINT |
                                (stat(full.c_str(), &target) == 0 ? AttributesOf(target) : FILE_ATTRIBUTE_NORMAL);
    } else {
        data.dwFileAttributes = AttributesOf(st);
    }
    data.ftCreationTime = FileTimeFromTimespec(st.st_ctim);
    data.ftLastAccessTime = FileTimeFromTimespec(st.st_atim);
    data.ftLastWriteTime = FileTimeFromTimespec(st.st_mtim);
    const auto size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
    // A file of 5 GiB (0x140000000) gives high 1 and low 0x40000000.
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    wide.copy(data.cFileName, wide.size());
    data.cFileName[wide.size()] = L'\0';
    return true;
}

// Folder order as the program expects it from the system: by name without
// regard to case.
bool ComesBefore(const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b)
{
    const std::wstring x = a.cFileName, y = b.cFileName;
    std::wstring lx = x, ly = y;
    std::transform(lx.begin(), lx.end(), lx.begin(), [](wchar_t c) { return std::towlower(c); });
    std::transform(ly.begin(), ly.end(), ly.begin(), [](wchar_t c) { return std::towlower(c); });
    // Names equal but for case, such as README and readme, are ordered by exact spelling, so the
    // result does not depend on the order readdir gives.
    return lx != ly ? lx < ly : x < y;
}

} // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data)
{
    if (pattern == nullptr || data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::wstring text = pattern;
    const std::size_t split = text.find_last_of(L"\\/");
    const std::wstring namePattern = split == std::wstring::npos ? text : text.substr(split + 1);
    // The separator stays on the folder part, so "\*.ini" gives the folder "\" and not an empty
    // name.
    std::wstring folderPart = split == std::wstring::npos ? L"." : text.substr(0, split + 1);
    if (namePattern.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const auto folder = ResolveWindowsPath(folderPart);
    if (!folder) return INVALID_HANDLE_VALUE;
    DIR* dir = opendir(folder->c_str());
    if (dir == nullptr) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto state = std::make_unique<FindState>();
    while (const dirent* entry = readdir(dir)) {
        WIN32_FIND_DATAW found;
        if (!FillEntry(*folder, entry->d_name, found)) continue;
        if (MatchesWildcard(namePattern, found.cFileName)) state->entries.push_back(found);
    }
    closedir(dir);
    if (state->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::sort(state->entries.begin(), state->entries.end(), ComesBefore);
    *data = state->entries[0];
    state->next = 1;
    // Taken before the move below, which leaves state null.
    HANDLE handle = state.get();
    std::lock_guard lock(gFindMutex);
    gFinds.emplace(handle, std::move(state));
    SetLastError(ERROR_SUCCESS);
    return handle;
}

BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data)
{
    std::lock_guard lock(gFindMutex);
    auto it = gFinds.find(find);
    if (it == gFinds.end() || data == nullptr) {
        SetLastError(it == gFinds.end() ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    FindState& state = *it->second;
    // The search stays open at its end: further calls give the same error until FindClose.
    if (state.next >= state.entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *data = state.entries[state.next++];
    return TRUE;
}

BOOL FindClose(HANDLE find)
{
    std::lock_guard lock(gFindMutex);
    if (gFinds.erase(find) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
