// Temporary directories for test files.
#include "support/temp_dir.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace {

// A new directory with a random name: create_directory reports whether it made the directory or
// found one there, so two tests never share one.
std::filesystem::path makeTempDir()
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("veltora-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(path)) {
            return path;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

} // namespace

TempDir::TempDir()
    : path(makeTempDir())
{
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& content) const
{
    const std::filesystem::path file = path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
}
