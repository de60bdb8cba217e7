#include "files/profile_file.h"

#include "files/sectioned_text.h"
#include "resources/file_access.h"
#include "resources/string_helpers.h"
#include "resources/text_encoding.h"

namespace {

constexpr std::size_t kNone = std::wstring::npos;

struct ProfileReader {
    std::wstring text;
    std::size_t sectionStart = kNone;
    std::size_t sectionEnd = kNone;  // the closing '[', or none: the end of the text
    std::size_t valueStart = kNone;
    std::size_t valueEnd = kNone;    // the closing ';', or none: the end of the text
};

struct ProfileWriter {
    bool open = false;
    std::wstring path;
    std::wstring text;
};

ProfileReader gReader;
ProfileWriter gWriter;

bool IsLineBreak(wchar_t ch) { return ch == L'\r' || ch == L'\n'; }

// A value ends at the ";" that ends its line, so that a text holding ";" (a
// file name, say) reads back whole; the writer never lets a line break into
// a value. Without such a ";" the value runs to the end of the text.
std::size_t FindValueEnd(const std::wstring& text, std::size_t start, std::size_t limit) {
    for (std::size_t pos = text.find(L';', start); pos != kNone && pos < limit; pos = text.find(L';', pos + 1)) {
        if (pos + 1 >= limit || IsLineBreak(text[pos + 1])) return pos;
    }
    return kNone;
}

bool FindValue(const std::wstring& key, std::size_t from, std::size_t limit) {
    gReader.valueStart = gReader.valueEnd = kNone;
    const std::wstring& text = gReader.text;
    if (limit == kNone) limit = text.size();
    if (key.empty() || from > limit) return false;
    std::size_t pos = text.substr(0, limit).find(key, from);
    if (pos == kNone) return false;
    std::size_t start = pos + key.size();
    gReader.valueStart = start;
    gReader.valueEnd = FindValueEnd(text, start, limit);
    return true;
}

// Headers start a line (or the text, a byte-order mark aside): a "[" inside
// a value is not one.
bool StartsLine(const std::wstring& text, std::size_t pos) {
    return pos == 0 || IsLineBreak(text[pos - 1]) || (pos == 1 && text[0] == L'\uFEFF');
}

std::size_t FindAtLineStart(const std::wstring& text, const std::wstring& what, std::size_t from) {
    for (std::size_t pos = text.find(what, from); pos != kNone; pos = text.find(what, pos + 1))
        if (StartsLine(text, pos)) return pos;
    return kNone;
}

constexpr wchar_t kEscape = L'\uE000';   // a private-use character, never in a settings text of its own

}  // namespace

bool OpenProfileFile(const std::wstring& path) {
    CloseProfileFile();
    return LoadTextFile(path, gReader.text);
}

void OpenProfileText(const std::wstring& text) {
    CloseProfileFile();
    gReader.text = text;
    std::size_t nul = gReader.text.find(L'\0');
    if (nul != kNone) gReader.text.resize(nul);
}

void SelectProfileSection(const std::wstring& header) {
    gReader.sectionStart = gReader.sectionEnd = kNone;
    std::size_t pos = header.empty() ? kNone : FindAtLineStart(gReader.text, header, 0);
    if (pos == kNone) return;
    gReader.sectionStart = pos + header.size();
    gReader.sectionEnd = FindAtLineStart(gReader.text, L"[", gReader.sectionStart + 1);
}

bool IsProfileSectionSelected() { return gReader.sectionStart != kNone; }

bool FindProfileKey(const std::wstring& key) {
    if (!IsProfileSectionSelected()) {
        gReader.valueStart = gReader.valueEnd = kNone;
        return false;
    }
    return FindValue(key, gReader.sectionStart, gReader.sectionEnd);
}

bool FindProfileKeyAnywhere(const std::wstring& key) { return FindValue(key, 0, kNone); }

std::wstring ProfileValue(int maxChars) {
    if (gReader.valueStart == kNone || maxChars <= 0) return std::wstring();
    std::size_t end = gReader.valueEnd == kNone ? gReader.text.size() : gReader.valueEnd;
    std::size_t length = end - gReader.valueStart;
    if (length > static_cast<std::size_t>(maxChars)) length = static_cast<std::size_t>(maxChars);
    return gReader.text.substr(gReader.valueStart, length);
}

void CopyProfileValue(wchar_t* out, int outChars) {
    if (!out || outChars < 1) return;
    std::wstring value = ProfileValue(outChars - 1);
    CopyTextBounded(out, outChars, value.c_str(), value.size());
}

void CloseProfileFile() { gReader = ProfileReader{}; }

std::wstring EscapeProfileValue(const std::wstring& value) {
    std::wstring out;
    for (wchar_t ch : value) {
        if (ch == L'\r') out += std::wstring{kEscape, L'r'};
        else if (ch == L'\n') out += std::wstring{kEscape, L'n'};
        else if (ch == kEscape) out += std::wstring{kEscape, kEscape};
        else out += ch;
    }
    return out;
}

std::wstring UnescapeProfileValue(const std::wstring& value) {
    std::wstring out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != kEscape || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const wchar_t code = value[++i];
        out += code == L'r' ? L'\r' : code == L'n' ? L'\n' : code;
    }
    return out;
}

void CreateProfileWriter(const std::wstring& path) {
    gWriter = ProfileWriter{};
    gWriter.open = true;
    gWriter.path = path;
}

void WriteProfileText(const std::wstring& text) {
    if (gWriter.open) gWriter.text += text;
}

bool CloseProfileWriter() {
    if (!gWriter.open) return false;
    // A file that already holds exactly these lines is left untouched.
    std::string present, wanted = EncodeUtf16Le(gWriter.text);
    bool ok = (ReadWholeFile(gWriter.path, present) && present == wanted) || WriteFileReplacing(gWriter.path, wanted);
    gWriter.open = false;
    return ok;
}

const std::wstring& ProfileWriterText() { return gWriter.text; }
