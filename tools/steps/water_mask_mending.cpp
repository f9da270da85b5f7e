// Mending the water mask where the land polygons and the photographs disagree.
#include "steps/water_mask_mending.h"

#include <algorithm>
#include <vector>

namespace {

// Brightness as red + green + blue in grey levels, 0 to 765.
float brightness(const Raster& colours, int x, int y)
{
    return 255.0f * (colours.at(x, y, 0) + colours.at(x, y, 1) + colours.at(x, y, 2));
}

// Warmth as red - blue in grey levels: sand is warm, snow and ice are not.
float warmth(const Raster& colours, int x, int y)
{
    return 255.0f * (colours.at(x, y, 0) - colours.at(x, y, 2));
}

// The mean of `measure` over (2 reach + 1)^2 texels around each texel, columns wrapping, rows
// clamped.
template <typename Measure>
Raster surroundings(const Raster& colours, int reach, Measure measure)
{
    Raster across(colours.width, colours.height, 1);
    for (int y = 0; y < colours.height; ++y) {
        // The window around column 0 reaches back over the wrap: adding the width keeps the index
        // from going negative, which holds while `reach` is no larger than the width.
        float sum = 0.0f;
        for (int k = -reach; k <= reach; ++k) {
            sum += measure(colours, (k + colours.width) % colours.width, y);
        }
        for (int x = 0; x < colours.width; ++x) {
            across.at(x, y) = sum;
            // Slides the window one column east: the column entering on the right is added and the
            // one leaving on the left taken off, so a texel costs two measurements whatever the
            // reach. Starting afresh on each row keeps rounding errors from carrying over to the
            // next.
            sum += measure(colours, (x + reach + 1) % colours.width, y) - measure(colours, (x - reach + colours.width) % colours.width, y);
        }
    }
    Raster mean(colours.width, colours.height, 1);
    const float count = static_cast<float>((2 * reach + 1) * (2 * reach + 1));
    for (int y = 0; y < colours.height; ++y) {
        for (int x = 0; x < colours.width; ++x) {
            float sum = 0.0f;
            for (int k = -reach; k <= reach; ++k) {
                // Past the top or bottom the edge row counts again, so the divisor stays the full
                // window, 225 for a reach of 7.
                sum += across.at(x, std::clamp(y + k, 0, colours.height - 1));
            }
            mean.at(x, y) = sum / count;
        }
    }
    return mean;
}

} // namespace

void mendWaterMask(Raster& water, const Raster& colours, const Raster& lakes)
{
    if (colours.width != water.width || colours.height != water.height || lakes.width != water.width || lakes.height != water.height) {
        throw std::string("The water mask is mended from colours and lakes of its own size");
    }
    const Raster surroundingLight = surroundings(colours, 7, brightness);
    const Raster surroundingWarmth = surroundings(colours, 7, warmth);
    const int shelfRows = water.height / 6; // 60 to 90 degrees south
    for (int y = 0; y < water.height; ++y) {
        for (int x = 0; x < water.width; ++x) {
            const float light = brightness(colours, x, y);
            const float blueOverRed = 255.0f * (colours.at(x, y, 2) - colours.at(x, y, 0));
            float& wet = water.at(x, y);
            if (lakes.at(x, y) > 0.0f) {
                // Where blue exceeds red by 5 levels or less, light 230 is halfway from 200 to 260
                // and halves the water; from 15 levels on the texel keeps all of it.
                wet *= 1.0f - smoothStep(200.0f, 260.0f, light) * (1.0f - smoothStep(5.0f, 15.0f, blueOverRed));
            }
            if (y >= water.height - shelfRows) {
                wet *= 1.0f - smoothStep(500.0f, 600.0f, light);
            }
            const float newWater = (1.0f - smoothStep(80.0f, 110.0f, light)) * smoothStep(4.0f, 10.0f, blueOverRed)
                                   * smoothStep(280.0f, 340.0f, surroundingLight.at(x, y))
                                   * smoothStep(20.0f, 40.0f, surroundingWarmth.at(x, y));
            // Drying takes light above 200 and new water light below 110, so no texel is dried
            // above and wetted again here; the maximum never lowers water already there.
            wet = std::max(wet, newWater);
        }
    }
}
