// The planet's six equirectangular maps, made from Debian's map data. The day and night maps keep
// their pictures' size (2700 x 1350): enlarged, they would only cost start-up time and memory. The
// water mask, from Natural Earth's land polygons, and the maps drawn from the relief carry their
// detail at width x width / 2; the clouds have their own size (cloud_cover.h).
#pragma once

#include "raster.h"

#include <string>

class PlanetMaps {
public:
    // Reads the day, night, relief, land polygon and cloud sources below `dataRoot`.
    PlanetMaps(const std::string& dataRoot, int width);

    Raster day;      // RGB
    Raster night;    // RGB
    Raster normals;  // RGB, tangent-space normals of the land relief
    Raster water;    // grey: 1 on sea and lakes, 0 on land, from the land polygons
    Raster clouds;   // grey cover, cloudMapWidth wide
    Raster seaDepth; // grey: 0 on land, brighter with depth
};

// Water from one pixel's relief grey level (0 to 255) and day colour (components 0 to 255), as the day
// map's own colours tell it, for repainting its sea: sea where the relief lies below sea level and
// the picture does not show land, deep sea always, and lakes where the picture is plainly water; ice
// is never water.
float waterAmount(float reliefGrey, float red, float green, float blue);

// Normal-map height exaggeration and the sea-depth scale: grey = sqrt(depth / deepestSea).
constexpr double reliefExaggeration = 30.0;
constexpr double deepestSea = 11000.0; // metres
