// Conversions between wchar_t, UTF-16LE, UTF-8 and Windows-1252.
#include "platform/core/unicode.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Surrogates are not characters on their own. char32_t is unsigned, so a negative wchar_t cast to
// it becomes a huge value and is refused here too.
bool IsScalar(char32_t c) { return c < 0x110000 && (c < 0xD800 || c > 0xDFFF); }

// The lead byte's top bits tell the length, and each later byte carries six bits under the mark
// 0x80. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (!IsScalar(c)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Shared loop for char16_t arrays and raw bytes: at fetches unit number i from data, and emit
// receives one finished code point at a time, never a surrogate.
template <typename Emit>
void DecodeUtf16(std::size_t count, char16_t (*at)(const void*, std::size_t), const void* data, Emit emit) {
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = at(data, i);
        // The bound on i + 1 keeps a high surrogate in the last unit from reading past the end; it
        // falls through to the replacement below.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count) {
            char32_t low = at(data, i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra increment
                // then skips the low half already used.
                emit(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // An unpaired surrogate uses up one unit only, so the unit after it is still decoded on
        // its own.
        emit(c >= 0xD800 && c <= 0xDFFF ? kReplacement : c);
    }
}

// Windows-1252 bytes 0x80-0x9F; the rest maps to itself.
constexpr char16_t kCp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the table and come out as U+FFFD.
wchar_t Cp1252ToWide(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? static_cast<wchar_t>(kCp1252High[b - 0x80]) : static_cast<wchar_t>(b);
}

// Returns the byte, or -1 when the code page has none, which includes U+0080 to U+009F. U+20AC
// sits at index 0 of the table and gives 0x80. U+FFFD is excluded from the search because it marks
// the table's gaps and would otherwise match 0x81.
int WideToCp1252(wchar_t c) {
    if (c < 0x80 || (c >= 0xA0 && c < 0x100)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == static_cast<char16_t>(c) && c != 0xFFFD) return 0x80 + i;
    return -1;
}

}  // namespace

// Each wchar_t is taken as a whole code point, so a surrogate pair stored in two of them becomes
// two U+FFFD.
std::string WideToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) AppendUtf8(out, static_cast<char32_t>(c));
    return out;
}

// Any error yields one U+FFFD and moves on by a single byte, so decoding picks up again at the
// next valid lead byte. The cut-off sequence E2 82 therefore gives two replacements. Zero bytes
// inside the text are kept.
std::wstring Utf8ToWide(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // Number of continuation bytes the lead byte announces, or -1 for a byte that cannot start
        // a character.
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        // The length check comes before the loop below reads text[i + k], so a sequence cut off by
        // the end of the text is never read beyond it.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out += static_cast<wchar_t>(kReplacement);
            ++i;
            continue;
        }
        // Strips the length bits from the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two
        // or three continuation bytes.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (cont & 0x3F);
        }
        // Smallest code point that needs each length. It rejects overlong forms: C0 80 decodes to
        // 0, which is below 0x80, so it cannot pass as a hidden zero.
        static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || c < kMinimum[extra] || !IsScalar(c)) {
            out += static_cast<wchar_t>(kReplacement);
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::u16string WideToUtf16(std::wstring_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        char32_t c = static_cast<char32_t>(wc);
        if (!IsScalar(c)) c = kReplacement;
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its upper ten bits 0x3D and lower ten 0x200 give D83D
            // DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::wstring Utf16ToWide(std::u16string_view text) {
    std::wstring out;
    out.reserve(text.size());
    DecodeUtf16(text.size(), [](const void* d, std::size_t i) { return static_cast<const char16_t*>(d)[i]; },
                text.data(), [&](char32_t c) { out += static_cast<wchar_t>(c); });
    return out;
}

std::string WideToUtf16Le(std::wstring_view text) {
    std::u16string units = WideToUtf16(text);
    std::string out;
    out.reserve(units.size() * 2);
    // Bytes are written low half first by hand, so the result does not depend on the machine's
    // byte order.
    for (char16_t u : units) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

std::wstring Utf16LeToWide(const void* bytes, std::size_t byteCount) {
    std::wstring out;
    if (bytes == nullptr) return out;
    out.reserve(byteCount / 2);
    DecodeUtf16(byteCount / 2,
                [](const void* d, std::size_t i) {
                    // Building the unit from two bytes lets the input start at any address;
                    // reading it as char16_t would need alignment.
                    const unsigned char* p = static_cast<const unsigned char*>(d) + 2 * i;
                    return static_cast<char16_t>(p[0] | (p[1] << 8));
                },
                bytes, [&](char32_t c) { out += static_cast<wchar_t>(c); });
    return out;
}

// Compares character by character with towlower, so what counts as equal beyond ASCII follows the
// current C locale.
bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
    return true;
}

int CopyToBuffer(std::wstring_view text, LPWSTR buf, int bufChars) {
    if (buf == nullptr || bufChars <= 0) return 0;
    // One place is kept for the terminator: with bufChars 4, "abcdef" is cut to "abc" and 3 is
    // returned.
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(bufChars - 1));
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n > 0) std::memcpy(buf, text.data(), n * sizeof(wchar_t));
    buf[n] = L'\0';
    return static_cast<int>(n);
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR in, int inLength, LPWSTR out, int outChars) {
    if (in == nullptr) return 0;
    // A negative length means zero-terminated input, and the terminator is converted and counted
    // as well. With an explicit length the output gets no terminator of its own.
    std::size_t length = inLength < 0 ? std::strlen(in) + 1 : static_cast<std::size_t>(inLength);
    std::wstring wide;
    if (codePage == CP_UTF8)
        wide = Utf8ToWide(std::string_view(in, length));
    else
        for (std::size_t i = 0; i < length; ++i) wide += Cp1252ToWide(static_cast<unsigned char>(in[i]));
    if (outChars == 0) return static_cast<int>(wide.size());
    // All or nothing: when the buffer is too small the result is 0 and nothing has been written.
    if (out == nullptr || static_cast<std::size_t>(outChars) < wide.size()) return 0;
    std::memcpy(out, wide.data(), wide.size() * sizeof(wchar_t));
    return static_cast<int>(wide.size());
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR in, int inLength, LPSTR out, int outBytes,
                        LPCSTR defaultChar, BOOL* usedDefault) {
    if (in == nullptr) return 0;
    std::size_t length = inLength < 0 ? std::wcslen(in) + 1 : static_cast<std::size_t>(inLength);
    std::string bytes;
    // Cleared up front and set only in the Windows-1252 branch; UTF-8 output leaves it FALSE. A
    // call that only asks for the size reports it too.
    if (usedDefault != nullptr) *usedDefault = FALSE;
    if (codePage == CP_UTF8) {
        bytes = WideToUtf8(std::wstring_view(in, length));
    } else {
        for (std::size_t i = 0; i < length; ++i) {
            int b = WideToCp1252(in[i]);
            if (b < 0) {
                // Only the first byte of defaultChar is used, so each unmappable character becomes
                // exactly one byte.
                b = (defaultChar != nullptr && *defaultChar != '\0') ? static_cast<unsigned char>(*defaultChar) : '?';
                if (usedDefault != nullptr) *usedDefault = TRUE;
            }
            bytes += static_cast<char>(b);
        }
    }
    if (outBytes == 0) return static_cast<int>(bytes.size());
    if (out == nullptr || static_cast<std::size_t>(outBytes) < bytes.size()) return 0;
    std::memcpy(out, bytes.data(), bytes.size());
    return static_cast<int>(bytes.size());
}
