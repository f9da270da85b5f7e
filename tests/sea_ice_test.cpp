// Sea ice: its share read from xplanet's Blue Marble picture, laid on the maps at their grain with
// an edge of floes and leads, and on the built maps the central Arctic and the Antarctic pack under
// ice, bright, dry and flat, with the open seas open.
#include "basics/raster.h"
#include "outputs/asset_build.h"
#include "readers/sea_ice_picture.h"
#include "steps/sea_ice.h"
#include "support/built_maps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

constexpr double pi = 3.14159265358979323846;

double latitudeOfRow(const Raster& map, int y)
{
    return 90.0 - (y + 0.5) * 180.0 / map.height;
}

// The texels of a map between two longitudes and two latitudes: columns [x0, x1), rows [y0, y1).
struct Window {
    const char* name;
    int x0;
    int y0;
    int x1;
    int y1;
};

Window window(const Raster& map, const char* name, double west, double south, double east, double north)
{
    return {name, static_cast<int>((west + 180.0) / 360.0 * map.width), static_cast<int>((90.0 - north) / 180.0 * map.height),
        static_cast<int>((east + 180.0) / 360.0 * map.width), static_cast<int>((90.0 - south) / 180.0 * map.height)};
}

// How the ice (1) and the open water (0) of a window meet.
struct IceEdge {
    // Times a column crosses from ice to water or back, on average: 1 for one clean contour.
    double crossings;
    // Columns' texels, on average, in the marginal zone: where the ice's share of the 17 x 17
    // texels round them lies between 10 % and 90 %.
    double zone;
    // The share of the zone's texels that are themselves partly ice, 10 % to 90 %: near 1 for a
    // blurred edge.
    double partial;
};

IceEdge measureEdge(const Raster& ice, const Window& w)
{
    const int reach = 8;
    long zone = 0;
    long partial = 0;
    for (int y = w.y0 + reach; y < w.y1 - reach; ++y)
        for (int x = w.x0 + reach; x < w.x1 - reach; ++x) {
            double around = 0.0;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    around += ice.at(x + dx, y + dy);
            around /= (2 * reach + 1) * (2 * reach + 1);
            if (around > 0.1 && around < 0.9) {
                ++zone;
                partial += ice.at(x, y) > 0.1f && ice.at(x, y) < 0.9f ? 1 : 0;
            }
        }
    long crossings = 0;
    for (int x = w.x0; x < w.x1; ++x)
        for (int y = w.y0 + 1; y < w.y1; ++y)
            crossings += (ice.at(x, y) > 0.5f) != (ice.at(x, y - 1) > 0.5f) ? 1 : 0;
    const int columns = w.x1 - w.x0;
    return {static_cast<double>(crossings) / columns, static_cast<double>(zone) / (columns - 2 * reach),
        zone > 0 ? static_cast<double>(partial) / zone : 0.0};
}

// The picture's concentration at its size, 2048 x 1024: the pack north of `edge` degrees, open sea
// south of it, an edge as hard as a picture can draw it.
Raster packNorthOf(double edge)
{
    Raster concentration(2048, 1024, 1);
    for (int y = 0; y < concentration.height; ++y)
        for (int x = 0; x < concentration.width; ++x)
            concentration.at(x, y) = latitudeOfRow(concentration, y) > edge ? 1.0f : 0.0f;
    return concentration;
}

double meanOver(const Raster& map, const Window& w, int channel = 0)
{
    double sum = 0.0;
    for (int y = w.y0; y < w.y1; ++y)
        for (int x = w.x0; x < w.x1; ++x)
            sum += map.at(x, y, channel);
    return sum / (static_cast<double>(w.x1 - w.x0) * (w.y1 - w.y0));
}

} // namespace

TEST(SeaIcePicture, ReadsTheShareOfIceFromTheMixOfNavyAndWhite)
{
    // One colour a column (0 to 255), in the picture's row at 78.75 N and again at 11.25 N, where
    // the sea never freezes: rows 0 and 3 of 8.
    const auto mix = [](float white) {
        const std::array<float, 3> navy = {4, 18, 78};
        return std::array<float, 3>{navy[0] + white * (255 - navy[0]), navy[1] + white * (255 - navy[1]), navy[2] + white * (255 - navy[2])};
    };
    const struct {
        const char* name;
        std::array<float, 3> colour;
        float least;
        float most;
    } cases[] = {
        {"open sea", mix(0.0f), 0.0f, 0.0f},
        {"the navy a shade lighter", {12, 27, 86}, 0.0f, 0.0f},
        {"pack ice", mix(1.0f), 1.0f, 1.0f},
        {"half ice", mix(0.5f), 0.44f, 0.5f},
        {"a quarter ice", mix(0.25f), 0.19f, 0.25f},
        {"sediment", {105, 144, 123}, 0.0f, 0.0f},
        {"tundra", {90, 100, 60}, 0.0f, 0.0f},
        {"pale sand", {200, 185, 150}, 0.0f, 0.0f},
    };
    Raster picture(8, 8, 3);
    for (int x = 0; x < 8; ++x)
        for (int y : {0, 3})
            for (int c = 0; c < 3; ++c)
                picture.at(x, y, c) = cases[x].colour[static_cast<std::size_t>(c)] / 255.0f;
    const Raster concentration = seaIceConcentration(picture);
    for (int x = 0; x < 8; ++x) {
        EXPECT_GE(concentration.at(x, 0), cases[x].least) << cases[x].name;
        EXPECT_LE(concentration.at(x, 0), cases[x].most) << cases[x].name;
        EXPECT_EQ(concentration.at(x, 3), 0.0f) << cases[x].name << " near the equator";
    }
}

