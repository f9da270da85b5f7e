// The planet's six equirectangular maps, made from Debian's map data.
#include "planet_maps.h"

#include "cloud_cover.h"
#include "lake_level.h"
#include "normal_map.h"
#include "polar_texels.h"
#include "relief.h"
#include "source_files.h"
#include "terrace_fill.h"
#include "visible_earth.h"
#include "water_mask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// The day map's no-data patch south of about 58 degrees south (the Weddell Sea sector) is a flat,
// almost black blue. It is repainted with the map's mean sea colour for the same relief grey level,
// scaled to the brightness of the southern ocean just north of the patch.
void repaintSeaPatch(Raster& day, const Raster& relief, const Raster& water)
{
    const int height = day.height;
    const auto rowOf = [&](double latitude) { return static_cast<int>((90.0 - latitude) / 180.0 * height); };
    const auto greyAt = [&](int x, int y) { return static_cast<std::size_t>(std::clamp(static_cast<int>(relief.at(x, y) * 255.0f + 0.5f), 0, 255)); };
    const auto flatness = [&](int x, int y) {
        return (1.0f - smoothStep(4.0f / 255, 9.0f / 255, std::max(day.at(x, y, 0), day.at(x, y, 1))))
               * (1.0f - smoothStep(26.0f / 255, 34.0f / 255, day.at(x, y, 2))) * water.at(x, y);
    };

    std::array<std::array<double, 3>, 256> sum{};
    std::array<double, 256> count{};
    for (int y = rowOf(60.0); y < rowOf(-60.0); ++y) {
        for (int x = 0; x < day.width; ++x) {
            if (water.at(x, y) < 0.99f) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                sum[greyAt(x, y)][static_cast<std::size_t>(c)] += day.at(x, y, c);
            }
            count[greyAt(x, y)] += 1.0;
        }
    }
    const auto mean = [&](std::size_t grey, int c) {
        return count[grey] > 0.0 ? static_cast<float>(sum[grey][static_cast<std::size_t>(c)] / count[grey]) : 0.0f;
    };

    std::array<double, 3> actual{};
    std::array<double, 3> modelled{};
    for (int y = rowOf(-45.0); y < rowOf(-57.0); ++y) {
        for (int x = 0; x < day.width; ++x) {
            if (water.at(x, y) > 0.99f && flatness(x, y) < 0.01f) {
                for (int c = 0; c < 3; ++c) {
                    actual[static_cast<std::size_t>(c)] += day.at(x, y, c);
                    modelled[static_cast<std::size_t>(c)] += mean(greyAt(x, y), c);
                }
            }
        }
    }

    for (int y = rowOf(-57.5); y < height; ++y) {
        for (int x = 0; x < day.width; ++x) {
            const float flat = flatness(x, y);
            if (flat <= 0.0f) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                const double gain = modelled[static_cast<std::size_t>(c)] > 0.0 ? actual[static_cast<std::size_t>(c)] / modelled[static_cast<std::size_t>(c)] : 1.0;
                const float fill = std::min(1.0f, static_cast<float>(mean(greyAt(x, y), c) * gain));
                day.at(x, y, c) += flat * (fill - day.at(x, y, c));
            }
        }
    }
}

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

float waterAmount(float reliefGrey, float red, float green, float blue)
{
    const float blueExcess = blue - std::max(red, green);
    const float brightness = red + green + blue;
    const float belowSeaLevel = 1.0f - smoothStep(static_cast<float>(seaLevelGrey) - 2.5f, static_cast<float>(seaLevelGrey) + 0.5f, reliefGrey);
    const float deep = 1.0f - smoothStep(55.0f, 68.0f, reliefGrey);
    const float landColour = 1.0f - smoothStep(-25.0f, -10.0f, blueExcess);
    // Lakes are near black in the day map, or plainly blue.
    const float lake = std::max(1.0f - smoothStep(12.0f, 30.0f, brightness),
                                smoothStep(14.0f, 26.0f, blueExcess) * (1.0f - smoothStep(300.0f, 400.0f, brightness)));
    const float ice = smoothStep(500.0f, 600.0f, brightness);
    return std::max({deep, belowSeaLevel * (1.0f - landColour), lake}) * (1.0f - ice);
}

namespace {

// Water for every pixel of a relief and a day map of the same size.
Raster waterFrom(const Raster& relief, const Raster& day)
{
    Raster water(day.width, day.height, 1);
    for (int y = 0; y < day.height; ++y) {
        for (int x = 0; x < day.width; ++x) {
            water.at(x, y) = waterAmount(relief.at(x, y) * 255.0f, day.at(x, y, 0) * 255.0f, day.at(x, y, 1) * 255.0f, day.at(x, y, 2) * 255.0f);
        }
    }
    return water;
}

} // namespace

PlanetMaps::PlanetMaps(const std::string& dataRoot, int width)
{
    const int height = width / 2;
    // The relief is let go before the normals are worked out, the largest map of the step.
    Raster heights;
    {
        Raster relief;
        {
            const std::vector<unsigned char> mosaic = loadReliefMosaic(dataRoot);
            relief = shrinkGrey(mosaic, reliefMosaicWidth(), reliefMosaicHeight(), width, height);
            heights = resizeMap(fillTerraces(mosaic, reliefMosaicWidth(), reliefMosaicHeight(), source::reliefTileSize), width, height);
        }
        water = waterMask(readShapePolygons(dataRoot + "/" + source::landPolygons), relief);

        // Marble's Blue Marble, its no-data patch repainted: the new day colours take its grade and
        // its sea.
        Raster reference = loadRaster(dataRoot + "/" + source::dayMap, 3);
        const Raster reliefAtReferenceSize = resizeMap(relief, reference.width, reference.height);
        const Raster referenceWater = waterFrom(reliefAtReferenceSize, reference);
        repaintSeaPatch(reference, reliefAtReferenceSize, referenceWater);
        day = evenPolarTexels(resizeMap(visibleEarthDay(dataRoot, reference, referenceWater, water), width, height));

        seaDepth = Raster(width, height, 1);
        for (std::size_t i = 0; i < water.samples.size(); ++i) {
            const double depth = std::max(0.0, -heightFromGrey(relief.samples[i] * 255.0f));
            seaDepth.samples[i] = water.samples[i] * static_cast<float>(std::sqrt(std::min(depth, deepestSea) / deepestSea));
            heights.samples[i] = static_cast<float>(heightFromGrey(heights.samples[i] * 255.0f));
        }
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

    night = evenPolarTexels(resizeMap(visibleEarthNight(dataRoot, nightFromCityLights(loadRaster(dataRoot + "/" + source::nightMap, 3))), width, height));
    clouds = evenPolarTexels(resizeMap(cloudCover(visibleEarthClouds(dataRoot)), width, height));
}
