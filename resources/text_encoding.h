// Conversions at the file border: files are read as ANSI (Windows-1252) or
// UTF-16 little-endian and written as UTF-16 little-endian without a mark.
// Inside, texts are wchar_t strings holding one code point per character.
#pragma once

#include <cstddef>
#include <string>

// Windows-1252 bytes to characters (undefined bytes map to the same code point).
std::wstring DecodeAnsi(const unsigned char* bytes, std::size_t size);
// UTF-16LE bytes (an odd last byte is ignored) to characters; surrogate
// pairs are joined, lone surrogates are kept as they stand so that a
// rewrite gives back the same bytes.
std::wstring DecodeUtf16Le(const unsigned char* bytes, std::size_t size);
// Characters to UTF-16LE bytes, without byte-order mark.
std::string EncodeUtf16Le(const std::wstring& text);
// Reads bytes as IsAnsiText tells: ANSI when odd-sized or without zero byte.
std::wstring DecodeTextFileBytes(const unsigned char* bytes, std::size_t size);
// UTF-8 for the program's own data files and messages.
std::wstring DecodeUtf8(const std::string& bytes);
std::string EncodeUtf8(const std::wstring& text);
