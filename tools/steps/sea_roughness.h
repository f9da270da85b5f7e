// The roughness of the sea's surface: how steeply its small waves tilt, from the wind that raises
// them, with the streaks and slicks that the wind draws out along its way.
#pragma once

#include "basics/raster.h"
#include "readers/ship_winds.h"

// The slope of the waves' facets that the map's value 1 stands for: a gale's sea.
constexpr float steepestSlope = 0.35f;

// The waves' root-mean-square slope divided by steepestSlope, on an equirectangular grid of `width` x
// `height` texels. The mean square slope grows with the mean wind speed as Cox and Munk measured it
// from the sun's glint, 0.003 + 0.00512 s/m times the speed. Cells of the wind's grid that no ship
// reported from (the land, lakes no ship sails, the seas under ice) take the wind spread in from the
// cells round them, so the map has no step at a coast. Across that, streaks a few texels wide and
// slicks tens of texels long run along the mean wind's direction, the slicks the stronger the calmer
// the wind; the mean square slope varies with them by a factor of about 0.5 to 2.
Raster seaRoughness(const WindField& wind, int width, int height);
