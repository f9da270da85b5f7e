// Joining the tiles of a tiled map where their pictures do not meet.
#include "tile_seams.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The mismatch is averaged over this many pixels on either side along the border.
constexpr int stretch = 8;
// Pixels on either side mixed with their mirror images across the border.
constexpr int mirrorBand = 4;

int wrap(int x, int size)
{
    return ((x % size) + size) % size;
}

// Where the pictures differ from pixel to pixel as well (at the wrap, whose two sides the source
// took apart), the step across the border stays larger than the steps beside it. Each pixel near
// the border is then mixed with its mirror image across it, as much as the step is too large.
template <typename Sample>
void crossFade(int length, int c, Sample at)
{
    double across = 0.0;
    double beside = 0.0;
    for (int t = 0; t < length; ++t) {
        across += std::abs(at(t, 0, c) - at(t, -1, c));
        for (int k = 2; k <= 5; ++k) {
            beside += 0.125 * (std::abs(at(t, k, c) - at(t, k - 1, c)) + std::abs(at(t, -1 - k, c) - at(t, -k, c)));
        }
    }
    if (across <= beside) {
        return;
    }
    const float strength = static_cast<float>(1.0 - beside / across);
    for (int t = 0; t < length; ++t) {
        for (int k = 0; k < mirrorBand; ++k) {
            const float mirror = 0.5f * strength * (1.0f - smoothStep(0.0f, 1.0f, (k + 0.5f) / mirrorBand));
            const float after = at(t, k, c);
            const float before = at(t, -1 - k, c);
            at(t, k, c) = after + mirror * (before - after);
            at(t, -1 - k, c) = before + mirror * (after - before);
        }
    }
}

// One border: `length` positions along it; `at(position, offset)` is the sample `offset` pixels
// across it (offset 0 the first pixel past the border, -1 the last before it).
template <typename Sample>
void joinBorder(int length, int channels, int band, Sample at)
{
    std::vector<float> step(static_cast<std::size_t>(length));
    std::vector<float> mismatch(static_cast<std::size_t>(length));
    for (int c = 0; c < channels; ++c) {
        for (int t = 0; t < length; ++t) {
            step[static_cast<std::size_t>(t)] = at(t, 0, c) - at(t, -1, c);
        }
        for (int t = 0; t < length; ++t) {
            const int first = std::max(0, t - stretch);
            const int last = std::min(length - 1, t + stretch);
            float sum = 0.0f;
            for (int s = first; s <= last; ++s) {
                sum += step[static_cast<std::size_t>(s)];
            }
            mismatch[static_cast<std::size_t>(t)] = sum / static_cast<float>(last - first + 1);
        }
        for (int t = 0; t < length; ++t) {
            const float half = 0.5f * mismatch[static_cast<std::size_t>(t)];
            for (int k = 0; k < band; ++k) {
                const float fade = half * (1.0f - (k + 0.5f) / static_cast<float>(band));
                at(t, k, c) = std::clamp(at(t, k, c) - fade, 0.0f, 1.0f);
                at(t, -1 - k, c) = std::clamp(at(t, -1 - k, c) + fade, 0.0f, 1.0f);
            }
        }
        crossFade(length, c, at);
    }
}

} // namespace

void joinTiles(Raster& map, int columns, int rows, int band)
{
    for (int column = 0; column < columns; ++column) {
        const int border = column * map.width / columns;
        joinBorder(map.height, map.channels, band, [&](int y, int offset, int c) -> float& {
            return map.at(wrap(border + offset, map.width), y, c);
        });
    }
    for (int row = 1; row < rows; ++row) {
        const int border = row * map.height / rows;
        joinBorder(map.width, map.channels, band, [&](int x, int offset, int c) -> float& {
            return map.at(x, border + offset, c);
        });
    }
}
