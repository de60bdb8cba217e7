// Files and folders under Windows-style names on the Linux file system.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "system_test_support.h"

namespace {

// Checks the Win32 file calls against a temporary folder, comparing what they do through
// Windows-style names with what native Linux paths then show. Path resolution comes first, since
// the later tests rely on names matching without regard to case. The rest covers opening modes,
// sharing, attributes, copying and moving, folder searches and the wildcard matcher. Failures are
// checked through GetLastError straight after the failing call, before another call can replace
// the code.
std::string WriteAndRead(const std::wstring& path, const std::string& content)
{
    HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return "<create failed>";
    DWORD written = 0;
    WriteFile(out, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    // The writer was opened with share mode 0, so it must be closed before the same file can be
    // opened for reading.
    CloseHandle(out);
    HANDLE in = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE) return "<open failed>";
    std::string back(GetFileSize(in, nullptr), '\0');
    DWORD read = 0;
    ReadFile(in, back.data(), static_cast<DWORD>(back.size()), &read, nullptr);
    CloseHandle(in);
    // The string was sized from GetFileSize. Cutting it to the count actually read makes a short
    // read show up as a difference.
    back.resize(read);
    return back;
}

// Returns the names in a set, so expectations do not depend on the order in which the folder is
// listed. No match gives an empty set.
std::set<std::wstring> ListNames(const std::wstring& pattern)
{
    std::set<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileW has already filled in the first entry, hence a loop that inserts before it
    // advances.
    do names.insert(data.cFileName);
    while (FindNextFileW(find, &data));
    // Read before FindClose, which could change the last error. This code tells a finished listing
    // from one that broke off.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    FindClose(find);
    return names;
}

} // namespace

TEST(SystemPaths, ResolvesSeparatorsCaseAndDots)
{
    TempFolder temp;
    temp.WriteNative("Sons/waSons/Bruit2.wav", "x");
    // Names are appended directly to this root throughout, so it has to end with a separator.
    const std::wstring root = temp.Windows();
    struct Case {
        std::wstring given;
        std::string expected;
    };
    // Each pair gives a Windows path and the native path expected below the temporary folder. In
    // the third, x does not exist, yet the ".." after it cancels it, and the doubled backslash
    // counts as one. The last shows that a "C:" prefix is dropped.
    const std::vector<Case> cases = {
        {root + L"Sons\\waSons\\Bruit2.wav", "Sons/waSons/Bruit2.wav"},
        {root + L"sons/WASONS\\bruit2.WAV", "Sons/waSons/Bruit2.wav"},
        {root + L"Sons\\.\\x\\..\\waSons\\\\Bruit2.wav", "Sons/waSons/Bruit2.wav"},
        // What does not exist is kept as given, below the part that matched.
        {root + L"SONS\\Nouveau\\Fichier.txt", "Sons/Nouveau/Fichier.txt"},
        {L"C:" + root + L"sons", "Sons"},
    };
    for (const Case& c : cases) {
        const auto resolved = ResolveWindowsPath(c.given);
        ASSERT_TRUE(resolved) << WideToUtf8(c.given);
        EXPECT_EQ(*resolved, temp.NativeChild(c.expected)) << WideToUtf8(c.given);
    }
    // An empty path and one with an embedded null have no result. The explicit length 3 keeps the
    // null inside the string, which would otherwise end at "a".
    EXPECT_FALSE(ResolveWindowsPath(L""));
    EXPECT_FALSE(ResolveWindowsPath(std::wstring(L"a\0b", 3)));
    EXPECT_EQ(NativeToWindowsPath("/home/ana/Documents"), L"\\home\\ana\\Documents");
}

