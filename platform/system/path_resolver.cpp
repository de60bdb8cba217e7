/*
 * Turns the program's paths into Linux paths and compares names without regard to case.
 * ResolveWindowsPath rewrites the text into one absolute path, splits it into components and
 * rebuilds it from the root, checking each against the disk until one is missing. Whole names are
 * compared through a folded key, while the wildcard matcher folds single characters. The disk is
 * only read, so a result can be out of date once another process renames something.
 */
#include "platform/system/path_resolver.h"

#include <dirent.h>
#include <glib.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/system/last_error.h"
#include "platform/core/unicode.h"

namespace {

struct GFreeDeleter {
    void operator()(gchar* p) const { g_free(p); }
};
using GString_ = std::unique_ptr<gchar, GFreeDeleter>;

// The comparison key of a name: case-folded, then composed.
std::string FoldName(std::string_view name)
{
    GString_ folded(g_utf8_casefold(name.data(), static_cast<gssize>(name.size())));
    if (!folded) return std::string(name);
    // Normalising gives null for text that isn't valid UTF-8; the folded text then serves as the
    // key.
    GString_ normal(g_utf8_normalize(folded.get(), -1, G_NORMALIZE_NFC));
    return normal ? std::string(normal.get()) : std::string(folded.get());
}

std::string CurrentDirectory()
{
    std::vector<char> buffer(PATH_MAX + 1);
    if (getcwd(buffer.data(), buffer.size()) == nullptr) return "/";
    return buffer.data();
}

// Splits on '/', dropping empty parts and "."; ".." removes the part before
// it and never climbs above the root.
std::vector<std::string> NormalisedComponents(const std::string& absolute)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= absolute.size()) {
        std::size_t end = absolute.find('/', start);
        if (end == std::string::npos) end = absolute.size();
        std::string part = absolute.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    return parts;
}

bool Exists(const std::string& path)
{
    struct stat st {};
    // lstat doesn't follow links, so a link with a missing target still counts as existing and
    // keeps its name.
    return lstat(path.c_str(), &st) == 0;
}

// The entry of folder that matches name without regard to case, if any.
std::optional<std::string> FindEntryIgnoringCase(const std::string& folder, const std::string& name)
{
    // The root is an empty string while a path is being built, so it is spelt out for opendir.
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (dir == nullptr) return std::nullopt;
    const std::string key = FoldName(name);
    std::vector<std::string> matches;
    while (const dirent* entry = readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (candidate == "." || candidate == "..") continue;
        if (FoldName(candidate) == key) matches.push_back(candidate);
    }
    closedir(dir);
    if (matches.empty()) return std::nullopt;
    // readdir returns entries in no fixed order; sorting keeps the choice from depending on it.
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

bool HasDriveLetter(std::string_view p)
{
    return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

char32_t FoldChar(char32_t c) { return static_cast<char32_t>(g_unichar_tolower(static_cast<gunichar>(c))); }

bool MatchFrom(std::u32string_view pattern, std::u32string_view name)
{
    // Iterative matcher with one backtrack point for the last '*'.
    std::size_t p = 0, n = 0, starP = std::u32string_view::npos, starN = 0;
    // For "*ab" against "aab", the star first takes nothing and 'a' matches, then 'b' fails on the
    // second 'a'; the star takes one character more and the match resumes at the second 'a', which
    // succeeds.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || FoldChar(pattern[p]) == FoldChar(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u32string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') ++p;
    // Pattern left over means the name was too short: "a*" matches "a", but "a?" doesn't.
    return p == pattern.size();
}

} // namespace

std::optional<std::string> ResolveWindowsPath(std::wstring_view path)
{
    if (path.empty() || path.find(L'\0') != std::wstring_view::npos) {
        SetLastError(path.empty() ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME);
        return std::nullopt;
    }
    std::string text = WideToUtf8(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    // Runs after the slashes are turned and before the relative test: "C:\x" becomes "//x", whose
    // empty part is dropped later, and "C:x" also starts at the root.
    if (HasDriveLetter(text)) text = "/" + text.substr(2);
    if (text.front() != '/') text = CurrentDirectory() + "/" + text;

    std::string resolved;
    bool folderExists = true; // once a component is missing, the rest can't exist
    for (const std::string& part : NormalisedComponents(text)) {
        std::string exact = resolved + "/" + part;
        if (folderExists && !Exists(exact)) {
            if (auto match = FindEntryIgnoringCase(resolved, part)) {
                exact = resolved + "/" + *match;
            } else {
                folderExists = false;
            }
        }
        resolved = std::move(exact);
    }
    if (resolved.empty()) resolved = "/";
    // PATH_MAX includes the terminator, so a path of exactly PATH_MAX bytes is already too long.
    if (resolved.size() >= PATH_MAX) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return std::nullopt;
    }
    return resolved;
}

std::wstring NativeToWindowsPath(std::string_view nativePath)
{
    std::wstring wide = Utf8ToWide(nativePath);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}

bool MatchesWildcard(std::wstring_view pattern, std::wstring_view name)
{
    // Taken literally, "*.*" would need a dot and miss a name such as "README".
    if (pattern == L"*.*") pattern = L"*";
    const std::u32string p(pattern.begin(), pattern.end());
    const std::u32string n(name.begin(), name.end());
    return MatchFrom(p, n);
}

bool NamesEqualIgnoringCase(std::string_view a, std::string_view b)
{
    return FoldName(a) == FoldName(b);
}
