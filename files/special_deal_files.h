// The deal files the program knows by name: the supplied example files,
// which are write-protected, and the three automatic files of each user in
// the games folder.
#pragma once

#include <string>

constexpr int kExampleFileCount = 23;
extern const wchar_t* const kExampleFileNames[kExampleFileCount];

// AutomaticDealFile
enum AutomaticDealFile { kGameDealsFile = 0, kLastGameFile = 1, kInterruptedGameFile = 2 };

// The path of example file 0-22; empty for another index.
std::wstring BuildExampleFilePath(int index);
bool IsExampleFile(const std::wstring& path);
// False when the file does not exist; true when it is read-only, or an
// example file while example files are protected.
bool IsFileWriteProtected(const std::wstring& path);
bool IsDealFileReadOnly();

std::wstring BuildAutomaticFilePath(AutomaticDealFile file);
std::wstring BuildGameDealsFilePath();
std::wstring BuildLastGameFilePath();
std::wstring BuildInterruptedGameFilePath();
bool GameDealsFileExists();
bool LastGameFileExists();
bool IsGameDealsFile(const std::wstring& path);
bool IsLastGameFile(const std::wstring& path);
bool IsInterruptedGameFile(const std::wstring& path);
bool IsAutomaticDealFile(const std::wstring& path);

// Two program paths name the same file, letter case aside.
bool IsSamePath(const std::wstring& a, const std::wstring& b);