TEST(SeaIceCover, ThePacksEdgeBreaksIntoFloesAndLeads)
{
    // The map's own size, so that the floes have their size in texels; all of it sea. The
    // picture's edge lies at 76 N, hard.
    const Raster sea(mapWidth, mapWidth / 2, 1, 1.0f);
    const Raster cover = seaIceCover(packNorthOf(76.0), sea);
    ASSERT_EQ(cover.width, sea.width);
    ASSERT_EQ(cover.height, sea.height);

    float packLeast = 1.0f;
    float openMost = 0.0f;
    double ice = 0.0;
    double picture = 0.0;
    for (int y = 0; y < cover.height; ++y) {
        const double latitude = latitudeOfRow(cover, y);
        for (int x = 0; x < cover.width; ++x) {
            packLeast = latitude > 77.5 ? std::min(packLeast, cover.at(x, y)) : packLeast;
            openMost = latitude < 74.5 ? std::max(openMost, cover.at(x, y)) : openMost;
        }
        if (latitude > 70.0 && latitude < 80.0) {
            double row = 0.0;
            for (int x = 0; x < cover.width; ++x)
                row += cover.at(x, y);
            ice += row * std::cos(latitude * pi / 180.0);
            picture += (latitude > 76.0 ? cover.width : 0.0) * std::cos(latitude * pi / 180.0);
        }
    }
    EXPECT_EQ(packLeast, 1.0f) << "the pack stays solid";
    EXPECT_EQ(openMost, 0.0f) << "the open sea stays open";
    EXPECT_NEAR(ice / picture, 1.0, 0.02) << "the ice covers the ground the picture's does";

    // A clean contour crosses each column once; a blurred edge is partly ice all through. The
    // edge is a zone some tens of kilometres wide, floes and leads of whole texels.
    const IceEdge edge = measureEdge(cover, window(cover, "the edge", -180.0, 73.0, 180.0, 79.0));
    EXPECT_GE(edge.crossings, 2.5);
    EXPECT_GE(edge.zone, 6.0);
    EXPECT_LT(edge.partial, 0.45);
}

TEST(SeaIceCover, LandNeitherGivesNorTakesIce)
{
    // Land from 0 to 40 E, which the picture shows white (snow) from 60 N; the pack north of 72 N.
    Raster water(mapWidth, mapWidth / 2, 1, 1.0f);
    Raster concentration = packNorthOf(72.0);
    const Window land = window(water, "land", 0.0, 0.0, 40.0, 90.0);
    for (int y = land.y0; y < land.y1; ++y)
        for (int x = land.x0; x < land.x1; ++x)
            water.at(x, y) = 0.0f;
    const Window snow = window(concentration, "snow", 0.0, 60.0, 40.0, 90.0);
    for (int y = snow.y0; y < snow.y1; ++y)
        for (int x = snow.x0; x < snow.x1; ++x)
            concentration.at(x, y) = 1.0f;
    const Raster cover = seaIceCover(concentration, water);

    const Window beside = window(cover, "the sea beside the snow", -3.0, 61.0, 0.0, 70.0);
    const Window against = window(cover, "the pack against the coast", -3.0, 74.0, 0.0, 89.0);
    for (int y = beside.y0; y < beside.y1; ++y)
        for (int x = beside.x0; x < beside.x1; ++x)
            ASSERT_EQ(cover.at(x, y), 0.0f) << beside.name << ", latitude " << latitudeOfRow(cover, y);
    for (int y = against.y0; y < against.y1; ++y)
        for (int x = against.x0; x < against.x1; ++x)
            ASSERT_EQ(cover.at(x, y), 1.0f) << against.name << ", latitude " << latitudeOfRow(cover, y);
}

