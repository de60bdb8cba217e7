/*
 * Tests, splits and rebuilds paths held as text. SplitPath and MakePath are counterparts that pass
 * the four parts through PathParts, and both accept '\' and '/' as separators. The existence tests
 * turn null and empty paths away before asking the file layer.
 */
#include "resources/path_helpers.h"

#include <algorithm>

#include "resources/file_access.h"
#include "resources/string_helpers.h"

int FileExists(const wchar_t* path) { return (path && *path && ProgramPathExists(path)) ? 1 : 0; }
int FolderExists(const wchar_t* path) { return (path && *path && ProgramFolderExists(path)) ? 1 : 0; }

int HasFileNamePart(const wchar_t* path) { return path && !SplitPath(path).name.empty() ? 1 : 0; }

void AddDefaultExtension(std::wstring& path) {
    if (path.find(L'.') == std::wstring::npos) path += L".qvn";
}

bool AddDefaultExtension(wchar_t* path, int pathChars) {
    if (!path) return false;
    std::wstring text = path;
    AddDefaultExtension(text);
    // The 1 is for the terminator: "game" becomes "game.qvn" and needs 9 characters.
    if (static_cast<int>(text.size()) + 1 > pathChars) return false;  // refused, never cut
    CopyTextBounded(path, pathChars, text.c_str());
    return true;
}

PathParts SplitPath(const std::wstring& path) {
    PathParts parts;
    std::size_t pos = 0;
    if (path.size() >= 2 && path[1] == L':') {
        parts.drive = path.substr(0, 2);
        pos = 2;
    }
    std::size_t lastSeparator = path.find_last_of(L"\\/");
    std::size_t nameStart = pos;
    if (lastSeparator != std::wstring::npos && lastSeparator >= pos) {
        parts.folder = path.substr(pos, lastSeparator + 1 - pos);
        nameStart = lastSeparator + 1;
    }
    std::wstring file = path.substr(nameStart);
    // Searched for in the file part, so a dot in a folder name doesn't count. The last dot splits:
    // "a.b.qvn" gives "a.b" and ".qvn", while ".qvn" alone has an empty name.
    std::size_t dot = file.find_last_of(L'.');
    if (dot == std::wstring::npos) {
        parts.name = file;
    } else {
        parts.name = file.substr(0, dot);
        parts.extension = file.substr(dot);
    }
    return parts;
}

std::wstring MakePath(const PathParts& parts) {
    std::wstring path = parts.drive + parts.folder;
    // Separator and dot are added where missing, so parts from SplitPath are joined back
    // unchanged. An empty folder gets no separator: "C:" and "game" give "C:game".
    if (!parts.folder.empty() && parts.folder.back() != L'\\' && parts.folder.back() != L'/') path += L'\\';
    path += parts.name;
    if (!parts.extension.empty() && parts.extension[0] != L'.') path += L'.';
    path += parts.extension;
    return path;
}

std::wstring PathAsShown(std::wstring programPath)
{
    std::replace(programPath.begin(), programPath.end(), L'\\', L'/');
    return programPath;
}

// Not an exact inverse of PathAsShown: a path that mixed both separators comes back with '\'
// throughout.
std::wstring PathAsTyped(std::wstring shownPath)
{
    std::replace(shownPath.begin(), shownPath.end(), L'/', L'\\');
    return shownPath;
}
