/*
 * Runs the open and save dialogs on top of the dialog manager and returns the choice through the
 * caller's OPENFILENAMEW. Run keeps a FileDialog on its stack for the length of the modal loop and
 * lists it in gOpenDialogs, where the window procedures find it by handle. WM_INITDIALOG fills the
 * filters, the folder and the list in that order, then adds the optional child dialog for the
 * caller's hook. Commands afterwards lead either to GoToFolder, which refreshes the list, or to
 * Accept, which checks the name and ends the dialog.
 */
#include "platform/dialogs/file_dialogs.h"

#include "platform/core/resource_formats.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/system_texts.h"
#include "platform/system/find_files.h"
#include "platform/system/files.h"
#include "platform/system/folders.h"
#include "platform/system/path_resolver.h"

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// The standard part of the dialog; a child template goes under it.
constexpr const char* kFileDialogTemplate = R"(DIALOG	0	0	300	156
STYLE	WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_SETFONT
CAPTION	Ouvrir
FONT	8	MS Sans Serif
CONTROL	1091	Static	6	8	44	8	WS_CHILD|WS_VISIBLE	&Dossier :
CONTROL	1121	Edit	52	6	196	12	WS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_GROUP|0x80		EXSTYLE	WS_EX_CLIENTEDGE
CONTROL	1124	Button	252	5	42	14	WS_CHILD|WS_VISIBLE|WS_TABSTOP	&Monter
CONTROL	1120	ListBox	6	24	288	90	WS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_GROUP|WS_VSCROLL|0x141		EXSTYLE	WS_EX_CLIENTEDGE
CONTROL	1090	Static	6	122	60	8	WS_CHILD|WS_VISIBLE	&Nom du fichier :
CONTROL	1152	Edit	68	120	172	12	WS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_GROUP|0x80		EXSTYLE	WS_EX_CLIENTEDGE
CONTROL	1	Button	244	119	50	14	WS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_GROUP|0x1	Ouvrir
CONTROL	1089	Static	6	140	60	8	WS_CHILD|WS_VISIBLE	&Type :
CONTROL	1136	ComboBox	68	138	172	80	WS_CHILD|WS_VISIBLE|WS_TABSTOP|WS_GROUP|0x3
CONTROL	2	Button	244	137	50	14	WS_CHILD|WS_VISIBLE|WS_TABSTOP	Annuler
)";

// A child for a hook that brings no template of its own.
constexpr const char* kEmptyChildTemplate = R"(DIALOG	0	0	0	0
STYLE	WS_CHILD|WS_VISIBLE|DS_CONTROL|DS_SETFONT
FONT	8	MS Sans Serif
)";

// Item data of the list's entries.
enum : LPARAM { kEntryFile = 0, kEntryFolder = 1, kEntryParent = 2 };

// State of one running dialog. It belongs to Run's stack frame, while ofn belongs to the caller
// and receives the results.
struct FileDialog {
    OPENFILENAMEW* ofn = nullptr;
    bool save = false;
    // Null until WM_INITDIALOG, so DialogOf cannot find the entry by this handle earlier.
    HWND dialog = nullptr;
    HWND child = nullptr;
    std::wstring folder;                    // program form, without a trailing '\' except at the root
    // Runs parallel to filterPatterns and to the type list's entries: one index serves for all
    // three.
    std::vector<std::wstring> filterNames;  // by type
    std::vector<std::wstring> filterPatterns;
    std::wstring typedPattern;              // a pattern typed as the name overrides the type
    std::wstring defaultExtension;
    // Set by Accept alone; Run demands it besides IDOK, so ending the dialog in another way does
    // not count as a choice.
    BOOL accepted = FALSE;
};

std::vector<FileDialog*> gOpenDialogs;  // innermost last
// Reset at the start of each Run. A plain cancel leaves it 0, which lets a caller tell cancelling
// from failure.
DWORD gLastError = 0;

