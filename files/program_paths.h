// Where the program lives and where its data go. Paths are the program's
// Windows-style paths (backslashes); folders named "...Folder" end with '\'
// unless said otherwise.
#pragma once

#include <string>

extern std::wstring gProgramDrive;
extern std::wstring gProgramDir;
extern std::wstring gLaunchFolder;
extern std::wstring gProgramFolder;       // ends with '\'
extern std::wstring gHelpFilePath;
extern std::wstring gChmHelpFilePath;
extern std::wstring gProgramPath;         // the executable, started again for a second instance
extern std::wstring gExamplesFolder;      // no final '\'
extern std::wstring gHelpGifFolder;
extern std::wstring gHtmlHelpFolder;
extern std::wstring gHtmlHomePagePath;
extern std::wstring gInternetPagesFolder;
extern std::wstring gDataFolder;          // ends with '\'
extern std::wstring gDataRootFolder;      // gDataFolder without its final '\'
extern std::wstring gMyDealsFolder;       // no final '\'
extern std::wstring gGamesFolder;         // no final '\'
extern std::wstring gAutoDeckPathSmall;
extern std::wstring gAutoDeckPathLarge;
extern std::wstring gDocumentsFolder;     // no final '\'
extern std::wstring gPersonalFolder;      // no final '\'
extern bool gPersonalFolderInUse;

// The path parts, in their fixed order.
enum ProgramPathPart {
    kPartHelpFolder, kPartHelpGifFolder, kPartHelpFile, kPartChmFile, kPartHtmlHome, kPartShareFile,
    kPartHtmlHelpFolder, kPartMacHelpFile, kPartLinuxHelpFile, kPartInternetFolder, kPartProgramMacro,
    kPartPersonalMacro, kPartCardsFolder, kPartBackgroundsFolder, kPartOchreBackground, kPartGreenBackground,
    kPartBrownMarbleBackground, kPartLanguagesFolder, kPartMakerFolder, kPartProductFolder,
    kPartTemporaryInstallFile, kPartPageQvnc, kPartPageQvnd, kPartPageQvnp, kPartPageQvnq, kPartPageQvnr,
    kPartPageQvns, kPartPageQvnv, kPartPageQvni, kPartMidiSoundsFolder, kPartWaveSoundsFolder,
    kPartTestSound, kPartMidiVoicesFolder, kPartWaveVoicesFolder, kProgramPathPartCount
};
extern const wchar_t* const kProgramPathParts[kProgramPathPartCount];

// Start-up: program folder, path globals, host kind, personal data folder,
// the user's deal folder; the current directory becomes the help folder.
void InitProgramPaths();
// The program folder: QUORVIN_PROGRAM_FOLDER when set, else the data folder
// installed beside or above the executable, else the executable's folder.
void ReadProgramFolder();
// Sets gProgramFolder (and the launch folder) from a folder of the program's
// form and normalises it.
void NormaliseProgramFolder(const std::wstring& folder);
void BuildProgramPaths();
void InitPersonalDataFolder();
int CanUsePersonalFolder();
// The user's documents folder: the XDG documents directory, else the home
// folder's "Documents"; empty when there is no home.
std::wstring GetDocumentsFolder();
// 1 both folders existed, 2 one was created, 0 a creation failed.
int OpenPersonalFolder();
// Copies the files matching pattern ("*.ini", "*.*") from one folder to
// another, never overwriting, into sub-folders too (not through links, to a
// bounded depth). Files that cannot be copied are skipped.
void CopyFolderFiles(const std::wstring& from, const std::wstring& to, const std::wstring& pattern);
void CreateMyDealsFolder();
void SetHelpFolderCurrent();
