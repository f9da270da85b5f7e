// Texels as wide on the ground as they are tall.
#include "steps/polar_texels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
// Below this box width a row keeps its texels: the box would move less than a hundredth of a texel's
// weight to its neighbours.
constexpr double narrowestBox = 1.01;

} // namespace

Raster evenPolarTexels(Raster map, double rows)
{
    const int width = map.width;
    const int channels = map.channels;
    // The running sum of one channel of the row: sum[k] holds the first k samples.
    std::vector<double> sum(static_cast<std::size_t>(width) + 1);
    std::vector<float> row(static_cast<std::size_t>(width));
    for (int y = 0; y < map.height; ++y) {
        const double latitude = pi / 2.0 - (y + 0.5) * pi / map.height;
        const double box = std::min(rows / std::cos(latitude), static_cast<double>(width));
        if (box < narrowestBox) {
            continue;
        }
        for (int c = 0; c < channels; ++c) {
            for (int x = 0; x < width; ++x) {
                row[static_cast<std::size_t>(x)] = map.at(x, y, c);
                sum[static_cast<std::size_t>(x) + 1] = sum[static_cast<std::size_t>(x)] + row[static_cast<std::size_t>(x)];
            }
            // The integral of the row from column 0 to t, t in texels and free to leave the row:
            // whole turns round the globe add the row's total.
            const auto integral = [&](double t) {
                const double turns = std::floor(t / width);
                const double u = t - turns * width;
                const int k = std::min(static_cast<int>(u), width - 1);
                return turns * sum[static_cast<std::size_t>(width)] + sum[static_cast<std::size_t>(k)] + (u - k) * row[static_cast<std::size_t>(k)];
            };
            for (int x = 0; x < width; ++x) {
                const double centre = x + 0.5;
                map.at(x, y, c) = static_cast<float>((integral(centre + 0.5 * box) - integral(centre - 0.5 * box)) / box);
            }
        }
    }
    return map;
}
