// Paths that exist but are not regular files, which the program refuses without opening them.
#pragma once

#include "support/temp_dir.h"

#include <string>
#include <vector>

// A FIFO made below the directory under the given name (opened, it would wait for a writer for
// ever) and a device that never ends, on Linux; on Windows, which has no FIFOs in its file system,
// the null device and the console's input (opened, it would wait for typing).
std::vector<std::string> specialFiles(const TempDir& dir, const std::string& name);
