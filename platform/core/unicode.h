// Unicode at the borders: the program's wchar_t strings (UTF-32 on Linux)
// against UTF-16 little-endian (files, clipboard, other instances) and UTF-8
// (the system's file names, pango). Invalid input becomes U+FFFD, never a crash.
#pragma once

#include "platform/core/types.h"

#include <string>
#include <string_view>

std::string WideToUtf8(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view text);
std::u16string WideToUtf16(std::wstring_view text);
std::wstring Utf16ToWide(std::u16string_view text);
// Bytes in UTF-16LE, without a byte-order mark.
std::string WideToUtf16Le(std::wstring_view text);
// Reads UTF-16LE bytes; an odd last byte is dropped.
std::wstring Utf16LeToWide(const void* bytes, std::size_t byteCount);

// Case-insensitive comparison of names (classes, resources).
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
// Copies text into buf (capacity bufChars, terminator included), cutting it
// when it does not fit. Returns the number of characters copied.
int CopyToBuffer(std::wstring_view text, LPWSTR buf, int bufChars);

// Code pages of the conversion calls: CP_ACP is Windows-1252 here.
enum : UINT { CP_ACP = 0, CP_UTF8 = 65001 };
enum : DWORD { MB_PRECOMPOSED = 0x01, MB_ERR_INVALID_CHARS = 0x08 };
// With outChars 0, returns the size needed (terminator included when inLength is -1).
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR in, int inLength, LPWSTR out, int outChars);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR in, int inLength, LPSTR out, int outBytes,
                        LPCSTR defaultChar, BOOL* usedDefault);
