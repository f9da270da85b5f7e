// Joining the tiles of a tiled map where their pictures do not meet.
#include "steps/tile_seams.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The mismatch is averaged over this many pixels on either side along the border.
constexpr int stretch = 8;
// A large mismatch (where one tile was cut off and the other not) is faded out over a wider band,
// up to eight times the usual one, by its size averaged over a longer stretch of the border; from
// 5 % of full scale on it is taken more and more as a gain, from 15 % wholly.
constexpr int longStretch = 64;
constexpr float mismatchPerBand = 0.04f;
constexpr float widestBand = 8.0f;
constexpr float largeMismatch[2] = {0.05f, 0.15f};
// Pixels on either side mixed with their mirror images across the border, by how much larger the
// step across it is than the steps beside it over 2 x 16 pixels along it.
constexpr int mirrorBand = 4;
constexpr int fadeStretch = 16;
// The last pixels at a tile's edge are a level or two off the pixels inside them, in stretches of a
// source block (the tiles' own compression at their edges): each is levelled to the pixel just
// inside the edge by the median difference over 2 x 4 pixels along it, shorter than a block. Only
// small differences are levelled, up to 3 levels wholly and none from 6 on: detail stays.
constexpr int edgePixels = 2;
constexpr int edgeStretch = 4;
constexpr float edgeNotch[2] = {3.0f / 255, 6.0f / 255};

int wrap(int x, int size)
{
    return ((x % size) + size) % size;
}

// The band a mismatch of this size is faded over, in units of the usual band.
float bandOf(float mismatchSize)
{
    return std::min(widestBand, 1.0f + mismatchSize / mismatchPerBand);
}

// Each value averaged with those up to `reach` places to either side.
std::vector<float> averaged(const std::vector<float>& values, int reach)
{
    const int length = static_cast<int>(values.size());
    std::vector<float> result(values.size());
    for (int t = 0; t < length; ++t) {
        const int first = std::max(0, t - reach);
        const int last = std::min(length - 1, t + reach);
        float sum = 0.0f;
        for (int s = first; s <= last; ++s) {
            sum += values[static_cast<std::size_t>(s)];
        }
        result[static_cast<std::size_t>(t)] = sum / static_cast<float>(last - first + 1);
    }
    return result;
}

// The median of each value and those up to `reach` places to either side.
std::vector<float> medians(const std::vector<float>& values, int reach)
{
    const int length = static_cast<int>(values.size());
    std::vector<float> result(values.size());
    std::vector<float> window;
    for (int t = 0; t < length; ++t) {
        window.assign(values.begin() + std::max(0, t - reach), values.begin() + std::min(length, t + reach + 1));
        std::nth_element(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(window.size() / 2), window.end());
        result[static_cast<std::size_t>(t)] = window[window.size() / 2];
    }
    return result;
}

// Where the pictures differ from pixel to pixel as well (at the wrap, whose two sides the source
// took apart), the step across the border stays larger than the steps beside it. Each pixel near
// the border is then mixed with its mirror image across it, as much as the step is too large over
// the stretch of border around it: a cut a few hundred pixels long shows against the steps beside
// it there, not in a mean over the whole border.
template <typename Sample>
void crossFade(int length, int c, Sample at)
{
    std::vector<float> across(static_cast<std::size_t>(length));
    std::vector<float> beside(static_cast<std::size_t>(length));
    for (int t = 0; t < length; ++t) {
        across[static_cast<std::size_t>(t)] = std::abs(at(t, 0, c) - at(t, -1, c));
        float sum = 0.0f;
        for (int k = 2; k <= 5; ++k) {
            sum += 0.125f * (std::abs(at(t, k, c) - at(t, k - 1, c)) + std::abs(at(t, -1 - k, c) - at(t, -k, c)));
        }
        beside[static_cast<std::size_t>(t)] = sum;
    }
    across = averaged(across, fadeStretch);
    beside = averaged(beside, fadeStretch);
    for (int t = 0; t < length; ++t) {
        const float a = across[static_cast<std::size_t>(t)];
        const float b = beside[static_cast<std::size_t>(t)];
        if (a <= b) {
            continue;
        }
        const float strength = 1.0f - b / a;
        for (int k = 0; k < mirrorBand; ++k) {
            const float mirror = 0.5f * strength * (1.0f - smoothStep(0.0f, 1.0f, (k + 0.5f) / mirrorBand));
            const float after = at(t, k, c);
            const float before = at(t, -1 - k, c);
            at(t, k, c) = after + mirror * (before - after);
            at(t, -1 - k, c) = before + mirror * (after - before);
        }
    }
}

