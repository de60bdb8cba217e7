/*
 * Lets several running copies of the program cooperate through window messages and two small files
 * in the data folder. A new copy asks each running one whether it can take a deal file, writes its
 * command line to the hand-over file and tells the taker, which reads and deletes that file and
 * posts the command that opens the deal. The deletion doubles as a receipt when the answer fails
 * to arrive. The second file lists paths granted to a new copy, each entry being struck off when
 * taken. On exit, a copy asks the others whether they close with it.
 */
#include "shell/single_instance.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/message_boxes.h"
#include "engine/game_lifecycle.h"
#include "engine/deal_model.h"
#include "engine/scoring.h"
#include "files/editor/deal_editor_commands.h"
#include "files/program_paths.h"
#include "files/settings_keys.h"
#include "platform/system/instance_link.h"
#include "resources/file_access.h"
#include "resources/host_kind.h"
#include "shell/command_line.h"
#include "shell/dialog_toolkit.h"
#include "shell/host_predicates.h"
#include "shell/main_window.h"

const wchar_t kWindowClassName[] = L"quorvin_fr";

namespace {

constexpr DWORD kHandOverBytes = 1038;      // 519 characters
constexpr int kRefusalsBeforeTooMany = 3;

// In the same folder as the final file, so the finished text can be moved into place and a reader
// never meets it half written.
std::wstring TempHandOverPath() { return HandOverFilePath() + L".tmp"; }

void ShowStartupMessage(int textId, int style)
{
    ShowPlainMessageBoxId(nullptr, textId, gProductName.c_str(), style);
}

// Accepts a visible, non-child window owned by the main window. It counts as modal if the main
// window is disabled, or if it has a modal dialog frame of its own; a plain tool popup over an
// enabled window does not.
bool IsModalPopupOf(HWND w, HWND mainWindow, bool ownerDisabled)
{
    if (w == mainWindow || !IsWindowVisible(w)) return false;
    if (GetWindow(w, GW_OWNER) != mainWindow && GetParent(w) != mainWindow) return false;
    const DWORD style = static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE));
    if ((style & WS_CHILD) != 0) return false;
    return ownerDisabled || (style & DS_MODALFRAME) != 0;
}

bool HasOwnedModalWindow(HWND mainWindow)
{
    if (mainWindow == nullptr) return false;
    // A modal dialog also disables the window that owns it.
    const bool ownerDisabled = !IsWindowEnabled(mainWindow);
    // Owned dialogs are top-level windows, so they are found among the main window's siblings; the
    // second loop covers its direct children.
    for (HWND w = GetWindow(mainWindow, GW_HWNDFIRST); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        if (IsModalPopupOf(w, mainWindow, ownerDisabled)) return true;
    }
    for (HWND w = GetWindow(mainWindow, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        if (IsModalPopupOf(w, mainWindow, ownerDisabled)) return true;
    }
    return false;
}

}  // namespace

std::wstring HandOverFilePath() { return gDataFolder + L"partage.dat"; }

std::wstring NewFileGrantsPath() { return gDataFolder + L"nouveaux.dat"; }

namespace {

// One host path per line.
std::vector<std::string> ReadNewFileGrants()
{
    std::string bytes;
    std::vector<std::string> grants;
    if (!ReadWholeFile(NewFileGrantsPath(), bytes)) return grants;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // A last line without a line feed still counts, and empty lines are dropped: "a\n\nb"
        // gives the two entries a and b.
        if (end == std::string::npos) end = bytes.size();
        if (end > start) grants.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return grants;
}

bool WriteNewFileGrants(const std::vector<std::string>& grants)
{
    // No grants means no file. Success is also reported when the file was already absent.
    if (grants.empty()) return DeleteProgramFile(NewFileGrantsPath()) || !ProgramPathExists(NewFileGrantsPath());
    std::string bytes;
    for (const std::string& grant : grants) bytes += grant + "\n";
    return WriteFileReplacing(NewFileGrantsPath(), bytes);
}

}  // namespace

