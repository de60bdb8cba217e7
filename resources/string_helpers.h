// String editing on the program's UTF-16 texts. Functions that write into a
// caller's buffer take its capacity in characters, terminator included, and
// never write past it.
#pragma once

#include <cstddef>
#include <string>

constexpr int kNotFound = -1;

int StringLength(const wchar_t* text);
int StringByteLength(const wchar_t* text);
int CharsToBytes(int n);
int IsBlank(const wchar_t* text);
void TrimTrailingSpaces(wchar_t* text);
void TrimTrailingSpaces(std::wstring& text);
int RemoveChar(wchar_t* text, wchar_t ch);      // position removed, or kNotFound
int RemoveChar(std::wstring& text, wchar_t ch);
void ReplaceChar(wchar_t* text, wchar_t from, wchar_t to);
void ReplaceChar(std::wstring& text, wchar_t from, wchar_t to);
int FindSubstring(const wchar_t* text, const wchar_t* sub);   // kNotFound when absent
int FindNoCase(const wchar_t* text, const wchar_t* word);     // A-Z/a-z without case
bool ReplaceFirstNoCase(std::wstring& text, const wchar_t* word, const wchar_t* replacement);
// Appends at most n characters of src to dst within its capacity dstChars.
void AppendChars(wchar_t* dst, int dstChars, const wchar_t* src, int n);
// Copies src into dst, cut to dstChars - 1 characters, always terminated.
void CopyTextBounded(wchar_t* dst, int dstChars, const wchar_t* src);
void CopyTextBounded(wchar_t* dst, int dstChars, const wchar_t* src, std::size_t srcChars);
// The standard tokeniser over a caller's state (re-entrant form).
wchar_t* TokeniseString(wchar_t* text, const wchar_t* delimiters, wchar_t** state);
int IsAlphaChar(wchar_t ch);
int ParseInt(const wchar_t* text);              // leading blanks, one sign, digits; saturates
std::wstring WrapTextByWidth(const wchar_t* src, int limit);
int IsAnsiText(const void* bytes, long long size);
// Right-to-left test of a text in the chosen language (see gRightToLeft).
int IsRtlText(const wchar_t* text);
