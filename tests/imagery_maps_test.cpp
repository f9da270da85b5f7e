// The day, night and cloud maps made from the Visible Earth tiles: their detail is the tiles' own,
// no line shows where the tiles meet, and the day colours read as marble's Blue Marble does.
#include "basics/raster.h"
#include "outputs/asset_build.h"
#include "readers/source_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string models = std::string(VELTORA_RUNTIME_DIR) + "/models/";

const char* const imageryMaps[] = {"day.jpg", "night.jpg", "clouds.jpg"};

// The rows between 45 degrees north and south, where most of the land and the cloud lie.
Raster middleRows(const Raster& map)
{
    Raster band(map.width, map.height / 2, map.channels);
    std::copy(map.samples.begin() + static_cast<std::ptrdiff_t>(map.samples.size() / 4),
              map.samples.begin() + static_cast<std::ptrdiff_t>(map.samples.size() * 3 / 4), band.samples.begin());
    return band;
}

// A band of rows shrunk to 2700 px across and enlarged again.
Raster enlargedFrom2700(const Raster& band)
{
    return resizeMap(resizeMap(band, 2700, band.height * 2700 / band.width), band.width, band.height);
}

// Mean absolute difference between a band of a map and its copy shrunk to 2700 px and enlarged
// again: the detail the map holds above the 2700 px scale.
double detailAbove2700(const Raster& map)
{
    const Raster roundTrip = enlargedFrom2700(map);
    double sum = 0.0;
    for (std::size_t i = 0; i < map.samples.size(); ++i)
        sum += std::abs(map.samples[i] - roundTrip.samples[i]);
    return sum / static_cast<double>(map.samples.size());
}

// The step between the columns a and a + 1, as a mean size over the rows away from the poles.
double columnStep(const Raster& map, int a, int c)
{
    double sum = 0.0;
    for (int y = map.height / 20; y < map.height * 19 / 20; ++y)
        sum += std::abs(map.at((a + 1) % map.width, y, c) - map.at(a % map.width, y, c));
    return sum / (map.height * 9 / 10);
}

double rowStep(const Raster& map, int a, int c)
{
    double sum = 0.0;
    for (int x = 0; x < map.width; ++x)
        sum += std::abs(map.at(x, a + 1, c) - map.at(x, a, c));
    return sum / map.width;
}

// The step across a border against the steps 8, 16, 24 and 32 pixels to either side (edges of the
// JPEG's blocks, as the borders are), all channels together. A tenth of a grey level is added to
// both, so that flat black (the night map's dark sea) counts as seamless.
template <typename Step>
double borderRatio(const Raster& map, int border, int size, Step step)
{
    double beside = 0.0;
    double across = 0.0;
    for (int c = 0; c < map.channels; ++c) {
        across += step(map, (border - 1 + size) % size, c);
        for (int k = 1; k <= 4; ++k)
            for (int side : {-1, 1})
                beside += step(map, (border - 1 + side * 8 * k + size) % size, c) / 8.0;
    }
    const double flat = 0.1 / 255.0 * map.channels;
    return (across + flat) / (beside + flat);
}

