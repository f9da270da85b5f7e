// The terrace fill turns an 8-bit staircase into the slope it stood for and keeps sharp relief.
#include "steps/terrace_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int width = 256;
constexpr int height = 64;
constexpr int tileSize = 128;

std::vector<unsigned char> greyOf(unsigned char (*level)(int x, int y))
{
    std::vector<unsigned char> grey(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            grey[static_cast<std::size_t>(y * width + x)] = level(x, y);
    return grey;
}

} // namespace

TEST(TerraceFill, AStaircaseBecomesAnEvenSlope)
{
    // A slope of a level every 16 columns, quantised, rising to the middle and falling back so that
    // the wrap joins: treads 16 columns wide between risers of one level.
    const std::vector<unsigned char> grey = greyOf([](int x, int) {
        return static_cast<unsigned char>(100 + std::min(x, width - x) / 16);
    });
    const Raster filled = fillTerraces(grey, width, height, tileSize);
    const int y = height / 2;
    int flat = 0;
    double steepest = 0.0;
    for (int x = 20; x < width / 2 - 20; ++x) {
        const double step = (filled.at(x, y) - filled.at(x - 1, y)) * 255.0;
        flat += step < 0.01 ? 1 : 0;
        steepest = std::max(steepest, step);
    }
    EXPECT_EQ(flat, 0) << "columns still on a flat tread";
    EXPECT_LT(steepest, 3.0 / 16.0) << "a riser is still steeper than the slope it stands in";
}

TEST(TerraceFill, SharpReliefStaysWithinItsBand)
{
    // A lone peak of 150 levels over flat ground, away from the tiles' edges: the fill must not
    // melt it down.
    const std::vector<unsigned char> grey = greyOf([](int x, int y) {
        return static_cast<unsigned char>(std::abs(x - 64) <= 2 && std::abs(y - 32) <= 2 ? 200 : 50);
    });
    const Raster filled = fillTerraces(grey, width, height, tileSize);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double source = grey[static_cast<std::size_t>(y * width + x)];
            ASSERT_NEAR(filled.at(x, y) * 255.0, source, 5.0 + 1e-3) << "at " << x << ", " << y;
        }
    }
    EXPECT_GT(filled.at(64, 32) * 255.0, 197.0);
}
