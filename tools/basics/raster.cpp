// A float picture with its loaders and the resampling the equirectangular maps need.
#include "basics/raster.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cmath>

// Pictures are held as floats with the channels of a pixel side by side, and resampled one axis at
// a time. Resizing picks between a cubic enlargement and an area average; both first build an
// intermediate picture of target width and source height, then work down its columns. The area
// average takes its input through a callable, so byte pictures and float maps share it. Single
// points are sampled with the same cubic curve, without the intermediate picture.
Raster::Raster(int width, int height, int channels, float fill)
    : width(width), height(height), channels(channels),
      samples(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels), fill)
{
}

Raster loadRaster(const std::string& path, int channels)
{
    sf::Image image;
    if (!image.loadFromFile(path)) {
        // The thrown value is a plain std::string, so a handler for std::exception does not catch
        // it.
        throw std::string("Could not decode picture " + path);
    }
    const sf::Vector2u size = image.getSize();
    Raster raster(static_cast<int>(size.x), static_cast<int>(size.y), channels);
    const sf::Uint8* pixels = image.getPixelsPtr();
    for (std::size_t i = 0; i < static_cast<std::size_t>(size.x) * size.y; ++i) {
        for (int c = 0; c < channels; ++c) {
            // SFML hands out four bytes per pixel, RGBA, whatever the picture file held, hence the
            // fixed stride of 4. The channel count must not exceed 4, or samples would come from
            // the next pixel.
            raster.samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = pixels[i * 4 + static_cast<std::size_t>(c)] / 255.0f;
        }
    }
    return raster;
}

namespace {

float catmullRom(float p0, float p1, float p2, float p3, float t)
{
    // Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slope, and can push the
    // result outside the samples' range.
    return p1 + 0.5f * t * (p2 - p0 + t * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3 + t * (3.0f * (p1 - p2) + p3 - p0)));
}

int wrap(int x, int width)
{
    // The remainder of a negative number is negative in C++, so width is added before the second
    // remainder: for width 8, -1 gives -1, then 7.
    return ((x % width) + width) % width;
}

// Overlap weights of the source cells [i, i + 1) with the target cell [i * ratio, (i + 1) * ratio).
struct AreaWeights {
    // Both lists are indexed by target cell. The inner lists may differ in length, as a target
    // cell can touch a varying number of source cells.
    std::vector<int> first;
    std::vector<std::vector<float>> weights;
};

AreaWeights areaWeights(int sourceSize, int targetSize)
{
    AreaWeights result;
    // Shrinking 5 cells to 2 gives a ratio of 2.5: target 0 takes cells 0, 1, 2 with weights 0.4,
    // 0.4, 0.2, and target 1 takes cells 2, 3, 4 with 0.2, 0.4, 0.4. Dividing by the ratio makes
    // each set sum to 1, which keeps brightness unchanged.
    const double ratio = static_cast<double>(sourceSize) / targetSize;
    for (int i = 0; i < targetSize; ++i) {
        const double begin = i * ratio;
        const double end = (i + 1) * ratio;
        const int first = static_cast<int>(std::floor(begin));
        // Subtracting 1 after rounding up leaves out a cell that merely starts where the target
        // ends. The minimum keeps a rounding error in the last end from reaching past the source.
        const int last = std::min(sourceSize - 1, static_cast<int>(std::ceil(end)) - 1);
        std::vector<float> weights;
        for (int s = first; s <= last; ++s) {
            weights.push_back(static_cast<float>((std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s))) / ratio));
        }
        result.first.push_back(first);
        result.weights.push_back(std::move(weights));
    }
    return result;
}

// Exact area average, separable: across the rows first, then down the columns.
template <typename Source>
Raster shrinkArea(int sourceWidth, int sourceHeight, int channels, int width, int height, Source source)
{
    const AreaWeights across = areaWeights(sourceWidth, width);
    const AreaWeights down = areaWeights(sourceHeight, height);
    Raster rows(width, sourceHeight, channels);
    for (int y = 0; y < sourceHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const std::vector<float>& weights = across.weights[static_cast<std::size_t>(x)];
                float sum = 0.0f;
                for (std::size_t k = 0; k < weights.size(); ++k) {
                    sum += weights[k] * source(across.first[static_cast<std::size_t>(x)] + static_cast<int>(k), y, c);
                }
                rows.at(x, y, c) = sum;
            }
        }
    }
    Raster result(width, height, channels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const std::vector<float>& weights = down.weights[static_cast<std::size_t>(y)];
                float sum = 0.0f;
                for (std::size_t k = 0; k < weights.size(); ++k) {
                    sum += weights[k] * rows.at(x, down.first[static_cast<std::size_t>(y)] + static_cast<int>(k), c);
                }
                result.at(x, y, c) = sum;
            }
        }
    }
    return result;
}

// Catmull-Rom taps for one target cell along an axis: the four source cells from `first`, their
// weights, and the two nearest, whose range bounds the value.
struct CubicTaps {
    // May be negative or run past the end, so the sample callable has to bring indices into range.
    // Enlarging 4 to 8, target 0 sits at -0.25, which makes this -2.
    int first;
    float weights[4];
};

