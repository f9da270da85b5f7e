// How far one map's coastlines sit from another's: the offset of best agreement in a window of the
// globe, to about a tenth of a texel.
#include "steps/map_registration.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double smoothing = 1.5; // texels, the standard deviation of the Gaussian

// A piece of the map from column x0 and row y0, `width` x `height`: columns wrap round the globe,
// rows clamp at the poles.
Raster cut(const Raster& map, int x0, int y0, int width, int height)
{
    Raster piece(width, height, 1);
    for (int y = 0; y < height; ++y) {
        const int row = std::clamp(y0 + y, 0, map.height - 1);
        for (int x = 0; x < width; ++x) {
            // The remainder of a negative column is negative in C++, hence the second wrap: column
            // -1 of 3600 becomes 3599.
            piece.at(x, y) = map.at(((x0 + x) % map.width + map.width) % map.width, row);
        }
    }
    return piece;
}

// A Gaussian cut off at three standard deviations, here 5 texels each way. It is run along the
// rows and then the columns, which gives the same blur as a square kernel with 22 reads a texel
// instead of 121.
Raster smoothed(const Raster& piece)
{
    const int radius = static_cast<int>(std::ceil(3.0 * smoothing));
    std::vector<float> kernel;
    float total = 0.0f;
    for (int i = -radius; i <= radius; ++i) {
        kernel.push_back(static_cast<float>(std::exp(-0.5 * i * i / (smoothing * smoothing))));
        total += kernel.back();
    }
    // Scaled to add up to 1, so that flat areas keep their value.
    for (float& k : kernel) {
        k /= total;
    }
    const auto blur = [&](const Raster& in, int stepX, int stepY) {
        Raster out(in.width, in.height, 1);
        for (int y = 0; y < in.height; ++y) {
            for (int x = 0; x < in.width; ++x) {
                float sum = 0.0f;
                for (int i = -radius; i <= radius; ++i) {
                    sum += kernel[static_cast<std::size_t>(i + radius)]
                           * in.at(std::clamp(x + i * stepX, 0, in.width - 1), std::clamp(y + i * stepY, 0, in.height - 1));
                }
                out.at(x, y) = sum;
            }
        }
        return out;
    };
    return blur(blur(piece, 1, 0), 0, 1);
}

// The vertex of the parabola through (-1, before), (0, at), (1, after), relative to 0.
double parabolaPeak(double before, double at, double after)
{
    // Negative only where the middle stands above the mean of its neighbours; otherwise there is
    // no peak to refine and the whole-texel shift stands. For 0.80, 0.90, 0.86 the curvature is
    // -0.14 and the vertex lies at 0.5 * -0.06 / -0.14, about 0.21 towards the higher neighbour.
    const double curvature = before - 2.0 * at + after;
    return curvature < 0.0 ? std::clamp(0.5 * (before - after) / curvature, -0.5, 0.5) : 0.0;
}

} // namespace

MapOffset measureOffset(const Raster& reference, const Raster& other, const MapWindow& window, int reach)
{
    if (reference.width != other.width || reference.height != other.height || reference.channels != 1 || other.channels != 1) {
        throw std::string("Maps compared for their registration must be one-channel and of one size");
    }
    // Rounded outwards, so the window's edge texels are included whole. Column 0 starts at 180
    // degrees west and row 0 at the north pole.
    const int x0 = static_cast<int>(std::floor((window.west + 180.0) / 360.0 * reference.width));
    const int x1 = static_cast<int>(std::ceil((window.east + 180.0) / 360.0 * reference.width));
    const int y0 = static_cast<int>(std::floor((90.0 - window.north) / 180.0 * reference.height));
    const int y1 = static_cast<int>(std::ceil((90.0 - window.south) / 180.0 * reference.height));
    const int width = x1 - x0;
    const int height = y1 - y0;
    // One texel more than `reach`, so that a best shift at the very limit still has neighbours on
    // both sides for the parabola.
    const int margin = reach + 1;
    const Raster a = smoothed(cut(reference, x0, y0, width, height));
    // Cut larger by the margin on each side, so every shift tried reads real map texels and a
    // shift of 0 lines up with `a` at x + margin, y + margin.
    const Raster b = smoothed(cut(other, x0 - margin, y0 - margin, width + 2 * margin, height + 2 * margin));

    double meanA = 0.0;
    for (float v : a.samples) {
        meanA += v;
    }
    meanA /= static_cast<double>(a.samples.size());
    double varianceA = 0.0;
    for (float v : a.samples) {
        varianceA += (v - meanA) * (v - meanA);
    }

    const int span = 2 * margin + 1;
    // Shifts where either window is flat keep -1, the lowest a correlation can be.
    std::vector<double> agreement(static_cast<std::size_t>(span * span), -1.0);
    double contrastB = 0.0;
    for (int dy = -margin; dy <= margin; ++dy) {
        for (int dx = -margin; dx <= margin; ++dx) {
            double sumB = 0.0;
            double sumBB = 0.0;
            double sumAB = 0.0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const double vb = b.at(x + margin + dx, y + margin + dy);
                    sumB += vb;
                    sumBB += vb * vb;
                    // The mean of b need not be subtracted: the deviations of a add up to 0, so a
                    // constant in b cancels out.
                    sumAB += (a.at(x, y) - meanA) * vb;
                }
            }
            const double count = static_cast<double>(width) * height;
            // A sum of squared deviations, not divided by the count, just like varianceA; the
            // count would cancel in the correlation.
            const double varianceB = sumBB - sumB * sumB / count;
            if (dx == 0 && dy == 0) {
                // Taken at no shift, so the contrast describes the window itself and not the best
                // match.
                contrastB = std::sqrt(std::max(varianceB, 0.0) / count);
            }
            if (varianceA > 0.0 && varianceB > 0.0) {
                agreement[static_cast<std::size_t>((dy + margin) * span + dx + margin)] = sumAB / std::sqrt(varianceA * varianceB);
            }
        }
    }
    const auto at = [&](int dx, int dy) { return agreement[static_cast<std::size_t>((dy + margin) * span + dx + margin)]; };
    int bestX = 0;
    int bestY = 0;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            // The search starts from no shift and moves only for a strictly better agreement, so a
            // window without contrast reports an offset of 0.
            if (at(dx, dy) > at(bestX, bestY)) {
                bestX = dx;
                bestY = dy;
            }
        }
    }
    // The parabola is fitted along each axis on its own and adds at most half a texel to the
    // whole-texel shift.
    return {bestX + parabolaPeak(at(bestX - 1, bestY), at(bestX, bestY), at(bestX + 1, bestY)),
            bestY + parabolaPeak(at(bestX, bestY - 1), at(bestX, bestY), at(bestX, bestY + 1)),
            at(bestX, bestY),
            std::min(std::sqrt(varianceA / static_cast<double>(a.samples.size())), contrastB)};
}
