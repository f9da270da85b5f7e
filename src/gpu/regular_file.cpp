// Telling regular files from the rest without opening them.
#include "gpu/regular_file.h"

#include <filesystem>

bool isRegularFile(const char* path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}
