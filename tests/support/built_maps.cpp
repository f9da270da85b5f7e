/*
 * Reads each planet map from the runtime's models directory on the first call of its accessor and
 * keeps it in a function-local static, so later calls return the same raster.
 */
#include "support/built_maps.h"

#include <string>

namespace {

Raster builtMap(const char* name, int channels)
{
    return loadRaster(std::string(VELTORA_RUNTIME_DIR) + "/models/" + name, channels);
}

} // namespace

const Raster& dayMap()
{
    static const Raster map = builtMap("day.jpg", 3);
    return map;
}

const Raster& waterMap()
{
    static const Raster map = builtMap("water.jpg", 1);
    return map;
}

const Raster& seaDepthMap()
{
    static const Raster map = builtMap("seadepth.jpg", 1);
    return map;
}

const Raster& normalMap()
{
    static const Raster map = builtMap("normals.jpg", 3);
    return map;
}
