// Water at its own level: the sea at 0 and each lake flat at the height of its shore.
#include "steps/lake_level.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// From this much water on, a texel belongs to a water body; below it, it counts as land when
// shores are gathered, though its height is still blended by the mask.
constexpr float wetFrom = 0.5f;
constexpr double shorePercentile = 0.5;

} // namespace

// Works in three passes: label the water bodies, gather the land heights round each, then blend.
// `heights` is changed only in the last pass, so the shore heights are read as they came in.
void levelWater(Raster& heights, const Raster& water)
{
    const int width = water.width;
    const int height = water.height;
    const auto index = [&](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x); };

    // Each water body, four-connected, columns wrapping round the globe.
    std::vector<int> body(water.samples.size(), -1);
    std::vector<std::size_t> sizes;
    std::vector<std::size_t> queue;
    for (std::size_t start = 0; start < body.size(); ++start) {
        if (body[start] >= 0 || water.samples[start] < wetFrom) {
            continue;
        }
        const int label = static_cast<int>(sizes.size());
        body[start] = label;
        queue.assign(1, start);
        // The queue is never popped, so its final length is the body's size in texels. At the top
        // and bottom rows the clamped neighbour is the texel itself, which already has its label.
        for (std::size_t next = 0; next < queue.size(); ++next) {
            const int x = static_cast<int>(queue[next] % static_cast<std::size_t>(width));
            const int y = static_cast<int>(queue[next] / static_cast<std::size_t>(width));
            const std::size_t neighbours[] = {
                index((x + 1) % width, y), index((x + width - 1) % width, y),
                index(x, std::max(y - 1, 0)), index(x, std::min(y + 1, height - 1)),
            };
            for (std::size_t n : neighbours) {
                if (body[n] < 0 && water.samples[n] >= wetFrom) {
                    // Labelled when queued rather than when visited, so that no texel is queued
                    // and counted twice.
                    body[n] = label;
                    queue.push_back(n);
                }
            }
        }
        sizes.push_back(queue.size());
    }
    if (sizes.empty()) {
        return;
    }
    // The largest by number of texels, not by area on the globe; the first one wins a tie.
    const int ocean = static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());

    // The land round each body's shore, and for every land texel at a shore the body it touches.
    std::vector<std::vector<float>> shores(sizes.size());
    std::vector<int> shoreBody(body.size(), -1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (body[index(x, y)] >= 0) {
                continue;
            }
            // Looks at all eight neighbours and stops at the first water found, so a land texel
            // between two bodies joins the shore of one only.
            for (int dy = -1; dy <= 1 && shoreBody[index(x, y)] < 0; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int label = body[index((x + dx + width) % width, std::clamp(y + dy, 0, height - 1))];
                    if (label >= 0) {
                        shoreBody[index(x, y)] = label;
                        shores[static_cast<std::size_t>(label)].push_back(heights.samples[index(x, y)]);
                        break;
                    }
                }
            }
        }
    }
    std::vector<float> levels(sizes.size(), 0.0f);
    for (std::size_t label = 0; label < sizes.size(); ++label) {
        std::vector<float>& shore = shores[label];
        // A body left without shore texels keeps level 0, as the ocean does.
        if (static_cast<int>(label) == ocean || shore.empty()) {
            continue;
        }
        // Rounded down to an entry: 10 shore heights give 0.5 * 9 = 4.5, so entry 4, the fifth
        // lowest.
        const std::size_t at = static_cast<std::size_t>(shorePercentile * static_cast<double>(shore.size() - 1));
        std::nth_element(shore.begin(), shore.begin() + static_cast<std::ptrdiff_t>(at), shore.end());
        levels[label] = shore[at];
    }

    for (std::size_t i = 0; i < body.size(); ++i) {
        const int label = body[i] >= 0 ? body[i] : shoreBody[i];
        const float level = label >= 0 ? levels[static_cast<std::size_t>(label)] : 0.0f;
        // A shore texel at 320 m with 0.25 water beside a lake at 300 m goes to 315 m. Land away
        // from any body has level 0 here, but a mask of 0 leaves it unchanged.
        heights.samples[i] += water.samples[i] * (level - heights.samples[i]);
    }
}
