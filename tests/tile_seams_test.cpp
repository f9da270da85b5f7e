// Joining tiles on small maps drawn for each fault of the sources' tile edges.
#include "basics/raster.h"
#include "steps/tile_seams.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float level = 1.0f / 255.0f;

// Two tiles side by side, 64 x 64 texels, one flat grey; the border between them at x = 32.
Raster flatTiles()
{
    return Raster(64, 64, 1, 100.0f * level);
}

// The largest step between neighbours in a row, from x0 to x1, in grey levels.
float largestStep(const Raster& map, int y, int x0, int x1)
{
    float largest = 0.0f;
    for (int x = x0; x < x1; ++x)
        largest = std::max(largest, std::abs(map.at(x + 1, y) - map.at(x, y)) / level);
    return largest;
}

} // namespace

TEST(TileSeams, TheTilesDarkenedEdgePixelsMeetTheirNeighbours)
{
    // The sources' tiles are a level or two darker in their outermost pixels, in stretches of a
    // block: a dark line along the border.
    Raster map = flatTiles();
    for (int y = 16; y < 32; ++y) {
        map.at(31, y) -= 2.0f * level;
        map.at(32, y) -= 1.5f * level;
    }
    joinTiles(map, 2, 1, 8);
    for (int y = 16; y < 32; ++y)
        EXPECT_LT(largestStep(map, y, 26, 38), 0.25f) << "row " << y;
}

TEST(TileSeams, WhatOneSideAloneShowsOpensNoStepInTheRowsBeside)
{
    // A bright patch in a few rows against the border on one side only (the two sides of the wrap
    // are pictures taken apart): the flat rows beside it stay flat across the border.
    Raster map = flatTiles();
    for (int y = 20; y < 24; ++y)
        for (int x = 24; x < 32; ++x)
            map.at(x, y) += 30.0f * level;
    joinTiles(map, 2, 1, 8);
    for (int y : {14, 16, 18, 26, 28})
        EXPECT_LT(largestStep(map, y, 24, 40), 0.5f) << "row " << y;
}