// Levels the `edgePixels` pixels on either side of the border to the first pixel inside them.
template <typename Sample>
void levelEdges(int length, int c, Sample at)
{
    std::vector<float> difference(static_cast<std::size_t>(length));
    for (int side : {-1, 1}) {
        const auto offset = [side](int k) { return side > 0 ? k : -1 - k; };
        for (int k = 0; k < edgePixels; ++k) {
            for (int t = 0; t < length; ++t) {
                difference[static_cast<std::size_t>(t)] = at(t, offset(k), c) - at(t, offset(edgePixels), c);
            }
            std::vector<float> level = medians(difference, edgeStretch);
            for (float& l : level) {
                l *= 1.0f - smoothStep(edgeNotch[0], edgeNotch[1], std::abs(l));
            }
            for (int t = 0; t < length; ++t) {
                at(t, offset(k), c) -= level[static_cast<std::size_t>(t)];
            }
        }
    }
}

// One border: `length` positions along it; `at(position, offset)` is the sample `offset` pixels
// across it (offset 0 the first pixel past the border, -1 the last before it).
template <typename Sample>
void joinBorder(int length, int channels, int band, Sample at)
{
    std::vector<float> before(static_cast<std::size_t>(length));
    std::vector<float> after(static_cast<std::size_t>(length));
    for (int c = 0; c < channels; ++c) {
        levelEdges(length, c, at);
        for (int t = 0; t < length; ++t) {
            before[static_cast<std::size_t>(t)] = at(t, -1, c);
            after[static_cast<std::size_t>(t)] = at(t, 0, c);
        }
        const std::vector<float> beforeLevel = averaged(before, stretch);
        const std::vector<float> afterLevel = averaged(after, stretch);
        std::vector<float> size(before.size());
        for (std::size_t t = 0; t < size.size(); ++t) {
            size[t] = std::abs(afterLevel[t] - beforeLevel[t]);
        }
        size = averaged(size, longStretch);
        // The offset is the median step across the border over the stretch: where one side shows
        // something the other does not (at the wrap, whose two sides the source took apart), a mean
        // would carry it into the rows beside it, and open a step where the pictures met.
        std::vector<float> step(before.size());
        for (std::size_t t = 0; t < step.size(); ++t) {
            step[t] = after[t] - before[t];
        }
        const std::vector<float> typicalStep = medians(step, stretch);
        for (int t = 0; t < length; ++t) {
            // A small mismatch is an offset split between the two sides. A large one is taken
            // from the brighter side as a gain, so that (in the clouds) cover thins out towards a
            // tile without any, instead of ending at the border or spreading a flat veil.
            const float b = beforeLevel[static_cast<std::size_t>(t)];
            const float a = afterLevel[static_cast<std::size_t>(t)];
            const float widthFactor = bandOf(size[static_cast<std::size_t>(t)]);
            const float large = smoothStep(largeMismatch[0], largeMismatch[1], size[static_cast<std::size_t>(t)]);
            const float offset = (1.0f - large) * typicalStep[static_cast<std::size_t>(t)];
            const float loss = std::max(a, b) > 0.0f ? large * (1.0f - std::min(a, b) / std::max(a, b)) : 0.0f;
            const float width = static_cast<float>(band) * widthFactor;
            for (int k = 0; k < static_cast<int>(width); ++k) {
                const float fade = 1.0f - (k + 0.5f) / width;
                float& next = at(t, k, c);
                float& previous = at(t, -1 - k, c);
                next -= 0.5f * offset * fade;
                previous += 0.5f * offset * fade;
                (a > b ? next : previous) *= 1.0f - loss * fade;
                next = std::clamp(next, 0.0f, 1.0f);
                previous = std::clamp(previous, 0.0f, 1.0f);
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
