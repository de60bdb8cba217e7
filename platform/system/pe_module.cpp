/*
 * Reads the resources of a PE module as plain data. Opening one loads all its bytes, walks the
 * resource tree once and stores a flat index of type, name, offset and size, which lookups then
 * scan from the front. A module that fails a check is refused as a whole rather than indexed in
 * part. Live modules are entered in a locked set, and handles are checked against it before use.
 * Pointers to resource data lead into the module's own bytes and last until it is closed.
 */
#include "platform/system/pe_module.h"

#include "platform/core/unicode.h"
#include "platform/system/path_resolver.h"

#include <cwctype>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>

namespace {

// Deck files are well under a megabyte; anything far larger is not one.
constexpr std::uint64_t kMaxModuleBytes = 64u << 20;
// A resource tree may share subdirectories; the index is capped so that a
// crafted tree cannot make it grow without bound.
constexpr size_t kMaxIndexedResources = 65536;
// Entries visited while walking; shared subdirectories without leaves must
// not make the walk itself run for ever.
constexpr size_t kMaxVisitedEntries = 1u << 20;
constexpr unsigned kMaxSections = 96;

struct Key {
    bool named = false;
    std::uint32_t id = 0;
    std::wstring text;   // capitals
};

struct IndexedResource {
    Key type;
    Key name;
    std::uint32_t offset = 0;   // in the file
    std::uint32_t size = 0;
};

struct Section {
    std::uint32_t virtualAddress, rawSize, rawOffset;
};

// Little-endian reads that fail instead of reading past the end.
class Reader {
public:
    // Keeps a reference, so the bytes must outlive the reader.
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    // Subtracts only after offset is known to be in range, so a huge offset or length can't wrap
    // round and pass.
    bool Fits(std::uint64_t offset, std::uint64_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    std::optional<std::uint16_t> U16(std::uint64_t at) const {
        if (!Fits(at, 2)) return std::nullopt;
        return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
    }
    std::optional<std::uint32_t> U32(std::uint64_t at) const {
        if (!Fits(at, 4)) return std::nullopt;
        return static_cast<std::uint32_t>(bytes_[at] | (bytes_[at + 1] << 8) | (bytes_[at + 2] << 16)) |
               (static_cast<std::uint32_t>(bytes_[at + 3]) << 24);
    }

private:
    const std::vector<std::uint8_t>& bytes_;
};

std::wstring Capitals(std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return s;
}

// Records at most one resource per name entry. An object serves for one walk, as the visit count
// is never reset, and the reader and sections must outlive it.
class TreeWalker {
public:
    TreeWalker(const Reader& r, std::uint64_t base, std::uint64_t limit, const std::vector<Section>& sections)
        : r_(r), base_(base), limit_(limit), sections_(sections) {}

    bool Walk(std::vector<IndexedResource>* out) {
        out_ = out;
        return Directory(0, 0, {}, {});
    }

private:
    // Offsets inside the tree are relative to its start and must stay inside the section.
    bool InTree(std::uint64_t offset, std::uint64_t length) const {
        return offset <= limit_ && length <= limit_ - offset && r_.Fits(base_ + offset, length);
    }

    bool ReadName(std::uint32_t field, Key* key) const {
        // With the top bit clear the field is the number itself and must fit in 16 bits; with it
        // set, the low 31 bits are the tree offset of a counted string.
        if (!(field & 0x80000000u)) {
            key->id = field & 0xFFFF;
            return field <= 0xFFFF;
        }
        std::uint64_t at = field & 0x7FFFFFFFu;
        if (!InTree(at, 2)) return false;
        // This read and those below dereference their result unchecked; the InTree test before
        // each proves that the bytes exist.
        std::uint16_t length = *r_.U16(base_ + at);
        if (!InTree(at + 2, 2ull * length)) return false;
        std::u16string text;
        for (std::uint16_t i = 0; i < length; ++i) text.push_back(static_cast<char16_t>(*r_.U16(base_ + at + 2 + 2ull * i)));
        key->named = true;
        key->text = Capitals(Utf16ToWide(text));
        return true;
    }

