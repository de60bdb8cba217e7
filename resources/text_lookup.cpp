// The chosen language file, held whole in memory, and the lookups by id,
// by id inside the selected section and by name.
#include "resources/text_lookup.h"

#include <cwchar>
#include <string>
#include <string_view>

#include "files/settings_keys.h"
#include "platform/dialogs/system_texts.h"
#include "resources/file_access.h"
#include "resources/text_encoding.h"

// Set by ReadLanguageDirection alone; loading or freeing a file leaves the old value, so that
// function has to run after the language changes. Code 0 is French.
int gLanguageCode = -1;

const wchar_t* const kLanguageSectionNames[kLanguageSectionCount] = {
    L"[Dialog]", L"[Confirmation messages]", L"[Rule preferences]", L"[Belote playing rules]",
    L"[Belote bidding rules]", L"[Scoring rules]", L"[Play]", L"[File]", L"[Preferences]",
    L"[Error messages]", L"[Deal title (auto save)]", L"[Belote melds]", L"[Short texts]",
    L"[Advantage]", L"[Cards and suits]", L"[Scoring box]", L"[Warnings when bidding]",
    L"[General preferences Tree]", L"[Display preferences]", L"[Layout preferences]",
    L"[Name preferences]", L"[Colors preferences]", L"[Play preferences]", L"[Auto preferences]",
    L"[Cards preferences]", L"[Timing preferences]", L"[File preferences]", L"[Sounds preferences]",
    L"[Voices preferences]", L" (*.*)\\*.*\\", L" (*.qvn)\\*.qvn\\"};

namespace {

constexpr std::size_t kNone = std::wstring::npos;

// The language file in memory. A byte-order mark, when present, stays in the
// text: it never matches a key.
struct LanguageFile {
    bool loaded = false;
    std::wstring text;
    std::size_t sectionStart = kNone;  // just behind the selected header
    std::size_t sectionEnd = kNone;    // first '[' after the body's first character
};

// The section bounds are positions in this text, so they hold only for the file they were found in
// and are replaced together with it.
LanguageFile gLanguage;

struct Entry {
    std::size_t start;
    std::size_t end;  // position of the closing ';', or kNone
};

// Looks for key in [from, limit) and delimits its value; false when absent.
bool FindEntry(const std::wstring& key, std::size_t from, std::size_t limit, Entry& entry) {
    std::wstring_view text(gLanguage.text);
    // A limit of kNone means the end of the text, as for a whole-file lookup or the last section.
    if (limit == kNone || limit > text.size()) limit = text.size();
    // A plain substring search in which the first match wins, so of two entries with the same key
    // the later one is not reached. The shortened view keeps a match from crossing the limit.
    std::size_t pos = text.substr(0, limit).find(key, from);
    if (pos == kNone) return false;
    entry.start = pos + key.size();
    // An empty value, as in "TX12=;", counts as found. It is tested apart because the search below
    // starts one character further on.
    if (entry.start < text.size() && text[entry.start] == L';') {
        entry.end = entry.start;
        return true;
    }
    std::size_t semicolon = entry.start < limit ? text.substr(0, limit).find(L';', entry.start + 1) : kNone;
    entry.end = semicolon;
    return true;
}

std::wstring EntryValue(const Entry& entry) {
    // Without a closing ';' the value runs to the end of the whole text, not just to the end of
    // the section.
    if (entry.end == kNone) return gLanguage.text.substr(entry.start);
    return gLanguage.text.substr(entry.start, entry.end - entry.start);
}

// The closing "=" makes the key exact: "TX1=" does not match within "TX12=", which "TX1" alone
// would.
std::wstring IdKey(int textId) { return L"TX" + std::to_wstring(textId) + L"="; }

// Fails when no section is selected, and leaves value untouched on failure. It does not go on to
// search the rest of the file, so an id that stands only in another section falls to the caller's
// next source.
bool FindInSection(const std::wstring& key, std::wstring& value) {
    if (!gLanguage.loaded || gLanguage.sectionStart == kNone) return false;
    Entry entry;
    if (!FindEntry(key, gLanguage.sectionStart, gLanguage.sectionEnd, entry)) return false;
    value = EntryValue(entry);
    return true;
}

bool FindInWholeFile(const std::wstring& key, std::wstring& value) {
    if (!gLanguage.loaded) return false;
    Entry entry;
    if (!FindEntry(key, 0, kNone, entry)) return false;
    value = EntryValue(entry);
    return true;
}

// Appends text to buf within its capacity.
void AppendBounded(wchar_t* buf, int bufChars, const std::wstring& text) {
    AppendChars(buf, bufChars, text.c_str(), static_cast<int>(text.size()));
}

void CopyOut(wchar_t* buf, int bufChars, const std::wstring& text) {
    CopyTextBounded(buf, bufChars, text.c_str(), text.size());
}

}  // namespace

bool LoadLanguageFileFromBytes(const void* bytes, std::size_t size) {
    // Freeing comes first so that a failed load leaves no file rather than the previous one. It
    // also drops the selected section, so SelectTextSection has to be called again after loading.
    FreeLanguageFile();
    if (!bytes || size == 0) return false;
    gLanguage.text = DecodeTextFileBytes(static_cast<const unsigned char*>(bytes), size);
    gLanguage.loaded = true;
    return true;
}

