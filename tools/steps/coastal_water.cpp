// The water along the water mask's coasts in the colour of the water beside it.
#include "steps/coastal_water.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Texels within `band` of the mask's coast are repainted. From `trusted` texels on, water and land
// show their own colours; nearer the coast a texel counts a quarter as much for each texel it lies
// nearer, so that a river's middle still speaks for the river. The water and the land beside a
// texel are taken over a box `reach` texels either way.
constexpr int band = 3;
constexpr int trusted = 4;
constexpr int reach = 6;

constexpr float wetFrom = 0.5f;
// Water whose colour differs from the land beside it by this much (about 12 grey levels) speaks for
// the water half as much as water unlike the land.
constexpr float landColourScale = 12.0f / 255;

// Chebyshev distance of each texel to the nearest texel of the other kind, up to `trusted`:
// positive in water, negative on land. Columns wrap; rows beyond the poles are none.
std::vector<std::int8_t> coastDistances(const Raster& water)
{
    const int width = water.width;
    const int height = water.height;
    const auto wet = [&](int x, int y) { return water.at((x + width) % width, y) >= wetFrom; };
    // Along each row first: the distance to the nearest texel of the other kind, capped.
    std::vector<std::int8_t> alongRow(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool own = wet(x, y);
            int k = 0;
            while (k < trusted && wet(x - k, y) == own && wet(x + k, y) == own) {
                ++k;
            }
            alongRow[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = static_cast<std::int8_t>(k);
        }
    }
    // Then down the columns: a texel of the other kind dy rows away and k columns along lies
    // max(dy, k) away. A row's own distance counts only from texels of the row's kind, so each
    // kind keeps its own.
    std::vector<std::int8_t> distance(alongRow.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool own = wet(x, y);
            int nearest = trusted;
            for (int dy = -trusted + 1; dy < trusted; ++dy) {
                const int row = y + dy;
                if (row < 0 || row >= height) {
                    continue;
                }
                const int step = std::abs(dy);
                const int along = wet(x, row) == own ? alongRow[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] : 0;
                nearest = std::min(nearest, std::max(step, along));
            }
            distance[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = static_cast<std::int8_t>(own ? nearest : -nearest);
        }
    }
    return distance;
}

// How much a texel at `distance` from the coast speaks for its own kind.
float trust(int distance)
{
    float weight = 1.0f;
    for (int d = std::abs(distance); d < trusted; ++d) {
        weight *= 0.25f;
    }
    return weight;
}

float squaredDistance(const float* a, const float* b)
{
    float sum = 0.0f;
    for (int c = 0; c < 3; ++c) {
        sum += (a[c] - b[c]) * (a[c] - b[c]);
    }
    return sum;
}

// The weighted mean colour over a box `reach` texels either way of each texel, moving down the map
// a row at a time: columns wrap, rows beyond the poles are none.
class MovingBox {
public:
    explicit MovingBox(int width)
        : width(width), rows(static_cast<std::size_t>(2 * reach + 1) * static_cast<std::size_t>(width)),
          columns(static_cast<std::size_t>(width)), texels(static_cast<std::size_t>(width))
    {
    }

    // The next row enters the box, each texel with its weight and colour (`texel(x, rgb)` returns
    // the weight); then the box's middle row is the one `reach` rows above it. An empty row (no
    // texel function) carries the box beyond the last row.
    template <typename Texel>
    void enter(Texel texel)
    {
        for (int x = 0; x < width; ++x) {
            Sum& sum = texels[static_cast<std::size_t>(x)];
            float rgb[3];
            const double weight = texel(x, rgb);
            sum = {weight * rgb[0], weight * rgb[1], weight * rgb[2], weight};
        }
        enterSums();
    }

    void enterEmpty()
    {
        std::fill(texels.begin(), texels.end(), Sum{});
        enterSums();
    }

    // The mean colour at column x of the middle row; false where the box holds no weight.
    bool mean(int x, float* rgb) const
    {
        const Sum& sum = columns[static_cast<std::size_t>(x)];
        if (sum[3] <= 1e-12) {
            return false;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            rgb[c] = static_cast<float>(sum[c] / sum[3]);
        }
        return true;
    }

private:
    using Sum = std::array<double, 4>;

