/*
 * Shows the system's file dialog for picking a sound or a voice, extended by a child template with
 * listening controls. ShowSoundFileDialog fills the shared gSoundOpen and names
 * SoundFileDialogHook, which reacts to the dialog's notifications until it closes. gForSounds
 * selects the folder, filter, setting and help topic for the whole run, so it is set before the
 * dialog opens. The chosen path is left in gSoundFileDialogFile.
 */
#include "preferences/sound_file_dialog.h"

#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "platform/dialogs/file_dialogs.h"
#include "preferences/preference_pages.h"
#include "resources/help_commands.h"
#include "resources/sound_playback.h"
#include "resources/sound_support.h"
#include "resources/string_helpers.h"
#include "resources/window_helpers.h"
#include "resources/text_lookup.h"
#include "shell/dialog_toolkit.h"
#include "shell/host_predicates.h"
#include "shell/main_window.h"

#include <string>

wchar_t gSoundFileDialogTitle[kSoundFileChars] = {};
wchar_t gSoundFileDialogFile[kSoundFileChars] = {};
wchar_t gSoundFileFilter[2][300] = {};

namespace {

// kPlayNow is a command that Listen posts to the child itself.
constexpr int kListen = 100, kStop = 101, kEachFile = 102, kPlayNow = 103;

OPENFILENAMEW gSoundOpen{};
int gForSounds = 1;
HWND gSoundChild = nullptr;

// With an Explorer-style template the hook receives the child window; the file dialog that owns
// the list, OK and Cancel is its parent.
HWND FileDialogOf(HWND child) { return GetParent(child); }

std::wstring AskDialog(HWND child, UINT message) {
    // Zeroed first, so a request that fails gives an empty string.
    wchar_t text[kSoundFileChars] = {};
    SendMessageW(FileDialogOf(child), message, kSoundFileChars, reinterpret_cast<LPARAM>(text));
    return text;
}

void AlignChild(HWND child) {
    HWND dialog = FileDialogOf(child);
    RECT outer{}, mine{}, cancel{}, help{};
    GetClientRect(dialog, &outer);
    GetChildRect(child, &mine);
    MoveWindow(child, mine.left, mine.top, outer.right - outer.left, mine.bottom - mine.top, TRUE);
    GetChildRect(GetDlgItem(dialog, IDCANCEL), &cancel);
    GetChildRect(GetDlgItem(child, IDHELP), &help);
    // Puts Help in line with Cancel. Cancel's position is relative to the file dialog, so the
    // child's own left is subtracted: 400 in the dialog is 390 in a child starting at 10.
    MoveWindow(GetDlgItem(child, IDHELP), cancel.left - mine.left, help.top, cancel.right - cancel.left, help.bottom - help.top, TRUE);
}

void SetChildText(HWND child, int id, int textId, const wchar_t* section, int chars) {
    // Callers may ask for at most 32 characters, the size of this buffer.
    wchar_t text[32] = {};
    SelectTextSection(section);
    LoadSectionText(text, chars, textId);
    SetDlgItemTextW(child, id, text);
}

void Listen(HWND child) {
    StopSound();
    // Posted so that the selection notification can finish before the path is asked for and
    // played.
    PostMessageW(child, WM_COMMAND, kPlayNow, 0);
}

void StopListening(HWND child) {
    // Returns the focus to the file list, so the arrow keys keep moving through the files.
    SetFocus(GetDlgItem(FileDialogOf(child), kFileDialogFileList));
    StopSound();
}

bool* EnteredSetting() { return gForSounds ? &gPlayEnteredSound : &gPlayEnteredVoice; }

void OnInit(HWND child) {
    gSoundChild = child;
    SetChildText(child, IDHELP, 41002, L"[Dialog]", 15);
    wchar_t ok[10] = {};
    SelectTextSection(L"[Dialog]");
    LoadSectionText(ok, 10, 41000);
    // OK belongs to the file dialog, not to the child, so its text is changed through a dialog
    // message.
    SendMessageW(FileDialogOf(child), CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>(ok));
    SetChildText(child, kListen, 42606, L"[Sounds preferences]", 15);
    SetChildText(child, kStop, 42607, L"[Sounds preferences]", 15);
    SetChildText(child, kEachFile, 42610, L"[Sounds preferences]", 32);
    SetCheck(child, kEachFile, *EnteredSetting());
    EnableItem(child, kEachFile, gHasWaveOut);
    AlignChild(child);
}

void OnSelectionChange(HWND child) {
    // Listening needs both a name in the dialog and a wave output device.
    bool any = !AskDialog(child, CDM_GETSPEC).empty() && gHasWaveOut;
    EnableItem(child, kListen, any);
    EnableItem(child, kStop, any);
    if (any && IsChecked(child, kEachFile)) Listen(child);
}

void ShowHelpFor(HWND child) {
    ShowHelp(child, gHelpFilePath.c_str(), kHelpCommandTopic, gForSounds ? 134 : 144);
}

UINT_PTR SoundFileDialogHook(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: OnInit(child); return TRUE;
    case WM_SIZE: AlignChild(child); return 0;
    case WM_HELP: StopSound(); ShowHelpFor(child); return TRUE;
    case WM_NOTIFY: {
        const auto* note = reinterpret_cast<const OFNOTIFYW*>(lParam);
        if (note == nullptr) return 0;
        if (note->hdr.code == CDN_INITDONE) {
            // Aligned again because the system has only now finished placing its own controls.
            AlignChild(child);
            KeepDialogOnScreen(FileDialogOf(child));
        } else if (note->hdr.code == CDN_SELCHANGE) {
            OnSelectionChange(child);
        } else if (note->hdr.code == CDN_FILEOK) {
            // The folder and the check box are kept only when a file is accepted; Cancel leaves
            // both settings as they were.
            std::wstring folder = AskDialog(child, CDM_GETFOLDERPATH);
            (gForSounds ? gSoundFolder : gVoiceFolder) = folder;
            CopyCheckSetting(child, kEachFile, EnteredSetting());
        }
        return 0;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kListen: Listen(child); break;
        case kStop: StopListening(child); break;
        case kEachFile:
            if (IsChecked(child, kEachFile)) Listen(child);
            else StopListening(child);
            break;
        case kPlayNow: {
            SetFocus(GetDlgItem(FileDialogOf(child), kFileDialogFileList));
            std::wstring path = AskDialog(child, CDM_GETFILEPATH);
            PlaySoundAsync(child, path.c_str());
            break;
        }
        case IDHELP: ShowHelpFor(child); break;
        default: break;
        }
        return 0;
    default: return 0;
    }
}

