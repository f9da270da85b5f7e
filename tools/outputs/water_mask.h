// The water mask: sea and lakes from land polygons, with the Antarctic ice shelves kept dry; and the
// water map's picture, the mask with the sea's roughness.
#pragma once

#include "basics/raster.h"
#include "readers/shapefile.h"

#include <vector>

// Water (1) and land (0) on the relief's grid, antialiased at the coasts: everything outside the land
// polygons, whose holes are the lakes, apart from the ice shelves. Natural Earth's land ends at the
// grounding line, so the Ross, Ronne-Filchner and smaller shelves would read as open sea; the relief
// (grey levels divided by 255) shows them flat at exactly sea level, with a seam a few metres deep
// along their edges. South of 60 degrees south only what the relief shows more than about 10 m deep
// is water; the shelves count as land, as the day map's ice shows them.
Raster waterMask(const std::vector<ShapePolygon>& land, const Raster& relief);

// The water map as the viewer reads it: the mask in red, the roughness (sea_roughness.h) in green,
// blue empty.
Raster waterMap(const Raster& water, const Raster& roughness);
