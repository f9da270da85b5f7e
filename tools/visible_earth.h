// FlightGear's Visible Earth tiles: the day colours, the city lights and the cloud cover at
// 8064 x 4032, each set of tiles read and joined into one seamless equirectangular map.
#pragma once

#include "raster.h"
#include "tiled_source.h"

#include <string>

namespace source {
// Eight 2048 px tiles a set, N1 to N4 west to east from 180 W over the northern half, S1 to S4 over
// the southern; 16 px along each edge repeat the neighbouring tile.
TiledSource visibleEarthWorld();  // RGB the Blue Marble in August, alpha the city lights inverted
TiledSource visibleEarthClouds(); // grey and alpha, alpha the cloud cover
} // namespace source

// The tiles' day colours as they are, RGB.
Raster visibleEarthColours(const std::string& dataRoot);
// The day map from those colours: the land graded like `reference` (colourLike), the water, where
// the water mask `water` (any size) holds it, in the tiles' own colours as photographs show the sea
// (seaAsPhotographed), the tiles joined.
Raster visibleEarthDay(const Raster& colours, const Raster& reference, const Raster& water);
// The city lights, RGB, in the colours `reference` (a night map) shows for them (colourLike).
Raster visibleEarthNight(const std::string& dataRoot, const Raster& reference);
// The cloud cover, grey: 0 clear sky, 1 opaque cloud.
Raster visibleEarthClouds(const std::string& dataRoot);
