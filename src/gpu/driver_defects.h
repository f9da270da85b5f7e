// Faults of OpenGL drivers that change what the viewer asks of them, known by the renderer's name.
#pragma once

#include <string>

enum class DriverDefect {
    // The driver offers GL_EXT_texture_filter_anisotropic, but its filter does not hold its work to
    // the sampler's maximum anisotropy.
    unboundedAnisotropicFilter,
};

// Whether the renderer (the context's GL_RENDERER string) is known to have the defect.
bool hasDefect(const std::string& renderer, DriverDefect defect);
