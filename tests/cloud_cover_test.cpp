// The generated cloud map against its source, the Visible Earth cloud tiles: thin cloud stays
// translucent, and nothing lies over the poles.
#include "basics/raster.h"
#include "readers/tiled_source.h"
#include "readers/visible_earth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The built map, area-averaged to the tiles' grid so that pixels correspond.
const Raster& cover()
{
    static const Raster map = resizeMap(loadRaster(std::string(VELTORA_RUNTIME_DIR) + "/models/clouds.jpg", 1), 8064, 4032);
    return map;
}

const Raster& tiles()
{
    static const Raster map = readTiles("/usr/share", source::visibleEarthClouds(), {3});
    return map;
}

double latitudeOfRow(const Raster& map, int y)
{
    return 90.0 - (y + 0.5) * 180.0 / map.height;
}

double rowMean(const Raster& map, int y)
{
    double sum = 0.0;
    for (int x = 0; x < map.width; ++x)
        sum += map.at(x, y);
    return sum / map.width;
}

} // namespace

TEST(CloudMap, HasNoPolarVeil)
{
    for (int y = 0; y < cover().height; ++y) {
        const double latitude = latitudeOfRow(cover(), y);
        if (std::abs(latitude) >= 76.0) {
            EXPECT_LT(rowMean(cover(), y), 0.01) << "latitude " << latitude;
        }
    }
    // The cover fades out without a step from one row to the next, and the stormy Southern Ocean
    // keeps its cloud.
    for (int y = 1; y < cover().height; ++y)
        EXPECT_LT(std::abs(rowMean(cover(), y) - rowMean(cover(), y - 1)), 0.02) << "latitude " << latitudeOfRow(cover(), y);
    EXPECT_GT(rowMean(cover(), static_cast<int>((90.0 + 55.0) / 180.0 * cover().height)), 0.3);
}

TEST(CloudMap, KeepsThinCloudTranslucent)
{
    // Away from the poles, the tiles' translucent cover (between a tenth and nine tenths) stays
    // translucent in the map, and the map is no more often opaque than the tiles.
    long thin = 0;
    long translucent = 0;
    long sourceOpaque = 0;
    long opaque = 0;
    for (int y = 0; y < tiles().height; ++y) {
        if (std::abs(latitudeOfRow(tiles(), y)) >= 60.0)
            continue;
        for (int x = 0; x < tiles().width; ++x) {
            const float source = tiles().at(x, y);
            const float map = cover().at(x, y);
            sourceOpaque += source > 0.95f;
            opaque += map > 0.95f;
            if (source > 0.1f && source < 0.9f) {
                ++thin;
                translucent += map > 0.05f && map < 0.95f;
            }
        }
    }
    ASSERT_GT(thin, static_cast<long>(tiles().width) * tiles().height / 10);
    EXPECT_GT(static_cast<double>(translucent) / thin, 0.95);
    EXPECT_LE(opaque, sourceOpaque + sourceOpaque / 20);
}
