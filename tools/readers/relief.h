// The relief of land and sea floor: the grey mosaic of Debian's relief map theme and its height scale.
#pragma once

#include "basics/raster.h"

#include <string>
#include <vector>

// Grey level (0 to 255) of sea level in the relief mosaic.
constexpr double seaLevelGrey = 0.38 * 255.0;

// Metres above sea level for a grey level of the relief mosaic. The scale follows the colour legends
// of the relief theme (landcolors.leg and seacolors.leg with the elevation legend of srtm.dgml): grey
// 0.38 x 255 is sea level, darker greys reach -11000 m at 0, brighter ones 7000 m at 0.95 x 255.
double heightFromGrey(double grey);

// The mosaic of all 128 tiles at its own size (source::reliefColumns x reliefRows tiles), grey levels
// row by row from the north pole.
std::vector<unsigned char> loadReliefMosaic(const std::string& dataRoot);
int reliefMosaicWidth();
int reliefMosaicHeight();

// The mosaic area-averaged to an equirectangular map of the given size, as grey levels divided by 255.
Raster loadRelief(const std::string& dataRoot, int width, int height);
