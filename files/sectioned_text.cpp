/*
 * Reads and edits sectioned text by plain searching, with no parsed model kept between calls. A
 * reader borrows the text through ReadableText, finds positions with Locate and cuts out the
 * value; a writer takes its own copy through LoadWorkingCopy, builds a complete new text and hands
 * it to PutOut. Files pass through one shared copy, gTextFileCopy, which is trusted only while
 * path and stamp both match, and which SaveTextFile refreshes after a write. Nothing here locks
 * that copy, and references into it last only until another text is kept.
 */
#include "files/sectioned_text.h"

#include <time.h>

#include <climits>
#include <cstring>

#include "platform/system/system.h"
#include "resources/file_access.h"
#include "resources/text_encoding.h"

namespace {

constexpr std::size_t kNone = std::wstring::npos;

// Where a section and one of its keys stand in the working copy.
struct Located {
    // For "[D]\r\nN=5;\r\n[D]", occurrence 1 and key N, header is 0, headerEnd 3, end 11, key 5,
    // valueStart 7 and lineEnd 9.
    std::size_t header = kNone;      // the '[' of the header
    std::size_t headerEnd = kNone;   // just behind the header
    std::size_t end = kNone;         // the '[' of the next section, or none
    std::size_t key = kNone;         // the key, when it lies in the section
    // Just behind the '='; set only together with key, so test key before using it.
    std::size_t valueStart = kNone;
    std::size_t lineEnd = kNone;     // first CR or LF after the key
};

std::wstring Header(const wchar_t* section) { return L"[" + std::wstring(section ? section : L"") + L"]"; }
std::wstring KeyPattern(const wchar_t* key) { return std::wstring(key ? key : L"") + L"="; }

// The text of the file read or written last, as it stood on disk: a deal
// file is read once when it is opened, not again for each header check and
// each deal, and read again only once it has changed on disk.
struct TextFileCopy {
    std::string hostPath;
    FileStamp stamp;
    std::wstring text;
};
// One slot only: keeping another file drops this one. An empty hostPath means nothing has been
// kept yet.
TextFileCopy gTextFileCopy;

// A file changed in place twice within one tick of the file system's clock
// keeps its stamp: a file modified this recently is not kept.
constexpr long long kStampTickNs = 100000000;

// Uses the real-time clock because the result is compared with file modification times; a
// monotonic clock would have another origin.
long long WallClockNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Both reading and saving decode through here, so the copy kept after a save equals what reading
// the same bytes back would give, including the cut at the first NUL.
std::wstring DecodedFileText(const std::string& bytes) {
    std::wstring text = DecodeTextFileBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    std::size_t nul = text.find(L'\0');
    if (nul != kNone) text.resize(nul);
    return text;
}

// The path is kept in resolved form, the same form FileText compares. The stamp must belong to
// exactly this text, or later reads would return stale content.
void KeepTextFileCopy(const std::wstring& path, const FileStamp& stamp, std::wstring text) {
    gTextFileCopy.hostPath = ResolveProgramPath(path);
    gTextFileCopy.stamp = stamp;
    gTextFileCopy.text = std::move(text);
}

// A file's text as it stands on disk: the kept copy while the file is
// unchanged, else read (and kept when it may be); empty when missing or unreadable.
const std::wstring& FileText(const std::wstring& path, std::wstring& holder, bool& found) {
    FileStamp stamp;
    // Taken before the stamp and the read, so that the age test below measures from the earliest
    // moment the content could have been seen.
    const long long readStart = WallClockNs();
    const bool stamped = ProgramFileStamp(path, stamp);
    found = true;
    // The path is compared as well as the stamp, since two files can carry equal stamps. The test
    // for an empty hostPath keeps a never-filled copy from matching.
    if (stamped && !gTextFileCopy.hostPath.empty() && stamp == gTextFileCopy.stamp &&
        ResolveProgramPath(path) == gTextFileCopy.hostPath)
        return gTextFileCopy.text;
    holder.clear();
    std::string bytes;
    // An empty file is reported as not found, just like an unreadable one. The copy of any other
    // file stays in place.
    if (!ReadWholeFile(path, bytes) || bytes.empty()) {
        found = false;
        return holder;
    }
    holder = DecodedFileText(bytes);
    // Stamped before the read: a change during the read gets another stamp.
    if (!stamped || stamp.modifiedNs >= readStart - kStampTickNs) return holder;
    // The text moves into the shared copy, so the reference returned from here on is no longer
    // holder; LoadTextFile tells the two cases apart by address.
    KeepTextFileCopy(path, stamp, std::move(holder));
    holder.clear();
    return gTextFileCopy.text;
}

// Writers need a text of their own, because they go on cutting pieces from it while building the
// result. A source with nothing set gives an empty text.
std::wstring LoadWorkingCopy(const SectionedSource& source) {
    std::wstring text;
    if (source.isFile) {
        // The result is ignored on purpose: a missing file gives an empty text, from which a
        // writer can build a new file.
        LoadTextFile(source.path, text);
    } else if (source.text) {
        text = *source.text;
    } else if (source.constText) {
        text = source.constText;
    }
    std::size_t nul = text.find(L'\0');
    if (nul != kNone) text.resize(nul);
    return text;
}

// The text a reader searches: the source's own text where it can be read as
// it stands, else a working copy in holder.
const std::wstring& ReadableText(const SectionedSource& source, std::wstring& holder) {
    bool found = false;
    if (source.isFile) return FileText(source.path, holder, found);
    // A text holding a NUL cannot be borrowed, since the search must stop there; it is copied and
    // cut instead. The borrowed reference is good only while the caller leaves the string alone.
    if (source.text && source.text->find(L'\0') == kNone) return *source.text;
    holder = LoadWorkingCopy(source);
    return holder;
}

// The single way out for every writer, so the kind of source matters only here and when loading.
bool PutOut(const SectionedSource& source, const std::wstring& text) {
    if (source.isFile) return SaveTextFile(source.path, text);
    if (source.text) {
        *source.text = text;
        return true;
    }
    return false;  // a read-only text cannot be changed
}

// Counts matches from 1 and skips past each one, so matches never overlap. In "[A]x[A]", n = 2
// finds 0, resumes at 3 and returns 4. An n above limit is treated as absent even if the text
// holds that many.
std::size_t FindNth(const std::wstring& text, const std::wstring& pattern, int n, int limit) {
    if (n <= 0 || (limit != -1 && n > limit) || pattern.empty()) return kNone;
    std::size_t pos = 0;
    for (int i = 1;; ++i) {
        pos = text.find(pattern, pos);
        if (pos == kNone || i == n) return pos;
        pos += pattern.size();
    }
}

// Fills in as much as it finds: no header leaves every field at kNone, and a missing key leaves
// key, valueStart and lineEnd there. The positions hold only for the text passed in.
Located Locate(const std::wstring& text, const wchar_t* section, int occurrence, const wchar_t* key,
               int limit = -1) {
    Located at;
    std::wstring header = Header(section);
    at.header = FindNth(text, header, occurrence, limit);
    if (at.header == kNone) return at;
    at.headerEnd = at.header + header.size();
    // Any '[' closes the section, not only one at the start of a line, so a '[' within a value
    // also ends it.
    at.end = text.find(L'[', at.header + 1);
    if (!key) return at;
    std::wstring pattern = KeyPattern(key);
    std::size_t pos = text.find(pattern, at.header);
    // A match behind the next '[' belongs to a later section and must not be taken for this one's.
    if (pos == kNone || (at.end != kNone && pos >= at.end)) return at;
    at.key = pos;
    at.valueStart = pos + pattern.size();
    at.lineEnd = text.find_first_of(L"\r\n", pos);
    return at;
}

// The characters that close a value, for texts and integers alike; a value therefore cannot
// contain a semicolon or a line break.
bool EndsValue(wchar_t ch) { return ch == L'\r' || ch == L'\n' || ch == L'\0' || ch == L';'; }

std::wstring ValueAt(const std::wstring& text, std::size_t start, std::size_t max) {
    std::size_t end = start;
    while (end < text.size() && end - start < max && !EndsValue(text[end])) ++end;
    return text.substr(start, end - start);
}

// The integer of a value, with whether it was a valid integer.
bool ParseSectionInt(const std::wstring& text, std::size_t start, int& value) {
    std::wstring chars;
    // Eleven characters hold "-2147483648" exactly; longer runs of digits are cut there, which
    // also keeps the sum below well within a long long.
    for (std::size_t i = start; i < text.size() && chars.size() < kSectionIntReadMax; ++i) {
        wchar_t ch = text[i];
        if (EndsValue(ch)) break;
        bool isSign = ch == L'+' || ch == L'-';
        if (!(ch >= L'0' && ch <= L'9') && !(isSign && chars.size() < 2)) return false;
        chars.push_back(ch);
    }
    // An empty value or one ending in a sign has no number to give.
    if (chars.empty() || chars.back() == L'+' || chars.back() == L'-') return false;
    std::size_t i = 0;
    bool negative = false;
    if (chars[0] == L'+' || chars[0] == L'-') negative = chars[i++] == L'-';
    long long v = 0;
    for (; i < chars.size() && chars[i] >= L'0' && chars[i] <= L'9'; ++i) v = v * 10 + (chars[i] - L'0');
    if (negative) v = -v;
    // Out-of-range values are clamped rather than wrapped: 99999999999 becomes 2147483647.
    value = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
    return true;
}

std::wstring TrimTrailingLineEnds(const std::wstring& text) {
    std::size_t n = text.size();
    while (n > 0 && (text[n - 1] == L'\r' || text[n - 1] == L'\n')) --n;
    return text.substr(0, n);
}

// Leaves exactly one blank line between the old text and the new section, however many line ends
// the text had; an empty text gets none in front.
std::wstring AppendSection(const std::wstring& text, const std::wstring& sectionText) {
    std::wstring result = TrimTrailingLineEnds(text);
    if (!result.empty()) result += L"\r\n\r\n";
    return result + sectionText;
}

// Writes "key=valueText" (valueText ends with ';') where it belongs.
bool WriteKey(const wchar_t* section, int occurrence, const wchar_t* key, const std::wstring& valueText,
              const std::wstring& text, const Located& at, const SectionedSource& source) {
    std::wstring line = KeyPattern(key) + valueText;
    std::wstring result;
    if (at.header == kNone) {
        // The new section goes to the end whatever occurrence was asked for; asking for number 5
        // when two exist creates the third.
        result = AppendSection(text, Header(section) + L"\r\n" + line + L"\r\n");
    } else if (at.key == kNone) {
        // The key becomes the last line of its section. Trailing line ends are removed first so it
        // follows the other keys directly, and the blank line before the next header is put back
        // afterwards.
        result = TrimTrailingLineEnds(text.substr(0, at.end == kNone ? text.size() : at.end));
        result += L"\r\n" + line + L"\r\n";
        if (at.end != kNone) result += L"\r\n" + text.substr(at.end);
    } else {
        // Replaces the line from the key up to its line end, including anything behind the old
        // ';'. The original line end is kept, so neighbouring lines do not move together.
        result = text.substr(0, at.key) + line;
        if (at.lineEnd != kNone) result += text.substr(at.lineEnd);
    }
    (void)occurrence;
    return PutOut(source, result);
}

}  // namespace

