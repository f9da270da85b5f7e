// The water mask: sea and lakes from land polygons, with the Antarctic ice shelves kept dry.
#include "outputs/water_mask.h"

#include "readers/relief.h"
#include "steps/polygon_raster.h"

#include <algorithm>
#include <cmath>

// Inverts the polygons' land coverage in place to get water, drying the southern shelves by the
// relief's depth; waterMap then packs such a mask with a roughness raster of at least its size
// into one picture.
Raster waterMask(const std::vector<ShapePolygon>& land, const Raster& relief)
{
    Raster water = polygonCoverage(land, relief.width, relief.height);
    const int shelfRows = relief.height / 6; // 60 to 90 degrees south
    for (int y = 0; y < relief.height; ++y) {
        for (int x = 0; x < relief.width; ++x) {
            const float belowSeaLevel = static_cast<float>(seaLevelGrey) - relief.at(x, y) * 255.0f;
            // In the bottom sixth of the rows, up to 3 grey levels below sea level counts fully as
            // shelf and 6 or more not at all, with a smooth passage between.
            const float shelf = y >= relief.height - shelfRows ? 1.0f - smoothStep(3.0f, 6.0f, belowSeaLevel) : 0.0f;
            water.at(x, y) = (1.0f - water.at(x, y)) * (1.0f - shelf);
        }
    }
    return water;
}

Raster waterMap(const Raster& water, const Raster& roughness)
{
    Raster map(water.width, water.height, 3);
    for (int y = 0; y < water.height; ++y) {
        for (int x = 0; x < water.width; ++x) {
            map.at(x, y, 0) = water.at(x, y);
            map.at(x, y, 1) = roughness.at(x, y);
        }
    }
    return map;
}