    void enterSums()
    {
        Sum* leaving = &rows[static_cast<std::size_t>(next) * static_cast<std::size_t>(width)];
        Sum running{};
        for (int k = -reach; k <= reach; ++k) {
            add(running, texels[static_cast<std::size_t>((k + width) % width)], 1.0);
        }
        for (int x = 0; x < width; ++x) {
            Sum& column = columns[static_cast<std::size_t>(x)];
            add(column, leaving[x], -1.0);
            add(column, running, 1.0);
            leaving[x] = running;
            add(running, texels[static_cast<std::size_t>((x + reach + 1) % width)], 1.0);
            add(running, texels[static_cast<std::size_t>((x - reach + width) % width)], -1.0);
        }
        next = (next + 1) % (2 * reach + 1);
    }

    static void add(Sum& to, const Sum& from, double sign)
    {
        for (std::size_t c = 0; c < to.size(); ++c) {
            to[c] += sign * from[c];
        }
    }

    int width;
    int next = 0;
    std::vector<Sum> rows;    // each row's sums along it, for the 2 reach + 1 rows in the box
    std::vector<Sum> columns; // the box's sums
    std::vector<Sum> texels;  // the entering row
};

} // namespace

void repaintCoastalWater(Raster& colours, const Raster& water)
{
    if (colours.width != water.width || colours.height != water.height || colours.channels != 3) {
        throw std::string("The coastal water is repainted from RGB colours and a water mask of their size");
    }
    const int width = colours.width;
    const int height = colours.height;
    const std::vector<std::int8_t> distance = coastDistances(water);
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x); };

    // Two boxes move down the map: the land's, `reach` rows ahead, and the water's. A texel of
    // water speaks for the water as much as its colour differs from the land beside it, so that
    // where the tiles show land in a channel the channel's own water is found beside it. Each row
    // is repainted once both boxes have passed it; neither reads it again.
    MovingBox land(width);
    MovingBox sea(width);
    const int rowsKept = 2 * reach + 1;
    std::vector<float> landBeside(static_cast<std::size_t>(rowsKept) * static_cast<std::size_t>(width) * 3);
    std::vector<bool> landKnown(static_cast<std::size_t>(rowsKept) * static_cast<std::size_t>(width));
    const auto kept = [&](int y, int x) { return static_cast<std::size_t>(y % rowsKept) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x); };
    for (int y = 0; y < height + 2 * reach; ++y) {
        if (y < height) {
            land.enter([&](int x, float* rgb) {
                for (int c = 0; c < 3; ++c) {
                    rgb[c] = colours.at(x, y, c);
                }
                return distance[at(x, y)] < 0 ? trust(distance[at(x, y)]) : 0.0f;
            });
        } else {
            land.enterEmpty();
        }
        const int landRow = y - reach;
        if (landRow >= 0 && landRow < height) {
            for (int x = 0; x < width; ++x) {
                landKnown[kept(landRow, x)] = land.mean(x, &landBeside[kept(landRow, x) * 3]);
            }
            sea.enter([&](int x, float* rgb) {
                for (int c = 0; c < 3; ++c) {
                    rgb[c] = colours.at(x, landRow, c);
                }
                const int d = distance[at(x, landRow)];
                if (d < 0) {
                    return 0.0f;
                }
                const float unlike = landKnown[kept(landRow, x)] ? squaredDistance(rgb, &landBeside[kept(landRow, x) * 3]) : 1.0f;
                return trust(d) * unlike / (unlike + landColourScale * landColourScale);
            });
        } else if (landRow >= height) {
            sea.enterEmpty();
        }
        const int row = y - 2 * reach;
        if (row < 0) {
            continue;
        }
        for (int x = 0; x < width; ++x) {
            float beside[3];
            if (water.at(x, row) <= 0.0f || distance[at(x, row)] > band || !sea.mean(x, beside)) {
                continue;
            }
            float* own = &colours.samples[at(x, row) * 3];
            const float toWater = squaredDistance(own, beside);
            const float toLand = landKnown[kept(row, x)] ? squaredDistance(own, &landBeside[kept(row, x) * 3]) : toWater;
            const float nearerLand = toWater + toLand > 0.0f ? toWater / (toWater + toLand) : 0.0f;
            const float repaint = smoothStep(0.1f, 0.5f, nearerLand);
            for (int c = 0; c < 3; ++c) {
                own[c] += repaint * (beside[c] - own[c]);
            }
        }
    }
}
