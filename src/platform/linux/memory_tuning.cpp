// Fixed allocator thresholds for the large picture buffers.
#include "platform/linux/memory_tuning.h"

#include <malloc.h>

void returnLargeBlocksPromptly()
{
    // Blocks from 256 KiB up get their own mapping, and free space at the heap's top beyond
    // 1 MiB is returned. Setting either turns off glibc's own adjustment of both.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
}
