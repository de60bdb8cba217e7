/*
 * Keeps the most-recently-used folders of a file dialog and offers them in a popup menu under a
 * button. BindRecentFolders must run before the dialog opens: it records the caller's list in one
 * shared binding that the other dialog handlers read. Choosing a folder moves it to the front of
 * the list, cancels the dialog and posts the command that opens it again, since the dialog starts
 * in the first entry. The popup outlives its own closing and is destroyed before the next one is
 * built or when the opener cleans up.
 */
#include "dialogs/recent_folders.h"

#include <cwctype>

#include "dialogs/message_boxes.h"
#include "dialogs/dialog_texts.h"
#include "files/settings_keys.h"
#include "resources/string_helpers.h"
#include "resources/text_lookup.h"
#include "shell/dialog_toolkit.h"
#include "shell/main_window.h"

HMENU gRecentFoldersMenu = nullptr;

namespace {

constexpr int kTextFolderGone = 30509;

// The list bound to the file dialog being shown (one at a time).
struct RecentFolderBinding {
    // Set while the popup counts as open, so that a press on the button that closed it is not
    // taken as a request to open it again.
    bool menuShown = false;
    // Borrowed from the caller, like fileBuffer, so both must outlive their use by the dialog.
    std::wstring* list = nullptr;
    // The capacity of the list, empty entries included.
    int count = 0;
    UINT reopenCommand = 0;
    wchar_t* fileBuffer = nullptr;
};
RecentFolderBinding gBinding;

// Lengths must match, so a path with a trailing backslash differs from the same path without it.
bool SameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
    return true;
}

// "&3  Parties", or the whole path when the check box asks for it; the drive
// with its backslash for a root.
std::wstring MenuText(int index, const std::wstring& path, bool fullPath)
{
    // The first nine entries get the digits 1 to 9 as access keys, and index 9 shows as 10 with 0
    // as its key. Later indexes would repeat that label.
    std::wstring text = index < 9 ? L"&" + std::to_wstring(index + 1) + L"  " : L"1&0 ";
    if (fullPath) return text + path;
    const std::size_t slash = path.find_last_of(L'\\');
    std::wstring last = slash == std::wstring::npos ? path : path.substr(slash + 1);
    if (last.empty()) last = path.substr(0, path.find(L'\\')) + L"\\";
    return text + last;
}

std::wstring DialogFolder(HWND fileDialog)
{
    // Starts zeroed, so a request that fails yields an empty string, which
    // AddDialogFolderToRecentFolders ignores.
    wchar_t folder[520] = {};
    SendMessageW(fileDialog, CDM_GETFOLDERPATH, 520, reinterpret_cast<LPARAM>(folder));
    return folder;
}

}  // namespace

int FindInRecentList(const std::wstring* list, int count, const std::wstring& path)
{
    for (int i = 0; i < count; ++i)
        if (SameIgnoringCase(list[i], path)) return i;
    return -1;
}

// The path must not refer to an entry of the list itself, because the shifts overwrite entries
// before it is stored. For A B C D and path C, the list becomes A B D D, then A A B D, then C A B
// D. A path not found pushes the last entry out.
void MoveToFrontOfRecentList(std::wstring* list, int count, const std::wstring& path)
{
    if (count <= 0) return;
    const int found = FindInRecentList(list, count, path);
    // Taking the entry out leaves the last one in place twice; the shift
    // below then drops one of the copies.
    if (found >= 0)
        for (int i = found; i + 1 < count; ++i) list[i] = list[i + 1];
    // Runs from the end so that each entry is copied before it is overwritten.
    for (int i = count - 1; i > 0; --i) list[i] = list[i - 1];
    list[0] = path;
}

void BindRecentFolders(std::wstring* list, int count, UINT reopenCommand, wchar_t* fileBuffer,
                       const std::wstring* currentPath)
{
    // A full reset, so a menuShown left over from an earlier dialog cannot swallow the first
    // click.
    gBinding = RecentFolderBinding{};
    gBinding.list = list;
    gBinding.count = count;
    gBinding.reopenCommand = reopenCommand;
    gBinding.fileBuffer = fileBuffer;
    DestroyRecentFoldersMenu();
    if (currentPath == nullptr || currentPath->empty() || count <= 0) return;
    // The match is by substring, so an entry need not be equal to the path for it to count as
    // present.
    for (int i = 0; i < count; ++i)
        if (!list[i].empty() && FindSubstring(list[i].c_str(), currentPath->c_str()) != kNotFound) return;
    for (int i = 0; i < count; ++i)
        if (list[i].empty()) {
            list[i] = *currentPath;
            return;
        }
    list[count - 1] = *currentPath;
}

