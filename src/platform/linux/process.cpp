// The process's start on Linux: the standard descriptors and glibc's allocator.
#include "platform/process.h"

#include "platform/linux/memory_tuning.h"
#include "platform/linux/standard_streams.h"

void prepareProcess()
{
    keepStandardStreamsTaken();
    returnLargeBlocksPromptly();
}
