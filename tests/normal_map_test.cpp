// Normals of synthetic reliefs tilt away from the uphill side in the sphere's tangent frame.
#include "steps/normal_map.h"

#include <gtest/gtest.h>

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
