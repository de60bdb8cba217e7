/*
 * Finds the program folder, derives the other paths from it and moves the user's data to a
 * personal folder where possible. The paths are globals filled in stages: ReadProgramFolder sets
 * the base, BuildProgramPaths places everything under it, and InitPersonalDataFolder then
 * redirects the data folders. When the personal folder is first created, existing settings and
 * deals are copied into it. If it cannot be used, the data paths stay in the program folder.
 */
#include "files/program_paths.h"
#include "files/settings_keys.h"

#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "platform/system/system.h"
#include "resources/file_access.h"
#include "resources/host_kind.h"
#include "resources/text_encoding.h"

std::wstring gProgramDrive;
std::wstring gProgramDir;
// The folder as it was given, with just a final backslash added; gProgramFolder holds the resolved
// form.
std::wstring gLaunchFolder;
std::wstring gProgramFolder;
std::wstring gHelpFilePath;
std::wstring gChmHelpFilePath;
std::wstring gProgramPath;
std::wstring gExamplesFolder;
std::wstring gHelpGifFolder;
std::wstring gHtmlHelpFolder;
std::wstring gHtmlHomePagePath;
std::wstring gInternetPagesFolder;
std::wstring gDataFolder;
std::wstring gDataRootFolder;
std::wstring gMyDealsFolder;
std::wstring gGamesFolder;
std::wstring gAutoDeckPathSmall;
std::wstring gAutoDeckPathLarge;
std::wstring gDocumentsFolder;
std::wstring gPersonalFolder;
bool gPersonalFolderInUse = false;

// Indexed by ProgramPathPart, so the order must match the enum. Separators differ: some parts end
// with a backslash, some begin with one, and others such as "Cartes" have none, so the code that
// joins them must add what is lacking.
const wchar_t* const kProgramPathParts[kProgramPathPartCount] = {
    L"Aide\\", L"Aide\\_gif\\", L"quorvin.hlp", L"quorvin.chm", L"quorvin.htm", L"partage.dat",
    L"AideHtml\\", L"aide_mac.hlp", L"aide_linux.hlp", L"Internet\\", L"<quorvin>", L"<personnel>",
    L"Cartes", L"Fonds", L"Fonds\\fond_ocre.bmp", L"Fonds\\fond_vert.bmp", L"Fonds\\marbre_brun.bmp",
    L"Langages", L"\\Pavonel", L"\\Quorvin", L"Installation temporaire.txt", L"qvnc.html", L"qvnd.html",
    L"qvnp.html", L"qvnq.html", L"qvnr.html", L"qvns.html", L"qvnv.html", L"qvni.html", L"Sons\\mpSons\\",
    L"Sons\\waSons\\", L"mpTest.wav", L"Voix\\mpVoix\\", L"Voix\\waVoix\\"};

namespace {

constexpr int kCopyDepthMax = 8;  // folders nested deeper are not copied

std::wstring Part(ProgramPathPart part) { return kProgramPathParts[part]; }

// Host paths come as UTF-8 with slashes: "/opt/jeu" becomes "\opt\jeu".
std::wstring ToProgramForm(const std::string& hostPath) {
    std::wstring path = DecodeUtf8(hostPath);
    for (auto& ch : path)
        if (ch == L'/') ch = L'\\';
    return path;
}

// Removes repeated final backslashes too, but keeps a path that is just "\".
std::wstring WithoutFinalSeparator(std::wstring path) {
    while (path.size() > 1 && path.back() == L'\\') path.pop_back();
    return path;
}

// An unset variable and an empty one both give an empty text, so the caller need not tell them
// apart.
std::wstring EnvironmentText(const char* name) {
    const char* value = std::getenv(name);
    return value ? DecodeUtf8(value) : std::wstring();
}

}  // namespace

// Also changes the current directory: the folder is resolved by making it current and reading it
// back.
void NormaliseProgramFolder(const std::wstring& folder) {
    gLaunchFolder = folder;
    if (!gLaunchFolder.empty() && gLaunchFolder.back() != L'\\') gLaunchFolder += L'\\';
    // The system resolves a relative or empty folder when it becomes current.
    std::vector<wchar_t> current(kPathChars);
    DWORD length = 0;
    // An empty folder means the present directory, which is read without being changed. If the
    // change fails, length stays 0 and the folder is used as given.
    if (folder.empty() || SetCurrentDirectoryW(folder.c_str()))
        length = GetCurrentDirectoryW(static_cast<DWORD>(current.size()), current.data());
    // When the buffer is too small the call returns the size it needs, so a length that does not
    // fit is treated as a failure.
    gProgramFolder = length > 0 && length < current.size() ? std::wstring(current.data(), length) : folder;
    if (gProgramFolder.empty() || gProgramFolder.back() != L'\\') gProgramFolder += L'\\';
    // The whole path goes into gProgramDir and the drive stays empty, so the two joined still give
    // the program folder.
    gProgramDrive.clear();
    gProgramDir = gProgramFolder;
}

