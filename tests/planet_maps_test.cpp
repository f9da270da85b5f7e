// The generated planet maps agree with each other and with the Earth: land, sea and depth at known places.
#include "basics/raster.h"
#include "outputs/asset_build.h"
#include "readers/relief.h"
#include "support/built_maps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string models = std::string(VELTORA_RUNTIME_DIR) + "/models/";

struct Place {
    const char* name;
    double longitude;
    double latitude;
    bool land;
};

const Place places[] = {
    {"Sahara", 10.0, 23.0, true},
    {"Gobi", 105.0, 43.0, true},
    {"Amazon basin", -62.0, -4.0, true},
    {"Australian outback", 133.0, -25.0, true},
    {"mid-Pacific", -150.0, 0.0, false},
    {"Gulf of Guinea", 0.0, 0.0, false},
    {"Indian Ocean", 75.0, -20.0, false},
    {"Lake Superior", -87.5, 47.7, false},
    {"Caspian Sea", 51.0, 41.0, false},
    {"Lake Victoria", 33.0, -1.0, false},
    {"Lake Baikal", 108.0, 53.3, false},
};

float sampleAt(const Raster& map, double longitude, double latitude, int channel = 0)
{
    const int x = static_cast<int>((longitude + 180.0) / 360.0 * map.width);
    const int y = static_cast<int>((90.0 - latitude) / 180.0 * map.height);
    return map.at(x, y, channel);
}

// Each generated map is decoded once for the whole test program.
} // namespace

TEST(ReliefScale, FollowsTheLegendStops)
{
    EXPECT_NEAR(heightFromGrey(seaLevelGrey), 0.0, 1e-9);
    EXPECT_NEAR(heightFromGrey(0.0), -11000.0, 1e-9);
    EXPECT_NEAR(heightFromGrey(0.95 * 255), 7000.0, 1e-6);
    EXPECT_NEAR(heightFromGrey(0.28 * 255), -200.0, 1e-6);
    EXPECT_LT(heightFromGrey(seaLevelGrey - 1.0), 0.0);
    EXPECT_GT(heightFromGrey(seaLevelGrey + 1.0), 0.0);
}

