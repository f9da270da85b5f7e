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
        const double eastStep = earthRadius * std::max(std::cos(latitude), 0.05) * 2.0 * pi / width;
        const int north = std::max(y - 1, 0);
        const int south = std::min(y + 1, height - 1);
        for (int x = 0; x < width; ++x) {
            const int west = (x + width - 1) % width;
            const int east = (x + 1) % width;
            const double slopeEast = (heights.at(east, y) - heights.at(west, y)) / (2.0 * eastStep);
            const double slopeNorth = (heights.at(x, north) - heights.at(x, south)) / ((south - north) * northStep);
            const glm::dvec3 n = glm::normalize(glm::dvec3(-exaggeration * slopeEast, -exaggeration * slopeNorth, 1.0));
            for (int c = 0; c < 3; ++c) {
                normals.at(x, y, c) = static_cast<float>(n[c] * 0.5 + 0.5);
            }
        }
    }
    return normals;
}
