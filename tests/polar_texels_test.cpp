// Texels as wide on the ground as they are tall: a dot near a pole spreads along its row over the
// row's shrinking, and the equator stays as sharp as it was.
#include "steps/polar_texels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int width = 256;
constexpr int height = 128;

double latitudeOf(int y)
{
    return pi / 2.0 - (y + 0.5) * pi / height;
}

} // namespace

TEST(PolarTexels, ADotSpreadsAlongItsRowOverOneOverTheCosineOfItsLatitude)
{
    // Dots of one texel in the second channel at column 0, so that the spread must wrap, in rows
    // from the pole to the equator; the first channel is a flat grey that must stay flat.
    const int rows[] = {0, 3, 10, 24, 40, 63};
    Raster map(width, height, 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            map.at(x, y, 0) = 0.4f;
        }
    }
    for (int y : rows) {
        map.at(0, y, 1) = 1.0f;
    }
    const Raster even = evenPolarTexels(map);

    for (int y : rows) {
        SCOPED_TRACE(y);
        const double box = 1.0 / std::cos(latitudeOf(y));
        double total = 0.0;
        int spread = 0;
        for (int x = 0; x < width; ++x) {
            ASSERT_NEAR(even.at(x, y, 0), 0.4f, 1e-5f);
            total += even.at(x, y, 1);
            spread += even.at(x, y, 1) > 0.0f ? 1 : 0;
        }
        EXPECT_NEAR(total, 1.0, 1e-4) << "the row's mean is kept";
        if (box < 1.01) {
            EXPECT_EQ(even.at(0, y, 1), 1.0f) << "a row at the equator keeps its texels";
            continue;
        }
        // The dot is now about as wide as its row is tall, and as bright over its whole width.
        EXPECT_GE(spread, static_cast<int>(box)) << "box " << box;
        EXPECT_LE(spread, static_cast<int>(box) + 2) << "box " << box;
        EXPECT_NEAR(even.at(0, y, 1), 1.0 / box, 1e-4);
        EXPECT_EQ(even.at(width - 1, y, 1), even.at(1, y, 1)) << "the spread wraps round the row evenly";
    }
}
