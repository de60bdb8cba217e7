// Texts made of sections: a header "[name]" followed by lines "key=value;".
// Sections are addressed by name and occurrence number (from 1): a deal file
// holds one header section and then the deals, all under one section name.
// The same operations work on a file (read whole, rewritten whole through a
// temporary file) and on a text in memory (rewritten in place).
#pragma once

#include <string>

#include "platform/platform.h"

struct SectionedSource {
    std::wstring path;                  // the file, when isFile
    std::wstring* text = nullptr;       // a text in memory that writes rewrite
    const wchar_t* constText = nullptr; // a text in memory that is only read
    bool isFile = false;
};
SectionedSource FileSource(const std::wstring& path);
SectionedSource MemorySource(std::wstring& text);
SectionedSource ReadOnlySource(const wchar_t* text);
// The (source, sourceIsFile) pair as callers hold it: a path, or a text to read.
SectionedSource MakeSectionedSource(const wchar_t* source, int sourceIsFile);

// Limits of the values, in characters.
constexpr int kSectionTextReadMax = 1023;
constexpr int kSectionTextWriteMax = 1022;
constexpr int kSectionIntReadMax = 11;

int GetSectionInt(const wchar_t* section, int occurrence, const wchar_t* key, int defaultValue,
                  const SectionedSource& source);
int GetSectionInt(const wchar_t* section, int occurrence, const wchar_t* key, int defaultValue,
                  const wchar_t* source, int sourceIsFile);
std::wstring GetSectionString(const wchar_t* section, int occurrence, const wchar_t* key,
                              const wchar_t* defaultText, const SectionedSource& source);
void GetSectionString(const wchar_t* section, int occurrence, const wchar_t* key, const wchar_t* defaultText,
                      wchar_t* out, int outChars, const wchar_t* source, int sourceIsFile);
int CountSections(const wchar_t* section, const SectionedSource& source);
int CountSections(const wchar_t* section, const wchar_t* source, int sourceIsFile);
// The whole section, from the '[' of its header to the next '[' or the end.
std::wstring ReadSectionText(const wchar_t* section, int occurrence, const SectionedSource& source);

// Writers. They write only when the text changes; false when a needed write
// failed (the file is then left as it was).
bool SetSectionInt(const wchar_t* section, int occurrence, const wchar_t* key, int value,
                   const SectionedSource& source);
bool SetSectionString(const wchar_t* section, int occurrence, const wchar_t* key, const wchar_t* text,
                      const SectionedSource& source);
bool DeleteSection(const wchar_t* section, int occurrence, const SectionedSource& source);
bool DeleteLeadingSections(const wchar_t* section, int count, const SectionedSource& source);
// limit: the greatest occurrence that counts as present; -1 for none.
bool InsertSectionHeader(const wchar_t* section, int occurrence, int limit, const wchar_t* newSection,
                         const SectionedSource& source);
bool ReplaceSectionText(const wchar_t* section, int occurrence, int limit, const wchar_t* newText,
                        const SectionedSource& source);

// A text file read whole (ANSI or UTF-16LE, cut at a NUL character); false
// when missing, unreadable or empty.
bool LoadTextFile(const std::wstring& path, std::wstring& text);
// A text written whole as UTF-16LE without mark, safely replacing the file.
bool SaveTextFile(const std::wstring& path, const std::wstring& text);

// A file read whole (as LoadTextFile) into an unlocked global memory block
// allocated with allocFlags, holding its characters and a terminator, as the
// clipboard takes it; null, with nothing allocated, when the file is missing
// or empty.
HGLOBAL LoadTextFileToGlobal(const std::wstring& path, UINT allocFlags);
