// The cloud map: cover from OpenUniverse's weather-satellite composite, seamless at the date line,
// without the composite's flat polar caps, and with fine structure below the source's 39 km pixels.
#pragma once

#include "raster.h"

// 4096 x 2048 keeps the baked detail (about 10 km a texel) sharp at the nearest zoom; the mipmaps
// average it away at a distance, so it fades in as the camera comes close.
constexpr int cloudMapWidth = 4096;

// Cover in [0, 1] from the composite's grey levels at the composite's own size: one gentle curve,
// so that thin cloud stays translucent and only the thickest is opaque; faded out towards the poles,
// where the composite shows a featureless cap; the east and west edges cross-faded into each other.
Raster cloudCoverAtSourceSize(const Raster& composite);

// The cover enlarged to `width` x `width` / 2 with the fine structure added.
Raster cloudCover(const Raster& composite, int width);
