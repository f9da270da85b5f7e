// A small lit picture of the globe, for the program's icon.
#pragma once

#include "outputs/planet_maps.h"

// RGBA, size x size, transparent around the globe: the day side with clouds, city lights on the night
// side, seen over Africa and Europe.
Raster globeIcon(const PlanetMaps& maps, int size);
