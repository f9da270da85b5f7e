// The day map, the city lights and the cloud cover made from the Visible Earth tiles.
#include "steps/visible_earth_maps.h"

#include "readers/visible_earth.h"
#include "steps/colour_grade.h"
#include "steps/polar_texels.h"
#include "steps/tile_seams.h"
#include "steps/water_colours.h"

#include <algorithm>

namespace {

// The cores of the tiles line up to the pixel, but each tile was graded on its own: along most
// borders the colours differ by a few levels, the cloud tiles were cut off towards the poles at
// different latitudes, and the one east of 0 in the south has no cloud south of about 50 S along
// its western edge. 32 px on either side (about 160 km), more for the large steps, take them up.
constexpr int joinBand = 32;

// Joined after any grading: the tiles' noise differs as well as their levels, and a curve turns a
// difference in noise into one in level.
void join(Raster& map, const TiledSource& source)
{
    joinTiles(map, source.columns, static_cast<int>(source.rowNames.size()), joinBand);
}

// The tiles' coastlines lie up to about two texels off the water mask's.
constexpr int coastReach = 3;

// 1 where land (less than half water) lies within `reach` texels, 0 elsewhere.
Raster landWithin(const Raster& water, int reach)
{
    Raster across(water.width, water.height, 1);
    for (int y = 0; y < water.height; ++y) {
        for (int x = 0; x < water.width; ++x) {
            for (int k = -reach; k <= reach; ++k) {
                if (water.at((x + k + water.width) % water.width, y) < 0.5f) {
                    across.at(x, y) = 1.0f;
                    break;
                }
            }
        }
    }
    Raster land(water.width, water.height, 1);
    for (int y = 0; y < water.height; ++y) {
        for (int x = 0; x < water.width; ++x) {
            for (int k = -reach; k <= reach; ++k) {
                if (across.at(x, std::clamp(y + k, 0, water.height - 1)) > 0.0f) {
                    land.at(x, y) = 1.0f;
                    break;
                }
            }
        }
    }
    return land;
}

} // namespace

Raster visibleEarthDay(const Raster& colours, const Raster& reference, const Raster& water)
{
    // The land is graded by the reference's land alone: its sea is painted by depth, brighter over
    // the shelves than any photograph shows them.
    const Raster mask = resizeMap(water, colours.width, colours.height);
    Raster landTrust = resizeMap(water, reference.width, reference.height);
    for (float& t : landTrust.samples) {
        t = 1.0f - t;
    }
    Raster day = colourLike(colours, resizeMap(colours, reference.width, reference.height), reference, landTrust);
    const Raster nearLand = landWithin(mask, coastReach);
    for (std::size_t i = 0; i < mask.samples.size(); ++i) {
        float sea[3] = {colours.samples[i * 3], colours.samples[i * 3 + 1], colours.samples[i * 3 + 2]};
        seaAsPhotographed(sea, nearLand.samples[i]);
        for (std::size_t c = 0; c < 3; ++c) {
            day.samples[i * 3 + c] += mask.samples[i] * (sea[c] - day.samples[i * 3 + c]);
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
    // Evened out towards the poles before the join, so that the join sees the cover as the map will
    // hold it: the tile east of 0 has no cloud along its western edge in the far south, and the
    // join's cross-fade must take up that edge at the map's own grain.
    Raster cover = evenPolarTexels(readTiles(dataRoot, source::visibleEarthClouds(), {3}));
    join(cover, source::visibleEarthClouds());
    return cover;
}
