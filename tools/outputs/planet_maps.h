// The planet's six equirectangular maps, made from Debian's map data, all at width x width / 2: the
// day, night and cloud maps from the Visible Earth tiles (visible_earth.h), graded like marble's
// pictures they replace; the water mask from Natural Earth's land polygons; the relief normals and
// sea depth from the relief; the sea's roughness from the August winds.
#pragma once

#include "basics/raster.h"

#include <string>

class PlanetMaps {
public:
    // Reads the day, night, relief, land polygon, cloud and wind sources below `dataRoot`.
    PlanetMaps(const std::string& dataRoot, int width);

    Raster day;      // RGB
    Raster night;    // RGB
    Raster normals;  // RGB, tangent-space normals of the land relief
    Raster water;    // grey: 1 on sea and lakes, 0 on land, from the land polygons
    Raster clouds;   // grey cover
    Raster seaDepth; // grey: 0 on land, brighter with depth
    Raster roughness; // grey: the waves' slope (sea_roughness.h), over land as over the sea beside it
};

// Normal-map height exaggeration, chosen by the picture at the nearest zoom: ten times the ground's
// slopes shows mountains clearly in a low sun and softly in a high one, never as black ink. And the
// sea-depth scale: grey = sqrt(depth / deepestSea).
constexpr double reliefExaggeration = 10.0;
constexpr double deepestSea = 11000.0; // metres
