// Keeps the memory of decoded pictures for the next one while a set of pictures is loaded.
#pragma once

// Each planet map passes through blocks of a hundred megabytes and more: the decoder's planes and
// its output, the decoded image; each sky face through some 40 MiB. Handed back to the system when
// freed, as the process's allocator otherwise does with large blocks, the next picture's blocks are
// mapped again page by page, each page faulted in and cleared: at 8192 x 4096 that costs about as
// much as decoding the picture. While one of these lives, blocks up to a decoded picture's size stay
// in the process when freed and serve the next picture, or the texture made from it where it fits;
// when it ends, the allocator hands large blocks back again and returns what is left unused. Only
// glibc's allocator is tuned, and not under the sanitizers' allocator; elsewhere this does nothing.
class PictureMemory {
public:
    PictureMemory();
    ~PictureMemory();

    PictureMemory(const PictureMemory&) = delete;
    PictureMemory& operator=(const PictureMemory&) = delete;
};
