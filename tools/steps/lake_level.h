// Water at its own level: the sea at 0 and each lake flat at the height of its shore.
#pragma once

#include "basics/raster.h"

// Takes heights in metres and the water mask (1 water, 0 land, antialiased at the coasts) of the same
// size and gives every water texel its water's level: the ocean, the largest connected water, lies
// at 0; any other water lies at the 20th percentile of the land heights round its shore, so that a
// lake on a plateau meets its shore without a cliff. Texels partly water blend the level with their
// own height by the mask.
void levelWater(Raster& heights, const Raster& water);
