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

bool FindValue(const std::wstring& key, std::size_t from, std::size_t limit) {
    gReader.valueStart = gReader.valueEnd = kNone;
    const std::wstring& text = gReader.text;
    if (limit == kNone) limit = text.size();
    if (key.empty() || from > limit) return false;
    std::size_t pos = text.substr(0, limit).find(key, from);
    if (pos == kNone) return false;
    std::size_t start = pos + key.size();
    gReader.valueStart = start;
    if (start < text.size() && text[start] == L';') {
        gReader.valueEnd = start;
    } else {
        std::size_t semicolon = start + 1 <= limit ? text.substr(0, limit).find(L';', start + 1) : kNone;
        gReader.valueEnd = semicolon;
    }
    return true;
}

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
    std::size_t pos = header.empty() ? kNone : gReader.text.find(header);
    if (pos == kNone) return;
    gReader.sectionStart = pos + header.size();
    gReader.sectionEnd = gReader.text.find(L'[', gReader.sectionStart + 1);
}

const std::wstring& ProfileText() { return gReader.text; }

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
