// Grading a new picture so that it reads like the map it replaces, keeping its own detail.
#include "colour_grade.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int levels = 1024;

int levelOf(float value)
{
    return std::clamp(static_cast<int>(value * (levels - 1) + 0.5f), 0, levels - 1);
}

// A table of `levels` values read with linear interpolation between its entries.
float lookUp(const std::vector<float>& table, float value)
{
    const float position = std::clamp(value, 0.0f, 1.0f) * static_cast<float>(table.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const std::size_t above = std::min(table.size() - 1, below + 1);
    return table[below] + (position - static_cast<float>(below)) * (table[above] - table[below]);
}

// The share of samples at or below each level of one channel.
std::vector<double> cumulative(const Raster& map, int channel)
{
    std::vector<double> share(levels, 0.0);
    for (std::size_t i = static_cast<std::size_t>(channel); i < map.samples.size(); i += static_cast<std::size_t>(map.channels)) {
        share[static_cast<std::size_t>(levelOf(map.samples[i]))] += 1.0;
    }
    double sum = 0.0;
    for (double& s : share) {
        sum += s;
        s = sum;
    }
    for (double& s : share) {
        s /= sum;
    }
    return share;
}

} // namespace

void gradeLike(Raster& picture, const Raster& reference)
{
    for (int c = 0; c < picture.channels; ++c) {
        const std::vector<double> from = cumulative(picture, c);
        const std::vector<double> to = cumulative(reference, c);
        // The curve is set at the levels the picture holds, each to the middle of the reference's
        // range for its share, and runs straight between them: values between the held levels
        // (made by joining the tiles) then map between their neighbours' values.
        std::vector<std::size_t> held;
        std::vector<float> curve(levels, 0.0f);
        std::size_t match = 0;
        for (std::size_t level = 0; level < static_cast<std::size_t>(levels); ++level) {
            const double below = level == 0 ? 0.0 : from[level - 1];
            if (from[level] <= below) {
                continue;
            }
            const double wanted = 0.5 * (below + from[level]);
            while (match + 1 < to.size() && to[match] < wanted) {
                ++match;
            }
            const double start = match == 0 ? 0.0 : to[match - 1];
            const double within = to[match] > start ? (wanted - start) / (to[match] - start) : 0.5;
            curve[level] = std::clamp(static_cast<float>((static_cast<double>(match) - 0.5 + std::clamp(within, 0.0, 1.0)) / (levels - 1)), 0.0f, 1.0f);
            held.push_back(level);
        }
        for (std::size_t level = 0; level < static_cast<std::size_t>(levels); ++level) {
            const auto next = std::lower_bound(held.begin(), held.end(), level);
            if (next == held.end()) {
                curve[level] = curve[held.back()];
            } else if (next == held.begin() || *next == level) {
                curve[level] = curve[*next];
            } else {
                const std::size_t previous = *(next - 1);
                const float t = static_cast<float>(level - previous) / static_cast<float>(*next - previous);
                curve[level] = curve[previous] + t * (curve[*next] - curve[previous]);
            }
        }
        for (std::size_t i = static_cast<std::size_t>(c); i < picture.samples.size(); i += static_cast<std::size_t>(picture.channels)) {
            picture.samples[i] = lookUp(curve, picture.samples[i]);
        }
    }
}

Raster colourLike(const Raster& grey, const Raster& greyAtReference, const Raster& reference)
{
    const int channels = reference.channels;
    std::vector<std::vector<double>> sum(static_cast<std::size_t>(channels), std::vector<double>(levels, 0.0));
    std::vector<double> count(levels, 0.0);
    for (std::size_t i = 0; i < greyAtReference.samples.size(); ++i) {
        const auto level = static_cast<std::size_t>(levelOf(greyAtReference.samples[i]));
        count[level] += 1.0;
        for (int c = 0; c < channels; ++c) {
            sum[static_cast<std::size_t>(c)][level] += reference.samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        }
    }
    // Levels that no pixel holds take the colour of the nearest level below that does; no
    // colour is darker than a dimmer level's, so brighter lights never turn darker.
    std::vector<std::vector<float>> colour(static_cast<std::size_t>(channels), std::vector<float>(levels, 0.0f));
    for (int c = 0; c < channels; ++c) {
        std::vector<float>& table = colour[static_cast<std::size_t>(c)];
        float last = 0.0f;
        for (std::size_t level = 0; level < static_cast<std::size_t>(levels); ++level) {
            if (count[level] > 0.0) {
                last = std::max(last, static_cast<float>(sum[static_cast<std::size_t>(c)][level] / count[level]));
            }
            table[level] = last;
        }
    }
    Raster result(grey.width, grey.height, channels);
    for (std::size_t i = 0; i < grey.samples.size(); ++i) {
        for (int c = 0; c < channels; ++c) {
            result.samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = lookUp(colour[static_cast<std::size_t>(c)], grey.samples[i]);
        }
    }
    return result;
}
