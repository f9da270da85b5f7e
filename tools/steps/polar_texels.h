// Texels as wide on the ground as they are tall, at every latitude of an equirectangular map.
#pragma once

#include "basics/raster.h"

// A texel at latitude phi is only cos(phi) as wide on the ground as it is tall, so a dot or a band
// of one texel becomes a streak along the meridian, and at a pole the streaks meet in a star. Each
// row is averaged along the longitude (columns wrapping) over rows / cos(phi) texels, a box of that
// exact, fractional width (at most the row), as wide on the ground as `rows` rows are tall; the
// mean of each row is kept. With one row, rows within a few degrees of the equator keep their
// texels.
Raster evenPolarTexels(Raster map, double rows = 1.0);
