// Tiles that repeat a border of their neighbours' picture around their own area, as the FlightGear
// world tiles do: each 2048 px tile shows its 90 x 90 degrees and about 15 of its texels more on
// every side, so that, pasted side by side, every coastline sits up to 12 texels towards the centre
// of its tile.
#pragma once

#include "raster.h"

// The tile's own area, the band `borderX` texels wide at its west and east edges and `borderY` tall at
// its north and south edges taken off, enlarged back to the tile's size with the cubic sampler.
Raster withoutTileBorder(const Raster& tile, double borderX, double borderY);