SectionedSource FileSource(const std::wstring& path) {
    SectionedSource source;
    source.path = path;
    source.isFile = true;
    return source;
}

// Keeps only a pointer: the string must outlive the source, and writers change it directly.
SectionedSource MemorySource(std::wstring& text) {
    SectionedSource source;
    source.text = &text;
    return source;
}

// Keeps the pointer without copying, so the characters must stay valid while the source is in use.
// Writers that need a change fail on such a source.
SectionedSource ReadOnlySource(const wchar_t* text) {
    SectionedSource source;
    source.constText = text ? text : L"";
    return source;
}

SectionedSource MakeSectionedSource(const wchar_t* source, int sourceIsFile) {
    return sourceIsFile ? FileSource(source ? source : L"") : ReadOnlySource(source);
}

int GetSectionInt(const wchar_t* section, int occurrence, const wchar_t* key, int defaultValue,
                  const SectionedSource& source) {
    std::wstring holder;
    const std::wstring& text = ReadableText(source, holder);
    if (text.empty()) return defaultValue;
    Located at = Locate(text, section, occurrence, key);
    int value = defaultValue;
    // A value that is no integer gives the default, the same as a missing key.
    if (at.key == kNone || !ParseSectionInt(text, at.valueStart, value)) return defaultValue;
    return value;
}

