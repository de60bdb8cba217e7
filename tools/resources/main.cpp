// quorvin_rc: embeds the program's resources into a generated C++ source.
//
//   quorvin_rc --output <file.cpp> [--texts <file>...] [--menus <file>...]
//              [--accelerators <file>...] [--dialogs <file>...] [--bitmaps <file>...]
//              [--icons <file>...] [--bitmap-dirs <folder>...]
//
// Every input is checked; the first fault stops the build with its file and line.
// See README.md for the formats.
#include "platform/core/resource_formats.h"
#include "platform/core/unicode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Resource {
    std::uint32_t typeId;
    std::string typeName;
    std::string name;        // empty with a number
    std::uint32_t nameId = 0;
    std::vector<std::uint8_t> data;
    std::string origin;
};

struct Text {
    std::uint32_t id;
    std::wstring text;
    std::string origin;
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "quorvin_rc: %s\n", message.c_str());
    std::exit(1);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path.string() + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool IsNumber(const std::string& s) {
    return !s.empty() && s.size() < 10 && s.find_first_not_of("0123456789") == std::string::npos;
}

void ReadTexts(const fs::path& path, std::map<std::uint32_t, Text>& texts) {
    std::string content = ReadFile(path);
    std::istringstream lines(content);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::string where = path.string() + ":" + std::to_string(number);
        if (qres::IsTextSkipLine(line)) continue;
        Text t;
        std::string error;
        if (!qres::ParseTextLine(line, t.id, t.text, error)) Fail(where + ": " + error);
        t.origin = where;
        auto [it, added] = texts.emplace(t.id, t);
        if (!added) Fail(where + ": text id " + std::to_string(t.id) + " is already defined at " + it->second.origin);
    }
}

void AddResource(std::vector<Resource>& all, Resource r) {
    for (const Resource& other : all) {
        if (other.typeId != r.typeId || other.typeName != r.typeName) continue;
        bool same = r.name.empty() ? (other.name.empty() && other.nameId == r.nameId)
                                   : EqualsNoCase(Utf8ToWide(other.name), Utf8ToWide(r.name));
        if (same) Fail(r.origin + ": a resource of that name already comes from " + other.origin);
    }
    all.push_back(std::move(r));
}

Resource Named(std::uint32_t typeId, const std::string& name, const std::string& origin) {
    Resource r;
    r.typeId = typeId;
    if (IsNumber(name)) r.nameId = static_cast<std::uint32_t>(std::stoul(name));
    else r.name = name;
    r.origin = origin;
    return r;
}

// A .bmp file becomes the packed DIB a bitmap resource holds: its file header goes.
std::vector<std::uint8_t> BitmapData(const fs::path& path) {
    std::string bytes = ReadFile(path);
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') Fail(path.string() + ": not a BMP file");
    std::uint32_t headerSize;
    std::memcpy(&headerSize, bytes.data() + 14, 4);
    if (headerSize < 40 || 14 + headerSize > bytes.size()) Fail(path.string() + ": damaged BMP header");
    return std::vector<std::uint8_t>(bytes.begin() + 14, bytes.end());
}

void AddBitmapFile(std::vector<Resource>& all, std::uint32_t type, const fs::path& path, const std::string& name) {
    Resource r = Named(type, name, path.string());
    r.data = BitmapData(path);
    AddResource(all, std::move(r));
}

// A folder of pictures: its list bitmaps.txt (BITMAP <tab> name <tab> file) when
// it has one, else every .bmp under its own name.
void AddBitmapFolder(std::vector<Resource>& all, const fs::path& dir) {
    fs::path list = dir / "bitmaps.txt";
    if (fs::exists(list)) {
        std::istringstream lines(ReadFile(list));
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            if (qres::IsTextSkipLine(line)) continue;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<std::string> f;
            std::stringstream fields(line);
            std::string field;
            while (std::getline(fields, field, '\t')) f.push_back(field);
            std::string where = list.string() + ":" + std::to_string(number);
            if (f.size() != 3 || f[0] != "BITMAP") Fail(where + ": expected BITMAP<TAB>name<TAB>file");
            AddBitmapFile(all, 2, dir / f[2], f[1]);
        }
        return;
    }
    if (!fs::is_directory(dir)) Fail(dir.string() + ": no such folder");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".bmp" || entry.path().extension() == ".BMP") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) AddBitmapFile(all, 2, p, p.stem().string());
}

