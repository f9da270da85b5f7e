// Mending the terraces of an 8-bit height source.
#include "steps/terrace_fill.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

// Sweeps of relaxation on each level of the pyramid, and its over-relaxation factor. A long tread
// relaxes on the coarse levels, where it is a few samples wide; the finer levels only mend what
// their own scale adds.
constexpr int sweeps = 40;
constexpr float overRelaxation = 1.7f;
constexpr int coarsestWidth = 64;
// Half the band a sample may move within, in grey levels. The source's JPEG compression strays by
// up to two levels round its blocks' edges, so the band spans that as well as the level itself.
// Within a few samples of a tile's edge the blocks of two tiles meet, their steps closer together
// than anywhere else: there the band is twice as wide, or every tile border would show.
constexpr float halfBand = 2.5f;
constexpr float tileEdgeHalfBand = 5.0f;
constexpr int tileEdge = 4;

// One level of the pyramid: every sample's lower and upper bound and the surface between them.
struct Level {
    int width = 0;
    int height = 0;
    std::vector<float> low;
    std::vector<float> high;
    std::vector<float> surface;

    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x); }
};

// Half the size: the bounds of four samples averaged.
Level coarser(const Level& fine)
{
    Level level;
    level.width = fine.width / 2;
    level.height = std::max(1, fine.height / 2);
    level.low.resize(static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height));
    level.high.resize(level.low.size());
    for (int y = 0; y < level.height; ++y) {
        const int y0 = std::min(2 * y, fine.height - 1);
        const int y1 = std::min(2 * y + 1, fine.height - 1);
        for (int x = 0; x < level.width; ++x) {
            const int x0 = 2 * x;
            const int x1 = std::min(2 * x + 1, fine.width - 1);
            level.low[level.index(x, y)] = 0.25f * (fine.low[fine.index(x0, y0)] + fine.low[fine.index(x1, y0)] + fine.low[fine.index(x0, y1)] + fine.low[fine.index(x1, y1)]);
            level.high[level.index(x, y)] = 0.25f * (fine.high[fine.index(x0, y0)] + fine.high[fine.index(x1, y0)] + fine.high[fine.index(x0, y1)] + fine.high[fine.index(x1, y1)]);
        }
    }
    return level;
}

// The coarser level's surface, interpolated to this level's samples and held within its bounds.
void startFrom(Level& fine, const Level& coarse)
{
    fine.surface.resize(fine.low.size());
    const float xRatio = static_cast<float>(coarse.width) / static_cast<float>(fine.width);
    const float yRatio = static_cast<float>(coarse.height) / static_cast<float>(fine.height);
    for (int y = 0; y < fine.height; ++y) {
        const float cy = std::clamp((static_cast<float>(y) + 0.5f) * yRatio - 0.5f, 0.0f, static_cast<float>(coarse.height - 1));
        const int y0 = static_cast<int>(cy);
        const int y1 = std::min(y0 + 1, coarse.height - 1);
        const float ty = cy - static_cast<float>(y0);
        for (int x = 0; x < fine.width; ++x) {
            const float cx = (static_cast<float>(x) + 0.5f) * xRatio - 0.5f + static_cast<float>(coarse.width);
            const int x0 = static_cast<int>(cx) % coarse.width;
            const int x1 = (x0 + 1) % coarse.width;
            const float tx = cx - static_cast<float>(static_cast<int>(cx));
            const float top = coarse.surface[coarse.index(x0, y0)] + tx * (coarse.surface[coarse.index(x1, y0)] - coarse.surface[coarse.index(x0, y0)]);
            const float bottom = coarse.surface[coarse.index(x0, y1)] + tx * (coarse.surface[coarse.index(x1, y1)] - coarse.surface[coarse.index(x0, y1)]);
            const std::size_t i = fine.index(x, y);
            fine.surface[i] = std::clamp(top + ty * (bottom - top), fine.low[i], fine.high[i]);
        }
    }
}

// Projected over-relaxation of the membrane: each sample moves towards the mean of its four
// neighbours and is held within its bounds. Samples are visited in a chequer order, so that each
// half reads only the other. Columns wrap; the pole rows have no neighbour beyond them. The
// membrane lies on the ground, not on the grid: a row's neighbours east and west are only
// cos(latitude) as far away as those north and south, so they weigh 1 / cos^2 as much, or a
// filled tread would be narrower east to west than north to south and read as a streak along
// the meridian. A floor on the cosine keeps the pole rows' weight finite.
void relax(Level& level)
{
    constexpr double pi = 3.14159265358979323846;
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        for (int parity = 0; parity < 2; ++parity) {
            for (int y = 0; y < level.height; ++y) {
                const int north = std::max(y - 1, 0);
                const int south = std::min(y + 1, level.height - 1);
                const double across = std::max(std::cos(pi / 2.0 - (y + 0.5) * pi / level.height), 0.05);
                const auto eastWest = static_cast<float>(1.0 / (across * across));
                const float total = 2.0f * eastWest + 2.0f;
                for (int x = (y + parity) % 2; x < level.width; x += 2) {
                    const int west = x == 0 ? level.width - 1 : x - 1;
                    const int east = x + 1 == level.width ? 0 : x + 1;
                    const std::size_t i = level.index(x, y);
                    const float mean = (eastWest * (level.surface[level.index(west, y)] + level.surface[level.index(east, y)])
                                        + level.surface[level.index(x, north)] + level.surface[level.index(x, south)]) / total;
                    const float moved = level.surface[i] + overRelaxation * (mean - level.surface[i]);
                    level.surface[i] = std::clamp(moved, level.low[i], level.high[i]);
                }
            }
        }
    }
}

} // namespace

Raster fillTerraces(const std::vector<unsigned char>& grey, int width, int height, int tileSize)
{
    std::vector<Level> pyramid(1);
    pyramid[0].width = width;
    pyramid[0].height = height;
    pyramid[0].low.resize(grey.size());
    pyramid[0].high.resize(grey.size());
    const auto nearTileEdge = [&](int i) { return i % tileSize < tileEdge || i % tileSize >= tileSize - tileEdge; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float band = nearTileEdge(x) || nearTileEdge(y) ? tileEdgeHalfBand : halfBand;
            const std::size_t i = pyramid[0].index(x, y);
            pyramid[0].low[i] = static_cast<float>(grey[i]) - band;
            pyramid[0].high[i] = static_cast<float>(grey[i]) + band;
        }
    }
    while (pyramid.back().width / 2 >= coarsestWidth) {
        pyramid.push_back(coarser(pyramid.back()));
    }

    Level& coarsest = pyramid.back();
    coarsest.surface.resize(coarsest.low.size());
    for (std::size_t i = 0; i < coarsest.surface.size(); ++i) {
        coarsest.surface[i] = 0.5f * (coarsest.low[i] + coarsest.high[i]);
    }
    relax(coarsest);
    for (std::size_t k = pyramid.size() - 1; k > 0; --k) {
        startFrom(pyramid[k - 1], pyramid[k]);
        pyramid[k] = Level();
        relax(pyramid[k - 1]);
    }

    Raster result;
    result.width = width;
    result.height = height;
    result.samples = std::move(pyramid[0].surface);
    for (float& sample : result.samples) {
        sample /= 255.0f;
    }
    return result;
}
