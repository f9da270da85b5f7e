// Mending the water mask where the land polygons and the photographs disagree.
#pragma once

#include "basics/raster.h"

// `colours` is the Visible Earth day map (RGB, 0 to 1) at the mask's size and `lakes` the mask's
// lakes (water_bodies.h). Three faults of the polygons are mended, as the photographs show them:
// - salt lakes (Eyre, Torrens) are holes in the land but white salt in the picture: a lake's texels
//   that are bright and not blue are dry;
// - reservoirs newer than the polygons (the Toshka lakes) are dark water in bright desert: a dry
//   texel that is dark, bluer than red and surrounded by desert (bright and warm: not snow or
//   sea ice, whose dark leads and open water beside polygons' land are no reservoirs) is water;
// - the ice shelves whose sea floor the relief does not show (Larsen C, Amery) are white ice: south
//   of 60 degrees south, water that is white is dry.
void mendWaterMask(Raster& water, const Raster& colours, const Raster& lakes);
