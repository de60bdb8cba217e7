// File and path tests on the program's Windows-style paths.
#pragma once

#include <string>

int FileExists(const wchar_t* path);
int FolderExists(const wchar_t* path);
int HasFileNamePart(const wchar_t* path);       // a path ending in '\' has none
// Appends ".qvn" when the path holds no '.' at all (folders included).
// False, path unchanged, when the result would not fit in pathChars.
bool AddDefaultExtension(wchar_t* path, int pathChars);
void AddDefaultExtension(std::wstring& path);

struct PathParts {
    std::wstring drive;      // "C:" or empty
    std::wstring folder;     // with its trailing separator
    std::wstring name;
    std::wstring extension;  // with its leading '.'
};
PathParts SplitPath(const std::wstring& path);
std::wstring MakePath(const PathParts& parts);

// A path as the user reads it (this system's separators, '/'), and a path
// the user typed back in the program's form.
std::wstring PathAsShown(std::wstring programPath);
std::wstring PathAsTyped(std::wstring shownPath);
