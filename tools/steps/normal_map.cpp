// Tangent-space normals of a height field on the globe.
#include "steps/normal_map.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double earthRadius = 6371000.0; // metres

} // namespace

Raster normalMapFromHeights(const Raster& heights, double exaggeration)
{
    const int width = heights.width;
    const int height = heights.height;
    const double northStep = earthRadius * pi / height; // metres between rows
    Raster normals(width, height, 3);
    for (int y = 0; y < height; ++y) {
        const double latitude = pi / 2.0 - (y + 0.5) * pi / height;
        // Near the poles the rows shrink to nothing; a floor keeps the east slope finite there.
        const double across = std::max(std::cos(latitude), 0.05);
        const double eastStep = earthRadius * across * 2.0 * pi / width;
        // The east slope is taken across as much ground as the north slope, a row's height either
        // way: 1 / cos(latitude) texels, between texels read linearly. Across a single texel of a
        // polar row it would read the source's noise over a few hundred metres, a sixth of the
        // north slope's ground, and comb the relief into dashes along the meridians.
        const double reach = std::max(1.0, 1.0 / across);
        const int whole = static_cast<int>(reach);
        const double part = reach - whole;
        const auto along = [&](int x, int k) { return heights.at(((x + k) % width + width) % width, y); };
        const int north = std::max(y - 1, 0);
        const int south = std::min(y + 1, height - 1);
        for (int x = 0; x < width; ++x) {
            const double east = (1.0 - part) * along(x, whole) + part * along(x, whole + 1);
            const double west = (1.0 - part) * along(x, -whole) + part * along(x, -whole - 1);
            const double slopeEast = (east - west) / (2.0 * reach * eastStep);
            const double slopeNorth = (heights.at(x, north) - heights.at(x, south)) / ((south - north) * northStep);
            const glm::dvec3 n = glm::normalize(glm::dvec3(-exaggeration * slopeEast, -exaggeration * slopeNorth, 1.0));
            for (int c = 0; c < 3; ++c) {
                normals.at(x, y, c) = static_cast<float>(n[c] * 0.5 + 0.5);
            }
        }
    }
    return normals;
}