std::vector<CubicTaps> cubicTaps(int sourceSize, int targetSize)
{
    std::vector<CubicTaps> taps(static_cast<std::size_t>(targetSize));
    const double scale = static_cast<double>(sourceSize) / targetSize;
    for (int i = 0; i < targetSize; ++i) {
        const double f = (i + 0.5) * scale - 0.5;
        const int nearest = static_cast<int>(std::floor(f));
        const float t = static_cast<float>(f - nearest);
        // The same polynomial as catmullRom, regrouped by sample. It depends only on the position
        // along the axis, so one set serves a whole column or row. At t = 0.5 the weights are
        // -0.0625, 0.5625, 0.5625, -0.0625.
        taps[static_cast<std::size_t>(i)] = {nearest - 1,
                                             {0.5f * (-t + 2.0f * t * t - t * t * t), 1.0f + 0.5f * (-5.0f * t * t + 3.0f * t * t * t),
                                              0.5f * (t + 4.0f * t * t - 3.0f * t * t * t), 0.5f * (-t * t + t * t * t)}};
    }
    return taps;
}

// One Catmull-Rom pass: `at(k)` is the k-th source sample along the axis (already wrapped or
// clamped), the value clamped to the range of the two nearest.
template <typename Sample>
float cubicPass(const CubicTaps& taps, Sample at)
{
    const float p[4] = {at(taps.first), at(taps.first + 1), at(taps.first + 2), at(taps.first + 3)};
    const float value = taps.weights[0] * p[0] + taps.weights[1] * p[1] + taps.weights[2] * p[2] + taps.weights[3] * p[3];
    // Samples 0, 1, 1, 0 at t = 0.5 give 1.125, which is cut back to 1 here.
    return std::clamp(value, std::min(p[1], p[2]), std::max(p[1], p[2]));
}

// sampleCubic at every target pixel centre, done as two passes (across the rows, then down the
// columns), each clamped to its two nearest samples: the value stays within the four nearest.
Raster enlargeCubic(const Raster& map, int width, int height)
{
    const std::vector<CubicTaps> across = cubicTaps(map.width, width);
    const std::vector<CubicTaps> down = cubicTaps(map.height, height);
    Raster rows(width, map.height, map.channels);
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < map.channels; ++c) {
                rows.at(x, y, c) = cubicPass(across[static_cast<std::size_t>(x)], [&](int k) { return map.at(wrap(k, map.width), y, c); });
            }
        }
    }
    Raster result(width, height, map.channels);
    for (int y = 0; y < height; ++y) {
        const CubicTaps& taps = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < map.channels; ++c) {
                result.at(x, y, c) = cubicPass(taps, [&](int k) { return rows.at(x, std::clamp(k, 0, map.height - 1), c); });
            }
        }
    }
    return result;
}

} // namespace

float smoothStep(float edge0, float edge1, float x)
{
    // The edges must differ, since their distance is the divisor. With edges 64 and 76, x = 67
    // gives t = 0.25 and a result of about 0.156.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float sampleCubic(const Raster& map, double x, double y, int channel)
{
    // Moves from pixel coordinates to sample indices: x = 0.5, the first pixel's centre, becomes 0
    // and returns that sample unblended horizontally.
    const double fx = x - 0.5;
    const double fy = y - 0.5;
    const int x1 = static_cast<int>(std::floor(fx));
    const int y1 = static_cast<int>(std::floor(fy));
    const float tx = static_cast<float>(fx - x1);
    const float ty = static_cast<float>(fy - y1);
    float rows[4];
    float low = 1e30f;
    float high = -1e30f;
    for (int j = 0; j < 4; ++j) {
        const int row = std::clamp(y1 - 1 + j, 0, map.height - 1);
        float p[4];
        for (int i = 0; i < 4; ++i) {
            p[i] = map.at(wrap(x1 - 1 + i, map.width), row, channel);
        }
        // Only the middle two rows and columns surround the point, so the outer twelve samples
        // shape the curve but do not widen the allowed range.
        if (j == 1 || j == 2) {
            low = std::min({low, p[1], p[2]});
            high = std::max({high, p[1], p[2]});
        }
        rows[j] = catmullRom(p[0], p[1], p[2], p[3], tx);
    }
    return std::clamp(catmullRom(rows[0], rows[1], rows[2], rows[3], ty), low, high);
}

Raster resizeMap(const Raster& map, int width, int height)
{
    // An unchanged size also comes here: each position then falls exactly on a sample, the weights
    // are 0, 1, 0, 0, and the map is copied.
    if (width >= map.width && height >= map.height) {
        return enlargeCubic(map, width, height);
    }
    // Reached only when at least one side shrinks, so this catches mixed requests such as 100 x 50
    // to 200 x 25. One side may stay equal while the other shrinks; its weights are then simply 1.
    if (width > map.width || height > map.height) {
        throw std::string("A map can only be enlarged or shrunk in both directions at once");
    }

    return shrinkArea(map.width, map.height, map.channels, width, height,
                      [&](int x, int y, int c) { return map.at(x, y, c); });
}

Raster shrinkGrey(const std::vector<unsigned char>& grey, int sourceWidth, int sourceHeight, int width, int height)
{
    // Bytes are converted as they are read, so the full-size picture is not held as floats as
    // well. The vector must hold sourceWidth x sourceHeight bytes in rows without padding, as the
    // index is not checked.
    return shrinkArea(sourceWidth, sourceHeight, 1, width, height, [&](int x, int y, int) {
        return grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(sourceWidth) + static_cast<std::size_t>(x)] / 255.0f;
    });
}