// Accepts the dialog's own handle or its child's and searches from the innermost dialog outwards.
FileDialog* DialogOf(HWND hwnd) {
    for (auto it = gOpenDialogs.rbegin(); it != gOpenDialogs.rend(); ++it)
        if ((*it)->dialog == hwnd || (*it)->child == hwnd) return *it;
    return nullptr;
}

// Reads into a fixed buffer of 4096 characters and cuts the string to the length reported, so no
// padding zeros remain.
std::wstring ItemText(HWND dialog, int id) {
    std::wstring text(4096, L'\0');
    UINT n = GetDlgItemTextW(dialog, id, text.data(), static_cast<int>(text.size()));
    text.resize(n);
    return text;
}

std::wstring Trimmed(std::wstring s) {
    while (!s.empty() && std::iswspace(static_cast<wint_t>(s.back()))) s.pop_back();
    std::size_t first = 0;
    while (first < s.size() && std::iswspace(static_cast<wint_t>(s[first]))) ++first;
    return s.substr(first);
}

// A program path made clean: separators, "." and "..", the letter case of
// what exists on disk; empty when it cannot be a path at all.
std::wstring CleanPath(const std::wstring& path) {
    // The trip to the native path and back does the cleaning.
    std::optional<std::string> native = ResolveWindowsPath(path);
    if (!native) return L"";
    return NativeToWindowsPath(*native);
}

// A path as the user reads it: with this system's separators.
std::wstring Shown(std::wstring path) {
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return path;
}

// A leading separator or a drive letter with a colon is enough, so "C:name" counts as absolute
// too.
bool IsAbsolute(const std::wstring& path) {
    return (!path.empty() && (path[0] == L'\\' || path[0] == L'/')) ||
           (path.size() >= 2 && std::iswalpha(static_cast<wint_t>(path[0])) && path[1] == L':');
}

// An absolute name replaces the folder entirely. The root already ends in a separator, so "\" and
// "a" give "\a" and not "\\a".
std::wstring Join(const std::wstring& folder, const std::wstring& name) {
    if (IsAbsolute(name)) return name;
    if (!folder.empty() && folder.back() == L'\\') return folder + name;
    return folder + L"\\" + name;
}