int GetSectionInt(const wchar_t* section, int occurrence, const wchar_t* key, int defaultValue,
                  const wchar_t* source, int sourceIsFile) {
    return GetSectionInt(section, occurrence, key, defaultValue, MakeSectionedSource(source, sourceIsFile));
}

// The default is cut to the same 1023 characters as a stored value. A key that is present with an
// empty value gives an empty string, not the default.
std::wstring GetSectionString(const wchar_t* section, int occurrence, const wchar_t* key,
                              const wchar_t* defaultText, const SectionedSource& source) {
    std::wstring result = std::wstring(defaultText ? defaultText : L"").substr(0, kSectionTextReadMax);
    std::wstring holder;
    const std::wstring& text = ReadableText(source, holder);
    if (text.empty()) return result;
    Located at = Locate(text, section, occurrence, key);
    if (at.key != kNone) result = ValueAt(text, at.valueStart, kSectionTextReadMax);
    return result;
}

void GetSectionString(const wchar_t* section, int occurrence, const wchar_t* key, const wchar_t* defaultText,
                      wchar_t* out, int outChars, const wchar_t* source, int sourceIsFile) {
    if (!out || outChars < 1) return;
    std::wstring value =
        GetSectionString(section, occurrence, key, defaultText, MakeSectionedSource(source, sourceIsFile));
    // outChars includes the terminator: a buffer of 5 takes at most 4 characters. Longer values
    // are cut without notice.
    std::size_t n = value.size() < static_cast<std::size_t>(outChars - 1) ? value.size() : outChars - 1;
    value.copy(out, n);
    out[n] = 0;
}