int median(std::vector<int> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The step across a border against the steps beside it, as borderRatio does, in runs of 32 rows
// (or columns, along a row): a step over the whole border hides a cut a few hundred pixels long.
// The rows within 72 degrees of the equator; the count of runs over a ratio of 2. The steps beside
// it are the four on either side. Steps count from one grey level on: the maps are 8-bit, and a
// flat sea that rounds one way on one side and the other way on the other gives a ratio of 8 under
// a level. Runs where the water mask has a coast within 32 pixels are left out: a coast along a
// border is geography, not a seam.
int seamRuns(const Raster& map, const Raster& water, int border, bool alongRow)
{
    const int size = alongRow ? map.height : map.width;
    const int length = alongRow ? map.width : map.height;
    const int first = alongRow ? 0 : length / 10;
    const int last = alongRow ? length : length * 9 / 10;
    const auto sample = [&](const Raster& m, int a, int t, int c) {
        a = (a + size) % size;
        return alongRow ? m.at(t, a, c) : m.at(a, t, c);
    };
    const auto step = [&](int a, int t, int c) { return std::abs(sample(map, a + 1, t, c) - sample(map, a, t, c)); };
    int runs = 0;
    for (int start = first; start + 32 <= last; start += 32) {
        float wettest = 0.0f;
        float driest = 1.0f;
        double across = 0.0;
        double beside = 0.0;
        for (int t = start; t < start + 32; ++t) {
            for (int a = border - 33; a <= border + 32; ++a) {
                wettest = std::max(wettest, sample(water, a, t, 0));
                driest = std::min(driest, sample(water, a, t, 0));
            }
            for (int c = 0; c < map.channels; ++c) {
                across += step(border - 1, t, c);
                for (int k = 1; k <= 4; ++k)
                    for (int side : {-1, 1})
                        beside += step(border - 1 + side * k, t, c) / 8.0;
            }
        }
        if (wettest - driest > 0.5f)
            continue;
        const double level = 1.0 / 255.0 * map.channels * 32;
        runs += (std::max(across, level)) / (std::max(beside, level)) > 2.0 ? 1 : 0;
    }
    return runs;
}

} // namespace

TEST(ImageryMaps, HoldDetailAboveThe2700PxScale)
{
    // Each map against the same map made from a 2700 px picture (its copy at 2700 px, enlarged),
    // which holds next to none: so does marble's Blue Marble enlarged, as the day map was.
    const Raster old = middleRows(resizeMap(loadRaster(std::string("/usr/share/") + source::dayMap, 1), mapWidth, mapWidth / 2));
    EXPECT_LT(detailAbove2700(old), 3.0 * detailAbove2700(enlargedFrom2700(old)));
    std::printf("marble's Blue Marble enlarged: %.5f, the same enlarged from 2700 px %.5f\n", detailAbove2700(old), detailAbove2700(enlargedFrom2700(old)));
    for (const char* name : imageryMaps) {
        const Raster map = middleRows(loadRaster(models + name, 1));
        const double detail = detailAbove2700(map);
        const double enlarged = detailAbove2700(enlargedFrom2700(map));
        EXPECT_GT(detail, 3.0 * enlarged) << name << ": " << detail << " against " << enlarged << " for the map from 2700 px";
        std::printf("%s: detail above 2700 px %.5f, the same enlarged from 2700 px %.5f\n", name, detail, enlarged);
    }
}

TEST(ImageryMaps, ShowNoLineAtTheTileBordersTheWrapOrTheEquator)
{
    for (const char* name : imageryMaps) {
        const Raster map = loadRaster(models + name, std::string(name) == "clouds.jpg" ? 1 : 3);
        const struct {
            const char* border;
            double ratio;
        } borders[] = {
            {"90 W", borderRatio(map, map.width / 4, map.width, columnStep)},
            {"0", borderRatio(map, map.width / 2, map.width, columnStep)},
            {"90 E", borderRatio(map, map.width * 3 / 4, map.width, columnStep)},
            {"the wrap", borderRatio(map, 0, map.width, columnStep)},
            {"the equator", borderRatio(map, map.height / 2, map.height, rowStep)},
        };
        for (const auto& b : borders) {
            EXPECT_LT(b.ratio, 1.7) << name << " at " << b.border;
            std::printf("%s at %s: %.2f\n", name, b.border, b.ratio);
        }
    }
}

