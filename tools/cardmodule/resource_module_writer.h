// Writes resource-only modules: a 32-bit PE image with one ".rsrc" section
// and no code, the container of the program's card-deck files. The tool of
// this folder builds the supplied decks with it; the tests build their
// fixtures with it.
//
// Resources are grouped type -> name -> language as the loader expects:
// named types ("ANYTYPE", "TEXT") before numbered ones (2: bitmaps), names
// stored in capitals and sorted, one language each. Output is deterministic.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwctype>
#include <map>
#include <string>
#include <vector>

namespace resource_module {

constexpr int kBitmapType = 2;

struct Resource {
    std::wstring typeName;   // empty: the type is typeId
    int typeId = 0;
    std::wstring name;
    std::vector<std::uint8_t> data;
};

inline std::wstring Upper(const std::wstring& s) {
    std::wstring out = s;
    for (auto& c : out) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return out;
}

// A bitmap resource is the BMP file without its 14-byte file header.
inline bool BitmapFromBmpFile(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>* dib) {
    if (file.size() < 14 + 40 || file[0] != 'B' || file[1] != 'M') return false;
    dib->assign(file.begin() + 14, file.end());
    return true;
}

inline Resource TextResource(const std::wstring& name, const std::wstring& text) {
    Resource r{L"TEXT", 0, name, {}};
    for (wchar_t c : text) {
        r.data.push_back(static_cast<std::uint8_t>(c & 0xFF));
        r.data.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
    }
    r.data.push_back(0);
    r.data.push_back(0);
    return r;
}

inline Resource IntResource(const std::wstring& name, std::int32_t value) {
    Resource r{L"ANYTYPE", 0, name, {}};
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) r.data.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return r;
}

inline Resource BitmapResource(const std::wstring& name, std::vector<std::uint8_t> dib) {
    return Resource{L"", kBitmapType, name, std::move(dib)};
}

