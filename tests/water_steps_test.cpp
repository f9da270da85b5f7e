// The asset tool's water steps on small maps drawn for each fault: the lakes told from the sea, the
// sea and the lakes in the colours of photographs, and the water mask mended where the land
// polygons and the photographs disagree.
#include "basics/raster.h"
#include "steps/water_bodies.h"
#include "steps/water_colours.h"
#include "steps/water_mask_mending.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// A map of `width` x `height` texels of one colour (0 to 255 a component).
Raster filled(int width, int height, std::array<float, 3> colour)
{
    Raster map(width, height, 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                map.at(x, y, c) = colour[static_cast<std::size_t>(c)] / 255.0f;
    return map;
}

// One colour (0 to 255 a component) over a rectangle.
void paint(Raster& map, int x0, int y0, int x1, int y1, std::array<float, 3> colour)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c)
                map.at(x, y, c) = colour[static_cast<std::size_t>(c)] / 255.0f;
}

// The mask's value over a rectangle, 0 to 1.
void mark(Raster& mask, int x0, int y0, int x1, int y1, float value)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            mask.at(x, y) = value;
}

std::array<float, 3> colourAt(const Raster& map, int x, int y)
{
    return {255.0f * map.at(x, y, 0), 255.0f * map.at(x, y, 1), 255.0f * map.at(x, y, 2)};
}

} // namespace

TEST(WaterSteps, LakesAreTheWaterBodiesNotJoinedToTheOcean)
{
    // Land with an ocean along its top rows; a lake in the middle, half a texel of shore on its
    // east; a sea joined to the ocean only across a corner; water at the east edge that reaches the
    // ocean across the wrap. A texel near the equator is about 24,000 km2, so the largest lake is
    // set in texels.
    Raster water(256, 128, 1);
    mark(water, 0, 0, 256, 10, 1.0f);
    mark(water, 100, 60, 110, 70, 1.0f);
    mark(water, 110, 60, 111, 70, 0.4f);
    water.at(39, 10) = 1.0f;
    mark(water, 40, 11, 50, 20, 1.0f); // meets the inlet at (39, 10) across a corner only
    mark(water, 0, 10, 3, 21, 1.0f);
    mark(water, 250, 20, 256, 40, 1.0f); // meets that channel across the wrap
    const double texel = 24000.0;
    const Raster lakes = lakesOf(water, 400 * texel);
    EXPECT_EQ(lakes.at(105, 65), 1.0f) << "the lake";
    EXPECT_EQ(lakes.at(110, 65), 1.0f) << "the lake's shore, partly water";
    EXPECT_EQ(lakes.at(45, 15), 0.0f) << "a sea joined across a corner";
    EXPECT_EQ(lakes.at(253, 30), 0.0f) << "water joined to the ocean across the wrap";
    EXPECT_EQ(lakes.at(120, 5), 0.0f) << "the ocean";
    EXPECT_EQ(lakes.at(120, 65), 0.0f) << "land";
    // A body larger than the largest lake (the Caspian) stays a sea.
    EXPECT_EQ(lakesOf(water, 50 * texel).at(105, 65), 0.0f);
}

