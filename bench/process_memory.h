// The process's memory as its system counts it, behind one face for each system.
#pragma once

#include <cstdint>

// The process's peak resident size so far, in bytes.
std::uint64_t peakResidentBytes();

// The process's resident size now, in bytes.
std::uint64_t residentBytes();

// Where the peak comes from, as the report names it.
const char* peakResidentSource();
