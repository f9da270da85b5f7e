// FlightGear's Visible Earth tiles: the day colours, the city lights and the cloud cover at
// 8064 x 4032, each set read as tiles (steps/visible_earth_maps.h joins them into maps).
#pragma once

#include "basics/raster.h"
#include "readers/tiled_source.h"

#include <string>

namespace source {
// Eight 2048 px tiles a set, N1 to N4 west to east from 180 W over the northern half, S1 to S4 over
// the southern; 16 px along each edge repeat the neighbouring tile.
TiledSource visibleEarthWorld();  // RGB the Blue Marble in August, alpha the city lights inverted
TiledSource visibleEarthClouds(); // grey and alpha, alpha the cloud cover
} // namespace source

// The tiles' day colours as they are, RGB.
Raster visibleEarthColours(const std::string& dataRoot);
