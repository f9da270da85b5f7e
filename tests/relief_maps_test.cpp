// The generated normal map shows the relief as the ground is: smooth ice and basins without terraces,
// mountains at a moderate tilt, lakes without a cliff at their shore, and no seam at the wrap or at
// the relief tiles' borders.
#include "basics/raster.h"
#include "readers/source_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string models = std::string(VELTORA_RUNTIME_DIR) + "/models/";

const Raster& normalMap()
{
    static const Raster map = loadRaster(models + "normals.jpg", 3);
    return map;
}

const Raster& waterMap()
{
    static const Raster map = loadRaster(models + "water.jpg", 1);
    return map;
}

// Degrees between a texel's normal and the vertical.
double tiltAt(const Raster& normals, int x, int y)
{
    const double east = normals.at(x, y, 0) * 2.0 - 1.0;
    const double north = normals.at(x, y, 1) * 2.0 - 1.0;
    const double up = normals.at(x, y, 2) * 2.0 - 1.0;
    return std::atan2(std::hypot(east, north), up) * 180.0 / 3.14159265358979323846;
}

int columnOf(const Raster& map, double longitude)
{
    return static_cast<int>((longitude + 180.0) / 360.0 * map.width);
}

int rowOf(const Raster& map, double latitude)
{
    return static_cast<int>((90.0 - latitude) / 180.0 * map.height);
}

double percentile(std::vector<double> values, double fraction)
{
    const std::size_t at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

struct Region {
    const char* name;
    double west, east, south, north; // degrees
    double medianAbove;              // lowest median tilt, degrees
    double medianBelow;              // highest median tilt
    double highFraction;             // the percentile held under `highBelow`
    double highBelow;
};

// The ice sheet's interior and the Tarim basin slope by well under a degree: a high percentile
// catches the risers between flat treads. Mountains are clear but not drawn at cliff steepness.
const Region regions[] = {
    {"Greenland's interior", -45.0, -32.0, 70.0, 77.0, 0.0, 90.0, 0.90, 5.0},
    {"Tarim basin", 80.0, 87.0, 38.0, 40.5, 0.0, 90.0, 0.90, 8.0},
    {"Alps", 6.0, 13.0, 45.5, 47.5, 8.0, 35.0, 0.99, 65.0},
    {"Himalaya", 80.0, 90.0, 27.5, 30.0, 8.0, 35.0, 0.99, 65.0},
    {"Zagros", 48.0, 54.0, 28.0, 34.0, 0.0, 90.0, 0.99, 65.0},
    {"Elburz", 50.0, 54.0, 35.5, 37.0, 0.0, 90.0, 0.99, 65.0},
    {"Altiplano", -70.0, -66.0, -20.0, -15.0, 0.0, 90.0, 0.99, 65.0},
    {"Andes", -72.0, -68.0, -35.0, -30.0, 0.0, 90.0, 0.99, 65.0},
    {"Tibetan plateau", 85.0, 95.0, 31.0, 35.0, 0.0, 90.0, 0.99, 65.0},
    {"Red Sea hills", 34.0, 37.0, 18.0, 24.0, 0.0, 90.0, 0.99, 65.0},
    {"Antarctic plateau", 40.0, 120.0, -82.0, -75.0, 0.0, 90.0, 0.99, 65.0},
};

} // namespace

TEST(ReliefMaps, TiltsInEachRegionAreTheGround)
{
    const Raster& normals = normalMap();
    for (const Region& region : regions) {
        std::vector<double> tilts;
        for (int y = rowOf(normals, region.north); y < rowOf(normals, region.south); ++y)
            for (int x = columnOf(normals, region.west); x < columnOf(normals, region.east); ++x)
                tilts.push_back(tiltAt(normals, x, y));
        const double median = percentile(tilts, 0.5);
        const double high = percentile(tilts, region.highFraction);
        EXPECT_GE(median, region.medianAbove) << region.name;
        EXPECT_LE(median, region.medianBelow) << region.name;
        EXPECT_LT(high, region.highBelow) << region.name << ": percentile " << region.highFraction * 100 << " at " << high << " degrees";
        std::printf("%-22s median %5.1f  90th %5.1f  99th %5.1f degrees\n", region.name, median, percentile(tilts, 0.9), percentile(tilts, 0.99));
    }
}