// Notes that a new copy may take this path. The path is resolved first, here and in
// TakeNewFileGrant, so both compare the same host form.
bool GrantNewFileToNewInstance(const std::wstring& path)
{
    const std::string host = ResolveProgramPath(path);
    // Entries are separated by line feeds, so a path containing one would be read back as two
    // grants.
    if (host.empty() || host.find('\n') != std::string::npos) return false;
    std::vector<std::string> grants = ReadNewFileGrants();
    // A path is listed once however often it is granted, so a single taking uses it up.
    if (std::find(grants.begin(), grants.end(), host) == grants.end()) grants.push_back(host);
    return WriteNewFileGrants(grants);
}

bool TakeNewFileGrant(const std::wstring& path)
{
    const std::string host = ResolveProgramPath(path);
    std::vector<std::string> grants = ReadNewFileGrants();
    const auto found = std::find(grants.begin(), grants.end(), host);
    // False leaves the grants file untouched; only a match is struck off and the rest written
    // back.
    if (host.empty() || found == grants.end()) return false;
    grants.erase(found);
    WriteNewFileGrants(grants);
    return true;
}

bool WriteHandOverFile(const wchar_t* text)
{
    const std::wstring temp = TempHandOverPath();
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const std::wstring body = text ? text : L"";
    std::string bytes;
    // Stores two bytes per character, low byte first, whatever the width of wchar_t: 0x00E9
    // becomes E9 00. ReadHandOverFile joins them in the same order.
    for (wchar_t ch : body) {
        bytes.push_back(static_cast<char>(ch & 0xFF));
        bytes.push_back(static_cast<char>((ch >> 8) & 0xFF));
    }
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    // Replaces any older hand-over file in one step; on failure the temporary file is removed and
    // the caller opens the deal itself.
    if (!ok || !MoveFileExW(temp.c_str(), HandOverFilePath().c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(temp.c_str());
        return false;
    }
    return true;
}

std::wstring ReadHandOverFile()
{
    const std::wstring path = HandOverFilePath();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return L"";
    const DWORD size = GetFileSize(file, nullptr);
    std::wstring text;
    if (size != INVALID_FILE_SIZE && size != 0) {
        // Reads no more than kHandOverBytes, so a longer file is cut off at 519 characters.
        std::string bytes(std::min(size, kHandOverBytes), '\0');
        DWORD got = 0;
        if (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) {
            // An odd last byte is ignored: 5 bytes give the pairs at 0 and 2, two characters.
            for (DWORD i = 0; i + 1 < got; i += 2) {
                // Going through unsigned char keeps bytes from 0x80 up from spreading their sign
                // into the high byte.
                text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                                    (static_cast<unsigned char>(bytes[i + 1]) << 8)));
            }
        }
        // Closed before deleting, because the handle was opened without delete sharing and would
        // block the deletion the sender looks for.
        CloseHandle(file);
        DeleteFileW(path.c_str());
        return text;
    }
    CloseHandle(file);
    return text;
}

// True means the file is settled, either handed over or turned down with a message; false leaves
// this process to open it.
bool HandOverToRunningInstance(const wchar_t* className, const wchar_t* tail)
{
    if (!TakeCommandLineFile(tail)) return false;
    int refusals = 0;
    // Points into the vector below, which must stay unchanged until the second message has been
    // sent.
    const InstanceWindow* taker = nullptr;
    const std::vector<InstanceWindow> instances = FindInstanceWindows(className);
    for (const InstanceWindow& instance : instances) {
        LRESULT answer = 0;
        if (SendInstanceMessage(instance, kMsgCanTakeFile, 0, gFileFromCommandLine, &answer) && answer != 0) {
            taker = &instance;
            break;
        }
        ++refusals;   // an instance that does not answer in time counts as a refusal
    }
    if (taker == nullptr) {
        // With gFileFromCommandLine set, one refusal is enough for a message. Otherwise two
        // refusals still let this process open the file, and the third brings the other message.
        // With no running copy there are no refusals, and the result is false.
        if (gFileFromCommandLine && refusals > 0) {
            ShowStartupMessage(30525, kBoxStyleInformation);
            return true;
        }
        if (refusals < kRefusalsBeforeTooMany) return false;
        ShowStartupMessage(30521, kBoxStyleExclamation);
        return true;
    }
    // Without the hand-over file the taker would open nothing: open it here.
    if (!WriteHandOverFile(tail)) return false;
    // A failed send need not mean a failed hand-over: the taker may have read the file and
    // answered too late. Whether the file still exists decides.
    LRESULT ignored = 0;
    if (!SendInstanceMessage(*taker, kMsgTakeHandOverFile, 0, 0, &ignored)) {
        // Still there: the taker never read it, so this process opens the file.
        if (DeleteFileW(HandOverFilePath().c_str())) return false;
    }
    return true;
}

