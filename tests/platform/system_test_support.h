// Helpers shared by the system-service tests: a private temporary folder that
// is removed afterwards, and small file utilities on Linux paths.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/unicode.h"
#include "platform/platform.h"

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvin-system-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder()
    {
        std::error_code ignored;
        // Read-only files left by a test must not stop the clean-up.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Native() const { return path_; }
    // The folder in the program's form, with a trailing backslash.
    std::wstring Windows() const { return NativeToWindowsPath(path_) + L"\\"; }
    std::string NativeChild(const std::string& relative) const { return path_ + "/" + relative; }

    void WriteNative(const std::string& relative, const std::string& content) const
    {
        std::filesystem::create_directories(std::filesystem::path(NativeChild(relative)).parent_path());
        std::ofstream(NativeChild(relative), std::ios::binary) << content;
    }
    std::string ReadNative(const std::string& relative) const
    {
        std::ifstream in(NativeChild(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string path_;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = getenv(name)) old_ = old, hadOld_ = true;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (hadOld_) setenv(name_.c_str(), old_.c_str(), 1);
        else unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::string old_;
    bool hadOld_ = false;
};