int CountSections(const wchar_t* section, const SectionedSource& source) {
    std::wstring holder;
    const std::wstring& text = ReadableText(source, holder);
    std::wstring header = Header(section);
    int count = 0;
    // Steps past each header as FindNth does, so the count is also the highest occurrence Locate
    // can find without a limit.
    for (std::size_t pos = text.find(header); pos != kNone; pos = text.find(header, pos + header.size())) ++count;
    return count;
}

int CountSections(const wchar_t* section, const wchar_t* source, int sourceIsFile) {
    return CountSections(section, MakeSectionedSource(source, sourceIsFile));
}

std::wstring ReadSectionText(const wchar_t* section, int occurrence, const SectionedSource& source) {
    std::wstring holder;
    const std::wstring& text = ReadableText(source, holder);
    Located at = Locate(text, section, occurrence, nullptr);
    if (at.header == kNone) return std::wstring();
    return text.substr(at.header, at.end == kNone ? kNone : at.end - at.header);
}

bool SetSectionInt(const wchar_t* section, int occurrence, const wchar_t* key, int value,
                   const SectionedSource& source) {
    std::wstring text = LoadWorkingCopy(source);
    Located at = Locate(text, section, occurrence, key);
    if (at.key != kNone) {
        int present = 0;
        // Compares numbers rather than characters, so a stored "05" already counts as 5 and is not
        // rewritten.
        if (ParseSectionInt(text, at.valueStart, present) && present == value) return true;
    }
    return WriteKey(section, occurrence, key, std::to_wstring(value) + L";", text, at, source);
}

bool SetSectionString(const wchar_t* section, int occurrence, const wchar_t* key, const wchar_t* value,
                      const SectionedSource& source) {
    std::wstring newValue = std::wstring(value ? value : L"").substr(0, kSectionTextWriteMax);
    std::wstring text = LoadWorkingCopy(source);
    Located at = Locate(text, section, occurrence, key);
    // Reads up to 1023 characters although at most 1022 are written, so a longer stored value
    // never passes as equal to its own first 1022.
    if (at.key != kNone && ValueAt(text, at.valueStart, kSectionTextReadMax) == newValue) return true;
    return WriteKey(section, occurrence, key, newValue + L";", text, at, source);
}

