// Mending the terraces of an 8-bit height source: each grey level stands for a band of heights.
#pragma once

#include "basics/raster.h"

#include <vector>

// Takes grey levels (0 to 255) on an equirectangular grid, columns wrapping, read from JPEG tiles of
// `tileSize` samples, and returns, as grey levels divided by 255, the smoothest surface that stays
// within a band round every sample: the solution of the membrane problem with those bounds. The
// band spans the level itself and the compression's error (2.5 levels either way, 5 near a tile's
// edge). Flat treads between risers become the ramps they stood for; steep relief stays within
// the band of the source, so nothing real is blurred away.
Raster fillTerraces(const std::vector<unsigned char>& grey, int width, int height, int tileSize);