bool LoadLanguageFileText(const wchar_t* path) {
    // Needed although LoadLanguageFileFromBytes frees too: a null path, a failed read or an empty
    // file returns before reaching it.
    FreeLanguageFile();
    std::string bytes;
    if (!path || !ReadWholeFile(path, bytes) || bytes.empty()) return false;
    return LoadLanguageFileFromBytes(bytes.data(), bytes.size());
}

void LoadChosenLanguageFile() {
    // When no language file is in use this is the whole effect, and lookups fall to the built-in
    // texts.
    FreeLanguageFile();
    if (gLanguageFileInUse) LoadLanguageFileText(gLanguageFilePath.c_str());
}

// Assigning a fresh object resets the text, the loaded mark and both section bounds in one step,
// so no bound outlives the text it points into.
void FreeLanguageFile() { gLanguage = LanguageFile{}; }

int IsLanguageFileLoaded() { return gLanguage.loaded ? 1 : 0; }

bool CountTakesSingular(long long count)
{
    if (count == 1) return true;
    // In French "0 partie" is singular, in other languages zero takes the plural. The loaded test
    // comes first because gLanguageCode may still hold the code of a file since freed.
    return count == 0 && (!IsLanguageFileLoaded() || gLanguageCode == 0);
}

void SelectTextSection(const wchar_t* header) {
    // Cleared before the search so that a missing header leaves no selection instead of the
    // earlier section.
    ClearTextSection();
    if (!gLanguage.loaded || !header || !*header) return;
    std::size_t pos = gLanguage.text.find(header);
    if (pos == kNone) return;
    gLanguage.sectionStart = pos + std::wcslen(header);
    // The section ends at the next '[', so a bracket inside a value would cut it short there. For
    // the last section the search gives kNone, which FindEntry takes as the end of the text.
    gLanguage.sectionEnd = gLanguage.text.find(L'[', gLanguage.sectionStart + 1);
}

void ClearTextSection() {
    gLanguage.sectionStart = kNone;
    gLanguage.sectionEnd = kNone;
}

bool LoadText(wchar_t* buf, int bufChars, int textId) {
    std::wstring text;
    // The built-in table is asked only when the file lacks the key. An entry that is present but
    // empty counts as an answer and gives an empty text.
    bool found = FindInWholeFile(IdKey(textId), text) || LoadBuiltInText(textId, text);
    CopyOut(buf, bufChars, found ? text : std::wstring());
    return found;
}

void AppendText(wchar_t* buf, int bufChars, int textId) {
    std::wstring text;
    // When neither source has the id, buf keeps its content, whereas LoadText empties it.
    if (FindInWholeFile(IdKey(textId), text) || LoadBuiltInText(textId, text)) AppendBounded(buf, bufChars, text);
}

void LoadSectionText(wchar_t* buf, int bufChars, int textId) {
    CopyOut(buf, bufChars, SectionTextOf(textId));
}

void AppendSectionText(wchar_t* buf, int bufChars, int textId) {
    AppendBounded(buf, bufChars, SectionTextOf(textId));
}

void LoadNamedText(const wchar_t* name, wchar_t* buf, int bufChars) {
    CopyOut(buf, bufChars, NamedTextOf(name));
}

std::wstring TextOf(int textId) {
    std::wstring text;
    if (!FindInWholeFile(IdKey(textId), text) && !LoadBuiltInText(textId, text)) text.clear();
    return text;
}

std::wstring SectionTextOf(int textId) {
    std::wstring text;
    if (!FindInSection(IdKey(textId), text) && !LoadBuiltInText(textId, text)) text.clear();
    return text;
}

std::wstring NamedTextOf(const wchar_t* name) {
    std::wstring text;
    if (!name) return text;
    FindInSection(L"TX" + std::wstring(name) + L"=", text);
    // Tests for an empty text, not for a failed lookup, so unlike the lookups by id an empty entry
    // in the file also falls to the resource.
    if (text.empty()) LoadTextResourceByName(name, text);
    return text;
}

// Reads both properties through LoadText, so it must run after the language file is loaded or
// freed. Without a file the built-in texts 30004 and 30005 are asked.
void ReadLanguageDirection() {
    gRightToLeft = 0;
    wchar_t direction[15] = {};
    LoadText(direction, 15, 30004);
    gRightToLeft = ParseInt(direction) != 0 ? 1 : 0;
    // Room for two characters and the terminator: "12" is read whole, and a longer text is cut to
    // its first two.
    wchar_t code[3] = {};
    LoadText(code, 3, 30005);
    // An absent or empty text gives -1, which keeps it apart from code 0, French.
    gLanguageCode = code[0] ? ParseInt(code) : -1;
    // The system's own dialogs speak the program's language: French with the
    // built-in texts or a French file, English with any other file.
    const bool french = !IsLanguageFileLoaded() || gLanguageCode == 0;
    PlatformSetSystemLanguage(french ? SystemLanguage::French : SystemLanguage::English);
}
