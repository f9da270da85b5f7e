// The generated cloud map against its source, OpenUniverse's weather-satellite composite: the
// composite's flat polar caps are gone, its seam at the date line is closed, and its thin cloud
// stays thin.
#include "cloud_cover.h"
#include "raster.h"
#include "source_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const Raster& composite()
{
    static const Raster picture = loadRaster(std::string("/usr/share/") + source::cloudMap, 1);
    return picture;
}

// The built map, area-averaged back to the composite's grid so that pixels correspond.
const Raster& coverAtSourceSize()
{
    static const Raster map = resizeMap(loadRaster(std::string(VELTORA_RUNTIME_DIR) + "/models/clouds.jpg", 1),
                                        composite().width, composite().height);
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

// Mean absolute difference between two columns, over the rows within 70 degrees of the equator.
double columnDifference(const Raster& map, int a, int b)
{
    double sum = 0.0;
    int rows = 0;
    for (int y = 0; y < map.height; ++y) {
        if (std::abs(latitudeOfRow(map, y)) > 70.0)
            continue;
        sum += std::abs(map.at(a, y) - map.at(b, y));
        ++rows;
    }
    return sum / rows;
}

// The median of the differences between neighbouring columns away from the wrap.
double typicalNeighbourDifference(const Raster& map)
{
    std::vector<double> differences;
    for (int x = 0; x + 1 < map.width; ++x)
        differences.push_back(columnDifference(map, x, x + 1));
    std::nth_element(differences.begin(), differences.begin() + static_cast<std::ptrdiff_t>(differences.size() / 2), differences.end());
    return differences[differences.size() / 2];
}

} // namespace

TEST(CloudMap, HasNoPolarVeil)
{
    for (int y = 0; y < coverAtSourceSize().height; ++y) {
        const double latitude = latitudeOfRow(coverAtSourceSize(), y);
        if (std::abs(latitude) < 78.0)
            continue;
        // The composite is a flat white cap there; the map has no cloud left over it.
        EXPECT_GT(rowMean(composite(), y), 0.95) << "latitude " << latitude;
        EXPECT_LT(rowMean(coverAtSourceSize(), y), 0.02) << "latitude " << latitude;
    }
    // The cover fades out towards the cap without a step from one row to the next.
    for (int y = 1; y < coverAtSourceSize().height; ++y)
        EXPECT_LT(std::abs(rowMean(coverAtSourceSize(), y) - rowMean(coverAtSourceSize(), y - 1)), 0.05)
            << "latitude " << latitudeOfRow(coverAtSourceSize(), y);
    // Real cover stays where it was: the stormy Southern Ocean.
    EXPECT_GT(rowMean(coverAtSourceSize(), static_cast<int>((90.0 + 55.0) / 180.0 * coverAtSourceSize().height)), 0.3);
}

TEST(CloudMap, HasNoSeamAtTheWrap)
{
    // The composite's edges do not match: across the wrap its columns differ far more than
    // neighbours elsewhere. The map's do not.
    const Raster& source = composite();
    EXPECT_GT(columnDifference(source, source.width - 1, 0), 1.5 * typicalNeighbourDifference(source));
    const Raster& map = coverAtSourceSize();
    EXPECT_LT(columnDifference(map, map.width - 1, 0), 1.2 * typicalNeighbourDifference(map))
        << columnDifference(map, map.width - 1, 0) << " " << typicalNeighbourDifference(map);
    // The full-size map, as the sampler reads it across the wrap.
    const Raster full = loadRaster(std::string(VELTORA_RUNTIME_DIR) + "/models/clouds.jpg", 1);
    EXPECT_LT(columnDifference(full, full.width - 1, 0), 1.2 * typicalNeighbourDifference(full))
        << columnDifference(full, full.width - 1, 0) << " " << typicalNeighbourDifference(full);
}

TEST(CloudMap, KeepsThinCloudTranslucent)
{
    // Histograms of the composite and the map over the same places, away from the caps. The
    // composite's thin cloud and haze, the grey levels between its median and its brightest
    // sixth, mostly stay translucent in the map; and the map is no more often opaque than the
    // composite is white.
    const Raster& source = composite();
    const Raster& map = coverAtSourceSize();
    std::vector<float> greys;
    for (int y = 0; y < source.height; ++y)
        if (std::abs(latitudeOfRow(source, y)) < 60.0)
            for (int x = 0; x < source.width; ++x)
                greys.push_back(source.at(x, y));
    std::vector<float> sorted = greys;
    std::sort(sorted.begin(), sorted.end());
    const float median = sorted[sorted.size() / 2];
    const float brightSixth = sorted[sorted.size() * 5 / 6];

    long thin = 0;
    long translucent = 0;
    long white = 0;
    long opaque = 0;
    long total = 0;
    for (int y = 0; y < source.height; ++y) {
        if (std::abs(latitudeOfRow(source, y)) >= 60.0)
            continue;
        for (int x = 0; x < source.width; ++x) {
            const float grey = source.at(x, y);
            const float cover = map.at(x, y);
            ++total;
            white += grey > 0.95f;
            opaque += cover > 0.95f;
            if (grey > median && grey < brightSixth) {
                ++thin;
                translucent += cover > 0.1f && cover < 0.9f;
            }
        }
    }
    ASSERT_GT(thin, total / 5);
    EXPECT_GT(static_cast<double>(translucent) / thin, 0.6);
    EXPECT_LE(opaque, white);
}
