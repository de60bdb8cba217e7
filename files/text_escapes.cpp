/*
 * Replaces the characters that have a meaning in a deal file, and puts most of them back for
 * display. Each conversion edits the string in place and keeps its length, so only the final cut
 * of EscapeTextForDealFile shortens a text. "a=b [1]" is stored as "a&b_{1}" and read back as "a=b
 * {1}", since braces stay.
 */
#include "files/text_escapes.h"

namespace {
void Swap(std::wstring& text, wchar_t plain, wchar_t stored, bool toDisplay)
{
    const wchar_t from = toDisplay ? stored : plain;
    const wchar_t to = toDisplay ? plain : stored;
    for (wchar_t& c : text)
        if (c == from) c = to;
}
}  // namespace

void ConvertSpacesAndUnderscores(std::wstring& text, bool toDisplay) { Swap(text, L' ', L'_', toDisplay); }

void ConvertEqualsAndAmpersands(std::wstring& text, bool toDisplay) { Swap(text, L'=', L'&', toDisplay); }

void EscapeReservedChars(std::wstring& text)
{
    for (wchar_t& c : text) {
        if (c == L';') c = L'.';
        else if (c == L'[') c = L'{';
        else if (c == L']') c = L'}';
    }
}

void ConvertNewlineEscapes(std::wstring& text, bool toDisplay)
{
    const wchar_t* from = toDisplay ? L"\\n" : L"\r\n";
    const wchar_t* to = toDisplay ? L"\r\n" : L"\\n";
    // Both forms are two characters long, so the replacement fits in place and the search resumes
    // just after it.
    for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + 2))
        text.replace(at, 2, to);
}

void ControlCharsToSpaces(std::wstring& text)
{
    for (wchar_t& c : text)
        if (c == L'\t' || c == L'\n' || c == L'\r') c = L' ';
}

std::wstring EscapeTextForDealFile(const std::wstring& text, std::size_t maxChars)
{
    std::wstring out = text;
    ConvertSpacesAndUnderscores(out, false);
    ConvertEqualsAndAmpersands(out, false);
    EscapeReservedChars(out);
    // This must come before the loop below, which would otherwise turn each CR LF pair into two
    // underscores.
    ConvertNewlineEscapes(out, false);
    // A lone CR or LF would still end the value: it becomes a blank.
    for (wchar_t& c : out)
        if (c == L'\r' || c == L'\n' || c == L'\0') c = L'_';
    // The cut can fall inside an escaped line break: with maxChars 3, "ab\n" becomes "ab\" and
    // then "ab".
    if (out.size() > maxChars) out.resize(maxChars);
    // Never leave half of an escaped line break behind.
    if (!out.empty() && out.back() == L'\\' && out.size() == maxChars) out.pop_back();
    return out;
}

std::wstring UnescapeTextFromDealFile(const std::wstring& text)
{
    std::wstring out = text;
    ConvertSpacesAndUnderscores(out, true);
    ConvertEqualsAndAmpersands(out, true);
    ConvertNewlineEscapes(out, true);
    return out;
}