    // Turns an address in the loaded image into a file offset. With a section at 0x3000 whose data
    // starts at 0x800 in the file, address 0x3010 is 0x10 inside and maps to 0x810. The whole
    // range must lie in one section's file data.
    bool MapRva(std::uint32_t rva, std::uint32_t size, std::uint32_t* fileOffset) const {
        for (const Section& s : sections_) {
            if (rva < s.virtualAddress) continue;
            std::uint64_t inside = rva - s.virtualAddress;
            if (inside > s.rawSize || size > s.rawSize - inside) continue;
            std::uint64_t at = s.rawOffset + inside;
            if (!r_.Fits(at, size)) return false;
            *fileOffset = static_cast<std::uint32_t>(at);
            return true;
        }
        return false;
    }

    bool Leaf(std::uint64_t at, const Key& type, const Key& name) {
        if (!InTree(at, 16)) return false;
        // The data address counts from the image start, unlike the offsets in the tree, so it goes
        // through MapRva and may lie in another section.
        std::uint32_t rva = *r_.U32(base_ + at), size = *r_.U32(base_ + at + 4);
        IndexedResource res{type, name, 0, size};
        if (!MapRva(rva, size, &res.offset)) return false;
        if (out_->size() >= kMaxIndexedResources) return false;
        out_->push_back(std::move(res));
        return true;
    }

    // Levels: 0 types, 1 names, 2 languages (only the first one is kept).
    bool Directory(std::uint64_t at, int level, const Key& type, const Key& name) {
        if (!InTree(at, 16)) return false;
        // The 16-byte header ends with two counts, of named and of numbered entries; both kinds
        // follow as one run of 8-byte entries.
        std::uint32_t count = static_cast<std::uint32_t>(*r_.U16(base_ + at + 12)) + *r_.U16(base_ + at + 14);
        if (!InTree(at + 16, 8ull * count)) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (++visited_ > kMaxVisitedEntries) return false;
            std::uint64_t entry = base_ + at + 16 + 8ull * i;
            std::uint32_t nameField = *r_.U32(entry), target = *r_.U32(entry + 4);
            bool subdirectory = (target & 0x80000000u) != 0;
            std::uint64_t offset = target & 0x7FFFFFFFu;
            // Returning on the first entry is what drops the other languages; a language directory
            // with no entries adds nothing and isn't an error.
            if (level == 2) {
                if (subdirectory) return false;
                return Leaf(offset, type, name);   // the first language
            }
            Key key;
            // Both upper levels must lead to a subdirectory. Recursion ends at level 2, so even a
            // tree that points back to itself goes no deeper than three directories.
            if (!ReadName(nameField, &key) || !subdirectory) return false;
            if (!Directory(offset, level + 1, level == 0 ? key : type, level == 1 ? key : name)) return false;
        }
        return true;
    }

