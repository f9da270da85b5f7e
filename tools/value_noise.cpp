// Smooth deterministic noise on a 3D lattice.
#include "value_noise.h"

#include <glm/common.hpp>

#include <cmath>
#include <cstdint>

namespace {

// Gives repeatable noise by hashing lattice points instead of keeping any random state. valueNoise
// blends the hashes of the eight corners around a point, and fractalNoise sums ever finer layers
// of it.
double hashLattice(std::int64_t x, std::int64_t y, std::int64_t z)
{
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full
                      ^ static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ull;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    // The top 53 bits fill a double's precision exactly, so the result lies in [0, 1).
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace

double valueNoise(const glm::dvec3& p)
{
    // floor, unlike a plain cast, also rounds down below zero: -0.3 falls in cell -1 with f = 0.7.
    const glm::dvec3 cell = glm::floor(p);
    const glm::dvec3 f = p - cell;
    // The slope of this curve is zero at 0 and 1, so neighbouring cells join without a crease.
    const glm::dvec3 w = f * f * (3.0 - 2.0 * f);
    const auto ix = static_cast<std::int64_t>(cell.x);
    const auto iy = static_cast<std::int64_t>(cell.y);
    const auto iz = static_cast<std::int64_t>(cell.z);
    double result = 0.0;
    for (int corner = 0; corner < 8; ++corner) {
        const int dx = corner & 1;
        const int dy = (corner >> 1) & 1;
        const int dz = (corner >> 2) & 1;
        const double weight = (dx ? w.x : 1.0 - w.x) * (dy ? w.y : 1.0 - w.y) * (dz ? w.z : 1.0 - w.z);
        result += weight * hashLattice(ix + dx, iy + dy, iz + dz);
    }
    return result;
}

double fractalNoise(const glm::dvec3& p, int octaves)
{
    double sum = 0.0;
    double amplitude = 0.5;
    double frequency = 1.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * valueNoise(p * frequency + double(i) * 17.31);
        amplitude *= 0.5;
        frequency *= 2.03;
    }
    // The amplitudes add up to this divisor: three octaves give 0.5 + 0.25 + 0.125 = 0.875.
    // `octaves` must be at least 1, as 0 would divide by zero.
    return sum / (1.0 - std::pow(0.5, octaves));
}
