// Reads the help pages (topics, page file, title, paragraphs) and writes each
// page as HTML below the help folder, a contents page linking them all, and
// the table of topics and page names the program looks pages up in.
// Usage: helpgen <pages.txt> <help folder> <table.inc>
//
// pages.txt: a page starts with a line "<topics><TAB><page path><TAB><title>",
// topics being numbers and ranges separated by commas ("1", "10-18,20"); the
// lines that follow, each starting with a TAB, are its paragraphs. A
// paragraph starting with "- " is an item of a list. Lines starting with '#'
// are comments. Paths use backslashes, as the program builds them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Page {
    std::vector<std::pair<int, int>> topics;
    std::string path, title;
    std::vector<std::string> paragraphs;
};

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

std::vector<std::pair<int, int>> ParseTopics(const std::string& text) {
    std::vector<std::pair<int, int>> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const std::size_t dash = item.find('-');
        const int first = std::stoi(item.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
        out.emplace_back(first, last);
    }
    return out;
}

std::string Slashed(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// The relative way from one page's folder up to the help folder.
std::string UpToRoot(const std::string& path) {
    std::string up;
    for (char c : path)
        if (c == '\\') up += "../";
    return up;
}

void WritePage(const std::filesystem::path& root, const Page& page, const std::string& contentsPath,
               const std::vector<Page>& all) {
    const std::filesystem::path file = root / Slashed(page.path);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << Escape(page.title)
        << " - Aide de Quorvin</title>\n<style>body{font-family:sans-serif;max-width:46em;margin:2em auto;line-height:1.45}"
           "h1{color:#07521f}a{color:#07521f}</style>\n</head>\n<body>\n<h1>"
        << Escape(page.title) << "</h1>\n";
    bool inList = false;
    for (const std::string& p : page.paragraphs) {
        const bool item = p.rfind("- ", 0) == 0;
        if (item && !inList) out << "<ul>\n";
        if (!item && inList) out << "</ul>\n";
        inList = item;
        if (item) out << "<li>" << Escape(p.substr(2)) << "</li>\n";
        else out << "<p>" << Escape(p) << "</p>\n";
    }
    if (inList) out << "</ul>\n";
    if (page.path == contentsPath) {
        out << "<ul class=\"pages\">\n";
        for (const Page& other : all)
            if (other.path != contentsPath)
                out << "<li><a href=\"" << Slashed(other.path) << "\">" << Escape(other.title) << "</a></li>\n";
        out << "</ul>\n";
    }
    if (page.path != contentsPath)
        out << "<p><a href=\"" << UpToRoot(page.path) << Slashed(contentsPath) << "\">Retour au sommaire</a></p>\n";
    out << "</body>\n</html>\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: helpgen <pages.txt> <help folder> <table.inc>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "helpgen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<Page> pages;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '\t') {
            if (pages.empty()) {
                std::fprintf(stderr, "helpgen: line %d: a paragraph before any page\n", number);
                return 1;
            }
            pages.back().paragraphs.push_back(line.substr(1));
            continue;
        }
        std::stringstream fields(line);
        std::string topics;
        Page page;
        if (!std::getline(fields, topics, '\t') || !std::getline(fields, page.path, '\t') || !std::getline(fields, page.title)) {
            std::fprintf(stderr, "helpgen: line %d: topics, page and title expected\n", number);
            return 1;
        }
        page.topics = ParseTopics(topics);
        pages.push_back(page);
    }
    if (pages.empty()) return 1;
    const std::string contents = pages.front().path;  // the first page is the contents
    const std::filesystem::path root = argv[2];
    for (const Page& p : pages) WritePage(root, p, contents, pages);
    std::ofstream table(argv[3], std::ios::binary);
    table << "// Written by helpgen from data/help/pages.txt.\n";
    for (const Page& p : pages)
        for (const auto& [first, last] : p.topics) {
            std::string wide;
            for (char c : p.path) wide += c == '\\' ? std::string("\\\\") : std::string(1, c);
            table << "HELP_PAGE(" << first << ", " << last << ", \"" << wide << "\")\n";
        }
    return 0;
}
