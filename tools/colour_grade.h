// Grading a new picture so that it reads like the map it replaces, keeping its own detail.
#pragma once

#include "raster.h"

// Maps each channel of `picture` through the tone curve that gives it the distribution of the same
// channel of `reference` (histogram matching). Ocean, land and ice keep their places in the order
// of brightness, so each takes the reference's level for it; the curve is smooth and the same
// everywhere, so it makes neither halos at the coasts nor seams.
void gradeLike(Raster& picture, const Raster& reference);

// Colours a one-channel picture with the mean colour that `reference` shows where `greyAtReference`
// (the same picture at the reference's size) has each grey level: brightness and tint as the
// reference has them, detail as the picture has it.
Raster colourLike(const Raster& grey, const Raster& greyAtReference, const Raster& reference);
