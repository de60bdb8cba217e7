/*
 * Measures, searches, edits, parses and wraps wide texts, for raw buffers and for std::wstring.
 * StringLength underlies many of the buffer functions and counts null as 0, which lets several of
 * them accept null. Searches give a position or kNotFound, and the bounded copies cut what does
 * not fit.
 */
#include "resources/string_helpers.h"

#include <climits>
#include <cwctype>
#include <string_view>

int StringLength(const wchar_t* text) {
    if (!text) return 0;
    int n = 0;
    while (text[n]) ++n;
    return n;
}

int StringByteLength(const wchar_t* text) { return StringLength(text) * 2; }
int CharsToBytes(int n) { return n * 2; }

// Null and empty texts count as blank; a tab or a line break does not.
int IsBlank(const wchar_t* text) {
    if (!text) return 1;
    for (; *text; ++text)
        if (*text != L' ') return 0;
    return 1;
}

void TrimTrailingSpaces(wchar_t* text) {
    int n = StringLength(text);
    while (n > 0 && text[n - 1] == L' ') text[--n] = 0;
}

void TrimTrailingSpaces(std::wstring& text) {
    while (!text.empty() && text.back() == L' ') text.pop_back();
}

int RemoveChar(wchar_t* text, wchar_t ch) {
    int n = StringLength(text);
    for (int i = 0; i < n; ++i) {
        if (text[i] == ch) {
            // Runs to n - 1, so the last step moves the terminator down too. Only the first
            // occurrence is removed.
            for (int j = i; j < n; ++j) text[j] = text[j + 1];
            return i;
        }
    }
    return kNotFound;
}

int RemoveChar(std::wstring& text, wchar_t ch) {
    auto pos = text.find(ch);
    if (pos == std::wstring::npos) return kNotFound;
    text.erase(pos, 1);
    return static_cast<int>(pos);
}

// Replacing by zero works for the whole text: the loop steps on before testing, so it ends at the
// original terminator.
void ReplaceChar(wchar_t* text, wchar_t from, wchar_t to) {
    if (!text || from == 0) return;
    for (; *text; ++text)
        if (*text == from) *text = to;
}

void ReplaceChar(std::wstring& text, wchar_t from, wchar_t to) {
    for (auto& ch : text)
        if (ch == from) ch = to;
}

int FindSubstring(const wchar_t* text, const wchar_t* sub) {
    if (!text || !sub) return kNotFound;
    auto pos = std::wstring_view(text).find(sub);
    return pos == std::wstring_view::npos ? kNotFound : static_cast<int>(pos);
}

namespace {
// Only the ASCII letters fold: every other character compares exactly.
wchar_t FoldAsciiCase(wchar_t ch) { return (ch >= L'a' && ch <= L'z') ? ch - 32 : ch; }
}  // namespace

// An empty word is found at position 0, even in an empty text. A word longer than the text never
// enters the loop.
int FindNoCase(const wchar_t* text, const wchar_t* word) {
    if (!text || !word) return kNotFound;
    int n = StringLength(text), m = StringLength(word);
    for (int i = 0; i + m <= n; ++i) {
        int k = 0;
        while (k < m && FoldAsciiCase(text[i + k]) == FoldAsciiCase(word[k])) ++k;
        if (k == m) return i;
    }
    return kNotFound;
}

// Replaces once and does not search again, so the replacement may contain the word itself. A null
// replacement deletes the word.
bool ReplaceFirstNoCase(std::wstring& text, const wchar_t* word, const wchar_t* replacement) {
    int pos = FindNoCase(text.c_str(), word);
    if (pos == kNotFound) return false;
    text.replace(static_cast<std::size_t>(pos), static_cast<std::size_t>(StringLength(word)),
                 replacement ? replacement : L"");
    return true;
}

