// The gaps between a cloud composite's swaths are found by their shape and filled with the haze
// beside them; real clear sky, ragged or short, and clear lanes between clouds stay clear.
#include "steps/swath_gaps.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int width = 256;
constexpr int height = 160;

// Faint haze of 6 to 10 grey levels, the same for every run of the test.
Raster haze()
{
    Raster cover(width, height, 1);
    std::uint32_t state = 7;
    for (float& c : cover.samples) {
        state = state * 1664525u + 1013904223u;
        c = (6.0f + 4.0f * static_cast<float>(state >> 8) / static_cast<float>(1u << 24)) / 255.0f;
    }
    return cover;
}

} // namespace

TEST(SwathGaps, AStraightEdgedGapInTheHazeIsFilled)
{
    // A gap ten texels wide over a hundred rows, its edges slanting a texel every seven rows, and
    // a line of clear sky across it.
    Raster cover = haze();
    const auto westEdge = [](int y) { return 60 + (y - 20) / 7; };
    for (int y = 20; y < 120; ++y)
        for (int x = westEdge(y); x < westEdge(y) + 10; ++x)
            cover.at(x, y) = 0.0f;
    for (int x = 40; x < 120; ++x)
        cover.at(x, 70) = 0.0f;
    fillSwathGaps(cover);
    for (int y = 20; y < 120; ++y) {
        if (y == 70)
            continue;
        for (int x = westEdge(y); x < westEdge(y) + 10; ++x)
            ASSERT_NEAR(cover.at(x, y) * 255.0f, 8.0f, 1.5f) << "at " << x << ", " << y;
    }
}

TEST(SwathGaps, RealClearSkyStaysClear)
{
    // A ragged lane of clear sky as long as the gap, each edge up to four texels off its line from
    // row to row; a straight-edged clear patch too short for a gap; and a straight clear lane
    // between bright clouds.
    Raster cover = haze();
    std::uint32_t state = 3;
    const auto jitter = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>(state >> 29) - 4;
    };
    for (int y = 20; y < 120; ++y) {
        const int west = 30 + jitter();
        const int east = 44 + jitter();
        for (int x = west; x < east; ++x)
            cover.at(x, y) = 0.0f;
    }
    for (int y = 40; y < 70; ++y)
        for (int x = 110; x < 120; ++x)
            cover.at(x, y) = 0.0f;
    for (int y = 20; y < 120; ++y) {
        for (int x = 160; x < 200; ++x)
            cover.at(x, y) = 0.8f;
        for (int x = 176; x < 184; ++x)
            cover.at(x, y) = 0.0f;
    }
    const Raster before = cover;
    fillSwathGaps(cover);
    for (std::size_t i = 0; i < cover.samples.size(); ++i)
        ASSERT_EQ(cover.samples[i], before.samples[i]) << "at " << i % width << ", " << i / width;
}
