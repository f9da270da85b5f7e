// Polygons drawn onto the equirectangular grid with antialiased edges.
#pragma once

#include "basics/raster.h"
#include "readers/shapefile.h"

#include <vector>

// The share (0 to 1) of each pixel that the polygons cover, filled by the non-zero winding rule.
// Pixel (x, y) of a width x height map covers longitudes [-180 + x * 360 / width, -180 + (x + 1) *
// 360 / width) and latitudes from 90 - y * 180 / height down to 90 - (y + 1) * 180 / height. The
// coverage is exact across each row and sampled on 16 lines down each pixel.
//
// A ring may cross the date line (a step of more than 180 degrees between two points): it is drawn
// on both sides of the map. A ring that runs once round a pole, as Antarctica's coast can, is closed
// along the pole nearer its points.
Raster polygonCoverage(const std::vector<ShapePolygon>& polygons, int width, int height);
