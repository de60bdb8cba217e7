// Free texts of deal files (titles) are stored with a few characters
// replaced, one for one except the line break, so that they never hold a
// section or key delimiter. toDisplay: true when reading the text back.
#pragma once

#include <string>

// Blanks <-> "_".
void ConvertSpacesAndUnderscores(std::wstring& text, bool toDisplay);
// "=" <-> "&".
void ConvertEqualsAndAmpersands(std::wstring& text, bool toDisplay);
// ";" -> ".", "[" -> "{", "]" -> "}" (no way back).
void EscapeReservedChars(std::wstring& text);
// CR LF <-> the two characters backslash and n.
void ConvertNewlineEscapes(std::wstring& text, bool toDisplay);
// TAB, LF and CR shown as blanks (a title on one line).
void ControlCharsToSpaces(std::wstring& text);

// Every escape of a free text written to a deal file, and cut to maxChars.
std::wstring EscapeTextForDealFile(const std::wstring& text, std::size_t maxChars);
// The escapes undone for display (underscores, ampersands, line breaks).
std::wstring UnescapeTextFromDealFile(const std::wstring& text);