TEST(ImageryMaps, NoRunOfRowsShowsASeamAtTheWrapOrTheTileBorders)
{
    // Every map made from tiles: each border's runs over a ratio of 2 against what an ordinary
    // column (or row) of the same map has, the median of sixteen, at JPEG block edges as the
    // borders are. The water mask is left out: it is drawn from the land polygons, not from tiles,
    // and every step in it is a coast.
    const Raster mask = loadRaster(models + "water.jpg", 1);
    for (const char* name : {"day.jpg", "night.jpg", "clouds.jpg", "seadepth.jpg"}) {
        const Raster map = loadRaster(models + name, std::string(name) == "day.jpg" || std::string(name) == "night.jpg" ? 3 : 1);
        const Raster water = resizeMap(mask, map.width, map.height);
        std::vector<int> columns;
        std::vector<int> rows;
        for (int k = 0; k < 16; ++k) {
            columns.push_back(seamRuns(map, water, map.width * (2 * k + 1) / 32, false));
            if (k >= 4 && k < 12)
                rows.push_back(seamRuns(map, water, map.height * (2 * k + 1) / 32, true));
        }
        const int ordinaryColumns = median(columns);
        const int ordinaryRows = median(rows);
        const struct {
            const char* border;
            int runs;
            int ordinary;
        } borders[] = {
            {"the wrap", seamRuns(map, water, 0, false), ordinaryColumns},
            {"90 W", seamRuns(map, water, map.width / 4, false), ordinaryColumns},
            {"0", seamRuns(map, water, map.width / 2, false), ordinaryColumns},
            {"90 E", seamRuns(map, water, map.width * 3 / 4, false), ordinaryColumns},
            {"the equator", seamRuns(map, water, map.height / 2, true), ordinaryRows},
        };
        for (const auto& b : borders) {
            EXPECT_LE(b.runs, b.ordinary) << name << " at " << b.border;
            std::printf("%s at %s: %d runs over 2, ordinary lines %d\n", name, b.border, b.runs, b.ordinary);
        }
    }
}

TEST(ImageryMaps, TheWaterMasksEndsMeetAtTheWrap)
{
    // The mask is drawn from the land polygons, which are cut at 180 degrees: where its two ends
    // disagree about land and water, a polygon's cut shows. Across an ordinary column, only coasts
    // that cross it flip the mask; the wrap may have no more such rows than the busiest of them.
    const Raster mask = loadRaster(models + "water.jpg", 1);
    const auto flips = [&](int x) {
        int rows = 0;
        for (int y = 0; y < mask.height; ++y)
            rows += std::abs(mask.at((x + mask.width - 1) % mask.width, y) - mask.at(x, y)) > 0.5f;
        return rows;
    };
    int busiest = 0;
    for (int k = 0; k < 16; ++k)
        busiest = std::max(busiest, flips(mask.width * (2 * k + 1) / 32));
    EXPECT_LE(flips(0), busiest);
    std::printf("water.jpg: %d rows flip across the wrap, at most %d across ordinary columns\n", flips(0), busiest);
}

TEST(ImageryMaps, TheDayMapKeepsTheColoursOfMarblesBlueMarble)
{
    // Mean colours of ocean, land, ice and the polar caps, the new map shrunk to the old one's grid;
    // the water mask tells sea from land, and ice is what is white in the old picture. The polar
    // seas are left out: the old picture paints them by depth, the new one as photographed.
    const Raster old = loadRaster(std::string("/usr/share/") + source::dayMap, 3);
    const Raster day = resizeMap(loadRaster(models + "day.jpg", 3), old.width, old.height);
    const Raster water = resizeMap(loadRaster(models + "water.jpg", 1), old.width, old.height);
    enum Region { ocean, land, ice, poles, regions };
    const char* const names[] = {"ocean", "land", "ice", "poles"};
    double sums[regions][2][3] = {};
    double counts[regions] = {};
    for (int y = 0; y < old.height; ++y) {
        const double latitude = 90.0 - (y + 0.5) * 180.0 / old.height;
        for (int x = 0; x < old.width; ++x) {
            const double brightness = old.at(x, y, 0) + old.at(x, y, 1) + old.at(x, y, 2);
            Region region = regions;
            if (std::abs(latitude) > 80.0)
                region = water.at(x, y) < 0.1f ? poles : regions;
            else if (brightness > 2.1)
                region = ice;
            else if (std::abs(latitude) < 60.0 && water.at(x, y) > 0.9f)
                region = ocean;
            else if (std::abs(latitude) < 60.0 && water.at(x, y) < 0.1f)
                region = land;
            if (region == regions)
                continue;
            counts[region] += 1.0;
            for (int c = 0; c < 3; ++c) {
                sums[region][0][c] += old.at(x, y, c);
                sums[region][1][c] += day.at(x, y, c);
            }
        }
    }
    for (int r = 0; r < regions; ++r)
        for (int c = 0; c < 3; ++c) {
            const double before = sums[r][0][c] / counts[r] * 255.0;
            const double after = sums[r][1][c] / counts[r] * 255.0;
            EXPECT_NEAR(after, before, 8.0) << names[r] << ", channel " << c;
            std::printf("%s channel %d: %.1f before, %.1f after\n", names[r], c, before, after);
        }
}

