// The process's memory on Windows: its working set, the pages it holds in physical memory.
#include "process_memory.h"

#include <windows.h>

#include <psapi.h>

namespace {

PROCESS_MEMORY_COUNTERS counters()
{
    PROCESS_MEMORY_COUNTERS result{};
    result.cb = sizeof(result);
    GetProcessMemoryInfo(GetCurrentProcess(), &result, sizeof(result));
    return result;
}

} // namespace

std::uint64_t peakResidentBytes()
{
    return counters().PeakWorkingSetSize;
}

std::uint64_t residentBytes()
{
    return counters().WorkingSetSize;
}

const char* peakResidentSource()
{
    return "PeakWorkingSetSize";
}
