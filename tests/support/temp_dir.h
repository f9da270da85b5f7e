// A temporary directory for test files, removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();

    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Writes a file below the directory (creating parent directories) and returns its path.
    std::string write(const std::string& name, const std::string& content) const;

    const std::filesystem::path path;
};
