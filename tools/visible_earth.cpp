// FlightGear's Visible Earth tiles: the day colours, the city lights and the cloud cover.
#include "visible_earth.h"

#include "colour_grade.h"
#include "tile_seams.h"

#include <algorithm>

namespace {

constexpr const char* directory = "games/flightgear/Models/Astro/Textures";

// The cores of the tiles line up to the pixel, but each tile was graded on its own: along most
// borders the colours differ by a few levels, the cloud tiles were cut off towards the poles at
// different latitudes, and the one east of 0 in the south has no cloud south of about 50 S along
// its western edge. 32 px on either side (about 160 km), more for the large steps, take them up.
constexpr int joinBand = 32;

TiledSource tiles(const char* prefix)
{
    return {directory, prefix, {"N", "S"}, 4, 2048, 16};
}

// Joined after any grading: the tiles' noise differs as well as their levels, and a curve turns a
// difference in noise into one in level.
void join(Raster& map, const TiledSource& source)
{
    joinTiles(map, source.columns, static_cast<int>(source.rowNames.size()), joinBand);
}

} // namespace

float seaAmount(float red, float green, float blue)
{
    const float brightness = (red + green + blue) * 255.0f;
    const float bluer = smoothStep(1.0f, 4.0f, (blue - red) * 255.0f);
    const float darkerThanForest = 1.0f - smoothStep(16.0f, 24.0f, brightness);
    return (1.0f - smoothStep(28.0f, 48.0f, brightness)) * std::max(bluer, darkerThanForest);
}

TiledSource source::visibleEarthWorld()
{
    return tiles("world_");
}

TiledSource source::visibleEarthClouds()
{
    return tiles("clouds_");
}

Raster visibleEarthDay(const std::string& dataRoot, const Raster& reference, const Raster& referenceWater, const Raster& water)
{
    const Raster colours = readTiles(dataRoot, source::visibleEarthWorld(), {0, 1, 2});
    // Land and sea are graded each by its own table: the darkest forest has the colour of the
    // tiles' sea, and one table for both would turn it into the reference's sea, moving the
    // coastline inland.
    const Raster coloursAtReference = resizeMap(colours, reference.width, reference.height);
    const Raster mask = resizeMap(water, colours.width, colours.height);
    const Raster seaTrust = resizeMap(water, reference.width, reference.height);
    Raster landTrust = seaTrust;
    for (float& t : landTrust.samples) {
        t = 1.0f - t;
    }
    Raster day = colourLike(colours, coloursAtReference, reference, landTrust);
    {
        const Raster seaGraded = colourLike(colours, coloursAtReference, reference, seaTrust);
        for (std::size_t i = 0; i < mask.samples.size(); ++i) {
            for (std::size_t c = 0; c < 3; ++c) {
                day.samples[i * 3 + c] += mask.samples[i] * (seaGraded.samples[i * 3 + c] - day.samples[i * 3 + c]);
            }
        }
    }
    // The tiles' sea is one flat dark blue; it takes the reference's sea, shaded by depth, up to
    // the tiles' own coastline, and only where the water mask holds water: the darkest forest
    // reads as sea by its colour alone.
    const Raster sea = resizeMap(seaColours(reference, referenceWater, 2), day.width, day.height);
    for (std::size_t i = 0; i < static_cast<std::size_t>(day.width) * static_cast<std::size_t>(day.height); ++i) {
        const float amount = mask.samples[i] * seaAmount(colours.samples[i * 3], colours.samples[i * 3 + 1], colours.samples[i * 3 + 2]);
        for (std::size_t c = 0; c < 3; ++c) {
            day.samples[i * 3 + c] += amount * (sea.samples[i * 3 + c] - day.samples[i * 3 + c]);
        }
    }
    join(day, source::visibleEarthWorld());
    return day;
}

Raster visibleEarthNight(const std::string& dataRoot, const Raster& reference)
{
    Raster lights = readTiles(dataRoot, source::visibleEarthWorld(), {3});
    for (float& sample : lights.samples) {
        sample = 1.0f - sample;
    }
    Raster night = colourLike(lights, resizeMap(lights, reference.width, reference.height), reference);
    join(night, source::visibleEarthWorld());
    return night;
}

Raster visibleEarthClouds(const std::string& dataRoot)
{
    Raster cover = readTiles(dataRoot, source::visibleEarthClouds(), {3});
    join(cover, source::visibleEarthClouds());
    return cover;
}
