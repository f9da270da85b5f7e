// Normals of synthetic reliefs tilt away from the uphill side in the sphere's tangent frame, as
// steeply as the ground slopes, and as much east to west as north to south at every latitude.
#include "steps/normal_map.h"
#include "steps/polar_texels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

struct Ramp {
    const char* name;
    double east;  // metres of rise per column
    double north; // metres of rise per row towards the north
    int redSign;  // expected sign of the tangent (east) component
    int greenSign; // expected sign of the bitangent (north) component
};

const Ramp ramps[] = {
    {"flat", 0.0, 0.0, 0, 0},
    {"rising eastwards", 5000.0, 0.0, -1, 0},
    {"rising westwards", -5000.0, 0.0, 1, 0},
    {"rising northwards", 0.0, 5000.0, 0, -1},
    {"rising southwards", 0.0, -5000.0, 0, 1},
};

int sign(float value)
{
    return value > 0.01f ? 1 : value < -0.01f ? -1 : 0;
}

} // namespace

TEST(NormalMap, TiltsAwayFromTheUphillSide)
{
    for (const Ramp& ramp : ramps) {
        Raster heights(64, 32, 1);
        for (int y = 0; y < heights.height; ++y)
            for (int x = 0; x < heights.width; ++x)
                heights.at(x, y) = static_cast<float>(1000.0 + ramp.east * x - ramp.north * y);
        const Raster normals = normalMapFromHeights(heights, 10.0);
        // A pixel near the equator and away from the wrap-around column.
        const int x = 20;
        const int y = 16;
        EXPECT_EQ(sign(normals.at(x, y, 0) * 2.0f - 1.0f), ramp.redSign) << ramp.name;
        EXPECT_EQ(sign(normals.at(x, y, 1) * 2.0f - 1.0f), ramp.greenSign) << ramp.name;
        EXPECT_GT(normals.at(x, y, 2), 0.75f) << ramp.name << ": blue is up, the normal stays mostly outwards";
        const float length2 = [&] {
            float sum = 0.0f;
            for (int c = 0; c < 3; ++c)
                sum += (normals.at(x, y, c) * 2.0f - 1.0f) * (normals.at(x, y, c) * 2.0f - 1.0f);
            return sum;
        }();
        EXPECT_NEAR(length2, 1.0f, 1e-4f) << ramp.name;
    }
}

TEST(NormalMap, PolarRowsTiltAlikeEastAndNorth)
{
    // The relief source's noise, a few metres from texel to texel, with its rows averaged over a
    // row's height on the ground as the relief's are: on ground without a grain the normals lean
    // as much east to west as north to south, far north as at mid-latitudes. Read across single
    // texels of a polar row, the noise leaned the normals east to west three times as much.
    constexpr double pi = 3.14159265358979323846;
    constexpr double earthRadius = 6371000.0;
    Raster heights(2048, 1024, 1);
    std::uint32_t state = 12345;
    for (float& h : heights.samples) {
        state = state * 1664525u + 1013904223u;
        h = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 20.0f;
    }
    const Raster normals = normalMapFromHeights(evenPolarTexels(heights), 10.0);
    for (double latitude : {45.0, 75.0, 80.0, 84.0}) {
        const int y = static_cast<int>((90.0 - latitude) / 180.0 * heights.height);
        double east = 0.0;
        double north = 0.0;
        for (int row = y - 4; row <= y + 4; ++row) {
            for (int x = 0; x < normals.width; ++x) {
                east += std::abs(normals.at(x, row, 0) * 2.0f - 1.0f);
                north += std::abs(normals.at(x, row, 1) * 2.0f - 1.0f);
            }
        }
        EXPECT_GT(east / north, 0.8) << latitude << " degrees north";
        EXPECT_LT(east / north, 1.25) << latitude << " degrees north";
    }

    // A ground rising eastwards at 1 in 100 tilts by the same angle at every latitude.
    Raster ramp(2048, 1024, 1);
    for (int y = 0; y < ramp.height; ++y) {
        const double latitude = pi / 2.0 - (y + 0.5) * pi / ramp.height;
        for (int x = 0; x < ramp.width; ++x)
            ramp.at(x, y) = static_cast<float>(0.01 * earthRadius * std::cos(latitude) * 2.0 * pi * std::min(x, ramp.width - x) / ramp.width);
    }
    const Raster rampNormals = normalMapFromHeights(ramp, 1.0);
    for (double latitude : {0.0, 45.0, 80.0}) {
        const int y = static_cast<int>((90.0 - latitude) / 180.0 * ramp.height);
        EXPECT_NEAR(rampNormals.at(ramp.width / 4, y, 0) * 2.0f - 1.0f, -0.01, 2e-4) << latitude << " degrees north";
    }
}
