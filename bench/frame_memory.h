// The bytes the frame cannot do without: every texture with its whole mipmap chain, the window's
// buffers and the glow targets, and the mesh buffers. The software driver keeps all of them in
// main memory, so they are the floor under the process's resident size.
#pragma once

#include "scene/scene.h"

#include <cstdint>
#include <string>
#include <vector>

struct MemoryItem {
    std::string name;
    std::uint64_t bytes;
};

// Sizes as the driver reports them for the scene's objects, and the window's buffers from its
// size, sample count and depth and stencil bits.
std::vector<MemoryItem> frameMemory(const Scene& scene);
