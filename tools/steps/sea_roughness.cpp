// The sea's roughness from the August wind, with streaks and slicks along it.
#include "steps/sea_roughness.h"

#include "steps/polar_texels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double pi = 3.14159265358979;

// The wind field with the cells that no ship reported from given the wind round them: each takes the
// mean of its four neighbours, over and over, while the reported cells keep their own.
WindField filledWinds(WindField wind)
{
    for (std::vector<float>* field : {&wind.east, &wind.north, &wind.speed}) {
        std::vector<float>& values = *field;
        // Enough rounds for the wind to reach across the widest continent, a few dozen cells.
        for (int round = 0; round < 400; ++round) {
            const std::vector<float> before = values;
            for (int row = 0; row < wind.rows; ++row) {
                for (int column = 0; column < wind.columns; ++column) {
                    const std::size_t i = static_cast<std::size_t>(row * wind.columns + column);
                    if (wind.observed[i]) {
                        continue;
                    }
                    const auto at = [&](int c, int r) {
                        return before[static_cast<std::size_t>(std::clamp(r, 0, wind.rows - 1) * wind.columns + (c + wind.columns) % wind.columns)];
                    };
                    values[i] = 0.25f * (at(column - 1, row) + at(column + 1, row) + at(column, row - 1) + at(column, row + 1));
                }
            }
        }
    }
    return wind;
}

// Bilinear sample of a field of the wind's grid at a place, in degrees.
float windAt(const WindField& wind, const std::vector<float>& field, double longitude, double latitude)
{
    const double u = std::fmod((longitude - wind.firstLongitude) / wind.spacing + 4.0 * wind.columns, wind.columns);
    const double v = std::clamp((latitude - wind.firstLatitude) / wind.spacing, 0.0, wind.rows - 1.0);
    const int c0 = static_cast<int>(u);
    const int r0 = std::min(static_cast<int>(v), wind.rows - 2);
    const double fu = u - c0;
    const double fv = v - r0;
    const int c1 = (c0 + 1) % wind.columns;
    const auto at = [&](int c, int r) { return static_cast<double>(field[static_cast<std::size_t>(r * wind.columns + c)]); };
    return static_cast<float>((1.0 - fv) * ((1.0 - fu) * at(c0, r0) + fu * at(c1, r0)) + fv * ((1.0 - fu) * at(c0, r0 + 1) + fu * at(c1, r0 + 1)));
}

// White noise on a lattice of `cell` texels that wraps round the map's width: one value in [-1, 1]
// a lattice point, drawn by a fixed hash so that every build makes the same map.
class LatticeNoise {
public:
    LatticeNoise(int mapWidth, int mapHeight, int cell, std::uint32_t seed)
        : cell(cell), columns(mapWidth / cell), rows(mapHeight / cell + 2), values(static_cast<std::size_t>(columns * rows))
    {
        for (std::size_t i = 0; i < values.size(); ++i) {
            std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9E3779B1u ^ seed;
            h ^= h >> 16;
            h *= 0x85EBCA6Bu;
            h ^= h >> 13;
            h *= 0xC2B2AE35u;
            h ^= h >> 16;
            values[i] = static_cast<float>(h) / 2147483648.0f - 1.0f;
        }
    }

    // Bilinear between the lattice's values, at map texel coordinates.
    float at(float x, float y) const
    {
        const float u = x / static_cast<float>(cell);
        const float v = std::clamp(y / static_cast<float>(cell), 0.0f, static_cast<float>(rows - 1) - 0.001f);
        const float fu = std::floor(u);
        const int c0 = ((static_cast<int>(fu) % columns) + columns) % columns;
        const int c1 = (c0 + 1) % columns;
        const int r0 = static_cast<int>(v);
        const float tu = u - fu;
        const float tv = v - static_cast<float>(r0);
        const auto value = [&](int c, int r) { return values[static_cast<std::size_t>(r * columns + c)]; };
        return (1.0f - tv) * ((1.0f - tu) * value(c0, r0) + tu * value(c1, r0)) + tv * ((1.0f - tu) * value(c0, r0 + 1) + tu * value(c1, r0 + 1));
    }

private:
    const int cell;
    const int columns;
    const int rows;
    std::vector<float> values;
};

// Scales a field to a mean of 0 and a standard deviation of 1.
void standardise(std::vector<float>& field)
{
    double sum = 0.0;
    double squares = 0.0;
    for (float value : field) {
        sum += value;
        squares += static_cast<double>(value) * value;
    }
    const double mean = sum / static_cast<double>(field.size());
    const double spread = std::sqrt(std::max(squares / static_cast<double>(field.size()) - mean * mean, 1e-12));
    for (float& value : field) {
        value = static_cast<float>((value - mean) / spread);
    }
}

} // namespace

Raster seaRoughness(const WindField& wind, int width, int height)
{
    const WindField sea = filledWinds(wind);
    // Streaks: fine noise drawn out 12 texels either way along the wind; slicks: coarse noise drawn
    // out three times as far. Averaging the noise along a line, the line integral convolution of a
    // vector field's pictures, keeps it varying across the wind and smooths it along.
    const LatticeNoise fine(width, height, 2, 0x5EA5u);
    const LatticeNoise coarse(width, height, 8, 0x511Cu);
    constexpr int streakReach = 12;
    constexpr int slickReach = 12;
    constexpr float slickStep = 3.0f;
    std::vector<float> streaks(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::vector<float> slicks(streaks.size());
    std::vector<float> speeds(streaks.size());
    for (int y = 0; y < height; ++y) {
        const double latitude = 90.0 - (y + 0.5) * 180.0 / height;
        // A texel's width on the ground, as a share of its height.
        const float across = static_cast<float>(std::max(std::cos(latitude * pi / 180.0), 0.05));
        for (int x = 0; x < width; ++x) {
            const double longitude = -180.0 + (x + 0.5) * 360.0 / width;
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            const float east = windAt(sea, sea.east, longitude, latitude);
            const float north = windAt(sea, sea.north, longitude, latitude);
            speeds[i] = windAt(sea, sea.speed, longitude, latitude);
            // One texel's height of ground along the wind, in texels of the map.
            const float length = std::max(std::hypot(east, north), 1e-3f);
            const float dx = east / length / across;
            const float dy = -north / length;
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            float streak = 0.0f;
            for (int k = -streakReach; k <= streakReach; ++k) {
                streak += fine.at(px + static_cast<float>(k) * dx, py + static_cast<float>(k) * dy);
            }
            float slick = 0.0f;
            for (int k = -slickReach; k <= slickReach; ++k) {
                slick += coarse.at(px + slickStep * static_cast<float>(k) * dx, py + slickStep * static_cast<float>(k) * dy);
            }
            streaks[i] = streak;
            slicks[i] = slick;
        }
    }
    standardise(streaks);
    standardise(slicks);

    Raster roughness(width, height, 1);
    for (std::size_t i = 0; i < roughness.samples.size(); ++i) {
        const float speed = std::max(speeds[i], 0.0f);
        // Slicks of films on the water damp the small waves in light and moderate winds; a strong
        // wind breaks them up.
        const float slickStrength = 0.1f + 0.2f * (1.0f - smoothStep(4.0f, 10.0f, speed));
        const float meanSquareSlope = (0.003f + 0.00512f * speed) * std::exp(0.2f * streaks[i] + slickStrength * slicks[i]);
        roughness.samples[i] = std::min(std::sqrt(meanSquareSlope) / steepestSlope, 1.0f);
    }
    return evenPolarTexels(std::move(roughness));
}
