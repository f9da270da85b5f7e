// The sea ice of xplanet's Blue Marble picture: how much of each of its pixels is under ice.
#pragma once

#include "basics/raster.h"

// The concentration (0 open sea, 1 ice) the picture (RGB, 0 to 1) shows at each pixel. Its sea is
// drawn as a straight mix of one navy and the ice's white, so red, which the navy lacks, reads the
// share of ice: grey-white pixels at the edge of the pack are partly ice. Pixels whose colour lies
// off that mix (green or brown: land, shallows, sediment) hold none, nor do the faintest lifts of
// the navy, nor the sea within 45 degrees of the equator, so the open sea stays open. Snow on land
// reads as ice too: only the sea of the water mask takes the ice (sea_ice.h).
Raster seaIceConcentration(const Raster& picture);
