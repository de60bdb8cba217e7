// The user's language and formats, from the environment (LC_ALL, then
// LC_MESSAGES or LC_TIME, then LANG, as POSIX orders them), and the
// character classes the program asks about.
#pragma once

#include <string_view>

#include "platform/core/types.h"
#include "platform/system/clock.h"

using LCID = DWORD;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

constexpr LANGID MAKELANGID(WORD primary, WORD sub) { return static_cast<LANGID>((sub << 10) | primary); }
constexpr WORD PRIMARYLANGID(LANGID id) { return static_cast<WORD>(id & 0x3FF); }
constexpr WORD SUBLANGID(LANGID id) { return static_cast<WORD>(id >> 10); }
constexpr LCID MAKELCID(LANGID id, WORD sort) { return static_cast<LCID>((static_cast<DWORD>(sort) << 16) | id); }
constexpr LANGID LANGIDFROMLCID(LCID lcid) { return static_cast<LANGID>(lcid & 0xFFFF); }
constexpr WORD SORT_DEFAULT = 0;
constexpr WORD SUBLANG_DEFAULT = 1;

// The primary language numbers the program compares against.
constexpr WORD LANG_NEUTRAL = 0x00;
constexpr WORD LANG_ARABIC = 0x01;
constexpr WORD LANG_CHINESE = 0x04;
constexpr WORD LANG_GERMAN = 0x07;
constexpr WORD LANG_GREEK = 0x08;
constexpr WORD LANG_ENGLISH = 0x09;
constexpr WORD LANG_SPANISH = 0x0A;
constexpr WORD LANG_FRENCH = 0x0C;
constexpr WORD LANG_HEBREW = 0x0D;
constexpr WORD LANG_ITALIAN = 0x10;
constexpr WORD LANG_JAPANESE = 0x11;
constexpr WORD LANG_DUTCH = 0x13;
constexpr WORD LANG_PORTUGUESE = 0x16;
constexpr WORD LANG_RUSSIAN = 0x19;
constexpr WORD LANG_MACEDONIAN = 0x2F;

// The language of the user's environment; English (United States) for the
// C and POSIX locales and for languages this table does not know.
LANGID GetUserDefaultLangID();
LANGID GetSystemDefaultLangID();
LCID GetUserDefaultLCID();
// The identifier for a POSIX locale name such as "fr_BE.UTF-8@euro".
LANGID LangIdFromLocaleName(std::string_view name);

constexpr DWORD DATE_SHORTDATE = 0x1;
constexpr DWORD DATE_LONGDATE = 0x2;
constexpr DWORD TIME_NOMINUTESORSECONDS = 0x1;
constexpr DWORD TIME_NOSECONDS = 0x2;
constexpr DWORD TIME_NOTIMEMARKER = 0x4;
constexpr DWORD TIME_FORCE24HOURFORMAT = 0x8;

// A date or a time (null: now, local time) in the locale's format, or in the
// picture given (d dd ddd dddd M MM MMM MMMM y yy yyyy; h hh H HH m mm s ss t
// tt; text in single quotes). Returns the characters written including the
// terminator; with outChars 0, the size needed; 0 on failure (last error).
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR out, int outChars);
int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR picture, LPWSTR out, int outChars);

constexpr DWORD CT_CTYPE1 = 0x1;
constexpr DWORD CT_CTYPE2 = 0x2;
constexpr WORD C1_UPPER = 0x1;
constexpr WORD C1_LOWER = 0x2;
constexpr WORD C1_DIGIT = 0x4;
constexpr WORD C1_SPACE = 0x8;
constexpr WORD C1_PUNCT = 0x10;
constexpr WORD C1_CNTRL = 0x20;
constexpr WORD C1_BLANK = 0x40;
constexpr WORD C1_XDIGIT = 0x80;
constexpr WORD C1_ALPHA = 0x100;
constexpr WORD C1_DEFINED = 0x200;
// Bidirectional classes (CT_CTYPE2).
constexpr WORD C2_NOTAPPLICABLE = 0;
constexpr WORD C2_LEFTTORIGHT = 1;
constexpr WORD C2_RIGHTTOLEFT = 2;
constexpr WORD C2_EUROPENUMBER = 3;
constexpr WORD C2_EUROPESEPARATOR = 4;
constexpr WORD C2_EUROPETERMINATOR = 5;
constexpr WORD C2_ARABICNUMBER = 6;
constexpr WORD C2_COMMONSEPARATOR = 7;
constexpr WORD C2_BLOCKSEPARATOR = 8;
constexpr WORD C2_SEGMENTSEPARATOR = 9;
constexpr WORD C2_WHITESPACE = 10;
constexpr WORD C2_OTHERNEUTRAL = 11;

// One class word per character of text (count -1: up to the terminator).
BOOL GetStringTypeExW(LCID locale, DWORD infoType, LPCWSTR text, int count, WORD* types);