void AppendChars(wchar_t* dst, int dstChars, const wchar_t* src, int n) {
    if (!dst || dstChars < 1) return;
    int len = 0;
    while (len < dstChars && dst[len]) ++len;
    // The search for the end stops at the capacity, so a buffer without a terminator loses its
    // last character and gets nothing appended.
    if (len >= dstChars) {  // unterminated: terminate at the capacity
        dst[dstChars - 1] = 0;
        return;
    }
    int i = 0;
    while (src && i < n && src[i] && len + 1 < dstChars) dst[len++] = src[i++];
    dst[len] = 0;
}

// The count rules here, not a terminator: zeros within srcChars are copied like other characters.
void CopyTextBounded(wchar_t* dst, int dstChars, const wchar_t* src, std::size_t srcChars) {
    if (!dst || dstChars < 1) return;
    std::size_t room = static_cast<std::size_t>(dstChars - 1);
    std::size_t n = srcChars < room ? srcChars : room;
    for (std::size_t i = 0; i < n; ++i) dst[i] = src[i];
    dst[n] = 0;
}

void CopyTextBounded(wchar_t* dst, int dstChars, const wchar_t* src) {
    CopyTextBounded(dst, dstChars, src ? src : L"", static_cast<std::size_t>(StringLength(src)));
}

// Writes zeros into the text, which must be modifiable. After the first call, pass null with the
// same state to continue.
wchar_t* TokeniseString(wchar_t* text, const wchar_t* delimiters, wchar_t** state) {
    return std::wcstok(text, delimiters, state);
}

int IsAlphaChar(wchar_t ch) { return std::iswalpha(static_cast<wint_t>(ch)) ? 1 : 0; }

int ParseInt(const wchar_t* text) {
    if (!text) return 0;
    while (*text == L' ' || *text == L'\t' || *text == L'\r' || *text == L'\n' || *text == L'\v' ||
           *text == L'\f')
        ++text;
    bool negative = false;
    if (*text == L'-' || *text == L'+') negative = (*text++ == L'-');
    long long value = 0;
    while (*text >= L'0' && *text <= L'9') {
        value = value * 10 + (*text++ - L'0');
        // Held at 2147483648, one more than INT_MAX, so that a negative number can still reach
        // INT_MIN and further digits cannot overflow the sum.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

namespace {
// A rough width in half characters: 1 for narrow letters and marks, 3 for wide ones, 2 for the
// rest.
int CharWeight(wchar_t ch) {
    switch (ch) {
    case L'\'': case L',': case L'.': case L':': case L';':
    case L'I': case L'J': case L'i': case L'j': case L'l': case L'r': case L't':
        return 1;
    case L'W': case L'm': case L'w':
        return 3;
    default:
        return 2;
    }
}
}  // namespace

// Breaks only at a space, which the line break replaces, so words stay whole and a line can exceed
// the limit. With limit 3, "ab cd ef" has weight 4 at the first space, and 4 / 2 is below 3; at
// the second it is 10, giving "ab cd" and "ef".
std::wstring WrapTextByWidth(const wchar_t* src, int limit) {
    std::wstring out;
    if (!src) return out;
    int weight = 0;
    for (; *src; ++src) {
        wchar_t ch = *src;
        if (ch == L'\r' || ch == L'\n') {
            out.push_back(ch);
            weight = 0;
            continue;
        }
        if (ch == L' ' && weight / 2 >= limit) {
            out += L"\r\n";
            weight = 0;
            continue;
        }
        out.push_back(ch);
        weight += CharWeight(ch);
    }
    return out;
}

// An odd size cannot be UTF-16, so it counts as ANSI, as does an empty block. Otherwise one zero
// byte decides for wide text, since Latin letters in UTF-16 have a zero high byte.
int IsAnsiText(const void* bytes, long long size) {
    if (size < 1 || (size & 1)) return 1;
    auto* p = static_cast<const unsigned char*>(bytes);
    for (long long i = 0; i < size; ++i)
        if (p[i] == 0) return 0;
    return 1;
}
