// The water mask: sea and lakes from land polygons, with the Antarctic ice shelves kept dry.
#include "water_mask.h"

#include "polygon_raster.h"
#include "relief.h"

#include <algorithm>
#include <cmath>

Raster waterMask(const std::vector<ShapePolygon>& land, const Raster& relief)
{
    Raster water = polygonCoverage(land, relief.width, relief.height);
    const int shelfRows = relief.height / 6; // 60 to 90 degrees south
    for (int y = 0; y < relief.height; ++y) {
        for (int x = 0; x < relief.width; ++x) {
            const float offLevel = std::abs(relief.at(x, y) * 255.0f - static_cast<float>(seaLevelGrey));
            const float shelf = y >= relief.height - shelfRows ? 1.0f - smoothStep(0.4f, 1.2f, offLevel) : 0.0f;
            water.at(x, y) = (1.0f - water.at(x, y)) * (1.0f - shelf);
        }
    }
    return water;
}
