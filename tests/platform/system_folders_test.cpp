// The documents folder, the program path and memory blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "system_test_support.h"

namespace {

// Checks where the documents folder is found, what path the running program reports, how global
// memory blocks behave and which libraries can be loaded by name. The folder tests point HOME at a
// temporary folder and add files step by step, so each expectation depends on what was written
// before it. The remaining tests stand alone and concentrate on return values and error codes at
// the limits.
std::wstring DocumentsFolder()
{
    wchar_t path[MAX_PATH];
    if (SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return L"<failed>";
    return path;
}

} // namespace

TEST(SystemDocumentsFolder, FollowsXdgUserDirsThenDocumentsThenHome)
{
    TempFolder home;
    ScopedEnv homeEnv("HOME", home.Native().c_str());
    // With no configuration folder given, user-dirs.dirs is looked for in .config under HOME,
    // where the steps below write it.
    ScopedEnv configEnv("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(DocumentsFolder(), NativeToWindowsPath(home.Native())); // nothing else exists

    home.WriteNative("Documents/.keep", "");
    EXPECT_EQ(DocumentsFolder(), NativeToWindowsPath(home.NativeChild("Documents")));

    // Documents still exists at this point, so the result proves that the configured folder takes
    // precedence over it.
    home.WriteNative("Mes Documents/.keep", "");
    home.WriteNative(".config/user-dirs.dirs",
                     "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
                     "XDG_DOCUMENTS_DIR=\"$HOME/Mes Documents\"\n");
    EXPECT_EQ(DocumentsFolder(), NativeToWindowsPath(home.NativeChild("Mes Documents")));

    // An absolute path works as well as one starting with $HOME, and its trailing slash is dropped
    // from the result.
    home.WriteNative(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + home.NativeChild("Mes Documents") + "/\"\n");
    EXPECT_EQ(DocumentsFolder(), NativeToWindowsPath(home.NativeChild("Mes Documents")));

    // A configured folder that does not exist falls back to ~/Documents.
    home.WriteNative(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Absent\"\n");
    EXPECT_EQ(DocumentsFolder(), NativeToWindowsPath(home.NativeChild("Documents")));

    wchar_t path[MAX_PATH];
    // A folder identifier that is not supported gets an error, not the documents folder.
    EXPECT_EQ(SHGetFolderPathW(nullptr, 0x001a, nullptr, 0, path), E_INVALIDARG);
}

TEST(SystemDocumentsFolder, TooLongIsRefusedNotCut)
{
    TempFolder home;
    // The two names and the slash alone take 301 characters, more than the 260 of MAX_PATH. They
    // are split because Linux limits a single name to 255 bytes.
    const std::string deep = std::string(150, 'a') + "/" + std::string(150, 'b');
    home.WriteNative(deep + "/.keep", "");
    ScopedEnv homeEnv("HOME", home.NativeChild(deep).c_str());
    wchar_t path[MAX_PATH];
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, path), E_FAIL);
    // The buffer is left as an empty string, so a caller that ignores the error does not use a cut
    // path.
    EXPECT_EQ(path[0], L'\0');
}

TEST(SystemModulePath, IsTheRunningProgram)
{
    wchar_t path[4096];
    const DWORD length = GetModuleFileNameW(nullptr, path, 4096);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(path[0], L'\\');
    EXPECT_EQ(GetFileAttributesW(path), FILE_ATTRIBUTE_NORMAL);
    wchar_t small[4];
    // With too little room the return value equals the buffer size. Three characters and a
    // terminating null fill the four places.
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 4), 4u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(small[3], L'\0');
}

TEST(SystemGlobalMemory, BlocksLiveUntilFreed)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 8);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 8u);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    // The block starts zeroed even though GMEM_ZEROINIT is not among the flags.
    EXPECT_EQ(std::memcmp(bytes, "\0\0\0\0\0\0\0\0", 8), 0);
    // Four bytes take the terminating null along, which the string comparison after resizing
    // needs.
    std::memcpy(bytes, "abc", 4);
    GlobalUnlock(block);
    // Growing from 8 to 4097 bytes keeps both handle and content. The data is locked again
    // afterwards, since the earlier pointer may no longer hold.
    ASSERT_EQ(GlobalReAlloc(block, 4097, GMEM_MOVEABLE), block);
    EXPECT_STREQ(static_cast<char*>(GlobalLock(block)), "abc");
    GlobalUnlock(block);
    // GlobalFree returns null on success and the handle itself on failure, so the second call
    // reports that the block is already gone.
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalLock(block), nullptr);
}

TEST(SystemLibraries, BuiltInFunctionsLoadByNameHelpEnginesDoNot)
{
    HMODULE shell = LoadLibraryW(L"SHFOLDER.DLL");
    ASSERT_NE(shell, nullptr);
    using FolderPathProc = HRESULT (*)(HWND, int, HANDLE, DWORD, LPWSTR);
    auto proc = reinterpret_cast<FolderPathProc>(GetProcAddress(shell, "SHGetFolderPathW"));
    ASSERT_NE(proc, nullptr);
    // The lookup yields the very function that the program links to, so calls through either route
    // behave alike.
    EXPECT_EQ(proc, &SHGetFolderPathW);
    EXPECT_EQ(GetProcAddress(shell, "SHGetFolderPathA"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    // The library name matches without its extension and in another case, and gives the same
    // handle again.
    EXPECT_EQ(LoadLibraryW(L"shfolder"), shell);
    EXPECT_NE(GetProcAddress(LoadLibraryW(L"User32.dll"), "MonitorFromWindow"), nullptr);
    EXPECT_NE(GetProcAddress(LoadLibraryW(L"Gdi32.dll"), "SetLayout"), nullptr);
    EXPECT_NE(GetProcAddress(LoadLibraryW(L"User32.dll"), "GetTouchInputInfo"), nullptr);
    EXPECT_EQ(GetProcAddress(LoadLibraryW(L"User32.dll"), "NoSuchFunction"), nullptr);

    // Neither case nor a full path makes the help engine loadable, and a real Linux library name
    // is refused too.
    for (const wchar_t* absent : {L"HHCTRL.OCX", L"hhctrl.ocx", L"C:\\Windows\\System32\\hhctrl.ocx", L"libc.so.6"}) {
        EXPECT_EQ(LoadLibraryW(absent), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    }
}
