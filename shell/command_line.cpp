#include "shell/command_line.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwctype>
#include <unistd.h>

#include "files/deal_format.h"
#include "files/game_file_commands.h"
#include "files/settings_keys.h"
#include "files/settings_storage.h"
#include "resources/path_helpers.h"
#include "resources/string_helpers.h"

wchar_t gCommandLineFile[kCommandLineChars];
BYTE gFileFromCommandLine = 0;
BYTE gCommandLineFileGiven = 0;
int gCommandLineDealNumber = 0;
BYTE gStartedWithOptionF = 0;
BYTE gOpeningCommandLineFile = 0;

namespace {

// Copies at most capacity - 1 characters and terminates.
void CopyCut(wchar_t* out, int capacity, const std::wstring& text)
{
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity - 1));
    text.copy(out, n);
    out[n] = L'\0';
}

std::wstring Widen(const std::string& utf8) { return Utf8ToWide(utf8); }

// An argument that is neither an option (F, #n) nor a user digit names the file.
bool IsFileArgument(const std::string& arg)
{
    if (arg.empty() || arg == "F" || arg[0] == '#') return false;
    return !(arg.size() == 1 && arg[0] >= '0' && arg[0] <= '9');
}

std::string MakeAbsolute(const std::string& path)
{
    if (path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return path;
    std::string base = cwd;
    if (base.empty() || base.back() != '/') base += '/';
    return base + path;
}

// The deal numbers "#" may carry: a deal of the file, or one of the requests
// of another instance (-1 a new file, -2 no deal given, -3 a prepared game).
// Anything else counts as no number.
int AcceptedDealNumber(int number)
{
    if (number >= 1 && number <= kMaxDealsPerFile) return number;
    return number >= -3 && number <= -1 ? number : 0;
}

void ParseCommandLineOptions(std::wstring& extension)
{
    gCommandLineDealNumber = 0;
    const std::size_t blank = extension.find(L' ');
    if (blank == std::wstring::npos) return;
    const std::wstring rest = extension.substr(blank);
    extension.resize(blank);
    if (rest.find(L'F') != std::wstring::npos) gStartedWithOptionF = 1;
    const std::size_t hash = rest.find(L'#');
    if (hash != std::wstring::npos) gCommandLineDealNumber = AcceptedDealNumber(ParseInt(rest.c_str() + hash + 1));
}

}  // namespace

std::wstring BuildCommandLineTail(const std::vector<std::string>& arguments)
{
    std::wstring tail;
    bool fileSeen = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        std::string text = arg;
        bool isFile = false;
        if (!fileSeen && IsFileArgument(arg)) {
            fileSeen = isFile = true;
            text = MakeAbsolute(arg);
        }
        std::wstring wide = Widen(text);
        // A quoted file keeps its options out of reach: the file named with
        // options after it ("%s F #%d" of another instance) stays unquoted,
        // its options being read behind its extension.
        const bool optionsFollow = isFile && i + 1 < arguments.size();
        if (!optionsFollow && wide.find(L' ') != std::wstring::npos) wide = L"\"" + wide + L"\"";
        if (!tail.empty()) tail += L' ';
        tail += wide;
    }
    if (tail.size() > kCommandLineChars - 1) tail.resize(kCommandLineChars - 1);
    return tail;
}

int FindCommandLineUserDigit(const wchar_t* text)
{
    if (!text) return 0;
    std::wstring copy = text;
    const std::size_t stop = copy.find(L'.');
    if (stop != std::wstring::npos) copy.erase(0, stop);
    int digit = 0;
    std::size_t start = 0;
    while (start <= copy.size()) {
        std::size_t end = copy.find_first_of(L" ,;", start);
        if (end == std::wstring::npos) end = copy.size();
        if (end - start == 1 && copy[start] >= L'1' && copy[start] <= L'6') digit = copy[start] - L'0';
        start = end + 1;
    }
    return digit;
}

void ParseCommandLineUser(const wchar_t* text)
{
    gUserFromCommandLine = false;
    const int digit = FindCommandLineUserDigit(text);
    if (digit == 0) return;
    gCurrentUser = digit - 1;
    gUserFromCommandLine = true;
    WriteGlobalSettings();
}

bool TakeCommandLineFile(const wchar_t* text)
{
    gCommandLineFile[0] = L'\0';
    gFileFromCommandLine = 0;
    std::wstring file;
    const std::wstring line = text ? text : L"";
    const std::size_t open = line.find(L'"');
    if (open != std::wstring::npos) {
        const std::size_t close = line.find(L'"', open + 1);
        file = line.substr(open + 1, close == std::wstring::npos ? std::wstring::npos : close - open - 1);
    }
    if (file.empty()) {
        std::size_t i = 0;
        while (i < line.size() && !std::iswalpha(line[i]) && line[i] != L'/') ++i;
        file = line.substr(i);
    }
    if (file.empty()) {
        gCommandLineFileGiven = 0;
        return false;
    }
    CopyCut(gCommandLineFile, kCommandLineChars, file);
    gFileFromCommandLine = IsPreparedGameFile(gCommandLineFile) ? 1 : 0;
    gCommandLineFileGiven = 1;
    return true;
}

void CompleteCommandLineFile()
{
    PathParts parts = SplitPath(gCommandLineFile);
    // The program folder completes a bare name only on hosts older than the ones served.
    if (!parts.extension.empty()) {
        ParseCommandLineOptions(parts.extension);
    } else {
        parts.extension = std::wstring(L".") + kDealFileExtension;
    }
    CopyCut(gCommandLineFile, kCommandLineChars, parts.drive + parts.folder + parts.name + parts.extension);
}

void TakeStartupCommandLineFile(const wchar_t* tail)
{
    if (!TakeCommandLineFile(tail)) return;
    CompleteCommandLineFile();
    gReopenDealFileAtStart = true;
    gOpeningCommandLineFile = 1;
}

void ConsumeCommandLineFile()
{
    gReopenDealFileAtStart = false;
    gOpeningCommandLineFile = 0;
    gCommandLineDealNumber = 0;
    gFileFromCommandLine = 0;
}
