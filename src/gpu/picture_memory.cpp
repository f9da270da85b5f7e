// Tuning the C library's allocator for loading a set of large pictures.
#include "gpu/picture_memory.h"

// Any C library header tells whether the library is glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>

namespace {

// Larger than any block a picture needs, so that every one comes from the heap and none is trimmed.
constexpr int keptBlockSize = 1 << 30;
// glibc's own starting values for both thresholds.
constexpr int defaultThreshold = 128 * 1024;

} // namespace

PictureMemory::PictureMemory()
{
    mallopt(M_MMAP_THRESHOLD, keptBlockSize);
    mallopt(M_TRIM_THRESHOLD, keptBlockSize);
}

PictureMemory::~PictureMemory()
{
    mallopt(M_MMAP_THRESHOLD, defaultThreshold);
    mallopt(M_TRIM_THRESHOLD, defaultThreshold);
    malloc_trim(0);
}

#else

PictureMemory::PictureMemory() = default;
PictureMemory::~PictureMemory() = default;

#endif
