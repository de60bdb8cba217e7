// Reading and writing the keys of one deal section, in the open deal file or
// in a text in memory (a deal being composed, the clipboard). Deal numbers
// count the "DONNE_DE_BELOTE" sections from 1.
#pragma once

#include <string>

extern std::wstring gDealFilePath;        // the open deal file
// The text that the key access uses when it does not address the file.
extern std::wstring* gCurrentTextSource;
// The text of the deal section being read or composed. It grows as needed:
// a section is never cut.
extern std::wstring gDealSectionBuffer;

int GetDealKeyInt(int dealNumber, int key, bool fromFile, int defaultValue);
int GetDealKeyIntTableDefault(int dealNumber, int key, bool fromFile);
int GetDealKeyIntFromFile(const std::wstring& path, int dealNumber, int key, int defaultValue);
// The key's letters (default from the table) into gLetterBuffer, at most 1,023.
void GetDealKeyLetters(int dealNumber, int key, bool fromFile);
std::wstring GetDealKeyText(int dealNumber, int key, bool fromFile);
std::wstring ReadDealKeyStringFromFile(const std::wstring& path, int dealNumber, int key,
                                       const wchar_t* defaultText);

bool SetDealKeyInt(int dealNumber, int key, int value, bool toFile);
bool SetDealKeyBool(int dealNumber, int key, bool value, bool toFile);
bool SetDealKeyLetters(int dealNumber, int key, bool toFile);
bool SetDealKeyText(int dealNumber, int key, const std::wstring& text, bool toFile);
bool SetDealKeyTextInFile(const std::wstring& path, int dealNumber, int key, const std::wstring& text);
