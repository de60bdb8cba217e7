// Reads the help pages (topics, page file, title, paragraphs) and writes one
// page per topic as HTML below the help folder, a page per group of topics
// linking its topics' pages, a contents page linking the groups, and the
// table of topics and page names the program looks pages up in.
// Usage: helpgen <pages.txt> <help folder> <table.inc>
//
// pages.txt: a group starts with a line "<topics><TAB><page path><TAB><title>",
// topics being numbers and ranges separated by commas ("1", "10-18,20"); the
// lines that follow, each starting with a TAB, are its paragraphs. A line
// "+<topic><TAB><page path><TAB><title>" inside a group gives one of its
// topics a page of its own, with the paragraphs that follow it; the group's
// other topics get a page named after the group's with the topic number. A
// group of a single topic is that topic's page. A paragraph starting with
// "- " is an item of a list. Lines starting with '#' are comments. Paths use
// backslashes, as the program builds them.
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

// The page of one topic of a group.
struct TopicPage {
    int topic = 0;
    std::string path, title;
    std::vector<std::string> paragraphs;
    const Page* group = nullptr;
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

void WriteParagraphs(std::ofstream& out, const std::vector<std::string>& paragraphs) {
    bool inList = false;
    for (const std::string& p : paragraphs) {
        const bool item = p.rfind("- ", 0) == 0;
        if (item && !inList) out << "<ul>\n";
        if (!item && inList) out << "</ul>\n";
        inList = item;
        if (item) out << "<li>" << Escape(p.substr(2)) << "</li>\n";
        else out << "<p>" << Escape(p) << "</p>\n";
    }
    if (inList) out << "</ul>\n";
}

std::ofstream OpenPage(const std::filesystem::path& root, const std::string& path, const std::string& title) {
    const std::filesystem::path file = root / Slashed(path);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << Escape(title)
        << " - Aide de Quorvin</title>\n<style>body{font-family:sans-serif;max-width:46em;margin:2em auto;line-height:1.45}"
           "h1{color:#07521f}h2{color:#07521f;font-size:1.1em}a{color:#07521f}</style>\n</head>\n<body>\n<h1>"
        << Escape(title) << "</h1>\n";
    return out;
}

// The way from the folder of page "from" to the page "to", both below the help folder.
std::string Link(const std::string& from, const std::string& to) { return UpToRoot(from) + Slashed(to); }

void ClosePage(std::ofstream& out, const std::string& path, const std::string& contentsPath) {
    if (path != contentsPath) out << "<p><a href=\"" << Link(path, contentsPath) << "\">Retour au sommaire</a></p>\n";
    out << "</body>\n</html>\n";
}

void WriteGroupPage(const std::filesystem::path& root, const Page& page, const std::string& contentsPath,
                    const std::vector<Page>& all, const std::vector<TopicPage>& topics) {
    std::ofstream out = OpenPage(root, page.path, page.title);
    WriteParagraphs(out, page.paragraphs);
    if (page.path == contentsPath) {
        out << "<ul class=\"pages\">\n";
        for (const Page& other : all)
            if (other.path != contentsPath)
                out << "<li><a href=\"" << Slashed(other.path) << "\">" << Escape(other.title) << "</a></li>\n";
        out << "</ul>\n";
    }
    bool listed = false;
    for (const TopicPage& t : topics) {
        if (t.group != &page || t.path == page.path) continue;
        if (!listed) out << "<ul class=\"topics\">\n";
        listed = true;
        out << "<li><a href=\"" << Link(page.path, t.path) << "\">" << Escape(t.title) << "</a></li>\n";
    }
    if (listed) out << "</ul>\n";
    ClosePage(out, page.path, contentsPath);
}

// A topic's own text, then what its group says, and the way back to the group.
void WriteTopicPage(const std::filesystem::path& root, const TopicPage& t, const std::string& contentsPath) {
    std::ofstream out = OpenPage(root, t.path, t.title);
    WriteParagraphs(out, t.paragraphs);
    out << "<h2>" << Escape(t.group->title) << "</h2>\n";
    WriteParagraphs(out, t.group->paragraphs);
    out << "<p><a href=\"" << Link(t.path, t.group->path) << "\">" << Escape(t.group->title) << "</a></p>\n";
    ClosePage(out, t.path, contentsPath);
}

// The page named after the group's, with the topic number before the extension.
std::string NumberedPath(const std::string& groupPath, int topic) {
    const std::size_t dot = groupPath.rfind('.');
    return groupPath.substr(0, dot) + "_" + std::to_string(topic) + groupPath.substr(dot);
}

int TopicCount(const Page& page) {
    int n = 0;
    for (const auto& [first, last] : page.topics) n += last - first + 1;
    return n;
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
    // The pages given to single topics, by group index.
    std::vector<std::pair<std::size_t, TopicPage>> own;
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
            if (!own.empty() && own.back().first == pages.size() - 1 && own.back().second.topic != 0)
                own.back().second.paragraphs.push_back(line.substr(1));
            else
                pages.back().paragraphs.push_back(line.substr(1));
            continue;
        }
        if (line[0] == '+') {
            std::stringstream fields(line.substr(1));
            std::string topic;
            TopicPage t;
            if (pages.empty() || !std::getline(fields, topic, '\t') || !std::getline(fields, t.path, '\t') ||
                !std::getline(fields, t.title)) {
                std::fprintf(stderr, "helpgen: line %d: a topic, its page and title expected inside a group\n", number);
                return 1;
            }
            t.topic = std::stoi(topic);
            own.emplace_back(pages.size() - 1, t);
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
    // One page per topic: its own when given, the group's for a group of one
    // topic, else one named after the group's.
    std::vector<TopicPage> topics;
    for (std::size_t g = 0; g < pages.size(); ++g) {
        const Page& page = pages[g];
        for (const auto& [first, last] : page.topics)
            for (int topic = first; topic <= last; ++topic) {
                TopicPage t;
                for (const auto& [group, given] : own)
                    if (group == g && given.topic == topic) t = given;
                if (t.topic == 0) {
                    t.topic = topic;
                    const bool single = TopicCount(page) == 1;
                    t.title = single ? page.title : page.title + " : rubrique " + std::to_string(topic);
                    t.path = single ? page.path : NumberedPath(page.path, topic);
                }
                t.group = &page;
                topics.push_back(t);
            }
    }
    for (const auto& [group, given] : own) {
        bool named = false;
        for (const auto& [first, last] : pages[group].topics) named = named || (given.topic >= first && given.topic <= last);
        if (!named) {
            std::fprintf(stderr, "helpgen: topic %d is not one of its group's\n", given.topic);
            return 1;
        }
    }
    const std::string contents = pages.front().path;  // the first page is the contents
    const std::filesystem::path root = argv[2];
    for (const Page& p : pages) WriteGroupPage(root, p, contents, pages, topics);
    for (const TopicPage& t : topics)
        if (t.path != t.group->path) WriteTopicPage(root, t, contents);
    std::ofstream table(argv[3], std::ios::binary);
    table << "// Written by helpgen from data/help/pages.txt: one page per topic.\n";
    for (const TopicPage& t : topics) {
        std::string wide;
        for (char c : t.path) wide += c == '\\' ? std::string("\\\\") : std::string(1, c);
        table << "HELP_PAGE(" << t.topic << ", " << t.topic << ", \"" << wide << "\")\n";
    }
    return 0;
}
