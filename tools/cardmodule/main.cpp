// cardmodule: writes a card-deck file (a resource-only module) from lists of
// resources.
//
//   cardmodule <output.card> [--source <file.cpp> <function>] <list> [<list> ...]
//
// With --source, the module's bytes are also written as a C++ source whose
// function `<function>(size_t* size)` returns them, for modules built into
// the program.
//
// Each list holds one resource a line, fields separated by tabs:
//   BITMAP   <name>  <BMP file, relative to the list's folder>
//   TEXT     <name>  <text; \n, \r, \t and \\ are escapes>
//   ANYTYPE  <name>  <decimal integer>
// Lines starting with # and blank lines are ignored. A later line with the
// same type and name replaces an earlier one.
#include "tools/cardmodule/resource_module_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace resource_module;

namespace {

// Decodes UTF-8 into UTF-16 units, even where wchar_t is wider. The lead byte sets the length and
// the first bits, and each later byte adds six: E2 82 AC gives 2, then 0x82, then 0x20AC.
std::wstring FromUtf8(const std::string& s) {
    std::wstring out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp = c;
        size_t len = 1;
        if (c >= 0xF0) { cp = c & 0x07; len = 4; }
        else if (c >= 0xE0) { cp = c & 0x0F; len = 3; }
        else if (c >= 0xC0) { cp = c & 0x1F; len = 2; }
        // The i + k test keeps a sequence cut off by the end of the string from reading past it.
        for (size_t k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        if (cp >= 0x10000) {   // stored as UTF-16 in the module
            // U+1F600 leaves 0xF600 here, whose upper ten bits give 0xD83D and lower ten 0xDE00.
            // TextResource stores only 16 bits of each wchar_t, so an unsplit value would lose its
            // top bits.
            cp -= 0x10000;
            out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<wchar_t>(cp));
        }
    }
    return out;
}

std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) { out += s[i]; continue; }
        char n = s[++i];
        // After any other character the backslash is simply dropped, which is also how a doubled
        // backslash becomes one.
        out += n == 'n' ? '\n' : n == 'r' ? '\r' : n == 't' ? '\t' : n;
    }
    return out;
}

// Appends to resources and stops at the first bad line, leaving the earlier entries in the vector;
// main then exits before it writes anything.
bool ReadList(const fs::path& list, std::vector<Resource>* resources) {
    std::ifstream in(list);
    if (!in) {
        std::fprintf(stderr, "cardmodule: cannot read %s\n", list.string().c_str());
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // With no first tab, t2 takes npos as well, so one test covers both missing tabs and the
        // second search never starts from npos + 1, which is 0.
        size_t t1 = line.find('\t'), t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos) {
            std::fprintf(stderr, "%s:%d: expected three fields\n", list.string().c_str(), number);
            return false;
        }
        std::string kind = line.substr(0, t1), name = line.substr(t1 + 1, t2 - t1 - 1), value = line.substr(t2 + 1);
        if (kind == "BITMAP") {
            std::vector<std::uint8_t> file, dib;
            fs::path bmp = list.parent_path() / value;
            if (!ReadWholeFile(bmp.string(), &file) || !BitmapFromBmpFile(file, &dib)) {
                std::fprintf(stderr, "%s:%d: not a readable BMP file: %s\n", list.string().c_str(), number, bmp.string().c_str());
                return false;
            }
            resources->push_back(BitmapResource(FromUtf8(name), std::move(dib)));
        } else if (kind == "TEXT") {
            resources->push_back(TextResource(FromUtf8(name), FromUtf8(Unescape(value))));
        } else if (kind == "ANYTYPE") {
            // strtol sets errno on overflow but does not clear it on success, so an old error
            // would make a good number fail.
            errno = 0;
            char* end = nullptr;
            long v = std::strtol(value.c_str(), &end, 10);
            // An unmoved end means no digits, and a character left at end means trailing text such
            // as "12x". The range test matters where long has 64 bits.
            if (errno != 0 || end == value.c_str() || *end != 0 || v < INT32_MIN || v > INT32_MAX) {
                std::fprintf(stderr, "%s:%d: not an integer: %s\n", list.string().c_str(), number, value.c_str());
                return false;
            }
            resources->push_back(IntResource(FromUtf8(name), static_cast<std::int32_t>(v)));
        } else {
            std::fprintf(stderr, "%s:%d: unknown resource type %s\n", list.string().c_str(), number, kind.c_str());
            return false;
        }
    }
    return true;
}

bool WriteSource(const fs::path& path, const std::string& function, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "// Written by tools/cardmodule at build time.\n#include <cstddef>\n#include <cstdint>\n\n");
    // BuildResourceSection aligns each resource's data to 8 bytes and the section starts at file
    // offset 0x200, so aligning the array keeps that data aligned in memory. Being static, kBytes
    // can exist in several generated sources of one program.
    std::fprintf(f, "alignas(8) static const std::uint8_t kBytes[%zu] = {", bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) std::fprintf(f, "%s%u,", i % 24 == 0 ? "\n" : "", bytes[i]);
    std::fprintf(f, "\n};\n\nconst std::uint8_t* %s(std::size_t* size) {\n    *size = sizeof kBytes;\n    return kBytes;\n}\n",
                 function.c_str());
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: cardmodule <output.card> [--source <file.cpp> <function>] <list> [<list> ...]\n");
        return 2;
    }
    int first = 2;
    std::string source, function;
    if (std::string(argv[2]) == "--source") {
        // Six counts the program, the output, --source, its file and function, and at least one
        // list.
        if (argc < 6) {
            std::fprintf(stderr, "cardmodule: --source needs a file and a function name\n");
            return 2;
        }
        source = argv[3];
        function = argv[4];
        first = 5;
    }
    // One vector collects the lists in command-line order, so the replacement of duplicates also
    // works from one list to the next.
    std::vector<Resource> resources;
    for (int i = first; i < argc; ++i)
        if (!ReadList(argv[i], &resources)) return 1;
    fs::path out = argv[1];
    // Only the module's folder is created; the folder of the --source file must already exist.
    if (out.has_parent_path()) fs::create_directories(out.parent_path());
    std::vector<std::uint8_t> bytes = WriteModule(resources);
    if (!WriteWholeFile(out.string(), bytes)) {
        std::fprintf(stderr, "cardmodule: cannot write %s\n", out.string().c_str());
        return 1;
    }
    // The module is already on disk at this point and stays there if writing the source fails.
    if (!source.empty() && !WriteSource(source, function, bytes)) {
        std::fprintf(stderr, "cardmodule: cannot write %s\n", source.c_str());
        return 1;
    }
    return 0;
}