void ReadProgramFolder() {
    std::vector<wchar_t> module(4096);
    DWORD length = GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
    // A truncated name fills the buffer and returns its full size, so it is rejected.
    // BuildProgramPaths supplies a default for the empty path.
    gProgramPath = length > 0 && length < module.size() ? std::wstring(module.data(), length) : std::wstring();
    std::wstring forced = EnvironmentText("QUORVIN_PROGRAM_FOLDER");
    if (!forced.empty()) {
        NormaliseProgramFolder(ToProgramForm(EncodeUtf8(forced)));
        return;
    }
    // The final backslash is kept: "C:\Jeux\q.exe" gives "C:\Jeux\". Without a backslash, npos + 1
    // wraps to 0 and the folder is empty, which NormaliseProgramFolder takes as the current
    // directory.
    std::wstring exeFolder = gProgramPath.substr(0, gProgramPath.find_last_of(L'\\') + 1);
    // The first folder that exists wins, so "data" beside the executable comes before the shared
    // folder.
    for (const wchar_t* candidate : {L"data", L"..\\share\\quorvin"}) {
        if (ProgramFolderExists(exeFolder + candidate)) {
            NormaliseProgramFolder(exeFolder + candidate);
            return;
        }
    }
    NormaliseProgramFolder(exeFolder);
}

void BuildProgramPaths() {
    const std::wstring& p = gProgramFolder;
    gHelpFilePath = p + Part(kPartHelpFolder) + Part(kPartHelpFile);
    gChmHelpFilePath = p + Part(kPartHelpFolder) + Part(kPartChmFile);
    if (gProgramPath.empty()) gProgramPath = p + L"quorvin.exe";
    gExamplesFolder = p + L"Exemples\\_Standard";
    gHelpGifFolder = p + Part(kPartHelpGifFolder);
    // The HTML and Internet pages are located from the launch folder as given, unlike the other
    // help files, which use the resolved program folder.
    std::wstring launch = gLaunchFolder.empty() ? p : gLaunchFolder;
    gHtmlHelpFolder = launch + Part(kPartHelpFolder) + Part(kPartHtmlHelpFolder);
    gHtmlHomePagePath = launch + Part(kPartHelpFolder) + Part(kPartHtmlHome);
    gInternetPagesFolder = launch + Part(kPartHelpFolder) + Part(kPartInternetFolder);
    gAutoDeckPathSmall = p + Part(kPartCardsFolder) + L"\\CartesVelmor32_73.card";
    gAutoDeckPathLarge = p + Part(kPartCardsFolder) + L"\\CartesVelmor32_93.card";
    // Starting values inside the program folder; they remain in force unless
    // InitPersonalDataFolder replaces them.
    gDataFolder = p;
    gDataRootFolder = WithoutFinalSeparator(p);
    gMyDealsFolder = gDataFolder + L"Mes donnes";
    gGamesFolder = gDataFolder + L"Parties";
    gPersonalFolderInUse = false;
}

std::wstring GetDocumentsFolder() {
    wchar_t folder[MAX_PATH] = {};
    // Any result other than S_OK gives an empty text, and the data then stay in the program
    // folder.
    if (SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) return std::wstring();
    return WithoutFinalSeparator(folder);
}

// The temporary installation file in the program folder, if present, keeps the personal folder
// from being used.
int CanUsePersonalFolder() {
    // Every host this program runs on keeps per-user documents.
    return ProgramPathExists(gProgramFolder + Part(kPartTemporaryInstallFile)) ? 0 : 1;
}

int OpenPersonalFolder() {
    int status = 1;
    std::wstring folder = WithoutFinalSeparator(gDocumentsFolder);
    if (!ProgramFolderExists(folder) && !CreateProgramFolder(folder)) return 0;
    // Both parts begin with a backslash, so each is appended directly and the second folder lies
    // inside the first. Creating either one makes the status 2, which triggers the copy in
    // InitPersonalDataFolder.
    for (ProgramPathPart part : {kPartMakerFolder, kPartProductFolder}) {
        folder += Part(part);
        if (ProgramFolderExists(folder)) continue;
        if (!CreateProgramFolder(folder)) return 0;
        status = 2;
    }
    // Set after both folders are known to exist, so a failure leaves the global unchanged.
    gPersonalFolder = folder;
    return status;
}

