// The registration measure finds known shifts to a tenth of a texel, and the built maps' coastlines
// coincide: the day map's, the water mask's and the relief's, within a texel at 8192 x 4096.
#include "outputs/asset_build.h"
#include "readers/relief.h"
#include "steps/map_registration.h"
#include "steps/polygon_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const std::string models = std::string(VELTORA_RUNTIME_DIR) + "/models/";

// An island of uneven outline at (longitude, latitude), clockwise.
ShapePolygon island(double longitude, double latitude)
{
    ShapePolygon polygon;
    polygon.rings.emplace_back();
    for (int i = 0; i <= 36; ++i) {
        const double angle = -i % 36 * 10.0 * 3.14159265358979 / 180.0;
        const double radius = 6.0 + 2.0 * std::sin(3.0 * angle) + 1.0 * std::cos(5.0 * angle);
        polygon.rings[0].push_back({longitude + radius * std::cos(angle), latitude + radius * std::sin(angle)});
    }
    return polygon;
}

// Land 1, water 0, from a day map's colours (components 0 to 1): the sea and lakes are bluer than
// both red and green in every picture of the Earth, land is not (its darkest forest is greener than
// blue), and ice is bright and grey. The shallow banks are bright too, but plainly blue.
Raster landFromDayColours(const Raster& day)
{
    Raster land(day.width, day.height, 1);
    for (int y = 0; y < day.height; ++y)
        for (int x = 0; x < day.width; ++x) {
            const float red = day.at(x, y, 0) * 255.0f;
            const float green = day.at(x, y, 1) * 255.0f;
            const float blue = day.at(x, y, 2) * 255.0f;
            const float ice = smoothStep(300.0f, 450.0f, red + green + blue) * (1.0f - smoothStep(15.0f, 30.0f, blue - red));
            land.at(x, y) = std::max(1.0f - smoothStep(-4.0f, 6.0f, blue - std::max(red, green)), ice);
        }
    return land;
}

// Land 1 where the normal map leans away from straight up: the sea is flat, the land is not. The
// threshold stands above the JPEG's ringing off the coasts, which would move the shore out to sea.
Raster landFromNormals(const Raster& normals)
{
    Raster land(normals.width, normals.height, 1);
    for (int y = 0; y < normals.height; ++y)
        for (int x = 0; x < normals.width; ++x)
            land.at(x, y) = smoothStep(0.02f, 0.06f, std::hypot(normals.at(x, y, 0) - 0.5f, normals.at(x, y, 1) - 0.5f));
    return land;
}

// Land 1 where the relief the normals are made from lies above sea level.
Raster landFromRelief(const Raster& relief)
{
    Raster land(relief.width, relief.height, 1);
    for (std::size_t i = 0; i < relief.samples.size(); ++i)
        land.samples[i] = smoothStep(static_cast<float>(seaLevelGrey - 1.5), static_cast<float>(seaLevelGrey + 1.5), relief.samples[i] * 255.0f);
    return land;
}

Raster invert(Raster map)
{
    for (float& value : map.samples)
        value = 1.0f - value;
    return map;
}

// Coasts of every kind round the globe, each window with plenty of coastline and no shoreline that
// the picture and the polygons draw differently (deltas, the Arctic coast, shrinking inland seas,
// the fjords of southern Chile).
const MapWindow coasts[] = {
    {"Florida", -84, 23, -78, 31},     {"Cuba and the Bahamas", -80, 19, -72, 25}, {"Red Sea", 32, 12, 44, 30},
    {"Japan", 129, 30, 146, 46},       {"northern Chile", -76, -35, -68, -18},   {"Argentina", -69, -52, -62, -38},
    {"western Australia", 112, -36, 123, -20}, {"eastern Australia", 142, -40, 154, -24}, {"Greenland", -40, 62, -18, 72},
    {"Iceland", -25, 63, -13, 67},      {"Norway", 4, 58, 16, 66},                 {"western Mediterranean", -6, 35, 10, 45},
    {"South Africa", 15, -35, 33, -25}, {"New Zealand", 166, -47, 179, -34},       {"Alaska", -170, 54, -150, 62},
};

