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

// The day colours, RGB, graded like `reference` (colourLike), with the sea of `reference` (where
// `referenceWater`, at its size, is 1) within the tiles' coastlines, where the water mask `water`
// (any size) holds water.
Raster visibleEarthDay(const std::string& dataRoot, const Raster& reference, const Raster& referenceWater, const Raster& water);
// Water in the tiles' day colours (components 0 to 1): sea, lakes and rivers are dark and bluer than
// red, or darker than any land (a large lake's deep water is near black and barely bluer); the
// darkest land, forest, is greener than blue and brighter.
float seaAmount(float red, float green, float blue);
// The city lights, RGB, in the colours `reference` (a night map) shows for them (colourLike).
Raster visibleEarthNight(const std::string& dataRoot, const Raster& reference);
// The cloud cover, grey: 0 clear sky, 1 opaque cloud.
Raster visibleEarthClouds(const std::string& dataRoot);
