// The process's memory on Linux: the kernel's resident set.
#include "process_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

// Reads the peak from getrusage and the current size from /proc/self/statm, both turned into
// bytes.
std::uint64_t peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes.
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

std::uint64_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    // The second field is the resident size in pages; if reading fails, the result is 0.
    statm >> size >> resident;
    return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

const char* peakResidentSource()
{
    return "ru_maxrss";
}