// Two files differing only in case can coexist on Linux, so an exact match must win over a folded
// one. The È in RÈGLES shows that folding reaches beyond ASCII.
TEST(SystemPaths, ExactNameWinsAndAccentsFoldCase)
{
    TempFolder temp;
    temp.WriteNative("Règles/a.txt", "accent");
    temp.WriteNative("data.INI", "upper");
    temp.WriteNative("data.ini", "lower");
    EXPECT_EQ(*ResolveWindowsPath(temp.Windows() + L"RÈGLES\\A.TXT"), temp.NativeChild("Règles/a.txt"));
    EXPECT_EQ(*ResolveWindowsPath(temp.Windows() + L"data.ini"), temp.NativeChild("data.ini"));
    EXPECT_EQ(*ResolveWindowsPath(temp.Windows() + L"DATA.INI"), temp.NativeChild("data.INI"));
    // Neither file matches exactly, so sorting decides: 'I' (0x49) comes before 'i' (0x69), which
    // puts data.INI first.
    EXPECT_EQ(*ResolveWindowsPath(temp.Windows() + L"Data.Ini"), temp.NativeChild("data.INI")); // first sorted
}

TEST(SystemPaths, RelativePathsFollowTheCurrentDirectory)
{
    TempFolder temp;
    temp.WriteNative("Aide/AideHtml/page.html", "p");
    // The current directory belongs to the whole process, so it is saved here and put back at the
    // end for the tests that follow.
    wchar_t saved[4096];
    ASSERT_GT(GetCurrentDirectoryW(4096, saved), 0u);
    ASSERT_TRUE(SetCurrentDirectoryW((temp.Windows() + L"aide").c_str()));
    wchar_t current[4096];
    const DWORD length = GetCurrentDirectoryW(4096, current);
    // The directory was set as "aide" but is reported under its real name, "Aide".
    EXPECT_EQ(std::wstring(current, length), NativeToWindowsPath(temp.NativeChild("Aide")));
    // When it fits, the returned length leaves out the terminating null; when it does not, the
    // size needed includes it, hence the one more.
    EXPECT_EQ(GetCurrentDirectoryW(3, current), length + 1); // too small: the size needed
    EXPECT_EQ(GetFileAttributesW(L"AIDEHTML\\Page.html"), FILE_ATTRIBUTE_NORMAL);
    // Starting inside Aide, this climbs to the temporary folder and comes back down, so it names
    // the current directory itself.
    EXPECT_EQ(GetFileAttributesW(L"..\\Aide"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(SetCurrentDirectoryW(L"missing"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    ASSERT_TRUE(SetCurrentDirectoryW(saved));
}

TEST(SystemFiles, CreateReadWriteAndDispositions)
{
    TempFolder temp;
    const std::wstring file = temp.Windows() + L"Donnes.qvn";
    EXPECT_EQ(WriteAndRead(file, "first"), "first");
    EXPECT_EQ(WriteAndRead(temp.Windows() + L"DONNES.QVN", "second"), "second");
    EXPECT_EQ(temp.ReadNative("Donnes.qvn"), "second"); // the same file, not a second one

    // CREATE_ALWAYS succeeds on an existing file and still sets ERROR_ALREADY_EXISTS, so this
    // error code does not mean that the call failed.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    CloseHandle(h);
    // CREATE_NEW refuses an existing file, with a different code from the one CREATE_ALWAYS
    // leaves.
    EXPECT_EQ(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(CreateFileW((temp.Windows() + L"absent.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // CREATE_ALWAYS creates a file but not its parent folder. A missing folder gives
    // ERROR_PATH_NOT_FOUND, a missing file in an existing folder ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(CreateFileW((temp.Windows() + L"absent\\x.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // The path names the folder itself, which cannot be opened as a file.
    EXPECT_EQ(CreateFileW(temp.Windows().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

    // An empty file reads as nothing; the size of the content is exact.
    h = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // Starts at a nonzero value so that the check below proves GetFileSize wrote the high half.
    DWORD high = 7;
    EXPECT_EQ(GetFileSize(h, &high), 0u);
    EXPECT_EQ(high, 0u);
    DWORD count = 0;
    WriteFile(h, "abcdef", 6, &count, nullptr);
    // Writing left the position at 6. Moving it to 2 leaves four of the six bytes, "cdef", so the
    // 8-byte read comes back short but succeeds.
    EXPECT_EQ(SetFilePointer(h, 2, nullptr, FILE_BEGIN), 2u);
    char buffer[8] = {};
    EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &count, nullptr));
    EXPECT_EQ(std::string(buffer, count), "cdef");
    EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &count, nullptr)); // at the end: success, nothing read
    EXPECT_EQ(count, 0u);
    // Three back from the end of 6 bytes is position 3, and SetEndOfFile cuts the file there.
    EXPECT_EQ(SetFilePointer(h, -3, nullptr, FILE_END), 3u);
    EXPECT_TRUE(SetEndOfFile(h));
    EXPECT_EQ(GetFileSize(h, nullptr), 3u);
    EXPECT_TRUE(FlushFileBuffers(h));
    EXPECT_TRUE(CloseHandle(h));
    // A closed handle is no longer recognised: closing it again or reading from it fails rather
    // than reaching another file.
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ReadFile(h, buffer, 1, &count, nullptr));
}

// Share modes are enforced between handles of the same process, which Linux does not do by itself.
// Each open must be allowed by the handles already there.
TEST(SystemFiles, SharingBetweenHandlesOfTheProcess)
{
    TempFolder temp;
    const std::wstring file = temp.Windows() + L"partage.dat";
    HANDLE writer = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    // The writer shares nothing, so even a reader is refused, and so is deletion while the handle
    // is open.
    EXPECT_EQ(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(DeleteFileW(file.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    CloseHandle(writer);

    HANDLE reader1 = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE reader2 = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(reader1, INVALID_HANDLE_VALUE);
    EXPECT_NE(reader2, INVALID_HANDLE_VALUE);
    // The two readers tolerate each other because both share reading. Neither shares writing, so a
    // writer has to wait until both are closed.
    EXPECT_EQ(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
    CloseHandle(reader1);
    CloseHandle(reader2);
    EXPECT_TRUE(DeleteFileW(file.c_str()));
}

// The attribute blocks writing and deleting but not reading, and clearing it makes deletion
// possible again. The file is addressed in another case throughout, so attributes go through the
// same name matching.
TEST(SystemFiles, ReadOnlyAttributeProtectsTheFile)
{
    TempFolder temp;
    temp.WriteNative("Exemple.qvn", "deal");
    const std::wstring file = temp.Windows() + L"exemple.QVN";
    EXPECT_EQ(GetFileAttributesW(file.c_str()), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesW(file.c_str()), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(DeleteFileW(file.c_str()));
    HANDLE reader = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFileW(file.c_str()));
    // INVALID_FILE_ATTRIBUTES is the failure value, so this confirms that the file is gone.
    EXPECT_EQ(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(SystemFiles, CopyMoveAndFolders)
{
    TempFolder temp;
    temp.WriteNative("Parties/Dernière partie 1.qvn", "game");
    const std::wstring root = temp.Windows();
    ASSERT_TRUE(CreateDirectoryW((root + L"Pavonel").c_str(), nullptr));
    // A name differing only in case counts as the existing folder, so no second one appears beside
    // it.
    EXPECT_FALSE(CreateDirectoryW((root + L"PAVONEL").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Only the last component is created; the parent "a" must already exist.
    EXPECT_FALSE(CreateDirectoryW((root + L"a\\b").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    const std::wstring source = root + L"parties\\dernière PARTIE 1.qvn";
    const std::wstring copy = root + L"Pavonel\\Copie.qvn";
    // The last argument, TRUE, means fail if the target exists. It does not yet, so the first copy
    // goes through.
    ASSERT_TRUE(CopyFileW(source.c_str(), copy.c_str(), TRUE));
    EXPECT_EQ(temp.ReadNative("Pavonel/Copie.qvn"), "game");
    // Different content makes an overwrite visible: "kept" must survive the refused copy, and
    // "game" must return once FALSE allows replacement.
    temp.WriteNative("Pavonel/Copie.qvn", "kept");
    EXPECT_FALSE(CopyFileW(source.c_str(), copy.c_str(), TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(temp.ReadNative("Pavonel/Copie.qvn"), "kept");
    EXPECT_TRUE(CopyFileW(source.c_str(), copy.c_str(), FALSE));
    EXPECT_EQ(temp.ReadNative("Pavonel/Copie.qvn"), "game");

    const std::wstring moved = root + L"Pavonel\\Déplacé.qvn";
    EXPECT_TRUE(MoveFileW(copy.c_str(), moved.c_str()));
    EXPECT_EQ(GetFileAttributesW(copy.c_str()), INVALID_FILE_ATTRIBUTES);
    // A plain move does not replace an existing target. The source stays in place, so the next
    // call can move it with MOVEFILE_REPLACE_EXISTING.
    EXPECT_FALSE(MoveFileW(source.c_str(), moved.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(MoveFileExW(source.c_str(), moved.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(temp.ReadNative("Pavonel/Déplacé.qvn"), "game");

    // The folder still holds the moved file. Removal works only after that file is deleted.
    EXPECT_FALSE(RemoveDirectoryW((root + L"pavonel").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    EXPECT_TRUE(DeleteFileW(moved.c_str()));
    EXPECT_TRUE(RemoveDirectoryW((root + L"pavonel").c_str()));
    EXPECT_EQ(GetFileAttributesW((root + L"Pavonel").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(SystemFind, PatternsMatchWithoutCase)
{
    TempFolder temp;
    temp.WriteNative("quorvin.ini", "");
    temp.WriteNative("QUORVIN1.INI", "");
    temp.WriteNative("notes.txt", "");
    temp.WriteNative("sans_extension", "");
    temp.WriteNative("Mes donnes/a.qvn", "");
    const std::wstring root = temp.Windows();
    EXPECT_EQ(ListNames(root + L"*.ini"), (std::set<std::wstring>{L"quorvin.ini", L"QUORVIN1.INI"}));
    // The question mark stands for exactly one character, so quorvin.ini is left out while
    // QUORVIN1.INI matches.
    EXPECT_EQ(ListNames(root + L"quorvin?.ini"), (std::set<std::wstring>{L"QUORVIN1.INI"}));
    // "*.*" means everything, as on Windows: names without a dot, folders, and the "." and ".."
    // entries too.
    EXPECT_EQ(ListNames(root + L"*.*"), (std::set<std::wstring>{L".", L"..", L"quorvin.ini", L"QUORVIN1.INI",
                                                                L"notes.txt", L"sans_extension", L"Mes donnes"}));
    EXPECT_EQ(ListNames(root + L"MES DONNES\\*.QVN"), (std::set<std::wstring>{L"a.qvn"}));

    WIN32_FIND_DATAW data;
    // A pattern without matches and a missing folder both return an invalid handle; only the error
    // code separates them.
    EXPECT_EQ(FindFirstFileW((root + L"*.wav").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstFileW((root + L"absent\\*.*").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    HANDLE find = FindFirstFileW((root + L"mes*").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
    FindClose(find);
}

// A link to a folder keeps the folder attribute and gains the reparse point flag, so code walking
// a tree can recognise it and avoid following it. Equality, not a mask, also rules out further
// flags.
TEST(SystemFind, SymbolicLinksAreMarked)
{
    TempFolder temp;
    temp.WriteNative("dossier/f.txt", "x");
    ASSERT_EQ(symlink(temp.NativeChild("dossier").c_str(), temp.NativeChild("lien").c_str()), 0);
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((temp.Windows() + L"lien").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    FindClose(find);
}

TEST(SystemWildcard, Table)
{
    struct Case {
        const wchar_t* pattern;
        const wchar_t* name;
        bool matches;
    };
    // Patterns must cover the whole name, so "*.ini" rejects "a.ini.bak". "*b*b" against "abxbb"
    // needs the second star to take "xb", leaving the last b for the end of the pattern; stopping
    // at the first possible b would fail.
    const Case cases[] = {
        {L"*", L"", true},           {L"*.*", L"sans", true},      {L"*.ini", L"A.INI", true},
        {L"*.ini", L"a.ini.bak", false}, {L"a?c", L"abc", true},   {L"a?c", L"ac", false},
        {L"*b*b", L"abxbb", true},   {L"É*", L"école", true},      {L"x", L"y", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << WideToUtf8(c.pattern);
}
