// The one door through which files/ and resources/ reach the file system.
// Paths are the program's Windows-style paths (backslashes, any letter
// case); they are resolved on the host file system here, so the rest of the
// code never sees host paths.
#pragma once

#include <string>
#include <vector>

// The host path of a program path (separators turned, each existing
// component matched without regard to case, new ones kept as given); empty
// when the path cannot be resolved.
std::string ResolveProgramPath(const std::wstring& path);

bool ReadWholeFile(const std::wstring& path, std::string& bytes);
// Whole files read from disk by ReadWholeFile since the start (a figure
// the tests and benchmarks watch).
extern long long gWholeFileReads;

// What tells one state of a file on disk from another: a file replaced,
// rewritten or touched since gets another stamp.
struct FileStamp {
    unsigned long long device = 0, inode = 0;
    long long size = -1, modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// False when the path names no file.
bool ProgramFileStamp(const std::wstring& path, FileStamp& stamp);
// Rewrites a file safely: the bytes go to a temporary file beside it, which
// is flushed and then renamed over the old one. On any failure (short write,
// full disk, rename refused) the old file is left as it was and false is
// returned.
bool WriteFileReplacing(const std::wstring& path, const std::string& bytes);
// Deletes the temporary files "<path>.tmp-<pid>" of saves that did not end,
// those of a running process apart.
void RemoveLeftoverTempFiles(const std::wstring& path);
bool DeleteProgramFile(const std::wstring& path);
bool CreateProgramFolder(const std::wstring& path);
int ProgramPathExists(const std::wstring& path);      // file or folder
int ProgramFolderExists(const std::wstring& path);
// Whether the file is there and this process may read it.
bool ProgramFileReadable(const std::wstring& path);
// Names (not paths) of the entries of a folder, "." and ".." left out.
struct FolderEntry {
    std::wstring name;
    bool isFolder;
    bool isLink;
};
bool ListProgramFolder(const std::wstring& path, std::vector<FolderEntry>& entries);

// Test hook: when set, the next WriteFileReplacing fails after writing this
// many bytes of the temporary file, as a full disk or a crash would.
extern long long gTestFailWriteAfterBytes;