bool DeleteSection(const wchar_t* section, int occurrence, const SectionedSource& source) {
    std::wstring text = LoadWorkingCopy(source);
    if (text.empty()) return true;
    Located at = Locate(text, section, occurrence, nullptr);
    // Deleting what is not there succeeds without writing, which leaves the file's stamp alone.
    if (at.header == kNone) return true;
    std::wstring result = text.substr(0, at.header);
    if (at.end != kNone) result += text.substr(at.end);
    return PutOut(source, result);
}

// Cuts one continuous stretch, from the first header of this name to the one numbered count + 1.
// With count 2 and five such sections, the third becomes the first. Sections of other names within
// the stretch go too, and with no header left to stop at, the cut runs to the end.
bool DeleteLeadingSections(const wchar_t* section, int count, const SectionedSource& source) {
    if (count <= 0) return true;
    std::wstring text = LoadWorkingCopy(source);
    if (text.empty()) return true;
    std::wstring header = Header(section);
    std::size_t first = text.find(header);
    if (first == kNone) return true;
    // At INT_MAX, count + 1 would overflow; no text holds so many headers, so the cut simply runs
    // to the end.
    std::size_t next = count < INT_MAX ? FindNth(text, header, count + 1, -1) : kNone;
    std::wstring result = text.substr(0, first);
    if (next != kNone) result += text.substr(next);
    return PutOut(source, result);
}

bool InsertSectionHeader(const wchar_t* section, int occurrence, int limit, const wchar_t* newSection,
                         const SectionedSource& source) {
    std::wstring text = LoadWorkingCopy(source);
    // With limit 3, occurrence 4 counts as absent even when it exists, so the new header is
    // appended instead of inserted before it.
    Located at = Locate(text, section, occurrence, nullptr, limit);
    std::wstring result;
    if (at.header != kNone) {
        result = text.substr(0, at.header) + Header(newSection) + L"\r\n\r\n" + text.substr(at.header);
    } else {
        result = AppendSection(text, Header(newSection) + L"\r\n");
    }
    return PutOut(source, result);
}

bool ReplaceSectionText(const wchar_t* section, int occurrence, int limit, const wchar_t* newText,
                        const SectionedSource& source) {
    std::wstring text = LoadWorkingCopy(source);
    std::wstring replacement = newText ? newText : L"";
    Located at = Locate(text, section, occurrence, nullptr, limit);
    std::wstring result;
    if (at.header != kNone) {
        // The old header goes with its section, so newText has to bring its own.
        result = text.substr(0, at.header) + replacement;
        // The added line break keeps the next header off the last line of newText, even when that
        // lacks a line end.
        if (at.end != kNone) result += L"\r\n" + text.substr(at.end);
    } else {
        result = AppendSection(text, replacement);
    }
    return PutOut(source, result);
}

bool LoadTextFile(const std::wstring& path, std::wstring& text) {
    std::wstring holder;
    bool found = false;
    const std::wstring& kept = FileText(path, holder, found);
    // Only the local holder may be moved from; moving from the shared copy would empty it for
    // later readers.
    if (&kept == &holder) text = std::move(holder);
    else text = kept;
    return found;
}

bool SaveTextFile(const std::wstring& path, const std::wstring& text) {
    const std::string bytes = EncodeUtf16Le(text);
    if (!WriteFileReplacing(path, bytes)) return false;
    // The file renamed into place is a new file holding exactly these bytes.
    FileStamp stamp;
    // An empty text is not kept, because FileText reports an empty file as not found. If no stamp
    // can be had, the save still succeeded and the next read goes to disk.
    if (!bytes.empty() && ProgramFileStamp(path, stamp)) KeepTextFileCopy(path, stamp, DecodedFileText(bytes));
    return true;
}

HGLOBAL LoadTextFileToGlobal(const std::wstring& path, UINT allocFlags) {
    std::wstring text;
    if (!LoadTextFile(path, text) || text.empty()) return nullptr;
    // Counts the terminator too, which c_str() supplies for the copy below.
    std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(allocFlags, bytes);
    if (!block) return nullptr;
    void* chars = GlobalLock(block);
    if (!chars) {
        // No failure path leaves a block behind; on success the block passes to the caller, who
        // must free it or hand it on.
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(chars, text.c_str(), bytes);
    GlobalUnlock(block);
    return block;
}
