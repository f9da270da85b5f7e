// The Windows heap needs no tuning for the pictures at start-up: nothing is kept for them.
#include "platform/picture_memory.h"

PictureMemory::PictureMemory() = default;

PictureMemory::~PictureMemory() = default;
