/*
 * Sets up an open-file dialog with room for a preview beside its list and reads back what it
 * points at. PreviewChooser prepares the structure with the hook and child template.
 * WidenChooserBand must come before SpreadChooserBand, which moves the child window behind the
 * whole dialog and reports where the free column starts. From then on ChooserNameChanged tells
 * when the name differs and ChooserPath gives the file to preview.
 */
#include "preferences/file_chooser_band.h"

#include "platform/core/unicode.h"
#include "platform/dialogs/file_dialogs.h"
#include "resources/path_helpers.h"
#include "resources/text_lookup.h"
#include "shell/main_window.h"
#include "shell/dialog_toolkit.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kColumnGap = 6;
constexpr int kPathCharacters = 1040;

// Returning TRUE keeps the enumeration going to the last child.
BOOL CollectChild(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

}  // namespace

RECT RectInWindow(HWND window, HWND target) {
    RECT r{};
    GetWindowRect(window, &r);
    // The rectangle is converted as two points, from the screen (null) to the target.
    MapWindowPoints(nullptr, target, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void WidenChooserBand(HWND chooser, HWND band, int columnWidth) {
    RECT standard{}, own{};
    GetClientRect(chooser, &standard);
    GetWindowRect(band, &own);
    // With a client width of 420 and a column of 200, the band becomes 420 + 200 + 12 = 632 wide;
    // its height stays.
    SetWindowPos(band, nullptr, 0, 0, standard.right + columnWidth + 2 * kColumnGap, own.bottom - own.top,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

int SpreadChooserBand(HWND chooser, HWND band) {
    PlaceDialogAtOwnerBottom(chooser);
    // Taken before the band moves, because this offset is what the controls must be shifted by.
    const RECT before = RectInWindow(band, chooser);
    std::vector<HWND> controls;
    EnumChildWindows(band, CollectChild, reinterpret_cast<LPARAM>(&controls));
    RECT client{};
    GetClientRect(chooser, &client);
    SetWindowPos(band, HWND_BOTTOM, 0, 0, client.right, client.bottom, SWP_NOACTIVATE);
    for (HWND control : controls) {
        // The enumeration also yields deeper descendants, which already move along with their
        // parent.
        if (GetParent(control) != band) continue;
        RECT r = RectInWindow(control, band);
        // A control at 10 in a band that stood at 250 goes to 260, so it keeps its place on
        // screen.
        MoveWindow(control, r.left + before.left, r.top + before.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
    // Measured after the move, when the band starts at the chooser's client origin.
    const RECT list = RectInWindow(GetDlgItem(chooser, kFileDialogFileList), band);
    const RECT cancel = RectInWindow(GetDlgItem(chooser, IDCANCEL), band);
    InvalidateRect(band, nullptr, TRUE);
    return static_cast<int>(std::max(list.right, cancel.right)) + kColumnGap;
}

std::wstring ChooserPath(HWND chooser) {
    wchar_t typedName[kPathCharacters] = {};
    SendMessageW(chooser, CDM_GETSPEC, kPathCharacters, reinterpret_cast<LPARAM>(typedName));
    if (typedName[0] == 0) return L"";
    wchar_t full[kPathCharacters] = {};
    SendMessageW(chooser, CDM_GETFILEPATH, kPathCharacters, reinterpret_cast<LPARAM>(full));
    PathParts parts = SplitPath(full);
    PathParts typed = SplitPath(typedName);
    // Only the folder comes from the full path; the name is the one in the box, which may differ
    // from the list selection.
    return parts.drive + parts.folder + typed.name + typed.extension;
}

bool ChooserNameChanged(HWND chooser, std::wstring& lastSeen) {
    wchar_t name[kPathCharacters] = {};
    GetDlgItemTextW(chooser, kFileDialogNameField, name, kPathCharacters);
    // A change of case alone returns false and leaves lastSeen as it was.
    if (EqualsNoCase(name, lastSeen)) return false;
    lastSeen = name;
    return true;
}

std::wstring ChooserFilter(const std::wstring& label, const std::wstring& patterns) {
    std::wstring filter = label + L" (" + patterns + L")";
    // The zeros are pushed one by one since appending a literal stops at its terminator. Label and
    // pattern each end in a zero, and one more closes the list.
    filter.push_back(0);
    filter += patterns;
    filter.push_back(0);
    filter += TextOf(41017) + L" (*.*)";
    filter.push_back(0);
    filter += L"*.*";
    filter.push_back(0);
    filter.push_back(0);
    return filter;
}

// The structure keeps pointers to the file buffer, filter, folder and title, so the caller must
// keep them alive and unchanged until the dialog closes; temporaries will not do.
OPENFILENAMEW PreviewChooser(HWND owner, wchar_t* file, const std::wstring& filter, const std::wstring& folder,
                             const wchar_t* title, LPOFNHOOKPROC hook, const wchar_t* childTemplate) {
    file[0] = 0;
    OPENFILENAMEW open{};
    open.lStructSize = 76;
    open.hwndOwner = owner;
    open.hInstance = gInstance;
    open.lpstrFilter = filter.c_str();
    open.lpstrFile = file;
    open.nMaxFile = kPathCharacters;
    open.lpstrInitialDir = folder.c_str();
    open.lpstrTitle = title;
    open.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK |
                 OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    open.lpfnHook = hook;
    open.lpTemplateName = childTemplate;
    return open;
}
