// The water along the water mask's coasts in the colour of the water beside it.
#pragma once

#include "basics/raster.h"

// `colours` is the Visible Earth day map (RGB, 0 to 1) and `water` the water mask at its size (1
// water, 0 land, antialiased). The tiles' own shore lies up to about two texels off the mask's, so
// along the mask's coast a texel of water may show the tiles' land. Within three texels of the
// mask's coast, a water texel (any texel the mask holds some water in) is given, in place, the
// colour of the water beside it, from the water farther out, in the measure that its own colour is
// nearer the land beside it than that water: a turbid coast keeps its sediment, a clear one its
// navy, and neither gets an outline of the other. The water beside a narrow river or channel is its
// own middle. Land texels keep their colours.
void repaintCoastalWater(Raster& colours, const Raster& water);
