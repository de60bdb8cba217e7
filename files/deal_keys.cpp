/*
 * Gives typed access to single keys of a numbered deal section. A key number becomes its name
 * through DealKeyName, and the section functions then read or write it in the source chosen by a
 * flag or by an explicit path. With the flag false the text behind gCurrentTextSource is used, so
 * it must point at the right text before the call. Letter strings pass through the shared
 * gLetterBuffer, which reading fills and writing takes as it stands.
 */
#include "files/deal_keys.h"

#include "files/card_letters.h"
#include "files/deal_format.h"
#include "files/sectioned_text.h"
#include "resources/string_helpers.h"

std::wstring gDealFilePath;
std::wstring* gCurrentTextSource = nullptr;
std::wstring gDealSectionBuffer;

namespace {

// Used while gCurrentTextSource is null, so that a memory source has a string object to work on.
std::wstring gNoText;

SectionedSource SourceOf(bool fromFile)
{
    if (fromFile) return FileSource(gDealFilePath);
    return MemorySource(gCurrentTextSource ? *gCurrentTextSource : gNoText);
}

}  // namespace

int GetDealKeyInt(int dealNumber, int key, bool fromFile, int defaultValue)
{
    return GetSectionInt(kDealSectionName, dealNumber, DealKeyName(key), defaultValue, SourceOf(fromFile));
}

// The default is the table's text for the key, parsed to a number at each call.
int GetDealKeyIntTableDefault(int dealNumber, int key, bool fromFile)
{
    return GetDealKeyInt(dealNumber, key, fromFile, ParseInt(DealKeyDefault(key)));
}

int GetDealKeyIntFromFile(const std::wstring& path, int dealNumber, int key, int defaultValue)
{
    return GetSectionInt(kDealSectionName, dealNumber, DealKeyName(key), defaultValue, FileSource(path));
}

void GetDealKeyLetters(int dealNumber, int key, bool fromFile)
{
    gLetterBuffer = GetDealKeyText(dealNumber, key, fromFile);
    // Callers derive record counts from the buffer's length, so the cut also limits those counts.
    if (gLetterBuffer.size() > kLetterBufferChars - 1) gLetterBuffer.resize(kLetterBufferChars - 1);
}

std::wstring GetDealKeyText(int dealNumber, int key, bool fromFile)
{
    return GetSectionString(kDealSectionName, dealNumber, DealKeyName(key), DealKeyDefault(key), SourceOf(fromFile));
}

std::wstring ReadDealKeyStringFromFile(const std::wstring& path, int dealNumber, int key, const wchar_t* defaultText)
{
    return GetSectionString(kDealSectionName, dealNumber, DealKeyName(key), defaultText, FileSource(path));
}

bool SetDealKeyInt(int dealNumber, int key, int value, bool toFile)
{
    return SetSectionInt(kDealSectionName, dealNumber, DealKeyName(key), value, SourceOf(toFile));
}

// Stored as 1 or 0, so the key reads back as an integer.
bool SetDealKeyBool(int dealNumber, int key, bool value, bool toFile)
{
    return SetDealKeyInt(dealNumber, key, value ? 1 : 0, toFile);
}

// The letters must be put in gLetterBuffer just before: a GetDealKeyLetters in between replaces
// them.
bool SetDealKeyLetters(int dealNumber, int key, bool toFile)
{
    return SetDealKeyText(dealNumber, key, gLetterBuffer, toFile);
}

bool SetDealKeyText(int dealNumber, int key, const std::wstring& text, bool toFile)
{
    return SetSectionString(kDealSectionName, dealNumber, DealKeyName(key), text.c_str(), SourceOf(toFile));
}

bool SetDealKeyTextInFile(const std::wstring& path, int dealNumber, int key, const std::wstring& text)
{
    return SetSectionString(kDealSectionName, dealNumber, DealKeyName(key), text.c_str(), FileSource(path));
}
