// Water lies at its own level: the ocean at 0, a lake on a plateau at its shore's height.
#include "steps/lake_level.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(LakeLevel, TheOceanLiesAtZeroAndALakeAtItsShore)
{
    // A plateau 3000 m high over the western half with a lake in it whose relief reads 0 m (as a
    // source without lake levels gives it), and the ocean over the eastern half.
    const int width = 128;
    const int height = 64;
    Raster heights(width, height, 1);
    Raster water(width, height, 1);
    const auto inLake = [](int x, int y) { return std::hypot(x - 32.0, y - 32.0) < 8.0; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool ocean = x >= width / 2;
            water.at(x, y) = ocean || inLake(x, y) ? 1.0f : 0.0f;
            heights.at(x, y) = ocean || inLake(x, y) ? 0.0f : 3000.0f + static_cast<float>(y % 3);
        }
    }
    // One coast texel half water, on the lake's shore.
    water.at(32, 23) = 0.5f;
    levelWater(heights, water);

    EXPECT_NEAR(heights.at(32, 32), 3001.0f, 1.0f) << "the lake's middle";
    EXPECT_NEAR(heights.at(26, 30), 3001.0f, 1.0f) << "the lake near its shore";
    EXPECT_NEAR(heights.at(32, 23), 3000.5f, 1.0f) << "the coast texel between the shore and the lake";
    EXPECT_EQ(heights.at(100, 32), 0.0f) << "the ocean";
    EXPECT_EQ(heights.at(10, 10), 3001.0f) << "land keeps its height";
}
