// The day map's water as photographs from orbit show it: the open ocean dark navy, shelf seas barely
// lighter, turquoise only over banks a few metres deep, and each lake one colour of deep fresh water.
#pragma once

#include "basics/raster.h"

// The colour of the sea for the Visible Earth tiles' own colour of it (RGB, 0 to 1, in place). The
// tiles hold the photographs' sea: near black over the open ocean and the shelves alike, turquoise
// and green where the floor or sediment shows (the Bahamas banks, the northern Caspian, river
// plumes). It is lifted to navy and brightened by one curve, so every sea keeps its own colour.
// `nearLand` (0 to 1) says how near a coast of the water mask the texel lies: there the tiles' own
// shore may lie a texel or two off the mask's, and a texel in their land colours takes the colour of
// their open sea instead, so that the sea meets the mask's coast.
void seaAsPhotographed(float* rgb, float nearLand);

// Deep fresh water seen from orbit: dark, barely blue, not black.
constexpr float deepFreshWater[3] = {8.0f / 255, 17.0f / 255, 24.0f / 255};

// Gives every lake of `lakes` (1 on a lake, water_bodies.h) the colour of deep fresh water, over
// the part of each texel that `water` holds: turbid patches and rings in the tiles' lakes go, and a
// lake reads as one body of water.
void paintLakes(Raster& day, const Raster& water, const Raster& lakes);