TEST(ImageryMaps, EachLakeHasOneColour)
{
    // The tiles show western Lake Erie and Lake St Clair turbid, and graded like the sea they turned
    // into a mint patch with a hard edge; a lake is one body of deep fresh water. Only texels the
    // water mask holds wholly are read.
    const Raster day = loadRaster(models + "day.jpg", 3);
    const Raster water = loadRaster(models + "water.jpg", 1);
    const auto meanColour = [&](double west, double north, double east, double south) {
        std::array<double, 3> sum{};
        int count = 0;
        for (int y = static_cast<int>((90.0 - north) / 180.0 * day.height); y <= static_cast<int>((90.0 - south) / 180.0 * day.height); ++y)
            for (int x = static_cast<int>((west + 180.0) / 360.0 * day.width); x <= static_cast<int>((east + 180.0) / 360.0 * day.width); ++x) {
                if (water.at(x, y) < 0.95f)
                    continue;
                ++count;
                for (int c = 0; c < 3; ++c)
                    sum[static_cast<std::size_t>(c)] += 255.0 * day.at(x, y, c);
            }
        for (double& s : sum)
            s /= std::max(count, 1);
        return sum;
    };
    const std::array<double, 3> eastErie = meanColour(-81.0, 42.5, -80.0, 42.1);
    const struct {
        const char* name;
        std::array<double, 3> colour;
    } parts[] = {
        {"western Lake Erie", meanColour(-83.3, 41.9, -82.8, 41.6)},
        {"Lake St Clair", meanColour(-82.75, 42.6, -82.45, 42.35)},
    };
    for (const auto& part : parts)
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(part.colour[c], eastErie[c], 25.0) << part.name << ", channel " << c;
            std::printf("%s channel %zu: %.1f, the rest of Erie %.1f\n", part.name, c, part.colour[c], eastErie[c]);
        }
}

TEST(ImageryMaps, TheDeepWaterOfLargeLakesIsDarkAsInBlueMarble)
{
    // The tiles' lakes are near black and barely bluer than red; graded like the open sea, their
    // texels would scatter between black and the shallow sea's blue. An island or a stretch of shore
    // may lie in a box, a few texels.
    const Raster day = loadRaster(models + "day.jpg", 3);
    const struct {
        const char* name;
        double west, north, east, south;
    } lakes[] = {
        {"Lake Victoria", 32.4, -0.6, 33.4, -1.6},
        {"Lake Superior", -87.0, 47.9, -86.0, 47.4},
    };
    for (const auto& lake : lakes) {
        int texels = 0;
        int bright = 0;
        for (int y = static_cast<int>((90.0 - lake.north) / 180.0 * day.height); y <= static_cast<int>((90.0 - lake.south) / 180.0 * day.height); ++y) {
            for (int x = static_cast<int>((lake.west + 180.0) / 360.0 * day.width); x <= static_cast<int>((lake.east + 180.0) / 360.0 * day.width); ++x) {
                texels += 1;
                bright += 255.0f * (day.at(x, y, 0) + day.at(x, y, 1) + day.at(x, y, 2)) > 60.0f ? 1 : 0;
            }
        }
        EXPECT_LT(bright, texels / 20) << lake.name;
        std::printf("%s: %d of %d texels brighter than 60 (red + green + blue)\n", lake.name, bright, texels);
    }
}