// "a\b\c\d" into "a", "b", "c", "d" each ended by a zero, and a final zero.
std::wstring NulSeparated(const wchar_t* filter) {
    std::wstring out = filter;
    for (wchar_t& c : out)
        if (c == L'\\') c = 0;
    // A filter ending in a backslash already has its last zero: both "a\b" and "a\b\" become a, 0,
    // b, 0, 0.
    if (out.empty() || out.back() != 0) out.push_back(0);
    out.push_back(0);
    return out;
}

}  // namespace

void InitSoundFileDialogStruct() {
    gSoundOpen = OPENFILENAMEW{};
    gSoundOpen.lStructSize = 76;
    gSoundOpen.lpstrFile = gSoundFileDialogFile;
    gSoundOpen.nMaxFile = kSoundFileChars;
    gSoundOpen.lpstrTitle = gSoundFileDialogTitle;
    gSoundOpen.lpstrDefExt = L"wav";
}

bool ShowSoundFileDialog(HWND owner, int forSounds) {
    // A null lpstrFile means the structure was never filled; the fixed fields are then kept for
    // later calls.
    if (gSoundOpen.lpstrFile == nullptr) InitSoundFileDialogStruct();
    gForSounds = forSounds ? 1 : 0;
    // Clears the previous choice, so that it is not offered again and the final test sees only
    // this run's result.
    gSoundFileDialogFile[0] = 0;
    // A reference: an empty folder setting is itself given the default.
    std::wstring& folder = gForSounds ? gSoundFolder : gVoiceFolder;
    if (folder.empty()) folder = gForSounds ? DefaultSoundFolder() : DefaultVoiceFolder();
    std::wstring filter = NulSeparated(gSoundFileFilter[gForSounds]);
    gSoundOpen.hwndOwner = owner;
    gSoundOpen.hInstance = gInstance;
    gSoundOpen.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK |
                       OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    if (IsNtWindowsHost()) gSoundOpen.Flags |= OFN_ENABLESIZING;
    gSoundOpen.lpfnHook = SoundFileDialogHook;
    gSoundOpen.lpTemplateName = L"dlgBoiteSaisiePreferences";
    gSoundOpen.lpstrInitialDir = folder.c_str();
    gSoundOpen.lpstrFilter = filter.c_str();
    BOOL chosen = GetOpenFileNameW(&gSoundOpen);
    // The filter text is local to this call, so the shared structure must not keep pointing to it.
    gSoundOpen.lpstrInitialDir = nullptr;
    gSoundOpen.lpstrFilter = nullptr;
    // A sound started from the dialog can outlast it, so it is stopped on every way out.
    StopSound();
    return chosen && gSoundFileDialogFile[0] != 0;
}