bool IsFolder(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// "\a\b" gives "\a"; both "\a" and "\" give "\", so going up stops at the root.
std::wstring ParentOf(const std::wstring& folder) {
    std::size_t slash = folder.find_last_of(L'\\');
    if (slash == std::wstring::npos || slash == 0) return L"\\";
    return folder.substr(0, slash);
}

// Both separators count because a user may type either. A path ending in one gives an empty name.
std::wstring NamePart(const std::wstring& path) {
    std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// What no file can be named on the desktops a deal file travels to.
bool IsValidFileName(const std::wstring& name) {
    // Separators are not tested here: the name is expected to come from NamePart. A trailing space
    // or dot is refused as well.
    if (name.empty() || name == L"." || name == L"..") return false;
    for (wchar_t c : name)
        if (c < 32 || c == L'<' || c == L'>' || c == L':' || c == L'"' || c == L'|' || c == L'?' || c == L'*') return false;
    return name.back() != L' ' && name.back() != L'.';
}

// Splits at semicolons and drops blank parts: "*.a; *.b" gives two patterns, ";" none. An empty
// result makes MatchesAny reject every file.
std::vector<std::wstring> SplitPatterns(const std::wstring& patterns) {
    std::vector<std::wstring> out;
    std::size_t start = 0;
    // The test is <= so that the last part is also handled; start then becomes size + 1 and ends
    // the loop.
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(L';', start);
        if (end == std::wstring::npos) end = patterns.size();
        std::wstring p = Trimmed(patterns.substr(start, end - start));
        if (!p.empty()) out.push_back(p);
        start = end + 1;
    }
    return out;
}

// A typed pattern comes first, then the selected type; with no valid selection everything with
// "*.*" is asked for.
std::wstring CurrentPatterns(const FileDialog& d) {
    if (!d.typedPattern.empty()) return d.typedPattern;
    LRESULT sel = SendDlgItemMessageW(d.dialog, kFileDialogTypeList, CB_GETCURSEL, 0, 0);
    if (sel < 0 || static_cast<std::size_t>(sel) >= d.filterPatterns.size()) return L"*.*";
    return d.filterPatterns[static_cast<std::size_t>(sel)];
}

bool MatchesAny(const std::vector<std::wstring>& patterns, const std::wstring& name) {
    for (const std::wstring& p : patterns)
        if (MatchesWildcard(p, name)) return true;
    return false;
}

// Does nothing until the child exists, so filling the dialog during its setup stays silent. The
// hook's answer is ignored here; CDN_FILEOK, where it matters, is sent by Accept.
void Notify(FileDialog& d, UINT code) {
    if (d.child == nullptr || d.ofn->lpfnHook == nullptr) return;
    OFNOTIFYW n{};
    n.hdr.hwndFrom = d.dialog;
    n.hdr.idFrom = 0;
    n.hdr.code = code;
    n.lpOFN = d.ofn;
    n.pszFile = d.ofn->lpstrFile;
    SendMessageW(d.child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

// Rebuilds the list from d.folder and the current patterns, so both the folder and the type list
// must be set beforehand. An unreadable folder leaves just the parent entry, if there is one.
void FillList(FileDialog& d) {
    HWND list = GetDlgItem(d.dialog, kFileDialogFileList);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    std::vector<std::wstring> folders, files;
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW(Join(d.folder, L"*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        const std::vector<std::wstring> patterns = SplitPatterns(CurrentPatterns(d));
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            // Folders bypass the patterns; otherwise a filter would hide the way to other folders.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) folders.push_back(name);
            else if (MatchesAny(patterns, name)) files.push_back(name);
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    auto byName = [](const std::wstring& a, const std::wstring& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
            return std::towlower(static_cast<wint_t>(x)) < std::towlower(static_cast<wint_t>(y));
        });
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    auto add = [&](const std::wstring& text, LPARAM kind) {
        LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // The kind is stored with the entry because the brackets in the text prove nothing: a
        // file's name may contain them too.
        if (at >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), kind);
    };
    if (d.folder != L"\\") add(L"[..]", kEntryParent);
    for (const std::wstring& f : folders) add(L"[" + f + L"]", kEntryFolder);
    for (const std::wstring& f : files) add(f, kEntryFile);
    SetDlgItemTextW(d.dialog, kFileDialogFolderField, Shown(d.folder).c_str());
}

// The folder changes only after the new one is known to exist. On failure the list stays as it was
// and the field shows the old folder again. The hook is told last, when the list already matches.
void GoToFolder(FileDialog& d, const std::wstring& folder) {
    std::wstring clean = CleanPath(folder);
    if (clean.empty() || !IsFolder(clean)) {
        MessageBoxW(d.dialog, (Shown(folder) + L"\n" + SystemTextOf(SystemText::FolderMissing)).c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
        SetDlgItemTextW(d.dialog, kFileDialogFolderField, Shown(d.folder).c_str());
        return;
    }
    d.folder = clean;
    FillList(d);
    Notify(d, CDN_FOLDERCHANGE);
}

// The folder to start in: the one asked for, else that of a path given as
// the file, else the current directory.
std::wstring StartFolder(const OPENFILENAMEW& ofn) {
    std::wstring start;
    if (ofn.lpstrInitialDir != nullptr && *ofn.lpstrInitialDir) start = ofn.lpstrInitialDir;
    if (start.empty() && ofn.lpstrFile != nullptr) {
        std::wstring file = ofn.lpstrFile;
        std::size_t slash = file.find_last_of(L"\\/");
        // Keeps one character when the only separator is at the front, so "\x" starts in "\" and
        // not in an empty path.
        if (slash != std::wstring::npos) start = file.substr(0, slash == 0 ? 1 : slash);
    }
    if (!start.empty()) {
        std::wstring clean = CleanPath(start);
        if (!clean.empty() && IsFolder(clean)) return clean;
    }
    wchar_t current[1024] = {};
    GetCurrentDirectoryW(1024, current);
    return CleanPath(current[0] ? current : L"\\");
}

// Reads name and pattern pairs, each string ending in a zero and the list in an empty string.
// Without a complete pair, one "*.*" entry is made so that the type list is not empty.
void ReadFilter(FileDialog& d) {
    const wchar_t* p = d.ofn->lpstrFilter;
    while (p != nullptr && *p) {
        std::wstring name = p;
        p += name.size() + 1;
        // A last name without its pattern is dropped, which keeps the two vectors equally long.
        if (!*p) break;
        std::wstring pattern = p;
        p += pattern.size() + 1;
        d.filterNames.push_back(name);
        d.filterPatterns.push_back(pattern);
    }
    HWND combo = GetDlgItem(d.dialog, kFileDialogTypeList);
    for (const std::wstring& name : d.filterNames) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (d.filterNames.empty()) {
        d.filterNames.push_back(L"*.*");
        d.filterPatterns.push_back(L"*.*");
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"*.*"));
    }
    // nFilterIndex counts from 1, the list from 0: a value of 2 selects entry 1. Zero or a number
    // past the end selects the first type.
    DWORD index = d.ofn->nFilterIndex == 0 ? 1 : d.ofn->nFilterIndex;
    if (index > d.filterNames.size()) index = 1;
    SendMessageW(combo, CB_SETCURSEL, index - 1, 0);
}

// The child template's controls go under the standard ones; the dialog grows
// to hold them.
void PlaceChild(FileDialog& d) {
    RECT standard{};
    GetClientRect(d.dialog, &standard);
    RECT childRect{};
    GetWindowRect(d.child, &childRect);
    const int childWidth = childRect.right - childRect.left, childHeight = childRect.bottom - childRect.top;
    // The child starts where the standard client area ends and is at least as wide.
    SetWindowPos(d.child, nullptr, 0, standard.bottom, std::max<int>(childWidth, standard.right), childHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RECT outer{};
    GetWindowRect(d.dialog, &outer);
    // Growth is added to the outer size, so the frame keeps its share: a child 500 wide in a
    // client area of 450 adds 50. A child of zero height adds no height.
    const int extraWidth = std::max(0, childWidth - static_cast<int>(standard.right));
    SetWindowPos(d.dialog, nullptr, 0, 0, outer.right - outer.left + extraWidth, outer.bottom - outer.top + childHeight,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    ShowWindow(d.child, SW_SHOW);
    RECT client{};
    GetClientRect(d.child, &client);
    // Gives the hook its final client size to lay out its controls by.
    SendMessageW(d.child, WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
}

// Stands between the manager and the caller's hook, which sees the messages only when
// OFN_ENABLEHOOK is set.
INT_PTR ChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    FileDialog* d = DialogOf(GetParent(child));
    if (message == WM_INITDIALOG) {
        OPENFILENAMEW* ofn = reinterpret_cast<OPENFILENAMEW*>(lParam);
        // Stored before the hook runs, so the dialog can already be found through its child while
        // CreateDialogParamW has not returned.
        if (d != nullptr) d->child = child;
        return ofn != nullptr && ofn->lpfnHook != nullptr && (ofn->Flags & OFN_ENABLEHOOK)
                   ? static_cast<INT_PTR>(ofn->lpfnHook(child, message, wParam, lParam)) : TRUE;
    }
    if (d == nullptr || d->ofn->lpfnHook == nullptr || !(d->ofn->Flags & OFN_ENABLEHOOK)) return FALSE;
    return static_cast<INT_PTR>(d->ofn->lpfnHook(child, message, wParam, lParam));
}

// Gives true when neither a hook nor a template was asked for. On failure it sets gLastError
// first, and Run keeps that more exact code.
bool CreateChild(FileDialog& d) {
    const OPENFILENAMEW& ofn = *d.ofn;
    const bool hooked = (ofn.Flags & OFN_ENABLEHOOK) && ofn.lpfnHook != nullptr;
    const bool templated = (ofn.Flags & OFN_ENABLETEMPLATE) && ofn.lpTemplateName != nullptr;
    if (!hooked && !templated) return true;
    HWND child = nullptr;
    if (templated) {
        child = CreateDialogParamW(ofn.hInstance, ofn.lpTemplateName, d.dialog, ChildProc, reinterpret_cast<LPARAM>(d.ofn));
        if (child == nullptr) {
            gLastError = CDERR_NOTEMPLATE;
            return false;
        }
    } else {
        // A hook needs a window to receive messages, so one without a template gets an empty
        // child. The bytes are read during the creation call and need not outlive it.
        qres::DialogTemplate spec;
        std::string error;
        qres::ParseDialog(kEmptyChildTemplate, spec, error);
        std::vector<std::uint8_t> bytes = qres::SerializeDialog(spec);
        child = CreateDialogIndirectParamW(nullptr, bytes.data(), d.dialog, ChildProc, reinterpret_cast<LPARAM>(d.ofn));
        if (child == nullptr) {
            gLastError = CDERR_DIALOGFAILURE;
            return false;
        }
    }
    d.child = child;
    PlaceChild(d);
    return true;
}

// Cuts the text to fit and terminates it: capacity 4 turns "abcdef" into "abc".
void CopyOut(LPWSTR buffer, DWORD capacity, const std::wstring& text) {
    if (buffer == nullptr || capacity == 0) return;
    std::size_t n = std::min<std::size_t>(text.size(), capacity - 1);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), buffer);
    buffer[n] = L'\0';
}

// CDM_GETSPEC and the like answer as the system does: the size needed, the
// text copied when it fits.
LRESULT AnswerText(const std::wstring& text, WPARAM capacity, LPARAM buffer) {
    // The terminator is counted: "abc" answers 4, and a buffer of 3 is left untouched, so a caller
    // can ask for the size first.
    const LRESULT needed = static_cast<LRESULT>(text.size() + 1);
    if (buffer != 0 && capacity >= text.size() + 1) CopyOut(reinterpret_cast<LPWSTR>(buffer), static_cast<DWORD>(capacity), text);
    return needed;
}

void Refuse(FileDialog& d, const std::wstring& what, const wchar_t* why) {
    MessageBoxW(d.dialog, (Shown(what) + L"\n" + why).c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(d.dialog, kFileDialogNameField));
}

bool HasWildcard(const std::wstring& s) { return s.find_first_of(L"*?") != std::wstring::npos; }

// OK with the name field: a folder is entered, a pattern filters, a file is
// checked, offered to the hook and, when nobody refuses, returned.
void Accept(FileDialog& d) {
    std::wstring typed = Trimmed(ItemText(d.dialog, kFileDialogNameField));
    // With nothing typed, OK acts on the list's selection: a folder or the parent is entered,
    // while a file does nothing here.
    if (typed.empty()) {
        HWND list = GetDlgItem(d.dialog, kFileDialogFileList);
        LRESULT sel = SendMessageW(list, LB_GETCURSEL, 0, 0);
        if (sel < 0) return;
        LRESULT kind = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0);
        if (kind == kEntryParent) GoToFolder(d, ParentOf(d.folder));
        else if (kind == kEntryFolder) {
            wchar_t text[1024] = {};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
            std::wstring name(text);
            // Takes off the brackets FillList added: "[Docs]" has 6 characters, and substr(1, 4)
            // gives "Docs".
            GoToFolder(d, Join(d.folder, name.substr(1, name.size() - 2)));
        }
        return;
    }
    // A pattern with a path in front is not taken as a filter and goes on to the name checks
    // below.
    if (HasWildcard(NamePart(typed)) && typed.find_first_of(L"\\/") == std::wstring::npos) {
        d.typedPattern = typed;
        FillList(d);
        return;
    }
    // An absolute entry stands by itself; anything else is taken relative to the folder shown.
    std::wstring full = CleanPath(Join(d.folder, typed));
    if (full.empty()) {
        Refuse(d, typed, SystemTextOf(SystemText::NameInvalid));
        return;
    }
    if (IsFolder(full)) {
        SetDlgItemTextW(d.dialog, kFileDialogNameField, L"");
        d.typedPattern.clear();
        GoToFolder(d, full);
        return;
    }
    std::wstring name = NamePart(full);
    if (!IsValidFileName(name) || name.size() > 255) {
        Refuse(d, typed, SystemTextOf(SystemText::NameInvalid));
        return;
    }
    // One dot anywhere in the name suppresses the default extension: "deal" is extended, "deal.v2"
    // is not.
    if (!d.defaultExtension.empty() && name.find(L'.') == std::wstring::npos) {
        // The name with its extension may exist in another letter case.
        full = CleanPath(full + L"." + d.defaultExtension);
        name = NamePart(full);
    }
    // Removes the name and the separator before it: "\d\a.txt" has 8 characters and its name 5,
    // leaving "\d". For a file in the root the result is empty, hence the replacement by "\" where
    // folder is used.
    const std::wstring folder = full.substr(0, full.size() - name.size() - 1);
    if ((d.ofn->Flags & OFN_PATHMUSTEXIST) && !IsFolder(folder.empty() ? L"\\" : folder)) {
        Refuse(d, typed, SystemTextOf(SystemText::PathMissing));
        return;
    }
    if ((d.ofn->Flags & OFN_FILEMUSTEXIST) && !Exists(full)) {
        Refuse(d, typed, SystemTextOf(SystemText::FileMissing));
        return;
    }
    // The terminator needs a place too. Checking here means that CopyOut below cannot cut the path
    // short.
    if (full.size() + 1 > d.ofn->nMaxFile) {
        Refuse(d, typed, SystemTextOf(SystemText::PathTooLong));
        return;
    }
    if (d.save && (d.ofn->Flags & OFN_OVERWRITEPROMPT) && Exists(full) &&
        MessageBoxW(d.dialog, (Shown(full) + SystemTextOf(SystemText::ReplaceQuestion)).c_str(), nullptr,
                    MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // The results are written before the hook is asked, since it reads them through the
    // notification.
    CopyOut(d.ofn->lpstrFile, d.ofn->nMaxFile, full);
    d.ofn->nFileOffset = static_cast<WORD>(full.size() - name.size());
    std::size_t dot = name.find_last_of(L'.');
    // For "\d\a.txt" the name starts at 3 and the dot is at 1 within it, so the extension starts
    // at 5. Without a dot the value is 0.
    d.ofn->nFileExtension = static_cast<WORD>(dot == std::wstring::npos ? 0 : d.ofn->nFileOffset + dot + 1);
    CopyOut(d.ofn->lpstrFileTitle, d.ofn->nMaxFileTitle, name);
    d.ofn->nFilterIndex = static_cast<DWORD>(SendDlgItemMessageW(d.dialog, kFileDialogTypeList, CB_GETCURSEL, 0, 0) + 1);
    if (d.child != nullptr && d.ofn->lpfnHook != nullptr && (d.ofn->Flags & OFN_ENABLEHOOK)) {
        // Cleared so that a result left by an earlier message is not taken for a refusal. The hook
        // can refuse by its return value or through this word, and the dialog then stays open.
        SetWindowLongPtrW(d.child, DWLP_MSGRESULT, 0);
        OFNOTIFYW n{};
        n.hdr.hwndFrom = d.dialog;
        n.hdr.code = CDN_FILEOK;
        n.lpOFN = d.ofn;
        n.pszFile = d.ofn->lpstrFile;
        UINT_PTR refused = d.ofn->lpfnHook(d.child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
        if (refused != 0 || GetWindowLongPtrW(d.child, DWLP_MSGRESULT) != 0) return;
    }
    if (!(d.ofn->Flags & OFN_NOCHANGEDIR)) SetCurrentDirectoryW(folder.empty() ? L"\\" : folder.c_str());
    d.accepted = TRUE;
    EndDialog(d.dialog, IDOK);
}

// A single selection copies a file's name into the name field, while a folder leaves the field
// alone.
void OnListChange(FileDialog& d, WORD code) {
    HWND list = GetDlgItem(d.dialog, kFileDialogFileList);
    LRESULT sel = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (sel < 0) return;
    LRESULT kind = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0);
    if (code == LBN_SELCHANGE) {
        if (kind == kEntryFile) {
            wchar_t text[1024] = {};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
            SetDlgItemTextW(d.dialog, kFileDialogNameField, text);
        }
        Notify(d, CDN_SELCHANGE);
        return;
    }
    if (code == LBN_DBLCLK) {
        // An empty name field makes Accept act on the selected folder and not on a name typed
        // before.
        if (kind != kEntryFile) SetDlgItemTextW(d.dialog, kFileDialogNameField, L"");
        Accept(d);
    }
}

INT_PTR OnCommand(FileDialog& d, WORD id, WORD code) {
    switch (id) {
    case IDOK:
        // Enter arrives as IDOK wherever the focus is, so in the folder field it must change
        // folder and not accept the name.
        if (GetFocus() == GetDlgItem(d.dialog, kFileDialogFolderField))
            GoToFolder(d, ItemText(d.dialog, kFileDialogFolderField));
        else
            Accept(d);
        return TRUE;
    case IDCANCEL: EndDialog(d.dialog, IDCANCEL); return TRUE;
    case kFileDialogUpButton: GoToFolder(d, ParentOf(d.folder)); return TRUE;
    case kFileDialogFileList: OnListChange(d, code); return TRUE;
    case kFileDialogTypeList:
        if (code == CBN_SELCHANGE) {
            // A pattern typed earlier would otherwise still override the type just chosen.
            d.typedPattern.clear();
            FillList(d);
            Notify(d, CDN_TYPECHANGE);
        }
        return TRUE;
    default: return FALSE;
    }
}

std::wstring FolderOfSpec(const FileDialog& d) {
    return CleanPath(Join(d.folder, Trimmed(ItemText(d.dialog, kFileDialogNameField))));
}

// The return value becomes the message's result through DWLP_MSGRESULT; -1 marks a request that is
// not supported.
INT_PTR OnDialogMessage(FileDialog& d, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case CDM_GETSPEC: return AnswerText(Trimmed(ItemText(d.dialog, kFileDialogNameField)), wParam, lParam);
    case CDM_GETFILEPATH: return AnswerText(FolderOfSpec(d), wParam, lParam);
    case CDM_GETFOLDERPATH: return AnswerText(d.folder, wParam, lParam);
    case CDM_SETCONTROLTEXT: SetDlgItemTextW(d.dialog, static_cast<int>(wParam), reinterpret_cast<LPCWSTR>(lParam)); return TRUE;
    case CDM_HIDECONTROL: ShowWindow(GetDlgItem(d.dialog, static_cast<int>(wParam)), SW_HIDE); return TRUE;
    case CDM_SETDEFEXT:
        d.defaultExtension = lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        return TRUE;
    default: return -1;
    }
}

// Replaces the template's built-in wording. The bare numbers are the ids of its static labels and
// must stay in step with kFileDialogTemplate.
void SetStandardLabels(HWND dialog, bool save) {
    SetDlgItemTextW(dialog, IDOK, SystemTextOf(save ? SystemText::Save : SystemText::Open));
    SetDlgItemTextW(dialog, IDCANCEL, SystemTextOf(SystemText::Cancel));
    SetDlgItemTextW(dialog, 1091, SystemTextOf(SystemText::Folder));
    SetDlgItemTextW(dialog, kFileDialogUpButton, SystemTextOf(SystemText::Up));
    SetDlgItemTextW(dialog, 1090, SystemTextOf(SystemText::FileName));
    SetDlgItemTextW(dialog, 1089, SystemTextOf(SystemText::FileType));
}

INT_PTR FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Taken from lParam because DialogOf cannot find the entry before its dialog handle is
        // set.
        FileDialog* d = reinterpret_cast<FileDialog*>(lParam);
        d->dialog = dialog;
        const OPENFILENAMEW& ofn = *d->ofn;
        SetWindowTextW(dialog, ofn.lpstrTitle != nullptr && *ofn.lpstrTitle ? ofn.lpstrTitle
                                                                             : SystemTextOf(d->save ? SystemText::SaveAs : SystemText::Open));
        SetStandardLabels(dialog, d->save);
        // One place is kept for the terminator: nMaxFile 260 allows 259 typed characters.
        SendDlgItemMessageW(dialog, kFileDialogNameField, EM_LIMITTEXT, ofn.nMaxFile > 1 ? ofn.nMaxFile - 1 : 1, 0);
        if (ofn.lpstrFile != nullptr) SetDlgItemTextW(dialog, kFileDialogNameField, NamePart(ofn.lpstrFile).c_str());
        // FillList reads the selected type and the folder, so both come first. The child follows,
        // so that its hook meets a filled dialog.
        ReadFilter(*d);
        d->folder = StartFolder(ofn);
        FillList(*d);
        if (!CreateChild(*d)) {
            EndDialog(dialog, kDialogFailed);
            return TRUE;
        }
        Notify(*d, CDN_INITDONE);
        SetFocus(GetDlgItem(dialog, kFileDialogNameField));
        // FALSE tells the manager that the focus is already placed, so it does not move it to the
        // first tab stop.
        return FALSE;
    }
    FileDialog* d = DialogOf(dialog);
    // Messages from before WM_INITDIALOG find no entry yet and get the default handling.
    if (d == nullptr || d->dialog != dialog) return FALSE;
    if (message >= CDM_FIRST && message <= CDM_SETDEFEXT) {
        INT_PTR answer = OnDialogMessage(*d, message, wParam, lParam);
        // A dialog procedure's return only says handled or not, so the actual answer travels in
        // this word.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, answer);
        return TRUE;
    }
    if (message == WM_COMMAND) return OnCommand(*d, LOWORD(wParam), HIWORD(wParam));
    return FALSE;
}

