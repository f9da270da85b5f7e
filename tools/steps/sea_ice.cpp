// Sea ice at the map's grain: the pack, and an edge of floes and leads that thins out into the
// open sea as the ice's concentration falls.
#include "steps/sea_ice.h"

#include "basics/globe_frame.h"
#include "steps/floe_pattern.h"
#include "steps/polar_texels.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double earthRadius = 6371.0; // km

// The concentration is spread by two boxes this many of its rows wide, on the ground: about a
// Gaussian of one row, 20 km for a picture of 1024 rows.
constexpr double spreadRows = 2.5;
// Spread, ice sparser than this is a stray pale pixel of the picture's sea (a plume, a bloom), not
// the edge of a pack.
constexpr float sparsest = 0.08f;

// The floes (km): the large ones are the pack's floes and the leads between them, the small ones
// what the edge breaks them into. A small floe lies smallFloeStart deeper within the ice than its
// own edge, less up to smallFloeDrop by a draw of its own: as the ice thins, the large floes' leads
// open and small floes drop out whole, the more of them the thinner the ice.
constexpr double largeFloes = 60.0;
constexpr double smallFloes = 16.0;
constexpr double smallFloeStart = 2.0;
constexpr double smallFloeDrop = 10.0;
// The floes' edges bend over about bendSpacing by up to bend, and are ragged by up to ragged.
constexpr double bendSpacing = 80.0;
constexpr double bend = 18.0;
constexpr double raggedSpacing = 6.0;
constexpr double ragged = 2.5;

// The pack's grey-white, mottled by up to `mottle` over mottleSpacing and a third of it.
constexpr float packIce[3] = {0.85f, 0.88f, 0.91f};
constexpr float mottle = 0.035f;
constexpr double mottleSpacing = 40.0;

// The point on the ground (km from the globe's centre) of each texel of a width x height map, from
// the directions of its columns and rows worked out once.
class TexelPoints {
public:
    TexelPoints(int width, int height)
    {
        for (int x = 0; x < width; ++x) {
            columns.push_back(globeDirection((x + 0.5) * 360.0 / width - 180.0, 0.0));
        }
        for (int y = 0; y < height; ++y) {
            const glm::dvec3 meridian = globeDirection(0.0, 90.0 - (y + 0.5) * 180.0 / height);
            rows.emplace_back(meridian.x, meridian.y);
        }
    }

    glm::dvec3 at(int x, int y) const
    {
        const glm::dvec3& column = columns[static_cast<std::size_t>(x)];
        const glm::dvec2& row = rows[static_cast<std::size_t>(y)];
        return earthRadius * glm::dvec3(row.x * column.x, row.y, row.x * column.z);
    }

private:
    std::vector<glm::dvec3> columns; // on the equator
    std::vector<glm::dvec2> rows;    // the cosine and sine of the latitude
};

// Down each column, rows clamped at the poles: a Gaussian as wide as two boxes `rows` wide, whose
// standard deviation is rows / sqrt(6).
Raster spreadDown(const Raster& map, double rows)
{
    const double sigma = rows / std::sqrt(6.0);
    const int reach = static_cast<int>(std::ceil(3.0 * sigma));
    std::vector<float> kernel;
    float total = 0.0f;
    for (int k = -reach; k <= reach; ++k) {
        kernel.push_back(static_cast<float>(std::exp(-0.5 * k * k / (sigma * sigma))));
        total += kernel.back();
    }
    Raster spread(map.width, map.height, 1);
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            float sum = 0.0f;
            for (int k = -reach; k <= reach; ++k) {
                sum += kernel[static_cast<std::size_t>(k + reach)] * map.at(x, std::clamp(y + k, 0, map.height - 1));
            }
            spread.at(x, y) = sum / total;
        }
    }
    return spread;
}