TEST(WaterSteps, TheSeaIsPhotographedNavyAndEachLakeIsOneColour)
{
    // The tiles' open ocean is near black; photographs show it dark navy. A bank's turquoise keeps
    // its hue. Next to the mask's coast a texel in the tiles' land colours (their shore lies a
    // texel off) takes the open sea's colour; far from land the same colour is the sea's own.
    const struct {
        const char* name;
        std::array<float, 3> tiles;
        float nearLand;
        std::array<float, 3> least;
        std::array<float, 3> most;
    } cases[] = {
        {"open ocean", {2, 5, 20}, 0.0f, {6, 15, 55}, {9, 20, 65}},
        {"turquoise bank", {20, 120, 130}, 0.0f, {30, 170, 180}, {40, 195, 230}},
        {"forest by the coast", {30, 40, 20}, 1.0f, {6, 15, 55}, {9, 20, 65}},
        {"olive plume at sea", {30, 40, 20}, 0.0f, {45, 65, 55}, {55, 75, 65}},
    };
    for (const auto& c : cases) {
        float rgb[3] = {c.tiles[0] / 255.0f, c.tiles[1] / 255.0f, c.tiles[2] / 255.0f};
        seaAsPhotographed(rgb, c.nearLand);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(255.0f * rgb[k], c.least[static_cast<std::size_t>(k)]) << c.name << ", channel " << k;
            EXPECT_LE(255.0f * rgb[k], c.most[static_cast<std::size_t>(k)]) << c.name << ", channel " << k;
        }
    }

    // A lake whose western part the tiles show turbid mint, a shore texel half water: one colour.
    Raster day = filled(16, 8, {3, 9, 6});
    paint(day, 2, 2, 6, 6, {44, 76, 73});
    Raster water(16, 8, 1);
    mark(water, 2, 2, 12, 6, 1.0f);
    mark(water, 12, 2, 13, 6, 0.5f);
    Raster lakes(16, 8, 1);
    mark(lakes, 2, 2, 13, 6, 1.0f);
    const std::array<float, 3> land = colourAt(day, 14, 4);
    paintLakes(day, water, lakes);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(colourAt(day, 3, 3)[static_cast<std::size_t>(k)], 255.0f * deepFreshWater[k], 0.01f) << "the mint patch";
        EXPECT_NEAR(colourAt(day, 9, 3)[static_cast<std::size_t>(k)], 255.0f * deepFreshWater[k], 0.01f) << "the rest of the lake";
        EXPECT_EQ(colourAt(day, 14, 4)[static_cast<std::size_t>(k)], land[static_cast<std::size_t>(k)]) << "land";
    }
    EXPECT_NEAR(colourAt(day, 12, 3)[1], 0.5f * (9.0f + 255.0f * deepFreshWater[1]), 0.01f) << "the shore, half and half";
}

TEST(WaterSteps, TheMaskIsMendedWhereThePhotographsShowOtherwise)
{
    // 96 x 48 texels: the south sixth (rows 40 on) is south of 60 degrees south. Sand over the
    // west, snow over the east.
    Raster colours = filled(96, 48, {200, 170, 120});
    paint(colours, 48, 0, 96, 48, {240, 245, 250});
    Raster water(96, 48, 1);
    Raster lakes(96, 48, 1);
    // A salt lake in the sand, white; a lake beside it, dark.
    mark(water, 10, 5, 14, 9, 1.0f);
    mark(lakes, 10, 5, 14, 9, 1.0f);
    paint(colours, 10, 5, 14, 9, {235, 230, 220});
    mark(water, 20, 5, 24, 9, 1.0f);
    mark(lakes, 20, 5, 24, 9, 1.0f);
    paint(colours, 20, 5, 24, 9, {8, 17, 24});
    // Dark blue water the polygons call land: a reservoir in the sand, a lead in the snow.
    paint(colours, 30, 20, 33, 23, {12, 20, 40});
    paint(colours, 70, 20, 73, 23, {12, 20, 40});
    // White ice the polygons call sea, south of 60 S and north of it (a bright bank, say).
    mark(water, 60, 42, 64, 46, 1.0f);
    paint(colours, 60, 42, 64, 46, {245, 248, 252});
    mark(water, 60, 30, 64, 34, 1.0f);
    paint(colours, 60, 30, 64, 34, {245, 248, 252});

    mendWaterMask(water, colours, lakes);
    EXPECT_LT(water.at(11, 6), 0.1f) << "the salt lake is dry";
    EXPECT_GT(water.at(21, 6), 0.9f) << "the dark lake stays";
    EXPECT_GT(water.at(31, 21), 0.9f) << "the reservoir in the desert is water";
    EXPECT_LT(water.at(71, 21), 0.1f) << "a dark lead amid snow stays land";
    EXPECT_LT(water.at(61, 43), 0.1f) << "the ice shelf is dry";
    EXPECT_GT(water.at(61, 31), 0.9f) << "bright water north of 60 S stays";

    EXPECT_THROW(mendWaterMask(water, filled(48, 24, {0, 0, 0}), lakes), std::string);
}
