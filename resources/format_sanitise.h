// Texts from language files are used as format strings with a known number
// of arguments. Every '%' that does not introduce the expected directive
// becomes '?', so that a damaged or hostile text can never read an argument
// that is not there. A directive is '%' and the one character after it;
// "%%" is a literal percent sign; a lone '%' at the end is neutralised too.
#pragma once

#include <string>

// Keeps the first directive whose character is conversion.
void SanitiseFormatFor1Arg(wchar_t* text, wchar_t conversion);
void SanitiseFormatFor1Arg(std::wstring& text, wchar_t conversion);
// The first directive must be conversion1 and the second conversion2; from
// the first mismatch on every directive is neutralised, and any third one.
void SanitiseFormatFor2Args(wchar_t* text, wchar_t conversion1, wchar_t conversion2);
void SanitiseFormatFor2Args(std::wstring& text, wchar_t conversion1, wchar_t conversion2);
// Neutralises every directive ("%%" stays): a text shown as it stands.
void SanitiseFormatFor0Args(std::wstring& text);

// The one safe way to format a text with arguments: the format is sanitised
// for exactly these arguments first, then formatted into a growable string.
std::wstring FormatWithInt(std::wstring format, int value);
std::wstring FormatWithText(std::wstring format, const std::wstring& value);
std::wstring FormatWithIntInt(std::wstring format, int value1, int value2);
std::wstring FormatWithTextText(std::wstring format, const std::wstring& value1, const std::wstring& value2);
std::wstring FormatWithIntText(std::wstring format, int value1, const std::wstring& value2);
std::wstring FormatWithTextInt(std::wstring format, const std::wstring& value1, int value2);
