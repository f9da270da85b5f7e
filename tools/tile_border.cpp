// Tiles that repeat a border of their neighbours' picture around their own area.
#include "tile_border.h"

Raster withoutTileBorder(const Raster& tile, double borderX, double borderY)
{
    const double scaleX = (tile.width - 2.0 * borderX) / tile.width;
    const double scaleY = (tile.height - 2.0 * borderY) / tile.height;
    Raster result(tile.width, tile.height, tile.channels);
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) {
            for (int c = 0; c < tile.channels; ++c) {
                result.at(x, y, c) = sampleCubic(tile, borderX + (x + 0.5) * scaleX, borderY + (y + 0.5) * scaleY, c);
            }
        }
    }
    return result;
}
