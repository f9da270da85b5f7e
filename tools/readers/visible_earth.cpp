// FlightGear's Visible Earth tiles: the day colours, the city lights and the cloud cover.
#include "readers/visible_earth.h"

namespace {

constexpr const char* directory = "games/flightgear/Models/Astro/Textures";

TiledSource tiles(const char* prefix)
{
    return {directory, prefix, {"N", "S"}, 4, 2048, 16};
}

} // namespace

TiledSource source::visibleEarthWorld()
{
    return tiles("world_");
}

TiledSource source::visibleEarthClouds()
{
    return tiles("clouds_");
}

Raster visibleEarthColours(const std::string& dataRoot)
{
    return readTiles(dataRoot, source::visibleEarthWorld(), {0, 1, 2});
}