// The concentration spread over the sea alone: the mean of the ice over the sea round each pixel.
Raster spreadOverSea(const Raster& concentration, const Raster& sea)
{
    Raster ice = concentration;
    for (std::size_t i = 0; i < ice.samples.size(); ++i) {
        ice.samples[i] *= sea.samples[i];
    }
    const auto spread = [](Raster map) {
        return spreadDown(evenPolarTexels(evenPolarTexels(std::move(map), spreadRows), spreadRows), spreadRows);
    };
    const Raster spreadIce = spread(std::move(ice));
    const Raster spreadSea = spread(sea);
    Raster result(concentration.width, concentration.height, 1);
    for (std::size_t i = 0; i < result.samples.size(); ++i) {
        const float mean = spreadSea.samples[i] > 1e-3f ? spreadIce.samples[i] / spreadSea.samples[i] : 0.0f;
        result.samples[i] = std::clamp((mean - sparsest) / (1.0f - sparsest), 0.0f, 1.0f);
    }
    return result;
}

} // namespace

Raster seaIceCover(const Raster& concentration, const Raster& water)
{
    const int width = water.width;
    const int height = water.height;
    Raster cover = resizeMap(spreadOverSea(concentration, resizeMap(water, concentration.width, concentration.height)), width, height);
    const double texel = pi * earthRadius / height;
    const TexelPoints points(width, height);
    // How deep each texel of partial cover lies within its ice; the share c of them deepest in
    // their floes is the ice.
    std::vector<std::size_t> partial;
    std::vector<float> depths;
    FloePattern large(largeFloes, 1u);
    FloePattern small(smallFloes, 2u);
    std::array<SmoothNoise, 3> bends = {SmoothNoise(bendSpacing, 3u), SmoothNoise(bendSpacing, 4u), SmoothNoise(bendSpacing, 5u)};
    SmoothNoise rags(raggedSpacing, 6u);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float c = cover.at(x, y);
            if (c <= 0.0f || c >= 1.0f) {
                continue;
            }
            const glm::dvec3 point = points.at(x, y);
            const glm::dvec3 bent = point + bend * glm::dvec3(bends[0].at(point), bends[1].at(point), bends[2].at(point));
            const Floe broken = small.at(bent);
            const double depth = std::min(large.at(bent).depth, smallFloeStart + broken.depth - smallFloeDrop * (1.0 - broken.draw));
            partial.push_back(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
            depths.push_back(static_cast<float>(depth + ragged * rags.at(point)));
        }
    }
    if (partial.empty()) {
        return cover;
    }
    std::vector<float> ranked = depths;
    std::sort(ranked.begin(), ranked.end());
    for (std::size_t i = 0; i < partial.size(); ++i) {
        float& share = cover.samples[partial[i]];
        const float least = ranked[static_cast<std::size_t>((1.0f - share) * static_cast<float>(ranked.size() - 1))];
        // Within half a texel of a floe's edge the texel is partly ice; near full cover the last
        // leads close.
        const float ice = std::clamp(static_cast<float>((depths[i] - least) / texel) + 0.5f, 0.0f, 1.0f);
        share = std::max(ice, smoothStep(0.9f, 1.0f, share));
    }
    return cover;
}

void laySeaIce(Raster& day, Raster& water, const Raster& cover, const Raster& lakes)
{
    const TexelPoints points(day.width, day.height);
    SmoothNoise broad(mottleSpacing, 7u);
    SmoothNoise fine(mottleSpacing / 3.0, 8u);
    for (int y = 0; y < day.height; ++y) {
        for (int x = 0; x < day.width; ++x) {
            const float ice = cover.at(x, y) * (1.0f - lakes.at(x, y));
            if (ice <= 0.0f) {
                continue;
            }
            const glm::dvec3 point = points.at(x, y);
            const float tone = 1.0f + mottle * static_cast<float>(0.65 * broad.at(point) + 0.35 * fine.at(point));
            const float sea = water.at(x, y);
            for (int c = 0; c < 3; ++c) {
                float& colour = day.at(x, y, c);
                colour += ice * sea * (packIce[c] * tone - colour);
            }
            water.at(x, y) = sea * (1.0f - ice);
        }
    }
}
