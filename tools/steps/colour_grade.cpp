// Grading a new picture so that it reads like the map it replaces, keeping its own detail.
#include "steps/colour_grade.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Table entries along each of the picture's channels: fine steps for one channel, eight grey
// levels a step for colours.
int entriesPerChannel(int channels)
{
    // A three-channel key needs the cube of this count: 32 * 32 * 32 = 32768 entries, where 256 a
    // channel would need almost 17 million.
    return channels == 1 ? 256 : 32;
}

// An entry needs this many pixels behind it to be trusted; the others are filled from their
// neighbours.
constexpr double fewestPixels = 16.0;

// A grid over the key colours whose entries gather the value colours seen with them. The calls go
// in one order: add() for each pixel, fill() once, then look(). Until fill() runs, `sums` holds
// weighted totals; afterwards it holds means, so a second fill() would divide them by the weights
// again. The first key channel varies fastest in the index, and nearest(), look() and
// forEachNeighbour() all rely on that layout.
class ColourTable {
public:
    ColourTable(int keyChannels, int valueChannels)
        : keys(keyChannels), values(valueChannels), size(entriesPerChannel(keyChannels))
    {
        std::size_t count = 1;
        for (int c = 0; c < keys; ++c) {
            count *= static_cast<std::size_t>(size);
        }
        sums.assign(count * static_cast<std::size_t>(values), 0.0);
        weights.assign(count, 0.0);
    }

    void add(const float* key, const float* value, float weight)
    {
        const std::size_t entry = nearest(key);
        weights[entry] += weight;
        for (int c = 0; c < values; ++c) {
            sums[entry * static_cast<std::size_t>(values) + static_cast<std::size_t>(c)] += weight * value[c];
        }
    }

    // Means in the trusted entries; each other entry takes the mean of its filled neighbours,
    // spreading outwards until every entry is filled.
    void fill()
    {
        std::vector<bool> filled(weights.size());
        for (std::size_t e = 0; e < weights.size(); ++e) {
            // The threshold is on summed weight, not on a count: pixels trusted at 0.5 must number
            // 32 to reach it.
            filled[e] = weights[e] >= fewestPixels;
            for (int c = 0; c < values; ++c) {
                double& v = sums[e * static_cast<std::size_t>(values) + static_cast<std::size_t>(c)];
                // An entry below the threshold drops its few pixels altogether and later takes its
                // neighbours' colour.
                v = filled[e] ? v / weights[e] : 0.0;
            }
        }
        // With no filled entry to spread from, the loop below would never end.
        if (std::none_of(filled.begin(), filled.end(), [](bool f) { return f; })) {
            throw std::string("No colour of the picture is common enough to grade it by");
        }
        while (std::find(filled.begin(), filled.end(), false) != filled.end()) {
            // Each round reads `filled` and marks `next`, so an entry filled in this round becomes
            // a source only in the following one, and the result does not depend on the order of
            // the entries.
            std::vector<bool> next = filled;
            for (std::size_t e = 0; e < weights.size(); ++e) {
                if (filled[e]) {
                    continue;
                }
                std::vector<double> mean(static_cast<std::size_t>(values), 0.0);
                int neighbours = 0;
                forEachNeighbour(e, [&](std::size_t n) {
                    if (!filled[n]) {
                        return;
                    }
                    ++neighbours;
                    for (int c = 0; c < values; ++c) {
                        mean[static_cast<std::size_t>(c)] += sums[n * static_cast<std::size_t>(values) + static_cast<std::size_t>(c)];
                    }
                });
                if (neighbours > 0) {
                    for (int c = 0; c < values; ++c) {
                        sums[e * static_cast<std::size_t>(values) + static_cast<std::size_t>(c)] = mean[static_cast<std::size_t>(c)] / neighbours;
                    }
                    next[e] = true;
                }
            }
            filled = std::move(next);
        }
    }

