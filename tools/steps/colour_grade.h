// Grading a new picture so that it reads like the map it replaces, keeping its own detail.
#pragma once

#include "basics/raster.h"

// Gives each colour of `picture` the mean colour that `reference` shows where `pictureAtReference`
// (the same picture at the reference's size) has that colour: a table over the picture's colours
// (its grey levels, for one channel), read with linear interpolation. The dark sea, the land and
// the ice of the picture each take the reference's colour for them; the table is the same
// everywhere and keyed by each pixel's own colour, so it makes neither halos at the coasts nor
// seams, and the picture's detail stays.
Raster colourLike(const Raster& picture, const Raster& pictureAtReference, const Raster& reference);
// The same, each reference pixel counted with its weight in `trust` (0 to 1, at the reference's size).
Raster colourLike(const Raster& picture, const Raster& pictureAtReference, const Raster& reference, const Raster& trust);
