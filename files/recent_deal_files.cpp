/*
 * Keeps gRecentFiles, an array of paths with the newest in slot 0, and mirrors it into the first
 * submenu of the main menu. AddToRecentFiles changes only the array; the menu follows when
 * RebuildRecentFilesMenu is called, which removes the old entries and inserts one label per filled
 * slot, fitted to the window width.
 */
#include "files/recent_deal_files.h"

#include <algorithm>
#include <vector>

#include "files/settings_keys.h"
#include "files/special_deal_files.h"
#include "platform/platform.h"
#include "resources/path_helpers.h"
#include "resources/window_helpers.h"
#include "shell/command_line.h"
#include "shell/command_state.h"
#include "shell/main_window.h"

namespace {
constexpr UINT kIdOpenGameDeals = 118, kIdFirstRecentFile = 3300;

int MeasureMenuText(HDC dc, const std::wstring& text)
{
    SIZE size{};
    return GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size) ? size.cx : 0;
}

// A label wider than half the main window is shortened to that width, the
// ellipsis in the middle of the path, so that the menu stays usable.
std::wstring FitToHalfWindow(const std::wstring& prefix, const std::wstring& text)
{
    RECT client{};
    if (gMainWindow == nullptr || !GetClientRect(gMainWindow, &client)) return text;
    HDC dc = GetDC(gMainWindow);
    if (dc == nullptr) return text;
    HGDIOBJ old = SelectObject(dc, GetDialogFont(0));
    std::wstring fitted = text;
    // The prefix shares the line, so its width comes off first: a 1000-pixel client area and a
    // 30-pixel prefix leave 470.
    const int room = (client.right - client.left) / 2 - MeasureMenuText(dc, prefix);
    if (MeasureMenuText(dc, text) > room) {
        RECT box{0, 0, std::max(room, 0), 100};
        std::vector<wchar_t> buffer(text.begin(), text.end());
        // DT_MODIFYSTRING may add up to four characters, so there is room for those and the
        // terminator.
        buffer.resize(text.size() + 5, L'\0');
        DrawTextW(dc, buffer.data(), -1, &box,
                  DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS | DT_MODIFYSTRING | DT_CALCRECT);
        fitted = buffer.data();
    }
    SelectObject(dc, old);
    ReleaseDC(gMainWindow, dc);
    return fitted;
}

// "&" of a file name is shown as itself, not taken as the access key.
std::wstring DoubleAmpersands(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t ch : text) {
        out += ch;
        if (ch == L'&') out += L'&';
    }
    return out;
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
    // Entries beyond the old position stay put: adding C to A, B, C, D gives C, A, B, D. Counting
    // down copies each entry before it is overwritten.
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
    const std::wstring label = index < 9 ? L"&" + std::to_wstring(index + 1) + L"  " : L"1&0 ";
    const PathParts parts = SplitPath(path);
    const std::wstring shown = fullPath ? path : parts.name + parts.extension;
    // Fitting precedes doubling, so the ellipsis cannot split an && pair and each & is measured
    // once.
    return label + DoubleAmpersands(FitToHalfWindow(label, shown));
}

void RebuildRecentFilesMenu()
{
    HMENU file = gMainMenu ? GetSubMenu(gMainMenu, 0) : nullptr;
    if (!file) return;
    // Remove the previous entries and their separator, up to the game-deals item.
    int gameDeals = -1;
    // With 20 items the walk starts at position 13, above the last six. Going backwards keeps the
    // unvisited positions valid after a deletion. Only the game-deals item ends the walk early.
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
        // The id follows the slot, not the menu position: slot 4 is 3304 even when slot 3 is
        // empty.
        InsertMenuW(file, at++, MF_BYPOSITION | MF_STRING, kIdFirstRecentFile + i, label.c_str());
    }
}
