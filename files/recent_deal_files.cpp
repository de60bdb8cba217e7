#include "files/recent_deal_files.h"

#include "files/settings_keys.h"
#include "files/special_deal_files.h"
#include "platform/platform.h"
#include "resources/path_helpers.h"
#include "shell/command_line.h"
#include "shell/command_state.h"

namespace {
constexpr UINT kIdOpenGameDeals = 118, kIdFirstRecentFile = 3300;
// Longer labels are shortened in their middle so that the menu stays usable.
constexpr std::size_t kMaxLabelChars = 60;

std::wstring ShortenInMiddle(const std::wstring& text)
{
    if (text.size() <= kMaxLabelChars) return text;
    const std::size_t keep = kMaxLabelChars - 3;
    return text.substr(0, keep / 2) + L"..." + text.substr(text.size() - (keep - keep / 2));
}
}  // namespace

void AddToRecentFiles(const std::wstring& path)
{
    if (path.empty() || IsAutomaticDealFile(path)) return;
    if (gOpeningCommandLineFile && gFileFromCommandLine) return;
    int found = kRecentFileCount - 1;
    for (int i = 0; i < kRecentFileCount; ++i)
        if (IsSamePath(gRecentFiles[i], path)) {
            found = i;
            break;
        }
    for (int i = found; i > 0; --i) gRecentFiles[i] = gRecentFiles[i - 1];
    gRecentFiles[0] = path;
}

bool IsInRecentFiles(const std::wstring& path)
{
    for (const std::wstring& entry : gRecentFiles)
        if (IsSamePath(entry, path)) return true;
    return false;
}

std::wstring RecentFileMenuLabel(int index, const std::wstring& path, bool fullPath)
{
    std::wstring label = index < 9 ? L"&" + std::to_wstring(index + 1) + L"  " : L"1&0 ";
    if (fullPath) return label + ShortenInMiddle(path);
    const PathParts parts = SplitPath(path);
    return label + ShortenInMiddle(parts.name + parts.extension);
}

void RebuildRecentFilesMenu()
{
    HMENU file = gMainMenu ? GetSubMenu(gMainMenu, 0) : nullptr;
    if (!file) return;
    // Remove the previous entries and their separator, up to the game-deals item.
    int gameDeals = -1;
    for (int pos = GetMenuItemCount(file) - 7; pos >= 0; --pos) {
        if (GetMenuItemID(file, pos) == kIdOpenGameDeals) {
            gameDeals = pos;
            break;
        }
        DeleteMenu(file, static_cast<UINT>(pos), MF_BYPOSITION);
    }
    if (gameDeals < 0) return;
    // The entries follow the game-deals item, after a separator of their own.
    UINT at = static_cast<UINT>(gameDeals + 1);
    bool first = true;
    for (int i = 0; i < kRecentFileCount; ++i) {
        if (gRecentFiles[i].empty()) continue;
        if (first) InsertMenuW(file, at++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        first = false;
        const std::wstring label = RecentFileMenuLabel(i, gRecentFiles[i], gShowFullFilePaths);
        InsertMenuW(file, at++, MF_BYPOSITION | MF_STRING, kIdFirstRecentFile + i, label.c_str());
    }
}
