// A tile that repeats a border of its neighbours' picture comes back to its own area, texel for texel.
#include "tile_border.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A smooth picture over the tile's own area [0, 1) x [0, 1), reaching past it into the neighbours.
float picture(double u, double v)
{
    return static_cast<float>(0.5 + 0.25 * std::sin(7.0 * u + 1.0) * std::cos(5.0 * v) + 0.2 * u * v);
}

// The tile as made with a border: `size` texels showing [-border, size + border) of the own area's
// `size` texels.
Raster borderedTile(int size, double border)
{
    Raster tile(size, size, 1);
    const double span = (size + 2.0 * border) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            tile.at(x, y) = picture(-border / size + (x + 0.5) / size * span, -border / size + (y + 0.5) / size * span);
    return tile;
}

} // namespace

TEST(TileBorder, CuttingTheBorderGivesTheTilesOwnArea)
{
    const struct {
        const char* name;
        double border; // texels of the tile
    } cases[] = {{"no border", 0.0}, {"the world tiles' 16 of 2048, scaled", 2.0}, {"a border of a fraction of a texel", 0.75}};
    const int size = 256;
    for (const auto& c : cases) {
        const Raster own = withoutTileBorder(borderedTile(size, c.border), c.border, c.border);
        double worst = 0.0;
        for (int y = 2; y < size - 2; ++y)
            for (int x = 2; x < size - 2; ++x)
                worst = std::max(worst, std::abs(static_cast<double>(own.at(x, y)) - picture((x + 0.5) / size, (y + 0.5) / size)));
        EXPECT_LT(worst, 2e-4) << c.name;
    }
    // Left as it is, a border of two texels moves the picture near the tile's edge by most of them.
    const Raster kept = borderedTile(size, 2.0);
    EXPECT_GT(std::abs(kept.at(3, 128) - picture(3.5 / size, 128.5 / size)), 10 * 2e-4);
}
