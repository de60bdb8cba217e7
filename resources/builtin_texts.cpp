// The built-in French texts: the program's string table and TEXT resources,
// reached through the platform's resource registry. Tests may put a table of
// their own in front of it.
#include <map>

#include "platform/platform.h"
#include "resources/text_encoding.h"
#include "resources/text_lookup.h"

namespace {
const std::map<int, std::wstring>* gTestTexts = nullptr;
const std::map<std::wstring, std::wstring>* gTestNamedTexts = nullptr;
}  // namespace

void SetBuiltInTextsForTest(const std::map<int, std::wstring>* texts,
                            const std::map<std::wstring, std::wstring>* namedTexts) {
    gTestTexts = texts;
    gTestNamedTexts = namedTexts;
}

bool LoadBuiltInText(int textId, std::wstring& out) {
    out.clear();
    if (gTestTexts) {
        auto it = gTestTexts->find(textId);
        if (it == gTestTexts->end()) return false;
        out = it->second;
        return true;
    }
    // With no room given, the string table hands out its own text, uncut.
    const wchar_t* text = nullptr;
    int length = LoadStringW(nullptr, static_cast<UINT>(textId), reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text) return false;
    out.assign(text, static_cast<std::size_t>(length));
    return true;
}

bool LoadTextResourceByName(const wchar_t* name, std::wstring& out) {
    out.clear();
    if (gTestNamedTexts && name) {
        auto it = gTestNamedTexts->find(name);
        if (it == gTestNamedTexts->end()) return false;
        out = it->second;
        return true;
    }
    const void* data = nullptr;
    DWORD size = 0;
    if (!name || !FindProgramResource(nullptr, L"TEXT", name, &data, &size) || !data || size == 0) return false;
    out = DecodeTextFileBytes(static_cast<const unsigned char*>(data), size);
    std::size_t nul = out.find(L'\0');
    if (nul != std::wstring::npos) out.resize(nul);
    return !out.empty();
}
