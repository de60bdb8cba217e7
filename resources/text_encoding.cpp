/*
 * Converts between byte sequences and wide strings with one code point per character. The decoders
 * accept malformed input: UTF-16 keeps a lone surrogate as a character, and UTF-8 puts U+FFFD for
 * a byte it cannot use. DecodeTextFileBytes picks the ANSI or the UTF-16 decoder from the bytes
 * themselves. The functions share no changing state, so they can be called in any order.
 */
#include "resources/text_encoding.h"

#include "resources/string_helpers.h"

namespace {

// Windows-1252 bytes 0x80-0x9F; 0 marks the five undefined bytes.
constexpr wchar_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::wstring DecodeAnsi(const unsigned char* bytes, std::size_t size) {
    std::wstring text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        unsigned char b = bytes[i];
        wchar_t ch = b;
        // Outside 0x80-0x9F the byte already equals its code point. Inside, 0x80 becomes U+20AC,
        // while the undefined 0x81 has a zero in the table and stays U+0081.
        if (b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80] != 0) ch = kCp1252High[b - 0x80];
        text.push_back(ch);
    }
    return text;
}

std::wstring DecodeUtf16Le(const unsigned char* bytes, std::size_t size) {
    std::wstring text;
    std::size_t units = size / 2;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        unsigned unit = bytes[2 * i] | (bytes[2 * i + 1] << 8);
        // The test on i + 1 keeps the look-ahead inside the buffer, so a high surrogate in the
        // last unit is stored alone.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            unsigned next = bytes[2 * i + 2] | (bytes[2 * i + 3] << 8);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The result only
                // survives the cast when wchar_t is wider than 16 bits.
                text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00)));
                ++i;
                continue;
            }
        }
        text.push_back(static_cast<wchar_t>(unit));
    }
    return text;
}

std::string EncodeUtf16Le(const std::wstring& text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    auto put = [&bytes](unsigned unit) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>((unit >> 8) & 0xFF));
    };
    for (wchar_t ch : text) {
        auto cp = static_cast<unsigned>(ch);
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            // The reverse of the joining in DecodeUtf16Le: 0x1F600 less 0x10000 is 0xF600, whose
            // upper bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
            cp -= 0x10000;
            put(0xD800 + (cp >> 10));
            put(0xDC00 + (cp & 0x3FF));
        } else {
            // Lone surrogates also come this way and are written unchanged; only values beyond
            // U+10FFFF are replaced.
            put(cp > 0x10FFFF ? 0xFFFD : cp);
        }
    }
    return bytes;
}

std::wstring DecodeTextFileBytes(const unsigned char* bytes, std::size_t size) {
    // The test sees the raw bytes, before any decoding. A byte-order mark is not removed on the
    // UTF-16 path and becomes the first character, U+FEFF.
    if (IsAnsiText(bytes, static_cast<long long>(size))) return DecodeAnsi(bytes, size);
    return DecodeUtf16Le(bytes, size);
}

std::wstring DecodeUtf8(const std::string& bytes) {
    std::wstring text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto b = static_cast<unsigned char>(bytes[i]);
        // The leading bits give the number of continuation bytes: 110 means one, 1110 two, 11110
        // three. A stray continuation byte or a lead from 0xF8 up gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0) { text.push_back(0xFFFD); ++i; continue; }
        // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes. E2 82 AC starts from 2, then becomes 0x82 and finally 0x20AC.
        unsigned cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= bytes.size()) { ok = false; break; }
            auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only the lead byte is skipped, so the bytes after it are examined afresh: E2 41 gives
        // U+FFFD and then the letter A, which would be lost if the whole sequence were dropped.
        if (!ok) { text.push_back(0xFFFD); ++i; continue; }
        text.push_back(static_cast<wchar_t>(cp));
        i += extra + 1;
    }
    return text;
}

std::string EncodeUtf8(const std::wstring& text) {
    std::string out;
    for (wchar_t ch : text) {
        auto cp = static_cast<unsigned>(ch);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // Two bytes carry 5 and 6 bits: U+00E9 gives 0xC0 + 3 and 0x80 + 0x29, that is C3 A9.
            // The longer forms below split the value into further groups of six bits.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | ((cp >> 18) & 0x07)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}
