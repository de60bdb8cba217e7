// Several instances of the program may run: a deal file opened from outside
// goes to a running instance that is free to show it, through the hand-over
// file "partage.dat" and the instance messages below.
#pragma once

#include <string>

#include "platform/platform.h"

constexpr UINT kMsgCanTakeFile = WM_USER + 1;
constexpr UINT kMsgTakeHandOverFile = WM_USER + 2;
constexpr UINT kMsgIsGameRunning = WM_USER + 3;
constexpr UINT kMsgRestoreStartupPosition = 5801;
constexpr UINT kMsgRestoreStartupShowState = 5802;
constexpr int ID_OTHER_INSTANCE_EXIT = 124;
constexpr int ID_OPEN_COMMAND_LINE_FILE = 3008;

extern const wchar_t kWindowClassName[];   // "quorvin_fr"

// True when this process must end: the file went to another instance, or a
// message said why it can't be opened.
bool HandOverToRunningInstance(const wchar_t* className, const wchar_t* tail);
BYTE OnCanTakeFile(HWND window, LPARAM preparedGame);
void OnTakeHandOverFile();
BYTE IsGameInProgressHere(LPARAM preparedGame);
bool HasOtherInstances();
// Tells the others that this instance closes; the number of those that stay
// (the copies started with option F close with it).
int BroadcastExitToInstances();
// Command 124: an instance started with option F closes (posted, so that the
// instance that asked is not kept waiting).
void OnOtherInstanceExit();
// Makes the main window reachable by the instances started later.
void StartInstanceLinkForMainWindow();

// The hand-over file: written under a temporary name and renamed; false when
// it cannot be written.
bool WriteHandOverFile(const wchar_t* text);
// Reads at most 519 characters and deletes the file; empty when none.
std::wstring ReadHandOverFile();
std::wstring HandOverFilePath();

// A new deal file (deal number -1: its header not written yet) is opened
// without the deal-file check only when this program started a second
// instance on it: the starting instance grants the path, the started one
// takes the grant once. A "#-1" from anywhere else gets the usual check, so
// a file from outside is never rewritten as a deal file.
bool GrantNewFileToNewInstance(const std::wstring& path);
bool TakeNewFileGrant(const std::wstring& path);
std::wstring NewFileGrantsPath();
