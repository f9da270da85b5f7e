// A small lit picture of the globe, for the program's icon.
#include "outputs/globe_icon.h"

#include "basics/globe_frame.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// The direction's longitude and latitude become a position on a map whose middle column is
// longitude 0 and whose top row is the north pole: d = (1, 0, 0) lands at the centre, and d = (0,
// 0, -1), longitude pi / 2, at three quarters of the width.
float sampleMap(const Raster& map, const glm::dvec3& d, int channel)
{
    const double longitude = std::atan2(-d.z, d.x);
    // Rounding can leave d.y just beyond 1 at a pole, where asin would give NaN.
    const double latitude = std::asin(std::clamp(d.y, -1.0, 1.0));
    return sampleCubic(map, (longitude / (2.0 * pi) + 0.5) * map.width, (0.5 - latitude / pi) * map.height, channel);
}

} // namespace

Raster globeIcon(const PlanetMaps& maps, int size)
{
    // An orthographic view: `toward` points at the viewer, `right` and `up` span the picture.
    const glm::dvec3 toward = globeDirection(15.0, 20.0);
    // This needs a view that is not straight down on a pole, where the cross product would be
    // zero.
    const glm::dvec3 right = glm::normalize(glm::cross(glm::dvec3(0.0, 1.0, 0.0), toward));
    const glm::dvec3 up = glm::cross(toward, right);
    const glm::dvec3 sun = glm::normalize(toward + 0.9 * right + 0.5 * up);
    const double radius = size * 0.47;
    const int samples = 3;

    Raster icon(size, size, 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::dvec3 colour(0.0);
            double coverage = 0.0;
            for (int j = 0; j < samples; ++j) {
                for (int i = 0; i < samples; ++i) {
                    // The nine samples sit at 1/6, 1/2 and 5/6 of the pixel each way.
                    const double px = (x + (i + 0.5) / samples - size / 2.0) / radius;
                    const double py = (size / 2.0 - (y + (j + 0.5) / samples)) / radius;
                    const double r2 = px * px + py * py;
                    // Samples off the disc add neither colour nor coverage, and the square roots
                    // below stay real.
                    if (r2 >= 1.0) {
                        continue;
                    }
                    const glm::dvec3 d = px * right + py * up + std::sqrt(1.0 - r2) * toward;
                    const double light = std::max(0.0, glm::dot(d, sun));
                    const double cloud = sampleMap(maps.clouds, d, 0);
                    glm::dvec3 surface;
                    glm::dvec3 lights;
                    for (int c = 0; c < 3; ++c) {
                        surface[c] = sampleMap(maps.day, d, c);
                        lights[c] = sampleMap(maps.night, d, c);
                    }
                    surface = glm::mix(surface, glm::dvec3(1.0), cloud * 0.85);
                    // City lights are full where no sun falls and gone from light 0.25 up; at
                    // 0.125 a quarter is left.
                    const double night = std::pow(1.0 - std::min(1.0, light * 4.0), 2.0);
                    const double rim = std::pow(1.0 - std::sqrt(1.0 - r2), 3.0);
                    colour += surface * light + lights * night * (1.0 - cloud) + glm::dvec3(0.3, 0.55, 1.0) * rim * (0.2 + light);
                    coverage += 1.0;
                }
            }
            if (coverage == 0.0) {
                continue;
            }
            // The colour is averaged over the covered samples only, so the outline is not
            // darkened; coverage goes into alpha alone, 4 of 9 samples giving 0.44.
            for (int c = 0; c < 3; ++c) {
                icon.at(x, y, c) = static_cast<float>(colour[c] / coverage);
            }
            icon.at(x, y, 3) = static_cast<float>(coverage / (samples * samples));
        }
    }
    return icon;
}