// A grain along the meridians shows as normals that change faster across them than along them. The
// normals one texel's height apart on the ground, east to west (1 / cos(latitude) texels) and north
// to south (one row), differ alike on ground without a grain. A fill of the terraces on the grid
// rather than on the ground gave 2.5 on Greenland and 3.2 on the Antarctic plateau; on the ground
// both are near 1.
TEST(ReliefMaps, TheIceSheetsHaveNoGrainAlongTheMeridians)
{
    const Raster& normals = normalMap();
    const Region sheets[] = {regions[0], regions[10]};
    for (const Region& region : sheets) {
        double across = 0.0;
        double along = 0.0;
        for (int y = rowOf(normals, region.north); y < rowOf(normals, region.south); ++y) {
            const double latitude = 90.0 - (y + 0.5) * 180.0 / normals.height;
            const int step = static_cast<int>(std::lround(1.0 / std::cos(latitude * 3.14159265358979323846 / 180.0)));
            for (int x = columnOf(normals, region.west); x < columnOf(normals, region.east); ++x) {
                for (int c = 0; c < 2; ++c) {
                    across += std::abs(normals.at(x + step, y, c) - normals.at(x, y, c));
                    along += std::abs(normals.at(x, y + 1, c) - normals.at(x, y, c));
                }
            }
        }
        EXPECT_LT(across / along, 1.3) << region.name << ": across the meridians " << across << ", along them " << along;
    }
}

TEST(ReliefMaps, LakesHaveNoCliffAtTheirShore)
{
    // Land within two texels of the lake against the land from three to eight texels out: a shore
    // step shows as a ring of tilted texels, and moves the ring's median.
    const struct {
        const char* name;
        double west, east, south, north;
    } lakes[] = {
        {"Lake Victoria", 31.3, 34.3, -3.2, 0.7},
        {"Lake Titicaca", -70.2, -68.5, -16.8, -15.1},
    };
    const Raster& normals = normalMap();
    const Raster& water = waterMap();
    for (const auto& lake : lakes) {
        const int x0 = columnOf(water, lake.west);
        const int x1 = columnOf(water, lake.east);
        const int y0 = rowOf(water, lake.north);
        const int y1 = rowOf(water, lake.south);
        const int reach = 8;
        // Chebyshev distance of each land texel to the nearest water texel, up to `reach`.
        const auto distanceToWater = [&](int x, int y) {
            for (int d = 1; d <= reach; ++d)
                for (int dy = -d; dy <= d; ++dy)
                    for (int dx = -d; dx <= d; ++dx)
                        if ((std::abs(dx) == d || std::abs(dy) == d) && water.at(x + dx, y + dy) > 0.5f)
                            return d;
            return reach + 1;
        };
        // The mainland round the lake, reached from the box's edge over land: islands are hills of
        // their own and stand for no shore.
        const int boxWidth = x1 - x0;
        std::vector<char> mainland(static_cast<std::size_t>(boxWidth * (y1 - y0)), 0);
        std::vector<std::pair<int, int>> queue;
        const auto reach4 = [&](int x, int y) {
            char& seen = mainland[static_cast<std::size_t>((y - y0) * boxWidth + (x - x0))];
            if (!seen && water.at(x, y) <= 0.5f) {
                seen = 1;
                queue.emplace_back(x, y);
            }
        };
        for (int x = x0; x < x1; ++x) {
            reach4(x, y0);
            reach4(x, y1 - 1);
        }
        for (int y = y0; y < y1; ++y) {
            reach4(x0, y);
            reach4(x1 - 1, y);
        }
        for (std::size_t next = 0; next < queue.size(); ++next) {
            const auto [x, y] = queue[next];
            if (x > x0) reach4(x - 1, y);
            if (x + 1 < x1) reach4(x + 1, y);
            if (y > y0) reach4(x, y - 1);
            if (y + 1 < y1) reach4(x, y + 1);
        }
        std::vector<double> ring;
        std::vector<double> beyond;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (!mainland[static_cast<std::size_t>((y - y0) * boxWidth + (x - x0))])
                    continue;
                const int d = distanceToWater(x, y);
                if (d > reach)
                    continue;
                (d <= 2 ? ring : beyond).push_back(tiltAt(normals, x, y));
            }
        }
        ASSERT_GT(ring.size(), 100u) << lake.name;
        ASSERT_GT(beyond.size(), 100u) << lake.name;
        const double shore = percentile(ring, 0.5);
        const double land = percentile(beyond, 0.5);
        EXPECT_LE(shore, land) << lake.name << ": median tilt at the shore against the land beyond";
        std::printf("%-14s shore %5.2f  beyond %5.2f degrees\n", lake.name, shore, land);
    }
}