namespace detail {

struct Bytes {
    std::vector<std::uint8_t> v;
    void U8(unsigned x) { v.push_back(static_cast<std::uint8_t>(x)); }
    void U16(unsigned x) { U8(x & 0xFF); U8((x >> 8) & 0xFF); }
    void U32(std::uint32_t x) { U16(x & 0xFFFF); U16(x >> 16); }
    void Put32(size_t at, std::uint32_t x) {
        for (int i = 0; i < 4; ++i) v[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(x >> (8 * i));
    }
    void PadTo(size_t n) { while (v.size() < n) U8(0); }
    void Align(size_t a) { PadTo((v.size() + a - 1) / a * a); }
};

// Sort key of a type or name: named entries first, by their capitals.
struct Key {
    bool named;
    std::wstring text;
    int id;
    bool operator<(const Key& o) const {
        if (named != o.named) return named;
        return named ? text < o.text : id < o.id;
    }
};

constexpr std::uint32_t kSectionRva = 0x1000;
constexpr std::uint32_t kFileAlignment = 0x200;
constexpr std::uint32_t kSectionAlignment = 0x1000;
constexpr std::uint16_t kLanguage = 0x040C;   // French (France)

// The ".rsrc" section's contents, with RVAs computed for kSectionRva.
inline std::vector<std::uint8_t> BuildResourceSection(const std::vector<Resource>& resources) {
    std::map<Key, std::map<Key, const Resource*>> tree;
    for (const Resource& r : resources) {
        Key type = r.typeName.empty() ? Key{false, L"", r.typeId} : Key{true, Upper(r.typeName), 0};
        tree[type][Key{true, Upper(r.name), 0}] = &r;   // a later duplicate replaces an earlier one
    }
    // Layout: root directory, type directories, language directories, data
    // entries, name strings, then the data.
    size_t nameCount = 0;
    for (auto& [t, names] : tree) nameCount += names.size();
    const size_t rootSize = 16 + 8 * tree.size();
    size_t typeDirsSize = 0;
    for (auto& [t, names] : tree) typeDirsSize += 16 + 8 * names.size();
    const size_t langDirsStart = rootSize + typeDirsSize;
    const size_t dataEntriesStart = langDirsStart + nameCount * (16 + 8);
    const size_t stringsStart = dataEntriesStart + nameCount * 16;

    Bytes out;
    std::vector<std::pair<size_t, std::wstring>> strings;   // where an offset goes, which string
    auto Directory = [&](size_t named, size_t ids) {
        out.U32(0); out.U32(0); out.U16(4); out.U16(0);
        out.U16(static_cast<unsigned>(named)); out.U16(static_cast<unsigned>(ids));
    };
    auto NameField = [&](const Key& k) {
        if (k.named) {
            strings.push_back({out.v.size(), k.text});
            out.U32(0);
        } else {
            out.U32(static_cast<std::uint32_t>(k.id));
        }
    };
    size_t namedTypes = 0;
    for (auto& [t, names] : tree) namedTypes += t.named ? 1 : 0;
    Directory(namedTypes, tree.size() - namedTypes);
    size_t typeDir = rootSize;
    for (auto& [t, names] : tree) {
        NameField(t);
        out.U32(0x80000000u | static_cast<std::uint32_t>(typeDir));
        typeDir += 16 + 8 * names.size();
    }
    size_t lang = langDirsStart;
    for (auto& [t, names] : tree) {
        Directory(names.size(), 0);
        for (auto& [n, r] : names) {
            NameField(n);
            out.U32(0x80000000u | static_cast<std::uint32_t>(lang));
            lang += 16 + 8;
        }
    }
    size_t entry = dataEntriesStart;
    for (auto& [t, names] : tree)
        for (size_t i = 0; i < names.size(); ++i) {
            Directory(0, 1);
            out.U32(kLanguage);
            out.U32(static_cast<std::uint32_t>(entry));
            entry += 16;
        }
    std::vector<size_t> dataFields;
    for (auto& [t, names] : tree)
        for (auto& [n, r] : names) {
            dataFields.push_back(out.v.size());
            out.U32(0);
            out.U32(static_cast<std::uint32_t>(r->data.size()));
            out.U32(0);
            out.U32(0);
        }
    out.PadTo(stringsStart);
    std::map<std::wstring, size_t> placed;
    for (auto& [at, text] : strings) {
        auto it = placed.find(text);
        if (it == placed.end()) {
            it = placed.emplace(text, out.v.size()).first;
            out.U16(static_cast<unsigned>(text.size()));
            for (wchar_t c : text) out.U16(static_cast<unsigned>(c));
        }
        out.Put32(at, 0x80000000u | static_cast<std::uint32_t>(it->second));
    }
    size_t field = 0;
    for (auto& [t, names] : tree)
        for (auto& [n, r] : names) {
            out.Align(8);
            out.Put32(dataFields[field++], kSectionRva + static_cast<std::uint32_t>(out.v.size()));
            out.v.insert(out.v.end(), r->data.begin(), r->data.end());
        }
    out.Align(8);
    return out.v;
}

}  // namespace detail

// The whole module file.
inline std::vector<std::uint8_t> WriteModule(const std::vector<Resource>& resources) {
    using namespace detail;
    std::vector<std::uint8_t> section = BuildResourceSection(resources);
    const auto rawSize = static_cast<std::uint32_t>((section.size() + kFileAlignment - 1) / kFileAlignment * kFileAlignment);
    const auto virtualSize = static_cast<std::uint32_t>(section.size());
    const std::uint32_t imageSize =
        kSectionRva + (virtualSize + kSectionAlignment - 1) / kSectionAlignment * kSectionAlignment;
    Bytes f;
    // DOS header: only the signature and the offset of the PE header matter.
    f.U8('M'); f.U8('Z');
    f.PadTo(0x3C);
    f.U32(0x40);
    // PE signature and file header: i386, one section, a DLL without code.
    f.U8('P'); f.U8('E'); f.U8(0); f.U8(0);
    f.U16(0x014C); f.U16(1); f.U32(0); f.U32(0); f.U32(0); f.U16(224); f.U16(0x2102);
    // Optional header (PE32).
    f.U16(0x010B); f.U8(1); f.U8(0);
    f.U32(0);                 // size of code
    f.U32(rawSize);           // size of initialised data
    f.U32(0);                 // size of uninitialised data
    f.U32(0);                 // entry point: none, the module is never run
    f.U32(kSectionRva);       // base of code
    f.U32(kSectionRva);       // base of data
    f.U32(0x10000000);        // image base
    f.U32(kSectionAlignment); f.U32(kFileAlignment);
    f.U16(4); f.U16(0); f.U16(0); f.U16(0); f.U16(4); f.U16(0);
    f.U32(0);                 // Win32 version
    f.U32(imageSize);
    f.U32(kFileAlignment);    // size of headers
    f.U32(0);                 // checksum
    f.U16(2);                 // subsystem: GUI
    f.U16(0);                 // DLL characteristics
    f.U32(0x100000); f.U32(0x1000); f.U32(0x100000); f.U32(0x1000);
    f.U32(0);                 // loader flags
    f.U32(16);                // number of data directories
    for (int d = 0; d < 16; ++d) {
        if (d == 2) { f.U32(kSectionRva); f.U32(virtualSize); }
        else { f.U32(0); f.U32(0); }
    }
    // Section table.
    const char name[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
    for (char c : name) f.U8(static_cast<unsigned>(c));
    f.U32(virtualSize); f.U32(kSectionRva); f.U32(rawSize); f.U32(kFileAlignment);
    f.U32(0); f.U32(0); f.U16(0); f.U16(0);
    f.U32(0x40000040);        // initialised data, readable
    f.PadTo(kFileAlignment);
    f.v.insert(f.v.end(), section.begin(), section.end());
    f.PadTo(kFileAlignment + rawSize);
    return f.v;
}

inline bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>* out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    out->clear();
    std::uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file)) > 0) out->insert(out->end(), buf, buf + n);
    bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

inline bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace resource_module