void WriteWideArray(std::ostream& out, const std::string& name, const std::wstring& text) {
    out << "const wchar_t " << name << "[] = {";
    for (wchar_t c : text) out << static_cast<unsigned long>(c) << ",";
    out << "0};\n";
}

std::string Generate(const std::map<std::uint32_t, Text>& texts, const std::vector<Resource>& resources) {
    std::ostringstream out;
    out << "// Written by tools/resources at build time from data/; do not edit.\n"
        << "#include \"platform/core/resource_table.h\"\n\nnamespace {\n\n";
    std::wstring pool;
    std::ostringstream entries;
    for (const auto& [id, t] : texts) {
        entries << "{" << id << "u," << pool.size() << "u," << t.text.size() << "u},\n";
        pool += t.text;
    }
    WriteWideArray(out, "kPool", pool);
    out << "const EmbeddedString kStrings[] = {\n" << entries.str() << "{0u,0u,0u}};\n\n";
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const Resource& r = resources[i];
        out << "alignas(8) const std::uint8_t kData" << i << "[] = {";
        for (std::size_t k = 0; k < r.data.size(); ++k) {
            if (k % 32 == 0) out << "\n";
            out << static_cast<unsigned>(r.data[k]) << ",";
        }
        out << "0};\n";
        if (!r.name.empty()) WriteWideArray(out, "kName" + std::to_string(i), Utf8ToWide(r.name));
        if (!r.typeName.empty()) WriteWideArray(out, "kType" + std::to_string(i), Utf8ToWide(r.typeName));
    }
    out << "const EmbeddedResource kResources[] = {\n";
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const Resource& r = resources[i];
        out << "{" << r.typeId << "u," << (r.typeName.empty() ? "nullptr" : "kType" + std::to_string(i)) << ","
            << r.nameId << "u," << (r.name.empty() ? "nullptr" : "kName" + std::to_string(i)) << ",kData" << i << ","
            << r.data.size() << "u},\n";
    }
    out << "{0u,nullptr,0u,nullptr,nullptr,0u}};\n\n}  // namespace\n\n"
        << "const EmbeddedResourceTable kProgramResourceTable = {kStrings, " << texts.size() << "u, kPool, kResources, "
        << resources.size() << "u};\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::string output, mode;
    std::map<std::uint32_t, Text> texts;
    std::vector<Resource> resources;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) == 0) {
            mode = arg;
            if (mode == "--output") {
                if (i + 1 >= argc) Fail("--output needs a file");
                output = argv[++i];
            }
            continue;
        }
        fs::path path(arg);
        std::string name = path.stem().string();
        std::string error;
        if (mode == "--texts") {
            ReadTexts(path, texts);
        } else if (mode == "--menus") {
            std::vector<qres::MenuEntry> menu;
            std::string source = ReadFile(path);
            if (!qres::ParseMenu(source, menu, error)) Fail(path.string() + ": " + error);
            Resource r = Named(4, name, path.string());
            r.data.assign(source.begin(), source.end());
            AddResource(resources, std::move(r));
        } else if (mode == "--accelerators") {
            std::vector<qres::AccelEntry> table;
            std::string source = ReadFile(path);
            if (!qres::ParseAccelerators(source, table, error)) Fail(path.string() + ": " + error);
            Resource r = Named(9, name, path.string());
            r.data.assign(source.begin(), source.end());
            AddResource(resources, std::move(r));
        } else if (mode == "--dialogs") {
            qres::DialogTemplate dialog;
            if (!qres::ParseDialog(ReadFile(path), dialog, error)) Fail(path.string() + ": " + error);
            Resource r = Named(5, name, path.string());
            r.data = qres::SerializeDialog(dialog);
            AddResource(resources, std::move(r));
        } else if (mode == "--bitmaps") {
            AddBitmapFile(resources, 2, path, name);
        } else if (mode == "--icons") {
            AddBitmapFile(resources, 3, path, name);
        } else if (mode == "--bitmap-dirs") {
            AddBitmapFolder(resources, path);
        } else {
            Fail("unexpected argument " + arg);
        }
    }
    if (output.empty()) Fail("no --output given");
    std::string generated = Generate(texts, resources);
    // Leave an unchanged file alone, so that nothing rebuilds for nothing.
    if (fs::exists(output)) {
        std::ifstream in(output, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        if (s.str() == generated) return 0;
    }
    std::ofstream out(output, std::ios::binary);
    out << generated;
    if (!out) Fail(output + ": cannot be written");
    return 0;
}
