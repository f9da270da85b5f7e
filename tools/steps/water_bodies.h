// Telling the lakes of a water mask from the sea: water bodies that do not reach the ocean.
#pragma once

#include "basics/raster.h"

// 1 on every texel of a lake, 0 elsewhere: the water (over half of a texel) of each body that is not
// joined to the largest one, the world ocean, and covers less than `largestLake` square kilometres.
// Texels touch across corners and the map wraps east-west, so a strait a fraction of a texel wide
// still joins a sea to the ocean; the Caspian and the Black Sea, larger than any lake, stay seas.
Raster lakesOf(const Raster& water, double largestLake = 200000.0);
