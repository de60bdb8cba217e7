// Opening documents and pages with the desktop's opener, and starting the
// program again. Nothing goes through a shell: programs are started with an
// argument vector, so no text in a path or a parameter is ever interpreted.
#pragma once

#include <string>
#include <vector>

#include "platform/core/types.h"

// Error results of ShellExecuteW (32 and below); success is above 32.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_OOM = 8;
constexpr int SE_ERR_NOASSOC = 31;

// "open" (or no verb) on:
//  - the running program (its own path, or that path with ".exe" appended, as
//    the program names itself): a new instance is started with the parameter
//    text split into arguments as a command line is (blanks separate, double
//    quotes group and are dropped), so that the new instance, joining them
//    again, reads the text it was given;
//  - an existing file or folder, or a web, mail or file address: the desktop's
//    opener (xdg-open) is started on it.
// Any other program is refused (SE_ERR_ACCESSDENIED); a missing file gives
// SE_ERR_FNF or SE_ERR_PNF; an opener that cannot be started or that fails at
// once gives SE_ERR_NOASSOC. The show command is left to the desktop.
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        int showCommand);

// Arguments of a parameter text, split as above.
std::vector<std::string> SplitParameters(const std::wstring& parameters);

// Tests replace the desktop opener by a program of their own (null restores
// xdg-open).
void SetDesktopOpenerForTesting(const char* program);
// Starts program with arguments (no shell) and returns its process id (-1
// when it could not start); the caller waits for it.
int StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& workingFolder = std::string(), bool searchPath = false);
// The same, with the child reaped in the background. With quickExitStatus,
// waits a moment and gives the exit status of a child that ended at once
// (-1 while it runs).
int SpawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingFolder, bool searchPath, int* quickExitStatus);