    const Reader& r_;
    std::uint64_t base_, limit_;
    const std::vector<Section>& sections_;
    std::vector<IndexedResource>* out_ = nullptr;
    size_t visited_ = 0;
};

// Returns true with an empty index for a module without resources, and false for a malformed one;
// index may then hold entries gathered before the failure, so the caller must discard it.
bool ParseModule(const std::vector<std::uint8_t>& bytes, std::vector<IndexedResource>* index) {
    Reader r(bytes);
    // The 64-byte minimum makes the four bytes at 0x3C readable.
    if (bytes.size() < 64 || bytes[0] != 'M' || bytes[1] != 'Z') return false;
    std::uint32_t pe = *r.U32(0x3C);
    if (!r.Fits(pe, 24) || bytes[pe] != 'P' || bytes[pe + 1] != 'E' || bytes[pe + 2] != 0 || bytes[pe + 3] != 0)
        return false;
    unsigned sectionCount = *r.U16(pe + 6), optionalSize = *r.U16(pe + 20);
    std::uint64_t optional = pe + 24ull;
    if (sectionCount > kMaxSections || !r.Fits(optional, optionalSize) || optionalSize < 2) return false;
    std::uint16_t magic = *r.U16(optional);
    std::uint64_t countField, directories;
    // The two header layouts differ by 16 bytes; in both, the directory count comes just before
    // the table of directories.
    if (magic == 0x10B) { countField = 92; directories = 96; }
    else if (magic == 0x20B) { countField = 108; directories = 112; }
    else return false;
    if (countField + 4 > optionalSize) return false;
    std::uint32_t directoryCount = *r.U32(optional + countField);
    // No resource directory: a module without resources, every lookup fails.
    if (directoryCount < 3 || directories + 3 * 8 > optionalSize) return true;
    // Directories are 8 bytes each, an address and a size, and resources are the third, hence 16
    // and 20.
    std::uint32_t resourceRva = *r.U32(optional + directories + 16), resourceSize = *r.U32(optional + directories + 20);
    if (resourceRva == 0 || resourceSize == 0) return true;

    std::uint64_t table = optional + optionalSize;
    if (!r.Fits(table, 40ull * sectionCount)) return false;
    std::vector<Section> sections;
    for (unsigned i = 0; i < sectionCount; ++i) {
        std::uint64_t s = table + 40ull * i;
        sections.push_back({*r.U32(s + 12), *r.U32(s + 16), *r.U32(s + 20)});
    }
    for (const Section& s : sections) {
        if (resourceRva < s.virtualAddress || resourceRva - s.virtualAddress >= s.rawSize) continue;
        std::uint64_t inside = resourceRva - s.virtualAddress;
        std::uint64_t base = s.rawOffset + inside;
        if (!r.Fits(s.rawOffset, s.rawSize)) return false;   // a cut-off file
        // The tree may use only what is left of the section: with rawSize 0x1000 and inside 0x200,
        // the limit is 0xE00.
        TreeWalker walker(r, base, s.rawSize - inside, sections);
        return walker.Walk(index);
    }
    return false;   // the resource directory lies in no section
}

bool KeyMatches(const Key& key, LPCWSTR wanted) {
    // Must come first: a small number passed as a pointer can't be read as text.
    if (IS_INTRESOURCE(wanted)) return !key.named && key.id == reinterpret_cast<std::uintptr_t>(wanted);
    if (!key.named) {
        // "#12" names the number 12, as the system's resource lookups accept.
        if (wanted[0] != L'#') return false;
        std::uint32_t v = 0;
        int digits = 0;
        for (const wchar_t* p = wanted + 1; *p; ++p, ++digits) {
            // At most five digits, so v stays below 100000 and can't overflow; "#" alone fails on
            // the digit count.
            if (*p < L'0' || *p > L'9' || digits >= 5) return false;
            v = v * 10 + static_cast<std::uint32_t>(*p - L'0');
        }
        return digits > 0 && v == key.id;
    }
    return EqualsNoCase(key.text, wanted);
}

std::mutex gLiveModulesLock;
std::set<const PeModule*> gLiveModules;
int gLastPeModuleStatus = kPeModuleOk;

}  // namespace

struct PeModule {
    std::vector<std::uint8_t> bytes;
    std::vector<IndexedResource> index;
    bool permanent = false;   // the program's own module is never released
};

// Written at build time from the drawn pictures (tools/cardmodule).
const std::uint8_t* BuiltinArtModuleBytes(std::size_t* size);

// Opened once, on the first call; a failure is remembered too, and later calls get the same null.
const PeModule* ProgramArtModule() {
    static const PeModule* module = [] {
        std::size_t size = 0;
        const std::uint8_t* bytes = BuiltinArtModuleBytes(&size);
        PeModule* opened = OpenPeModuleBytes(std::vector<std::uint8_t>(bytes, bytes + size), nullptr);
        if (opened) opened->permanent = true;
        return opened;
    }();
    return module;
}

