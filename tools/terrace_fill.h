// Mending the terraces of an 8-bit height source: each grey level stands for a band of heights.
#pragma once

#include "raster.h"

#include <vector>

// Takes grey levels (0 to 255) on an equirectangular grid, columns wrapping, and returns, as grey
// levels divided by 255, the smoothest surface that stays within half a level of every sample: the
// solution of the membrane problem with each sample's band as its bounds. Flat treads between
// risers become the ramps they stood for; relief steeper than a level a sample stays within half a
// level of the source, so nothing real is blurred away.
Raster fillTerraces(const std::vector<unsigned char>& grey, int width, int height);
