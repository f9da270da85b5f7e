// Mending the gaps between a cloud composite's satellite swaths.
#include "steps/swath_gaps.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace {

// A texel is clear below two and a half grey levels. A gap is at most `widestGap` texels across a
// row, with haze from `faintestHaze` to `densestHaze` on each side, taken over the `side` texels
// beyond the `edge` texels at its edges, and spans `fewestRows` rows or more.
constexpr float clearBelow = 2.5f / 255;
constexpr int widestGap = 48;
constexpr float faintestHaze = 3.0f / 255;
constexpr float densestHaze = 32.0f / 255;
constexpr int side = 6;
// The texels at a gap's edges, partly clear, are filled too, `edge` deep.
constexpr int edge = 2;
// A run goes on over up to `strayTexels` texels of haze fainter than `faintestHaze` within a gap.
constexpr int strayTexels = 3;
constexpr int fewestRows = 48;
// Runs up to `rowsApart` rows apart belong to one gap: a line of clear sky across it, a scan line
// lost, breaks a gap's runs for a row. Each run's haze is averaged with that of the runs within
// `hazeRows` rows of it, so that the filled gap holds no streak along its rows.
constexpr int rowsApart = 2;
constexpr int hazeRows = 4;
// A gap's edge is straight: on at least one side, in most rows, it lies within a texel of the line
// through its places `straightReach` rows above and below; the edges of real clear sky are ragged.
constexpr double straightRows = 0.7;
constexpr std::size_t straightReach = 4;

// A run of clear texels along a row, from `first` to before `end`, with the haze beside it.
struct Run {
    int y;
    int first;
    int end;
    float west;
    float east;
};

} // namespace