PeModule* OpenPeModuleBytes(std::vector<std::uint8_t> bytes, int* status) {
    auto module = std::make_unique<PeModule>();
    module->bytes = std::move(bytes);
    if (module->bytes.size() > kMaxModuleBytes || !ParseModule(module->bytes, &module->index)) {
        if (status) *status = kPeModuleUnreadable;
        return nullptr;
    }
    if (status) *status = kPeModuleOk;
    std::lock_guard<std::mutex> hold(gLiveModulesLock);
    // Entered before release(), so if the insert throws, the unique_ptr still frees the module.
    gLiveModules.insert(module.get());
    return module.release();
}

// A path that can't be resolved, a missing file or a folder is reported as no file; something
// present but special, too large or cut short while reading is unreadable.
PeModule* OpenPeModuleFile(LPCWSTR path, int* status) {
    auto fail = [status](int code) -> PeModule* {
        if (status) *status = code;
        return nullptr;
    };
    if (!path || !*path) return fail(kPeModuleNoFile);
    std::optional<std::string> native = ResolveWindowsPath(path);
    if (!native) return fail(kPeModuleNoFile);
    struct stat info {};
    if (stat(native->c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return fail(kPeModuleNoFile);
    if (!S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > kMaxModuleBytes)
        return fail(kPeModuleUnreadable);
    std::ifstream in(*native, std::ios::binary);
    if (!in) return fail(kPeModuleUnreadable);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(info.st_size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return fail(kPeModuleUnreadable);
    return OpenPeModuleBytes(std::move(bytes), status);
}

void ClosePeModule(PeModule* module) {
    if (!module || module->permanent) return;
    {
        std::lock_guard<std::mutex> hold(gLiveModulesLock);
        // Taken out of the set before the delete, so the set never holds a freed module.
        gLiveModules.erase(module);
    }
    delete module;
}

// The first match in tree order wins, and out may be null to ask only whether the resource exists.
bool FindPeResource(const PeModule* module, LPCWSTR type, LPCWSTR name, PeResource* out) {
    if (!module || !type || !name) return false;
    for (const IndexedResource& res : module->index) {
        if (!KeyMatches(res.type, type) || !KeyMatches(res.name, name)) continue;
        if (out) *out = {module->bytes.data() + res.offset, res.size};
        return true;
    }
    return false;
}

int CountPeResources(const PeModule* module) { return module ? static_cast<int>(module->index.size()) : 0; }

HMODULE PeModuleHandle(PeModule* module) { return reinterpret_cast<HMODULE>(module); }

// Only compares the pointer with the set and never reads through it, so a handle that isn't in the
// set gives null instead of a bad access.
PeModule* PeModuleFromHandle(HMODULE handle) {
    auto* module = reinterpret_cast<PeModule*>(handle);
    std::lock_guard<std::mutex> hold(gLiveModulesLock);
    return gLiveModules.count(module) ? module : nullptr;
}

HMODULE LoadLibraryExW(LPCWSTR path, HANDLE, DWORD flags) {
    if (!(flags & LOAD_LIBRARY_AS_DATAFILE)) {
        gLastPeModuleStatus = kPeModuleUnreadable;
        return nullptr;
    }
    return PeModuleHandle(OpenPeModuleFile(path, &gLastPeModuleStatus));
}

int GetLastPeModuleStatus() { return gLastPeModuleStatus; }

BOOL FreeLibrary(HMODULE handle) {
    PeModule* module = PeModuleFromHandle(handle);
    // Unlike ClosePeModule, which returns silently, this reports that the program's own module was
    // not freed.
    if (!module || module->permanent) return FALSE;
    ClosePeModule(module);
    return TRUE;
}
