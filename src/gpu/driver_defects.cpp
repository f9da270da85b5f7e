// The table of known driver defects.
#include "gpu/driver_defects.h"

#include <algorithm>
#include <cctype>

namespace {

struct KnownDefect {
    DriverDefect defect;
    // Matched anywhere in the renderer's name, ignoring case.
    const char* renderer;
    const char* reason;
};

// Write the renderer names in lower case: hasDefect lowers only the driver's string, so a capital
// here would never match.
const KnownDefect knownDefects[] = {
    {DriverDefect::unboundedAnisotropicFilter, "llvmpipe",
        "Mesa's software rasteriser walks the whole footprint of a pixel texel by texel at the level of "
        "its shorter side and never clamps the stretch to the maximum anisotropy, so a pixel whose "
        "footprint is stretched along the map, as at the planet's limb, costs seconds to minutes"},
    {DriverDefect::unboundedAnisotropicFilter, "softpipe",
        "Mesa's reference rasteriser has the elliptical filter llvmpipe's was made from, with the "
        "same unbounded walk"},
    {DriverDefect::unboundedAnisotropicFilter, "lavapipe",
        "Mesa's software Vulkan driver, under an OpenGL layer such as zink, samples with llvmpipe's code"},
};

std::string lowerCase(std::string text)
{
    // The byte goes through unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a signed char holds for any byte above 127.
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool hasDefect(const std::string& renderer, DriverDefect defect)
{
    const std::string name = lowerCase(renderer);
    // A row counts only if both the defect and the name match, so a renderer may have several
    // rows, one per defect. "LLVMpipe (256 bits)" is lowered and found by "llvmpipe"; an empty
    // name matches no row and gives false.
    return std::any_of(std::begin(knownDefects), std::end(knownDefects), [&](const KnownDefect& known) {
        return known.defect == defect && name.find(known.renderer) != std::string::npos;
    });
}
