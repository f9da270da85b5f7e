// The cloud map: cover from OpenUniverse's weather-satellite composite, seamless at the date line,
// without the composite's flat polar caps, and with fine structure below the source's 39 km pixels.
#pragma once

#include "raster.h"

// 2048 x 1024 (about 20 km a texel) carries the baked detail to twice the source's sharpness; the
// mipmaps average it away at a distance, so it fades in as the camera comes close. A 4096 px map
// would add a fifth to the start-up's picture work and 32 MiB for the detail at the nearest zoom only.
constexpr int cloudMapWidth = 2048;

// Cover in [0, 1] from the composite's grey levels at the composite's own size: one gentle curve,
// so that thin cloud stays translucent and only the thickest is opaque; faded out towards the poles,
// where the composite shows a featureless cap; the east and west edges cross-faded into each other.
Raster cloudCoverAtSourceSize(const Raster& composite);

// The cover enlarged to `width` x `width` / 2 with the fine structure added.
Raster cloudCover(const Raster& composite, int width);
