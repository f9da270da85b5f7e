// Keeping the decoded pictures' blocks in glibc's heap while the planet maps or the sky faces load.
#include "platform/picture_memory.h"

#include "platform/linux/memory_tuning.h"

#include <malloc.h>

namespace {

// Above a decoded 8192 x 4096 picture (128 MiB), so that the decoder's blocks come from the heap, and
// below a texture of that size with its mipmaps (171 MiB), which the driver keeps: it takes a freed
// run of the heap that fits it, and where none does it is mapped on its own rather than growing the
// heap past blocks that would then stay there.
constexpr int keptBlockSize = 160 << 20;

} // namespace

PictureMemory::PictureMemory()
{
    mallopt(M_MMAP_THRESHOLD, keptBlockSize);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

PictureMemory::~PictureMemory()
{
    returnLargeBlocksPromptly();
    malloc_trim(0);
}
