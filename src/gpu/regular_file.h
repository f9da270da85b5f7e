// Which paths may be opened as resources.
#pragma once

// True when the path names a regular file, through any links. Nothing else is a resource: a FIFO
// blocks the open until a writer comes, a device can read without end, a directory as nothing.
bool isRegularFile(const char* path);