namespace {

// For a border between columns (or rows) `border - 1` and `border`, the number of runs of 32 rows (or
// columns) in which the step across it is more than twice the mean step between the columns beside
// it. A step across within the picture's own noise (a level and a half of 255, mean over the run and
// the two slope channels) is no seam and counts for nothing.
int steppedRuns(const Raster& map, int border, bool vertical)
{
    const int length = vertical ? map.height : map.width;
    const int size = vertical ? map.width : map.height;
    const auto sample = [&](int along, int across, int c) {
        return vertical ? map.at(((across % size) + size) % size, along, c) : map.at(along, std::clamp(across, 0, size - 1), c);
    };
    const auto step = [&](int along, int across, int c) { return std::abs(sample(along, across, c) - sample(along, across - 1, c)); };
    int runs = 0;
    for (int start = 0; start + 32 <= length; start += 32) {
        double acrossSum = 0.0;
        double besideSum = 0.0;
        for (int t = start; t < start + 32; ++t) {
            for (int c = 0; c < 2; ++c) {
                acrossSum += step(t, border, c);
                for (int k = 2; k <= 5; ++k)
                    besideSum += 0.125 * (step(t, border + k - 1, c) + step(t, border - k + 1, c));
            }
        }
        if (acrossSum / 64.0 > 1.5 / 255.0 && acrossSum > 2.0 * besideSum)
            ++runs;
    }
    return runs;
}

} // namespace

TEST(ReliefMaps, NoSeamAtTheWrapOrTheReliefTiles)
{
    // The relief's tiles lie 16 across and 8 down; ordinary columns and rows halfway between their
    // borders set what the map's own detail gives.
    const Raster& normals = normalMap();
    const int columns = source::reliefColumns;
    const int rows = source::reliefRows;
    int ordinaryColumns = 0;
    for (int i = 0; i < columns; ++i)
        ordinaryColumns = std::max(ordinaryColumns, steppedRuns(normals, (2 * i + 1) * normals.width / (2 * columns), true));
    int ordinaryRows = 0;
    for (int i = 0; i < rows; ++i)
        ordinaryRows = std::max(ordinaryRows, steppedRuns(normals, (2 * i + 1) * normals.height / (2 * rows), false));
    for (int i = 0; i < columns; ++i) {
        const int border = i * normals.width / columns;
        EXPECT_LE(steppedRuns(normals, border, true), ordinaryColumns) << "column " << border << (i == 0 ? " (the wrap)" : "");
    }
    for (int i = 1; i < rows; ++i) {
        const int border = i * normals.height / rows;
        EXPECT_LE(steppedRuns(normals, border, false), ordinaryRows) << "row " << border;
    }
    std::printf("ordinary columns %d, rows %d runs\n", ordinaryColumns, ordinaryRows);
}
