// Keeps the memory of decoded pictures for the next one while a set of pictures is loaded.
#pragma once

// Each map passes through blocks of a hundred megabytes and more: the decoder's planes and its
// output, the decoded image, the driver's texture. By default the C library hands every such block
// back to the system when it is freed, and the next picture's blocks are mapped again page by page,
// each page faulted in and cleared: at 8192 x 4096 that costs more than decoding the picture does.
// While one of these lives, freed blocks stay in the process and serve the next picture; when it
// ends, what is left unused is handed back. Only the glibc allocator is tuned; elsewhere (and under
// the sanitizers' allocator) this does nothing.
class PictureMemory {
public:
    PictureMemory();
    ~PictureMemory();

    PictureMemory(const PictureMemory&) = delete;
    PictureMemory& operator=(const PictureMemory&) = delete;
};