TEST(LaySeaIce, TheIceIsGreyWhiteAndLeavesTheWaterMask)
{
    // Navy sea with, column by column: full ice, half ice, none; full ice on land, on a lake and
    // on a coast's texel that is half sea.
    Raster day(6, 4, 3);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 4; ++y) {
            day.at(x, y, 0) = 7.0f / 255;
            day.at(x, y, 1) = 17.0f / 255;
            day.at(x, y, 2) = 60.0f / 255;
        }
    Raster water(6, 4, 1, 1.0f);
    Raster cover(6, 4, 1, 1.0f);
    Raster lakes(6, 4, 1);
    for (int y = 0; y < 4; ++y) {
        cover.at(1, y) = 0.5f;
        cover.at(2, y) = 0.0f;
        water.at(3, y) = 0.0f;
        lakes.at(4, y) = 1.0f;
        water.at(5, y) = 0.5f;
    }
    const Raster before = day;
    laySeaIce(day, water, cover, lakes);

    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(water.at(0, y), 0.0f) << "under ice the sea is dry";
        EXPECT_GT(day.at(0, y, 0), 0.8f) << "and grey-white";
        EXPECT_LT(day.at(0, y, 0), 0.95f);
        EXPECT_GE(day.at(0, y, 2), day.at(0, y, 0)) << "and not warm";
        EXPECT_FLOAT_EQ(water.at(1, y), 0.5f) << "half ice leaves half the water";
        EXPECT_NEAR(day.at(1, y, 0), 0.5f * (before.at(1, y, 0) + day.at(0, y, 0)), 0.05f);
        for (int x : {2, 3, 4})
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(day.at(x, y, c), before.at(x, y, c)) << "column " << x << ": open sea, land and a lake are left as they are";
        EXPECT_EQ(water.at(2, y), 1.0f);
        EXPECT_EQ(water.at(3, y), 0.0f);
        EXPECT_EQ(water.at(4, y), 1.0f);
        EXPECT_EQ(water.at(5, y), 0.0f) << "the coast's sea is dry";
        EXPECT_NEAR(day.at(5, y, 0), 0.5f * (before.at(5, y, 0) + day.at(0, y, 0)), 0.05f) << "over the coast's sea alone";
    }
}

TEST(SeaIceMaps, TheCentralArcticAndTheAntarcticPackAreUnderIce)
{
    // In August the central Arctic is under pack ice and Antarctica is ringed by the winter pack:
    // bright, and out of the water mask, which gives the sea its glint and its depth's tint.
    const struct {
        const char* name;
        double south;
        double north;
        double brightest; // the least mean grey level
    } packs[] = {{"north of 85 N", 85.0, 90.0, 140.0}, {"the Antarctic pack, 64 to 68 S", -68.0, -64.0, 180.0}};
    for (const auto& pack : packs) {
        const Window w = window(dayMap(), pack.name, -180.0, pack.south, 180.0, pack.north);
        const double grey = 255.0 * (meanOver(dayMap(), w, 0) + meanOver(dayMap(), w, 1) + meanOver(dayMap(), w, 2)) / 3.0;
        EXPECT_GE(grey, pack.brightest) << pack.name;
        EXPECT_LT(meanOver(waterMap(), w), 0.05) << pack.name << ": the ice shows no glint and no sea depth";
    }
    // The ice is as flat as the sea was.
    const Raster& normals = normalMap();
    const Window pole = window(normals, "north of 85 N", -180.0, 85.0, 180.0, 90.0);
    EXPECT_NEAR(meanOver(normals, pole, 0), 0.5, 0.01);
    EXPECT_NEAR(meanOver(normals, pole, 1), 0.5, 0.01);
}

TEST(SeaIceMaps, TheOpenSeasStayOpen)
{
    // Late in summer the Barents, Norwegian and Greenland seas and Baffin Bay are open water.
    const Window seas[] = {
        window(waterMap(), "the Barents Sea", 25.0, 71.5, 50.0, 75.5),
        window(waterMap(), "the Norwegian Sea", -5.0, 66.0, 8.0, 70.0),
        window(waterMap(), "the Greenland Sea", -10.0, 72.0, 5.0, 77.0),
        window(waterMap(), "Baffin Bay", -66.0, 70.0, -60.0, 74.0),
    };
    for (const Window& sea : seas) {
        float driest = 1.0f;
        for (int y = sea.y0; y < sea.y1; ++y)
            for (int x = sea.x0; x < sea.x1; ++x)
                driest = std::min(driest, waterMap().at(x, y));
        EXPECT_GT(driest, 0.95f) << sea.name;
        EXPECT_GT(meanOver(dayMap(), sea, 2) - meanOver(dayMap(), sea, 0), 0.1) << sea.name << " stays navy";
    }
}

TEST(SeaIceMaps, ThePacksEdgeIsAZoneOfFloesAndLeads)
{
    // Where the pack meets the open sea, over seas without land: neither one clean contour nor a
    // blur. The ice's share of a texel is what the water mask lost there.
    Raster ice = waterMap();
    for (float& share : ice.samples)
        share = 1.0f - share;
    const Window edges[] = {
        window(ice, "Fram Strait", -10.0, 78.0, 5.0, 82.0),
        window(ice, "the Beaufort Sea", -155.0, 71.5, -135.0, 75.5),
        window(ice, "the Weddell Sea's pack", -40.0, -63.0, -10.0, -59.0),
    };
    for (const Window& w : edges) {
        const IceEdge edge = measureEdge(ice, w);
        EXPECT_GE(edge.zone, 4.0) << w.name << ": texels in the edge's zone, a column";
        EXPECT_GE(edge.crossings, 2.5) << w.name << ": crossings between ice and water, a column";
        EXPECT_LT(edge.partial, 0.45) << w.name << ": the share of the zone partly ice";
    }
}
