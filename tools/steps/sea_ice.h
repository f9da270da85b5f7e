// Sea ice at the map's grain: the pack, and an edge of floes and leads that thins out into the
// open sea as the ice's concentration falls.
#pragma once

#include "basics/raster.h"

// The share of each texel of the water mask `water` (1 on sea and lakes) under ice, 0 to 1, from a
// coarser map of the ice's concentration (sea_ice_picture.h). The concentration is spread over
// about one of its pixels on the ground, over its sea alone (land neither gives nor takes ice),
// and enlarged; the ice is then laid as floes: the pack broken by leads into floes some tens of
// kilometres across, and those broken again into floes of a few texels, with ragged outlines,
// patterns on the globe rather than on the map's grid. Where the concentration is c, the ice
// takes the share c of the ground: as it falls, the leads widen and the floes shrink and drop
// out one by one. Solid pack stays solid and the open sea open.
Raster seaIceCover(const Raster& concentration, const Raster& water);

// Lays the ice of `cover` over the sea of `water` (`lakes`, water_bodies.h, take none): the day
// colours take the pack's grey-white, mottled by a few per cent, and the ice's share of each
// texel leaves the water mask, so that the ice shows no glint and no sea depth. The normals need
// nothing: they are flat over the water the mask held before.
void laySeaIce(Raster& day, Raster& water, const Raster& cover, const Raster& lakes);