TEST(ReliefScale, RunsStraightBetweenTheStopsAndHoldsBeyondTheEnds)
{
    // Points between neighbouring stops of the legend, with the heights a straight line between
    // them gives; the last slope, 5000 to 7000 m, goes on to the brightest grey.
    const struct {
        double palette; // 0 to 1
        double height;
    } cases[] = {
        {0.035, -8750.0},  {0.245, -1100.0}, {0.3275, -37.5}, {0.345, -25.0}, {0.415, 25.0},
        {0.645, 750.0},    {0.86, 3500.0 + 1500.0 * 3.0 / 7.0}, {0.9125, 5500.0}, {0.975, 8000.0},
        {1.0, 9000.0},     {1.2, 9000.0},    {-0.1, -11000.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(heightFromGrey(c.palette * 255.0), c.height, 1e-6) << "palette position " << c.palette;
    }
    // Never flat and never back down on the way up.
    for (double grey = 0.5; grey <= 255.0; grey += 0.5) {
        EXPECT_GT(heightFromGrey(grey), heightFromGrey(grey - 0.5)) << "grey " << grey;
    }
}

TEST(PlanetMaps, EachMapHasItsSize)
{
    const struct {
        const char* name;
        int width;
    } maps[] = {{"day.jpg", mapWidth}, {"night.jpg", mapWidth}, {"normals.jpg", mapWidth}, {"water.jpg", mapWidth}, {"clouds.jpg", mapWidth}, {"seadepth.jpg", seaDepthMapWidth}};
    for (const auto& map : maps) {
        const Raster picture = loadRaster(models + map.name, 1);
        EXPECT_EQ(picture.width, map.width) << map.name;
        EXPECT_EQ(picture.height, map.width / 2) << map.name;
    }
}

TEST(PlanetMaps, TheOneChannelMapsAreGreyInEveryColour)
{
    // The clouds are written as a colour picture; their value must be the same in all three
    // colours, as it is in the grey sea depth map.
    for (const char* name : {"clouds.jpg", "seadepth.jpg"}) {
        const Raster picture = loadRaster(models + name, 3);
        float largest = 0.0f;
        for (std::size_t i = 0; i < picture.samples.size(); i += 3) {
            largest = std::max({largest, std::fabs(picture.samples[i] - picture.samples[i + 1]),
                std::fabs(picture.samples[i] - picture.samples[i + 2])});
        }
        EXPECT_EQ(largest, 0.0f) << name;
    }
}

TEST(PlanetMaps, TheWaterMapsRedIsItsMaskAlone)
{
    // The water map holds its mask in red and the roughness in green (sea_roughness_test.cpp). Away
    // from the coasts, where red's 9 x 9 texels round a texel are all wet or all dry, red is the open
    // sea's or the dry land's own value, whatever streaks the green holds there: coded as brightness
    // and colour, the green's streaks round into the red at one texel in 35.
    const Raster& water = waterMap();
    const int width = water.width;
    const int height = water.height;
    std::vector<unsigned char> red(water.samples.size());
    std::transform(water.samples.begin(), water.samples.end(), red.begin(), [](float value) { return static_cast<unsigned char>(std::lround(value * 255.0f)); });
    // The least and greatest red within four texels, along the rows and then down the columns.
    std::vector<unsigned char> least(red.size());
    std::vector<unsigned char> greatest(red.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char low = 255;
            unsigned char high = 0;
            for (int d = -4; d <= 4; ++d) {
                const unsigned char value = red[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>((x + d + width) % width)];
                low = std::min(low, value);
                high = std::max(high, value);
            }
            least[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = low;
            greatest[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = high;
        }
    }
    std::size_t sea = 0;
    std::size_t land = 0;
    std::size_t seaOff = 0;
    std::size_t landOff = 0;
    for (int y = 4; y < height - 4; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char low = 255;
            unsigned char high = 0;
            for (int d = -4; d <= 4; ++d) {
                const std::size_t i = static_cast<std::size_t>(y + d) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
                low = std::min(low, least[i]);
                high = std::max(high, greatest[i]);
            }
            const unsigned char value = red[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            if (low >= 200) {
                ++sea;
                seaOff += value < 253 ? 1 : 0;
            } else if (high <= 55) {
                ++land;
                landOff += value > 2 ? 1 : 0;
            }
        }
    }
    std::printf("water.jpg: %zu of %zu open sea texels below 253, %zu of %zu dry land texels above 2\n", seaOff, sea, landOff, land);
    EXPECT_LT(static_cast<double>(seaOff), 0.005 * static_cast<double>(sea));
    EXPECT_LT(static_cast<double>(landOff), 0.005 * static_cast<double>(land));
}

TEST(PlanetMaps, WaterAndReliefHoldDetailBeyondThe2700PixelScale)
{
    // What a map holds beyond 2700 px: its difference from a copy shrunk to 2700 px and enlarged again.
    // A map that was itself enlarged from 2700 px holds a little, from the enlarging's own sharpness.
    const auto soft = [](const Raster& map) { return resizeMap(resizeMap(map, 2700, 1350), map.width, map.height); };
    const auto detail = [&](const Raster& map) {
        const Raster softened = soft(map);
        double sum = 0.0;
        for (std::size_t i = 0; i < map.samples.size(); ++i)
            sum += std::pow(map.samples[i] - softened.samples[i], 2.0);
        return std::sqrt(sum / static_cast<double>(map.samples.size()));
    };
    const struct {
        const char* name;
        int channel; // of the picture's red, green and blue
    } maps[] = {{"water.jpg", 0}, {"normals.jpg", 0}, {"normals.jpg", 1}};
    for (const auto& map : maps) {
        const Raster picture = loadRaster(models + map.name, 3);
        Raster channel(picture.width, picture.height, 1);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                channel.at(x, y) = picture.at(x, y, map.channel);
        const double own = detail(channel);
        const double enlarged = detail(soft(channel));
        EXPECT_GT(own, 3.0 * enlarged) << map.name << " channel " << map.channel << ": " << own << " against " << enlarged << " enlarged";
    }
}

TEST(PlanetMaps, KnownPlacesAreLandOrWaterInEveryMap)
{
    for (const Place& place : places) {
        const float wet = sampleAt(waterMap(), place.longitude, place.latitude);
        const float depth = sampleAt(seaDepthMap(), place.longitude, place.latitude);
        const float blueExcess = sampleAt(dayMap(), place.longitude, place.latitude, 2)
                                 - std::max(sampleAt(dayMap(), place.longitude, place.latitude, 0), sampleAt(dayMap(), place.longitude, place.latitude, 1));
        if (place.land) {
            EXPECT_LT(wet, 0.1f) << place.name;
            EXPECT_LT(depth, 0.05f) << place.name;
            EXPECT_LT(blueExcess, 0.0f) << place.name;
        } else {
            EXPECT_GT(wet, 0.9f) << place.name;
        }
    }
    EXPECT_GT(sampleAt(seaDepthMap(), -150.0, 0.0), 0.5f) << "the deep Pacific reads deep";
}

TEST(PlanetMaps, TheMarianaTrenchIsTheDeepestSea)
{
    int deepestX = 0;
    int deepestY = 0;
    for (int y = 0; y < seaDepthMap().height; ++y)
        for (int x = 0; x < seaDepthMap().width; ++x)
            if (seaDepthMap().at(x, y) > seaDepthMap().at(deepestX, deepestY)) {
                deepestX = x;
                deepestY = y;
            }
    const double longitude = (deepestX + 0.5) / seaDepthMap().width * 360.0 - 180.0;
    const double latitude = 90.0 - (deepestY + 0.5) / seaDepthMap().height * 180.0;
    EXPECT_NEAR(longitude, 142.2, 3.0);
    EXPECT_NEAR(latitude, 11.3, 3.0);
}

TEST(PlanetMaps, TheAntarcticIceShelvesAreDry)
{
    // The land polygons end at the grounding line; the shelves' ice must not glint or show sea depth.
    const struct {
        const char* name;
        double longitude;
        double latitude;
    } shelves[] = {{"Ross", -175.0, -81.0}, {"Ronne", -60.0, -79.0}, {"Filchner", -40.0, -79.5}};
    for (const auto& shelf : shelves) {
        EXPECT_LT(sampleAt(waterMap(), shelf.longitude, shelf.latitude), 0.1f) << shelf.name;
        EXPECT_LT(sampleAt(seaDepthMap(), shelf.longitude, shelf.latitude), 0.05f) << shelf.name;
    }
    // The Ross Sea off the shelf lies under the winter pack, dry in the mask, but it is sea.
    EXPECT_GT(sampleAt(seaDepthMap(), -175.0, -76.0), 0.1f) << "the Ross Sea off the shelf";
}

TEST(PlanetMaps, TheMaskHoldsWaterWhereThePhotographsShowIt)
{
    // The land polygons hold Lake Eyre and Lake Torrens as water, where the photographs show white
    // salt, and Larsen C and the Amery ice shelf as sea, where they show ice; they miss the Toshka
    // lakes, dark water in the desert west of Lake Nasser.
    const struct {
        const char* name;
        double longitude;
        double latitude;
    } dry[] = {{"Lake Eyre", 137.3, -28.4}, {"Lake Torrens", 137.9, -31.0}, {"Larsen C", -61.5, -67.5}, {"the Amery ice shelf", 71.0, -70.5}};
    for (const auto& place : dry)
        EXPECT_LT(sampleAt(waterMap(), place.longitude, place.latitude), 0.1f) << place.name;
    int toshka = 0;
    for (double latitude = 22.5; latitude < 23.8; latitude += 0.01)
        for (double longitude = 29.5; longitude < 31.0; longitude += 0.01)
            toshka += sampleAt(waterMap(), longitude, latitude) > 0.5f ? 1 : 0;
    EXPECT_GT(toshka, 20) << "samples of water among the Toshka lakes, a hundredth of a degree apart";
}

TEST(PlanetMaps, TheWeddellSeaNoDataPatchIsRepainted)
{
    // South of about 58 degrees south the source shows a flat, much darker rectangle with a straight
    // northern edge; repainted, the sea on both sides of that edge has about the same brightness.
    double north = 0.0;
    double south = 0.0;
    int count = 0;
    for (double longitude = 0.0; longitude < 60.0; longitude += 0.5, ++count) {
        north += sampleAt(dayMap(), longitude, -56.5, 2);
        south += sampleAt(dayMap(), longitude, -60.0, 2);
    }
    EXPECT_NEAR(north / count, south / count, 0.03);
}
