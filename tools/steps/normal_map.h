// Tangent-space normals of a height field on the globe.
#pragma once

#include "basics/raster.h"

// Takes heights in metres on an equirectangular grid (row 0 at the north pole) and returns RGB normals
// encoded as n * 0.5 + 0.5 in the sphere's tangent frame: red along the tangent (east, increasing u),
// green along the bitangent (north, increasing v), blue up. Slopes are measured on a globe of the
// Earth's radius and multiplied by `exaggeration`, since true slopes at map resolution are too
// shallow to be seen.
Raster normalMapFromHeights(const Raster& heights, double exaggeration);
