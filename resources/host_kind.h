// The kind of host the program runs on (read from an optional file that an
// installation for a compatibility host puts into the help folder), the
// vertical offset such a host adds to window positions, and the identity
// texts of the program.
#pragma once

#include <string>

enum HostKind { kHostWindows = 0, kHostCompatFileUrls = 1, kHostCompatLinuxHelp = 2 };

extern int gHostKind;
extern int gHostInfoDate;     // yyyymmdd of the host-kind file, 0 without one
extern int gWindowYOffset;    // measured at start-up; 0 when none

extern std::wstring gProductName;       // "Quorvin"
extern std::wstring gProductNameUpper;  // "QUORVIN"
extern std::wstring gAuthorText;        // a blank and the author's name
extern std::wstring gAuthorWebAddress;  // the maker's page and a language folder

void ReadHostKindFile();
void SetProductNameTexts();
void SetAuthorText();
void SetAuthorWebAddress();
// The language folder of the web address for a language code or index.
std::wstring WebLanguageFolder(int languageCodeOrIndex);
// When the saved placement is maximised and a positive offset was measured,
// the window is not maximised.
void DropMaximisedIfUnsupported();
