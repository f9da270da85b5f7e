// The roughness of the sea's surface: how steeply its small waves tilt, from the wind that raises
// them, with the streaks and slicks that the wind draws out along its way.
#pragma once

#include "basics/raster.h"
#include "readers/navy_winds.h"

// The slope of the waves' facets that the map's value 1 stands for: a gale's sea.
constexpr float steepestSlope = 0.35f;

// The waves' root-mean-square slope divided by steepestSlope, on the grid of `water` (1 on water,
// the equirectangular water mask) with its `lakes` (water_bodies.h). The mean square slope grows with the wind as Cox and Munk
// measured it from the sun's glint, 0.003 + 0.00512 s/m times the speed. The wind is the sea's: over
// land and lakes the analyses hold the land's slower, rubbed wind, so the wind of grid cells that are
// not mostly sea is spread in from the sea around them; lakes and the land itself carry it, and the map has no
// step at a coast. Across that, streaks a few texels wide and slicks tens of texels long run along the
// wind's direction, the slicks the stronger the calmer the wind; the mean square slope varies with
// them by a factor of about 0.5 to 2.
Raster seaRoughness(const WindField& wind, const Raster& water, const Raster& lakes);