void fillSwathGaps(Raster& cover)
{
    const int width = cover.width;
    const int height = cover.height;
    // The gaps are found on the cover averaged over 3 x 3 texels: a gap holds a stray texel of
    // faint haze here and there, and the average is still clear there.
    const auto near = [&](int x, int y) {
        float sum = 0.0f;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                sum += cover.at(x + dx, std::clamp(y + dy, 0, height - 1));
            }
        }
        return sum / 9.0f;
    };
    const auto clear = [&](int x, int y) { return near(x, y) < clearBelow; };

    // The runs that could be part of a gap, row by row and west to east; each row's runs start at
    // rowStart[y] and end before rowStart[y + 1].
    std::vector<Run> runs;
    std::vector<std::size_t> rowStart(static_cast<std::size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        rowStart[static_cast<std::size_t>(y)] = runs.size();
        const int margin = side + edge;
        int x = margin;
        while (x < width - margin) {
            if (!clear(x, y)) {
                ++x;
                continue;
            }
            const int first = x;
            for (;;) {
                while (x < width - margin && clear(x, y)) {
                    ++x;
                }
                int stray = 0;
                while (stray < strayTexels && x + stray < width - margin && !clear(x + stray, y) && near(x + stray, y) < faintestHaze) {
                    ++stray;
                }
                if (stray == 0 || x + stray >= width - margin || !clear(x + stray, y)) {
                    break;
                }
                x += stray;
            }
            if (x - first > widestGap || first == margin || x == width - margin) {
                continue;
            }
            float west = 0.0f;
            float east = 0.0f;
            for (int k = 1; k <= side; ++k) {
                west += near(first - edge - k, y) / side;
                east += near(x - 1 + edge + k, y) / side;
            }
            if (std::min(west, east) < faintestHaze || std::max(west, east) > densestHaze) {
                continue;
            }
            runs.push_back({y, first, x, west, east});
        }
    }
    rowStart[static_cast<std::size_t>(height)] = runs.size();

    // Runs that touch from row to row make one patch of clear sky; a patch of as many rows as a gap
    // has is one, and its runs are filled.
    std::vector<int> patch(runs.size(), -1);
    std::vector<int> members;
    for (std::size_t start = 0; start < runs.size(); ++start) {
        if (patch[start] >= 0) {
            continue;
        }
        members.assign(1, static_cast<int>(start));
        patch[start] = static_cast<int>(start);
        int top = runs[start].y;
        int bottom = runs[start].y;
        for (std::size_t next = 0; next < members.size(); ++next) {
            const Run& run = runs[static_cast<std::size_t>(members[next])];
            top = std::min(top, run.y);
            bottom = std::max(bottom, run.y);
            for (int row = run.y - rowsApart; row <= run.y + rowsApart; ++row) {
                if (row < 0 || row >= height || row == run.y) {
                    continue;
                }
                for (std::size_t other = rowStart[static_cast<std::size_t>(row)]; other < rowStart[static_cast<std::size_t>(row) + 1]; ++other) {
                    if (runs[other].first < run.end && runs[other].end > run.first && patch[other] < 0) {
                        patch[other] = static_cast<int>(start);
                        members.push_back(static_cast<int>(other));
                    }
                }
            }
        }
        if (bottom - top + 1 < fewestRows) {
            continue;
        }
        // The haze on either side, row by row, then averaged over the rows round each run; and
        // the patch's edges, row by row.
        const auto rows = static_cast<std::size_t>(bottom - top + 1);
        std::vector<float> west(rows, 0.0f);
        std::vector<float> east(rows, 0.0f);
        std::vector<int> count(rows, 0);
        std::vector<int> westEdge(rows, width);
        std::vector<int> eastEdge(rows, -1);
        for (int member : members) {
            const Run& run = runs[static_cast<std::size_t>(member)];
            const auto row = static_cast<std::size_t>(run.y - top);
            west[row] += run.west;
            east[row] += run.east;
            ++count[row];
            westEdge[row] = std::min(westEdge[row], run.first);
            eastEdge[row] = std::max(eastEdge[row], run.end);
        }
        int lines = 0;
        int straightWest = 0;
        int straightEast = 0;
        for (std::size_t row = straightReach; row + straightReach < rows; ++row) {
            const std::size_t above = row - straightReach;
            const std::size_t below = row + straightReach;
            if (count[row] == 0 || count[above] == 0 || count[below] == 0) {
                continue;
            }
            ++lines;
            straightWest += std::abs(2 * westEdge[row] - westEdge[above] - westEdge[below]) <= 2 ? 1 : 0;
            straightEast += std::abs(2 * eastEdge[row] - eastEdge[above] - eastEdge[below]) <= 2 ? 1 : 0;
        }
        if (std::max(straightWest, straightEast) < straightRows * lines) {
            continue;
        }
        for (int member : members) {
            const Run& run = runs[static_cast<std::size_t>(member)];
            float westHaze = 0.0f;
            float eastHaze = 0.0f;
            int runsRound = 0;
            for (int row = std::max(top, run.y - hazeRows); row <= std::min(bottom, run.y + hazeRows); ++row) {
                const auto r = static_cast<std::size_t>(row - top);
                westHaze += west[r];
                eastHaze += east[r];
                runsRound += count[r];
            }
            westHaze /= static_cast<float>(runsRound);
            eastHaze /= static_cast<float>(runsRound);
            // Its edges to the north and south too: the texels in the rows beyond a run that are
            // still fainter than haze.
            const int firstRow = std::max(0, run.y - edge);
            const int lastRow = std::min(height - 1, run.y + edge);
            const float across = static_cast<float>(run.end - run.first + 2 * edge + 1);
            for (int x = run.first - edge; x < run.end + edge; ++x) {
                const float t = static_cast<float>(x - run.first + edge + 1) / across;
                for (int y = firstRow; y <= lastRow; ++y) {
                    if (y == run.y || cover.at(x, y) < faintestHaze) {
                        cover.at(x, y) = westHaze + t * (eastHaze - westHaze);
                    }
                }
            }
        }
    }
}
