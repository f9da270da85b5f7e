// Telling the lakes of a water mask from the sea: water bodies that do not reach the ocean.
#include "steps/water_bodies.h"

#include <cmath>
#include <cstdint>
#include <vector>

// Flood-fills the water mask into numbered bodies, summing each one's area in square kilometres as
// it spreads. The largest body is then set aside as the ocean, and those under `largestLake` are
// marked 1. A last pass widens the marks by one texel over partly water shores, so it must follow
// the choice of lakes.
Raster lakesOf(const Raster& water, double largestLake)
{
    const int width = water.width;
    const int height = water.height;
    const double earthRadius = 6371.0; // km
    const double texelSide = 2.0 * 3.14159265358979323846 * earthRadius / width;
    std::vector<std::int32_t> body(water.samples.size(), -1);
    std::vector<double> area;
    std::vector<int> stack;
    for (int start = 0; start < width * height; ++start) {
        if (body[static_cast<std::size_t>(start)] >= 0 || water.samples[static_cast<std::size_t>(start)] < 0.5f) {
            continue;
        }
        const auto label = static_cast<std::int32_t>(area.size());
        area.push_back(0.0);
        // Labelled when pushed, not when popped, so no texel enters the stack twice or has its
        // area counted twice.
        body[static_cast<std::size_t>(start)] = label;
        stack.push_back(start);
        while (!stack.empty()) {
            const int texel = stack.back();
            stack.pop_back();
            const int x = texel % width;
            const int y = texel / width;
            // Taken at the row's centre; a texel's ground area shrinks with the cosine, to half at
            // 60 degrees.
            const double latitude = (90.0 - (y + 0.5) * 180.0 / height) * 3.14159265358979323846 / 180.0;
            area.back() += texelSide * texelSide * std::cos(latitude);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int ny = y + dy;
                    if (ny < 0 || ny >= height) {
                        continue;
                    }
                    // Adding `width` keeps the remainder from going negative: x = 0 with dx = -1
                    // gives width - 1.
                    const int next = ny * width + (x + dx + width) % width;
                    if (body[static_cast<std::size_t>(next)] < 0 && water.samples[static_cast<std::size_t>(next)] >= 0.5f) {
                        body[static_cast<std::size_t>(next)] = label;
                        stack.push_back(next);
                    }
                }
            }
        }
    }
    // With no water `area` is empty, and this 0 is never used as an index.
    std::size_t ocean = 0;
    for (std::size_t b = 1; b < area.size(); ++b) {
        ocean = area[b] > area[ocean] ? b : ocean;
    }
    Raster lakes(width, height, 1);
    for (std::size_t i = 0; i < body.size(); ++i) {
        const auto b = static_cast<std::size_t>(body[i]);
        // The sign test comes first, since a dry texel's -1 turns into a huge index.
        lakes.samples[i] = body[i] >= 0 && b != ocean && area[b] < largestLake ? 1.0f : 0.0f;
    }
    // A lake's shore texels, partly water, belong to it too.
    Raster shores = lakes;
    // Reads `lakes` but writes `shores`, so the growth stops after one texel. The first and last
    // rows are left out because they lack a neighbour row.
    for (int y = 1; y + 1 < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (lakes.at(x, y) > 0.0f || water.at(x, y) <= 0.0f) {
                continue;
            }
            for (int d = 0; d < 9; ++d) {
                // `d` counts through the 3 x 3 block: 5 gives column +1, row 0.
                if (lakes.at((x + d % 3 - 1 + width) % width, y + d / 3 - 1) > 0.0f) {
                    shores.at(x, y) = 1.0f;
                    break;
                }
            }
        }
    }
    return shores;
}
