// Random patterns on the globe for the sea ice: floes and smooth noise.
#include "steps/floe_pattern.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace {

// Each step can be undone, so different inputs give different outputs.
std::uint32_t scramble(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// A number of its own for each cube of a pattern.
std::uint32_t cubeHash(std::uint32_t pattern, const glm::dvec3& cube)
{
    std::uint32_t h = scramble(pattern);
    for (int k = 0; k < 3; ++k) {
        // The cast goes through a signed integer because converting a negative double straight to
        // an unsigned type is undefined, and cubes lie on both sides of the globe's centre.
        h = scramble(h ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(cube[k])));
    }
    return h;
}

double unitDraw(std::uint32_t h)
{
    // The upper 24 bits divided by 2 to the 24th, so the result can be 0 but stays below 1.
    return (h >> 8) * (1.0 / 16777216.0);
}

// NaN equals nothing, itself included, so the first at() finds its cube different and fills the
// cache.
const glm::dvec3 noCube(std::numeric_limits<double>::quiet_NaN());

} // namespace

FloePattern::FloePattern(double spacing, std::uint32_t pattern) : spacing(spacing), pattern(pattern), cube(noCube)
{
}

Floe FloePattern::at(const glm::dvec3& point)
{
    const glm::dvec3 q = point / spacing;
    if (glm::floor(q) != cube) {
        cube = glm::floor(q);
        for (int i = 0; i < 27; ++i) {
            // The three base-3 digits of i, less 1, are the offsets along x, y and z; i = 13 is
            // the point's own cube.
            const glm::dvec3 cell = cube + glm::dvec3(i % 3 - 1, i / 3 % 3 - 1, i / 9 - 1);
            const std::uint32_t h = cubeHash(pattern, cell);
            draws[i] = unitDraw(h);
            centres[i] = cell + glm::dvec3(unitDraw(scramble(h + 1)), unitDraw(scramble(h + 2)), unitDraw(scramble(h + 3)));
        }
    }
    int nearest = 0;
    double nearestSquared = std::numeric_limits<double>::max();
    for (int i = 0; i < 27; ++i) {
        const glm::dvec3 d = q - centres[i];
        if (glm::dot(d, d) < nearestSquared) {
            nearestSquared = glm::dot(d, d);
            nearest = i;
        }
    }
    // The edge is the nearest of the planes halfway between this floe's centre and another's.
    double depth = std::numeric_limits<double>::max();
    for (int i = 0; i < 27; ++i) {
        if (i != nearest) {
            const glm::dvec3 d = q - centres[i];
            // The distance to the halfway plane follows from the two squared distances. With
            // centres 1 apart and the point 0.2 from the nearer on the line between them, (0.64 -
            // 0.04) / 2 = 0.3, which is 0.5 - 0.2.
            depth = std::min(depth, (glm::dot(d, d) - nearestSquared) / (2.0 * glm::length(centres[i] - centres[nearest])));
        }
    }
    return {depth * spacing, draws[nearest]};
}

SmoothNoise::SmoothNoise(double spacing, std::uint32_t pattern) : spacing(spacing), pattern(pattern), cube(noCube)
{
}

double SmoothNoise::at(const glm::dvec3& point)
{
    const glm::dvec3 q = point / spacing;
    if (glm::floor(q) != cube) {
        cube = glm::floor(q);
        for (int i = 0; i < 8; ++i) {
            // The same hash gives a floe its draw, so noise and floes with equal `pattern` and
            // spacing would be correlated; unrelated patterns need different numbers.
            corners[i] = 2.0 * unitDraw(cubeHash(pattern, cube + glm::dvec3(i & 1, i >> 1 & 1, i >> 2))) - 1.0;
        }
    }
    // Blended with weights whose first and second derivatives vanish at the corners: no creases.
    const glm::dvec3 t = q - cube;
    const glm::dvec3 w = t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
    double value = 0.0;
    for (int i = 0; i < 8; ++i) {
        // The eight weights add up to 1, which keeps the result within the range of the corners.
        value += corners[i] * (i & 1 ? w.x : 1.0 - w.x) * (i >> 1 & 1 ? w.y : 1.0 - w.y) * (i >> 2 ? w.z : 1.0 - w.z);
    }
    return value;
}
