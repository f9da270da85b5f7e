// The cloud map: cover from the Visible Earth cloud tiles, faded out towards the poles.
#pragma once

#include "basics/raster.h"

// The cover as the tiles hold it (their alpha is the cover itself, thin cloud translucent), faded
// out poleward of 64 degrees: the tiles' own cut-offs towards the poles lie at different latitudes
// from tile to tile, and cloud over the ice caps would read as a veil.
Raster cloudCover(Raster cover);