// Needs a file buffer with room for at least one character. Errors are left for
// CommDlgExtendedError.
BOOL Run(OPENFILENAMEW* ofn, bool save) {
    gLastError = 0;
    if (ofn == nullptr || ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) {
        gLastError = CDERR_INITIALIZATION;
        return FALSE;
    }
    qres::DialogTemplate spec;
    std::string error;
    if (!qres::ParseDialog(kFileDialogTemplate, spec, error)) {
        gLastError = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    std::vector<std::uint8_t> bytes = qres::SerializeDialog(spec);
    FileDialog d;
    d.ofn = ofn;
    d.save = save;
    if (ofn->lpstrDefExt != nullptr) d.defaultExtension = ofn->lpstrDefExt;
    gOpenDialogs.push_back(&d);
    INT_PTR result = DialogBoxIndirectParamSized(nullptr, bytes.data(), bytes.size(), ofn->hwndOwner, FileDialogProc,
                                                 reinterpret_cast<LPARAM>(&d));
    // The pointer must leave the list before d goes out of scope.
    gOpenDialogs.erase(std::find(gOpenDialogs.begin(), gOpenDialogs.end(), &d));
    // The general code is used only when no step inside the dialog set a more exact one.
    if (result == kDialogFailed && gLastError == 0) gLastError = CDERR_DIALOGFAILURE;
    return result == IDOK && d.accepted ? TRUE : FALSE;
}

}  // namespace

BOOL GetOpenFileNameW(OPENFILENAMEW* ofn) { return Run(ofn, false); }
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn) { return Run(ofn, true); }
DWORD CommDlgExtendedError() { return gLastError; }