namespace {

bool MatchesPattern(const std::wstring& name, const std::wstring& pattern) {
    if (pattern == L"*.*" || pattern == L"*") return true;
    if (pattern.rfind(L"*.", 0) == 0) {
        // The dot stays in the compared ending: "*.ini" accepts "Jeu.INI" but not "jeuini". Case
        // is ignored for A to Z in this form, while a pattern without "*." must equal the name
        // exactly.
        std::wstring ext = pattern.substr(1);
        if (name.size() < ext.size()) return false;
        std::wstring tail = name.substr(name.size() - ext.size());
        for (std::size_t i = 0; i < ext.size(); ++i) {
            wchar_t a = tail[i], b = ext[i];
            if (a >= L'A' && a <= L'Z') a += 32;
            if (b >= L'A' && b <= L'Z') b += 32;
            if (a != b) return false;
        }
        return true;
    }
    return name == pattern;
}

void CopyFolderFilesAtDepth(const std::wstring& from, const std::wstring& to, const std::wstring& pattern,
                            int depth) {
    std::vector<FolderEntry> entries;
    // The starting folder has depth 0, so files eight levels down are still copied and those nine
    // down are not. A folder that cannot be listed is skipped.
    if (depth > kCopyDepthMax || !ListProgramFolder(from, entries)) return;
    for (const FolderEntry& entry : entries) {
        // The pattern is tested on folder names as well as file names, so "*.ini" does not lead
        // into a folder called "Exemples".
        if (entry.isLink || !MatchesPattern(entry.name, pattern)) continue;
        std::wstring source = from + L"\\" + entry.name, target = to + L"\\" + entry.name;
        if (entry.isFolder) {
            if (entry.name[0] != L'.') CopyFolderFilesAtDepth(source, target, pattern, depth + 1);
            continue;
        }
        // The target folder is made when a file needs it, so a source folder with no matching
        // files creates none.
        if (!ProgramFolderExists(to) && !CreateProgramFolder(to)) continue;
        if (ProgramPathExists(target)) continue;  // never overwrite
        std::string bytes;
        if (ReadWholeFile(source, bytes)) WriteFileReplacing(target, bytes);
    }
}

}  // namespace

void CopyFolderFiles(const std::wstring& from, const std::wstring& to, const std::wstring& pattern) {
    // The final separators are removed because the recursion puts its own backslash before each
    // name.
    CopyFolderFilesAtDepth(WithoutFinalSeparator(from), WithoutFinalSeparator(to), pattern, 0);
}

// Each early return leaves the paths set by BuildProgramPaths in place and gPersonalFolderInUse
// false.
void InitPersonalDataFolder() {
    gPersonalFolderInUse = false;
    if (!CanUsePersonalFolder()) return;
    gDocumentsFolder = GetDocumentsFolder();
    if (gDocumentsFolder.empty()) return;
    int status = OpenPersonalFolder();
    if (status == 0) return;
    struct Move {
        std::wstring* global;
        const wchar_t* subFolder;
        const wchar_t* pattern;
    };
    std::wstring oldDataRoot = gDataRootFolder;
    const Move moves[] = {{&gDataRootFolder, nullptr, L"*.ini"},
                          {&gMyDealsFolder, L"Mes donnes", L"*.*"},
                          {&gGamesFolder, L"Parties", L"*.*"}};
    for (const Move& move : moves) {
        std::wstring target = gPersonalFolder + (move.subFolder ? std::wstring(L"\\") + move.subFolder : L"");
        // The source is taken from the global before the end of this pass overwrites it with the
        // target.
        std::wstring source = move.subFolder ? *move.global : oldDataRoot;
        // Files are copied just on the run that creates the personal folder. Later runs redirect
        // the paths without copying, so a deal the user has deleted there does not come back.
        if (status == 2 && ProgramFolderExists(source)) CopyFolderFiles(source, target, move.pattern);
        *move.global = target;
    }
    gDataFolder = gDataRootFolder + L"\\";
    gPersonalFolderInUse = true;
}

void CreateMyDealsFolder() {
    if (!ProgramFolderExists(gMyDealsFolder)) CreateProgramFolder(gMyDealsFolder);
}

void SetHelpFolderCurrent() {
    // Without a help folder the current directory stays where it was.
    SetCurrentDirectoryW((gProgramFolder + Part(kPartHelpFolder)).c_str());
}

// The order matters. BuildProgramPaths needs the program folder and resets the data paths, so it
// precedes InitPersonalDataFolder; the deal folder is created once its final place is known. The
// help folder comes last because finding the program folder also changes the current directory.
void InitProgramPaths() {
    ReadProgramFolder();
    BuildProgramPaths();
    ReadHostKindFile();
    InitPersonalDataFolder();
    CreateMyDealsFolder();
    SetHelpFolderCurrent();
}
