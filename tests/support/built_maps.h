// The planet maps of the runtime layout as the asset tool wrote them, each read once per test
// program and shared by its cases.
#pragma once

#include "basics/raster.h"

const Raster& dayMap();      // RGB
const Raster& waterMap();    // grey: 1 water, 0 land
const Raster& seaDepthMap(); // grey
const Raster& normalMap();   // RGB, tangent-space normals
