// The Windows heap needs no tuning for the planet maps: nothing is kept for them.
#include "platform/picture_memory.h"

PictureMemory::PictureMemory() = default;

PictureMemory::~PictureMemory() = default;
