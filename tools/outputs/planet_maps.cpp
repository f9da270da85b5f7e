// The planet's six equirectangular maps, made from Debian's map data.
#include "outputs/planet_maps.h"

#include "outputs/water_mask.h"
#include "readers/ship_winds.h"
#include "readers/relief.h"
#include "readers/sea_ice_picture.h"
#include "readers/source_files.h"
#include "readers/visible_earth.h"
#include "steps/cloud_cover.h"
#include "steps/lake_level.h"
#include "steps/normal_map.h"
#include "steps/polar_texels.h"
#include "steps/sea_ice.h"
#include "steps/sea_roughness.h"
#include "steps/terrace_fill.h"
#include "steps/tile_seams.h"
#include "steps/visible_earth_maps.h"
#include "steps/water_bodies.h"
#include "steps/water_colours.h"
#include "steps/water_mask_mending.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// The relief's tiles are joined over 16 texels on either side, about 80 km.
constexpr int reliefJoinBand = 16;

// The city-light picture shows land in a moonlit blue; most of that blue is taken out so that the
// night side is dark apart from its lights.
Raster nightFromCityLights(const Raster& lights)
{
    const float base[3] = {37.0f / 255, 38.0f / 255, 86.0f / 255};
    const float kept = 0.18f;
    Raster night(lights.width, lights.height, 3);
    for (int y = 0; y < lights.height; ++y) {
        for (int x = 0; x < lights.width; ++x) {
            const float blueness = std::clamp((lights.at(x, y, 2) - lights.at(x, y, 0)) / (base[2] - base[0]), 0.0f, 1.0f);
            for (int c = 0; c < 3; ++c) {
                night.at(x, y, c) = std::max(0.0f, lights.at(x, y, c) - blueness * base[c]) + kept * blueness * base[c];
            }
        }
    }
    return night;
}

} // namespace

PlanetMaps::PlanetMaps(const std::string& dataRoot, int width)
{
    const int height = width / 2;
    // The relief is let go before the normals are worked out, the largest map of the step.
    Raster heights;
    Raster lakes;
    {
        Raster relief;
        {
            const std::vector<unsigned char> mosaic = loadReliefMosaic(dataRoot);
            relief = shrinkGrey(mosaic, reliefMosaicWidth(), reliefMosaicHeight(), width, height);
            heights = resizeMap(fillTerraces(mosaic, reliefMosaicWidth(), reliefMosaicHeight(), source::reliefTileSize), width, height);
        }
        water = waterMask(readShapePolygons(dataRoot + "/" + source::landPolygons), relief);

        // The day colours take the grade of marble's Blue Marble on land; the water mask is mended
        // by what they show, and the lakes are painted over the joined tiles.
        Raster colours = visibleEarthColours(dataRoot);
        lakes = lakesOf(water);
        mendWaterMask(water, resizeMap(colours, width, height), lakes);
        day = evenPolarTexels(resizeMap(visibleEarthDay(std::move(colours), loadRaster(dataRoot + "/" + source::dayMap, 3), water), width, height));
        paintLakes(day, water, lakes);
        roughness = seaRoughness(augustWinds(dataRoot + "/" + source::shipWinds), width, height);

        seaDepth = Raster(width, height, 1);
        for (std::size_t i = 0; i < water.samples.size(); ++i) {
            const double depth = std::max(0.0, -heightFromGrey(relief.samples[i] * 255.0f));
            seaDepth.samples[i] = water.samples[i] * static_cast<float>(std::sqrt(std::min(depth, deepestSea) / deepestSea));
            heights.samples[i] = static_cast<float>(heightFromGrey(heights.samples[i] * 255.0f));
        }
        // The depths come from the relief's tiles, whose edges are a level off as the imagery's are.
        joinTiles(seaDepth, source::reliefColumns, source::reliefRows, reliefJoinBand);
    }
    heights = evenPolarTexels(std::move(heights));
    levelWater(heights, water);
    // The slopes of the coast's step reach a texel out to sea; the sea is flat right up to the mask's coast.
    normals = normalMapFromHeights(heights, reliefExaggeration);
    const float flat[3] = {0.5f, 0.5f, 1.0f};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                normals.at(x, y, c) += water.at(x, y) * (flat[c] - normals.at(x, y, c));
            }
        }
    }
    // The sea ice lies on the sea once the normals have made it flat, and leaves the water mask. The
    // heights and the lakes are let go before the night map, the step's peak.
    heights = Raster();
    laySeaIce(day, water, seaIceCover(seaIceConcentration(loadRaster(dataRoot + "/" + source::seaIcePicture, 3)), water), lakes);
    lakes = Raster();

    night = evenPolarTexels(resizeMap(visibleEarthNight(dataRoot, nightFromCityLights(loadRaster(dataRoot + "/" + source::nightMap, 3))), width, height));
    clouds = resizeMap(cloudCover(visibleEarthClouds(dataRoot)), width, height);
}