// With preparedGame 0, any game in progress counts. A nonzero value is more lenient: it ignores a
// running prepared game, and other games too unless gGameOutcome is 2 or a comparison is offered.
BYTE IsGameInProgressHere(LPARAM preparedGame)
{
    if (!gGameInProgress) return 0;
    if (preparedGame && gPreparedGame) return 0;
    if (gGameOutcome == 2) return 1;
    return preparedGame && !IsComparisonOffered() ? 0 : 1;
}

BYTE OnCanTakeFile(HWND window, LPARAM preparedGame)
{
    if (IsGameInProgressHere(preparedGame) || gDealEditorOpen) return 0;
    // Must come before the modal test, which could take the open dialog these flags stand for as a
    // reason to refuse.
    if (gOpenNestedDialog || gOpenDialogOk || gOpenDialogCancel) return 1;
    return HasOwnedModalWindow(window) ? 0 : 1;
}

void OnTakeHandOverFile()
{
    const std::wstring text = ReadHandOverFile();
    if (!TakeCommandLineFile(text.c_str())) return;
    if (IsEmulatedHost()) ShowWindow(gMainWindow, SW_HIDE);
    ShowWindow(gMainWindow, gWindowMaximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    CompleteCommandLineFile();
    gOpeningCommandLineFile = 1;
    // Posted so that the sender, waiting for its answer, is released before the file is opened.
    // The flag is already set when the command arrives.
    PostMessageW(gMainWindow, WM_COMMAND, ID_OPEN_COMMAND_LINE_FILE, 0);
}

bool HasOtherInstances() { return !FindInstanceWindows(kWindowClassName).empty(); }

int IsGamePlayedInOtherInstance()
{
    for (const InstanceWindow& instance : FindInstanceWindows(kWindowClassName)) {
        LRESULT answer = 0;
        // A copy that doesn't answer counts as not playing.
        if (SendInstanceMessage(instance, kMsgIsGameRunning, 0, 0, &answer) && answer != 0) return 1;
    }
    return 0;
}

// Returns how many copies stay open; OnMainWindowDestroy saves the settings only when this is 0. A
// copy started with option F asks nobody to close and reports all it finds.
int BroadcastExitToInstances()
{
    const std::vector<InstanceWindow> instances = FindInstanceWindows(kWindowClassName);
    if (gStartedWithOptionF) return static_cast<int>(instances.size());
    int staying = 0;
    for (const InstanceWindow& instance : instances) {
        LRESULT closing = 0;
        // MainWndProc answers 1 only in a copy started with option F. With two of those and one
        // ordinary copy running, the result is 1; a missing answer counts as staying.
        if (!SendInstanceMessage(instance, WM_COMMAND, ID_OTHER_INSTANCE_EXIT, 0, &closing) || closing == 0) ++staying;
    }
    return staying;
}

void OnOtherInstanceExit()
{
    // Posted so that the answer to the asking copy goes out first; WM_CLOSE then follows its usual
    // path, including the question about an unfinished game.
    if (gStartedWithOptionF) PostMessageW(gMainWindow, WM_CLOSE, 0, 0);
}

void StartInstanceLinkForMainWindow() { StartInstanceLink(gMainWindow, kWindowClassName); }
