// The day map, the city lights and the cloud cover made from the Visible Earth tiles, each joined
// into one seamless equirectangular map.
#pragma once

#include "basics/raster.h"

#include <string>

// The day map from the tiles' colours (visibleEarthColours): the land graded like `reference` (colourLike), the water, where
// the water mask `water` (any size) holds it, in the tiles' own colours as photographs show the sea
// (seaAsPhotographed), the tiles joined.
Raster visibleEarthDay(const Raster& colours, const Raster& reference, const Raster& water);
// The city lights, RGB, in the colours `reference` (a night map) shows for them (colourLike).
Raster visibleEarthNight(const std::string& dataRoot, const Raster& reference);
// The cloud cover, grey: 0 clear sky, 1 opaque cloud.
Raster visibleEarthClouds(const std::string& dataRoot);