    // Multilinear interpolation between the entries around `key`.
    void look(const float* key, float* value) const
    {
        std::size_t base[3];
        float t[3];
        std::size_t stride[3];
        std::size_t step = 1;
        for (int c = 0; c < keys; ++c) {
            const float position = std::clamp(key[c], 0.0f, 1.0f) * static_cast<float>(size - 1);
            // Stopping at size - 2 keeps the upper corner inside the table: with 32 entries a key
            // of 1 gives position 31, base 30 and t 1, which reads entry 31 in full.
            base[c] = std::min(static_cast<std::size_t>(position), static_cast<std::size_t>(size - 2));
            t[c] = position - static_cast<float>(base[c]);
            stride[c] = step;
            step *= static_cast<std::size_t>(size);
        }
        for (int c = 0; c < values; ++c) {
            value[c] = 0.0f;
        }
        // Each bit of `corner` picks the lower or upper entry along one channel, so one channel
        // blends 2 entries and three blend 8, with weights that add up to 1.
        for (int corner = 0; corner < (1 << keys); ++corner) {
            float weight = 1.0f;
            std::size_t entry = 0;
            for (int c = 0; c < keys; ++c) {
                const bool upper = (corner >> c) & 1;
                weight *= upper ? t[c] : 1.0f - t[c];
                entry += (base[c] + (upper ? 1 : 0)) * stride[c];
            }
            for (int c = 0; c < values; ++c) {
                value[c] += weight * static_cast<float>(sums[entry * static_cast<std::size_t>(values) + static_cast<std::size_t>(c)]);
            }
        }
    }

private:
    // Rounds to the closest entry and clamps keys outside 0 to 1. With 32 entries a channel, 0.5
    // becomes 15.5 and rounds to 16; the key (0, 1, 0) lands on entry 31 * 32 = 992.
    std::size_t nearest(const float* key) const
    {
        std::size_t entry = 0;
        std::size_t step = 1;
        for (int c = 0; c < keys; ++c) {
            const int i = std::clamp(static_cast<int>(std::lround(key[c] * static_cast<float>(size - 1))), 0, size - 1);
            entry += static_cast<std::size_t>(i) * step;
            step *= static_cast<std::size_t>(size);
        }
        return entry;
    }

    // Steps one entry down and up along each channel, without diagonals. The position along the
    // channel is checked first, since the index after the end of a row belongs to a distant
    // colour: (31, 0, 0) is followed by (0, 1, 0).
    template <typename Visit>
    void forEachNeighbour(std::size_t entry, Visit visit) const
    {
        std::size_t step = 1;
        for (int c = 0; c < keys; ++c) {
            const std::size_t i = entry / step % static_cast<std::size_t>(size);
            if (i > 0) {
                visit(entry - step);
            }
            if (i + 1 < static_cast<std::size_t>(size)) {
                visit(entry + step);
            }
            step *= static_cast<std::size_t>(size);
        }
    }

    int keys;
    int values;
    int size;
    std::vector<double> sums;
    std::vector<double> weights;
};

} // namespace

Raster colourLike(const Raster& picture, const Raster& pictureAtReference, const Raster& reference)
{
    return colourLike(picture, pictureAtReference, reference, Raster(reference.width, reference.height, 1, 1.0f));
}

Raster colourLike(const Raster& picture, const Raster& pictureAtReference, const Raster& reference, const Raster& trust)
{
    // look() has room for three key channels, and the loop below reads all three reference-sized
    // rasters with one index.
    if (picture.channels > 3 || pictureAtReference.width != reference.width || pictureAtReference.height != reference.height
        || trust.width != reference.width || trust.height != reference.height) {
        throw std::string("A picture is graded by a reference of its own size and at most three channels");
    }
    ColourTable table(picture.channels, reference.channels);
    const auto keyChannels = static_cast<std::size_t>(picture.channels);
    const auto valueChannels = static_cast<std::size_t>(reference.channels);
    for (std::size_t i = 0; i < static_cast<std::size_t>(reference.width) * static_cast<std::size_t>(reference.height); ++i) {
        table.add(&pictureAtReference.samples[i * keyChannels], &reference.samples[i * valueChannels], trust.samples[i]);
    }
    table.fill();
    // The size comes from the picture and the channels from the reference, so a grey picture can
    // come out in colour.
    Raster result(picture.width, picture.height, reference.channels);
    for (std::size_t i = 0; i < static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height); ++i) {
        table.look(&picture.samples[i * keyChannels], &result.samples[i * valueChannels]);
    }
    return result;
}
