// Text lookup: every text the user sees has a numeric id. The chosen
// language file answers first (by id anywhere, by id inside the selected
// section, or by name); the built-in French string table answers otherwise.
//
// Buffer forms take the capacity of the buffer in characters, terminator
// included; a longer text is cut to capacity - 1 characters and the result
// is always terminated. A capacity below 1 writes nothing.
#pragma once

#include <map>
#include <string>

#include "platform/platform.h"
#include "resources/format_sanitise.h"
#include "resources/number_helpers.h"
#include "resources/path_helpers.h"
#include "resources/string_helpers.h"

// Language properties, read from texts 30004 and 30005 of the language file.
extern BYTE gRightToLeft;     // the chosen language is written right to left
extern int gLanguageCode;     // numeric code of the language file, -1 without one

// The section names that the program selects, in their fixed order, followed
// by the two file-dialog filter suffixes.
constexpr int kLanguageSectionCount = 31;
extern const wchar_t* const kLanguageSectionNames[kLanguageSectionCount];

// ---- The language file ----
void LoadChosenLanguageFile();                  // loads gLanguageFilePath when gLanguageFileInUse
bool LoadLanguageFileText(const wchar_t* path); // false: no language file is loaded
bool LoadLanguageFileFromBytes(const void* bytes, std::size_t size); // same, from memory
void FreeLanguageFile();
int IsLanguageFileLoaded();
// Whether a count takes the singular text ("%d partie") rather than the
// plural one: one, and none as well in French (no language file, or code 0).
bool CountTakesSingular(long long count);
void ReadLanguageDirection();
// With a right-to-left language, draws the check picture and turns the
// direction off when the system does not draw it as it should.
void VerifyRtlDrawing();

// ---- Lookups ----
// Selects the first occurrence of header (with its brackets, "[Dialog]").
// Without a language file or that header the selection is none.
void SelectTextSection(const wchar_t* header);
void ClearTextSection();                         // later section lookups give the built-in texts

// The text of id in the whole language file, else the built-in text.
// True when either had it.
bool LoadText(wchar_t* buf, int bufChars, int textId);
// Appends LoadText's text within the room left in buf (bufChars = capacity of buf).
void AppendText(wchar_t* buf, int bufChars, int textId);
// The text of id in the selected section, else the built-in text; an unknown id
// gives an empty text.
void LoadSectionText(wchar_t* buf, int bufChars, int textId);
// Appends LoadSectionText's text within the room left in buf (bufChars = capacity of buf).
void AppendSectionText(wchar_t* buf, int bufChars, int textId);
// "TX<name>=" in the selected section, else the program's TEXT resource of that name.
void LoadNamedText(const wchar_t* name, wchar_t* buf, int bufChars);

// Growable forms of the same lookups (no cut).
std::wstring TextOf(int textId);
std::wstring SectionTextOf(int textId);
std::wstring NamedTextOf(const wchar_t* name);

// The built-in French text of id (the program's string table); false when absent.
bool LoadBuiltInText(int textId, std::wstring& out);
// The program's own resource of type "TEXT" with that name; false when absent.
bool LoadTextResourceByName(const wchar_t* name, std::wstring& out);
// Tests: a table of built-in texts that answers in place of the string table
// (null to remove it).
void SetBuiltInTextsForTest(const std::map<int, std::wstring>* texts,
                            const std::map<std::wstring, std::wstring>* namedTexts);
