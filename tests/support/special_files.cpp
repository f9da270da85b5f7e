// The system's own kinds of file that are not regular.
#include "support/special_files.h"

#include <stdexcept>

#ifndef _WIN32
#include <sys/stat.h>
#endif

std::vector<std::string> specialFiles(const TempDir& dir, const std::string& name)
{
#ifdef _WIN32
    static_cast<void>(dir);
    static_cast<void>(name);
    return {"NUL", "CONIN$"};
#else
    const std::string pipe = (dir.path / name).string();
    if (mkfifo(pipe.c_str(), 0644) != 0) {
        throw std::runtime_error("cannot make the FIFO " + pipe);
    }
    return {pipe, "/dev/zero"};
#endif
}