void InitRecentFolderControls(HWND child)
{
    SetDlgItemTextW(child, IDHELP, SectionText(L"[Dialog]", 41002, 16).c_str());
    SetDlgItemTextW(child, kRecentFoldersButton, SectionText(L"[Dialog]", 41013, 16).c_str());
    SetDlgItemTextW(child, kFullFolderPathsCheck, SectionText(L"[Dialog]", 41014, 1024).c_str());
    // Tests the first entry alone, the same condition under which ShowRecentFoldersMenu agrees to
    // open.
    EnableItem(child, kRecentFoldersButton, gBinding.list != nullptr && gBinding.count > 0 && !gBinding.list[0].empty());
    SetCheck(child, kFullFolderPathsCheck, gShowFullFolderPaths);
}

void ShowRecentFoldersMenu(HWND child)
{
    // The press that closed the popup was on the button itself: OnRecentFoldersMenuClosed left the
    // flag set, and this click just clears it.
    if (gBinding.menuShown) {
        gBinding.menuShown = false;
        return;
    }
    DestroyRecentFoldersMenu();
    if (gBinding.list == nullptr || gBinding.count <= 0 || gBinding.list[0].empty()) return;
    gRecentFoldersMenu = CreatePopupMenu();
    const bool fullPath = IsChecked(child, kFullFolderPathsCheck) != 0;
    // Empty entries are skipped but the ids still follow the list index: entry 3 has id 655
    // whatever precedes it, so OnRecentFolderChosen can subtract the base.
    for (int i = 0; i < gBinding.count; ++i)
        if (!gBinding.list[i].empty())
            AppendMenuW(gRecentFoldersMenu, MF_STRING, static_cast<UINT_PTR>(kRecentFolderMenuFirst + i),
                        MenuText(i, gBinding.list[i], fullPath).c_str());
    gBinding.menuShown = true;
    RECT button{};
    GetWindowRect(GetDlgItem(child, kRecentFoldersButton), &button);
    // The button's rectangle is passed as an area to keep clear, so the menu does not cover the
    // button when there is little room below.
    TPMPARAMS params{sizeof(TPMPARAMS), button};
    TrackPopupMenuEx(gRecentFoldersMenu, TPM_VERTICAL, button.left, button.bottom, child, &params);
}

void OnRecentFolderChosen(HWND fileDialog, HWND child, int menuId)
{
    const int index = menuId - kRecentFolderMenuFirst;
    if (gBinding.list == nullptr || index < 0 || index >= gBinding.count) return;
    // A copy, because MoveToFrontOfRecentList rewrites the entry it came from.
    const std::wstring chosen = gBinding.list[index];
    if (GetFileAttributesW(chosen.c_str()) == INVALID_FILE_ATTRIBUTES) {
        ShowMessageBoxId(fileDialog, kTextFolderGone, nullptr, kBoxStyleExclamation, false);
        SetCheck(child, kRecentFoldersButton, false);
        return;
    }
    const std::wstring current = DialogFolder(fileDialog);
    MoveToFrontOfRecentList(gBinding.list, gBinding.count, chosen);
    gBinding.menuShown = false;
    // The dialog already shows this folder, so it need not be reopened.
    if (SameIgnoringCase(chosen, current)) {
        SetCheck(child, kRecentFoldersButton, false);
        return;
    }
    // The dialogs start in the list's first entry: opened again, the dialog
    // shows the folder chosen.
    if (gBinding.fileBuffer != nullptr) gBinding.fileBuffer[0] = L'\0';
    // Both messages are posted, so this handler returns before the dialog goes away, and the
    // cancel is queued ahead of the reopening.
    PostMessageW(fileDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    PostMessageW(gMainWindow, WM_COMMAND, gBinding.reopenCommand, 0);
}

void OnRecentFoldersMenuClosed(HWND child)
{
    // The mouse button is down over the popup's own button: the click that follows goes to
    // ShowRecentFoldersMenu, which needs the flag still set.
    if (GetKeyState(VK_LBUTTON) < 0 && IsCursorOverItem(child, kRecentFoldersButton)) return;
    gBinding.menuShown = false;
    SetCheck(child, kRecentFoldersButton, false);
}

void AddDialogFolderToRecentFolders(HWND fileDialog)
{
    if (gBinding.list == nullptr) return;
    const std::wstring folder = DialogFolder(fileDialog);
    if (!folder.empty()) MoveToFrontOfRecentList(gBinding.list, gBinding.count, folder);
}

// Clearing the handle makes repeated calls harmless.
void DestroyRecentFoldersMenu()
{
    if (gRecentFoldersMenu != nullptr) DestroyMenu(gRecentFoldersMenu);
    gRecentFoldersMenu = nullptr;
}
