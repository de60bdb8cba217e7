// The settings-file format: an INI-like UTF-16 text read whole by a reader
// that selects one section at a time, and written sequentially by a writer
// that replaces the whole file when it is closed.
#pragma once

#include <string>

// ---- Reader (one file at a time) ----
bool OpenProfileFile(const std::wstring& path);     // false: no text, every key takes its default
void OpenProfileText(const std::wstring& text);     // the same over a text in memory
void SelectProfileSection(const std::wstring& header);  // "[name]"
bool FindProfileKey(const std::wstring& key);       // "name=" or "name 3=", in the selected section
bool FindProfileKeyAnywhere(const std::wstring& key);
void CopyProfileValue(wchar_t* out, int outChars);  // the value found last
std::wstring ProfileValue(int maxChars);            // the same, at most maxChars characters
bool IsProfileSectionSelected();
void CloseProfileFile();
// A text value as written and back: its line breaks (and the escape itself)
// become two-character sequences, so that no value can end its line early.
std::wstring EscapeProfileValue(const std::wstring& value);
std::wstring UnescapeProfileValue(const std::wstring& value);

// ---- Writer ----
// The lines are gathered in memory and written at the close through a
// temporary file renamed over the old one, so a failed save never loses the
// previous file.
void CreateProfileWriter(const std::wstring& path);
void WriteProfileText(const std::wstring& text);
bool CloseProfileWriter();                          // false when the file could not be written
const std::wstring& ProfileWriterText();            // what has been written so far