// Coasts where the relief source and the polygons draw the same shore: not the fjords, which the
// relief's sea level fills in.
const MapWindow reliefCoasts[] = {
    {"Florida", -84, 23, -78, 31}, {"Cuba and the Bahamas", -80, 19, -72, 25}, {"Red Sea", 32, 12, 44, 30},
    {"Japan", 129, 30, 146, 46}, {"northern Chile", -76, -35, -68, -18}, {"western Australia", 112, -36, 123, -20},
    {"Iceland", -25, 63, -13, 67}, {"western Mediterranean", -6, 35, 10, 45}, {"South Africa", 15, -35, 33, -25},
};

// Mountain coasts, where the normal map's relief shows the shore: mountains straight out of the sea.
// Where a coastal plain or an ice sheet lies between the shore and the mountains (Norway's strand
// flats, northern Chile's terraces, Greenland), the relief is flat at the shore itself and its
// tilt starts inland.
const MapWindow mountainCoasts[] = {
    {"Japan", 129, 30, 146, 46}, {"New Zealand", 166, -47, 179, -34},
};

void expectWithinATexel(const Raster& reference, const Raster& other, const MapWindow& window, const char* what)
{
    const MapOffset offset = measureOffset(reference, other, window, 6);
    EXPECT_GT(offset.contrast, 0.2) << what << ", " << window.name << ": too little coast to measure by";
    EXPECT_GT(offset.agreement, 0.8) << what << ", " << window.name;
    EXPECT_LE(std::abs(offset.east), 1.0) << what << ", " << window.name << ": " << offset.east << " texels east";
    EXPECT_LE(std::abs(offset.south), 1.0) << what << ", " << window.name << ": " << offset.south << " texels south";
}

} // namespace

TEST(MapRegistration, FindsKnownShiftsToAFractionOfATexel)
{
    // 1024 x 512: 0.3515625 degrees a texel.
    const double degrees = 360.0 / 1024;
    const struct {
        const char* name;
        double east;  // texels
        double south; // texels
        double longitude;
    } cases[] = {
        {"in place", 0.0, 0.0, 20.0}, {"a fraction east and north", 0.4, -1.3, 20.0},
        {"west and south", -2.6, 0.7, -100.0}, {"across the date line", 1.5, 2.2, 178.0},
    };
    for (const auto& c : cases) {
        const Raster reference = polygonCoverage({island(c.longitude, 30.0)}, 1024, 512);
        const Raster moved = polygonCoverage({island(c.longitude + c.east * degrees, 30.0 - c.south * degrees)}, 1024, 512);
        const MapWindow window = {c.name, c.longitude - 12.0, 18.0, c.longitude + 12.0, 42.0};
        const MapOffset offset = measureOffset(reference, moved, window, 4);
        EXPECT_NEAR(offset.east, c.east, 0.15) << c.name;
        EXPECT_NEAR(offset.south, c.south, 0.15) << c.name;
        EXPECT_GT(offset.agreement, 0.99) << c.name;
    }
}

TEST(MapRegistration, TheDayMapsCoastlinesSitOnTheWaterMask)
{
    const Raster land = invert(loadRaster(models + "water.jpg", 1));
    ASSERT_EQ(land.width, mapWidth);
    const Raster dayLand = landFromDayColours(resizeMap(loadRaster(models + "day.jpg", 3), land.width, land.height));
    for (const MapWindow& window : coasts)
        expectWithinATexel(land, dayLand, window, "day map against the water mask");
}

TEST(MapRegistration, TheReliefsCoastlinesSitOnTheWaterMask)
{
    const Raster land = invert(loadRaster(models + "water.jpg", 1));
    // The relief's own coastline, before the mask flattens the sea: its sea level in the source.
    const Raster reliefLand = landFromRelief(loadRelief("/usr/share", land.width, land.height));
    for (const MapWindow& window : reliefCoasts)
        expectWithinATexel(land, reliefLand, window, "relief against the water mask");
    const Raster normalsLand = landFromNormals(loadRaster(models + "normals.jpg", 3));
    for (const MapWindow& window : mountainCoasts)
        expectWithinATexel(land, normalsLand, window, "normal map against the water mask");
}
