// The command line: the user number, the deal file to open and its options
// (F: started by another instance to show a deal; #n: the deal number).
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

constexpr int kCommandLineChars = 520;   // capacity, terminator included

extern wchar_t gCommandLineFile[kCommandLineChars];
extern BYTE gFileFromCommandLine;        // the file is a prepared-game file
extern BYTE gCommandLineFileGiven;
extern int gCommandLineDealNumber;       // option #n, 0 when absent
extern BYTE gStartedWithOptionF;
extern BYTE gOpeningCommandLineFile;     // the file being opened comes from outside

// The command-line text from the process arguments (those after the program):
// a relative deal-file path is made absolute from the current folder, and an
// argument holding a blank is quoted. At most kCommandLineChars - 1 characters.
std::wstring BuildCommandLineTail(const std::vector<std::string>& arguments);

// The user digit 1-6 of the text (the last one wins), 0 without one. Only what
// follows the first full stop counts when the text has one.
int FindCommandLineUserDigit(const wchar_t* text);
// Sets gCurrentUser and gUserFromCommandLine from the digit and writes the
// global settings file.
void ParseCommandLineUser(const wchar_t* text);

bool TakeCommandLineFile(const wchar_t* text);
void CompleteCommandLineFile();
void TakeStartupCommandLineFile(const wchar_t* tail);
// The open operation has taken the pending file: the command-line state is cleared.
void ConsumeCommandLineFile();
